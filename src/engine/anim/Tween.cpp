/*
 * Runs time-based animations of a float, with helpers that move, scale, rotate, recolour or drive
 * a named channel. The helpers capture the start value and pass a callback to Tweens::Float, which
 * adds a shared State to the running list. Tweens::Step advances each playing State, passes the
 * eased value to its callback and finally drops the stopped ones. A Tween handle shares the same
 * State, so setters and Kill act on the running tween. Stopping only clears a flag and leaves the
 * list alone, which lets callbacks kill tweens during a step.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/render/MediaSystems.h"

namespace engine {

struct Tween::State {
    float from = 0.0f;
    float to = 1.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    float time = 0.0f;  // after the delay
    Ease ease = Ease::OutQuad;
    int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    // Tells a tween that never had an owner from one whose owner is gone, since the weak reference
    // is empty in both cases.
    bool hasOwner = false;
    Ref<Object> owner;
    std::function<void(float)> apply;
    std::function<void()> done;
    bool playing = true;
    // Stays false when a tween is stopped early without completing, so playing and complete can
    // both be false.
    bool complete = false;
};

namespace {

std::vector<std::shared_ptr<Tween::State>>& Running() {
    static std::vector<std::shared_ptr<Tween::State>> running;
    // The static initialiser registers the clearing callback once, on the first call.
    static const bool registered = [] {
        core::Statics::Register("engine::Tweens", [] { running.clear(); });
        return true;
    }();
    (void)registered;
    return running;
}

// Four parabolas that meet at height 1. The last one ends exactly there: at t = 1 it gives
// 0.015625 + 0.984375.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Value at a local time within the loops; true when the tween has reached its end.
bool Evaluate(const Tween::State& s, float& value) {
    const float d = s.duration;
    bool finished = false;
    float t = 1.0f;
    bool reversed = false;
    if (d > 0.0f) {
        // A negative loop count never satisfies the finished test, so such a tween repeats until
        // it is stopped.
        const float loopsDone = std::floor(s.time / d);
        finished = s.loops >= 0 && loopsDone >= static_cast<float>(s.loops);
        if (finished) {
            // An even number of Yoyo loops ends on a backward pass, so the final value is from,
            // not to.
            reversed = s.loopType == LoopType::Yoyo && s.loops % 2 == 0;
            t = 1.0f;
        } else {
            t = (s.time - loopsDone * d) / d;
            // Odd passes run backwards. With duration 2, time 2.5 and Yoyo, one loop is done and t
            // = 0.25; going linearly from 0 to 10, the value is 7.5 on the way back.
            reversed = s.loopType == LoopType::Yoyo && static_cast<int64_t>(loopsDone) % 2 == 1;
        }
    } else {
        // With no positive duration the tween finishes at once on its target value, even if it was
        // set to loop endlessly.
        finished = true;
    }
    const float e = EaseValue(s.ease, t);
    // The backward pass eases from its own start at to, so it is not the forward pass played in
    // reverse.
    value = reversed ? s.to + (s.from - s.to) * e : s.from + (s.to - s.from) * e;
    return finished;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Only the input is clamped. The result may leave 0..1: OutBack at t = 0.5 gives about 1.088.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
        case Ease::OutBounce:
            return BounceOut(t);
    }
    return t;
}

bool Tween::isPlaying() const {
    return state_ && state_->playing;
}
bool Tween::isComplete() const {
    return state_ && state_->complete;
}
// Counts time across all loops, without the delay.
float Tween::elapsed() const {
    return state_ ? state_->time : 0.0f;
}

void Tween::Kill(bool complete) {
    if (!state_ || !state_->playing)
        return;
    // Cleared before the callbacks run, so a Kill from inside them returns at once.
    state_->playing = false;
    if (complete) {
        // With the owner gone the final value is not applied, but the tween still counts as
        // complete and the done callback runs. Step, in contrast, drops such a tween without
        // calling done.
        const bool ownerGone = state_->hasOwner && !state_->owner;
        if (!ownerGone && state_->apply) {
            // Moves to the end of the last loop: 4 loops of 0.5 seconds give 2. An endless tween
            // has no end, so it keeps its time and applies its current value.
            state_->time = state_->loops >= 0 ? state_->duration * static_cast<float>(state_->loops)
                                              : state_->time;
            float value = state_->to;
            Evaluate(*state_, value);
            state_->apply(value);
        }
        state_->complete = true;
        if (state_->done)
            state_->done();
    }
}

// Like the other setters, does nothing on an empty handle, so a chain after a helper that failed
// to start is harmless.
Tween& Tween::SetEase(Ease ease) {
    if (state_)
        state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_)
        state_->delay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetLoops(int32_t count, LoopType type) {
    if (state_) {
        // A count of 0 is taken as 1, and a negative count means endless.
        state_->loops = count == 0 ? 1 : count;
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (state_)
        state_->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> done) {
    if (state_)
        state_->done = std::move(done);
    return *this;
}

WaitWhile Tween::Wait() const {
    // Captures the shared state, not the handle, so the wait outlives the Tween object. It also
    // ends when the tween is killed, and at once for an empty handle.
    return WaitWhile([state = state_] { return state && state->playing; });
}

// Nothing is applied here. The first value arrives in a later Step, which leaves room to chain
// setters before it. A null owner means the tween runs until it finishes or is killed.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> apply,
                    Object* owner) {
    auto s = std::make_shared<Tween::State>();
    s->from = from;
    s->to = to;
    s->duration = duration;
    s->apply = std::move(apply);
    s->hasOwner = owner != nullptr;
    s->owner = Ref<Object>(owner);
    MediaSystems::EnsureHooks();
    Running().push_back(s);
    return Tween(s);
}

Tween Tweens::MoveLocal(Transform* target, const core::Vector3& to, float duration) {
    if (target == nullptr)
        return {};
    // The start is read now, not when a delay runs out, so movement during the delay is
    // overwritten by the first step.
    const core::Vector3 from = target->localPosition();
    Ref<Transform> t(target);
    return Float(
        0.0f, 1.0f, duration,
        [t, from, to](float k) {
            // Unclamped so that an ease such as OutBack can overshoot the target.
            if (t)
                t->SetLocalPosition(core::Vector3::LerpUnclamped(from, to, k));
        },
        target);
}

Tween Tweens::Move(Transform* target, const core::Vector3& toWorld, float duration) {
    if (target == nullptr)
        return {};
    const core::Vector3 from = target->position();
    Ref<Transform> t(target);
    return Float(
        0.0f, 1.0f, duration,
        [t, from, toWorld](float k) {
            if (t)
                t->SetPosition(core::Vector3::LerpUnclamped(from, toWorld, k));
        },
        target);
}

Tween Tweens::ScaleTo(Transform* target, const core::Vector3& to, float duration) {
    if (target == nullptr)
        return {};
    const core::Vector3 from = target->localScale();
    Ref<Transform> t(target);
    return Float(
        0.0f, 1.0f, duration,
        [t, from, to](float k) {
            if (t)
                t->SetLocalScale(core::Vector3::LerpUnclamped(from, to, k));
        },
        target);
}

Tween Tweens::RotateZ(Transform* target, float toDegrees, float duration) {
    if (target == nullptr)
        return {};
    const core::Vector3 start = target->localEulerAngles();
    Ref<Transform> t(target);
    // Tweens the plain number, with no shortest way round: 350 to 10 turns back through 180. The
    // starting x and y are written on each step and override changes made to them meanwhile.
    return Float(
        start.z, toDegrees, duration,
        [t, start](float z) {
            if (t)
                t->SetLocalEulerAngles(core::Vector3(start.x, start.y, z));
        },
        target);
}

Tween Tweens::Channel(Component* target, const char* property, float to, float duration) {
    auto* animated = dynamic_cast<AnimatedProperties*>(target);
    float from = 0.0f;
    // One call both checks that the channel exists and reads the start value. A null target also
    // ends here, as its cast gives null.
    if (animated == nullptr || !animated->TryGetAnimated(property, from)) {
        core::Log::Warning("anim", std::string("tween: '") + (target ? target->name() : "null") +
                                       "' has no channel '" + property + "'");
        return {};
    }
    Ref<Component> ref(target);
    // Copied because the callback may run after the caller's text is gone.
    std::string channel(property);
    return Float(
        from, to, duration,
        [ref, channel](float v) {
            if (auto* a = dynamic_cast<AnimatedProperties*>(ref.get()))
                a->TrySetAnimated(channel, v);
        },
        target);
}

Tween Tweens::ColorTo(Component* target, const core::Color& to, float duration) {
    auto* animated = dynamic_cast<AnimatedProperties*>(target);
    core::Color from;
    // Reading "color.r" alone decides whether the target has a colour.
    if (animated == nullptr || !animated->TryGetAnimated("color.r", from.r)) {
        core::Log::Warning(
            "anim", "tween: '" + std::string(target ? target->name() : "null") + "' has no colour");
        return {};
    }
    animated->TryGetAnimated("color.g", from.g);
    animated->TryGetAnimated("color.b", from.b);
    animated->TryGetAnimated("color.a", from.a);
    Ref<Component> ref(target);
    return Float(
        0.0f, 1.0f, duration,
        [ref, from, to](float k) {
            auto* a = dynamic_cast<AnimatedProperties*>(ref.get());
            if (a == nullptr)
                return;
            const core::Color c = core::Color::LerpUnclamped(from, to, k);
            a->TrySetAnimated("color.r", c.r);
            a->TrySetAnimated("color.g", c.g);
            a->TrySetAnimated("color.b", c.b);
            a->TrySetAnimated("color.a", c.a);
        },
        target);
}

// A null owner stops all tweens, owned or not. No final value is applied and no done callback
// runs.
void Tweens::KillAll(Object* owner) {
    for (auto& s : Running()) {
        if (owner == nullptr || s->owner.get() == owner)
            s->playing = false;
    }
}

// Stopped tweens stay listed until the end of a step, so the flag is counted, not the list size.
int32_t Tweens::Count() {
    return static_cast<int32_t>(std::count_if(Running().begin(), Running().end(),
                                              [](const auto& s) { return s->playing; }));
}

void Tweens::Step() {
    // A copy: callbacks may start or kill tweens.
    const std::vector<std::shared_ptr<Tween::State>> running = Running();
    for (const auto& s : running) {
        // A callback earlier in this same step may have stopped this tween.
        if (!s->playing)
            continue;
        if (s->hasOwner && !s->owner) {
            s->playing = false;
            continue;
        }
        float dt = s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (s->delay > 0.0f) {
            const float used = std::min(s->delay, dt);
            s->delay -= used;
            // Time left over from the delay goes to the tween: a delay of 0.1 and a step of 0.25
            // start it at 0.15. Until the delay is used up, nothing is applied.
            dt -= used;
            if (s->delay > 0.0f)
                continue;
        }
        s->time += dt;
        float value = s->to;
        const bool finished = Evaluate(*s, value);
        if (s->apply)
            s->apply(value);
        // The apply callback may have killed the tween; testing playing again keeps done from
        // running a second time.
        if (finished && s->playing) {
            s->playing = false;
            s->complete = true;
            if (s->done)
                s->done();
        }
    }
    // Works on the live list, not the copy, so tweens started by callbacks are kept and get their
    // first advance in the next step.
    auto& all = Running();
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& s) { return !s->playing; }),
              all.end());
}

}  // namespace engine
