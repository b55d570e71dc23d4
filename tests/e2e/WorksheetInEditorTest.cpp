// The worksheet calculator end to end: a worksheet typed into a real editor,
// calculated by a real click on Tabulor's buttons, read back through the
// editor's own copy; the sample worksheets pasted through Tabulor's menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "EditorBench.h"
#include "TabulorDriver.h"
#include "worksheet/PasteMenus.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A text in single quotes for the shell (the texts here hold none).
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class WorksheetInEditor : public testing::Test {
  protected:
    void SetUp() override {
        bench_.Start();
        tabulor_ = std::make_unique<TabulorDriver>(bench_);
        bench_.FocusEditor();
    }
    void TearDown() override {
        tabulor_.reset();
        bench_.Stop();
    }

    // The user types the text into the editor, a line at a time.
    void Type(const std::string& text) {
        bench_.FocusEditor();
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            if (!line.empty()) bench_.Run("xdotool type --delay 3 -- " + Quoted(line));
            if (end == std::string::npos) break;
            bench_.Run("xdotool key Return");
            start = end + 1;
        }
    }
    // What the command-line engine makes of the text.
    std::string Calculated(const std::string& text, const std::string& options = "") {
        return bench_.Run("printf '%s' " + Quoted(text) + " | " TABULOR_CALC " " + options);
    }
    std::string Document() {
        bench_.FocusEditor();
        return bench_.ReadDocument();
    }

    EditorBench bench_;
    std::unique_ptr<TabulorDriver> tabulor_;
};

TEST_F(WorksheetInEditor, SelectAllAndCalculateByAClick) {
    Type("Apples 5*1.20\nPears 3*0.50\nTotal = ");
    tabulor_->Click("cmdSelectCalc");
    // Worked by hand: 6.00 + 1.50.
    const std::string expected = "Apples 5*1.20\nPears 3*0.50\nTotal = 7.50";
    ASSERT_TRUE(tabulor_->WaitForClipboard(expected, 10s)) << tabulor_->Clipboard();
    EXPECT_EQ(Document(), expected);
}

TEST_F(WorksheetInEditor, MarkersOnSeveralLinesCalculateAsOnTheCommandLine) {
    const std::string worksheet =
        "Rent 500\nFood 120.50\nSubtotal {}\nFuel 60\nAll ||\n<x => Kept\nx*2 <x>*2 = ";
    Type(worksheet);
    tabulor_->Click("cmdSelectCalc");
    const std::string expected = Calculated(worksheet);
    ASSERT_NE(expected.find("{620.50}"), std::string::npos) << expected;
    ASSERT_TRUE(tabulor_->WaitForClipboard(expected, 10s)) << tabulor_->Clipboard();
    EXPECT_EQ(Document(), expected);
}

TEST_F(WorksheetInEditor, DisplayTwiceGivesTheCalculatedWorksheetBack) {
    const std::string worksheet = "Rent 500 [monthly]\nFood 4*30.25\nTotal = ";
    Type(worksheet);
    tabulor_->Click("cmdSelectDisp");
    const std::string display = Calculated(worksheet, "--display");
    ASSERT_TRUE(tabulor_->WaitForClipboard(display, 10s)) << tabulor_->Clipboard();
    EXPECT_EQ(Document(), display);

    tabulor_->Click("cmdSelectDisp");
    const std::string calculated = Calculated(worksheet);
    ASSERT_TRUE(tabulor_->WaitForClipboard(calculated, 10s)) << tabulor_->Clipboard();
    EXPECT_EQ(Document(), calculated);
}

TEST_F(WorksheetInEditor, SampleWorksheetsThroughTheEditMenu) {
    const auto submenus = worksheet::PasteSubmenus();
    const worksheet::PasteSubmenu& samples = submenus.back();
    ASSERT_EQ(samples.name, "mnuPasteSamples");
    std::string down;
    for (const worksheet::PasteMenuItem& item : samples.items) {
        std::ifstream file(tabulor_->DataFolder() / "samples" / std::string(item.text),
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string expected;
        for (const char c : text.str())
            if (c != '\r') expected += c;
        ASSERT_FALSE(expected.empty()) << item.text;

        bench_.FocusEditor();
        bench_.ClearDocument();
        // Edit, up to its last item (the samples), into it, down to this one.
        tabulor_->Keys("alt+e Up Right" + down + " Return");
        EXPECT_TRUE(tabulor_->WaitForClipboard(expected, 10s)) << item.caption;
        EXPECT_EQ(Document(), expected) << item.caption;
        down += " Down";
    }
}

// The keyboard loop watching the user's keys in the real editor: F11 types
// an empty command with the caret inside; Escape held while "e" is typed
// turns the "e" into "é".
TEST_F(WorksheetInEditor, HotkeysTypedInTheEditor) {
    bench_.FocusEditor();
    bench_.Run("xdotool key F11");
    // Reading the document would move the caret: give the loop its time.
    std::this_thread::sleep_for(1s);
    bench_.Run("xdotool type --delay 20 -- 'dp 3'");
    bench_.Run("xdotool key End Return");
    bench_.Run("xdotool keydown Escape key --delay 50 e keyup Escape");
    std::this_thread::sleep_for(1s);
    bench_.Run("xdotool type --delay 20 -- 'tude'");
    EXPECT_EQ(Document(), "<dp 3>\n\xc3\xa9tude");
}

// The window copy ("WCopy"): the window the user worked in, as an image on
// the clipboard and in the data folder; without an image editor installed a
// message says so.
TEST_F(WorksheetInEditor, WindowCopyOfTheEditor) {
    Type("a line to see");
    tabulor_->Click("cmdCopyScreen");
    const auto image = tabulor_->DataFolder() / "window-copy.png";
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(image) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(std::filesystem::exists(image));
    std::this_thread::sleep_for(300ms);
    // A message box of Tabulor's own, if no image editor could be opened.
    const std::string windows =
        bench_.Run("xdotool search --onlyvisible --name '^Tabulor$' 2>/dev/null || true");
    std::istringstream ids(windows);
    for (std::string id; std::getline(ids, id);) {
        if (id != tabulor_->Window())
            bench_.Run("xdotool windowactivate --sync " + id + " key Return");
    }
    EXPECT_NE(bench_.Run("xclip -selection clipboard -o -t TARGETS").find("image/png"),
              std::string::npos);

    // The image is the editor's window: a PNG of the editor's size.
    std::ifstream png(image, std::ios::binary);
    std::string header(24, '\0');
    png.read(header.data(), 24);
    ASSERT_EQ(header.substr(1, 3), "PNG");
    const auto bigEndian = [&](std::size_t at) {
        return (static_cast<unsigned char>(header[at]) << 24) |
               (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) |
               static_cast<unsigned char>(header[at + 3]);
    };
    const std::string info = bench_.Run("xwininfo -id " + bench_.EditorWindow());
    const auto field = [&](const std::string& name) {
        return std::stoi(info.substr(info.find(name) + name.size()));
    };
    EXPECT_EQ(bigEndian(16), field("Width:")) << info;
    EXPECT_EQ(bigEndian(20), field("Height:")) << info;
}

TEST_F(WorksheetInEditor, LoadNotepadStartsATextEditor) {
    const auto editors = [&] {
        return bench_.Run("xdotool search --onlyvisible --class mousepad 2>/dev/null | wc -l");
    };
    const std::string before = editors();
    tabulor_->Keys("alt+f Return");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (editors() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(std::stoi(editors()), std::stoi(before) + 1);
}

}  // namespace
}  // namespace e2e
