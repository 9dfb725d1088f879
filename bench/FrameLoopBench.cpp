// Per-frame cost of the frame loop: objects each with a behaviour that updates and hosts a
// routine waiting for the next frame, at 100, 1,000 and 10,000 objects, so that the cost per
// behaviour can be compared across sizes (the "per_behaviour" counter: CPU time per object).

#include <benchmark/benchmark.h>

#include <string>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

void CountPerBehaviour(benchmark::State& state, int objects) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Spinner : public engine::Behaviour {
public:
    float angle = 0.0f;
    int resumes = 0;

    void Start() override { StartCoroutine(Tick()); }
    void Update() override { angle += 1.0f; }

    engine::Routine Tick() {
        while (true) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
};

void BuildScene(int objects) {
    engine::Runtime::Reset();
    engine::Runtime& rt = engine::Runtime::Get();
    rt.CreateScene("Bench");
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("Spinner" + std::to_string(i))->AddComponent<Spinner>();
    }
    rt.Step(1.0 / 60.0);  // Starts and first routine steps out of the measurement
}

void BM_FrameWithUpdatesAndRoutines(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    BuildScene(objects);
    engine::Runtime& rt = engine::Runtime::Get();
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
    }
    CountPerBehaviour(state, objects);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithUpdatesAndRoutines)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The same objects without routines, to tell the routine cost from the update cost.
class Plain : public engine::Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithUpdatesOnly(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Runtime::Reset();
    engine::Runtime& rt = engine::Runtime::Get();
    rt.CreateScene("Bench");
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("Plain" + std::to_string(i))->AddComponent<Plain>();
    }
    rt.Step(1.0 / 60.0);
    for (auto _ : state) {
        rt.Step(1.0 / 60.0);
    }
    CountPerBehaviour(state, objects);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWithUpdatesOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
