// The fast decimal string arithmetic against the literal reference: random
// operands from a fixed seed, the same bytes or the same error from both.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>

#include "decimal/DecimalErrors.h"
#include "decimal/DecimalString.h"
#include "reference/LiteralArithmetic.h"

namespace {

constexpr uint32_t kSeed = 0x5eed2024;

// The fixed seed, or DIFFERENTIAL_SEED from the environment to explore.
uint32_t Seed() {
    static const uint32_t seed = [] {
        const char* text = std::getenv("DIFFERENTIAL_SEED");
        return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : kSeed;
    }();
    return seed;
}

// Mismatches reported per test before it gives up.
constexpr int kMaxReports = 10;

// What a call gave: its result, or the kind of error it raised, and the count
// after it.
struct Outcome {
    std::string text;
    std::string error;
    int16_t count = 0;

    bool operator==(const Outcome&) const = default;
};

template <typename Call>
Outcome Capture(int16_t count, Call call) {
    Outcome outcome;
    outcome.count = count;
    try {
        outcome.text = call(outcome.count);
    } catch (const decimal::OverflowError&) {
        outcome.error = "OverflowError";
    } catch (const decimal::DivisionByZeroError&) {
        outcome.error = "DivisionByZeroError";
    } catch (const std::exception& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
}

// Long text shortened for a failure message.
std::string Shown(std::string_view s) {
    if (s.size() <= 120) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, 50)) + "..." + std::string(s.substr(s.size() - 50)) +
           "\" (" + std::to_string(s.size()) + " characters)";
}

std::string Shown(const Outcome& o) {
    std::string text = o.error.empty() ? Shown(o.text) : o.error;
    return text + ", count " + std::to_string(o.count);
}

// Compares one call on both sides; false (and a failure) when they differ.
struct Checker {
    int reports = 0;

    bool Same(const std::string& what, const Outcome& library, const Outcome& literal) {
        if (library == literal) return true;
        if (reports++ < kMaxReports) {
            ADD_FAILURE() << "seed " << Seed() << ", " << what
                          << "\n  library:   " << Shown(library)
                          << "\n  reference: " << Shown(literal);
        }
        return false;
    }
};

// The call as text: op "+" or "-" for LargeAdd, "*" for LargeMultiply and
// "/" for LargeDiv.
std::string Call(std::string_view op, int16_t count, std::string_view a, std::string_view b) {
    if (op == "*") return "LargeMultiply(" + Shown(a) + ", " + Shown(b) + ")";
    if (op == "/") {
        return "LargeDiv(" + std::to_string(count) + ", " + Shown(a) + ", " + Shown(b) + ")";
    }
    return "LargeAdd(\"" + std::string(op) + "\", " + Shown(a) + ", " + Shown(b) + ")";
}

// Random operands in the forms users and the library's callers pass.
class OperandMaker {
  public:
    explicit OperandMaker(uint32_t seed) : random_(seed) {}

    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // A length: mostly short, sometimes hundreds, seldom thousands.
    int Length(int longest) {
        const int roll = Between(0, 99);
        int length = 0;
        if (roll < 45) {
            length = Between(1, 12);
        } else if (roll < 85) {
            length = Between(1, 60);
        } else if (roll < 97) {
            length = Between(60, 400);
        } else {
            length = Between(400, 3000);
        }
        return std::min(length, longest);
    }

    // Digits, with runs of 9s and 0s now and then.
    std::string Digits(int length) {
        std::string digits;
        while (static_cast<int>(digits.size()) < length) {
            const int roll = Between(0, 19);
            if (roll == 0) {
                digits.append(static_cast<std::size_t>(Between(1, 40)), '9');
            } else if (roll == 1) {
                digits.append(static_cast<std::size_t>(Between(1, 40)), '0');
            } else {
                digits += static_cast<char>('0' + Between(0, 9));
            }
        }
        digits.resize(static_cast<std::size_t>(length));
        return digits;
    }

    // A "+" or a second "-" may stand in front (they read as a zero digit).
    // A divisor gets one only before a significant digit: behind zeros its
    // first quotient digit would take ages to find by subtraction.
    std::string Number(int longest, bool divisor = false) {
        const int roll = Between(0, 99);
        if (roll < 3) return "";
        if (roll < 6) return std::string(kSpecial[Between(0, std::size(kSpecial) - 1)]);

        std::string s = Digits(Length(longest));
        if (Chance(0.15)) s.append(static_cast<std::size_t>(Between(1, 6)), '0');
        const int point = Between(0, 99);
        if (point < 15) {
            s.insert(0, ".");
        } else if (point < 25) {
            s += ".";
        } else if (point < 60) {
            s.insert(static_cast<std::size_t>(Between(0, static_cast<int>(s.size()))), ".");
        }
        if (Chance(0.02)) {
            s.insert(static_cast<std::size_t>(Between(0, static_cast<int>(s.size()))), ".");
        }
        bool leadingZeros = false;
        if (Chance(0.15)) {
            s.insert(0, static_cast<std::size_t>(Between(1, 5)), '0');
            leadingZeros = true;
        }
        const bool zeroLead = !divisor || (s[0] >= '1' && s[0] <= '9');
        if (zeroLead && Chance(0.03)) {
            s.insert(0, "+");
        } else if (zeroLead && !leadingZeros && Chance(0.01)) {
            s.insert(0, "--");
        } else if (Chance(0.35)) {
            s.insert(0, "-");
        }
        if (Chance(0.1)) {
            for (int i = Between(1, 5); i > 0; --i) {
                const auto at = static_cast<std::size_t>(Between(0, static_cast<int>(s.size())));
                s.insert(at, Chance(0.5) ? "," : " ");
            }
        }
        return s;
    }

    int16_t Count() {
        const int roll = Between(0, 99);
        if (roll < 2) return 1;
        if (roll < 80) return static_cast<int16_t>(Between(2, 60));
        return static_cast<int16_t>(Between(60, 500));
    }

  private:
    static constexpr std::string_view kSpecial[] = {"0", "-0", ".", "-", "0.0", "-.0", "00"};
    std::mt19937 random_;
};

// Cases where the two once disagreed (op as in Call).
struct Regression {
    std::string_view op;
    int16_t count;
    std::string_view a;
    std::string_view b;
};

constexpr Regression kRegressions[] = {
    // The library limited the digits it divided internally (count + 2 here)
    // and overflowed where the quotient itself fits.
    {"/", 32766, "1", "3"},
};

Outcome LibraryCall(std::string_view op, int16_t count, std::string_view a, std::string_view b) {
    return Capture(count, [&](int16_t& n) {
        if (op == "*") return decimal::LargeMultiply(a, b);
        if (op == "/") return decimal::LargeDiv(n, a, b);
        return decimal::LargeAdd(op, a, b);
    });
}

Outcome ReferenceCall(std::string_view op, int16_t count, std::string_view a, std::string_view b) {
    return Capture(count, [&](int16_t& n) {
        if (op == "*") return reference::LargeMultiply(a, b);
        if (op == "/") return reference::LargeDiv(n, a, b);
        return reference::LargeAdd(op, a, b);
    });
}

TEST(Differential, Regressions) {
    Checker checker;
    for (const auto& r : kRegressions) {
        checker.Same(Call(r.op, r.count, r.a, r.b), LibraryCall(r.op, r.count, r.a, r.b),
                     ReferenceCall(r.op, r.count, r.a, r.b));
    }
}

TEST(Differential, AddAndSubtract) {
    OperandMaker maker(Seed());
    Checker checker;
    for (int i = 0; i < 20000; ++i) {
        const std::string_view op = maker.Chance(0.5) ? "+" : "-";
        const std::string a = maker.Number(3000);
        const std::string b = maker.Number(3000);
        checker.Same("case " + std::to_string(i) + ": " + Call(op, 0, a, b),
                     LibraryCall(op, 0, a, b), ReferenceCall(op, 0, a, b));
    }
}

// Operands at the length limit and just past it, raw (separators count) or
// after alignment.
TEST(Differential, AddNearTheLimit) {
    OperandMaker maker(Seed() + 1);
    Checker checker;
    const auto limit = static_cast<int>(decimal::kMaxStringLength);
    for (int i = 0; i < 80; ++i) {
        std::string a = maker.Digits(limit + maker.Between(-3, 1));
        std::string b = maker.Digits(maker.Between(1, limit + 1));
        if (maker.Chance(0.5)) a[0] = '9';
        if (maker.Chance(0.3)) a.insert(static_cast<std::size_t>(maker.Between(0, 40)), ".");
        if (maker.Chance(0.3)) {
            b.insert(static_cast<std::size_t>(maker.Between(0, static_cast<int>(b.size()))), ".");
        }
        if (maker.Chance(0.3)) b.insert(0, "-");
        for (int k = maker.Chance(0.3) ? maker.Between(1, 3) : 0; k > 0; --k) {
            a.insert(static_cast<std::size_t>(maker.Between(1, 100)),
                     maker.Chance(0.5) ? "," : " ");
        }
        if (maker.Chance(0.5)) std::swap(a, b);
        const std::string_view op = maker.Chance(0.5) ? "+" : "-";
        checker.Same("case " + std::to_string(i) + ": " + Call(op, 0, a, b),
                     LibraryCall(op, 0, a, b), ReferenceCall(op, 0, a, b));
    }
}

TEST(Differential, Multiply) {
    OperandMaker maker(Seed() + 2);
    Checker checker;
    for (int i = 0; i < 6000; ++i) {
        const std::string a = maker.Number(maker.Chance(0.05) ? 400 : 40);
        const std::string b = maker.Number(maker.Chance(0.9) ? 25 : 200);
        checker.Same("case " + std::to_string(i) + ": " + Call("*", 0, a, b),
                     LibraryCall("*", 0, a, b), ReferenceCall("*", 0, a, b));
    }
}

// Products whose size (both operands' digits and a point) is near the limit.
// The second operand stays short: the reference builds one row per digit.
TEST(Differential, MultiplyNearTheLimit) {
    OperandMaker maker(Seed() + 5);
    Checker checker;
    const auto limit = static_cast<int>(decimal::kMaxStringLength);
    for (int i = 0; i < 16; ++i) {
        std::string b = maker.Digits(maker.Between(1, 4));
        if (maker.Chance(0.5)) {
            b.insert(static_cast<std::size_t>(maker.Between(0, static_cast<int>(b.size()))), ".");
        }
        std::string a = maker.Digits(limit - static_cast<int>(b.size()) + maker.Between(-3, 2));
        if (maker.Chance(0.5)) a.insert(static_cast<std::size_t>(maker.Between(0, 40)), ".");
        if (maker.Chance(0.2)) a.insert(0, "-");
        checker.Same("case " + std::to_string(i) + ": " + Call("*", 0, a, b),
                     LibraryCall("*", 0, a, b), ReferenceCall("*", 0, a, b));
    }
}

// digits, changed in the last place if needed so that they are not a
// multiple of the divisor's digits (a divisor prime to 10): then no
// remainder of the division is ever zero.
std::string NotMultipleOf(std::string_view divisor, std::string digits) {
    int modulus = 0;
    for (const char c : divisor) {
        if (c >= '0' && c <= '9') modulus = modulus * 10 + (c - '0');
    }
    int rest = 0;
    for (const char c : digits)
        rest = (rest * 10 + (c - '0')) % modulus;
    if (rest == 0)
        digits.back() = digits.back() == '9' ? '8' : static_cast<char>(digits.back() + 1);
    return digits;
}

// Counts near the limit, and dividends whose integer part raises the count
// there. A run of zero remainders would make the reference's partial
// dividends grow zero by zero: the short dividends leave a remainder always.
TEST(Differential, DivideNearTheLimit) {
    OperandMaker maker(Seed() + 6);
    Checker checker;
    constexpr std::string_view kDivisors[] = {"3", "7", "-11", "13", "9.7", ".013", "101", "2.3"};
    const auto limit = static_cast<int>(decimal::kMaxStringLength);
    for (int i = 0; i < 24; ++i) {
        const std::string_view b = kDivisors[maker.Between(0, std::size(kDivisors) - 1)];
        int16_t count = 0;
        std::string a;
        if (maker.Chance(0.5)) {
            count = static_cast<int16_t>(limit - maker.Between(0, 4));
            a = NotMultipleOf(b, maker.Digits(maker.Between(1, 5)));
            if (maker.Chance(0.5)) a.insert(1, ".");
        } else {
            count = static_cast<int16_t>(maker.Between(1, 50));
            a = "1" + maker.Digits(limit - maker.Between(1, 5));
        }
        checker.Same("case " + std::to_string(i) + ": " + Call("/", count, a, b),
                     LibraryCall("/", count, a, b), ReferenceCall("/", count, a, b));
    }
}

TEST(Differential, Divide) {
    OperandMaker maker(Seed() + 3);
    Checker checker;
    for (int i = 0; i < 5000; ++i) {
        const int16_t count = maker.Count();
        const std::string a = maker.Number(maker.Chance(0.9) ? 60 : 600);
        const std::string b = maker.Number(maker.Chance(0.9) ? 20 : 200, true);
        checker.Same("case " + std::to_string(i) + ": " + Call("/", count, a, b),
                     LibraryCall("/", count, a, b), ReferenceCall("/", count, a, b));
    }
}

// Whole powers: the library's RTPower against 1 multiplied by the base that
// many times, then cut like RTPower cuts (a point at or before position count
// keeps count + 1 characters).
TEST(Differential, WholePowers) {
    OperandMaker maker(Seed() + 4);
    Checker checker;
    for (int i = 0; i < 150; ++i) {
        const std::string base = maker.Number(maker.Chance(0.9) ? 8 : 40);
        const int exponent = maker.Between(1, 120);
        const auto count = static_cast<int16_t>(maker.Between(1, 500));
        const std::string call = "case " + std::to_string(i) + ": RTPower(" +
                                 std::to_string(count) + ", " + Shown(base) + ", " +
                                 std::to_string(exponent) + ")";
        const Outcome library = Capture(
            count, [&](int16_t& n) { return decimal::RTPower(n, base, std::to_string(exponent)); });
        const Outcome literal = Capture(count, [&](int16_t& n) {
            std::string power = "1";
            for (int k = 1; k <= exponent; ++k)
                power = reference::LargeMultiply(power, base);
            const auto point = power.find('.');
            const auto cut = static_cast<std::size_t>(n) + 1;
            if (point != std::string::npos && point < static_cast<std::size_t>(n) &&
                power.size() > cut) {
                power.resize(cut);
            }
            return power;
        });
        checker.Same(call, library, literal);
    }
}

TEST(Differential, Factorials) {
    Checker checker;
    std::string product = "1";
    for (int k = 0; k <= 400; ++k) {
        if (k > 0) product = reference::LargeMultiply(product, std::to_string(k));
        const Outcome library =
            Capture(0, [&](int16_t&) { return decimal::FactorialUP(std::to_string(k)); });
        Outcome literal;
        literal.text = product;
        checker.Same("FactorialUP(" + std::to_string(k) + ")", library, literal);
    }
}

}  // namespace
