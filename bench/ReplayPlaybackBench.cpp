// The playback of a stored replay, headless on the test arena: a local match of two scripted
// players (seed 5, a round-limit draw of 24 turns) is recorded once as a replay container;
// each iteration loads a fresh match scene from it and plays both streams to the end. The
// counter "x_real_time" is game seconds played per wall second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "HeadlessMatchSetup.h"
#include "core/Statics.h"
#include "engine/scene/Assets.h"
#include "match/api/MatchEntry.h"

namespace {

const std::string& RecordedReplay() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "arena-bench-replay-seed-5.bin").string();
        benchsupport::RegisterHeadlessMatchComponents();
        MatchEntry::HeadlessMatchOptions options;
        options.seed = 5;
        options.recordReplayTo = file;
        MatchEntry::PlayHeadlessLocalMatch(options, [](const std::string&) {});
        return file;
    }();
    return path;
}

void BM_ReplayPlayback(benchmark::State& state) {
    const std::string& file = RecordedReplay();
    double gameSeconds = 0.0;
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::RegisterHeadlessMatchComponents();
        state.ResumeTiming();
        MatchEntry::HeadlessMatchOptions options;
        options.replayFrom = file;
        const auto result =
            MatchEntry::PlayHeadlessReplay(options, [&turns](const std::string&) { ++turns; });
        if (!result || !result->ended) {
            state.SkipWithError("the replay did not reach its end");
            return;
        }
        gameSeconds += result->gameSeconds;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["turns"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
