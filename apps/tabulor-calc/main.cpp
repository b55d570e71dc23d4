// tabulor-calc: calculates a worksheet from a file or standard input.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "CalcTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const worksheet::LocalDateTime now{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour,        local.tm_min,     local.tm_sec,
                                       local.tm_wday};
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return calc::RunCalcTool(arguments, std::cin, std::cout, std::cerr, now);
}
