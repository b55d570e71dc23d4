// Tabulor itself on a real display: the first start fills a fresh data
// folder and shows the main window on top; a second start brings the first
// one back and ends; closing the window writes the files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "EditorBench.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TabulorStart : public testing::Test {
  protected:
    void SetUp() override {
        bench_.Start();  // sets DISPLAY and a private home for what follows
        folder_ = fs::temp_directory_path() / ("tabulor-start-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        setenv("TABULOR_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        bench_.Stop();
        fs::remove_all(folder_);
    }

    // Runs a shell command until it succeeds; its output.
    std::string WaitFor(const std::string& command, std::chrono::seconds limit = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            try {
                return bench_.Run(command + " 2>/dev/null");
            } catch (const std::runtime_error&) {
                if (std::chrono::steady_clock::now() > deadline) throw;
                std::this_thread::sleep_for(100ms);
            }
        }
    }
    std::string MainWindow() {
        std::string id = WaitFor("xdotool search --onlyvisible --name '^Tabulor$'");
        return id.substr(0, id.find('\n'));
    }
    // The settings record's n-th field (from 1).
    std::string RecordField(int n) {
        std::istringstream record(ReadFile(folder_ / "KShForms.dta"));
        std::string field;
        for (int i = 0; i < n; ++i)
            record >> field;
        return field;
    }

    EditorBench bench_;
    fs::path folder_;
};

TEST_F(TabulorStart, FirstStartSecondStartAndClose) {
    ChildProcess first(TABULOR_EXECUTABLE);
    const std::string window = MainWindow();
    for (const char* file : {"KShForms.dta", "TBClips.dta", "TBTips.txt", "VXDict.txt",
                             "help/TabulorHelp.html", "help/TBHelp.html"})
        EXPECT_TRUE(fs::exists(folder_ / file)) << file;
    EXPECT_NE(WaitFor("xprop -id " + window + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE"),
              std::string::npos);
    const std::string record = ReadFile(folder_ / "KShForms.dta").substr(0, 80);

    // A second start shows the first copy's window again and ends.
    bench_.Run("xdotool windowminimize --sync " + window);
    {
        ChildProcess second(TABULOR_EXECUTABLE);
        EXPECT_EQ(second.WaitForExit(10s), 0);
    }
    WaitFor("xprop -id " + window + " _NET_WM_STATE | grep -v _NET_WM_STATE_HIDDEN");
    EXPECT_EQ(first.WaitForExit(0ms), std::nullopt) << "the first copy ended";

    // File > the precision calculator (after the text editor) starts the one
    // beside Tabulor.
    bench_.Run("xdotool windowactivate --sync " + window +
               " key --clearmodifiers alt+f Down Return");
    const std::string deepfig = WaitFor("xdotool search --onlyvisible --name '^Deepfig'");
    bench_.Run("xdotool windowclose " + deepfig.substr(0, deepfig.find('\n')));

    // Nothing changed: no question, and the settings record stays.
    bench_.Run("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
    EXPECT_EQ(first.WaitForExit(10s), 0);
    EXPECT_EQ(ReadFile(folder_ / "KShForms.dta").substr(0, 80), record);
    EXPECT_EQ(ReadFile(folder_ / "TBClips.dta"), "Clips::\r\n");

    // The clips read at start are written back at every close, in the
    // file's own line ends.
    std::ofstream(folder_ / "TBClips.dta", std::ios::binary) << "Clips::first|#|sec\nond|#|\n";
    ChildProcess again(TABULOR_EXECUTABLE);
    bench_.Run("xdotool windowactivate --sync " + MainWindow() + " key --clearmodifiers alt+F4");
    EXPECT_EQ(again.WaitForExit(10s), 0);
    EXPECT_EQ(ReadFile(folder_ / "TBClips.dta"), "Clips::first|#|sec\r\nond|#|\r\n");
}

TEST_F(TabulorStart, MovedWindowIsSavedAfterTheQuestion) {
    {
        ChildProcess tabulor(TABULOR_EXECUTABLE);
        const std::string window = MainWindow();
        bench_.Run("xdotool windowmove --sync " + window + " 100 120");
        bench_.Run("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
        const std::string question = WaitFor("xdotool search --name '^Tabulor: Save Changes\\?$'");
        bench_.Run("xdotool windowactivate --sync " + question.substr(0, question.find('\n')) +
                   " key Return");
        EXPECT_EQ(tabulor.WaitForExit(10s), 0);
    }
    // Top and left in twips, 15 to the pixel; the frame's place is kept.
    const int top = std::stoi(RecordField(5));
    const int left = std::stoi(RecordField(6));
    EXPECT_EQ(left % 15, 0);
    EXPECT_NEAR(left, 100 * 15, 15 * 15);
    EXPECT_NEAR(top, 120 * 15, 40 * 15);

    // Started again, it comes up where it was left.
    ChildProcess again(TABULOR_EXECUTABLE);
    const std::string window = MainWindow();
    const std::string geometry = WaitFor("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("Position: "), std::string::npos);
    const int x = std::stoi(geometry.substr(geometry.find("Position: ") + 10));
    EXPECT_NEAR(x, 100, 15) << geometry;
}

}  // namespace
}  // namespace e2e
