#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "core/ReflectTraits.h"
#include "engine/render/Renderer.h"

namespace engine {

// A constant or a range drawn from uniformly per particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: like the engine's
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
    float Sample() const;  // core::Random::Visual()
};

enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemStopAction : int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemShapeType : int32_t {
    Sphere = 0,
    Hemisphere = 1,
    Cone = 4,
    Box = 5,
    Circle = 10,
    Edge = 12,
    Rectangle = 18
};

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;
    MinMax startDelay = 0.0f;
    MinMax startLifetime = 5.0f;
    MinMax startSpeed = 5.0f;
    MinMax startSize = 1.0f;
    MinMax startRotation = 0.0f;  // radians
    core::Color startColor = core::Color::white();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int32_t maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 30;
    int32_t cycleCount = 1;  // 0: every repeatInterval for the whole duration
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMax rateOverTime = 10.0f;
    MinMax rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    core::Vector3 position;
    core::Vector3 rotation;
    core::Vector3 scale{1.0f, 1.0f, 1.0f};
};

// Emission and particle lifetimes simulated as counts and ages (nothing is drawn headless):
// playing, emitting, particle count and alive state follow the modules as they would on
// screen. Systems step in Hook::Present before the presenter, on scaled time unless
// useUnscaledTime, times simulationSpeed. Stopped systems keep ageing their particles until
// none is left; then stopAction runs.
class ParticleSystem : public Renderer {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles now (up to maxParticles), playing or not.
    void Emit(int32_t count);
    // Runs the simulation forward by t seconds at once.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Emitting or still holding particles (a child counts too).
    bool IsAlive(bool withChildren = true) const;
    int32_t particleCount() const { return static_cast<int32_t>(ages_.size()); }
    float time() const { return time_; }  // within the current loop
    float totalTime() const { return totalTime_; }

    void OnEnable() override;
    void OnDisable() override;

    // The frame hook: one step of the frame's (scaled or unscaled) time.
    void StepFrame();
    void Advance(float seconds);

private:
    struct Particle {
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitCount(int32_t count);
    void EmitOverInterval(float from, float to, float dt);
    void Finish();

    std::vector<Particle> ages_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float delayLeft_ = 0.0f;
    float time_ = 0.0f;
    float totalTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool started_ = false;  // the current loop has not run yet: bursts at its time 0 are due
    bool finished_ = true;
    core::Vector3 lastPosition_;
};

}  // namespace engine

namespace core {
// Scene fields: a number (constant) or [min, max].
CORE_DECLARE_REFLECT_TRAITS(engine::MinMax);
// {"time": s, "count": n, "cycles": n, "interval": s}
CORE_DECLARE_REFLECT_TRAITS(engine::ParticleBurst);
}  // namespace core
