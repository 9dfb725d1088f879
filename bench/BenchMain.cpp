// The benchmarks' entry point. A run in which anything logged an error fails: a figure measured
// past an error (a template or a define its fixture left out, a routine ended by an exception)
// times less work than the game does, and must not be read as the game's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "core/Log.h"

int main(int argc, char** argv) {
    std::mutex mutex;
    int errors = 0;
    std::string first;
    const core::Log::SinkId sink = core::Log::AddSink([&](const core::LogMessage& message) {
        if (message.level != core::LogLevel::Error) {
            return;
        }
        std::lock_guard lock(mutex);
        if (errors++ == 0) {
            first = "[" + message.domain + "] " + message.text;
        }
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    core::Log::RemoveSink(sink);
    if (errors > 0) {
        std::fprintf(stderr, "arena_bench: %d error(s) logged during the run, the first: %s\n",
                     errors, first.c_str());
        return 1;
    }
    return 0;
}
