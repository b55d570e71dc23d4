// The decimal string arithmetic on the calculator's heavy jobs, three ways:
// the library, GMP doing the same job from decimal text to decimal text, and
// the literal reference. Names read as a table: workload/library, /gmp,
// /reference. The reference product near the length limit (W9) is left out:
// it takes minutes.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decimal/DecimalString.h"
#include "reference/LiteralArithmetic.h"

namespace {

constexpr uint32_t kSeed = 20240611;

// A GMP integer that clears itself.
class Mpz {
  public:
    Mpz() { mpz_init(value_); }
    explicit Mpz(const std::string& digits) { mpz_init_set_str(value_, digits.c_str(), 10); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    std::string Text() const {
        std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(text.find('\0'));
        return text;
    }

  private:
    mpz_t value_;
};

// 10^n.
void PowerOfTen(mpz_ptr out, unsigned long n) {
    mpz_ui_pow_ui(out, 10, n);
}

// The digits of a fixed-point value scaled by 10^scale, with the point put in.
std::string WithPoint(const std::string& digits, std::size_t scale) {
    const std::string padded =
        digits.size() > scale ? digits : std::string(scale + 1 - digits.size(), '0') + digits;
    const std::size_t split = padded.size() - scale;
    return padded.substr(0, split) + "." + padded.substr(split);
}

// n random digits, the first one not zero.
std::string RandomDigits(std::mt19937& random, std::size_t n) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s;
    s += static_cast<char>('1' + digit(random) % 9);
    while (s.size() < n)
        s += static_cast<char>('0' + digit(random));
    return s;
}

struct Operands {
    std::string w2Dividend;
    std::string w2Divisor;
    std::string w5Base;
    std::vector<std::string> w7Addends;
    std::string w8A;
    std::string w8B;
    std::string w9AddA;
    std::string w9AddB;
    std::string w9MulA;
    std::string w9MulB;

    Operands() {
        std::mt19937 random(kSeed);
        w2Dividend = RandomDigits(random, 500);
        w2Divisor = RandomDigits(random, 500);
        w5Base = RandomDigits(random, 50);
        for (int i = 0; i < 1000; ++i)
            w7Addends.push_back(RandomDigits(random, 50));
        w8A = RandomDigits(random, 3000);
        w8B = RandomDigits(random, 3000);
        w9AddA = RandomDigits(random, 32000);
        w9AddB = RandomDigits(random, 32000);
        w9MulA = RandomDigits(random, 16000);
        w9MulB = RandomDigits(random, 16000);
    }
};

const Operands& Data() {
    static const Operands operands;
    return operands;
}

constexpr int kFigures = 500;
constexpr int kAdditions = 100000;

// W1: 1000!.

void Factorial1000Library(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decimal::FactorialUP("1000"));
}

void Factorial1000Gmp(benchmark::State& state) {
    for (auto _ : state) {
        Mpz f;
        mpz_fac_ui(f.get(), 1000);
        benchmark::DoNotOptimize(f.Text());
    }
}

void Factorial1000Reference(benchmark::State& state) {
    for (auto _ : state) {
        std::string f = "1";
        for (int i = 1; i <= 1000; ++i)
            f = reference::LargeMultiply(f, std::to_string(i));
        benchmark::DoNotOptimize(f);
    }
}

// W2: two 500-digit numbers divided to 500 figures.

void Divide500Library(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        int16_t count = kFigures;
        benchmark::DoNotOptimize(decimal::LargeDiv(count, d.w2Dividend, d.w2Divisor));
    }
}

void Divide500Gmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz a(d.w2Dividend);
        Mpz b(d.w2Divisor);
        Mpz scale;
        PowerOfTen(scale.get(), kFigures);
        mpz_mul(a.get(), a.get(), scale.get());
        mpz_tdiv_q(a.get(), a.get(), b.get());
        benchmark::DoNotOptimize(WithPoint(a.Text(), kFigures));
    }
}

void Divide500Reference(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        int16_t count = kFigures;
        benchmark::DoNotOptimize(reference::LargeDiv(count, d.w2Dividend, d.w2Divisor));
    }
}

// W3: 1/7 to 500 figures.

void OneSeventhLibrary(benchmark::State& state) {
    for (auto _ : state) {
        int16_t count = kFigures;
        benchmark::DoNotOptimize(decimal::LargeDiv(count, "1", "7"));
    }
}

void OneSeventhGmp(benchmark::State& state) {
    for (auto _ : state) {
        Mpz q;
        PowerOfTen(q.get(), kFigures);
        Mpz seven("7");
        mpz_tdiv_q(q.get(), q.get(), seven.get());
        benchmark::DoNotOptimize(WithPoint(q.Text(), kFigures));
    }
}

void OneSeventhReference(benchmark::State& state) {
    for (auto _ : state) {
        int16_t count = kFigures;
        benchmark::DoNotOptimize(reference::LargeDiv(count, "1", "7"));
    }
}

// W4: the square root of 2 to 500 figures.

void Root2Library(benchmark::State& state) {
    for (auto _ : state) {
        int16_t count = kFigures;
        benchmark::DoNotOptimize(decimal::SquareRoot(count, "2"));
    }
}

void Root2Gmp(benchmark::State& state) {
    for (auto _ : state) {
        Mpz x("2");
        Mpz scale;
        PowerOfTen(scale.get(), 2 * (kFigures - 1));
        mpz_mul(x.get(), x.get(), scale.get());
        mpz_sqrt(x.get(), x.get());
        benchmark::DoNotOptimize(WithPoint(x.Text(), kFigures - 1));
    }
}

// The library's Newton step done with the reference operations, from a fixed
// 29-figure seed.
void Root2Reference(benchmark::State& state) {
    const std::string seed = "1.4142135623730950488016887242";
    for (auto _ : state) {
        int16_t count = kFigures;
        const std::string q = reference::LargeDiv(count, "2", seed);
        const std::string h = reference::LargeDiv(count, reference::LargeAdd("-", seed, q), "2");
        benchmark::DoNotOptimize(reference::LargeAdd("-", seed, h));
    }
}

// W5: a 50-digit number to the 120th power.

void Power120Library(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        int16_t count = 50;
        benchmark::DoNotOptimize(decimal::RTPower(count, d.w5Base, "120"));
    }
}

void Power120Gmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz x(d.w5Base);
        mpz_pow_ui(x.get(), x.get(), 120);
        benchmark::DoNotOptimize(x.Text());
    }
}

void Power120Reference(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        std::string power = "1";
        for (int i = 0; i < 120; ++i)
            power = reference::LargeMultiply(power, d.w5Base);
        benchmark::DoNotOptimize(power);
    }
}

// W6: e to 500 figures as the calculator's macro sums it: term = term / k,
// memory = memory + term, for k = 1 to 250.

template <typename Div, typename Add>
std::string SeriesForE(Div div, Add add) {
    std::string term = "1";
    std::string memory = "1";
    for (int k = 1; k <= 250; ++k) {
        int16_t count = kFigures;
        term = div(count, term, std::to_string(k));
        memory = add("+", memory, term);
    }
    return memory;
}

void SeriesELibrary(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SeriesForE([](int16_t& n, const std::string& a,
                          const std::string& b) { return decimal::LargeDiv(n, a, b); },
                       [](const char* op, const std::string& a, const std::string& b) {
                           return decimal::LargeAdd(op, a, b);
                       }));
    }
}

void SeriesEGmp(benchmark::State& state) {
    for (auto _ : state) {
        Mpz term;
        PowerOfTen(term.get(), kFigures);
        Mpz memory;
        mpz_set(memory.get(), term.get());
        for (unsigned long k = 1; k <= 250; ++k) {
            mpz_tdiv_q_ui(term.get(), term.get(), k);
            mpz_add(memory.get(), memory.get(), term.get());
        }
        benchmark::DoNotOptimize(WithPoint(memory.Text(), kFigures));
    }
}

// The same with every value passing through text between steps, as it does
// in the calculator's boxes.
void SeriesEGmpText(benchmark::State& state) {
    for (auto _ : state) {
        Mpz scale;
        PowerOfTen(scale.get(), kFigures);
        std::string term = scale.Text();
        std::string memory = term;
        Mpz a;
        Mpz b;
        for (unsigned long k = 1; k <= 250; ++k) {
            mpz_set_str(a.get(), term.c_str(), 10);
            mpz_tdiv_q_ui(a.get(), a.get(), k);
            term = a.Text();
            mpz_set_str(b.get(), memory.c_str(), 10);
            mpz_add(b.get(), b.get(), a.get());
            memory = b.Text();
        }
        benchmark::DoNotOptimize(WithPoint(memory, kFigures));
    }
}

void SeriesEReference(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SeriesForE([](int16_t& n, const std::string& a,
                          const std::string& b) { return reference::LargeDiv(n, a, b); },
                       [](const char* op, const std::string& a, const std::string& b) {
                           return reference::LargeAdd(op, a, b);
                       }));
    }
}

// W7: 100,000 additions of 50-digit numbers into a running total. GMP reads
// every addend from text and writes the total once.

void RunningTotalLibrary(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        std::string total = "0";
        for (int i = 0; i < kAdditions; ++i) {
            total = decimal::LargeAdd("+", total, d.w7Addends[static_cast<std::size_t>(i % 1000)]);
        }
        benchmark::DoNotOptimize(total);
    }
}

void RunningTotalGmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz total;
        Mpz addend;
        for (int i = 0; i < kAdditions; ++i) {
            mpz_set_str(addend.get(), d.w7Addends[static_cast<std::size_t>(i % 1000)].c_str(), 10);
            mpz_add(total.get(), total.get(), addend.get());
        }
        benchmark::DoNotOptimize(total.Text());
    }
}

// The same with the total read from and written back to text at every
// addition, as a running total in a worksheet or a memory box is.
void RunningTotalGmpText(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        std::string total = "0";
        Mpz sum;
        Mpz addend;
        for (int i = 0; i < kAdditions; ++i) {
            mpz_set_str(sum.get(), total.c_str(), 10);
            mpz_set_str(addend.get(), d.w7Addends[static_cast<std::size_t>(i % 1000)].c_str(), 10);
            mpz_add(sum.get(), sum.get(), addend.get());
            total = sum.Text();
        }
        benchmark::DoNotOptimize(total);
    }
}

void RunningTotalReference(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        std::string total = "0";
        for (int i = 0; i < kAdditions; ++i) {
            total =
                reference::LargeAdd("+", total, d.w7Addends[static_cast<std::size_t>(i % 1000)]);
        }
        benchmark::DoNotOptimize(total);
    }
}

// W8: a product of two 3,000-digit numbers.

void Product3000Library(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(decimal::LargeMultiply(d.w8A, d.w8B));
}

void Product3000Gmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz a(d.w8A);
        Mpz b(d.w8B);
        mpz_mul(a.get(), a.get(), b.get());
        benchmark::DoNotOptimize(a.Text());
    }
}

void Product3000Reference(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::LargeMultiply(d.w8A, d.w8B));
}

// W9: near the length limit, a sum of two 32,000-digit numbers and a product
// of two 16,000-digit ones.

void Sum32000Library(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(decimal::LargeAdd("+", d.w9AddA, d.w9AddB));
}

void Sum32000Gmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz a(d.w9AddA);
        Mpz b(d.w9AddB);
        mpz_add(a.get(), a.get(), b.get());
        benchmark::DoNotOptimize(a.Text());
    }
}

void Sum32000Reference(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::LargeAdd("+", d.w9AddA, d.w9AddB));
}

void Product16000Library(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(decimal::LargeMultiply(d.w9MulA, d.w9MulB));
}

void Product16000Gmp(benchmark::State& state) {
    const Operands& d = Data();
    for (auto _ : state) {
        Mpz a(d.w9MulA);
        Mpz b(d.w9MulB);
        mpz_mul(a.get(), a.get(), b.get());
        benchmark::DoNotOptimize(a.Text());
    }
}

}  // namespace

using benchmark::kMillisecond;

BENCHMARK(Factorial1000Library)->Name("W1_Factorial1000/library")->Unit(kMillisecond);
BENCHMARK(Factorial1000Gmp)->Name("W1_Factorial1000/gmp")->Unit(kMillisecond);
BENCHMARK(Factorial1000Reference)
    ->Name("W1_Factorial1000/reference")
    ->Unit(kMillisecond)
    ->Iterations(1);

BENCHMARK(Divide500Library)->Name("W2_Divide500/library")->Unit(kMillisecond);
BENCHMARK(Divide500Gmp)->Name("W2_Divide500/gmp")->Unit(kMillisecond);
BENCHMARK(Divide500Reference)->Name("W2_Divide500/reference")->Unit(kMillisecond)->Iterations(1);

BENCHMARK(OneSeventhLibrary)->Name("W3_OneSeventh500/library")->Unit(kMillisecond);
BENCHMARK(OneSeventhGmp)->Name("W3_OneSeventh500/gmp")->Unit(kMillisecond);
BENCHMARK(OneSeventhReference)->Name("W3_OneSeventh500/reference")->Unit(kMillisecond);

BENCHMARK(Root2Library)->Name("W4_SquareRoot2_500/library")->Unit(kMillisecond);
BENCHMARK(Root2Gmp)->Name("W4_SquareRoot2_500/gmp")->Unit(kMillisecond);
BENCHMARK(Root2Reference)->Name("W4_SquareRoot2_500/reference")->Unit(kMillisecond);

BENCHMARK(Power120Library)->Name("W5_Power120/library")->Unit(kMillisecond);
BENCHMARK(Power120Gmp)->Name("W5_Power120/gmp")->Unit(kMillisecond);
BENCHMARK(Power120Reference)->Name("W5_Power120/reference")->Unit(kMillisecond)->Iterations(1);

BENCHMARK(SeriesELibrary)->Name("W6_SeriesE500/library")->Unit(kMillisecond);
BENCHMARK(SeriesEGmp)->Name("W6_SeriesE500/gmp")->Unit(kMillisecond);
BENCHMARK(SeriesEGmpText)->Name("W6_SeriesE500/gmp_text")->Unit(kMillisecond);
BENCHMARK(SeriesEReference)->Name("W6_SeriesE500/reference")->Unit(kMillisecond)->Iterations(1);

BENCHMARK(RunningTotalLibrary)->Name("W7_RunningTotal100k/library")->Unit(kMillisecond);
BENCHMARK(RunningTotalGmp)->Name("W7_RunningTotal100k/gmp")->Unit(kMillisecond);
BENCHMARK(RunningTotalGmpText)->Name("W7_RunningTotal100k/gmp_text")->Unit(kMillisecond);
BENCHMARK(RunningTotalReference)
    ->Name("W7_RunningTotal100k/reference")
    ->Unit(kMillisecond)
    ->Iterations(1);

BENCHMARK(Product3000Library)->Name("W8_Product3000/library")->Unit(kMillisecond);
BENCHMARK(Product3000Gmp)->Name("W8_Product3000/gmp")->Unit(kMillisecond);
BENCHMARK(Product3000Reference)
    ->Name("W8_Product3000/reference")
    ->Unit(kMillisecond)
    ->Iterations(1);

BENCHMARK(Sum32000Library)->Name("W9_Sum32000/library")->Unit(kMillisecond);
BENCHMARK(Sum32000Gmp)->Name("W9_Sum32000/gmp")->Unit(kMillisecond);
BENCHMARK(Sum32000Reference)->Name("W9_Sum32000/reference")->Unit(kMillisecond);
BENCHMARK(Product16000Library)->Name("W9_Product16000/library")->Unit(kMillisecond);
BENCHMARK(Product16000Gmp)->Name("W9_Product16000/gmp")->Unit(kMillisecond);

BENCHMARK_MAIN();
