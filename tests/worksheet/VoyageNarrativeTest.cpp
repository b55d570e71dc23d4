// The "gdr" voyage: the argument forms, the narrative and its figures, and the
// wording of time spans. The expected narratives were worked out apart from
// this code, by a separate program stepping through the same simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "decimal/DecimalErrors.h"
#include "platform/TextCodec.h"
#include "worksheet/VoyageNarrative.h"

namespace worksheet {
namespace {

// As a target, infinity can never be reached, so the accumulation stops only once it has done
// count additions.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Converting the narrative to UTF-8 lets the tests compare it with std::string and search it with
// find.
std::string Narrative(const char32_t* argument) {
    return platform::ToUtf8(VoyageNarrative(argument));
}

// From the cases, the rules are: from 365.25 days on, the day count is rounded and split into
// whole 365-day years, with the rest divided by 30.4375 to give months. For example, 400 days is
// 1×365 + 35, and 35/30.4375 ≈ 1.15 months. Below that, the units are months from 30.4375 days,
// then days, then hours, minutes and seconds. The precision differs by unit: days keep seven
// decimals, seconds four.
TEST(TimeSpanText, WordsEachRange) {
    struct Case {
        double days;
        const char* expected;
    };
    const Case cases[] = {
        {400, "1 year, 1.15 months"},
        {0.5, "12.0 hours"},
        {800, "2 years, 2.3 months"},
        // Years from 365.25 days; the day count is rounded halves to even.
        {365.25, "1 year, 0.0 months"},
        {std::nextafter(365.25, 0), "12.0 months"},
        {366.5, "1 year, 0.03 months"},  // 366, not 367
        {368.5, "1 year, 0.1 months"},   // 368, not 369
        {std::nextafter(729.5, 0), "1 year, 11.96 months"},
        // "years" only from 730.5 days, although 729.5 already rounds to two.
        {729.5, "2 year, 0.0 months"},
        {std::nextafter(730.5, 0), "2 year, 0.0 months"},
        {730.5, "2 years, 0.0 months"},
        {std::nextafter(730.5, 1000), "2 years, 0.03 months"},
        {12345678.9, "33,823 years, 9.33 months"},
        {4.2e9, "11,506,849 years, 3.78 months"},
        // Months, days, hours, minutes, seconds.
        {30.4375, "1.0 months"},
        {std::nextafter(30.4375, 0), "30.4375 days"},
        {1, "1.0 days"},
        {3.14159265358979, "3.1415927 days"},
        {std::nextafter(1.0, 0), "24.0 hours"},
        {2.0 / 3, "16.0 hours"},
        {1.0 / 24, "1.0 hours"},
        {std::nextafter(1.0 / 24, 0), "60.0 minutes"},
        {1.0 / 1440, "1.0 minutes"},
        {std::nextafter(1.0 / 1440, 0), "60.0 seconds"},
        {1e-9, "0.0001 seconds"},
        {0, "0.0 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpanText(c.days), c.expected) << c.days;
    }
}

// Bare numbers and "ly" in any case mean light years, "mm" means million miles and "mk" means
// million kilometers. The number is echoed as written, so "2.5e3" stays "2.5e3". Destination names
// match in any case. A "#limit" suffix never changes the description.
TEST(VoyageNarrative, ReadsTheDestination) {
    struct Case {
        const char32_t* argument;
        const char* description;
    };
    const Case cases[] = {
        {U"4.3", "a destination, 4.3 light years"},
        {U"4.3ly", "a destination, 4.3 light years"},
        {U"4.3LY", "a destination, 4.3 light years"},
        {U"250mm", "a destination, 250 million miles"},
        {U"250Mm", "a destination, 250 million miles"},
        {U"250mk", "a destination, 250 million kilometers"},
        {U"250MK", "a destination, 250 million kilometers"},
        {U"1,000ly", "a destination, 1,000 light years"},
        {U"2.5e3", "a destination, 2.5e3 light years"},
        {U"4.3#2", "a destination, 4.3 light years"},
        {U"250mk#1.2", "a destination, 250 million kilometers"},
        {U"CenterOfGalaxy", "the center of our Milky Way galaxy, 30,000 light years"},
        {U"MARS", "Mars, 142 million miles"},
        {U"m31#50",
         "the Andromeda Galaxy, the closest spiral galaxy to the Milky Way, 2,360,000 "
         "light years"},
    };
    for (const auto& c : cases) {
        // The narrative starts with "\r" and uses "\r" alone as its line break.
        const std::string expected = std::string("\r1G DRIVE SPACE VOYAGE:\r\rOn this voyage to ") +
                                     c.description + " away, your 1G drive spaceship will spend ";
        EXPECT_EQ(Narrative(c.argument).substr(0, expected.size()), expected)
            << platform::ToUtf8(c.argument);
    }
}

TEST(VoyageNarrative, DescribesEveryNamedDestination) {
    struct Case {
        const char32_t* name;
        const char* description;
    };
    // The texts as the program has always written them.
    const Case cases[] = {
        {U"Moon", "the Moon, 0.239 million miles"},
        {U"Mercury", "Mercury, 93 million miles"},
        {U"Venus", "Venus, 93 million miles"},
        {U"Mars", "Mars, 142 million miles"},
        {U"Jupiter", "Jupiter, 484 million miles"},
        {U"Saturn", "Saturn, 887 million miles"},
        {U"Uranus", "Uranus, 1,784 million miles"},
        {U"Neptune", "Neptune, 2,795 million miles"},
        {U"Pluto", "Pluto, 3,670 million miles"},
        {U"NearestStar",
         "the Nearest Star, Proxima Centauri (orbiting Alpha Centauri) 4.22 light years"},
        {U"AlphaCentauri", "AlphaCentauri, 4.39 light years"},
        {U"Sirius", "Sirius, 8.6 light years"},
        {U"TauCeti", "Tau Ceti, the closest star that is similar to our own sun, 11.9 light years"},
        {U"Vega", "Vega, 25.3 light years"},
        {U"Arcturus", "Arcturus, 36.71 light years"},
        {U"Pleiades",
         "the Pleiades, one the nearest open star clusters of about 500 stars, 410 light years"},
        {U"OrionNebula", "the Orion Nebula, 1,600 light years"},
        {U"Deneb", "Deneb, a huge star 263,000 times as bright as our sun, 3,230 light years"},
        {U"OmegaCentauri",
         "Omega Centauri, a globula cluster of over a million very ancient stars, 17,000light "
         "years"},
        {U"CenterOfGalaxy", "the center of our Milky Way galaxy, 30,000 light years"},
        {U"MagellanicClouds",
         "the Large Magellanic Cloud, the closest galaxy to to Milky Way, 170,000 light years"},
        {U"M31",
         "the Andromeda Galaxy, the closest spiral galaxy to the Milky Way, 2,360,000 light "
         "years"},
    };
    // The description is searched for anywhere in the narrative, so only its wording is checked,
    // not its place.
    for (const auto& c : cases) {
        const std::string expected = std::string("On this voyage to ") + c.description + " away, ";
        EXPECT_NE(Narrative(c.name).find(expected), std::string::npos) << platform::ToUtf8(c.name);
    }
}

TEST(VoyageNarrative, RefusesWhatItCannotRead) {
    // These fail as a destination: an unknown name, an empty argument, a limit with no distance, a
    // unit with no number, spaced words, trailing characters after a name, and non-ASCII letters.
    const char32_t* const unknown[] = {U"xyz",   U"",    U"#2",     U"ly", U"4.3 light years",
                                       U"mars2", U"Ærø", U"marsx#2"};
    for (const char32_t* argument : unknown) {
        EXPECT_THROW(VoyageNarrative(argument), VoyageError) << platform::ToUtf8(argument);
    }
    // An empty or non-numeric limit, a second "#", or a bad limit after an unknown name all raise
    // VoyageError.
    const char32_t* const badLimits[] = {U"4.3#", U"4.3#x", U"mars#", U"4.3#2#3", U"xyz#x"};
    for (const char32_t* argument : badLimits) {
        EXPECT_THROW(VoyageNarrative(argument), VoyageError) << platform::ToUtf8(argument);
    }
    // A number too large to read raises decimal::Error rather than VoyageError, both as a distance
    // and as a limit.
    EXPECT_THROW(VoyageNarrative(U"1e999"), decimal::Error);
    EXPECT_THROW(VoyageNarrative(U"4.3#1e999"), decimal::Error);
}

// The final sentence doubles the gap between Earth time and ship time over one way. For 4.3 light
// years, the gap is 5 years 7.69 months minus 2 years 10.02 months, which is 2 years 9.67 months;
// doubled, that gives about 5 years 7.33 months. Without coasting, the middle paragraph says
// "another"; with coasting, it names the weightless stretch first.
TEST(VoyageNarrative, TellsTheWholeVoyage) {
    struct Case {
        const char32_t* argument;
        const char* expected;
    };
    // The Moon steps by 0.01 hours, Mars and 200 million km by 0.1, 2000
    // million km and more by one hour. A limit of 2 ends the acceleration at a
    // dilation factor of 1.5, and the ship coasts; so does every voyage that
    // reaches the default limit of 10000 before halfway.
    const Case cases[] = {
        {U"moon",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to the Moon, 0.239 million miles away, your 1G drive spaceship will spend "
         "1.75 hours accelerating to your maximum speed of 0.020594247 percent of the speed of "
         "light (138,108 mph), while 1.75 hours pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 1.0 days to pass on "
         "Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 1.75 hours decelerating to come to rest at your destination. "
         "\r"
         "\r"
         "Your whole voyage will take you 3.5 hours to complete, while 3.5 hours pass on Earth. "
         "The return journey to Earth will take the same time, and as much time again will pass on "
         "Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 0.0002 seconds into the future.\r"},
        {U"mars",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to Mars, 142 million miles away, your 1G drive spaceship will spend "
         "1.770826 days accelerating to your maximum speed of 0.500141834 percent of the speed of "
         "light (3,354,034 mph), while 1.7708333 days pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 1.0000125 days to pass "
         "on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 1.770826 days decelerating to come to rest at your "
         "destination. \r"
         "\r"
         "Your whole voyage will take you 3.5416519 days to complete, while 3.5416667 days pass on "
         "Earth. The return journey to Earth will take the same time, and as much time again will "
         "pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 2.5515 seconds into the future.\r"},
        {U"200mk",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to a destination, 200 million kilometers away, your 1G drive spaceship "
         "will spend 1.6541606 days accelerating to your maximum speed of 0.46719181 percent of "
         "the speed of light (5,042,181 kph), while 1.6541667 days pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 1.0000109 days to pass "
         "on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 1.6541606 days decelerating to come to rest at your "
         "destination. \r"
         "\r"
         "Your whole voyage will take you 3.3083213 days to complete, while 3.3083333 days pass on "
         "Earth. The return journey to Earth will take the same time, and as much time again will "
         "pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 2.0797 seconds into the future.\r"},
        {U"2000MK",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to a destination, 2000 million kilometers away, your 1G drive spaceship "
         "will spend 5.2498076 days accelerating to your maximum speed of 1.482677157 percent of "
         "the speed of light (16,001,835 kph), while 5.25 days pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 1.0001099 days to pass "
         "on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 5.2498076 days decelerating to come to rest at your "
         "destination. \r"
         "\r"
         "Your whole voyage will take you 10.4996152 days to complete, while 10.5 days pass on "
         "Earth. The return journey to Earth will take the same time, and as much time again will "
         "pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 1.1081 minutes into the future.\r"},
        {U"4.3",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to a destination, 4.3 light years away, your 1G drive spaceship will "
         "spend 1 year, 5.03 months accelerating to your maximum speed of 99.406039805 percent of "
         "the speed of light (666,633,434 mph), while 2 years, 9.86 months pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 9.1886599 days to pass "
         "on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 1 year, 5.03 months decelerating to come to rest at your "
         "destination. \r"
         "\r"
         "Your whole voyage will take you 2 years, 10.02 months to complete, while 5 years, 7.69 "
         "months pass on Earth. The return journey to Earth will take the same time, and as much "
         "time again will pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 5 years, 7.33 months into the "
         "future.\r"},
        {U"4.3#2",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to a destination, 4.3 light years away, your 1G drive spaceship will "
         "spend 9.78 months accelerating to your maximum speed of 74.539715895 percent of the "
         "speed of light (499,875,730 mph), while 11.2 months pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 1.5001036 days to pass "
         "on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend 3 years, 1.74 months in weightlessness, during which 4 years, 8.61 "
         "months will pass on Earth, before spending another 9.78 months decelerating to come to "
         "rest at your destination. \r"
         "\r"
         "Your whole voyage will take you 4 years, 9.3 months to complete, while 6 years, 7.0 "
         "months pass on Earth. The return journey to Earth will take the same time, and as much "
         "time again will pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 3 years, 7.39 months into the "
         "future.\r"},
        {U"CenterOfGalaxy",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to the center of our Milky Way galaxy, 30,000 light years away, your 1G "
         "drive spaceship will spend 1 year, 6.28 months accelerating to your maximum speed of "
         "99.9999995 percent of the speed of light (670,616,626 mph), while 9 years, 7.26 months "
         "pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 27 years, 4.76 months "
         "to pass on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend 3 years, 0.0 months in weightlessness, during which 30,002 years, "
         "8.15 months will pass on Earth, before spending another 1 year, 6.28 months decelerating "
         "to come to rest at your destination. \r"
         "\r"
         "Your whole voyage will take you 6 years, 0.56 months to complete, while 30,021 years, "
         "10.71 months pass on Earth. The return journey to Earth will take the same time, and as "
         "much time again will pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 60,031 years, 8.28 months into the "
         "future.\r"},
        {U"1000#1e9",
         "\r"
         "1G DRIVE SPACE VOYAGE:\r"
         "\r"
         "On this voyage to a destination, 1000 light years away, your 1G drive spaceship will "
         "spend 1 year, 6.28 months accelerating to your maximum speed of 100.0 percent of the "
         "speed of light (670,616,629 mph), while 501 years, 0.16 months pass on Earth. \r"
         "\r"
         "At this proximity to the speed of light, time dilation will cause 2,981 years, 0.39 "
         "months to pass on Earth for each day that passes on your ship. \r"
         "\r"
         "You will then spend another 1 year, 6.28 months decelerating to come to rest at your "
         "destination. \r"
         "\r"
         "Your whole voyage will take you 3 years, 0.59 months to complete, while 1,002 years, "
         "0.36 months pass on Earth. The return journey to Earth will take the same time, and as "
         "much time again will pass on Earth. \r"
         "\r"
         "When you return to Earth you will have time traveled 1,997 years, 11.56 months into the "
         "future.\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrative(c.argument), c.expected) << platform::ToUtf8(c.argument);
    }
}

// A voyage coasts only if the dilation limit is reached before halfway. With a limit of 2, that
// happens for 4.3 light years; with the default limit, it does not happen for 4.3 light years but
// does for M31.
TEST(VoyageNarrative, CoastsOnlyWhenTheLimitEndsTheAcceleration) {
    const std::string coasting = " in weightlessness, during which ";
    EXPECT_NE(Narrative(U"4.3#2").find(coasting), std::string::npos);
    EXPECT_NE(Narrative(U"4.3#2").find("1.5001036 days to pass on Earth"), std::string::npos);
    EXPECT_EQ(Narrative(U"4.3").find(coasting), std::string::npos);
    EXPECT_NE(Narrative(U"m31").find(coasting), std::string::npos);
}

// 6000000 light years gives exactly the narrative of 5000000 apart from the echoed distance, so
// the distance is capped at 5000000. The 7 passed to replace is the length of "5000000".
TEST(VoyageNarrative, CapsTheDistance) {
    const std::string capped = Narrative(U"6000000");
    std::string largest = Narrative(U"5000000");
    largest.replace(largest.find("5000000"), 7, "6000000");
    EXPECT_EQ(capped, largest);
    // A distance below the cap still changes the figures.
    EXPECT_NE(Narrative(U"4000000"), Narrative(U"5000000"));
}

// The loop "sum = sum + step", as Accumulate must reproduce it.
Accumulation AddOneByOne(double sum, double step, uint64_t count, double target) {
    // The target is checked before each addition, so a sum already at or past the target returns
    // with no additions, as in the case {3, 0.3, 10, 2}.
    uint64_t done = 0;
    while (done < count && !(sum >= target)) {
        sum = sum + step;
        ++done;
    }
    return {sum, done};
}

TEST(Accumulate, MatchesAdditionOneByOne) {
    // 2^-52 is the spacing of doubles between 1 and 2. The steps below are fractions of it, so
    // that every addition rounds.
    const double unitAtOne = std::ldexp(1.0, -52);
    struct Case {
        double sum;
        double step;
        uint64_t count;
        double target;
    };
    // Every step is rounded, so the sums come out different from sum + count×step. For example, 1
    // + 0.5×2^-52 is a tie that rounds to the even value 1, so over 100 additions the sum stays 1
    // while the count reaches 100.
    const Case cases[] = {
        {0, 0.1, 1000000, kInfinity},  // from zero, across many binades
        {0, 0.01, 3000000, kInfinity},
        {1, 1.5 * unitAtOne, 500000, kInfinity},              // ties from an even sum
        {1 + unitAtOne, 1.5 * unitAtOne, 500000, kInfinity},  // ties from an odd sum
        {1, 2.5 * unitAtOne, 500000, kInfinity},
        {1, 0.75 * unitAtOne, 500000, kInfinity},
        {0.999, 1e-7, 2000000, kInfinity},               // across 1
        {8.4e7, 1079.2528488, 4000000, kInfinity},       // a voyage's distances
        {1.5e3, 1.0 / 24 * 9.9e-5, 4000000, kInfinity},  // and its ship days
        {0, 1, 5000000, kInfinity},
        {1, 0.1, UINT64_MAX, 12345.6789},
        {8.4e7, 1079.2528488, UINT64_MAX, 4.7e9},
        {3, 0.3, 10, 2},                       // already at the target
        {1, 0.5 * unitAtOne, 100, kInfinity},  // a tie that never moves an even sum
        // Into the next binade, where the doubles lie twice as far apart.
        {std::nextafter(1.0, 0), 2.4 * unitAtOne / 2, 10, kInfinity},
        {1 - 41 * unitAtOne / 2, 2.4 * unitAtOne / 2, 30, kInfinity},
        {1 - 41 * unitAtOne / 2, 3 * unitAtOne / 2, 30, kInfinity},
    };
    for (const auto& c : cases) {
        const Accumulation expected = AddOneByOne(c.sum, c.step, c.count, c.target);
        const Accumulation actual = Accumulate(c.sum, c.step, c.count, c.target);
        // Both the sum and the addition count must match exactly, bit for bit.
        EXPECT_EQ(actual.sum, expected.sum) << c.sum << " + " << c.step;
        EXPECT_EQ(actual.additions, expected.additions) << c.sum << " + " << c.step;
    }
}

TEST(Accumulate, CountsAdditionsThatChangeNothing) {
    // 2^-60 is far below half the spacing at 1, so each addition leaves 1 unchanged and the target
    // 2 is never reached. Looping one addition at a time would not finish, so Accumulate must
    // report UINT64_MAX additions without doing them one by one.
    const Accumulation result = Accumulate(1, std::ldexp(1.0, -60), UINT64_MAX, 2);
    EXPECT_EQ(result.sum, 1);
    EXPECT_EQ(result.additions, UINT64_MAX);
}

// The simulation step by step, without taking the steps after the speed
// stops growing at once.
VoyageFigures SimulateStepByStep(double halfDistance, double dt, double limit) {
    // v is the speed, f is the inverse dilation (1 at rest), a is the acceleration, s is the
    // distance, and dt is the step measured in hours.
    double v = 0, f = 1, a = 9.8, s = 0, shipDays = 0, earthHours = 0;
    for (;;) {
        // The speed and f from before the step are kept, so the distance and the ship time can
        // each use the average of the start and end values (the trapezoid rule).
        earthHours = earthHours + dt;
        const double w = v;
        const double k = f;
        v = w + a * 3600 * dt;
        const double beta = v / 299792458;
        f = std::sqrt(1 - beta * beta);
        // Dividing the metres covered by 1e9 gives the distance in the same unit as halfDistance.
        s = s + (w + v) / 2 * 3600 * dt / 1e9;
        shipDays = shipDays + (k + f) / 2 * dt / 24;
        // f is extrapolated linearly half a step ahead, and the next acceleration is scaled by its
        // square.
        const double next = f - 0.5 * (k - f);
        a = 9.8 * (next * next);
        // The loop stops at halfway, or once 1/f exceeds limit − 0.5. With a limit of 2, that
        // means 1/f > 1.5, which matches the 1.5001036 reported for "4.3#2".
        if (s >= halfDistance || 1 / f > limit - 0.5) break;
    }
    // The values are returned in the order speed, inverseDilation, distance, shipDays, earthHours,
    // which the comparisons below read back.
    return {v, f, s, shipDays, earthHours};
}

TEST(SimulateVoyage, TakesTheStepsAtTopSpeedAtOnce) {
    // Beyond a dilation factor of about a million the speed no longer grows in
    // doubles; an unreachable limit then leaves millions of alike steps.
    const double halfDistances[] = {13.4 * 9460730.47258 / 2, 300 * 9460730.47258 / 2};
    for (const double half : halfDistances) {
        const VoyageFigures expected = SimulateStepByStep(half, 1, 1e12);
        // SimulateVoyage takes the unchanging steps in one go, yet all five figures must equal the
        // step-by-step values exactly.
        const VoyageFigures actual = SimulateVoyage(half, 1, 1e12);
        EXPECT_EQ(actual.speed, expected.speed) << half;
        EXPECT_EQ(actual.inverseDilation, expected.inverseDilation) << half;
        EXPECT_EQ(actual.distance, expected.distance) << half;
        EXPECT_EQ(actual.shipDays, expected.shipDays) << half;
        EXPECT_EQ(actual.earthHours, expected.earthHours) << half;
    }
}

TEST(VoyageNarrative, FinishesTheLargestVoyageWithoutALimit) {
    // Tens of billions of steps one by one; at once after the speed settles.
    const std::string narrative = Narrative(U"5000000#1e12");
    EXPECT_NE(narrative.find("speed of 100.0 percent"), std::string::npos);
}

}  // namespace
}  // namespace worksheet
