// High and ultra precision, and the choice of engine by the text.
#include <gtest/gtest.h>

#include <string>

#include "RecordingHost.h"
#include "worksheet/Worksheet.h"

namespace worksheet {
namespace {

class Precision : public testing::Test {
  protected:
    std::string Calculate(std::string_view text) {
        return Out(CalculateClipboard(In(text), host_, display_));
    }

    RecordingHost host_;
    DisplayModeState display_;
};

TEST_F(Precision, HighPrecisionKeeps28Figures) {
    EXPECT_EQ(Calculate("<hp> 1/3 = "), "<hp> 1/3 = 0.33");
    EXPECT_EQ(Calculate("<hp> <dp f> 1/3 = "), "<hp> <dp f> 1/3 = 0.3333333333333333333333333333");
    EXPECT_EQ(Calculate("<hp> <dp f> 0.1 + 0.2 = "), "<hp> <dp f> 0.1 + 0.2 = 0.3");
    EXPECT_EQ(Calculate("<hp> <dp f> 2^0.5 = "),
              "<hp> <dp f> 2^0.5 = 1.4142135623730950488016887242");
    EXPECT_EQ(Calculate("<hp> <dp f> <pi>() = "),
              "<hp> <dp f> <pi>(3.1415926535897932384626433833) = 3.1415926535897932384626433833");
}

TEST_F(Precision, HighPrecisionFallsBackToStandard) {
    // Beyond the decimal type: the standard engine's result.
    EXPECT_EQ(Calculate("<hp> <dp f> 10^30 = "), "<hp> <dp f> 10^30 = 1E+30");
    EXPECT_EQ(Calculate("<hp> 10^30 = "),
              "<hp> 10^30 = 1,000,000,000,000,000,000,000,000,000,000.00");
    // After a power computed in double precision, a later error re-runs the
    // prepared text in standard precision (where 1/0 gives the message).
    EXPECT_EQ(Calculate("<hp> 2^1.5 1/0 = "),
              std::string(kOverflowMessage.begin(), kOverflowMessage.end()));
}

TEST_F(Precision, UltraPrecision) {
    // Sixty correct figures (a last one past them may be off by the truncation).
    const std::string root = Calculate("<up 60> 2^0.5 = ");
    EXPECT_EQ(root.substr(0, 77),
              "<up 60> 2^0.5 = 1.41421356237309504880168872420969807856967187537694807317667");
    EXPECT_EQ(Calculate("<up> 100^-1 = "), "<up> 100^-1 = 0.01");
    EXPECT_EQ(Calculate("<up> 1/3 = "),
              "<up> 1/3 = 0.33333333333333333333333333333333333333333333333333");
    EXPECT_EQ(Calculate("<up> 2^100 = "), "<up> 2^100 = 1.267650600228229401496703205376E+30");
    EXPECT_EQ(Calculate("<up> <dp 2> 2/3 = "), "<up> <dp 2> 2/3 = 0.67");
    const std::string factorial = Calculate("<up> <fac 200>()");
    const std::size_t open = factorial.find('(');
    const std::size_t close = factorial.find(')');
    const std::string shown = factorial.substr(open + 1, close - open - 1);
    EXPECT_EQ(shown.substr(shown.size() - 5), "E+374");
    EXPECT_EQ(shown.substr(0, 8), "7.886578");
    EXPECT_EQ(shown.find('E') - 1, 326u);  // 326 figures and the point
}

TEST_F(Precision, UltraErrorsGiveAnEmptyResultUntilARoot) {
    EXPECT_EQ(Calculate("<up> 1/0 = "), "");
    EXPECT_EQ(Calculate("<up> 2^0.5 1/0 = "),
              std::string(kOverflowMessage.begin(), kOverflowMessage.end()));
}

TEST_F(Precision, ChoosingTheEngine) {
    struct Case {
        const char* text;
        int16_t figures;
    };
    const Case cases[] = {{"<up 80>", 80},
                          {"<up60>", 50},
                          {"<up>", 50},
                          {"x <up 7> <up 9>", 7},
                          {"<up 99999>", 32767}};
    for (const auto& c : cases)
        EXPECT_EQ(UltraDigitsOf(In(c.text)), c.figures) << c.text;
    // "<hp>" wins over "<up".
    EXPECT_EQ(Calculate("<up> <hp> <dp f> 1/3 = "),
              "<up> <hp> <dp f> 1/3 = 0.3333333333333333333333333333");
}

TEST_F(Precision, UltraValuesFromDoublesAreDecimalNumbers) {
    // A function's tiny double value is added as digits, not as "E-15" text.
    EXPECT_EQ(Calculate("<up> <sin 3.14159265358979>() 1 = "),
              "<up> <sin 3.14159265358979>(3.23108914886517E-15) 1 = 1.00000000000000323108914886517");
}

TEST_F(Precision, NegatingInUltraPrecision) {
    // A negated negative value is positive again.
    EXPECT_EQ(Calculate("<up> <a = -2> 3*-<a> = "), "<up> <a = -2> 3*-<a> = 6");
    EXPECT_EQ(Calculate("<up> 10 -<a> <a = 4> 1 -<a> = "), "<up> 10 -<a> <a = 4> 1 -<a> = 7");
}

}  // namespace
}  // namespace worksheet
