#pragma once

#include <memory>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Image;
class Sprite;
}  // namespace engine

// The animated pointing hand: a raised and a pressing picture, placed, shown, hidden and
// driven by one animation at a time, a repeated tap on a point or an object, or a straight
// move between two points or objects with holds at both ends. All durations are seconds of
// game time counted frame by frame; a new animation replaces the running one at once.
class HandHelper : public engine::Behaviour {
public:
    // A point or an object followed on every frame (an object gone leaves the hand where it
    // is).
    struct Target {
        Target(const core::Vector3& point) : point(point) {}  // NOLINT: a point is a target
        Target(engine::GameObject* object);                   // NOLINT: so is an object
        core::Vector3 point{0.0f, 0.0f, 0.0f};
        engine::Ref<engine::GameObject> object;
        bool followsObject = false;
        // The object's position now, or the point; false when the object is gone.
        bool Position(core::Vector3& out) const;
    };

    engine::Ref<engine::Image> graphic;
    std::shared_ptr<engine::Sprite> handUp;
    std::shared_ptr<engine::Sprite> handDown;
    // The camera the hand's world targets (points, objects other than UI) are seen through:
    // the match's, while the hand's own layer is drawn over the screen above the HUD. None:
    // such targets count in the hand's canvas space.
    engine::Ref<engine::Camera> worldCamera;

    void Show();
    void Hide();
    void StopCurrentAnimation();
    void PutUp();
    void PutDown();
    // Puts the fingertip on the target now (no animation).
    void PlaceAt(const Target& target) { Place(target, {0.0f, 0.0f, 0.0f}); }
    bool IsDone() const { return !animating; }
    bool IsVisible() const;
    // What a running tap gesture points at (false while none runs, or while the hand moves
    // between two targets): a person taps there.
    bool TapTarget(Target& out) const;
    // Runs the animation in place of the current one; its first step runs inside the call.
    // An empty routine only stops the current one.
    void StartAnimation(engine::Routine routine);

    void AnimateClickAtPosition(const core::Vector3& position, float startDuration,
                                float endDuration, bool loop);
    void AnimateClickAtPosition(engine::GameObject* target, float startDuration, float endDuration,
                                bool loop, float offsetX, float offsetY);
    void AnimateMoveLinear(const Target& startPosition, const Target& endPosition, float duration,
                           float startDuration, float endDuration, float durationBetweenLoops,
                           bool loop);

    static void Register();

private:
    engine::Routine RoutineStartAnimation(engine::Routine animation);
    engine::Routine RoutineClickAtPosition(Target target, core::Vector3 offset, float startDuration,
                                           float endDuration, bool loop);
    engine::Routine RoutineMoveLinear(Target start, Target end, float duration, float startDuration,
                                      float endDuration, float durationBetweenLoops, bool loop);
    engine::Routine CoroutineWaitAtPosition(Target target, core::Vector3 offset, float duration);
    void Place(const Target& target, const core::Vector3& offset);
    void KeepPictureOnScreen();
    void SetPicture(const std::shared_ptr<engine::Sprite>& picture);
    void SetVisible(bool visible);

    engine::Coroutine routineAnimationExecutor;
    bool animating = false;
    // The target of the tap gesture last started; tapping is false for any other gesture.
    Target tapTarget{core::Vector3(0.0f, 0.0f, 0.0f)};
    bool tapping = false;
    int32_t animationSerial = 0;
};
