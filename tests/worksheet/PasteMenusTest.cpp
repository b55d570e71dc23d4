// The paste submenus as data: captions and typed texts as the menus show and
// type them, texts the key player reads as meant, and every sample on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>

#include "monitor/KeySequence.h"
#include "platform/TextCodec.h"
#include "worksheet/PasteMenus.h"

namespace worksheet {
namespace {

// Positions in PasteSubmenus(), in menu order, so a case can name a submenu rather than a bare
// index. SubmenusInMenuOrder checks that the order matches.
enum Submenu : std::size_t { kConstants, kFormulas, kPhysics, kSamples };

const PasteSubmenu& Menu(Submenu submenu) {
    return PasteSubmenus()[submenu];
}

// The item counts include headings and separators, and they equal the action counts the Qt test
// expects for the same submenus.
TEST(PasteMenus, SubmenusInMenuOrder) {
    struct Case {
        std::string_view name;
        std::string_view caption;
        std::size_t items;
    };
    const Case cases[] = {
        {"mnuPasteConstants", "Paste Tabulor Constants && Conv. factors:", 33},
        {"mnuPasteFormulas", "Paste Tabulor Formulas (+ sample inputs):", 32},
        {"mnuPastePhysics", "Paste Physics Constants and Data", 26},
        {"mnuPasteSamples", "Paste Sample Tabulors", 25},
    };
    // This is an ASSERT rather than an EXPECT because a wrong count would make the indexed loop
    // below read past the real submenus.
    ASSERT_EQ(PasteSubmenus().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PasteSubmenus()[i].name, cases[i].name);
        EXPECT_EQ(PasteSubmenus()[i].caption, cases[i].caption);
        EXPECT_EQ(PasteSubmenus()[i].items.size(), cases[i].items) << cases[i].name;
    }
}

// Spot checks of single items. Headings and separators have empty text. A typed text may differ
// from its caption: the parsecs caption shows "<pstyl>" while the item types "<pstly>". Some texts
// add "{T3}"-style key codes or a help sentence after the command.
TEST(PasteMenus, CaptionsAndTexts) {
    struct Case {
        Submenu submenu;
        std::size_t index;
        std::string_view caption;
        PasteItemKind kind;
        std::string_view text;
    };
    using enum PasteItemKind;
    const Case cases[] = {
        {kConstants, 0, "CONSTANTS:", kHeading, ""},
        {kConstants, 1, "Pi <pi> = 3.1416..", kType, "<pi>"},
        {kConstants, 3, "CONVERSION FACTORS, to convert:", kHeading, ""},
        {kConstants, 11, "Meters\u00b2 to feet\u00b2 <smtsf> = 10.76..", kType, "<smtsf>"},
        {kConstants, 20, "Parsecs to light years <pstyl> = 3.258", kType, "<pstly>"},
        {kConstants, 21, "ARRAY AND OTHER COMMANDS:", kHeading, ""},
        {kConstants, 29, "Count $ amounts only ON <don>", kType,
         "<don> Turns on counting of dollar amounts only. Other numbers are ignored."},
        {kConstants, 32, "High Precision calcs (29 sig. fig.) <hp>", kType,
         "<hp> If this command is in the Tabulor, all calculations will be at the high precison "
         "of 29 significant figures rather than the standard 15 sig. figs. Tabulor uses by "
         "default."},
        {kFormulas, 0, "If total meets condition <if eqNum1:Num2:Var>", kType,
         "<if le0:1:a> With 2 args returns arg2. With 3, adds arg2 to variable in arg3"},
        {kFormulas, 3, "Increment variable and zero totals <inc a> ", kType,
         "<inc j> Increment variable j and set totals to zero"},
        {kFormulas, 14, "Convert to &hexadecimal <hex Num>", kType, "<hex 255>"},
        {kFormulas, 18, "1G Drive <gdr LightYearsToDestination>", kType, "<gdr CenterOfGalaxy>"},
        {kFormulas, 20, "Set memory (a-z) to total; zero total <x => ", kType, "<x =>{N1}"},
        {kFormulas, 29, "Show subtotal here in a Tabulor {}", kType, "{}"},
        {kFormulas, 31, "Comment (contents not calculated) [ ]", kType, "[]{L1}"},
        {kPhysics, 0, "Speed of Light in m/s", kType,
         "Speed of light in m/s: 299,792,458{T3}<c =>{N1}"},
        {kPhysics, 6, "Stephan Boltzmann Constant", kType,
         "Stefan Boltzmann constant: 10^-8*5.670400{T2}<b =>{N1}"},
        {kPhysics, 10, "------------------------------------", kSeparator, ""},
        {kPhysics, 15, "Atomic mass unit in eV/c\u00b2", kType,
         "Atomic mass unit, u, in MeV/c^2: 931.494043{T2}<v =>{N1}"},
        {kPhysics, 17, "------------------------------------", kSeparator, ""},
        {kPhysics, 25, "Earth Moon distance in m", kType,
         "Earth-Moon distance in m: 384,401,000{T3}<z =>{N1}"},
        {kSamples, 0, "Loan Calculator for Word", kSample, "Loan Repayments.txt"},
        {kSamples, 5, "Two Equations for Gravity (NPad)", kSample, "Two Equations for Gravity.txt"},
        {kSamples, 20, "Calc of e to 100 DP using <up>", kSample, "Calc of e to 100 DP.txt"},
        {kSamples, 24, "Great Circle Distances", kSample, "Great Circle.txt"},
    };
    // Each c.index must stay below the item count that SubmenusInMenuOrder asserts for that
    // submenu.
    for (const Case& c : cases) {
        const PasteMenuItem& item = Menu(c.submenu).items[c.index];
        EXPECT_EQ(item.caption, c.caption) << c.submenu << "/" << c.index;
        EXPECT_EQ(item.kind, c.kind) << c.caption;
        EXPECT_EQ(item.text, c.text) << c.caption;
    }
}

// Headings and separators are inert, with no action and empty text, and every other item has both.
// Among active items, kSample appears in the samples submenu and nowhere else.
TEST(PasteMenus, OnlyItemsOfTheirKindHaveActions) {
    for (const PasteSubmenu& submenu : PasteSubmenus()) {
        for (const PasteMenuItem& item : submenu.items) {
            const bool quiet =
                item.kind == PasteItemKind::kHeading || item.kind == PasteItemKind::kSeparator;
            EXPECT_EQ(item.HasAction(), !quiet) << item.caption;
            EXPECT_EQ(item.text.empty(), quiet) << item.caption;
            // The sample submenu pastes files; the others type.
            if (!quiet) {
                // This compares addresses, not contents, so it tests that the item belongs to the
                // samples submenu itself.
                EXPECT_EQ(item.kind == PasteItemKind::kSample, &submenu == &Menu(kSamples))
                    << item.caption;
            }
        }
    }
}

// The keys a typed text is meant to press, read from its "{Xn}" codes
// without the player's parser: N Enter, T Tab, L Left, n times.
struct MeantKeys {
    // Every character of the text outside a key code, in order.
    std::u32string characters;
    // One entry per "{Xn}" code: the key it names and its repeat count.
    std::vector<std::pair<platform::vk::VirtualKey, int>> taps;
};

// Scans left to right. A "{" starts a code only when a "}" sits three places on: at "{N1}", the
// letter is N and the count is 1. Any other brace, such as the "{}" subtotal marker, is kept as
// characters. A letter other than N, T or L maps to kNone, which TypedTextsPlayAsMeant rejects.
MeantKeys Meant(std::u32string_view text) {
    MeantKeys meant;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'{' && i + 3 < text.size() && text[i + 3] == U'}') {
            const char32_t letter = text[i + 1];
            // The count is a single digit, read as its code point minus '0', so "{T3}" gives 3.
            const int count = static_cast<int>(text[i + 2] - U'0');
            const platform::vk::VirtualKey key = letter == U'N'   ? platform::vk::kEnter
                                                 : letter == U'T' ? platform::vk::kTab
                                                 : letter == U'L' ? platform::vk::kLeft
                                                                  : platform::vk::kNone;
            meant.taps.emplace_back(key, count);
            // Together with the loop's ++i, this skips all four characters of the code.
            i += 3;
            continue;
        }
        meant.characters += text[i];
    }
    return meant;
}

// For every typed item, the key player's parse with literalBraces false must yield the same
// characters and taps as the separate reading in Meant. Any action that is neither a typed
// character nor a key tap counts as a failure.
TEST(PasteMenus, TypedTextsPlayAsMeant) {
    int codes = 0;
    for (const PasteSubmenu& submenu : PasteSubmenus()) {
        for (const PasteMenuItem& item : submenu.items) {
            if (item.kind != PasteItemKind::kType) continue;
            // Item texts are stored as UTF-8, and both the parser and Meant work on code points.
            const std::u32string text = platform::FromUtf8(item.text);
            MeantKeys played;
            for (const monitor::KeyAction& action :
                 monitor::ParseKeySequence(text, /*literalBraces=*/false)) {
                if (const auto* type = std::get_if<monitor::TypeCharacter>(&action.effect)) {
                    played.characters += type->character;
                } else if (const auto* tap = std::get_if<monitor::TapKey>(&action.effect)) {
                    played.taps.emplace_back(tap->virtualKey, tap->count);
                } else {
                    ADD_FAILURE() << item.caption << ": " << monitor::Describe(action);
                }
            }
            const MeantKeys meant = Meant(text);
            EXPECT_EQ(played.characters, meant.characters) << item.caption;
            EXPECT_EQ(played.taps, meant.taps) << item.caption;
            for (const auto& [key, count] : meant.taps) {
                EXPECT_NE(key, platform::vk::kNone) << item.caption;
                EXPECT_GE(count, 1) << item.caption;
            }
            // Codes are counted across all typed items so their total can be checked against the
            // expected figure.
            codes += static_cast<int>(meant.taps.size());
            // Braces are typed only where the text means the subtotal marker.
            if (item.text != "{}") {
                EXPECT_EQ(played.characters.find_first_of(U"{}"), std::u32string::npos)
                    << item.caption;
            }
        }
    }
    // "<x =>{N1}", "[]{L1}" and two codes in each of the 24 physics lines.
    EXPECT_EQ(codes, 2 + 2 * 24);
}

// Every submenu name and every PasteItemName go into one set. Because the set drops repeats, equal
// size to items plus submenus means no two names collide. The cases show a per-submenu prefix
// followed by the caption's words with punctuation dropped; separators are numbered in order
// within their submenu.
TEST(PasteMenus, ItemNamesAreUniqueAndReadable) {
    std::set<std::string> names;
    std::size_t items = 0;
    for (const PasteSubmenu& submenu : PasteSubmenus()) {
        names.insert(std::string(submenu.name));
        for (std::size_t i = 0; i < submenu.items.size(); ++i) {
            names.insert(PasteItemName(submenu, i));
            ++items;
        }
    }
    // A repeated name would be absorbed by the set and leave this count short.
    EXPECT_EQ(names.size(), items + PasteSubmenus().size());
    struct Case {
        Submenu submenu;
        std::size_t index;
        std::string_view name;
    };
    const Case cases[] = {
        {kConstants, 0, "mnuConstantsCONSTANTS"},
        {kConstants, 1, "mnuConstantsPiPi31416"},
        {kConstants, 11, "mnuConstantsMetersToFeetSmtsf1076"},
        {kFormulas, 14, "mnuFormulasConvertToHexadecimalHexNum"},
        {kPhysics, 10, "mnuPhysicsSeparator1"},
        {kPhysics, 17, "mnuPhysicsSeparator2"},
        {kSamples, 1, "mnuSamplesLoanCalculatorForNotepad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasteItemName(Menu(c.submenu), c.index), c.name);
}

// TABULOR_SAMPLES_DIR gives the sample folder. Each sample item's text must name a regular file
// there, and the folder must hold exactly those files. Its last path component must also equal
// kSampleFolder.
TEST(PasteMenus, EverySampleIsShipped) {
    const std::filesystem::path folder = TABULOR_SAMPLES_DIR;
    std::set<std::string> named;
    for (const PasteMenuItem& item : Menu(kSamples).items) {
        named.insert(std::string(item.text));
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / item.text)) << item.text;
    }
    // Equal sizes mean no two sample items name the same file.
    EXPECT_EQ(named.size(), Menu(kSamples).items.size());
    // And nothing else is shipped there.
    std::set<std::string> shipped;
    // The listing is not recursive. A subfolder's name would still count as a shipped entry and
    // fail the comparison below.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        shipped.insert(entry.path().filename().string());
    EXPECT_EQ(shipped, named);
    EXPECT_EQ(folder.filename(), kSampleFolder);
}

}  // namespace
}  // namespace worksheet
