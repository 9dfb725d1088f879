#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Transform;
class Component;

enum class Ease : int32_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    OutBounce,
};

// The eased fraction for t in 0..1 (OutBack overshoots on the way).
float EaseValue(Ease ease, float t);

enum class LoopType : int32_t { Restart, Yoyo };

// A handle to a running tween. Tweens step in Hook::Animators after the animators, on scaled
// time unless SetUnscaled; a tween tied to an object (its target) ends silently when the object
// is destroyed. A killed or finished tween's handle reads not playing.
class Tween {
public:
    Tween() = default;

    bool isPlaying() const;
    bool isComplete() const;  // reached its end (not killed)
    float elapsed() const;    // seconds since the delay ended, loops included
    // Ends the tween; with complete, its end value is applied and OnComplete runs.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count < 0 loops for ever; each loop lasts the duration.
    Tween& SetLoops(int32_t count, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> done);

    // For routines: co_await tween.Wait();
    WaitWhile Wait() const;

    struct State;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class Tweens {
public:
    // Calls apply(value) each step with value eased from `from` to `to` over `duration`
    // seconds (a duration of 0 or less applies `to` at the first step).
    static Tween Float(float from, float to, float duration, std::function<void(float)> apply,
                       Object* owner = nullptr);
    static Tween MoveLocal(Transform* target, const core::Vector3& to, float duration);
    static Tween Move(Transform* target, const core::Vector3& toWorld, float duration);
    static Tween ScaleTo(Transform* target, const core::Vector3& to, float duration);
    static Tween RotateZ(Transform* target, float toDegrees, float duration);
    // A channel of an AnimatedProperties component ("alpha", "color.r", "intensity" ...). An
    // empty handle (logged) when the component has no such channel.
    static Tween Channel(Component* target, const char* property, float to, float duration);
    static Tween ColorTo(Component* target, const core::Color& to, float duration);

    // Kills every tween (or those of one owner) without completing them.
    static void KillAll(Object* owner = nullptr);
    static int32_t Count();

    // The frame hook.
    static void Step();
};

}  // namespace engine
