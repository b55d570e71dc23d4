#include "monitor/KeyPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <variant>

#include "platform/TextCodec.h"

namespace monitor {
namespace {

using platform::VirtualKey;
using std::chrono::milliseconds;

// A code delay longer than this is taken as this (ten minutes).
constexpr std::int32_t kLongestCodeDelayMs = 600'000;
// Passes of event processing per second that a wait makes at least.
constexpr double kPassesPerSecond = 20'000;
// How long a paste may take to fetch the clipboard before the player goes on.
constexpr milliseconds kFetchLimit{1000};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

KeyPlayer::KeyPlayer(platform::Desktop& desktop, KeyPlayerState& state)
    : desktop_(desktop), state_(state) {}

void KeyPlayer::SendKeySequence(std::u32string_view text) {
    state_.codeDelayMs = 0;
    ReleaseShiftKeys();
    ClipboardLoan loan;
    for (const KeyAction& action : ParseKeySequence(text, state_.literalBraces)) {
        Play(action, loan);
    }
    for (VirtualKey letter = vk::kA; letter <= vk::kZ; ++letter)
        ForgetKeyPress(letter);
    if (loan.used) {
        // The user's clipboard comes back whole, images and all.
        desktop_.ProcessEvents();
        desktop_.Sleep(milliseconds(10));
        desktop_.ClearClipboard();
        desktop_.Sleep(milliseconds(10));
        if (loan.saved) desktop_.RestoreClipboard(*loan.saved);
        ForgetKeyPress(vk::kSpace);
    }
}

void KeyPlayer::Play(const KeyAction& action, ClipboardLoan& loan) {
    if (action.braceCode) {
        ForgetKeyPress(vk::kShift);
        ForgetKeyPress(vk::kLeftShift);
        ForgetKeyPress(vk::kRightShift);
    }
    std::visit(
        Overloaded{
            [&](const monitor::TypeCharacter& type) { TypeCharacter(type.character, loan); },
            [&](const TapKey& tap) {
                for (std::int32_t i = 0; i < tap.count; ++i)
                    Tap(tap.virtualKey);
            },
            [&](const Wait& wait) {
                for (std::int32_t i = 0; i < wait.count; ++i) {
                    if (wait.processEvents) {
                        WaitSeconds(Wait::kEventWaitSeconds);
                    } else {
                        desktop_.Sleep(milliseconds(Wait::kSleepMs));
                    }
                }
            },
            [&](const Chord& chord) { PlayChord(chord); },
            [&](const monitor::PastePlainText&) { PastePlainText(false); },
            [&](const MovePointer& move) { MovePointerBy(move); },
            [&](const ClickMouse& click) { Click(click.buttons); },
            [&](const SetPause& pause) {
                const std::int64_t delay =
                    static_cast<std::int64_t>(pause.newDelayMs.value_or(state_.codeDelayMs)) *
                    pause.factor;
                state_.codeDelayMs = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(delay, -kLongestCodeDelayMs, kLongestCodeDelayMs));
                state_.codeDelayByEvents = pause.byEvents;
            },
            [&](const PrintSequenceNumber&) {
                std::u32string digits;
                for (char c : std::to_string(state_.sequenceNumber < 0 ? -state_.sequenceNumber
                                                                       : state_.sequenceNumber)) {
                    digits += static_cast<char32_t>(c);
                }
                if (digits.size() < state_.sequenceWidth) {
                    digits.insert(0, state_.sequenceWidth - digits.size(), U'0');
                }
                SendKeySequence(digits);
                // Past the largest 16-bit number the count starts again at 1.
                state_.sequenceNumber = state_.sequenceNumber == INT16_MAX
                                            ? std::int16_t{1}
                                            : static_cast<std::int16_t>(state_.sequenceNumber + 1);
            },
            [&](const SetSequenceWidth& width) { state_.sequenceWidth = width.width; },
            [&](const SendNothing&) {},
        },
        action.effect);
    state_.keystrokeCorrection += action.keystrokeCorrection;
    if (action.fixedPauseMs > 0) desktop_.Sleep(milliseconds(action.fixedPauseMs));
    if (action.codeDelayFollows && state_.codeDelayMs > 0) {
        if (state_.codeDelayByEvents) {
            WaitSeconds(state_.codeDelayMs / 1000.0);
        } else {
            desktop_.Sleep(milliseconds(state_.codeDelayMs));
        }
    }
}

void KeyPlayer::TypeCharacter(char32_t character, ClipboardLoan& loan) {
    if (character == U'\n') return;
    if (const std::optional<platform::KeyStroke> key = desktop_.KeyForCharacter(character)) {
        if (key->shift) desktop_.SendKey(vk::kShift, true);
        desktop_.SendKey(key->key, true);
        desktop_.SendKey(key->key, false);
        if (key->shift) desktop_.SendKey(vk::kShift, false);
        ForgetKeyPress(key->key);
        ForgetKeyPress(vk::kShift);
        return;
    }
    if (character == monitor::TypeCharacter::kThreeSpacesCharacter) {
        SendKeySequence(U"   ");
        return;
    }
    PasteCharacter(character, loan);
}

// A character the layout cannot type goes through the clipboard. (The
// paste-undo-paste of the first such character, a workaround for one
// platform's first paste, is not needed here.)
void KeyPlayer::PasteCharacter(char32_t character, ClipboardLoan& loan) {
    if (!loan.used) {
        loan.used = true;
        loan.saved = desktop_.SaveClipboard();
    }
    WaitSeconds(0.03);
    desktop_.ClearClipboard();
    WaitSeconds(0.03);
    desktop_.SetClipboardText(std::u32string(1, character), /*transient=*/true);
    WaitSeconds(0.03);
    const std::uint64_t fetches = desktop_.ClipboardFetches();
    ControlAnd(vk::kV);
    desktop_.WaitForClipboardFetch(fetches, kFetchLimit);
}

void KeyPlayer::Tap(VirtualKey key) {
    desktop_.SendKey(key, true);
    desktop_.SendKey(key, false);
    ForgetKeyPress(key);
}

void KeyPlayer::ControlAnd(VirtualKey letter) {
    desktop_.SendKey(vk::kControl, true);
    desktop_.SendKey(letter, true);
    desktop_.SendKey(letter, false);
    ForgetKeyPress(letter);
    desktop_.SendKey(vk::kControl, false);
    ForgetKeyPress(vk::kControl);
}

void KeyPlayer::PlayChord(const Chord& chord) {
    const auto held = [&](bool down) {
        if (chord.heldKey != vk::kNone) desktop_.SendKey(chord.heldKey, down);
        if (chord.heldKey2 != vk::kNone) desktop_.SendKey(chord.heldKey2, down);
    };
    if (chord.pressHeld) held(true);
    VirtualKey second = chord.secondKey;
    if (second == vk::kNone && chord.secondCharacter != 0) {
        // The key of the character, its own Shift state ignored; a character
        // the layout lacks presses nothing.
        if (const std::optional<platform::KeyStroke> key =
                desktop_.KeyForCharacter(chord.secondCharacter)) {
            second = key->key;
        }
    }
    if (second != vk::kNone) {
        desktop_.SendKey(second, true);
        desktop_.SendKey(second, false);
    }
    switch (chord.release) {
        case ChordRelease::kNone:
            break;
        case ChordRelease::kHeld:
            held(false);
            break;
        case ChordRelease::kAllModifiers:
            ReleaseShiftKeys();
            ReleaseControlKeys();
            ReleaseAltKeys();
            break;
    }
    if (second != vk::kNone) ForgetKeyPress(second);
    if (chord.heldKey != vk::kNone) ForgetKeyPress(chord.heldKey);
    if (chord.heldKey2 != vk::kNone) ForgetKeyPress(chord.heldKey2);
}

void KeyPlayer::MovePointerBy(const MovePointer& move) {
    const platform::Point at = desktop_.PointerPosition();
    const platform::ScreenSize screen = desktop_.Screen();
    const bool horizontal = move.axis == Axis::kX;
    const double size = horizontal ? screen.width : screen.height;
    const double current = horizontal ? at.x : at.y;
    double next = current;
    switch (move.unit) {
        case PointerUnit::kTenthsOfScreen:
            next = move.amount * size / 10;
            break;
        case PointerUnit::kHundredthsOfScreen:
            next = current + move.amount * size / 100;
            break;
        case PointerUnit::kPixels:
            next = current + move.amount;
            break;
    }
    const auto pixel = static_cast<std::int32_t>(std::lround(next));
    desktop_.SetPointerPosition(horizontal ? platform::Point{pixel, at.y}
                                           : platform::Point{at.x, pixel});
}

void KeyPlayer::Click(MouseButtons buttons) {
    using platform::MouseButton;
    const auto click = [&](MouseButton button) {
        desktop_.SendMouseButton(button, true);
        desktop_.SendMouseButton(button, false);
    };
    switch (buttons) {
        case MouseButtons::kLeftClick:
            click(MouseButton::kLeft);
            break;
        case MouseButtons::kRightClick:
            click(MouseButton::kRight);
            break;
        case MouseButtons::kMiddleClick:
            click(MouseButton::kMiddle);
            break;
        case MouseButtons::kLeftDown:
            desktop_.SendMouseButton(MouseButton::kLeft, true);
            break;
        case MouseButtons::kLeftUp:
            desktop_.SendMouseButton(MouseButton::kLeft, false);
            break;
        case MouseButtons::kLeftDoubleClick:
            click(MouseButton::kLeft);
            click(MouseButton::kLeft);
            break;
    }
}

void KeyPlayer::WaitSeconds(double seconds) {
    const std::chrono::microseconds start = desktop_.Now();
    const auto duration = std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
    const double passesWanted = kPassesPerSecond * seconds;
    double passes = 0;
    do {
        desktop_.ProcessEvents();
        ++passes;
    } while (desktop_.Now() - start < duration || passes < passesWanted);
}

void KeyPlayer::ForgetKeyPress(VirtualKey key) {
    desktop_.ReadKeyState(key);
    // A generic Shift, Ctrl or Alt goes down as its left key: that one is
    // the program's too.
    if (key == vk::kShift) desktop_.ReadKeyState(vk::kLeftShift);
    if (key == vk::kControl) desktop_.ReadKeyState(vk::kLeftControl);
    if (key == vk::kAlt) desktop_.ReadKeyState(vk::kLeftAlt);
    desktop_.ProcessEvents();
}

void KeyPlayer::Release(VirtualKey generic, VirtualKey left, VirtualKey right) {
    for (const VirtualKey key : {generic, left, right}) {
        desktop_.SendKey(key, false);
        ForgetKeyPress(key);
    }
}

void KeyPlayer::ReleaseShiftKeys() {
    Release(vk::kShift, vk::kLeftShift, vk::kRightShift);
}
void KeyPlayer::ReleaseControlKeys() {
    Release(vk::kControl, vk::kLeftControl, vk::kRightControl);
}
void KeyPlayer::ReleaseAltKeys() {
    Release(vk::kAlt, vk::kLeftAlt, vk::kRightAlt);
}

bool KeyPlayer::ActivateTargetWindow() {
    const bool activated = desktop_.ActivateWindow(state_.targetWindow);
    WaitSeconds(0.01);
    return activated;
}

void KeyPlayer::PasteViaClipboard(std::u32string_view text) {
    ActivateTargetWindow();
    desktop_.ClearClipboard();
    WaitSeconds(0.03);
    // The logic's CR LF line ends leave as the desktop's LF.
    desktop_.SetClipboardText(platform::ToLf(text), /*transient=*/false);
    WaitSeconds(0.03);
    state_.literalBraces = false;
    const std::uint64_t fetches = desktop_.ClipboardFetches();
    SendKeySequence(U"{^v}");
    desktop_.WaitForClipboardFetch(fetches, kFetchLimit);
}

void KeyPlayer::PastePlainText(bool activateFirst) {
    if (activateFirst) ActivateTargetWindow();
    const std::optional<std::u32string> text = desktop_.ClipboardText();
    desktop_.ClearClipboard();
    if (text) desktop_.SetClipboardText(*text, /*transient=*/false);
    const std::uint64_t fetches = desktop_.ClipboardFetches();
    SendKeySequence(U"{^v}");
    desktop_.WaitForClipboardFetch(fetches, kFetchLimit);
}

}  // namespace monitor
