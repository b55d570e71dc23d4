// The command line's fields, the command-line layout, and where the main
// window ends up at start-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "monitor/CommandLine.h"
#include "platform/TextCodec.h"

namespace monitor {

// Lets gtest print a WindowLayout in failure messages; fields appear as top, left, height, width,
// the order of every brace list in this file.
void PrintTo(const WindowLayout& layout, std::ostream* out) {
    *out << "{top " << layout.top << ", left " << layout.left << ", height " << layout.height
         << ", width " << layout.width << "}";
}

namespace {

// All layout values in these tests are in the same units as this width, which the note gives as 15
// per pixel (28800 / 1920).
constexpr std::int32_t kScreenWidth = 28800;  // 1920 pixels
constexpr std::int32_t kScreenHeight = 16200;
// Built from the screen width alone; any case that keeps a default field expects 440, 24735, 6930
// or 4065 from here.
const WindowLayout kInitial = DefaultWindowLayout(kScreenWidth);  // {440, 24735, 6930, 4065}
// Differs from kInitial in every field, so each startup expectation shows plainly which of the two
// layouts won.
const WindowLayout kSaved{1000, 2000, 7000, 5000};

TEST(CommandLineTest, PlacesTheWindow) {
    struct Case {
        std::u32string line;
        bool commandLineLayout;
        WindowLayout placement;  // after step 2
        WindowLayout startup;    // once the saved layout has been applied or not
    };
    // What the rows show: a command-line layout needs fields 1 to 3 numeric; a missing field 4
    // keeps kInitial's width; a non-numeric top or left puts the window at kInitial's place while
    // numeric sizes still apply; a non-numeric size keeps kInitial's value for that size;
    // fractions are cut toward zero and a plus sign is accepted. StartupLayout keeps the
    // command-line values only when CommandLineLayout is true, otherwise kSaved replaces them.
    const Case cases[] = {
        {U"", false, kInitial, kSaved},
        {U"100 200 5000 3000 l", true, {100, 200, 5000, 3000}, {100, 200, 5000, 3000}},
        // Two fields: placed there first, then the saved layout wins.
        {U"100 200", false, {100, 200, 6930, 4065}, kSaved},
        {U"100 200 5000", true, {100, 200, 5000, 4065}, {100, 200, 5000, 4065}},
        // Top not numeric: the default place, sizes still taken.
        {U"x 200 5000 3000", false, {440, 24735, 5000, 3000}, kSaved},
        {U"100 y 5000 3000", false, {440, 24735, 5000, 3000}, kSaved},
        {U"100 200 high 3000", false, {100, 200, 6930, 3000}, kSaved},
        {U"-100 +200 5000.9 3000", true, {-100, 200, 5000, 3000}, {-100, 200, 5000, 3000}},
        // An empty field 3 (two spaces) is not numeric.
        {U"100 200  3000", false, {100, 200, 6930, 3000}, kSaved},
        {U"   ", false, {440, 24735, 6930, 4065}, kSaved},
    };
    for (const Case& c : cases) {
        const CommandLine commandLine = ParseCommandLine(c.line);
        // The UTF-8 copy is streamed after each check so that a failure names the line being
        // parsed.
        const std::string line = platform::ToUtf8(c.line);
        EXPECT_EQ(CommandLineLayout(commandLine), c.commandLineLayout) << line;
        // Placement starts from kInitial and startup from kSaved; the two calls share only the
        // parsed command line and the screen width.
        EXPECT_EQ(CommandLinePlacement(commandLine, kInitial, kScreenWidth), c.placement) << line;
        EXPECT_EQ(StartupLayout(commandLine, kSaved, kScreenWidth), c.startup) << line;
    }
}

TEST(CommandLineTest, OverrideFieldsAreReadOnlyAfterAWidth) {
    // Each word becomes one field in order, whatever its text, once a width (field 4) is present.
    const CommandLine full = ParseCommandLine(U"100 200 5000 3000 L x F 123 C A 50 60 7 8 N y z");
    const std::u32string expected[] = {U"100", U"200", U"5000", U"3000", U"L",  U"x",
                                       U"F",   U"123", U"C",    U"A",    U"50", U"60",
                                       U"7",   U"8",   U"N",    U"y",    U"z"};
    // expected holds 17 entries, so this loop stays in bounds only while kCommandLineFields is at
    // most 17.
    for (int n = 1; n <= kCommandLineFields; ++n)
        EXPECT_EQ(full.Field(n), expected[n - 1]) << "field " << n;
    // Field numbers past the last field, and 0, give an empty string rather than failing.
    EXPECT_EQ(full.Field(18), U"");
    EXPECT_EQ(full.Field(0), U"");
    EXPECT_FALSE(full.empty);

    // "100 200": no width, so no override letters.
    for (const std::u32string line : {U"100 200 5000 3000", U"100 200 5000  L", U"100 200"}) {
        // In "100 200 5000  L" the double space leaves field 4 empty, so the L that would be field
        // 5 is dropped too; fields 5 onward survive only after a non-empty field 4.
        const CommandLine commandLine = ParseCommandLine(line);
        for (int n = 5; n <= kCommandLineFields; ++n)
            EXPECT_EQ(commandLine.Field(n), U"") << platform::ToUtf8(line) << " field " << n;
    }
    EXPECT_TRUE(ParseCommandLine(U"").empty);
}

TEST(CommandLineTest, NumericFields) {
    // Accepted form: an optional sign, digits, and at most one dot with at least one digit; the
    // fraction is cut toward zero (".5" gives 0, "-12.9" gives -12); values beyond the int32 range
    // clamp to INT32_MAX or INT32_MIN; anything else, including exponents and inner spaces, gives
    // nullopt.
    const std::pair<std::u32string, std::optional<std::int32_t>> cases[] = {
        {U"0", 0},
        {U"440", 440},
        {U"-5", -5},
        {U"+7", 7},
        {U"12.9", 12},
        {U"-12.9", -12},
        {U".5", 0},
        {U"3.", 3},
        {U"", std::nullopt},
        {U"-", std::nullopt},
        {U".", std::nullopt},
        {U"12a", std::nullopt},
        {U"a12", std::nullopt},
        {U"1 2", std::nullopt},
        {U"1e3", std::nullopt},
        {U"99999999999", 2147483647},
        {U"-99999999999", -2147483647 - 1},
    };
    for (const auto& [field, value] : cases)
        EXPECT_EQ(NumericField(field), value) << platform::ToUtf8(field);
}

TEST(CommandLineTest, JoinsTheArguments) {
    EXPECT_EQ(JoinArguments({}), U"");
    // Arguments are decoded from UTF-8 and joined with one space each; no list gives an empty
    // line, which parses as empty.
    EXPECT_EQ(JoinArguments({"100", "200", "caf\xC3\xA9"}), U"100 200 caf\u00E9");
    EXPECT_TRUE(ParseCommandLine(JoinArguments({})).empty);
}

TEST(CommandLineTest, FitsTheSavedLayoutToSmallScreens) {
    struct Case {
        const char* name;
        WindowLayout saved;
        std::int32_t screenWidth;
        std::int32_t screenHeight;
        WindowLayout fitted;
    };
    // On the 12000-twip screen, 0.78 × 12000 = 9360: a left of 9361 is pulled back to 9360 and the
    // width cut to 12000 − 9360 = 2640, while exactly 9360 changes nothing. The 15000-twip row
    // keeps left 14000 although 0.78 × 15000 = 11700, so the pull-back does not apply at that
    // width. In "fractions cut", 0.78 × 12345 = 9629.1 becomes 9629. A negative top is raised; a
    // zero top stays.
    const Case cases[] = {
        // 800 x 600 pixels: 12000 x 9000 twips; 0.78 of the width is 9360.
        {"beyond 0.78", {440, 9361, 6930, 4065}, 12000, 9000, {440, 9360, 6930, 2640}},
        {"exactly at 0.78", {440, 9360, 6930, 4065}, 12000, 9000, {440, 9360, 6930, 4065}},
        {"a wide screen keeps it", {440, 14000, 6930, 4065}, 15000, 9000, {440, 14000, 6930, 4065}},
        {"negative top", {-1, 100, 6930, 4065}, 28800, 16200, {2689, 100, 6930, 4065}},
        {"fractions cut", {-300, 9999, 6930, 4065}, 12345, 7777, {1290, 9629, 6930, 2715}},
        {"zero top stays", {0, 0, 6930, 4065}, 12000, 9000, {0, 0, 6930, 4065}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToSmallScreen(c.saved, c.screenWidth, c.screenHeight), c.fitted) << c.name;
}

TEST(CommandLineTest, KeepsTheWholeWindowOnTheScreen) {
    struct Case {
        const char* name;
        WindowLayout saved;
        WindowLayout kept;
    };
    // 1280 x 800 pixels: 19200 x 12000 twips.
    const Case cases[] = {
        {"on the screen stays", {440, 15135, 6930, 4065}, {440, 15135, 6930, 4065}},
        {"saved on a 1920-pixel screen", {440, 24735, 6930, 4065}, {440, 15135, 6930, 4065}},
        {"below the bottom", {11000, 100, 6930, 4065}, {5070, 100, 6930, 4065}},
        {"left of the screen", {440, -500, 6930, 4065}, {440, 0, 6930, 4065}},
        {"larger than the screen", {300, 300, 13000, 20000}, {0, 0, 13000, 20000}},
        {"sizes at the ends of the range",
         {500, 700, INT32_MIN, INT32_MAX},
         {500, 0, INT32_MIN, INT32_MAX}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepOnScreen(c.saved, 19200, 12000), c.kept) << c.name;
}

}  // namespace
}  // namespace monitor
