// Key-sequence text read into the actions the key player performs, in order.
// Text in which "{", two characters and "}" form a brace code (keys, chords,
// counts, pauses, mouse actions, sequence numbers) and "{'" starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/VirtualKeys.h"

namespace monitor {

namespace vk = platform::vk;

// A literal character. The player types it with the key the current layout
// has for it (pressing Shift when the key needs any modifier); without a key
// the character goes through the clipboard, except character 144, which then
// types three spaces as a key sequence of its own.
struct TypeCharacter {
    char32_t character = 0;
    static constexpr char32_t kThreeSpacesCharacter = 144;
    bool operator==(const TypeCharacter&) const = default;
};

// Press and release a virtual key `count` times, forgetting it after each.
// Counted named keys and hexadecimal codes.
struct TapKey {
    vk::VirtualKey virtualKey = vk::kNone;
    std::int32_t count = 1;
    bool operator==(const TapKey&) const = default;
};

// "W": count sleeps of 500 ms; "w": count event-processing waits of 0.01 s.
struct Wait {
    bool processEvents = false;
    std::int32_t count = 1;
    bool operator==(const Wait&) const = default;
    static constexpr std::int32_t kSleepMs = 500;
    static constexpr double kEventWaitSeconds = 0.01;
};

// How a chord lets go of its held key(s).
enum class ChordRelease : std::uint8_t {
    kNone,          // left down
    kHeld,          // key-up of the held key
    kAllModifiers,  // key-up of Shift, Ctrl and Alt: generic, left and right of each
};

// A held key (or pair) with an optional second key pressed and released
// while it is down. In order: press the held keys if `pressHeld`; tap the
// second key (a virtual key, or the key that types `secondCharacter` on the
// current layout, low byte of the lookup only); release as `release` says;
// forget the second key and the held keys.
struct Chord {
    vk::VirtualKey heldKey = vk::kNone;   // kNone for the space chord
    vk::VirtualKey heldKey2 = vk::kNone;  // the second key of a pair
    bool pressHeld = true;
    vk::VirtualKey secondKey = vk::kNone;
    char32_t secondCharacter = 0;  // already upper-cased; 0 when there is none
    ChordRelease release = ChordRelease::kHeld;
    bool operator==(const Chord&) const = default;
};

// "{!v}": re-put the clipboard's text as plain text and paste it, without
// activating the target window first.
struct PastePlainText {
    bool operator==(const PastePlainText&) const = default;
};

enum class Axis : std::uint8_t { kX, kY };

enum class PointerUnit : std::uint8_t {
    kTenthsOfScreen,      // the coordinate becomes amount/10 of the screen size
    kHundredthsOfScreen,  // the coordinate grows by amount/100 of the screen size
    kPixels,              // the coordinate grows by amount pixels (negative: shrinks)
};

// Results are rounded to the nearest pixel; the other coordinate stays.
struct MovePointer {
    Axis axis = Axis::kX;
    PointerUnit unit = PointerUnit::kPixels;
    std::int32_t amount = 0;
    bool operator==(const MovePointer&) const = default;
};

// Mouse button events at the pointer's current position.
enum class MouseButtons : std::uint8_t {
    kLeftClick,
    kRightClick,
    kMiddleClick,
    kLeftDown,
    kLeftUp,
    kLeftDoubleClick,  // two down-up pairs
};

struct ClickMouse {
    MouseButtons buttons = MouseButtons::kLeftClick;
    bool operator==(const ClickMouse&) const = default;
};

// Sets the extra pause taken after every later brace code of the same text:
// CodeDelay = newDelayMs (kept when empty), then multiplied by `factor`;
// CodeDelayByEvents = byEvents. A delay of 0 or less means no pause.
struct SetPause {
    std::optional<std::int32_t> newDelayMs;
    std::int32_t factor = 1;
    bool byEvents = false;
    bool operator==(const SetPause&) const = default;
};

// "{Zp}": type SequenceNumber left-padded with "0" to SequenceWidth digits as
// a key sequence of its own (which resets CodeDelay to 0), then count it up.
struct PrintSequenceNumber {
    bool operator==(const PrintSequenceNumber&) const = default;
};

struct SetSequenceWidth {
    std::uint8_t width = 4;
    bool operator==(const SetSequenceWidth&) const = default;
};

// A code that sends nothing (it still takes its pauses).
struct SendNothing {
    bool operator==(const SendNothing&) const = default;
};

using KeyEffect =
    std::variant<TypeCharacter, TapKey, Wait, Chord, PastePlainText, MovePointer, ClickMouse,
                 SetPause, PrintSequenceNumber, SetSequenceWidth, SendNothing>;

// One step of the player. For a brace code the player first forgets the
// Shift keys (generic, left, right), performs the effect, then sleeps
// `fixedPauseMs` and, when `codeDelayFollows`, the current CodeDelay.
struct KeyAction {
    KeyEffect effect;
    bool braceCode = false;
    std::int32_t fixedPauseMs = 0;
    bool codeDelayFollows = false;
    // Added to KeystrokeCorrection when the action is played.
    std::int32_t keystrokeCorrection = 0;

    bool operator==(const KeyAction&) const = default;
};

// Fixed pauses after a brace code.
inline constexpr std::int32_t kCodePauseMs = 40;
inline constexpr std::int32_t kControlChordPauseMs = 20;

// One brace code given by the two characters between its braces.
KeyAction ParseKeyCode(char32_t c1, char32_t c2);

// The whole text, comments skipped. With `literalBraces` codes are typed as
// the characters they consist of.
std::vector<KeyAction> ParseKeySequence(std::u32string_view text, bool literalBraces);

// Readable form of an action, for test messages and logs.
std::string Describe(const KeyAction& action);

}  // namespace monitor
