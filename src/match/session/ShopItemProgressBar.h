#pragma once

#include <functional>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

// A vertical gauge: the filler's height is the share of totalHeight. Animated, it moves to a
// share over delayToProgress seconds with the round's earned resources of the icon template's
// kind dropping into it (gold or keys, with their sound), then clears the icons. Nothing in the
// code calls it: scenes bind its operations.
class ShopItemProgressBar : public engine::Behaviour {
public:
    using OnAnimateProgressTo = std::function<void()>;

    float totalHeight = 100.0f;
    engine::Ref<engine::RectTransform> progressFiller;
    float delayToProgress = 0.5f;
    // The icon of a match resource (it carries a ResourceItem telling its kind).
    engine::Ref<engine::GameObject> resourceIconTemplate;
    float currentPercent = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> resourcesTab;
    std::vector<core::Vector3> orginPosTab;

    void Awake() override;

    void SetProgress(float percent);
    void AnimateProgressTo(float percent) { AnimateProgressTo(percent, {}); }
    void AnimateProgressTo(float percent, OnAnimateProgressTo callback);
    void AnimateProgressToExp(float percent, float delay);

    // "SetProgress" and "AnimateProgressTo", for the scene's calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    engine::Routine Fill(float target, OnAnimateProgressTo callback);
    engine::Routine Drop(int32_t index, int32_t count);
    engine::Routine FillExp(float target, float delay, OnAnimateProgressTo callback);

    engine::Coroutine fillRoutine_;
};
