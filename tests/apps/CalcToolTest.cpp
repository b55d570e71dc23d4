// tabulor-calc's options, input and output.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CalcTool.h"

namespace calc {
namespace {

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

ToolRun Calc(std::vector<std::string> arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const worksheet::LocalDateTime now{2026, 12, 13, 9, 30, 0, 0};
    ToolRun run;
    run.status = RunCalcTool(arguments, in, out, err, now);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string TempPath(const char* name) {
    return testing::TempDir() + name;
}

TEST(CalcTool, FiltersAWorksheet) {
    const ToolRun run = Calc({}, "Rent 500\r\nFood 200 {}\r\nTotal: \r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Rent 500\nFood 200 {700.00}\nTotal: 700.00\n");  // LF out, final LF kept
    EXPECT_EQ(Calc({}, "2 + 2 = ").out, "2 + 2 = 4.00");
}

TEST(CalcTool, Options) {
    EXPECT_EQ(Calc({"--dp", "f"}, "1/8 = ").out, "1/8 = 0.125");
    EXPECT_EQ(Calc({"--clock", "2024-02-29 13:05"}, "<dt d>\nx = ").out,
              "<dt d>February 29, 2024\nx = 0.00");
    EXPECT_EQ(Calc({}, "<dt t>\nx = ").out, "<dt t>9:30 am\nx = 0.00");  // the given clock
    const ToolRun display = Calc({"--display"}, "Apples 5*1.20 {}\nTotal: ");
    EXPECT_EQ(display.status, 0);
    EXPECT_EQ(display.out.find("<"), std::string::npos);
    EXPECT_EQ(Calc({"--help"}, "").out, HelpText());
}

TEST(CalcTool, ReportAndWarnings) {
    const ToolRun run = Calc({"--report", "-"}, "<a = 5> 2*(1 + 1) <a> = ");
    EXPECT_NE(run.err.find("warning: Syntax Error"), std::string::npos);
    EXPECT_NE(run.err.find("Tabulor memory/command usage:\n<a = 5> <a> \n"), std::string::npos);

    const std::string path = TempPath("report.txt");
    EXPECT_EQ(Calc({"--report", path}, "<b = 1> = ").status, 0);
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().rfind("Tabulor memory/command usage:\n<b = 1> \n", 0), 0u);
}

TEST(CalcTool, VoyageTextComesFirst) {
    const ToolRun run = Calc({}, "Trip <gdr mars>");
    EXPECT_EQ(run.out.rfind("\n1G DRIVE SPACE VOYAGE:\n", 0), 0u);
    EXPECT_EQ(run.out.substr(run.out.size() - 15), "Trip <gdr mars>");
}

TEST(CalcTool, ReadsFilesAndRefusesBadOptions) {
    const std::string path = TempPath("sheet.txt");
    std::ofstream(path) << "caf\xe9 3 + 4 = ";  // Windows-1252 text
    EXPECT_EQ(Calc({path}, "").out, "caf\xc3\xa9 3 + 4 = 7.00");

    struct Bad {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Bad bad[] = {
        {{"--dp", "x"}, "--dp takes"},
        {{"--dp"}, "--dp needs a value"},
        {{"--clock", "2024-02-30 10:00"}, "--clock needs"},
        {{"--clock", "yesterday"}, "--clock needs"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"a", "b"}, "only one worksheet file"},
        {{TempPath("missing/none.txt")}, "cannot read"},
    };
    for (const auto& b : bad) {
        const ToolRun run = Calc(b.arguments, "");
        EXPECT_EQ(run.status, 2) << b.message;
        EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(CalcTool, EveryWorksheetExitsZero) {
    const ToolRun run = Calc({}, "1/0 = ");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Overflow error", 0), 0u);
    EXPECT_EQ(Calc({}, "").status, 0);
}

}  // namespace
}  // namespace calc
