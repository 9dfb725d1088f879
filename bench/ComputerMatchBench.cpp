// A whole match of the computer player against itself, headless on the test arena, in one
// process (seeds 1 to 3, one a iteration). The counter "x_real_time" is game seconds played
// per wall second; "peak_rss_mb" is the process's peak resident memory once the matches are
// over.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "HeadlessMatchSetup.h"
#include "core/Statics.h"
#include "engine/scene/Assets.h"
#include "match/api/MatchEntry.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ComputerMatch(benchmark::State& state) {
    double gameSeconds = 0.0;
    int64_t turns = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::RegisterHeadlessMatchComponents();
        state.ResumeTiming();
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed++;
        options.computerPlayer1 = true;
        options.computerPlayer2 = true;
        const auto result =
            MatchEntry::PlayHeadlessLocalMatch(options, [&turns](const std::string&) { ++turns; });
        if (!result || !result->ended) {
            state.SkipWithError("the match did not reach its end");
            return;
        }
        gameSeconds += result->gameSeconds;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["turns"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ComputerMatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
