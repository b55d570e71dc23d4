// Dates and times by format codes, and the formats of the "dt" command.
#include <gtest/gtest.h>

#include "platform/TextCodec.h"
#include "worksheet/DateFormat.h"

namespace worksheet {
namespace {

using platform::ToUtf8;

// Friday, 5 July 2024, 13:04:09.
LocalDateTime Afternoon() {
    LocalDateTime t;
    t.year = 2024;
    t.month = 7;
    t.day = 5;
    t.hour = 13;
    t.minute = 4;
    t.second = 9;
    t.weekday = 5;
    return t;
}

LocalDateTime At(int hour) {
    LocalDateTime t = Afternoon();
    t.hour = hour;
    return t;
}

struct Case {
    std::u32string_view format;
    std::u32string_view expected;
};

TEST(DateFormat, EachCode) {
    const Case cases[] = {
        {U"d", U"5"},
        {U"dd", U"05"},
        {U"ddd", U"Fri"},
        {U"dddd", U"Friday"},
        {U"m", U"7"},
        {U"mm", U"07"},
        {U"mmm", U"Jul"},
        {U"mmmm", U"July"},
        {U"yy", U"24"},
        {U"yyyy", U"2024"},
        {U"h", U"13"},
        {U"hh", U"13"},
        {U"n", U"4"},
        {U"nn", U"04"},
        {U"s", U"9"},
        {U"ss", U"09"},
        {U"ampm", U"pm"},
        {U"am/pm", U"pm"},
        {U"AMPM", U"PM"},
        {U"AM/PM", U"PM"},
        // Codes in either case; a designator's first letter decides its case.
        {U"D", U"5"},
        {U"DDDD", U"Friday"},
        {U"MMMM", U"July"},
        {U"Mmm", U"Jul"},
        {U"YYYY", U"2024"},
        {U"HH:NN:SS", U"13:04:09"},
        {U"Am/Pm", U"PM"},
        {U"aMPM", U"pm"},
        // Everything else is copied.
        {U"", U""},
        {U"Week of dddd!", U"Week of Friday!"},
        {U"dd·mm", U"05·07"},
        {U"yyy", U"24y"},
        {U"ddddd", U"Friday5"},
        {U"y", U"y"},
        {U"a/p", U"a/p"},
        // The worksheet's and the placeholders' own formats.
        {U"mmmm d, yyyy", U"July 5, 2024"},
        {U"h:mm ampm", U"1:04 pm"},
        {U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U"dddd, d mmm yyyy hh:nn:ss", U"Friday, 5 Jul 2024 13:04:09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(FormatDateTime(Afternoon(), c.format)), ToUtf8(c.expected))
            << ToUtf8(c.format);
    }
}

TEST(DateFormat, MinutesOrMonths) {
    const Case cases[] = {
        {U"h:mm", U"13:04"},
        {U"hh:m", U"13:4"},
        {U"H.MM", U"13.04"},
        {U"mm:ss", U"04:09"},  // before a second
        {U"m:s", U"4:9"},
        {U"m/d/yy h:mm", U"7/5/24 13:04"},  // the date's m has a year and a day next to it
        {U"h:mm mm", U"13:04 07"},          // only the m right after the hour
        {U"h mmm", U"13 Jul"},              // names are always months
        {U"h ampm mm", U"1 pm 07"},         // a designator between
        {U"mm/dd/yy h:mm ampm", U"07/05/24 1:04 pm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(FormatDateTime(Afternoon(), c.format)), ToUtf8(c.expected))
            << ToUtf8(c.format);
    }
}

TEST(DateFormat, HourOnBothClocks) {
    struct HourCase {
        int hour;
        std::u32string_view twelve;      // "h hh ampm"
        std::u32string_view twentyFour;  // "h hh"
    };
    const HourCase cases[] = {
        {0, U"12 12 am", U"0 00"},   {1, U"1 01 am", U"1 01"},   {11, U"11 11 am", U"11 11"},
        {12, U"12 12 pm", U"12 12"}, {13, U"1 01 pm", U"13 13"}, {23, U"11 11 pm", U"23 23"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(FormatDateTime(At(c.hour), U"h hh ampm")), ToUtf8(c.twelve)) << c.hour;
        EXPECT_EQ(ToUtf8(FormatDateTime(At(c.hour), U"h hh")), ToUtf8(c.twentyFour)) << c.hour;
        // A designator anywhere in the format makes the clock a 12-hour one.
        EXPECT_EQ(ToUtf8(FormatDateTime(At(c.hour), U"AM/PM h hh").substr(3)),
                  ToUtf8(c.twelve.substr(0, c.twelve.size() - 3)))
            << c.hour;
    }
}

TEST(DateFormat, NamesOfMonthsAndDays) {
    struct NameCase {
        int month;
        int weekday;
        std::u32string_view expected;  // "mmmm mmm dddd ddd"
    };
    const NameCase cases[] = {
        {1, 0, U"January Jan Sunday Sun"},
        {9, 3, U"September Sep Wednesday Wed"},
        {12, 6, U"December Dec Saturday Sat"},
    };
    for (const auto& c : cases) {
        LocalDateTime t = Afternoon();
        t.month = c.month;
        t.weekday = c.weekday;
        EXPECT_EQ(ToUtf8(FormatDateTime(t, U"mmmm mmm dddd ddd")), ToUtf8(c.expected));
    }
}

TEST(DateFormat, DateCommandFormats) {
    struct CommandCase {
        std::u32string_view argument;
        std::u32string_view format;
        std::u32string_view written;  // at the afternoon above
    };
    const CommandCase cases[] = {
        {U"d", U"mmmm d, yyyy", U"July 5, 2024"},
        {U"t", U"h:mm ampm", U"1:04 pm"},
        {U"b", U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U"", U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U"s", U"mm/dd/yy", U"07/05/24"},
        {U"m", U"mm/dd/yy h:mm ampm", U"07/05/24 1:04 pm"},
        {U"x", U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U"é", U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U" ", U"mmmm d, yyyy h:mm ampm", U"July 5, 2024 1:04 pm"},
        {U"D", U"mmmm d, yyyy", U"July 5, 2024"},  // arguments are compared in lower case
        {U"dd", U"dd", U"05"},                     // two characters are the format
        {U"mmm yyyy", U"mmm yyyy", U"Jul 2024"},
        {U"hh:nn AM/PM", U"hh:nn AM/PM", U"01:04 PM"},
    };
    for (const auto& c : cases) {
        const std::u32string format = DateCommandFormat(c.argument);
        EXPECT_EQ(ToUtf8(format), ToUtf8(c.format)) << ToUtf8(c.argument);
        EXPECT_EQ(ToUtf8(FormatDateTime(Afternoon(), format)), ToUtf8(c.written))
            << ToUtf8(c.argument);
    }
}

}  // namespace
}  // namespace worksheet
