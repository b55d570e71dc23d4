// Typing statistics: the typing clock with its pauses and midnight, and the
// report texts byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/TypingStatistics.h"
#include "platform/TextCodec.h"

namespace monitor {
namespace {

std::string Utf8(const std::u32string& text) {
    return platform::ToUtf8(text);
}

// Types `count` keys 0.2 s apart, starting at `start` seconds of the day.
void TypeSteadily(TypingStatistics& statistics, int count, double start = 100.0) {
    // With keys 0.2 s apart and the first key counted as 0.2 s, n keys give n × 0.2 s of typing.
    // So 600 keys give 120 s.
    for (int k = 0; k < count; ++k)
        statistics.CountKeystroke(static_cast<float>(start + 0.2 * k));
}

// Before any key, both speeds and the effort are Unknown. The short text ends in a line break; the
// long one with the expander's lines ends after "Expansions: 0".
TEST(TypingStatisticsTest, RightAfterStartEverythingIsUnknown) {
    const TypingStatistics statistics;
    EXPECT_EQ(Utf8(statistics.StatisticsText(true, false, U"")),
              " this session:\r\n\r\nYour typing speed is: Unknown\r\n");
    EXPECT_EQ(Utf8(statistics.StatisticsText(true, true, U"")),
              " this session:\r\n\r\n"
              "Your typing speed is: Unknown\r\n"
              "Typing speed with Tabulor: Unknown\r\n"
              "Characters produced: 0\r\n"
              "Characters typed in: 0\r\n"
              "Keystrokes saved: 0\r\n"
              "Effort saved: Unknown\r\n"
              "Expansions: 0");
}

// One key gives 0.2 s of typing but still no speed, while the effort is 0% of one character.
TEST(TypingStatisticsTest, OneKeyGivesNoSpeedButAnEffort) {
    TypingStatistics statistics;
    statistics.CountKeystroke(100.0F);
    EXPECT_EQ(Utf8(statistics.StatisticsText(false, true, U"")),
              " this session:\r\n\r\n"
              "Your typing speed is: Unknown\r\n"
              "Typing speed with Tabulor: Unknown\r\n"
              "Characters produced: 1\r\n"
              "Characters typed in: 1\r\n"
              "Keystrokes saved: 0\r\n"
              "Effort saved: 0%\r\n"
              "Expansions: 0");
}

// 600 characters are 120 five-letter words, and over 2 minutes that is 60 wpm. An expansion saving
// 200 keys gives 800 characters produced, or 80 wpm. 200 of 800 is 25%.
TEST(TypingStatisticsTest, SixHundredKeysInTwoMinutesAreSixtyWordsAMinute) {
    TypingStatistics statistics;
    TypeSteadily(statistics, 600);
    EXPECT_EQ(statistics.KeystrokesTyped(), 600);
    EXPECT_NEAR(statistics.TypingSeconds(), 120.0F, 0.01F);
    EXPECT_EQ(Utf8(statistics.StatisticsText(false, false, U"")),
              " this session:\r\n\r\nYour typing speed is: 60 wpm\r\n");

    statistics.CountExpansion(200);
    EXPECT_EQ(Utf8(statistics.StatisticsText(false, true, U"")),
              " this session:\r\n\r\n"
              "Your typing speed is: 60 wpm\r\n"
              "Typing speed with Tabulor: 80 wpm\r\n"
              "Characters produced: 800\r\n"
              "Characters typed in: 600\r\n"
              "Keystrokes saved: 200\r\n"
              "Effort saved: 25%\r\n"
              "Expansions: 1");
}

TEST(TypingStatisticsTest, SpeedsAndEffortRoundToTheNearestWhole) {
    TypingStatistics statistics;
    TypeSteadily(statistics, 100);  // 20 s: 60 wpm exactly
    // Two more keys keep the 0.2 s steps, so the run is 102 keys over 20.4 s.
    statistics.CountKeystroke(static_cast<float>(100.0 + 0.2 * 100));
    statistics.CountKeystroke(static_cast<float>(100.0 + 0.2 * 101));
    // 102 keys in 20.4 s: 60 wpm; with one saved 60.59 rounds to 61.
    statistics.CountExpansion(1);
    // 1 of 103 saved: 0.97% rounds to 1%.
    const std::string text = Utf8(statistics.StatisticsText(false, true, U""));
    EXPECT_NE(text.find("Your typing speed is: 60 wpm\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Typing speed with Tabulor: 61 wpm\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Effort saved: 1%\r\n"), std::string::npos) << text;
}

// A clip of 30 characters counts as 2 keys typed and 28 saved, and it is not an expansion.
TEST(TypingStatisticsTest, ClipsCostTwoKeysAndSaveTheRest) {
    TypingStatistics statistics;
    statistics.CountClip(30);
    EXPECT_EQ(statistics.KeystrokesTyped(), 2);
    EXPECT_EQ(statistics.KeystrokesSaved(), 28);
    EXPECT_EQ(statistics.ExpansionCount(), 0);
    EXPECT_EQ(statistics.TypingSeconds(), 0.0F);  // no key time of its own
}

struct IntervalCase {
    const char* name;
    std::vector<float> keyTimes;
    float typingSeconds;
    float lastInterval;
};

class TypingIntervalTest : public testing::TestWithParam<IntervalCase> {};

// Only the clock is fed here, not the key counts. For example, "Midnight" counts 0.2 for the first
// key, then 0.2 for the step past midnight, then 0.25, giving 0.65.
// "PauseCountsAsThePreviousInterval" adds 0.2, 0.25, and 0.25 for the 10 s pause, giving 0.7.
TEST_P(TypingIntervalTest, CountsTheTimeBetweenKeys) {
    const IntervalCase& c = GetParam();
    TypingStatistics statistics;
    for (float time : c.keyTimes)
        statistics.CountTypingInterval(time);
    EXPECT_FLOAT_EQ(statistics.TypingSeconds(), c.typingSeconds);
    EXPECT_FLOAT_EQ(statistics.LastInterval(), c.lastInterval);
    EXPECT_FLOAT_EQ(statistics.LastKeyTime(), c.keyTimes.back());
}

// The first key of a run comes long after the clock's zero: it counts as the
// 0.2 s that the last interval starts with.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypingIntervalTest,
    testing::Values(
        IntervalCase{"FirstKey", {30000.0F}, 0.2F, 0.2F},
        IntervalCase{"SteadyKeys", {100.0F, 100.25F, 100.5F}, 0.7F, 0.25F},
        IntervalCase{"PauseCountsAsThePreviousInterval", {100.0F, 100.25F, 110.25F}, 0.7F, 0.25F},
        IntervalCase{"PauseAfterTheFirstKey", {100.0F, 110.0F}, 0.4F, 0.2F},
        IntervalCase{"OneAndAHalfSecondsIsNoPause", {100.0F, 101.5F}, 1.7F, 1.5F},
        IntervalCase{"SameInstantCountsAsTheDefault", {100.0F, 100.0F}, 0.4F, 0.2F},
        IntervalCase{"Midnight", {86399.5F, 0.25F, 0.5F}, 0.65F, 0.25F}),
    [](const testing::TestParamInfo<IntervalCase>& param) { return param.param.name; });

// The activated list follows only when asked for and not empty. It comes after a blank line, with
// its own heading.
TEST(TypingStatisticsTest, ActivatedShortFormsOnlyWhenAskedForAndPresent) {
    TypingStatistics statistics;
    const std::u32string head = U" this session:\r\n\r\nYour typing speed is: Unknown\r\n";
    EXPECT_EQ(statistics.StatisticsText(true, false, U"bc  because\r\nty  thank you"),
              head + U"\r\n\r\nShort forms activated:\r\nbc  because\r\nty  thank you");
    EXPECT_EQ(statistics.StatisticsText(false, false, U"bc  because"), head);
    EXPECT_EQ(statistics.StatisticsText(true, false, U""), head);
    // With the expander's lines the list follows "Expansions:".
    const std::u32string withExpander = statistics.StatisticsText(true, true, U"é  été");
    // Only the tail is checked, since the head matches the earlier tests.
    EXPECT_EQ(Utf8(withExpander.substr(withExpander.find(U"Expansions:"))),
              "Expansions: 0\r\n\r\nShort forms activated:\r\né  été");
}

// The closing log begins with "In" and ends with the question. It is checked byte for byte,
// including the two carriage returns.
TEST(TypingStatisticsTest, ClosingLog) {
    TypingStatistics statistics;
    TypeSteadily(statistics, 600);
    EXPECT_EQ(Utf8(ClosingLogText(statistics, false, U"")),
              "In this session:\r\n\r\nYour typing speed is: 60 wpm\r\n"
              "\r\rShow this display in future?");
}

// The Tabulor log begins with "So far". Without the expander's lines it ends with an empty line;
// with them it appends the four counts in the order they are given.
TEST(TypingStatisticsTest, TabulorLog) {
    TypingStatistics statistics;
    TypeSteadily(statistics, 600);
    statistics.CountExpansion(200);
    const VocabularyCounts counts{26153, 420, 17, 437};
    EXPECT_EQ(Utf8(TabulorLogText(statistics, false, counts)),
              "So far this session:\r\n\r\nYour typing speed is: 60 wpm\r\n\r\n");
    EXPECT_EQ(Utf8(TabulorLogText(statistics, true, counts)),
              "So far this session:\r\n\r\n"
              "Your typing speed is: 60 wpm\r\n"
              "Typing speed with Tabulor: 80 wpm\r\n"
              "Characters produced: 800\r\n"
              "Characters typed in: 600\r\n"
              "Keystrokes saved: 200\r\n"
              "Effort saved: 25%\r\n"
              "Expansions: 1\r\n"
              "Total number of short forms in Tabulor: 26153\r\n"
              "Number of Activated short forms: 420\r\n"
              "Number of Added short forms: 17\r\n"
              "Size of personal vocabulary: 437");
}

}  // namespace
}  // namespace monitor
