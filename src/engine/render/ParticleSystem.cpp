/*
 * Simulates particle systems as a list of ages and lifetimes, with no positions or drawing. Play
 * resets the clock and StepFrame feeds frame time to Advance, which ages and removes particles,
 * uses up the start delay, then walks the elapsed time loop by loop through EmitOverInterval. New
 * particles pass through EmitCount, which enforces maxParticles. The playing, paused and emitting
 * flags decide which of these stages run, and Finish carries out the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/MediaSystems.h"

namespace engine {

namespace {
// Bounds the work of one Advance when the step is huge or the duration tiny: at most 65 loop
// segments run, numbered 0 to 64.
constexpr int kMaxLoopsPerStep = 64;
constexpr int kMaxBurstCycles = 10000;
}  // namespace

float MinMax::Sample() const {
    if (min == max)
        return min;
    // The ends are sorted first, so a range given as [3, 1] draws from 1 to 3.
    return core::Random::Visual().Range(std::min(min, max), std::max(min, max));
}

// Puts this system first; the check in the loop keeps it from being listed twice if the search
// returns it as well.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> family{this};
    if (withChildren) {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            if (ps != this)
                family.push_back(ps);
        }
    }
    return family;
}

void ParticleSystem::Play(bool withChildren) {
    MediaSystems::EnsureHooks();
    for (ParticleSystem* ps : Family(withChildren)) {
        // A paused system resumes with its clock and particles untouched; only a stopped one goes
        // through the reset below.
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        if (ps->playing_)
            continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->finished_ = false;
        ps->started_ = true;
        ps->time_ = 0.0f;
        ps->totalTime_ = 0.0f;
        ps->rateCarry_ = 0.0f;
        ps->delayLeft_ = std::max(ps->main.startDelay.Sample(), 0.0f);
        ps->lastPosition_ = ps->transform()->position();
        // Runs one full duration at once so that a looping system starts with particles. The delay
        // is set aside meanwhile, since Advance would spend it, and is put back to hold off
        // further emission.
        if (ps->main.prewarm && ps->main.loop) {
            const float delay = ps->delayLeft_;
            ps->delayLeft_ = 0.0f;
            ps->Advance(ps->main.duration);
            ps->delayLeft_ = delay;
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        const bool wasRunning = ps->playing_ || ps->paused_;
        ps->playing_ = false;
        ps->paused_ = false;
        ps->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            ps->ages_.clear();
        if (wasRunning && ps->ages_.empty() && !ps->finished_)
            ps->Finish();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->playing_)
            ps->paused_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        ps->ages_.clear();
}

void ParticleSystem::Emit(int32_t count) {
    MediaSystems::EnsureHooks();
    EmitCount(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            // Clearing both flags makes Play take its full restart path; otherwise it would merely
            // resume or skip this system.
            ps->ages_.clear();
            ps->playing_ = false;
            ps->paused_ = false;
            ps->Play(false);
        }
        // Advance returns at once while paused, so the flag is lifted for the step. Afterwards a
        // system still playing is paused again, which stops frame steps from moving it on until
        // Play.
        ps->paused_ = false;
        ps->Advance(t);
        if (ps->playing_)
            ps->paused_ = true;  // as the usual engine leaves it
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if ((playing_ && emitting_) || !ages_.empty())
        return true;
    if (!withChildren)
        return false;
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (ps != this && ps->IsAlive(false))
            return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ActiveSet<ParticleSystem>::Add(this);
    if (main.playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    ActiveSet<ParticleSystem>::Remove(this);
    // Resets the state directly without calling Finish, so disabling the component does not itself
    // trigger the stop action.
    playing_ = paused_ = emitting_ = false;
    ages_.clear();
    finished_ = true;
    Renderer::OnDisable();
}

void ParticleSystem::StepFrame() {
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * main.simulationSpeed);
}

void ParticleSystem::EmitCount(int32_t count) {
    // Room is negative if maxParticles was lowered below the current count; the loop then adds
    // nothing, as with a negative count.
    const int32_t room = std::max(main.maxParticles, 0) - particleCount();
    const int32_t n = std::min(count, room);
    for (int32_t i = 0; i < n; ++i) {
        const float lifetime = main.startLifetime.Sample();
        if (lifetime > 0.0f)
            ages_.push_back(Particle{0.0f, lifetime});
    }
}

void ParticleSystem::EmitOverInterval(float from, float to, float dt) {
    const bool firstOfLoop = started_;
    started_ = false;
    if (!emission.enabled)
        return;
    // Fractions carry over between steps: at rate 10 and dt 0.25 the carry is 2.5, so 2 particles
    // are emitted and 0.5 stays. For a range, constant() is the upper end. The cap keeps the cast
    // within int32_t.
    rateCarry_ += std::max(emission.rateOverTime.constant(), 0.0f) * dt;
    const auto fromRate = static_cast<int32_t>(std::min(std::floor(rateCarry_), 1.0e6f));
    rateCarry_ -= static_cast<float>(fromRate);
    EmitCount(fromRate);
    for (const ParticleBurst& b : emission.bursts) {
        const int32_t cycles =
            b.cycleCount <= 0 ? kMaxBurstCycles : std::min(b.cycleCount, kMaxBurstCycles);
        for (int32_t c = 0; c < cycles; ++c) {
            const float at = b.time + static_cast<float>(c) * std::max(b.repeatInterval, 0.0001f);
            if (at > main.duration || at > to)
                break;
            // The start of the interval is excluded so that a burst on the border of two steps
            // fires once, except in a loop's first interval, where one at time 0 is due. With time
            // 1, interval 0.5 and 3 cycles, a step from 1.2 to 1.6 fires only the one at 1.5.
            if (firstOfLoop ? at >= from : at > from)
                EmitCount(b.count);
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (paused_ || !(seconds > 0.0f))
        return;
    // Ageing comes before emission, so particles born in this step start at age 0.
    for (Particle& p : ages_)
        p.age += seconds;
    ages_.erase(std::remove_if(ages_.begin(), ages_.end(),
                               [](const Particle& p) { return p.age >= p.lifetime; }),
                ages_.end());
    if (playing_ && emitting_) {
        float s = seconds;
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, s);
            delayLeft_ -= used;
            s -= used;
        }
        if (s > 0.0f) {
            totalTime_ += s;
            const float duration = std::max(main.duration, 0.0001f);
            float from = time_;
            float to = time_ + s;
            // With duration 5, time 4.5 and a step of 1, the first pass covers 4.5 to 5; then the
            // clock wraps and the second covers 0 to 0.5, leaving time_ at 0.5.
            for (int loops = 0;; ++loops) {
                const float end = std::min(to, duration);
                EmitOverInterval(from, end, end - from);
                if (to < duration) {
                    time_ = to;
                    break;
                }
                if (!main.loop) {
                    time_ = duration;
                    emitting_ = false;
                    break;
                }
                to -= duration;
                from = 0.0f;
                started_ = true;
                if (loops >= kMaxLoopsPerStep) {
                    time_ = std::fmod(to, duration);
                    break;
                }
            }
            if (emission.enabled && emission.rateOverDistance.constant() > 0.0f) {
                const core::Vector3 here = transform()->position();
                // Distance adds to the same carry as the time rate, so these particles come out at
                // the next EmitOverInterval.
                rateCarry_ += core::Vector3::Distance(here, lastPosition_) *
                              emission.rateOverDistance.constant();
                lastPosition_ = here;
            }
        }
    }
    if (playing_ && !emitting_ && ages_.empty()) {
        // Cleared before Finish because the stop action can call back into this system, for
        // example through a message handler that calls Play.
        playing_ = false;
        Finish();
    }
}

void ParticleSystem::Finish() {
    finished_ = true;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            gameObject()->SendMessage("OnParticleSystemStopped",
                                      SendMessageOptions::DontRequireReceiver);
            break;
    }
}

}  // namespace engine
