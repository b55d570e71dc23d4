// The worksheet engines on large and long-running worksheets.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/TextCodec.h"
#include "worksheet/Worksheet.h"

namespace {

// A host that ignores every message and answers every query with fixed values, so each iteration
// sees the same clock and settings and the timing depends only on the worksheet text.
class BenchHost : public worksheet::WorksheetHost {
  public:
    worksheet::LocalDateTime Now() const override { return {2026, 12, 13, 14, 5, 9, 0}; }
    void ShowInformation(std::u32string_view) override {}
    void ShowWarning(std::u32string_view) override {}
    void TypeText(std::u32string_view) override {}
    // The setting read back is the same on every call and SetDecimalPlaces discards changes, so a
    // worksheet that changes it cannot affect the next iteration.
    std::string DecimalPlaces() const override { return "$"; }
    void SetDecimalPlaces(const std::string&) override {}
};

// About 32,000 characters (with CR LF line ends) of prose with amounts, operators, subtotals,
// comments, memory locations and a total marker on every tenth line.
std::u32string MixedWorksheet() {
    // The fixed seed 7 generates the same worksheet on every run, so timings stay comparable
    // between runs.
    std::mt19937 random(7);
    const char* words[] = {"rent", "food", "the", "travel", "and", "books", "for", "March"};
    std::string text;
    int line = 0;
    // Each line gains a CR when ToCrLf converts its LF, so text.size() plus the line count
    // estimates the final length; the loop stops once that estimate reaches 31,800.
    while (text.size() + static_cast<std::size_t>(line) < 31800) {
        text += words[random() % 8];
        text += ' ';
        text += words[random() % 8];
        text += ' ';
        text += std::to_string(random() % 10000) + "." + std::to_string(random() % 100);
        text += (random() % 3 == 0) ? "*3 " : " ";
        if (random() % 4 == 0) text += "[note 17] ";
        if (random() % 5 == 0) text += "<a +> ";
        text += (++line % 10 == 0) ? "{}\n" : "|x|\n";
    }
    text += "Total = ";
    return platform::ToCrLf(platform::FromUtf8(text));
}

// The host and the display state are made once, outside the timed loop, so whatever the display
// state holds carries over from one iteration to the next.
void Evaluate(benchmark::State& state, const std::u32string& text) {
    BenchHost host;
    worksheet::DisplayModeState display;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::u32string result = worksheet::CalculateClipboard(text, host, display);
        size = result.size();
        benchmark::DoNotOptimize(result);
    }
    // A result shorter than half the input is taken as a failed calculation, and the benchmark is
    // marked as an error instead of reporting a time.
    if (size < text.size() / 2) state.SkipWithError("the worksheet did not calculate");
    state.counters["chars"] = static_cast<double>(text.size());
}

void StandardMixed32k(benchmark::State& state) {
    Evaluate(state, MixedWorksheet());
}

// e as the sum of 1/k! for k up to 300, to 500 figures, in a repeat loop.
void UltraSeriesForE(benchmark::State& state) {
    Evaluate(state, platform::Widen("<up 500> <t = 1> <s = 1> <k = 0> <repeat 300> <inc k> "
                                    "<t>/<k> <t => <s> + <t> <s => <until> <s> = "));
}

void UltraRootOfTwo(benchmark::State& state) {
    Evaluate(state, platform::Widen("<up 500> 2^0.5 = "));
}

BENCHMARK(StandardMixed32k)->Unit(benchmark::kMillisecond);
BENCHMARK(UltraSeriesForE)->Unit(benchmark::kMillisecond);
BENCHMARK(UltraRootOfTwo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
