#include "tutorial/HandHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// A target seen otherwise than the hand's canvas: a UI object of another canvas (the
// match's HUD does not turn, the tutorial layer is seen through the match camera, which
// turns for side 2: the HUD button's world point put the hand at the mirrored place on the
// screen), or a world target seen through `worldCamera` while the hand's layer is drawn over
// the screen (above the HUD, which covered the shop hand of beginner match 6). The two meet in
// screen points; the offset counts in the hand's canvas units on the screen.
bool PlaceOverOtherCanvas(engine::Transform& hand, const HandHelper::Target& target,
                          const core::Vector3& offset, const engine::Camera* worldCamera) {
    engine::GameObject* go = target.followsObject ? target.object.get() : nullptr;
    auto* rect = go != nullptr ? go->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* own = engine::Canvas::RootCanvasOf(hand.gameObject());
    if (own == nullptr) {
        return false;
    }
    core::Vector2 middle;
    if (rect != nullptr) {
        const engine::Canvas* theirs = engine::Canvas::RootCanvasOf(go);
        if (theirs == nullptr || own == theirs) {
            return false;
        }
        middle = engine::RectTransformUtility::ScreenRect(*rect).center();
    } else {
        core::Vector3 world;
        if (worldCamera == nullptr || worldCamera == own->viewCamera() || !target.Position(world)) {
            return false;
        }
        middle = core::Vector2(worldCamera->WorldToScreenPoint(world));
    }
    const float scale = own->scaleFactor();
    const engine::Camera* camera = own->viewCamera();
    const core::Vector3 screen(middle.x + offset.x * scale, middle.y + offset.y * scale,
                               camera != nullptr ? own->planeDistance : 0.0f);
    hand.SetPosition(camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen);
    return true;
}

}  // namespace

HandHelper::Target::Target(engine::GameObject* target) : object(target), followsObject(true) {}

bool HandHelper::Target::Position(core::Vector3& out) const {
    if (!followsObject) {
        out = point;
        return true;
    }
    engine::GameObject* go = object.get();
    if (go == nullptr) {
        return false;
    }
    // A UI object is pressed in the middle of its box, wherever its pivot stands.
    if (auto* rect = go->GetComponent<engine::RectTransform>()) {
        const engine::RectTransformUtility::Corners corners =
            engine::RectTransformUtility::GetWorldCorners(*rect);
        out = (corners[0] + corners[2]) * 0.5f;
        return true;
    }
    out = go->transform()->position();
    return true;
}

void HandHelper::SetVisible(bool visible) {
    ui::SetShown(graphic, visible);
}

bool HandHelper::IsVisible() const {
    const engine::Image* image = graphic.get();
    return image != nullptr && image->gameObject()->activeSelf();
}

void HandHelper::SetPicture(const std::shared_ptr<engine::Sprite>& picture) {
    if (engine::Image* image = graphic.get()) {
        image->sprite = picture;
    }
}

void HandHelper::Show() {
    SetVisible(true);
}

void HandHelper::Hide() {
    StopCurrentAnimation();
    SetVisible(false);
}

bool HandHelper::TapTarget(Target& out) const {
    if (!animating || !tapping) {
        return false;
    }
    out = tapTarget;
    return true;
}

void HandHelper::StopCurrentAnimation() {
    ++animationSerial;
    tapping = false;
    if (routineAnimationExecutor) {
        StopCoroutine(routineAnimationExecutor);
    }
    routineAnimationExecutor = engine::Coroutine();
    animating = false;
}

void HandHelper::PutUp() {
    SetPicture(handUp);
}

void HandHelper::PutDown() {
    SetPicture(handDown);
}

void HandHelper::StartAnimation(engine::Routine routine) {
    StopCurrentAnimation();
    if (!routine.valid()) {
        return;
    }
    animating = true;
    const int32_t serial = animationSerial;
    routineAnimationExecutor = StartCoroutine(RoutineStartAnimation(std::move(routine)));
    // An animation that ended inside the call (nothing to wait for) is done already.
    if (serial == animationSerial && !routineAnimationExecutor) {
        animating = false;
    }
}

engine::Routine HandHelper::RoutineStartAnimation(engine::Routine animation) {
    const int32_t serial = animationSerial;
    co_await std::move(animation);
    if (serial == animationSerial) {
        animating = false;
        routineAnimationExecutor = engine::Coroutine();
    }
}

void HandHelper::Place(const Target& target, const core::Vector3& offset) {
    core::Vector3 position;
    if (!PlaceOverOtherCanvas(*transform(), target, offset, worldCamera.get()) &&
        target.Position(position)) {
        transform()->SetPosition(position + offset);
    }
    KeepPictureOnScreen();
}

// The fingertip sits at the picture's pivot, the hand below it: at a target near the screen's
// edge (the navigation bar's tabs at the bottom) the picture is turned over, so that the hand
// comes from the other side with its fingertip still on the target. Each place starts from the
// picture the right way round: one turned over for an earlier target stays so only where it
// must.
void HandHelper::KeepPictureOnScreen() {
    engine::Image* image = graphic.get();
    auto* rect = image != nullptr ? image->rectTransform() : nullptr;
    if (rect == nullptr) {
        return;
    }
    const core::Vector3 upright = rect->localScale();
    rect->SetLocalScale({std::fabs(upright.x), std::fabs(upright.y), upright.z});
    const auto outside = [rect](bool vertical) {
        const core::Rect box = engine::RectTransformUtility::ScreenRect(*rect);
        const float size =
            static_cast<float>(vertical ? engine::Screen::height() : engine::Screen::width());
        const float low = vertical ? box.y : box.x;
        const float extent = vertical ? box.height : box.width;
        return low < -0.5f || low + extent > size + 0.5f;
    };
    for (const bool vertical : {true, false}) {
        if (!outside(vertical)) {
            continue;
        }
        core::Vector3 scale = rect->localScale();
        (vertical ? scale.y : scale.x) *= -1.0f;
        rect->SetLocalScale(scale);
        if (outside(vertical)) {
            (vertical ? scale.y : scale.x) *= -1.0f;  // no better turned over
            rect->SetLocalScale(scale);
        }
    }
}

engine::Routine HandHelper::CoroutineWaitAtPosition(Target target, core::Vector3 offset,
                                                    float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        Place(target, offset);
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
}

void HandHelper::AnimateClickAtPosition(const core::Vector3& position, float startDuration,
                                        float endDuration, bool loop) {
    StartAnimation(RoutineClickAtPosition(Target(position), {0.0f, 0.0f, 0.0f}, startDuration,
                                          endDuration, loop));
    tapTarget = Target(position);
    tapping = animating;
}

void HandHelper::AnimateClickAtPosition(engine::GameObject* target, float startDuration,
                                        float endDuration, bool loop, float offsetX,
                                        float offsetY) {
    StartAnimation(RoutineClickAtPosition(Target(target), {offsetX, offsetY, 0.0f}, startDuration,
                                          endDuration, loop));
    tapTarget = Target(target);
    tapping = animating;
}

void HandHelper::AnimateMoveLinear(const Target& startPosition, const Target& endPosition,
                                   float duration, float startDuration, float endDuration,
                                   float durationBetweenLoops, bool loop) {
    StartAnimation(RoutineMoveLinear(startPosition, endPosition, duration, startDuration,
                                     endDuration, durationBetweenLoops, loop));
}

engine::Routine HandHelper::RoutineClickAtPosition(Target target, core::Vector3 offset,
                                                   float startDuration, float endDuration,
                                                   bool loop) {
    do {
        Place(target, offset);
        PutUp();
        Show();
        co_await CoroutineWaitAtPosition(target, offset, startDuration);
        PutDown();
        co_await CoroutineWaitAtPosition(target, offset, endDuration);
        if (loop && startDuration <= 0.0f && endDuration <= 0.0f) {
            // Without any hold a looping tap would never give the frame back.
            co_await engine::NextFrame();
        }
    } while (loop);
}

engine::Routine HandHelper::RoutineMoveLinear(Target start, Target end, float duration,
                                              float startDuration, float endDuration,
                                              float durationBetweenLoops, bool loop) {
    const core::Vector3 none{0.0f, 0.0f, 0.0f};
    do {
        Show();
        if (startDuration > 0.0f) {
            co_await CoroutineWaitAtPosition(start, none, startDuration);
        }
        float timer = 0.0f;
        while (true) {
            const float progress =
                duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
            core::Vector3 from;
            core::Vector3 to;
            const bool hasFrom = start.Position(from);
            const bool hasTo = end.Position(to);
            if (hasFrom && hasTo) {
                transform()->SetPosition(from + (to - from) * progress);
                KeepPictureOnScreen();
            }
            co_await engine::NextFrame();
            if (progress >= 1.0f) {
                break;
            }
            timer += engine::Time::deltaTime();
        }
        if (endDuration > 0.0f) {
            co_await CoroutineWaitAtPosition(end, none, endDuration);
        }
        if (loop && durationBetweenLoops > 0.0f) {
            float pause = 0.0f;
            while (pause < durationBetweenLoops) {
                co_await engine::NextFrame();
                pause += engine::Time::deltaTime();
            }
        }
    } while (loop);
}

void HandHelper::Register() {
    engine::ComponentRegistry::Register<HandHelper>("HandHelper")
        .Member("graphic", &HandHelper::graphic)
        .Member("handUp", &HandHelper::handUp)
        .Member("handDown", &HandHelper::handDown);
}
