// The keyboard against a private Xvfb; a second connection sending XTest
// events plays the user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Xlib's macros (None, Bool) clash with gtest's names: after it.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

#include "platform/x11/EwmhWindows.h"
#include "platform/x11/X11Errors.h"
#include "platform/x11/X11Keyboard.h"

namespace platform::x11 {
namespace {

using namespace std::chrono_literals;

// An Xvfb on a display it picks itself, stopped with the test.
class XServer {
  public:
    // Starts Xvfb in a child and learns its display through -displayfd, which writes the number to
    // the inherited pipe once the server accepts connections. A failed pipe or fork leaves the
    // display empty, which SetUp reports as a failed start.
    XServer() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // No reset when the last client leaves: the next test connects at once.
        std::vector<const char*> arguments = {"Xvfb",        "-displayfd", fd.c_str(), "-nolisten",
                                              "tcp",         "-noreset",   "-screen",  "0",
                                              "1024x768x24", nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // Only the child clears close-on-exec, so just Xvfb inherits the write end across
            // execvp.
            fcntl(fds[1], F_SETFD, 0);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execvp(arguments[0], const_cast<char* const*>(arguments.data()));
            // _exit skips the exit handlers and buffered output copied from the parent; 127 marks
            // a failed exec.
            _exit(127);
        }
        // Closing the parent's write end lets read see end of file if Xvfb exits without writing,
        // instead of waiting out the whole deadline.
        close(fds[1]);
        if (pid_ > 0) display_ = ReadDisplay(fds[0]);
        close(fds[0]);
    }
    ~XServer() {
        // Nothing was started when fork failed or never ran; otherwise the server is stopped and
        // reaped so no zombie is left.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display_; }

  private:
    // Xvfb writes its display number once it accepts connections.
    static std::string ReadDisplay(int fd) {
        // Reads one byte at a time until a newline, polling in 100 ms steps for up to 30 s. "1\n"
        // yields ":1", while end of file, a read error, a bare newline or the deadline give an
        // empty string.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, 100) <= 0) continue;
            char c = 0;
            if (read(fd, &c, 1) != 1) return {};
            if (c == '\n') return number.empty() ? std::string() : ":" + number;
            number += c;
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string display_;
};

struct UserDisplayCloser {
    void operator()(::Display* display) const { XCloseDisplay(display); }
};

// One Xvfb serves the whole suite, while each test gets a new X11Keyboard and a separate
// connection that plays the user. Because the server runs with -noreset, mapping changes outlive a
// test, so a test that alters them must restore them.
class X11KeyboardTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new XServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        // ASSERT in SetUp ends the test before its body runs when the server or the user
        // connection is missing.
        ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
        keyboard_ = std::make_unique<X11Keyboard>(server_->Display());
        user_.reset(XOpenDisplay(server_->Display().c_str()));
        ASSERT_NE(user_, nullptr);
    }

    // The user presses or releases the key of a keysym.
    void UserKey(KeySym keysym, bool down) {
        // The keycode comes from the server's current mapping; 0 means the layout has no key for
        // the keysym.
        const KeyCode keycode = XKeysymToKeycode(user_.get(), keysym);
        ASSERT_NE(keycode, 0);
        // XSync waits until the server has processed the fake event, so it is already on its way
        // to the keyboard when the call returns.
        XTestFakeKeyEvent(user_.get(), keycode, down ? True : False, CurrentTime);
        XSync(user_.get(), False);
    }
    void UserTap(KeySym keysym) {
        UserKey(keysym, true);
        UserKey(keysym, false);
    }
    void UserButton(unsigned button, bool down) {
        XTestFakeButtonEvent(user_.get(), button, down ? True : False, CurrentTime);
        XSync(user_.get(), False);
    }

    // Polls until the condition holds, for at most a few seconds.
    bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            keyboard_->Poll(50ms);
        }
        return condition();
    }

    // Waits for the user's key press to arrive and returns the state read.
    KeyState WaitForPress(VirtualKey key) {
        // Reading clears the press latch, so the state that returned true is the only one carrying
        // the press; a later read of the same key shows it false.
        KeyState state;
        WaitFor([&] {
            state = keyboard_->ReadKeyState(key);
            return state.pressedSinceLastRead;
        });
        return state;
    }

    static XServer* server_;
    std::unique_ptr<X11Keyboard> keyboard_;
    std::unique_ptr<::Display, UserDisplayCloser> user_;
};

XServer* X11KeyboardTest::server_ = nullptr;

TEST(X11KeyboardOpenTest, ADisplayThatCannotBeOpenedThrows) {
    // No server runs on this display, so opening it fails and construction throws.
    EXPECT_THROW(X11Keyboard(":65000"), X11Error);
}

TEST_F(X11KeyboardTest, UserKeyIsLatchedOnce) {
    UserTap(XK_a);
    // KeyState is {down, pressedSinceLastRead}: after a tap the key is up, but the press stays
    // latched until this one read.
    EXPECT_EQ(WaitForPress('A'), (KeyState{false, true}));
    EXPECT_EQ(keyboard_->ReadKeyState('A'), (KeyState{false, false}));
}

TEST_F(X11KeyboardTest, OwnKeysAreNotLatchedButTheUsersAfterThemAre) {
    keyboard_->SendKey('A', true);
    keyboard_->SendKey('A', false);
    keyboard_->SendKey('B', true);
    keyboard_->SendKey('B', false);
    // The user's key comes after the program's, so once it is seen the
    // program's have been handled.
    UserTap(XK_a);
    EXPECT_EQ(WaitForPress('A'), (KeyState{false, true}));
    EXPECT_EQ(keyboard_->ReadKeyState('A'), (KeyState{false, false}));
    EXPECT_EQ(keyboard_->ReadKeyState('B'), (KeyState{false, false}));
}

TEST_F(X11KeyboardTest, OwnKeyHeldIsDownWithoutBeingPressed) {
    keyboard_->SendKey(0x11, true);  // Ctrl, sent as the left one
    EXPECT_TRUE(WaitFor([&] { return keyboard_->ReadKeyState(0xA2).down; }));
    // The program's own hold shows as down on both the generic and the left code, yet is never
    // latched as a press.
    EXPECT_EQ(keyboard_->ReadKeyState(0x11), (KeyState{true, false}));
    keyboard_->SendKey(0x11, false);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->ReadKeyState(0x11).down; }));
    EXPECT_EQ(keyboard_->ReadKeyState(0xA2), (KeyState{false, false}));
}

TEST_F(X11KeyboardTest, KeyTheLayoutLacksGetsASpareKeycode) {
    // The test needs a key the default layout lacks; SendKey must then give F13 a spare keycode to
    // produce it.
    ASSERT_EQ(XKeysymToKeycode(user_.get(), XK_F13), 0) << "the layout already has F13";
    keyboard_->SendKey(0x7C, true);  // F13
    EXPECT_TRUE(WaitFor([&] { return keyboard_->ReadKeyState(0x7C).down; }));
    keyboard_->SendKey(0x7C, false);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->ReadKeyState(0x7C).down; }));
}

TEST_F(X11KeyboardTest, UserModifierSideAndGenericKey) {
    UserKey(XK_Shift_R, true);
    EXPECT_EQ(WaitForPress(0x10), (KeyState{true, true}));
    // Reading the generic code did not clear the side code's latch: each code keeps its own.
    EXPECT_EQ(keyboard_->ReadKeyState(0xA1), (KeyState{true, true}));
    EXPECT_EQ(keyboard_->ReadKeyState(0xA0), (KeyState{false, false}));
    UserKey(XK_Shift_R, false);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->ReadKeyState(0x10).down; }));
    EXPECT_EQ(keyboard_->ReadKeyState(0xA1), (KeyState{false, false}));
}

TEST_F(X11KeyboardTest, MouseButtonsOfTheUserOnly) {
    keyboard_->SendMouseButton(MouseButton::kLeft, true);
    keyboard_->SendMouseButton(MouseButton::kLeft, false);
    // X button 3 is read as code 2, and the program's own left clicks leave no latch on code 1.
    UserButton(3, true);
    EXPECT_EQ(WaitForPress(2), (KeyState{true, true}));
    EXPECT_EQ(keyboard_->ReadKeyState(1), (KeyState{false, false}));
    UserButton(3, false);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->ReadKeyState(2).down; }));
}

TEST_F(X11KeyboardTest, CapsLockFollowsTheLock) {
    ASSERT_FALSE(keyboard_->CapsLockOn());
    keyboard_->SendKey(0x14, true);
    keyboard_->SendKey(0x14, false);
    EXPECT_TRUE(WaitFor([&] { return keyboard_->CapsLockOn(); }));
    keyboard_->SendKey(0x14, true);
    keyboard_->SendKey(0x14, false);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->CapsLockOn(); }));
    // Toggling by the program changes the lock state the keyboard reports but latches no press.
    EXPECT_FALSE(keyboard_->ReadKeyState(0x14).pressedSinceLastRead);
}

TEST_F(X11KeyboardTest, KeysForCharactersOnUsLayout) {
    struct Case {
        char32_t character;
        std::optional<KeyStroke> stroke;
    };
    // A stroke is a key plus whether Shift is needed, as "!" on Shift+1 shows; characters the
    // layout lacks give nullopt.
    const Case cases[] = {
        {U'a', KeyStroke{'A', false}},  {U'A', KeyStroke{'A', true}},
        {U'1', KeyStroke{'1', false}},  {U'!', KeyStroke{'1', true}},
        {U' ', KeyStroke{0x20, false}}, {U';', KeyStroke{0xBA, false}},
        {U'"', KeyStroke{0xDE, true}},  {U'\t', KeyStroke{0x09, false}},
        {U'é', std::nullopt},           {U'€', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyboard_->KeyForCharacter(c.character), c.stroke)
            << static_cast<unsigned>(c.character);
}

TEST_F(X11KeyboardTest, KeysForCharactersFollowALayoutChange) {
    const KeyCode keycode = XKeysymToKeycode(user_.get(), XK_2);
    ASSERT_NE(keycode, 0);
    // For each keycode the first keysym is unshifted and the second shifted, so é becomes the
    // plain key and 2 moves to Shift.
    KeySym changed[] = {XK_eacute, XK_2};
    XChangeKeyboardMapping(user_.get(), keycode, 2, changed, 1);
    XSync(user_.get(), False);
    EXPECT_TRUE(WaitFor([&] { return keyboard_->KeyForCharacter(U'é').has_value(); }));
    EXPECT_EQ(keyboard_->KeyForCharacter(U'é'), (KeyStroke{'2', false}));
    EXPECT_EQ(keyboard_->KeyForCharacter(U'2'), (KeyStroke{'2', true}));

    // The mapping is put back because the shared server keeps it for the tests that follow.
    KeySym original[] = {XK_2, XK_at};
    XChangeKeyboardMapping(user_.get(), keycode, 2, original, 1);
    XSync(user_.get(), False);
    EXPECT_TRUE(WaitFor([&] { return !keyboard_->KeyForCharacter(U'é').has_value(); }));
    EXPECT_EQ(keyboard_->KeyForCharacter(U'@'), (KeyStroke{'2', true}));
}

TEST_F(X11KeyboardTest, PointerPositionAndScreen) {
    // The size comes from the -screen option; positions past the edges are clamped to 0 through
    // 1023 and 0 through 767.
    EXPECT_EQ(keyboard_->Screen(), (ScreenSize{1024, 768}));
    keyboard_->SetPointerPosition({100, 200});
    EXPECT_EQ(keyboard_->PointerPosition(), (Point{100, 200}));
    keyboard_->SetPointerPosition({-5, 5000});
    EXPECT_EQ(keyboard_->PointerPosition(), (Point{0, 767}));
}

TEST_F(X11KeyboardTest, PollReportsWhetherEventsCame) {
    // Poll(0ms) first drains what is already queued, so the 10 ms poll sees nothing before the
    // tap.
    keyboard_->Poll(0ms);
    EXPECT_FALSE(keyboard_->Poll(10ms));
    UserTap(XK_z);
    EXPECT_TRUE(WaitFor([&] { return keyboard_->Poll(50ms); }));
}

TEST_F(X11KeyboardTest, ReadsWithoutPollingStillSeeNewKeysNowAndThen) {
    keyboard_->Poll(0ms);
    keyboard_->ReadKeyState(0x5A);
    UserTap(XK_z);
    bool seen = false;
    // Only ReadKeyState runs in this loop, so the press must reach the keyboard without any call
    // to Poll.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!seen && std::chrono::steady_clock::now() < deadline)
        seen = keyboard_->ReadKeyState(0x5A).pressedSinceLastRead;
    EXPECT_TRUE(seen);
}

// The active window as the window manager announces it; here the test plays
// the window manager and sets the root's property itself.
TEST_F(X11KeyboardTest, ActiveWindowFollowsTheRootProperty) {
    EwmhWindows windows(server_->Display());
    ::Display* wm = user_.get();
    const Atom active = XInternAtom(wm, "_NET_ACTIVE_WINDOW", False);
    // Xlib passes format 32 property data as an array of long, hence the unsigned long window.
    const auto announce = [&](unsigned long window) {
        XChangeProperty(wm, DefaultRootWindow(wm), active, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&window), 1);
        XSync(wm, False);
    };
    announce(0x1234);
    EXPECT_TRUE(WaitFor([&] { return windows.Active() == 0x1234; }));
    EXPECT_EQ(windows.Active(), 0x1234u);
    announce(0x5678);
    EXPECT_TRUE(WaitFor([&] { return windows.Active() == 0x5678; }));
    // Once the property is gone, Active must report kNoWindow.
    XDeleteProperty(wm, DefaultRootWindow(wm), active);
    XSync(wm, False);
    EXPECT_TRUE(WaitFor([&] { return windows.Active() == kNoWindow; }));
}

// A request about a window that has gone away must not end the program, as
// Xlib's default handler would.
TEST_F(X11KeyboardTest, ProtocolErrorsAreIgnored) {
    struct Closer {
        void operator()(::Display* d) const { XCloseDisplay(d); }
    };
    // A connection of its own. The map request names a window that does not exist, so the server
    // answers with an error, which must raise the IgnoredX11Errors count.
    std::unique_ptr<::Display, Closer> display(XOpenDisplay(server_->Display().c_str()));
    ASSERT_NE(display, nullptr);
    const unsigned long before = IgnoredX11Errors();
    XMapWindow(display.get(), 0x7fffff);  // no such window
    XSync(display.get(), False);
    EXPECT_GT(IgnoredX11Errors(), before);
}

// When the X server goes away, the program ends with a clear message instead
// of Xlib's terse exit, after the action that may save what it can.
TEST(X11ConnectionLostTest, EndsWithAClearMessage) {
    // The threadsafe style re-runs the test binary for the child, so the Xvfb started inside the
    // block belongs to that child alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only exit code 1, with the message followed by the action's output, passes. _Exit(3) when
    // Xvfb did not start and _Exit(2) after the loop both fail the expectation.
    EXPECT_EXIT(
        {
            auto server = std::make_unique<XServer>();
            if (server->Display().empty()) std::_Exit(3);
            X11Keyboard keyboard(server->Display());
            SetConnectionLostAction([] { std::fputs("saving what can be saved\n", stderr); });
            server.reset();  // the X server stops
            for (int i = 0; i < 100; ++i)
                keyboard.Poll(100ms);
            std::_Exit(2);  // never reached: the connection is gone
        },
        ::testing::ExitedWithCode(1), "Lost the connection to the X display.*\n.*saving what");
}

}  // namespace
}  // namespace platform::x11
