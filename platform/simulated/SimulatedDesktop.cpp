/*
 * Simulates the desktop a program drives, keeping all state in memory and moving time only when a
 * caller advances it. Keys the program sends and keys the user schedules go through ApplyKey,
 * which updates pressed and latched state. While the editor's window is in front, ApplyKey also
 * queues the key for the editor at the current time plus the editor delay. AdvanceTo is the one
 * place that moves the clock: it merges the editor queue and the user's scheduled keys in time
 * order, and ProcessEvents, Sleep, WaitForEvents and Advance all go through it. The editor reaches
 * the clipboard only through ClipboardForEditor, which counts its reads for WaitForClipboardFetch.
 */
#include "platform/simulated/SimulatedDesktop.h"

#include <algorithm>
#include <utility>

#include "platform/TextCodec.h"
#include "platform/VirtualKeys.h"

namespace platform {
namespace {

using namespace vk;

// Generic Shift, Ctrl and Alt act as their left key.
VirtualKey Physical(VirtualKey key) {
    // By this arithmetic the n-th generic key after kShift becomes kLeftShift + 2n, so left and
    // right keys are expected in adjacent pairs, left first; Down reads the right key as the left
    // one plus 1.
    if (key >= kShift && key <= kAlt)
        return static_cast<VirtualKey>(kLeftShift + 2 * (key - kShift));
    return key;
}

// The generic key of a left or right Shift, Ctrl or Alt; 0 for other keys.
VirtualKey Generic(VirtualKey key) {
    // The inverse of Physical: kLeftShift + 2n and kLeftShift + 2n + 1 both give kShift + n,
    // because the division drops the odd step.
    if (key < kLeftShift || key > kRightAlt) return 0;
    return static_cast<VirtualKey>(kShift + (key - kLeftShift) / 2);
}

// Mouse buttons share the key table as keys 1, 2 and 4, so they latch and are read like keys;
// ApplyKey keeps them away from the editor.
VirtualKey ButtonKey(MouseButton button) {
    switch (button) {
        case MouseButton::kLeft:
            return 1;
        case MouseButton::kRight:
            return 2;
        case MouseButton::kMiddle:
            return 4;
    }
    // Reached only for a value outside the enum, which is then treated as the left button.
    return 1;
}

}  // namespace

// Adapts the desktop's clipboard to the editor; it holds a reference to the desktop, and AdvanceTo
// makes a new one for each call.
class SimulatedDesktop::ClipboardForEditor final : public EditorClipboard {
  public:
    explicit ClipboardForEditor(SimulatedDesktop& desktop) : desktop_(desktop) {}
    std::optional<std::u32string> Text() override {
        // Counted before the read, so a fetch while the clipboard fails still counts for
        // WaitForClipboardFetch.
        ++desktop_.clipboardFetches_;
        return desktop_.ClipboardText();
    }
    // Copies made in the editor are never marked transient, and a write refused during failure is
    // dropped without the editor seeing it.
    void SetText(const std::u32string& text) override { desktop_.SetClipboardText(text, false); }

  private:
    SimulatedDesktop& desktop_;
};

// The editor's window is the first one added, so its id is 1.
SimulatedDesktop::SimulatedDesktop() {
    editorWindow_ = AddWindow("Editor", false);
    foreground_ = editorWindow_;
}

// --- Keys

bool SimulatedDesktop::Down(VirtualKey key) const {
    // A generic modifier counts as down while either its left or its right key is down.
    if (key >= kShift && key <= kAlt) {
        const VirtualKey left = Physical(key);
        return keys_[left].down || keys_[left + 1u].down;
    }
    return keys_[key].down;
}

KeyState SimulatedDesktop::ReadKeyState(VirtualKey key) {
    // The latch of the key as given is read and cleared; for a generic key this is the latch
    // ApplyKey sets through Generic, kept apart from the latches of the left and right keys.
    const KeyState state{Down(key), keys_[key].latch};
    keys_[key].latch = false;
    return state;
}

Modifiers SimulatedDesktop::CurrentModifiers() const {
    return {Down(kShift), Down(kControl), Down(kAlt), capsLock_};
}

// Shared by the program's keys, its mouse buttons and the user's scheduled keys; a release only
// clears down, and the latch stays until the next ReadKeyState.
void SimulatedDesktop::ApplyKey(VirtualKey key, bool down) {
    const VirtualKey physical = Physical(key);
    KeyEntry& entry = keys_[physical];
    if (!down) {
        entry.down = false;
        return;
    }
    // Caps Lock flips only when the key goes from up to down, so a repeated down without a release
    // does not toggle it twice.
    if (physical == kCapsLock && !entry.down) capsLock_ = !capsLock_;
    entry.down = true;
    entry.latch = true;
    // Pressing a left or right modifier also latches its generic key, so a read of the generic key
    // sees the press.
    if (const VirtualKey generic = Generic(physical); generic != 0) keys_[generic].latch = true;
    // Keys 1, 2 and 4 to 6 count as mouse buttons and never reach the editor.
    const bool mouseButton = key == 1 || key == 2 || (key >= 4 && key <= 6);
    if (!mouseButton && foreground_ == editorWindow_ && editorWindow_ != kNoWindow) {
        // The modifiers are taken after this key is marked down, so a Shift press itself arrives
        // with shift set; the editor gets the key as sent, generic code included.
        const EditorInput input{now_ + editorDelay_, key, CurrentModifiers()};
        // upper_bound inserts after every entry with the same time, so inputs with equal times
        // reach the editor in the order they were sent.
        const auto at = std::upper_bound(
            editorQueue_.begin(), editorQueue_.end(), input.at,
            [](std::chrono::microseconds t, const EditorInput& queued) { return t < queued.at; });
        editorQueue_.insert(at, input);
    }
}

// Recorded before it is applied, so Sent lists it even when it changes no state.
void SimulatedDesktop::SendKey(VirtualKey key, bool down) {
    SentEvent event;
    event.time = now_;
    event.kind = SentEvent::Kind::kKey;
    event.key = key;
    event.down = down;
    sent_.push_back(event);
    ApplyKey(key, down);
}

void SimulatedDesktop::SendMouseButton(MouseButton button, bool down) {
    SentEvent event;
    event.time = now_;
    event.kind = SentEvent::Kind::kMouseButton;
    event.button = button;
    event.down = down;
    sent_.push_back(event);
    ApplyKey(ButtonKey(button), down);
}

void SimulatedDesktop::SetPointerPosition(Point position) {
    // The pointer is clamped to the screen and the clamped point is what gets recorded: on 1920 by
    // 1080, (2000, -5) becomes (1919, 0). The max with 0 keeps the range valid for a screen of
    // size zero.
    pointer_.x = std::clamp(position.x, 0, std::max(0, screen_.width - 1));
    pointer_.y = std::clamp(position.y, 0, std::max(0, screen_.height - 1));
    SentEvent event;
    event.time = now_;
    event.kind = SentEvent::Kind::kPointer;
    event.position = pointer_;
    sent_.push_back(event);
}

std::optional<KeyStroke> SimulatedDesktop::KeyForCharacter(char32_t character) {
    return editor_.Layout().KeyFor(character);
}

std::string SimulatedDesktop::SentKeys() const {
    std::string text;
    for (const SentEvent& event : sent_) {
        if (event.kind != SentEvent::Kind::kKey) continue;
        // Example: a tap of key 65 gives "+65 -65"; mouse and pointer events are left out.
        if (!text.empty()) text += ' ';
        text += event.down ? '+' : '-';
        text += std::to_string(event.key);
    }
    return text;
}

std::vector<VirtualKey> SimulatedDesktop::LatchedKeys() const {
    std::vector<VirtualKey> latched;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (keys_[key].latch) latched.push_back(static_cast<VirtualKey>(key));
    }
    return latched;
}

// --- The user and the clock

void SimulatedDesktop::ScheduleUserKey(std::chrono::microseconds at, VirtualKey key, bool down) {
    // A time that has already passed is applied at once, so the queue holds only future keys.
    if (at <= now_) {
        ApplyKey(key, down);
        return;
    }
    // Keys with equal times stay in the order they were scheduled, as in the editor queue.
    const auto position = std::upper_bound(
        scheduled_.begin(), scheduled_.end(), at,
        [](std::chrono::microseconds t, const ScheduledKey& queued) { return t < queued.at; });
    scheduled_.insert(position, {at, key, down});
}

void SimulatedDesktop::UserTap(VirtualKey key, std::chrono::microseconds held) {
    // The press is applied immediately because its time is now; only the release is queued.
    ScheduleUserKey(now_, key, true);
    ScheduleUserKey(now_ + held, key, false);
}

void SimulatedDesktop::AdvanceTo(std::chrono::microseconds time) {
    ClipboardForEditor clipboard(*this);
    for (;;) {
        const bool editorDue = !editorQueue_.empty() && editorQueue_.front().at <= time;
        const bool userDue = !scheduled_.empty() && scheduled_.front().at <= time;
        if (!editorDue && !userDue) break;
        // Input queued earlier reaches the editor before a user event of the same moment.
        if (editorDue && (!userDue || editorQueue_.front().at <= scheduled_.front().at)) {
            // The entry is taken off the queue before KeyDown runs.
            const EditorInput input = editorQueue_.front();
            editorQueue_.erase(editorQueue_.begin());
            // The clock never goes back: an entry whose time is earlier than now is delivered at
            // now.
            now_ = std::max(now_, input.at);
            editor_.KeyDown(input.key, input.modifiers, clipboard);
        } else {
            const ScheduledKey event = scheduled_.front();
            scheduled_.erase(scheduled_.begin());
            now_ = std::max(now_, event.at);
            // A user key can queue editor input at now plus the editor delay; with zero delay that
            // input is due in this same call and is delivered on the next pass.
            ApplyKey(event.key, event.down);
        }
    }
    // The clock ends at the target even when nothing was due.
    now_ = std::max(now_, time);
}

void SimulatedDesktop::Advance(std::chrono::microseconds duration) {
    AdvanceTo(now_ + duration);
}

void SimulatedDesktop::ProcessEvents() {
    // One step of eventStep_, which is 1 ms unless set.
    AdvanceTo(now_ + eventStep_);
}

void SimulatedDesktop::WaitForEvents(std::chrono::milliseconds limit) {
    auto until = now_ + std::chrono::duration_cast<std::chrono::microseconds>(limit);
    // Stops early at the user's next scheduled key: at 10 ms with a 50 ms limit and a key at 15
    // ms, the clock stops at 15 ms. Pending editor input does not shorten the wait.
    if (!scheduled_.empty()) until = std::min(until, std::max(now_, scheduled_.front().at));
    AdvanceTo(until);
}

void SimulatedDesktop::Sleep(std::chrono::milliseconds duration) {
    AdvanceTo(now_ + std::chrono::duration_cast<std::chrono::microseconds>(duration));
}

// --- Clipboard

void SimulatedDesktop::SetClipboard(ClipboardContent content) {
    clipboard_ = std::move(content);
    ++clipboardChanges_;
}

std::optional<std::u32string> SimulatedDesktop::ClipboardText() {
    // Only the text format is read, so a clipboard that holds just an image gives no text.
    if (clipboardFails_) return std::nullopt;
    const auto& formats = clipboard_.Formats();
    const auto text = formats.find(kTextFormat);
    if (text == formats.end()) return std::nullopt;
    return FromUtf8(text->second);
}

bool SimulatedDesktop::SetClipboardText(std::u32string_view text, bool transient) {
    if (clipboardFails_) return false;
    std::map<std::string, std::string> formats{{kTextFormat, ToUtf8(text)}};
    // The extra format marks the content as transient; its value is fixed.
    if (transient) formats.emplace(kTransientFormat, "secret");
    // The whole content is replaced, which drops any other formats and counts as one change.
    SetClipboard(ClipboardContent(std::move(formats)));
    return true;
}

bool SimulatedDesktop::WaitForClipboardFetch(std::uint64_t since, std::chrono::milliseconds limit) {
    const std::chrono::microseconds start = now_;
    // Waits for a fetch count above `since`, moving one event step per pass: with a 5 ms limit and
    // 1 ms steps it gives up after five steps without a fetch.
    while (clipboardFetches_ <= since) {
        if (now_ - start >= limit) return false;
        ProcessEvents();
    }
    return true;
}

bool SimulatedDesktop::ClearClipboard() {
    if (clipboardFails_) return false;
    SetClipboard(ClipboardContent());
    return true;
}

std::optional<ClipboardContent> SimulatedDesktop::SaveClipboard() {
    if (clipboardFails_) return std::nullopt;
    // The current content, returned as a value.
    return clipboard_;
}

bool SimulatedDesktop::RestoreClipboard(const ClipboardContent& content) {
    if (clipboardFails_) return false;
    SetClipboard(content);
    return true;
}

void SimulatedDesktop::PutImage(std::string bytes) {
    SetClipboard(ClipboardContent({{kImageFormat, std::move(bytes)}}));
}

// --- Windows and programs

WindowId SimulatedDesktop::AddWindow(std::string title, bool own) {
    // Ids are the position in windows_ plus 1, so they start at 1; nothing here removes windows.
    const WindowId id = windows_.size() + 1;
    windows_.push_back({id, std::move(title), own});
    return id;
}

bool SimulatedDesktop::ActivateWindow(WindowId window) {
    // Refusal is checked first, so a refused request fails even for a known window; UserActivates
    // ignores this flag.
    if (activationRefused_) return false;
    const bool known = std::any_of(windows_.begin(), windows_.end(),
                                   [&](const SimulatedWindow& w) { return w.id == window; });
    if (!known) return false;
    foreground_ = window;
    return true;
}

bool SimulatedDesktop::IsOwnWindow(WindowId window) {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const SimulatedWindow& w) { return w.id == window && w.own; });
}

bool SimulatedDesktop::StartProgram(const std::vector<std::string>& arguments) {
    started_.push_back(arguments);
    // The arguments are recorded even when the start fails; an empty list or an empty program name
    // also fails.
    return !startFails_ && !arguments.empty() && !arguments.front().empty();
}

}  // namespace platform
