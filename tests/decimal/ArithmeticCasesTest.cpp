// The hand-worked case tables, run against the fast library and against the
// literal reference: both must give every result byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ArithmeticCases.h"
#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"
#include "reference/LiteralArithmetic.h"

namespace {

using arithmetic_cases::kAddCases;
using arithmetic_cases::kDivByZeroCases;
using arithmetic_cases::kDivCases;
using arithmetic_cases::kLongCases;
using arithmetic_cases::kMultiplyCases;
using arithmetic_cases::Outcome;
using arithmetic_cases::Spell;

// One implementation's entry points as plain function pointers, so the library and the reference
// must share these signatures; name becomes the suffix of each test instance.
struct Arithmetic {
    const char* name;
    std::string (*add)(std::string_view, std::string_view, std::string_view);
    std::string (*multiply)(std::string_view, std::string_view);
    std::string (*divide)(int16_t&, std::string_view, std::string_view);

    // Routes a long case by its op: "*" and "/" go to their own functions and anything else, "+"
    // and "-" included, goes to add, which receives op to choose the operation; only division
    // reads or changes count.
    std::string Call(std::string_view op, int16_t& count, std::string_view a,
                     std::string_view b) const {
        if (op == "*") return multiply(a, b);
        if (op == "/") return divide(count, a, b);
        return add(op, a, b);
    }
};

const Arithmetic kLibrary{"library", decimal::LargeAdd, decimal::LargeMultiply, decimal::LargeDiv};
const Arithmetic kReference{"reference", reference::LargeAdd, reference::LargeMultiply,
                            reference::LargeDiv};

class ArithmeticCases : public testing::TestWithParam<Arithmetic> {};

// Long strings compared without printing them whole.
testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    // On a mismatch only the two lengths, the first differing index and 20 characters of each from
    // there are reported, so results of 32,767 characters do not flood the log.
    if (actual == expected) return testing::AssertionSuccess();
    std::size_t at = 0;
    // The scan stops at the shorter length, so when one string is a prefix of the other the index
    // is that length and the shorter side shows as empty.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure()
           << "length " << actual.size() << " (expected " << expected.size()
           << "), first difference at index " << at << ": \"" << actual.substr(at, 20)
           << "\" against \"" << expected.substr(at, 20) << "\"";
}

TEST_P(ArithmeticCases, Add) {
    for (const auto& c : kAddCases) {
        SCOPED_TRACE(testing::Message()
                     << "\"" << c.a << "\" " << c.op << " \"" << c.b << "\": " << c.note);
        EXPECT_EQ(GetParam().add(c.op, c.a, c.b), c.result);
    }
}

TEST_P(ArithmeticCases, Multiply) {
    for (const auto& c : kMultiplyCases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.a << "\" * \"" << c.b << "\": " << c.note);
        EXPECT_EQ(GetParam().multiply(c.a, c.b), c.result);
    }
}

TEST_P(ArithmeticCases, Div) {
    for (const auto& c : kDivCases) {
        SCOPED_TRACE(testing::Message() << "(" << c.count << ", \"" << c.dividend << "\", \""
                                        << c.divisor << "\"): " << c.note);
        // count is copied into a local because divide takes it by reference and may raise it, and
        // the table entry is constant.
        int16_t count = c.count;
        EXPECT_EQ(GetParam().divide(count, c.dividend, c.divisor), c.result);
        EXPECT_EQ(count, c.countAfter);
    }
}

TEST_P(ArithmeticCases, DivByZero) {
    for (const auto& c : kDivByZeroCases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.count << ", \"" << c.dividend << "\", \"" << c.divisor << "\")");
        int16_t count = c.count;
        EXPECT_THROW(GetParam().divide(count, c.dividend, c.divisor), decimal::DivisionByZeroError);
        // A thrown division by zero must leave the count exactly as passed.
        EXPECT_EQ(count, c.count);
    }
}

TEST_P(ArithmeticCases, LengthLimit) {
    for (const auto& c : kLongCases) {
        SCOPED_TRACE(testing::Message() << c.op << ": " << c.note);
        // The patterns are expanded inside the loop, so each case builds its own operands of up to
        // tens of thousands of characters.
        const std::string a = Spell(c.a);
        const std::string b = Spell(c.b);
        int16_t count = c.count;
        if (c.outcome == Outcome::kOverflow) {
            // For overflow cases only the exception type is checked; no text is compared.
            EXPECT_THROW(GetParam().Call(c.op, count, a, b), decimal::OverflowError);
        } else {
            EXPECT_TRUE(SameText(GetParam().Call(c.op, count, a, b), Spell(c.result)));
        }
    }
}

// The count is only raised, and only for a long integer part.
TEST_P(ArithmeticCases, DivCountIsInOut) {
    struct Case {
        int16_t count;
        std::string_view dividend;
        std::string_view divisor;
        int16_t after;
    };
    constexpr Case kCases[] = {
        {3, "123", "1", 3},      // a + e equals the count
        {2, "123", "1", 4},      // one below
        {2, "123", "0.01", 6},   // the divisor's point adds to e
        {2, "123", "100", 2},    // its trailing zeros take away
        {3, "1.5", "0.003", 5},  // e from both points
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "(" << c.count << ", \"" << c.dividend << "\", \"" << c.divisor << "\")");
        int16_t count = c.count;
        GetParam().divide(count, c.dividend, c.divisor);
        EXPECT_EQ(count, c.after);
    }
}

// The generator names each instance after Arithmetic::name, so failures read as, for example,
// BothImplementations/ArithmeticCases.Add/library.
INSTANTIATE_TEST_SUITE_P(BothImplementations, ArithmeticCases,
                         testing::Values(kLibrary, kReference),
                         [](const testing::TestParamInfo<Arithmetic>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
