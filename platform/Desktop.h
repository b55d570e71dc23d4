// The desktop as the program sees it: keys, pointer, clipboard, windows,
// time and other programs. Keys are Windows virtual-key numbers throughout.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using VirtualKey = std::uint8_t;

// A top-level window; 0 is no window.
using WindowId = std::uint64_t;
inline constexpr WindowId kNoWindow = 0;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ScreenSize&) const = default;
};

enum class MouseButton : std::uint8_t { kLeft, kRight, kMiddle };

// The state of a key as one read sees it.
struct KeyState {
    bool down = false;                  // held now
    bool pressedSinceLastRead = false;  // went down since the previous read of this key
    bool operator==(const KeyState&) const = default;
};

// The key that types a character on the current layout.
struct KeyStroke {
    VirtualKey key = 0;
    bool shift = false;
    bool operator==(const KeyStroke&) const = default;
};

// Everything the clipboard held, in every format, to be put back later.
// Only the backend that made it reads the formats.
class ClipboardContent {
  public:
    ClipboardContent() = default;
    explicit ClipboardContent(std::map<std::string, std::string> formats)
        : formats_(std::move(formats)) {}

    // Format name (a MIME type) to its bytes.
    const std::map<std::string, std::string>& Formats() const { return formats_; }
    bool Empty() const { return formats_.empty(); }
    bool operator==(const ClipboardContent&) const = default;

  private:
    std::map<std::string, std::string> formats_;
};

class Desktop {
  public:
    virtual ~Desktop() = default;

    // --- Keys and pointer

    // Whether the key is down and whether it went down since the previous
    // read of the same key; the read clears that "pressed" mark. Mouse
    // buttons are keys 1 (left), 2 (right) and 4 (middle).
    virtual KeyState ReadKeyState(VirtualKey key) = 0;
    // Whether Caps Lock is toggled on.
    virtual bool CapsLockOn() = 0;

    // Synthesises a key going down or up, as if the user had pressed it.
    virtual void SendKey(VirtualKey key, bool down) = 0;
    // Synthesises a mouse button going down or up at the pointer's position.
    virtual void SendMouseButton(MouseButton button, bool down) = 0;
    virtual Point PointerPosition() = 0;
    // Moves the pointer; positions off the screen are clamped to its edge.
    virtual void SetPointerPosition(Point position) = 0;
    // The primary screen in pixels.
    virtual ScreenSize Screen() = 0;

    // The key (and Shift) that types the character on the current layout;
    // none when the layout has no key for it or it needs another modifier.
    virtual std::optional<KeyStroke> KeyForCharacter(char32_t character) = 0;

    // --- Clipboard (every call may fail: another program may hold it)

    // The clipboard's text; none when there is no text or it cannot be read.
    virtual std::optional<std::u32string> ClipboardText() = 0;
    // Replaces the content with the text. A transient text is there only to
    // be typed: clipboard managers are asked not to keep it.
    virtual bool SetClipboardText(std::u32string_view text, bool transient) = 0;
    virtual bool ClearClipboard() = 0;
    // The whole content in every format; none when it cannot be read.
    virtual std::optional<ClipboardContent> SaveClipboard() = 0;
    // Puts back content made by SaveClipboard.
    virtual bool RestoreClipboard(const ClipboardContent& content) = 0;
    // How many times other programs have fetched what this program put on
    // the clipboard.
    virtual std::uint64_t ClipboardFetches() = 0;
    // Handles events until the fetches go past `since`, at most `limit`;
    // true when they did. A paste is asynchronous: a key sent before the
    // editor has fetched the text may reach the document before it.
    virtual bool WaitForClipboardFetch(std::uint64_t since, std::chrono::milliseconds limit) = 0;

    // --- Windows

    // The window that receives the keyboard, or kNoWindow.
    virtual WindowId ForegroundWindow() = 0;
    // Brings the window to the front with the keyboard focus.
    virtual bool ActivateWindow(WindowId window) = 0;
    // Whether the window belongs to this program.
    virtual bool IsOwnWindow(WindowId window) = 0;

    // --- Time and other programs

    // Handles what is pending (window events, clipboard requests) without
    // waiting for more.
    virtual void ProcessEvents() = 0;
    // Handles what is pending, then waits until a key, a mouse button or a
    // window event arrives, at most `limit`, and handles it. An idle program
    // waits here instead of waking up every millisecond.
    virtual void WaitForEvents(std::chrono::milliseconds limit) = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    // A clock that never goes back, from an arbitrary start.
    virtual std::chrono::microseconds Now() = 0;

    // Starts a program: arguments[0] is the program, looked up on the PATH;
    // no shell is involved. False when it could not be started.
    virtual bool StartProgram(const std::vector<std::string>& arguments) = 0;
};

}  // namespace platform
