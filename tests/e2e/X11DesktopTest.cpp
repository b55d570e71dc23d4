// The X11 desktop's clipboard and windows against a real session: Xvfb, a
// window manager and an editor; xclip plays the other programs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "EditorBench.h"
#include "platform/x11/X11Desktop.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class X11DesktopInASession : public testing::Test {
  protected:
    void SetUp() override {
        bench_.Start();  // sets DISPLAY for what follows
        static int argc = 1;
        static char name[] = "X11DesktopTest";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        desktop_ = std::make_unique<platform::x11::X11Desktop>();
    }
    void TearDown() override {
        desktop_.reset();
        app_.reset();
        bench_.Stop();
    }

    // Runs a command while this program keeps serving the clipboard (the
    // command may be asking it for the content).
    std::string RunServing(const std::string& command) {
        auto result = std::async(std::launch::async, [&] { return bench_.Run(command); });
        while (result.wait_for(0ms) != std::future_status::ready)
            desktop_->Sleep(5ms);
        return result.get();
    }

    EditorBench bench_;
    std::unique_ptr<QGuiApplication> app_;
    std::unique_ptr<platform::x11::X11Desktop> desktop_;
};

TEST_F(X11DesktopInASession, ImageCopiedByTheUserSurvivesATransientText) {
    // Bytes that are not text, as an image's are.
    std::string image = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 3000; ++i)
        image += static_cast<char>((i * 37 + 11) % 256);
    const auto file = std::filesystem::temp_directory_path() / "x11desktoptest-image.png";
    std::ofstream(file, std::ios::binary) << image;
    // xclip keeps serving the image in the background until someone else
    // takes the clipboard.
    bench_.Run("xclip -selection clipboard -t image/png -i " + file.string() + " >/dev/null");
    // The program learns of the new owner through its events, as it does
    // in its loop.
    desktop_->Sleep(50ms);

    const auto saved = desktop_->SaveClipboard();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->Formats().count("image/png"), 1u);
    EXPECT_EQ(saved->Formats().at("image/png"), image);

    ASSERT_TRUE(desktop_->SetClipboardText(U"\u00e9", true));
    const std::string targets = RunServing("xclip -selection clipboard -o -t TARGETS");
    EXPECT_NE(targets.find("x-kde-passwordManagerHint"), std::string::npos) << targets;
    EXPECT_EQ(RunServing("xclip -selection clipboard -o"), "\xc3\xa9");

    ASSERT_TRUE(desktop_->RestoreClipboard(*saved));
    const std::string restored = RunServing("xclip -selection clipboard -o -t image/png");
    EXPECT_EQ(restored, image);
    std::filesystem::remove(file);
}

TEST_F(X11DesktopInASession, ActivatesAWindowAndKnowsItsOwn) {
    const platform::WindowId editor = std::stoull(bench_.EditorWindow());
    QWindow own;
    own.resize(200, 100);
    own.show();
    own.requestActivate();
    const auto ownId = static_cast<platform::WindowId>(own.winId());
    EXPECT_TRUE(desktop_->IsOwnWindow(ownId));
    EXPECT_FALSE(desktop_->IsOwnWindow(editor));

    EXPECT_TRUE(desktop_->ActivateWindow(ownId));
    EXPECT_EQ(desktop_->ForegroundWindow(), ownId);
    EXPECT_TRUE(desktop_->ActivateWindow(editor));
    EXPECT_EQ(desktop_->ForegroundWindow(), editor);
    EXPECT_FALSE(desktop_->ActivateWindow(platform::kNoWindow));
}

}  // namespace
}  // namespace e2e
