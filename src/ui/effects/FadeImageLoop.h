#pragma once

#include "core/Color.h"
#include "engine/Behaviour.h"

// An image that fades in over TIME_TO_FADE seconds, holds for TIME_TO_STAY, fades out, holds,
// and so on. Each loop starts at a random point of its first fade so that several loops on a
// screen do not beat together.
class FadeImageLoop : public engine::Behaviour {
public:
    float TIME_TO_FADE = 1.0f;
    float TIME_TO_STAY = 0.4f;
    float AlphaMax = 1.0f;
    float AlphaMin = 0.0f;
    float fadeTimer = 0.0f;
    bool isFadingOut = false;
    core::Color baseColor;

    void Start() override;
    void Update() override;

    void InitColor(const core::Color& _color) { baseColor = _color; }
};
