// The copy-calculate-paste cycle on the simulated desktop: everything but the
// real editor (keys, waits as event passes, clipboard, line ends, engine),
// beside the engine alone on the same worksheet.
#include <benchmark/benchmark.h>

#include <string>

#include "monitor/KeyPlayer.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/TabulorWorksheetHost.h"
#include "monitor/WorksheetCommands.h"
#include "platform/TextCodec.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "worksheet/DisplayMode.h"
#include "worksheet/Worksheet.h"

namespace {

// A 300-line worksheet with numbers, a comment, terms and a subtotal on every
// line; its total is 1 + 2 + ... + 300 + 300 * 14.25.
std::u32string Worksheet() {
    std::u32string text;
    for (int line = 1; line <= 300; ++line) {
        text += U"Widget " + platform::Widen(std::to_string(line)) + U" [boxes] 3*4.25 + 1.5 {}\n";
    }
    return text + U"Total = ";
}

void BM_CopyCalculatePaste(benchmark::State& state) {
    platform::SimulatedDesktop desktop;
    monitor::KeyPlayerState playerState;
    playerState.targetWindow = desktop.EditorWindow();
    monitor::KeyPlayer player(desktop, playerState);
    monitor::Settings settings;
    monitor::Session session;
    monitor::TabulorWorksheetHost host(player, settings, session, {});
    worksheet::DisplayModeState display;
    monitor::WorksheetCommands commands(desktop, player, playerState, host, display, {});
    const std::u32string worksheetText = Worksheet();
    for (auto _ : state) {
        desktop.Editor().SetDocument(worksheetText);
        desktop.Editor().Select(0, worksheetText.size());
        commands.CopyCalculatePaste();
        benchmark::DoNotOptimize(desktop.Editor().Document().size());
    }
    if (!desktop.Editor().Document().ends_with(U"Total = 49,425.00")) {
        state.SkipWithError("the worksheet was not calculated");
    }
}
BENCHMARK(BM_CopyCalculatePaste)->Unit(benchmark::kMillisecond);

void BM_EngineAlone(benchmark::State& state) {
    platform::SimulatedDesktop desktop;
    monitor::KeyPlayerState playerState;
    monitor::KeyPlayer player(desktop, playerState);
    monitor::Settings settings;
    monitor::Session session;
    monitor::TabulorWorksheetHost host(player, settings, session, {});
    worksheet::DisplayModeState display;
    const std::u32string worksheetText = platform::ToCrLf(Worksheet());
    for (auto _ : state) {
        benchmark::DoNotOptimize(worksheet::CalculateClipboard(worksheetText, host, display));
    }
}
BENCHMARK(BM_EngineAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
