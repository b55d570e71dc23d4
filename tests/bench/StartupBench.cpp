// Tabulor's start-up time: from starting the program to its main window
// being shown on a real display (Xvfb with a window manager), for a first
// start that fills a new data folder, for a start with the small shipped
// database, and for one with a database of 26,000 short forms.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EditorBench.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Whether a mapped window named "Tabulor" is among the root's children or
// theirs (the window manager puts a frame around each client).
bool TabulorShown(Display* display, Window window, int depth) {
    XWindowAttributes attributes{};
    if (depth > 0 && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            const bool found = std::strcmp(name, "Tabulor") == 0;
            XFree(name);
            if (found) return true;
        }
    }
    if (depth == 2) return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = TabulorShown(display, children[i], depth + 1);
    if (children != nullptr) XFree(children);
    return found;
}

// Milliseconds from the start of the program to its shown window; the
// program is then ended.
double TimeToWindow(const std::string& program, Display* display) {
    const auto start = Clock::now();
    auto process = std::make_unique<e2e::ChildProcess>(program);
    double milliseconds = -1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (TabulorShown(display, DefaultRootWindow(display), 0)) {
            milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    process.reset();
    // Until its window is gone, so the next start is timed from scratch.
    while (TabulorShown(display, DefaultRootWindow(display), 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return milliseconds;
}

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-48s median %6.1f ms, best %6.1f ms, worst %6.1f ms (%zu starts)\n", what,
                times[times.size() / 2], times.front(), times.back(), times.size());
}

// A KShForms.dta with the shipped settings record and 1,000 short forms in
// every letter group: 26,000 in all.
void WriteLargeDatabase(const fs::path& file, const fs::path& shipped) {
    std::ifstream in(shipped, std::ios::binary);
    std::string record;
    std::getline(in, record);
    std::ofstream out(file, std::ios::binary);
    out << record << "\n";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        for (int i = 0; i < 1000; ++i) {
            const std::string shortForm = {letter, static_cast<char>('a' + i / 676),
                                           static_cast<char>('a' + i / 26 % 26),
                                           static_cast<char>('a' + i % 26)};
            out << shortForm << "\t" << shortForm << "\xc2\xa1\xc2\xa1\xc2\xa1\xc2\xa1"
                << "an expansion of some length for " << shortForm << "\r\n";
        }
    }
}

}  // namespace

int main() {
    e2e::EditorBench bench;
    bench.Start();  // sets DISPLAY and a private home
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    // Windows come and go while the tree is walked.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const fs::path folder =
        fs::temp_directory_path() / ("tabulor-startup-" + std::to_string(getpid()));
    setenv("TABULOR_HOME", folder.c_str(), 1);
    constexpr int kStarts = 10;

    std::vector<double> first;
    for (int i = 0; i < kStarts; ++i) {
        fs::remove_all(folder);
        first.push_back(TimeToWindow(TABULOR_EXECUTABLE, display));
    }
    Report("first start (data folder filled)", first);

    std::vector<double> small;
    for (int i = 0; i < kStarts; ++i)
        small.push_back(TimeToWindow(TABULOR_EXECUTABLE, display));
    Report("start with the shipped database", small);

    WriteLargeDatabase(folder / "KShForms.dta", fs::path(TABULOR_SOURCE_DATA_DIR) / "KShForms.dta");
    std::vector<double> large;
    for (int i = 0; i < kStarts; ++i)
        large.push_back(TimeToWindow(TABULOR_EXECUTABLE, display));
    Report("start with 26,000 short forms", large);

    XCloseDisplay(display);
    fs::remove_all(folder);
    return 0;
}
