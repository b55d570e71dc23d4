// Tabulor in a real session: the copy-calculate-paste cycle of "Select All
// and Calculate" on a 300-line worksheet in a real editor, from the click to
// the result in the document, and the CPU the running program uses while
// the user does nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EditorBench.h"
#include "TabulorDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// User and system CPU seconds of a process so far.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main() {
    e2e::EditorBench bench;
    bench.Start();
    e2e::TabulorDriver tabulor(bench);

    // The program idle beside the editor.
    std::this_thread::sleep_for(1s);
    const double before = CpuSeconds(tabulor.Pid());
    std::this_thread::sleep_for(10s);
    std::printf("Tabulor idle: %.2f %% of one core over 10 s\n",
                100 * (CpuSeconds(tabulor.Pid()) - before) / 10);

    // 300 lines, put into the editor through the clipboard.
    std::string worksheet;
    for (int line = 1; line <= 300; ++line)
        worksheet += "An item costs " + std::to_string(line % 17 + 1) + "*2.50\n";
    worksheet += "Total = ";
    const std::string file = "/tmp/calculate-bench-" + std::to_string(getpid()) + ".txt";
    std::ofstream(file) << worksheet;
    // (line mod 17 + 1) x 2.50 summed over lines 1 to 300, worked out with
    // python3: 6695.
    const std::string expected = worksheet + "6,695.00";

    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        bench.FocusEditor();
        bench.ClearDocument();
        bench.Run("xclip -selection clipboard -i " + file + " >/dev/null");
        bench.Run("xdotool key --clearmodifiers ctrl+v");
        std::this_thread::sleep_for(300ms);
        const auto start = Clock::now();
        tabulor.Click("cmdSelectCalc");
        if (!tabulor.WaitForClipboard(expected, 10s)) {
            std::printf("the result did not come: %s\n",
                        tabulor.Clipboard().substr(0, 200).c_str());
            return 1;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bench.FocusEditor();
        if (bench.ReadDocument() != expected) {
            std::printf("the document differs from the expected result\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "Select All and Calculate, 300 lines, click to result: median %.0f ms, best %.0f "
        "ms, worst %.0f ms (%zu runs)\n",
        times[times.size() / 2], times.front(), times.back(), times.size());
    std::remove(file.c_str());
    return 0;
}
