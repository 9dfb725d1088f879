/*
 * Plays a timed message: Show turns the graphic and the component on and zeroes the timer, then
 * Update moves and fades the text until fadeTime is used up. Hide undoes Show and, by disabling
 * the component, ends the updates. Position and opacity are both worked out from currentTimer, not
 * stepped from the frame before, so they stay together at any frame rate.
 */
#include "tutorial/TutorialTextFade.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void TutorialTextFade::Start() {
    Hide();
}

void TutorialTextFade::SetText(const std::string& text) {
    ui::SetLabel(textComponent, text);
}

void TutorialTextFade::Show() {
    if (engine::GameObject* body = graphic.get()) {
        body->SetActive(true);
    }
    SetEnabled(true);
    // The whole rise is measured from here, so place the object before Show: a later move is
    // overwritten by the next Update.
    startPosition = transform()->position();
    currentTimer = 0.0f;
    if (engine::Text* label = textComponent.get()) {
        // The fade is driven here, frame by frame in game time, so a new Show replaces one
        // still running.
        label->color.a = 1.0f;
        label->CrossFadeAlpha(1.0f, 0.0f, false);
    }
}

void TutorialTextFade::Hide() {
    if (engine::GameObject* body = graphic.get()) {
        body->SetActive(false);
    }
    SetEnabled(false);
    currentTimer = 0.0f;
}

void TutorialTextFade::Update() {
    // Tested before the timer advances, so the frame that reaches the end still shows the final
    // pose, and the message goes one Update later.
    if (currentTimer >= fadeTime) {
        if (destroyWhenFinished) {
            engine::Object::Destroy(gameObject());
        } else {
            Hide();
        }
    }
    currentTimer += engine::Time::deltaTime();
    if (engine::Text* label = textComponent.get()) {
        label->color.a =
            fadeTime > 0.0f ? std::clamp(1.0f - currentTimer / fadeTime, 0.0f, 1.0f) : 0.0f;
    }
    const core::Vector3 rise{0.0f, 50.0f, 0.0f};
    const core::Vector3 top{0.0f, 150.0f, 0.0f};
    const float first = 0.2f * fadeTime;
    // Without a duration the text goes straight to the top, which also keeps the divisions below
    // from dividing by zero.
    if (fadeTime <= 0.0f) {
        transform()->SetPosition(startPosition + top);
    } else if (currentTimer < first) {
        transform()->SetPosition(Lerp(startPosition, startPosition + rise, currentTimer / first));
    } else {
        // With fadeTime 1.5 the first stretch lasts 0.3 s. At 0.9 s, t is 0.6 / 1.2 = 0.5, so the
        // text stands 100 units up with opacity 0.4.
        const float t = std::clamp((currentTimer - first) / (0.8f * fadeTime), 0.0f, 1.0f);
        transform()->SetPosition(Lerp(startPosition + rise, startPosition + top, t));
    }
}

void TutorialTextFade::Register() {
    engine::ComponentRegistry::Register<TutorialTextFade>("TutorialTextFade")
        .Member("graphic", &TutorialTextFade::graphic)
        .Member("textComponent", &TutorialTextFade::textComponent)
        .Member("fadeTime", &TutorialTextFade::fadeTime)
        .Member("destroyWhenFinished", &TutorialTextFade::destroyWhenFinished);
}
