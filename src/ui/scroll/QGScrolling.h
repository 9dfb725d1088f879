#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine

// A horizontal strip that slides by itself: it rests timeBetweenSwitch seconds, then slides by
// `offset` over timeAnimSwitch seconds, step by step to its far end and back to 0 (unscaled
// time).
class QGScrolling : public engine::Behaviour {
public:
    float offset = 0.0f;
    float timeBetweenSwitch = 2.0f;
    float timeAnimSwitch = 0.5f;
    float direction = 1.0f;  // 1 slides towards negative x, -1 towards positive x
    float timer = 0.0f;
    float xInit = 0.0f;
    float xTo = 0.0f;
    bool animated = false;
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void Update() override;
    void Animate();
    void Stop();

    static void Register();

private:
    // The left-most x the strip may reach: offset - width - spacing.
    float FarEnd() const;
    void SetLocalX(float x);
};
