// An in-memory desktop for tests: a clock the test moves, a keyboard the
// test presses, windows, a clipboard and a focused text editor. Nothing here
// waits for real time.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/simulated/VirtualEditor.h"

namespace platform {

// One thing the program sent.
struct SentEvent {
    enum class Kind : std::uint8_t { kKey, kMouseButton, kPointer };
    std::chrono::microseconds time{0};
    Kind kind = Kind::kKey;
    VirtualKey key = 0;                       // kKey
    MouseButton button = MouseButton::kLeft;  // kMouseButton
    bool down = false;                        // kKey, kMouseButton
    Point position;                           // kPointer
    bool operator==(const SentEvent&) const = default;
};

struct SimulatedWindow {
    WindowId id = kNoWindow;
    std::string title;
    bool own = false;
};

class SimulatedDesktop final : public Desktop {
  public:
    // Format names of the simulated clipboard.
    static constexpr const char* kTextFormat = "text/plain;charset=utf-8";
    static constexpr const char* kImageFormat = "image/png";
    static constexpr const char* kTransientFormat = "x-kde-passwordManagerHint";

    // The editor's window exists and is in the foreground.
    SimulatedDesktop();

    // --- Desktop
    KeyState ReadKeyState(VirtualKey key) override;
    bool CapsLockOn() override { return capsLock_; }
    void SendKey(VirtualKey key, bool down) override;
    void SendMouseButton(MouseButton button, bool down) override;
    Point PointerPosition() override { return pointer_; }
    void SetPointerPosition(Point position) override;
    ScreenSize Screen() override { return screen_; }
    std::optional<KeyStroke> KeyForCharacter(char32_t character) override;
    std::optional<std::u32string> ClipboardText() override;
    bool SetClipboardText(std::u32string_view text, bool transient) override;
    bool ClearClipboard() override;
    std::optional<ClipboardContent> SaveClipboard() override;
    bool RestoreClipboard(const ClipboardContent& content) override;
    std::uint64_t ClipboardFetches() override { return clipboardFetches_; }
    bool WaitForClipboardFetch(std::uint64_t since, std::chrono::milliseconds limit) override;
    WindowId ForegroundWindow() override { return foreground_; }
    bool ActivateWindow(WindowId window) override;
    bool IsOwnWindow(WindowId window) override;
    void ProcessEvents() override;
    // Moves the clock to the user's next key event, at most `limit`.
    void WaitForEvents(std::chrono::milliseconds limit) override;
    void Sleep(std::chrono::milliseconds duration) override;
    std::chrono::microseconds Now() override { return now_; }
    bool StartProgram(const std::vector<std::string>& arguments) override;

    // --- Time

    // Moves the clock on, delivering what falls due on the way.
    void Advance(std::chrono::microseconds duration);
    // How far one ProcessEvents moves the clock (1 ms unless set).
    void SetEventStep(std::chrono::microseconds step) { eventStep_ = step; }
    // How long after a key event the editor handles it (0 unless set: at the
    // next ProcessEvents, Sleep or Advance, never during SendKey itself).
    void SetEditorDelay(std::chrono::microseconds delay) { editorDelay_ = delay; }

    // --- The user

    // A key or mouse button the user presses or releases at the given time
    // (now when it has passed). Buttons are keys 1, 2 and 4.
    void ScheduleUserKey(std::chrono::microseconds at, VirtualKey key, bool down);
    // A press and a release after `held`, starting now.
    void UserTap(VirtualKey key, std::chrono::microseconds held = std::chrono::milliseconds(30));
    void SetCapsLock(bool on) { capsLock_ = on; }
    // Keys pressed since their last read, in key order: after the program
    // has forgotten its own keys, only the user's are left.
    std::vector<VirtualKey> LatchedKeys() const;
    void SetScreen(ScreenSize size) { screen_ = size; }

    // Everything the program sent, in order.
    const std::vector<SentEvent>& Sent() const { return sent_; }
    // The keys the program sent, as "+65" (down) and "-65" (up), space-separated.
    std::string SentKeys() const;
    void ClearSent() { sent_.clear(); }

    // --- Windows

    WindowId AddWindow(std::string title, bool own);
    WindowId EditorWindow() const { return editorWindow_; }
    const std::vector<SimulatedWindow>& Windows() const { return windows_; }
    // The user brings a window to the front (or none).
    void UserActivates(WindowId window) { foreground_ = window; }
    // Activation requests fail, as when the window manager refuses them.
    void SetActivationRefused(bool refused) { activationRefused_ = refused; }

    // --- Clipboard

    // The user copies an image: the clipboard holds it and nothing else.
    void PutImage(std::string bytes);
    const ClipboardContent& Clipboard() const { return clipboard_; }
    // While failing, every clipboard call of the program fails, and the
    // editor can neither copy nor paste.
    void SetClipboardFails(bool fails) { clipboardFails_ = fails; }
    // How often the clipboard content was replaced or cleared.
    int ClipboardChanges() const { return clipboardChanges_; }

    // --- Programs

    const std::vector<std::vector<std::string>>& StartedPrograms() const { return started_; }
    void SetStartFails(bool fails) { startFails_ = fails; }

    VirtualEditor& Editor() { return editor_; }

  private:
    struct KeyEntry {
        bool down = false;
        bool latch = false;
    };
    struct ScheduledKey {
        std::chrono::microseconds at{0};
        VirtualKey key = 0;
        bool down = false;
    };
    struct EditorInput {
        std::chrono::microseconds at{0};
        VirtualKey key = 0;
        Modifiers modifiers;
    };
    class ClipboardForEditor;

    void ApplyKey(VirtualKey key, bool down);
    bool Down(VirtualKey key) const;
    Modifiers CurrentModifiers() const;
    void SetClipboard(ClipboardContent content);
    void AdvanceTo(std::chrono::microseconds time);

    std::chrono::microseconds now_{0};
    std::chrono::microseconds eventStep_ = std::chrono::milliseconds(1);
    std::chrono::microseconds editorDelay_{0};
    std::array<KeyEntry, 256> keys_{};
    bool capsLock_ = false;
    std::vector<ScheduledKey> scheduled_;
    std::vector<EditorInput> editorQueue_;
    std::vector<SentEvent> sent_;
    Point pointer_;
    ScreenSize screen_{1920, 1080};

    std::vector<SimulatedWindow> windows_;
    WindowId editorWindow_ = kNoWindow;
    WindowId foreground_ = kNoWindow;
    bool activationRefused_ = false;

    ClipboardContent clipboard_;
    bool clipboardFails_ = false;
    int clipboardChanges_ = 0;
    std::uint64_t clipboardFetches_ = 0;  // reads of the clipboard by the editor

    std::vector<std::vector<std::string>> started_;
    bool startFails_ = false;

    VirtualEditor editor_;
};

}  // namespace platform
