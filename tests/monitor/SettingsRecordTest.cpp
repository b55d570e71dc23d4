// The settings record: every field with its default and its command-line
// override, malformed fields falling back one by one, the tail and its
// tokens, and records written back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "monitor/SettingsRecord.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

// The decoder takes the screen width in these units; the default left edge is the width minus the
// default window width, 28800 - 4065 = 24735, which is the sixth field of the default record
// below.
constexpr std::int32_t kScreenWidth = 28800;  // 1920 pixels

// The record the program writes with its defaults on a 1920-pixel screen.
constexpr std::u32string_view kDefaultRecord =
    U"0 0 0 16748688 440 24735 6930 4065 11073791 1 0 0 0 0 0 0 0 0 0 0 3986939 $ 0 0 - -- 00 "
    U"TB-FORMAT-1";

std::string Utf8(std::u32string_view text) {
    return platform::ToUtf8(text);
}

// Every member, one a line, so that a difference names the member.
std::string Describe(const Settings& s) {
    // Tests compare these strings rather than the structs, so a failure prints the lines that
    // differ and names each differing member.
    std::ostringstream out;
    out << "reservedBit " << s.reservedBit << "\nuseWorksheetOnly " << s.useWorksheetOnly
        << "\nlookAhead " << s.lookAhead << "\nfontSize " << s.fontSize << "\nallLowerCase "
        << s.allLowerCase << "\nprotectedMode " << s.protectedMode << "\nmainWindowColour "
        << s.mainWindowColour << "\nwindow " << s.window.top << " " << s.window.left << " "
        << s.window.height << " " << s.window.width << "\npickListColour " << s.pickListColour
        << "\nstartWithCapital " << s.startWithCapital << "\ncopyToMultiPaste "
        << s.copyToMultiPaste << "\npanel " << s.panelTop << " " << s.panelLeft << "\nshowTipOfDay "
        << s.showTipOfDay << "\nactivateUsedForms " << s.activateUsedForms << "\nstatsWhileTyping "
        << s.statsWhileTyping << "\nshowOnlyActiveForms " << s.showOnlyActiveForms
        << "\nstatsAtClose " << s.statsAtClose << "\nvocabularyLevel " << s.vocabularyLevel
        << "\nctrlQuoteSpaces " << s.ctrlQuoteSpaces << "\nctrlSpaceSpaces " << s.ctrlSpaceSpaces
        << "\npanelOnlyWhenNeeded " << s.panelOnlyWhenNeeded << "\ndisplayInPlace "
        << s.displayInPlace << "\nstartInPickListMode " << s.startInPickListMode
        << "\nuseDisplayPanel " << s.useDisplayPanel << "\npanelColour " << s.panelColour
        << "\nworksheetNumberFormat '" << s.worksheetNumberFormat << "'\nexpanderEnabled "
        << s.expanderEnabled << "\ntail '" << Utf8(s.tail.text) << "' "
        << Utf8(s.tail.databaseTypeToken) << " " << s.tail.hasMarker << "\n";
    return out.str();
}

// The default record with field n replaced.
std::u32string WithField(int n, std::u32string_view text) {
    // Splits on every single space, so an empty field between two spaces stays an entry of its
    // own; the default record gives 28 fields, 23 settings and 5 tail tokens.
    std::vector<std::u32string> fields;
    std::u32string field;
    for (char32_t c : kDefaultRecord) {
        if (c == U' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    // n counts from 1 and must lie between 1 and 28. For example, WithField(22, U"") leaves two
    // spaces between 3986939 and the 0 of field 23.
    fields[static_cast<std::size_t>(n - 1)] = text;
    std::u32string record = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        record += U" " + fields[i];
    return record;
}

// A command line with a layout and the given override fields; the others
// hold "-", which overrides nothing.
CommandLine Overrides(const std::map<int, std::u32string>& fields) {
    // The four leading numbers are the command line's window layout. Fields 5 through
    // kCommandLineFields follow, each holding either the given text or "-".
    std::u32string line = U"100 200 5000 3000";
    for (int n = 5; n <= kCommandLineFields; ++n) {
        const auto found = fields.find(n);
        line += U" " + (found == fields.end() ? std::u32string(U"-") : found->second);
    }
    // Parsing the built text puts the overrides through the same parser as a real command line.
    return ParseCommandLine(line);
}

Settings Defaults() {
    // A default Settings gets the screen-dependent layout and the tail that the default record
    // decodes to.
    Settings s;
    s.window = DefaultWindowLayout(kScreenWidth);
    // The tail text starts with the space after field 23 and runs to the end. "--" is its database
    // token, and true records that the program's own marker was found.
    s.tail = {U" 0 - -- 00 TB-FORMAT-1", U"--", true};
    return s;
}

TEST(SettingsRecordTest, TheDefaultRecordHoldsTheDefaults) {
    const Settings decoded = DecodeSettingsRecord(kDefaultRecord, {}, kScreenWidth);
    EXPECT_EQ(Describe(decoded), Describe(Defaults()));
    EXPECT_EQ(decoded.window, (WindowLayout{440, 24735, 6930, 4065}));
    // Field 2 is 0, so no size bits are set and the base size of 8 points stays.
    EXPECT_EQ(decoded.fontSize, 8);
    // Colours are stored in decimal: 16748688, 11073791 and 3986939 in fields 4, 9 and 21 are the
    // three hex values checked here.
    EXPECT_EQ(decoded.mainWindowColour, 0xFF9090);
    EXPECT_EQ(decoded.pickListColour, 0xA8F8FF);
    EXPECT_EQ(decoded.panelColour, 0x3CD5FB);
    EXPECT_TRUE(decoded.startWithCapital);
    EXPECT_TRUE(decoded.activateUsedForms);
    EXPECT_TRUE(decoded.showOnlyActiveForms);
    EXPECT_TRUE(decoded.displayInPlace);
    EXPECT_EQ(decoded.worksheetNumberFormat, "$");
}

// Missing and malformed fields take the defaults of the table, each on its
// own: a record of nothing but garbage decodes to the defaults.
TEST(SettingsRecordTest, MissingAndMalformedRecordsGiveTheDefaults) {
    Settings noTail = Defaults();
    // None of the records below reaches field 24, so the tail is empty; every other member keeps
    // its table default.
    noTail.tail = {};
    for (const std::u32string record :
         {U"", U"   ", U"x x x x x x x x x x x x x x x x x x x x x", U"- - - - - - - - - - -"}) {
        EXPECT_EQ(Describe(DecodeSettingsRecord(record, {}, kScreenWidth)), Describe(noTail))
            << Utf8(record);
    }
    // The default left edge follows the screen.
    EXPECT_EQ(DecodeSettingsRecord(U"", {}, 12000).window.left, 12000 - 4065);
}

TEST(SettingsRecordTest, DecodesEachFieldWithItsOverride) {
    // Each case puts text into one field of the default record, optionally with command-line
    // overrides keyed by command-line field number, and changes the expected result starting from
    // Defaults().
    struct Case {
        int field;
        std::u32string text;
        std::map<int, std::u32string> overrides;  // command-line fields
        std::function<void(Settings&)> change;    // from the defaults
    };
    // Flag fields are bit sums: in field 2, bit 1 is look-ahead and the higher bits pick the size,
    // so 5 = 1 + 4 gives look-ahead at 12 points. Field 16 keeps the vocabulary level in the tens
    // and the statistics flag in the units, so 41 gives level 4 with statistics at close. In
    // fields 14, 15 and 19, bit 2 turns a default-on member off. Record numbers take a leading
    // number, so "12abc" gives 12. Window height and width must be positive, while top and left
    // may be negative.
    const Case cases[] = {
        {1, U"1", {}, [](Settings& s) { s.reservedBit = true; }},
        {1, U"2", {}, [](Settings& s) { s.useWorksheetOnly = true; }},
        {1, U"3", {}, [](Settings& s) { s.reservedBit = s.useWorksheetOnly = true; }},
        {1, U"-3", {}, [](Settings&) {}},
        {2, U"1", {}, [](Settings& s) { s.lookAhead = true; }},
        {2, U"2", {}, [](Settings& s) { s.fontSize = 10; }},
        {2, U"5", {}, [](Settings& s) { s.lookAhead = true, s.fontSize = 12; }},
        {2, U"7", {}, [](Settings& s) { s.lookAhead = true; }},  // no 14-point size
        {2, U"5", {{5, U"l"}}, [](Settings& s) { s.fontSize = 12; }},
        {2, U"0", {{5, U"L"}}, [](Settings& s) { s.lookAhead = true; }},
        {2, U"4", {{5, U"x"}}, [](Settings& s) { s.fontSize = 12; }},
        {3, U"1", {}, [](Settings& s) { s.allLowerCase = true; }},
        {3, U"2", {}, [](Settings& s) { s.protectedMode = true; }},
        {3, U"2", {{7, U"F"}}, [](Settings& s) { s.allLowerCase = s.protectedMode = true; }},
        {3, U"3", {{7, U"f"}}, [](Settings& s) { s.protectedMode = true; }},
        {4, U"255", {}, [](Settings& s) { s.mainWindowColour = 255; }},
        {4, U"12abc", {}, [](Settings& s) { s.mainWindowColour = 12; }},
        {4, U"abc", {}, [](Settings&) {}},
        {4, U"", {}, [](Settings&) {}},
        {5, U"-200", {}, [](Settings& s) { s.window.top = -200; }},
        {5, U"x", {}, [](Settings&) {}},
        {6, U"-50", {}, [](Settings& s) { s.window.left = -50; }},
        {6, U"", {}, [](Settings&) {}},
        {7, U"9000", {}, [](Settings& s) { s.window.height = 9000; }},
        {7, U"0", {}, [](Settings&) {}},
        {8, U"5000", {}, [](Settings& s) { s.window.width = 5000; }},
        {8, U"-1", {}, [](Settings&) {}},
        // The command line's layout never changes the saved one.
        {5, U"1000", {{1, U"7"}}, [](Settings& s) { s.window.top = 1000; }},
        {9, U"123", {}, [](Settings& s) { s.pickListColour = 123; }},
        {9, U"123", {{8, U"999"}}, [](Settings& s) { s.pickListColour = 999; }},
        {9, U"123", {{8, U"9x"}}, [](Settings& s) { s.pickListColour = 123; }},
        {10, U"0", {}, [](Settings& s) { s.startWithCapital = false; }},
        {10, U"00", {}, [](Settings&) {}},
        {10, U"x", {}, [](Settings&) {}},
        {10, U"", {}, [](Settings&) {}},
        {10, U"1", {{9, U"c"}}, [](Settings& s) { s.startWithCapital = false; }},
        {10, U"0", {{9, U"C"}}, [](Settings&) {}},
        {11, U"1", {}, [](Settings& s) { s.copyToMultiPaste = true; }},
        {11, U"2", {}, [](Settings&) {}},
        {11, U"0", {{10, U"A"}}, [](Settings& s) { s.copyToMultiPaste = true; }},
        {11, U"1", {{10, U"a"}}, [](Settings&) {}},
        {12, U"300", {}, [](Settings& s) { s.panelTop = 300; }},
        {12, U"300", {{11, U"50"}}, [](Settings& s) { s.panelTop = 50; }},
        {13, U"-400", {}, [](Settings& s) { s.panelLeft = -400; }},
        {13, U"400", {{12, U"60"}}, [](Settings& s) { s.panelLeft = 60; }},
        {14, U"1", {}, [](Settings& s) { s.showTipOfDay = true; }},
        {14, U"2", {}, [](Settings& s) { s.activateUsedForms = false; }},
        {14, U"3", {}, [](Settings& s) { s.showTipOfDay = true, s.activateUsedForms = false; }},
        {15, U"1", {}, [](Settings& s) { s.statsWhileTyping = true; }},
        {15, U"2", {}, [](Settings& s) { s.showOnlyActiveForms = false; }},
        {16, U"41", {}, [](Settings& s) { s.statsAtClose = true, s.vocabularyLevel = 4; }},
        {16, U"90", {}, [](Settings& s) { s.vocabularyLevel = 9; }},
        {16, U"1", {}, [](Settings& s) { s.statsAtClose = true; }},
        {16, U"73", {}, [](Settings& s) { s.vocabularyLevel = 7; }},
        {16, U"100", {}, [](Settings&) {}},  // no level 10
        {17, U"5", {}, [](Settings& s) { s.ctrlQuoteSpaces = 5; }},
        {17, U"101", {}, [](Settings&) {}},
        {17, U"5", {{13, U"7"}}, [](Settings& s) { s.ctrlQuoteSpaces = 7; }},
        {17, U"5", {{13, U"200"}}, [](Settings& s) { s.ctrlQuoteSpaces = 5; }},
        {18, U"100", {}, [](Settings& s) { s.ctrlSpaceSpaces = 100; }},
        {18, U"3", {{14, U"8"}}, [](Settings& s) { s.ctrlSpaceSpaces = 8; }},
        {19, U"1", {}, [](Settings& s) { s.panelOnlyWhenNeeded = true; }},
        {19, U"2", {}, [](Settings& s) { s.displayInPlace = false; }},
        {19, U"0", {{15, U"N"}}, [](Settings& s) { s.panelOnlyWhenNeeded = true; }},
        {19, U"3", {{15, U"n"}}, [](Settings& s) { s.displayInPlace = false; }},
        {20, U"1", {}, [](Settings& s) { s.startInPickListMode = true; }},
        {20, U"2", {}, [](Settings& s) { s.useDisplayPanel = true; }},
        {21, U"42", {}, [](Settings& s) { s.panelColour = 42; }},
        {21, U"#fff", {}, [](Settings&) {}},
        {22, U"f", {}, [](Settings& s) { s.worksheetNumberFormat = "f"; }},
        {22, U"3", {}, [](Settings& s) { s.worksheetNumberFormat = "3"; }},
        {22, U"", {}, [](Settings&) {}},  // empty is the money format
        {23, U"1", {}, [](Settings& s) { s.expanderEnabled = true; }},
        {23, U"2", {}, [](Settings&) {}},
        // Fields 6, 16 and 17 of the command line mean nothing.
        {1, U"0", {{6, U"1"}, {16, U"L"}, {17, U"99"}}, [](Settings&) {}},
    };
    // Command-line letters follow one pattern: a capital sets the member and a lower-case letter
    // clears it, for example "L" and "l" in field 5. Command-line numbers must be whole, so "9x"
    // in field 8 is ignored. The space counts accept values up to 100, so 101 and 200 fall back.
    for (const Case& c : cases) {
        const std::u32string record = WithField(c.field, c.text);
        // With no overrides, an empty CommandLine is used. Overrides({}) would still carry a
        // layout.
        const CommandLine commandLine =
            c.overrides.empty() ? CommandLine{} : Overrides(c.overrides);
        Settings expected = Defaults();
        c.change(expected);
        if (c.field == 22 && c.text.empty()) expected.tail.text = U" 0 - -- 00 TB-FORMAT-1";
        EXPECT_EQ(Describe(DecodeSettingsRecord(record, commandLine, kScreenWidth)),
                  Describe(expected))
            << "field " << c.field << " \"" << Utf8(c.text) << "\"";
    }
}

TEST(SettingsRecordTest, PanelAndSpacesKeepTheirPreviousValuesWhenMissing) {
    // Only these four members get non-default values, so the test can show which fields fall back
    // to the previous settings rather than to the table.
    Settings previous;
    previous.panelTop = 77;
    previous.panelLeft = 88;
    previous.ctrlQuoteSpaces = 3;
    previous.ctrlSpaceSpaces = 4;
    const Settings decoded =
        DecodeSettingsRecord(U"0 0 0 1 2 3 4 5 6 7 8 9 x", {}, kScreenWidth, previous);
    // Field 12 is the record's 9, which is well formed, so it replaces the previous 77.
    EXPECT_EQ(decoded.panelTop, 9);
    // Field 13 is "x", which is malformed, so panelLeft keeps the previous 88 instead of the table
    // default.
    EXPECT_EQ(decoded.panelLeft, 88);
    // The record stops at field 13, so the absent fields 17 and 18 also keep their previous
    // values.
    EXPECT_EQ(decoded.ctrlQuoteSpaces, 3);
    EXPECT_EQ(decoded.ctrlSpaceSpaces, 4);
}

TEST(SettingsRecordTest, ARecordBeginningThreeFive) {
    // WithField sets field 2 to "5", and replace then overwrites the leading "0" with "3", so the
    // record begins "3 5". A screen width of 1 only affects the default layout, which this test
    // does not check.
    const Settings s = DecodeSettingsRecord(WithField(2, U"5").replace(0, 1, U"3"), {}, 1);
    EXPECT_TRUE(s.useWorksheetOnly);
    EXPECT_TRUE(s.reservedBit);
    EXPECT_TRUE(s.lookAhead);
    EXPECT_EQ(s.fontSize, 12);
}

TEST(SettingsRecordTest, CanonicalRecordsAreWrittenBackByteForByte) {
    // Each record is already in the encoder's own form, so decoding and then encoding must return
    // it unchanged. For example, the second record has a top of 0, field 16 = 91 (level 9 with
    // statistics at close), and the tail token CU, which sits two tokens before the marker.
    const std::u32string records[] = {
        std::u32string(kDefaultRecord),
        U"3 5 3 255 0 -120 5000 3000 65280 0 1 -40 9000 3 3 91 100 5 3 3 0 f 1 17 reserved "
        U"words here CU 00 TB-FORMAT-1",
        U"1 2 0 0 100 200 300 400 500 1 0 0 0 0 1 40 0 0 1 2 7 12 0 0 x -- ab TB-FORMAT-1",
        // A negative reserved number and reserved text beyond ASCII.
        U"0 0 0 1 2 3 4 5 6 1 0 0 0 0 0 0 0 0 0 0 7 $ 0 -5 ¡° -- 00 TB-FORMAT-1",
    };
    for (const std::u32string& record : records) {
        const Settings decoded = DecodeSettingsRecord(record, {}, kScreenWidth);
        // All four records end in the program's marker, so the tail is written back instead of
        // rebuilt.
        EXPECT_TRUE(decoded.tail.hasMarker) << Utf8(record);
        EXPECT_EQ(Utf8(EncodeSettingsRecord(decoded)), Utf8(record));
    }
}

TEST(SettingsRecordTest, EncodesTheCurrentValues) {
    Settings s = Defaults();
    s.useWorksheetOnly = true;
    s.fontSize = 10;
    s.protectedMode = true;
    s.window = {-30, -20, 5000, 3000};  // a negative top is written as 0
    s.startWithCapital = false;
    s.activateUsedForms = false;
    s.statsAtClose = true;
    s.vocabularyLevel = 9;
    s.displayInPlace = false;
    s.useDisplayPanel = true;
    s.worksheetNumberFormat = "";  // written as an empty field
    s.expanderEnabled = true;
    // Traced: field 1 is 2 for worksheet-only; field 2 is 2 for 10 points without look-ahead;
    // field 3 is 2 for protected mode; the top of -30 becomes 0; field 14 is 2 because
    // activateUsedForms is off; field 16 is 91; fields 19 and 20 are 2; the empty number format
    // leaves two spaces after 3986939; and field 23 is 1.
    EXPECT_EQ(Utf8(EncodeSettingsRecord(s)),
              "2 2 2 16748688 0 -20 5000 3000 11073791 0 0 0 0 2 0 91 0 0 2 2 3986939  1 0 - "
              "-- 00 TB-FORMAT-1");
}

TEST(SettingsRecordTest, TheTailKeepsItsReservedPartsAndTakesTheDatabaseToken) {
    // Each case decodes a record made of fields 1 to 23 plus the given tail. It then sets a token
    // and checks the written tail.
    struct Case {
        const char* name;
        std::u32string tail;   // after field 23
        std::u32string token;  // as decoded
        bool hasMarker;
        std::u32string newToken;  // set before writing
        std::u32string written;   // the tail as written
    };
    // The token is the second token before the marker, or, when the marker is absent, the second
    // before the last token. Writing puts the program's marker in that last place and drops
    // anything after the marker. When the tail is empty, too short or leaves no room, the default
    // tokens " - -- 00 TB-FORMAT-1" are added after what is kept, with the field-24 default "0"
    // written only when the tail is empty.
    const Case cases[] = {
        {"own marker", U" 0 - -- 00 TB-FORMAT-1", U"--", true, U"--", U" 0 - -- 00 TB-FORMAT-1"},
        {"custom database", U" 12 some text QZ 77 TB-FORMAT-1", U"QZ", true, U"QZ",
         U" 12 some text QZ 77 TB-FORMAT-1"},
        {"switched to custom", U" 0 - -- 00 TB-FORMAT-1", U"--", true, U"CU",
         U" 0 - CU 00 TB-FORMAT-1"},
        {"text after the marker", U" 0 - -- 00 TB-FORMAT-1 junk", U"--", true, U"--",
         U" 0 - -- 00 TB-FORMAT-1"},
        {"another program's marker", U" 7 old text -- XY OldMark", U"--", false, U"--",
         U" 7 old text -- XY TB-FORMAT-1"},
        {"another program's, custom", U" 7 x AB XY OldMark", U"AB", false, U"AB",
         U" 7 x AB XY TB-FORMAT-1"},
        {"no tail", U"", U"--", false, U"--", U" 0 - -- 00 TB-FORMAT-1"},
        {"only field 24", U" 5", U"--", false, U"--", U" 5 - -- 00 TB-FORMAT-1"},
        {"no room for the tokens", U" 5 TB-FORMAT-1", U"--", false, U"--",
         U" 5 TB-FORMAT-1 - -- 00 TB-FORMAT-1"},
    };
    const std::u32string fields =
        U"0 0 0 16748688 440 24735 6930 4065 11073791 1 0 0 0 0 0 0 0 0 0 0 3986939 $ 0";
    for (const Case& c : cases) {
        const Settings decoded = DecodeSettingsRecord(fields + c.tail, {}, kScreenWidth);
        EXPECT_EQ(Utf8(decoded.tail.text), Utf8(c.tail)) << c.name;
        EXPECT_EQ(Utf8(decoded.tail.databaseTypeToken), Utf8(c.token)) << c.name;
        EXPECT_EQ(decoded.tail.hasMarker, c.hasMarker) << c.name;
        Settings changed = decoded;
        changed.tail.databaseTypeToken = c.newToken;
        EXPECT_EQ(Utf8(EncodeSettingsRecord(changed)), Utf8(fields + c.written)) << c.name;
    }
    // Fewer than 23 fields have no tail either.
    EXPECT_EQ(DecodeSettingsTail(U"0 0 0").text, U"");
}

TEST(SettingsRecordTest, LeadingNumbers) {
    // An optional sign, then digits: reading stops at the first non-digit, so "3.9" gives 3. Text
    // with no leading number gives no value, while ".5" gives 0. A value beyond the 32-bit range
    // is held at 2147483647.
    const std::pair<std::u32string, std::optional<std::int32_t>> cases[] = {
        {U"41", 41},          {U"-7", -7},
        {U"+7", 7},           {U"12abc", 12},
        {U"3.9", 3},          {U".5", 0},
        {U"", std::nullopt},  {U"abc", std::nullopt},
        {U"-", std::nullopt}, {U"-x", std::nullopt},
        {U".", std::nullopt}, {U"99999999999", 2147483647},
    };
    for (const auto& [field, value] : cases)
        EXPECT_EQ(LeadingNumber(field), value) << Utf8(field);
}

}  // namespace
}  // namespace monitor
