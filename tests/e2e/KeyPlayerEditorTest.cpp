// The key player typing into a real editor on a real X display, and the
// document read back through the editor's own copy.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>

#include "EditorBench.h"
#include "monitor/KeyPlayer.h"
#include "platform/x11/X11Desktop.h"

namespace e2e {
namespace {

class KeyPlayerInTheEditor : public testing::Test {
  protected:
    void SetUp() override {
        bench_.Start();  // sets DISPLAY for what follows
        static int argc = 1;
        static char name[] = "KeyPlayerEditorTest";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        desktop_ = std::make_unique<platform::x11::X11Desktop>();
        state_.targetWindow = std::stoull(bench_.EditorWindow());
        player_ = std::make_unique<monitor::KeyPlayer>(*desktop_, state_);
        ASSERT_TRUE(player_->ActivateTargetWindow());
    }
    void TearDown() override {
        player_.reset();
        desktop_.reset();
        app_.reset();
        bench_.Stop();
    }

    EditorBench bench_;
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
    monitor::KeyPlayerState state_;
    std::unique_ptr<monitor::KeyPlayer> player_;
};

TEST_F(KeyPlayerInTheEditor, TypesKeysChordsAndCharactersTheLayoutLacks) {
    desktop_->SetClipboardText(U"earlier clip", false);
    player_->SendKeySequence(
        U"Hello, World! (1+2)*3 = \"x\"{N1}a{T1}b\r\ncaf\u00e9 5\u20ac \u2192 end");
    EXPECT_EQ(desktop_->ClipboardText(), std::u32string(U"earlier clip"));
    EXPECT_EQ(bench_.ReadDocument(),
              "Hello, World! (1+2)*3 = \"x\"\na\tb\ncaf\xc3\xa9 5\xe2\x82\xac \xe2\x86\x92 end");

    bench_.FocusEditor();
    player_->SendKeySequence(U"{^a}replaced{B2}{L2}X");
    EXPECT_EQ(bench_.ReadDocument(), "replXac");
}

}  // namespace
}  // namespace e2e
