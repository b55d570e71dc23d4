// Pasting the shipped sample worksheets into the simulated editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TemporaryFolder.h"
#include "monitor/SamplePaste.h"
#include "platform/TextCodec.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace monitor {
namespace {

using platform::SimulatedDesktop;

const std::filesystem::path kDataFolder = TABULOR_SOURCE_DATA_DIR;

class SamplePaste : public testing::Test {
  protected:
    SamplePaste() {
        state_.targetWindow = desktop_.EditorWindow();
        // The user has just chosen the menu item: Tabulor is in front.
        desktop_.UserActivates(desktop_.AddWindow("Tabulor", /*own=*/true));
    }
    std::u32string Document() { return desktop_.Editor().Document(); }

    SimulatedDesktop desktop_;
    KeyPlayerState state_;
    KeyPlayer player_{desktop_, state_};
};

TEST_F(SamplePaste, EverySampleReachesTheDocumentUnchanged) {
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder / "samples")) {
        const std::string name = entry.path().filename().string();
        const std::u32string file = platform::FromUtf8(TemporaryFolder::ReadBytes(entry.path()));
        desktop_.Editor().SetDocument(U"");
        desktop_.UserActivates(desktop_.Windows().back().id);
        PasteSampleWorksheet(kDataFolder, name, player_);
        // The editor keeps LF line ends; the file has CR LF.
        EXPECT_EQ(Document(), platform::ToLf(file)) << name;
        EXPECT_NE(file.find(U"\r\n"), std::u32string::npos) << name;
        EXPECT_EQ(desktop_.ForegroundWindow(), desktop_.EditorWindow()) << name;
        ++samples;
    }
    EXPECT_EQ(samples, 25);
}

TEST_F(SamplePaste, ReplacesTheSelectionAndLeavesTheTextOnTheClipboard) {
    desktop_.Editor().SetDocument(U"Before. old worksheet After.");
    desktop_.Editor().Select(8, 21);
    state_.literalBraces = true;  // as a calculation leaves it
    PasteSampleWorksheet(kDataFolder, "Budget.txt", player_);
    const std::u32string budget = platform::ToLf(
        platform::FromUtf8(TemporaryFolder::ReadBytes(kDataFolder / "samples" / "Budget.txt")));
    EXPECT_EQ(Document(), U"Before. " + budget + U" After.");
    EXPECT_FALSE(state_.literalBraces);
    EXPECT_EQ(desktop_.ClipboardText(), budget);
}

TEST_F(SamplePaste, AMissingFilePastesFileNotFound) {
    desktop_.Editor().SetDocument(U"");
    PasteSampleWorksheet(kDataFolder, "No Such Sample.txt", player_);
    EXPECT_EQ(Document(), U"File not found!");
}

TEST_F(SamplePaste, AnAbsoluteNameIsUsedAsItIs) {
    TemporaryFolder folder;
    folder.Put("Mine.txt", "Mine: 2*3 = \r\n");
    desktop_.Editor().SetDocument(U"");
    PasteSampleWorksheet(kDataFolder, (folder / "Mine.txt").string(), player_);
    EXPECT_EQ(Document(), U"Mine: 2*3 = \n");
}

TEST_F(SamplePaste, WaitsForTheEditorToFetchThePaste) {
    // An editor that handles keys late still gets the text before the call
    // returns, and no key of the program is left for the user's.
    desktop_.SetEditorDelay(std::chrono::milliseconds(200));
    desktop_.Editor().SetDocument(U"");
    PasteSampleWorksheet(kDataFolder, "DonDoff.txt", player_);
    EXPECT_EQ(desktop_.Editor().ClipboardReads(), 1);
    EXPECT_NE(Document().find(U"<don>"), std::u32string::npos);
    EXPECT_TRUE(desktop_.LatchedKeys().empty());
}

}  // namespace
}  // namespace monitor
