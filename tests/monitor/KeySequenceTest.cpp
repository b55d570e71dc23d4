// Key-sequence text read into player actions: literal characters, comments,
// and every kind of brace code with its pauses and keystroke correction.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "monitor/KeySequence.h"
#include "platform/VirtualKeys.h"

namespace monitor {

void PrintTo(const KeyAction& action, std::ostream* out) {
    *out << Describe(action);
}

namespace {

using Actions = std::vector<KeyAction>;

KeyAction Char(char32_t c) {
    return KeyAction{TypeCharacter{c}, false, 0, false, 0};
}

Actions Chars(std::u32string_view text) {
    Actions actions;
    for (char32_t c : text)
        actions.push_back(Char(c));
    return actions;
}

// A brace code with the usual 40 ms and CodeDelay after it.
KeyAction Code(KeyEffect effect, std::int32_t correction = 0) {
    return KeyAction{effect, true, kCodePauseMs, true, correction};
}

// Counted codes add 4 minus the count.
KeyAction Counted(KeyEffect effect, std::int32_t count) {
    return Code(effect, 4 - count);
}
KeyAction Tap(vk::VirtualKey key, std::int32_t count) {
    return Counted(TapKey{key, count}, count);
}
KeyAction Hex(vk::VirtualKey key) {
    return Code(TapKey{key, 1});
}

KeyAction WaitCode(bool processEvents, std::int32_t count) {
    return KeyAction{Wait{processEvents, count}, true, kCodePauseMs, false, 4 - count};
}

KeyAction PauseCode(std::optional<std::int32_t> delayMs, std::int32_t factor, bool byEvents) {
    return KeyAction{SetPause{delayMs, factor, byEvents}, true, 0, false, 0};
}

// Chords add 2; a Ctrl chord waits only 20 ms.
KeyAction ChordCode(KeyEffect chord, bool control = false) {
    return KeyAction{chord, true, control ? kControlChordPauseMs : kCodePauseMs, true, 2};
}

Chord Held(vk::VirtualKey key, vk::VirtualKey key2 = vk::kNone) {
    Chord chord;
    chord.heldKey = key;
    chord.heldKey2 = key2;
    chord.pressHeld = true;
    chord.release = key2 == vk::kNone ? ChordRelease::kHeld : ChordRelease::kAllModifiers;
    return chord;
}

Chord WithKey(Chord chord, vk::VirtualKey key) {
    chord.secondKey = key;
    return chord;
}

Chord WithCharacter(Chord chord, char32_t c) {
    chord.secondCharacter = c;
    return chord;
}

Chord LeftDown(Chord chord) {
    chord.release = ChordRelease::kNone;
    return chord;
}

Chord ReleaseOnly(Chord chord) {
    chord.pressHeld = false;
    return chord;
}

Chord NoHeldKey() {
    Chord chord;
    chord.pressHeld = false;
    chord.release = ChordRelease::kNone;
    return chord;
}

KeyAction Move(Axis axis, PointerUnit unit, std::int32_t amount) {
    return Code(MovePointer{axis, unit, amount});
}

KeyAction Click(MouseButtons buttons) {
    return Code(ClickMouse{buttons});
}

struct Case {
    std::u32string text;
    Actions expected;
    bool literalBraces = false;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "text #" << (&c - cases.data()) << " literal " << c.literalBraces);
        EXPECT_EQ(ParseKeySequence(c.text, c.literalBraces), c.expected);
    }
}

TEST(KeySequence, LiteralCharactersAndIncompleteBraces) {
    ExpectAll({
        {U"", {}},
        {U"ab", Chars(U"ab")},
        // The carriage return types Enter; the line feed is never typed.
        {U"a\r\nb", Chars(U"a\rb")},
        {U"\n\n", {}},
        // Characters the layout may lack stay characters; the player decides.
        {U"é€\u0090→", Chars(U"é€\u0090→")},
        // A "{" needs three more characters, the third being "}".
        {U"{", Chars(U"{")},
        {U"ab{", Chars(U"ab{")},
        {U"ab{N", Chars(U"ab{N")},
        {U"{N1", Chars(U"{N1")},
        {U"{N}", Chars(U"{N}")},
        {U"{N12}", Chars(U"{N12}")},
        {U"}", Chars(U"}")},
        {U"{}}}", {Counted(SendNothing{}, U'}' - 55)}},
        {U"{{N1}", {Char(U'{'), Tap(vk::kEnter, 1)}},
        {U"{N1}}", {Tap(vk::kEnter, 1), Char(U'}')}},
        {U"{N1}\r\n{T2}", {Tap(vk::kEnter, 1), Char(U'\r'), Tap(vk::kTab, 2)}},
        {U"x{N1}y", {Char(U'x'), Tap(vk::kEnter, 1), Char(U'y')}},
    });
}

TEST(KeySequence, Comments) {
    ExpectAll({
        {U"{'note}", {}},
        {U"a{'note}b", Chars(U"ab")},
        // Unterminated: the rest of the text is skipped.
        {U"{'note", {}},
        {U"a{'note{N1}", Chars(U"a")},
        // Same length condition as codes: "{'a" is too short to be a comment.
        {U"{'a", Chars(U"{'a")},
        {U"x{'}", Chars(U"x{'}")},
        {U"{'ab", {}},
        {U"{'}x", Chars(U"x")},
        {U"{'a}b", Chars(U"b")},
        // The first "}" ends it, even one that would close a code.
        {U"{'a{N1}b", Chars(U"b")},
        {U"{'R03}{N1}", {Tap(vk::kEnter, 1)}},
        // Still skipped while codes are typed as text.
        {U"{'note}{N1}", Chars(U"{N1}"), true},
        {U"a{'note", Chars(U"a"), true},
        {U"{'a", Chars(U"{'a"), true},
    });
}

TEST(KeySequence, LiteralBracesTypeCodesAsText) {
    ExpectAll({
        {U"{N1}", Chars(U"{N1}"), true},
        {U"{^v}{g5}{Zp}", Chars(U"{^v}{g5}{Zp}"), true},
        {U"{N1}\r\n", Chars(U"{N1}\r"), true},
    });
}

TEST(KeySequence, CountedCodes) {
    ExpectAll({
        {U"{B5}", {Tap(vk::kBackspace, 5)}},
        {U"{BA}", {Tap(vk::kBackspace, 10)}},
        {U"{b3}", {Tap(vk::kBackspace, 3)}},
        {U"{n1}", {Tap(vk::kEnter, 1)}},
        {U"{Ta}", {Tap(vk::kTab, 10)}},
        {U"{TZ}", {Tap(vk::kTab, 35)}},
        {U"{Tz}", {Tap(vk::kTab, 35)}},
        // Upper-case R, D, L, U are arrows; only the lower-case ones move the mouse.
        {U"{R2}{D1}{L9}{U3}",
         {Tap(vk::kRight, 2), Tap(vk::kDown, 1), Tap(vk::kLeft, 9), Tap(vk::kUp, 3)}},
        // Counts below 1 send nothing but still count.
        {U"{N0}", {Counted(SendNothing{}, 0)}},
        {U"{N!}", {Counted(SendNothing{}, '!' - 55)}},
        // Letters without a named key send nothing.
        {U"{K2}", {Counted(SendNothing{}, 2)}},
        {U"{A1}", {Counted(SendNothing{}, 1)}},
        {U"{m1}", {Counted(SendNothing{}, 1)}},
        {U"{&7}", {Counted(SendNothing{}, 7)}},
        {U"{é1}", {Counted(SendNothing{}, 1)}},
        // Counts from characters outside the 8-bit set are 0.
        {U"{N→}", {Counted(SendNothing{}, 0)}},
        // The 8-bit upper case: "é" (233) counts as "É" (201).
        {U"{Bé}", {Tap(vk::kBackspace, 201 - 55)}},
    });
}

TEST(KeySequence, EveryNamedKey) {
    struct Named {
        char32_t letter;
        vk::VirtualKey key;
    };
    const Named table[] = {
        {U'B', 8},  {U'C', 46}, {U'D', 40}, {U'E', 35}, {U'H', 36}, {U'I', 45}, {U'L', 37},
        {U'N', 13}, {U'P', 33}, {U'Q', 34}, {U'R', 39}, {U'S', 27}, {U'T', 9},  {U'U', 38},
    };
    for (const Named& named : table) {
        SCOPED_TRACE(static_cast<char>(named.letter));
        EXPECT_EQ(ParseKeyCode(named.letter, U'1'), Tap(named.key, 1));
        EXPECT_EQ(ParseKeyCode(named.letter, U'4'), Tap(named.key, 4));
        EXPECT_EQ(ParseKeyCode(U'^', named.letter),
                  ChordCode(WithKey(Held(vk::kControl), named.key), true));
    }
}

TEST(KeySequence, WaitCodes) {
    ExpectAll({
        // "W" sleeps, "w" processes events; neither takes CodeDelay afterwards.
        {U"{W4}", {WaitCode(false, 4)}},
        {U"{w5}", {WaitCode(true, 5)}},
        {U"{wB}", {WaitCode(true, 11)}},
        {U"{W0}", {KeyAction{SendNothing{}, true, kCodePauseMs, false, 4}}},
    });
}

TEST(KeySequence, HexadecimalCodes) {
    ExpectAll({
        {U"{12}", {Hex(vk::kAlt)}},
        {U"{14}", {Hex(vk::kCapsLock)}},
        {U"{2C}", {Hex(vk::kPrintScreen)}},
        {U"{70}", {Hex(vk::kF1)}},
        {U"{9F}", {Hex(0x9F)}},
        {U"{A0}", {Counted(SendNothing{}, 0)}},
        // Lower-case hexadecimal letters make a counted code of a digit: nothing.
        {U"{2c}", {Counted(SendNothing{}, 12)}},
        {U"{1a}", {Counted(SendNothing{}, 10)}},
        {U"{1G}", {Counted(SendNothing{}, 16)}},
    });
}

TEST(KeySequence, ChordCodes) {
    const Chord ctrl = Held(vk::kControl);
    ExpectAll({
        // Lower-case letters press the key of their upper case.
        {U"{^v}", {ChordCode(WithCharacter(ctrl, U'V'), true)}},
        // An upper-case letter without a named key taps the held key alone.
        {U"{^V}", {ChordCode(ctrl, true)}},
        {U"{^+}a{^-}",
         {ChordCode(LeftDown(ctrl), true), Char(U'a'), ChordCode(ReleaseOnly(ctrl), true)}},
        {U"{@ }", {ChordCode(Held(vk::kLeftWindows))}},
        {U"{%T}", {ChordCode(WithKey(Held(vk::kAlt), vk::kTab))}},
        {U"{+E}", {ChordCode(WithKey(Held(vk::kShift), vk::kEnd))}},
        {U"{#1}", {ChordCode(WithCharacter(Held(vk::kApplications), U'1'))}},
        {U"{*+}", {ChordCode(LeftDown(Held(vk::kCapsLock)))}},
        {U"{^é}", {ChordCode(WithCharacter(ctrl, U'É'), true)}},
        {U"{^É}", {ChordCode(ctrl, true)}},
        {U"{^→}", {ChordCode(WithCharacter(ctrl, U'→'), true)}},
        // Pairs: "+" presses and releases them, "-" and the rest release all modifiers.
        {U"{!+}", {ChordCode(Held(vk::kControl, vk::kShift))}},
        {U"{?-}", {ChordCode(ReleaseOnly(Held(vk::kControl, vk::kAlt)))}},
        {U"{\\S}", {ChordCode(WithKey(Held(vk::kShift, vk::kAlt), vk::kEscape))}},
        {U"{!V}", {ChordCode(Held(vk::kControl, vk::kShift))}},
        // "{!v}" pastes plain text instead.
        {U"{!v}", {ChordCode(PastePlainText{})}},
        // The space chord holds nothing.
        {U"{  }", {ChordCode(NoHeldKey())}},
        {U"{ +}{ -}", {ChordCode(NoHeldKey()), ChordCode(NoHeldKey())}},
        {U"{ a}", {ChordCode(WithCharacter(NoHeldKey(), U'A'))}},
        {U"{ N}", {ChordCode(WithKey(NoHeldKey(), vk::kEnter))}},
    });
}

TEST(KeySequence, EveryChordCharacterWithEachKindOfSecond) {
    struct HeldKeys {
        char32_t c1;
        vk::VirtualKey key;
        vk::VirtualKey key2;
    };
    const HeldKeys table[] = {
        {U'^', vk::kControl, vk::kNone},      {U'%', vk::kAlt, vk::kNone},
        {U'+', vk::kShift, vk::kNone},        {U'@', vk::kLeftWindows, vk::kNone},
        {U'#', vk::kApplications, vk::kNone}, {U'*', vk::kCapsLock, vk::kNone},
        {U'!', vk::kControl, vk::kShift},     {U'?', vk::kControl, vk::kAlt},
        {U'\\', vk::kShift, vk::kAlt},
    };
    for (const HeldKeys& held : table) {
        SCOPED_TRACE(static_cast<char>(held.c1));
        const bool pair = held.key2 != vk::kNone;
        const bool control = held.c1 == U'^';
        const Chord chord = Held(held.key, held.key2);
        // A pair is pressed and released at once; a single key stays down.
        EXPECT_EQ(ParseKeyCode(held.c1, U'+'), ChordCode(pair ? chord : LeftDown(chord), control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'-'), ChordCode(ReleaseOnly(chord), control));
        EXPECT_EQ(ParseKeyCode(held.c1, U' '), ChordCode(chord, control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'D'), ChordCode(WithKey(chord, vk::kDown), control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'X'), ChordCode(chord, control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'x'), ChordCode(WithCharacter(chord, U'X'), control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'5'), ChordCode(WithCharacter(chord, U'5'), control));
        EXPECT_EQ(ParseKeyCode(held.c1, U'='), ChordCode(WithCharacter(chord, U'='), control));
    }
}

TEST(KeySequence, MouseCodes) {
    using enum Axis;
    using enum PointerUnit;
    ExpectAll({
        {U"{X5}{Y5}{Ml}",
         {Move(kX, kTenthsOfScreen, 5), Move(kY, kTenthsOfScreen, 5),
          Click(MouseButtons::kLeftClick)}},
        {U"{x3}{y7}", {Move(kX, kHundredthsOfScreen, 3), Move(kY, kHundredthsOfScreen, 7)}},
        {U"{r9}{l4}{d2}{u1}",
         {Move(kX, kPixels, 9), Move(kX, kPixels, -4), Move(kY, kPixels, 2),
          Move(kY, kPixels, -1)}},
        {U"{Mr}{Mm}{Md}{Mu}{M }",
         {Click(MouseButtons::kRightClick), Click(MouseButtons::kMiddleClick),
          Click(MouseButtons::kLeftDown), Click(MouseButtons::kLeftUp),
          Click(MouseButtons::kLeftDoubleClick)}},
        // Moves need a digit; "M" only the listed letters, in lower case.
        {U"{Xa}{ya}{rR}", {Code(SendNothing{}), Code(SendNothing{}), Code(SendNothing{})}},
        {U"{ML}{Mx}{M5}", {Code(SendNothing{}), Code(SendNothing{}), Code(SendNothing{})}},
    });
}

TEST(KeySequence, PauseCodes) {
    ExpectAll({
        {U"{g5}{N1}{N1}", {PauseCode(100, 1, true), Tap(vk::kEnter, 1), Tap(vk::kEnter, 1)}},
        {U"{G5}", {PauseCode(100, 10, false)}},
        {U"{g0}", {PauseCode(0, 1, true)}},
        {U"{gA}{GZ}", {PauseCode(200, 1, true), PauseCode(700, 10, false)}},
        {U"{ga}", {PauseCode(200, 1, true)}},
        {U"{g }{G }", {PauseCode(std::nullopt, 1, true), PauseCode(std::nullopt, 10, false)}},
        {U"{g!}", {PauseCode(20 * ('!' - 55), 1, true)}},
        {U"{g→}", {PauseCode(0, 1, true)}},
    });
}

TEST(KeySequence, SequenceNumberCodes) {
    ExpectAll({
        {U"{Zp}{zp}", {Code(PrintSequenceNumber{}), Code(PrintSequenceNumber{})}},
        {U"{Z1}{z9}{Z0}",
         {Code(SetSequenceWidth{1}), Code(SetSequenceWidth{9}), Code(SetSequenceWidth{0})}},
        {U"{ZP}{Zx}{Z }", {Code(SendNothing{}), Code(SendNothing{}), Code(SendNothing{})}},
    });
}

TEST(KeySequence, KeystrokeCorrectionAddsUp) {
    std::int32_t total = 0;
    for (const KeyAction& action : ParseKeySequence(U"ab{B5}{^v}{W2}{X5}{N0}{12}c", false)) {
        total += action.keystrokeCorrection;
    }
    EXPECT_EQ(total, (4 - 5) + 2 + (4 - 2) + 0 + (4 - 0) + 0);
}

// Walks the text along the actions: each code must stand on "{", two
// characters and "}", each typed character on itself, and only line feeds
// may be left out. False when the actions do not account for the text.
bool ActionsSpellText(const Actions& actions, std::u32string_view text) {
    std::size_t pos = 0;
    auto skipLineFeeds = [&] {
        while (pos < text.size() && text[pos] == U'\n')
            ++pos;
    };
    for (const KeyAction& action : actions) {
        skipLineFeeds();
        if (action.braceCode) {
            if (text.size() - pos < 4 || text[pos] != U'{' || text[pos + 3] != U'}') return false;
            pos += 4;
        } else {
            const auto* typed = std::get_if<TypeCharacter>(&action.effect);
            if (typed == nullptr || pos == text.size() || text[pos] != typed->character) {
                return false;
            }
            ++pos;
        }
    }
    skipLineFeeds();
    return pos == text.size();
}

// Every text of up to five characters from an alphabet rich in braces: the
// parser must neither crash nor lose or invent characters.
TEST(KeySequence, ShortTextsOverBraceAlphabet) {
    const std::u32string alphabet = U"{}'1AaN^! +-vGZp\n";
    const std::size_t base = alphabet.size();
    std::u32string text;
    std::size_t checked = 0;
    for (std::size_t length = 0; length <= 5; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i)
            combinations *= base;
        for (std::size_t n = 0; n < combinations; ++n) {
            text.clear();
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= base) {
                text += alphabet[rest % base];
            }
            const bool hasComment = text.find(U"{'") != std::u32string::npos;
            // Braces past the end: a parser reading beyond its text finds codes there.
            const std::u32string padded = text + U"}}}}";
            const std::u32string_view view(padded.data(), text.size());
            for (bool literal : {false, true}) {
                const Actions actions = ParseKeySequence(view, literal);
                if (hasComment) {
                    ASSERT_LE(actions.size(), text.size());
                    continue;
                }
                ASSERT_TRUE(ActionsSpellText(actions, text))
                    << "text of " << text.size() << " characters, number " << n;
                if (literal) {
                    for (const KeyAction& action : actions)
                        ASSERT_FALSE(action.braceCode);
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace monitor
