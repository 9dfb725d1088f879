#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// The power's icon shown over a hero or a jungle camp: it stays upright, shrinks from 300 to 5
// while fading to 0.3 alpha over 1.5 scaled seconds, then goes back to its pool.
class GPE_GenericFeedback : public engine::Behaviour {
public:
    static constexpr float kLifetime = 1.5f;
    static constexpr float kStartSize = 300.0f;
    static constexpr float kEndSize = 5.0f;
    static constexpr float kEndAlpha = 0.3f;

    engine::Ref<engine::RectTransform> childRectTransform;  // holds the icon
    float timerFeedback = 0.0f;
    bool isInit = false;

    // Its icon child ("Icon", a picture and its loader), made when missing.
    void Awake() override;
    void InitFeedback(engine::Transform* _parentTransform, const std::string& _imageName);
    void Update() override;
    void Step(float dt);

    // Places one over `parent` (nothing without a pool).
    static void Show(engine::Transform* parent, const std::string& imageName);

    static void Register();
};
