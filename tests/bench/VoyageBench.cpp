// The "gdr" voyage: the simulation dominates, one step per hour of Earth time
// for far destinations.
#include <benchmark/benchmark.h>

#include <string>

#include "worksheet/VoyageNarrative.h"

namespace {

void BM_Voyage(benchmark::State& state, const std::u32string& argument) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(worksheet::VoyageNarrative(argument));
    }
}

BENCHMARK_CAPTURE(BM_Voyage, m31, std::u32string(U"m31"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Voyage, centerofgalaxy, std::u32string(U"centerofgalaxy"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Voyage, mars, std::u32string(U"mars"))->Unit(benchmark::kMillisecond);
// A limit the ship can never reach: the speed stops growing in double
// precision long before the halfway point of the largest distance.
BENCHMARK_CAPTURE(BM_Voyage, farthest_unlimited, std::u32string(U"5000000#1e12"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
