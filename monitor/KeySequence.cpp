#include "monitor/KeySequence.h"

#include <array>
#include <type_traits>

namespace monitor {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Upper case of the 8-bit character set: ASCII and the Latin-1 letters.
char32_t UpperCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

bool IsUpperCaseLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// The count of a counted code, also the step of a pause code: a digit is
// itself, "A" is 10 up to "Z" 35, anything else its upper-cased code minus
// 55. Characters outside the 8-bit set count 0.
std::int32_t CountOf(char32_t c2) {
    if (IsDigit(c2)) return static_cast<std::int32_t>(c2 - U'0');
    const char32_t upper = UpperCase(c2);
    if (upper > 0xFF) return 0;
    return static_cast<std::int32_t>(upper) - 55;
}

vk::VirtualKey NamedKey(char32_t letter) {
    switch (letter) {
        case U'B':
            return vk::kBackspace;
        case U'C':
            return vk::kDelete;
        case U'D':
            return vk::kDown;
        case U'E':
            return vk::kEnd;
        case U'H':
            return vk::kHome;
        case U'I':
            return vk::kInsert;
        case U'L':
            return vk::kLeft;
        case U'N':
            return vk::kEnter;
        case U'P':
            return vk::kPageUp;
        case U'Q':
            return vk::kPageDown;
        case U'R':
            return vk::kRight;
        case U'S':
            return vk::kEscape;
        case U'T':
            return vk::kTab;
        case U'U':
            return vk::kUp;
        default:
            return vk::kNone;
    }
}

bool IsMouseLetter(char32_t c1) {
    switch (c1) {
        case U'X':
        case U'x':
        case U'Y':
        case U'y':
        case U'M':
        case U'r':
        case U'd':
        case U'l':
        case U'u':
            return true;
        default:
            return false;
    }
}

bool IsChordCharacter(char32_t c1) {
    switch (c1) {
        case U'+':
        case U'!':
        case U'?':
        case U'\\':
        case U'@':
        case U'#':
        case U'%':
        case U'^':
        case U'*':
        case U' ':
            return true;
        default:
            return false;
    }
}

std::optional<std::uint8_t> HexDigit(char32_t c) {
    if (IsDigit(c)) return static_cast<std::uint8_t>(c - U'0');
    if (c >= U'A' && c <= U'F') return static_cast<std::uint8_t>(c - U'A' + 10);
    return std::nullopt;
}

KeyEffect MouseEffect(char32_t c1, char32_t c2) {
    if (c1 == U'M') {
        switch (c2) {
            case U'l':
                return ClickMouse{MouseButtons::kLeftClick};
            case U'r':
                return ClickMouse{MouseButtons::kRightClick};
            case U'm':
                return ClickMouse{MouseButtons::kMiddleClick};
            case U'd':
                return ClickMouse{MouseButtons::kLeftDown};
            case U'u':
                return ClickMouse{MouseButtons::kLeftUp};
            case U' ':
                return ClickMouse{MouseButtons::kLeftDoubleClick};
            default:
                return SendNothing{};
        }
    }
    if (!IsDigit(c2)) return SendNothing{};
    const auto n = static_cast<std::int32_t>(c2 - U'0');
    switch (c1) {
        case U'X':
            return MovePointer{Axis::kX, PointerUnit::kTenthsOfScreen, n};
        case U'x':
            return MovePointer{Axis::kX, PointerUnit::kHundredthsOfScreen, n};
        case U'Y':
            return MovePointer{Axis::kY, PointerUnit::kTenthsOfScreen, n};
        case U'y':
            return MovePointer{Axis::kY, PointerUnit::kHundredthsOfScreen, n};
        case U'r':
            return MovePointer{Axis::kX, PointerUnit::kPixels, n};
        case U'l':
            return MovePointer{Axis::kX, PointerUnit::kPixels, -n};
        case U'd':
            return MovePointer{Axis::kY, PointerUnit::kPixels, n};
        default:
            return MovePointer{Axis::kY, PointerUnit::kPixels, -n};  // "u"
    }
}

KeyEffect PauseEffect(char32_t c1, char32_t c2) {
    SetPause pause;
    if (c2 != U' ') pause.newDelayMs = 20 * CountOf(c2);
    if (c1 == U'G') {
        pause.factor = 10;
        pause.byEvents = false;
    } else {
        pause.byEvents = true;
    }
    return pause;
}

KeyEffect ChordEffect(char32_t c1, char32_t c2) {
    if (c1 == U'!' && c2 == U'v') return PastePlainText{};
    Chord chord;
    switch (c1) {
        case U'^':
            chord.heldKey = vk::kControl;
            break;
        case U'%':
            chord.heldKey = vk::kAlt;
            break;
        case U'+':
            chord.heldKey = vk::kShift;
            break;
        case U'@':
            chord.heldKey = vk::kLeftWindows;
            break;
        case U'#':
            chord.heldKey = vk::kApplications;
            break;
        case U'*':
            chord.heldKey = vk::kCapsLock;
            break;
        case U'!':
            chord.heldKey = vk::kControl;
            chord.heldKey2 = vk::kShift;
            break;
        case U'?':
            chord.heldKey = vk::kControl;
            chord.heldKey2 = vk::kAlt;
            break;
        case U'\\':
            chord.heldKey = vk::kShift;
            chord.heldKey2 = vk::kAlt;
            break;
        default:
            break;  // space: no held key
    }
    const bool pair = chord.heldKey2 != vk::kNone;
    chord.pressHeld = c2 != U'-';
    chord.release = pair ? ChordRelease::kAllModifiers : ChordRelease::kHeld;
    if (c2 == U'+' && !pair) chord.release = ChordRelease::kNone;
    if (c2 != U'+' && c2 != U'-' && c2 != U' ') {
        if (IsUpperCaseLetter(c2)) {
            chord.secondKey = NamedKey(c2);
        } else {
            chord.secondCharacter = UpperCase(c2);
        }
    }
    if (chord.heldKey == vk::kNone) {
        chord.pressHeld = false;
        chord.release = ChordRelease::kNone;
    }
    return chord;
}

KeyEffect CountedEffect(char32_t c1, std::int32_t count) {
    if (count < 1) return SendNothing{};
    const char32_t upper = UpperCase(c1);
    if (upper == U'W') return Wait{c1 == U'w', count};
    const vk::VirtualKey key = NamedKey(upper);
    if (key == vk::kNone) return SendNothing{};
    return TapKey{key, count};
}

KeyEffect SequenceEffect(char32_t c2) {
    if (c2 == U'p') return PrintSequenceNumber{};
    if (IsDigit(c2)) return SetSequenceWidth{static_cast<std::uint8_t>(c2 - U'0')};
    return SendNothing{};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string CharacterText(char32_t c) {
    if (c >= 0x20 && c != 0x7F) {
        std::string text = "'";
        AppendUtf8(text, c);
        return text + "'";
    }
    return "U+" + std::to_string(static_cast<std::uint32_t>(c));
}

std::string EffectText(const KeyEffect& effect) {
    return std::visit(
        [](const auto& e) -> std::string {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, TypeCharacter>) {
                return "type " + CharacterText(e.character);
            } else if constexpr (std::is_same_v<T, TapKey>) {
                return "tap vk" + std::to_string(e.virtualKey) + " x" + std::to_string(e.count);
            } else if constexpr (std::is_same_v<T, Wait>) {
                return std::string(e.processEvents ? "event-wait" : "sleep") + " x" +
                       std::to_string(e.count);
            } else if constexpr (std::is_same_v<T, Chord>) {
                std::string text = "chord held vk" + std::to_string(e.heldKey);
                if (e.heldKey2 != vk::kNone) text += "+vk" + std::to_string(e.heldKey2);
                text += e.pressHeld ? " press" : " no-press";
                if (e.secondKey != vk::kNone) text += " second vk" + std::to_string(e.secondKey);
                if (e.secondCharacter != 0) text += " second " + CharacterText(e.secondCharacter);
                static constexpr std::array<const char*, 3> kRelease = {
                    " keep-down", " release-held", " release-all"};
                return text + kRelease[static_cast<std::size_t>(e.release)];
            } else if constexpr (std::is_same_v<T, PastePlainText>) {
                return "paste-plain-text";
            } else if constexpr (std::is_same_v<T, MovePointer>) {
                static constexpr std::array<const char*, 3> kUnit = {"/10 screen", "/100 screen",
                                                                     "px"};
                return std::string(e.axis == Axis::kX ? "move x " : "move y ") +
                       (e.unit == PointerUnit::kTenthsOfScreen ? "to " : "by ") +
                       std::to_string(e.amount) + kUnit[static_cast<std::size_t>(e.unit)];
            } else if constexpr (std::is_same_v<T, ClickMouse>) {
                static constexpr std::array<const char*, 6> kButtons = {
                    "left click", "right click", "middle click",
                    "left down",  "left up",     "left double click"};
                return kButtons[static_cast<std::size_t>(e.buttons)];
            } else if constexpr (std::is_same_v<T, SetPause>) {
                return "pause " + (e.newDelayMs ? std::to_string(*e.newDelayMs) : "kept") +
                       " ms x" + std::to_string(e.factor) +
                       (e.byEvents ? " by events" : " by sleep");
            } else if constexpr (std::is_same_v<T, PrintSequenceNumber>) {
                return "print sequence number";
            } else if constexpr (std::is_same_v<T, SetSequenceWidth>) {
                return "sequence width " + std::to_string(e.width);
            } else {
                return "nothing";
            }
        },
        effect);
}

}  // namespace

KeyAction ParseKeyCode(char32_t c1, char32_t c2) {
    KeyAction action;
    action.braceCode = true;
    if (c1 == U'G' || c1 == U'g') {
        action.effect = PauseEffect(c1, c2);
        return action;  // no pause after a pause code
    }
    const char32_t upper = UpperCase(c1);
    const auto high = HexDigit(c1);
    const auto low = HexDigit(c2);
    if (IsMouseLetter(c1)) {
        action.effect = MouseEffect(c1, c2);
    } else if (IsDigit(c1) && low) {
        action.effect = TapKey{static_cast<vk::VirtualKey>(*high * 16 + *low), 1};
    } else if (upper == U'Z') {
        action.effect = SequenceEffect(c2);
    } else if (IsChordCharacter(c1)) {
        action.effect = ChordEffect(c1, c2);
        action.keystrokeCorrection = 2;
    } else {
        const std::int32_t count = CountOf(c2);
        action.effect = CountedEffect(c1, count);
        action.keystrokeCorrection = 4 - count;
    }
    action.fixedPauseMs = c1 == U'^' ? kControlChordPauseMs : kCodePauseMs;
    action.codeDelayFollows = upper != U'W';
    return action;
}

std::vector<KeyAction> ParseKeySequence(std::u32string_view text, bool literalBraces) {
    std::vector<KeyAction> actions;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const char32_t c = text[i];
        // A code needs "{", two characters and "}"; a comment is recognised
        // under the same length condition, also with literal braces.
        if (c == U'{' && size - i > 3) {
            if (text[i + 1] == U'\'') {
                const std::size_t close = text.find(U'}', i + 2);
                if (close == std::u32string_view::npos) break;
                i = close + 1;
                continue;
            }
            if (text[i + 3] == U'}' && !literalBraces) {
                actions.push_back(ParseKeyCode(text[i + 1], text[i + 2]));
                i += 4;
                continue;
            }
        }
        if (c != U'\n') actions.push_back(KeyAction{TypeCharacter{c}});
        ++i;
    }
    return actions;
}

std::string Describe(const KeyAction& action) {
    std::string text = EffectText(action.effect);
    if (action.braceCode) {
        text += " | code, pause " + std::to_string(action.fixedPauseMs) + " ms";
        if (action.codeDelayFollows) text += " + delay";
    }
    if (action.keystrokeCorrection != 0) {
        text += " | correction " + std::to_string(action.keystrokeCorrection);
    }
    return text;
}

}  // namespace monitor
