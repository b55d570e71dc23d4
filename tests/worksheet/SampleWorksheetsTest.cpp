// The shipped sample worksheets: each is calculated as the Calculate button
// does it and its key results are checked against figures worked out apart
// from the engine, with python3 (floats, fractions, and the decimal module for
// long digit strings), then rounded to the places the sheet shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "platform/TextCodec.h"
#include "worksheet/PasteMenus.h"
#include "worksheet/Worksheet.h"

namespace worksheet {
namespace {

std::string ReadBytes(const std::string& name) {
    std::ifstream file(std::filesystem::path(TABULOR_SAMPLES_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The result of calculating a sample, as the user would see it (LF lines).
std::string Calculate(const std::string& name, RecordingHost& host) {
    DisplayModeState display;
    return Out(CalculateClipboard(platform::FromUtf8(ReadBytes(name)), host, display));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// What the last marker of the first line starting with `label` shows: the
// inside of its "{}", "||" or result bracket "()".
std::string Shown(const std::string& result, const std::string& label) {
    for (const std::string& line : Lines(result)) {
        if (!line.starts_with(label)) continue;
        const char close = line.back();
        const char open = close == '}' ? '{' : close == ')' ? '(' : '|';
        const std::size_t end = line.size() - 1;
        const std::size_t start = line.rfind(open, end - 1);
        if (start == std::string::npos) return "(no marker: " + line + ")";
        return line.substr(start + 1, end - start - 1);
    }
    return "(no line " + label + ")";
}

// A marker followed by a memory store on the same line: "|x| <a =>".
std::string ShownBeforeStore(const std::string& result, const std::string& label) {
    for (const std::string& line : Lines(result)) {
        if (!line.starts_with(label)) continue;
        const std::size_t store = line.rfind(" <");
        return Shown(line.substr(0, store), label);
    }
    return "(no line " + label + ")";
}

// The grand total, written after the "= " that ends the last line.
std::string GrandTotal(const std::string& result, const std::string& label) {
    const std::vector<std::string> lines = Lines(result);
    if (lines.empty() || !lines.back().starts_with(label)) return "(last line: not " + label + ")";
    const std::size_t equals = lines.back().rfind("= ");
    if (equals == std::string::npos) return "(no \"= \": " + lines.back() + ")";
    return lines.back().substr(equals + 2);
}

struct Figure {
    const char* file;
    const char* label;
    // Shown: the marker at the line's end; Store: the marker before "<x =>"
    // or "<x !>"; Total: the grand total after the last line's label.
    enum Where { kShown, kStore, kTotal } where;
    const char* expected;
};

std::string Find(const std::string& result, const Figure& figure) {
    switch (figure.where) {
        case Figure::kShown:
            return Shown(result, figure.label);
        case Figure::kStore:
            return ShownBeforeStore(result, figure.label);
        case Figure::kTotal:
            return GrandTotal(result, figure.label);
    }
    return {};
}

constexpr auto kShown = Figure::kShown;
constexpr auto kStore = Figure::kStore;
constexpr auto kTotal = Figure::kTotal;

// python3 values behind each figure are in the comments.
const Figure kFigures[] = {
    // r = 6.5/1200, n = 300, g = (1+r)**n = 5.05620, m = 250000*r*g/(g-1) = 1688.01790
    {"Loan Repayments.txt", "Growth over the term:", kStore, "5.06"},
    {"Loan Repayments.txt", "Monthly repayment:", kStore, "1,688.02"},
    {"Loan Repayments.txt", "Total repaid:", kStore, "506,405.37"},  // m*n = 506405.371
    {"Loan Repayments.txt", "Interest paid over the term:", kTotal, "256,405.37"},
    {"Loan Repayments NP.txt", "Monthly repayment:", kStore, "1,688.02"},
    {"Loan Repayments NP.txt", "Interest paid over the term:", kTotal, "256,405.37"},
    // grams * 14 days * price: 7.56 11.34 2.10 1.68 2.52 11.76, sum 36.96; 42 g * 14 = 588
    {"Herbal Formula.txt", "Astragalus root", kShown, "7.56"},
    {"Herbal Formula.txt", "Poria", kShown, "11.76"},
    {"Herbal Formula.txt", "Cost of the whole course in dollars:", kStore, "36.96"},
    {"Herbal Formula.txt", "Grams of herbs in one day's dose:", kShown, "42.00"},
    {"Herbal Formula.txt", "Grams for the whole course:", kTotal, "588.00"},
    {"Herbal Formula NP.txt", "Cost of the whole course in dollars:", kStore, "36.96"},
    {"Herbal Formula NP.txt", "Grams for the whole course:", kTotal, "588.00"},
    // g = 6.6743e-11*5.9722e24/6371000**2 = 9.82030; t = (2*45/g)**0.5 = 3.02732; g*t = 29.7292
    {"Two Equations Word.txt", "Surface gravity", kStore, "9.82"},
    {"Two Equations Word.txt", "Time to fall in seconds, t:", kStore, "3.03"},
    {"Two Equations Word.txt", "Speed on landing in metres per second:", kTotal, "29.73"},
    {"Two Equations for Gravity.txt", "Time to fall in seconds, t:", kStore, "3.03"},
    {"Two Equations for Gravity.txt", "Speed on landing in metres per second:", kTotal, "29.73"},
    // 5730*log(0.3)/log(0.5) = 9952.813; 10000/5730 = 1.74520; 0.5**1.74520 = 0.298292
    {"Carbon 14 Dating.txt", "Age of the sample in years:", kStore, "9,952.81"},
    {"Carbon 14 Dating.txt", "Half lives gone by:", kStore, "1.75"},
    {"Carbon 14 Dating.txt", "Fraction of the radiocarbon left:", kTotal, "0.30"},
    // 299792458*2.5644/2000 = 384393.8896; (G*(M+m)*T**2/(4*pi**2))**(1/3)/1000 = 384747.8234
    {"Moon Distance.txt", "Distance in km:", kStore, "384,393.89"},
    {"Moon Distance.txt", "Average of the two, in km:", kStore, "384,570.86"},
    {"Moon Distance.txt", "The same in miles:", kTotal, "238,961.25"},
    // a**1.5: 0.240842 1.880790 11.872878 165.221337; 1.523679*92957000 = 141636628.803;
    // 1.523679**1.5*365.25 = 686.9584
    {"Planetary Orbits.txt", "Mercury", kShown, "0.24"},
    {"Planetary Orbits.txt", "Mars", kShown, "1.88"},
    {"Planetary Orbits.txt", "Jupiter", kShown, "11.87"},
    {"Planetary Orbits.txt", "Neptune", kShown, "165.22"},
    {"Planetary Orbits.txt", "Distance of Mars from the Sun in miles:", kShown, "141,636,628.80"},
    {"Planetary Orbits.txt", "Days in a year on Mars:", kTotal, "686.96"},
    // d = 0.127*92**(24/39) = 2.052525; d/25.4 = 0.080808; pi*d*d/4 = 3.308773; 16.8/that = 5.07741
    {"Electric Wire Diameter.txt", "Diameter in mm:", kStore, "2.05"},
    {"Electric Wire Diameter.txt", "Diameter in inches:", kShown, "0.08"},
    {"Electric Wire Diameter.txt", "Cross-section in square mm:", kStore, "3.31"},
    {"Electric Wire Diameter.txt", "Resistance of that length in ohms:", kTotal, "5.08"},
    // sum of the columns 78.8; *4 = 315.2; /100 = 3.152
    {"Pi From Estimated Area of Circle.txt", "Squares in each column", kShown, "78.80"},
    {"Pi From Estimated Area of Circle.txt", "Area of the whole circle", kShown, "315.20"},
    {"Pi From Estimated Area of Circle.txt", "Estimate of pi", kTotal, "3.15"},
    // 27**18 as a python int; 27**18*18/10**6/31557600 with decimal = 33167771505270.39681
    {"Monkeys Typing.txt", "Tries of the whole phrase", kStore,
     "58,149,737,003,040,059,690,390,169.00"},
    {"Monkeys Typing.txt", "Years until one of the monkeys types it:", kTotal,
     "33,167,771,505,270.40"},
    // (1+0.05/12)**120 = 1.647009; 10000*that = 16470.0950
    {"Compound Interest.txt", "Periods in the whole term:", kStore, "120.00"},
    {"Compound Interest.txt", "Growth over the term:", kStore, "1.65"},
    {"Compound Interest.txt", "Interest earned:", kShown, "6,470.09"},
    {"Compound Interest.txt", "Amount at the end of the term:", kTotal, "16,470.09"},
    // 100*sin(88.5deg)/sin(178.25deg) = 3273.4315; 100*sin(89.75)/sin(178.25) = 3274.5225;
    // first * sin(89.75) = 3273.4004
    {"Surveyors Equation.txt", "From the first end", kShown, "3,273.43"},
    {"Surveyors Equation.txt", "From the second end", kShown, "3,274.52"},
    {"Surveyors Equation.txt", "Width of the river in m:", kTotal, "3,273.40"},
    // 3850+12.5; 1450+120*52/12+85+70; 45*52/12+1140/12+36; 60+150+40
    {"Budget.txt", "Total income:", kStore, "3,862.50"},
    {"Budget.txt", "Household total:", kShown, "2,125.00"},
    {"Budget.txt", "Transport total:", kShown, "326.00"},
    {"Budget.txt", "Other total:", kShown, "250.00"},
    {"Budget.txt", "Total spending:", kStore, "2,701.00"},
    {"Budget.txt", "Left to save each month:", kTotal, "1,161.50"},
    // only the $ amounts: 84.20+260+63.75+23.10+500+58.40 = 989.45; cash 43.75
    {"DonDoff.txt", "Paid from the account in March:", kStore, "989.45"},
    {"DonDoff.txt", "Cash spent, not on the statement:", kShown, "43.75"},
    {"DonDoff.txt", "Spent in March, all told:", kTotal, "1,033.20"},
    // b = (b + 1000)*1.05 ten times = 13206.7872
    {"Repeat Example.txt", "Years saved:", kShown, "10.00"},
    {"Repeat Example.txt", "Paid in over the years:", kStore, "10,000.00"},
    {"Repeat Example.txt", "Interest earned:", kShown, "3,206.79"},
    {"Repeat Example.txt", "Balance at the end:", kTotal, "13,206.79"},
    // statistics.mean = 13.5333, pstdev = 0.980079, sorted(v)[6] = 13.8 (upper middle), v[2]
    {"Standard Deviation.txt", "Number of values:", kStore, "12.00"},
    {"Standard Deviation.txt", "Mean height:", kStore, "13.53"},
    {"Standard Deviation.txt", "Median height:", kStore, "13.80"},
    {"Standard Deviation.txt", "Standard deviation:", kStore, "0.98"},
    {"Standard Deviation.txt", "Third seedling:", kStore, "13.80"},
    {"Standard Deviation.txt", "Mean plus one standard deviation:", kTotal, "14.51"},
    // 122, 52, 16 of 190: 64.2105, 27.3684, 8.4211 percent
    {"Survey Result tabulation.txt", "Yes\t", kStore, "122.00"},
    {"Survey Result tabulation.txt", "All answers:", kStore, "190.00"},
    {"Survey Result tabulation.txt", "Yes, percent:", kShown, "64.21"},
    {"Survey Result tabulation.txt", "No, percent:", kShown, "27.37"},
    {"Survey Result tabulation.txt", "Undecided, percent:", kShown, "8.42"},
    {"Survey Result tabulation.txt", "Percentages together", kTotal, "100.00"},
    // sum of 1/k! for k = 0..20 in floats: 2.7182818284590455, shown to 15 figures
    {"Calculation of e.txt", "Terms added:", kShown, "20"},
    {"Calculation of e.txt", "Tabulor's own e:", kStore, "2.71828182845905"},
    {"Calculation of e.txt", "e from the series:", kTotal, "2.71828182845905"},
    // decimal.getcontext().prec = 120; str(Decimal(1).exp())[:102]
    {"Calc of e to 100 DP.txt", "e = ", kTotal,
     "2.718281828459045235360287471352662497757247093699959574966967627724076630353547594571382178"
     "5251664274"},
    // x = x + sin(x) four times from 3 gives math.pi; round(math.pi, 14)
    {"Calculation of pi.txt", "Tabulor's own pi:", kStore, "3.14159265358979"},
    {"Calculation of pi.txt", "Pi by iteration:", kTotal, "3.14159265358979"},
    // 1 - 2**-10 exactly; 2**-40 = 9.094947017729282e-13; 1 - 2**-40 = 0.9999999999990905
    {"Sum of Half.txt", "Ten terms written out:", kShown, "0.9990234375"},
    {"Sum of Half.txt", "What is still missing from one:", kShown, "9.09494701772928E-13"},
    {"Sum of Half.txt", "Sum of forty terms:", kTotal, "0.999999999999091"},
    // shoelace over the corners with fractions.Fraction: 11914.48 exactly; /10000*2.471053814672
    {"Area of Land.txt", "Area in square m:", kStore, "11,914.48"},
    {"Area of Land.txt", "Area in hectares:", kShown, "1.19"},
    {"Area of Land.txt", "Area in acres:", kTotal, "2.94"},
    // acos(sin a sin b + cos a cos b cos dl)*6371 with math.radians: 5570.2222, 7825.8186;
    // 7825.8186/1.609344 = 4862.7382
    {"Great Circle.txt", "Distance in km:", kShown, "5,570.22"},
    {"Great Circle.txt", "Sydney to Tokyo in miles:", kTotal, "4,862.74"},
};

TEST(SampleWorksheets, KeyFiguresAsWorkedOutApart) {
    std::string file;
    std::string result;
    for (const Figure& figure : kFigures) {
        if (file != figure.file) {
            file = figure.file;
            RecordingHost host;
            result = Calculate(file, host);
            EXPECT_TRUE(host.warnings.empty()) << file;
            EXPECT_TRUE(host.information.starts_with(U"Tabulor memory/command usage:")) << file;
        }
        EXPECT_EQ(Find(result, figure), figure.expected) << file << ": " << figure.label;
    }
}

TEST(SampleWorksheets, SecondDistanceOnTheGreatCircle) {
    RecordingHost host;
    const std::string result = Calculate("Great Circle.txt", host);
    // The second "Distance in km:" line: Sydney to Tokyo, 7825.8186 (python3, as above).
    const std::size_t sydney = result.find("SYDNEY TO TOKYO");
    ASSERT_NE(sydney, std::string::npos);
    EXPECT_EQ(Shown(result.substr(sydney), "Distance in km:"), "7,825.82");
}

TEST(SampleWorksheets, EveryShippedSampleHasFigures) {
    std::vector<std::string> checked;
    for (const Figure& figure : kFigures)
        checked.emplace_back(figure.file);
    const auto& samples = PasteSubmenus()[3].items;
    for (const PasteMenuItem& item : samples) {
        EXPECT_NE(std::find(checked.begin(), checked.end(), item.text), checked.end()) << item.text;
    }
}

TEST(SampleWorksheets, FilesAreUtf8WithCrLf) {
    for (const PasteMenuItem& item : PasteSubmenus()[3].items) {
        const std::string bytes = ReadBytes(std::string(item.text));
        ASSERT_FALSE(bytes.empty()) << item.text;
        EXPECT_EQ(platform::ToUtf8(platform::FromUtf8(bytes)), bytes) << item.text;
        EXPECT_TRUE(bytes.ends_with("\r\n")) << item.text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool lineEndOk = bytes[i] == '\r'   ? i + 1 < bytes.size() && bytes[i + 1] == '\n'
                                   : bytes[i] == '\n' ? i > 0 && bytes[i - 1] == '\r'
                                                      : true;
            ASSERT_TRUE(lineEndOk) << item.text << " at byte " << i;
        }
    }
}

std::string WithoutWhitespace(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return text;
}

// A sample for a word processor aligns with Tabs and keeps each comment on
// one line; its twin for a plain editor pads with spaces and wraps. Nothing
// else differs, and both calculate alike.
TEST(SampleWorksheets, TwinsDifferOnlyInLayout) {
    const std::pair<const char*, const char*> twins[] = {
        {"Loan Repayments.txt", "Loan Repayments NP.txt"},
        {"Herbal Formula.txt", "Herbal Formula NP.txt"},
        {"Two Equations Word.txt", "Two Equations for Gravity.txt"},
    };
    for (const auto& [word, plain] : twins) {
        const std::string wordText = ReadBytes(word);
        const std::string plainText = ReadBytes(plain);
        EXPECT_NE(wordText.find('\t'), std::string::npos) << word;
        EXPECT_EQ(plainText.find('\t'), std::string::npos) << plain;
        for (const std::string& line : Lines(plainText))
            EXPECT_LE(line.size(), 80u) << plain;
        EXPECT_EQ(WithoutWhitespace(wordText), WithoutWhitespace(plainText)) << word;
        RecordingHost wordHost;
        RecordingHost plainHost;
        EXPECT_EQ(WithoutWhitespace(Calculate(word, wordHost)),
                  WithoutWhitespace(Calculate(plain, plainHost)))
            << word;
    }
}

}  // namespace
}  // namespace worksheet
