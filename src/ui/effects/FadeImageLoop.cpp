/*
 * Drives the alpha of the object's Graphic from one timer that covers a fade and the hold after
 * it, then flips direction and starts over.
 */
#include "ui/effects/FadeImageLoop.h"

#include "core/Mathf.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

void FadeImageLoop::Start() {
    fadeTimer = core::Random::Visual().Range(0.0f, TIME_TO_FADE);
    // This replaces any colour given through InitColor before Start, when there is a picture.
    if (const auto* image = GetComponent<engine::Graphic>())
        baseColor = image->color;
}

void FadeImageLoop::Update() {
    // With the defaults, a timer of 0.25 gives alpha 0.25 fading in or 0.75 fading out. From 1.0
    // to 1.4 nothing is written, so the last alpha stays.
    if (fadeTimer <= TIME_TO_FADE) {
        const float from = isFadingOut ? AlphaMax : AlphaMin;
        const float to = isFadingOut ? AlphaMin : AlphaMax;
        // A fade time of 0 jumps to the end alpha.
        const float progress = TIME_TO_FADE > 0.0f ? fadeTimer / TIME_TO_FADE : 1.0f;
        if (auto* image = GetComponent<engine::Graphic>()) {
            core::Color c = baseColor;
            c.a = core::Mathf::Lerp(from, to, progress);
            image->color = c;
        }
    }
    fadeTimer += engine::Time::deltaTime();
    if (fadeTimer >= TIME_TO_FADE + TIME_TO_STAY) {
        fadeTimer = 0.0f;
        isFadingOut = !isFadingOut;
    }
}
