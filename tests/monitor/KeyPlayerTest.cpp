// The key player on the simulated desktop: what reaches the editor, what the
// program sends, and that it never leaves its own keys for the user's.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "monitor/KeyPlayer.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace monitor {
namespace {

using platform::SimulatedDesktop;
using std::chrono::milliseconds;

class Player : public testing::Test {
  protected:
    Player() {
        state_.targetWindow = desktop_.EditorWindow();
        desktop_.ActivateWindow(desktop_.EditorWindow());
    }
    std::u32string Document() { return desktop_.Editor().Document(); }

    SimulatedDesktop desktop_;
    KeyPlayerState state_;
    KeyPlayer player_{desktop_, state_};
};

TEST_F(Player, TypesTextIntoTheEditor) {
    struct Case {
        const char32_t* text;
        const char32_t* document;
    };
    const Case cases[] = {
        {U"Hello, World!", U"Hello, World!"},
        {U"a{N1}b", U"a\nb"},
        {U"line\r\nnext", U"line\nnext"},  // CR types Enter, LF nothing
        {U"abc{B2}x", U"ax"},
        {U"abc{L2}X", U"aXbc"},
        {U"{'a comment}ok", U"ok"},
        {U"ab{'unterminated", U"ab"},
        {U"x{", U"x{"},  // a lone brace is a character
        {U"x{N", U"x{N"},
        {U"caf\u00e9 5\u20ac \u2192", U"caf\u00e9 5\u20ac \u2192"},  // through the clipboard
    };
    for (const Case& c : cases) {
        desktop_.Editor().SetDocument(U"");
        player_.SendKeySequence(c.text);
        EXPECT_EQ(Document(), c.document) << "text: " << std::u32string(c.text).size();
    }
}

TEST_F(Player, ChordsSelectAndReplace) {
    desktop_.Editor().SetDocument(U"old text");
    player_.SendKeySequence(U"{^a}new");
    EXPECT_EQ(Document(), U"new");
    desktop_.ClearSent();
    player_.SendKeySequence(U"{^v}");
    // Shift released first, then Ctrl down, V down, V up, Ctrl up.
    EXPECT_NE(desktop_.SentKeys().find("+17 +86 -86 -17"), std::string::npos)
        << desktop_.SentKeys();
}

TEST_F(Player, LiteralBracesTypeCodesAsText) {
    state_.literalBraces = true;
    player_.SendKeySequence(U"{N1}");
    EXPECT_EQ(Document(), U"{N1}");
}

TEST_F(Player, TheClipboardComesBackWhole) {
    desktop_.PutImage("PNG image bytes");
    const platform::ClipboardContent before = desktop_.Clipboard();
    player_.SendKeySequence(U"\u00e9t\u00e9");
    EXPECT_EQ(Document(), U"\u00e9t\u00e9");
    EXPECT_EQ(desktop_.Clipboard(), before);
}

TEST_F(Player, OwnKeysAreForgottenTheUsersAreNot) {
    // The user presses F5 while the player works. (Letter keys are all
    // forgotten at the end of every text, the user's too.)
    desktop_.UserTap(116);
    player_.SendKeySequence(U"Hello{^a}{B1}x\u00e9{+ }{%-}");
    const std::vector<platform::VirtualKey> latched = desktop_.LatchedKeys();
    EXPECT_EQ(latched, std::vector<platform::VirtualKey>{116});
}

TEST_F(Player, SequenceNumbersAndPauses) {
    state_.sequenceNumber = 7;
    player_.SendKeySequence(U"{Zp} {Zp} {Z1}{Zp}");
    EXPECT_EQ(Document(), U"0007 0008 9");
    EXPECT_EQ(state_.sequenceNumber, 10);

    const auto start = desktop_.Now();
    player_.SendKeySequence(U"{W4}");
    EXPECT_GE(desktop_.Now() - start, milliseconds(2040));

    const auto before = desktop_.Now();
    player_.SendKeySequence(U"{G5}{N1}{N1}");
    // Two codes, each 40 ms plus the 1000 ms pause.
    EXPECT_GE(desktop_.Now() - before, milliseconds(2080));
}

TEST_F(Player, MouseCodes) {
    desktop_.SetScreen({1000, 800});
    player_.SendKeySequence(U"{X5}{Y5}");
    EXPECT_EQ(desktop_.PointerPosition(), (platform::Point{500, 400}));
    player_.SendKeySequence(U"{r7}{u3}{x1}");
    EXPECT_EQ(desktop_.PointerPosition(), (platform::Point{517, 397}));
    desktop_.ClearSent();
    player_.SendKeySequence(U"{M }");
    int buttons = 0;
    for (const platform::SentEvent& event : desktop_.Sent()) {
        if (event.kind == platform::SentEvent::Kind::kMouseButton) ++buttons;
    }
    EXPECT_EQ(buttons, 4);  // a double click: two down-up pairs
}

TEST_F(Player, KeystrokeCorrection) {
    player_.SendKeySequence(U"{B5}{^a}");  // 4 - 5, then 2
    EXPECT_EQ(state_.keystrokeCorrection, 1);
}

TEST_F(Player, PasteViaClipboard) {
    state_.literalBraces = true;
    desktop_.Editor().SetDocument(U"");
    player_.PasteViaClipboard(U"pasted {text}\r\nline two");
    // The desktop's clipboard and editor hold LF line ends.
    EXPECT_EQ(Document(), U"pasted {text}\nline two");
    EXPECT_EQ(desktop_.ClipboardText(), std::u32string(U"pasted {text}\nline two"));
    EXPECT_FALSE(state_.literalBraces);
}

}  // namespace
}  // namespace monitor
