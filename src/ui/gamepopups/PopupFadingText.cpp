/*
 * Shows a line of text that stands still, then rises and fades, and finally destroys its own
 * object. Show places the notice and starts FadeOutRoutine on GameManager, or on the notice itself
 * when there is none. The routine handle and its host are kept together, so that a second Show or
 * OnDestroy can stop the running fade on the behaviour that carries it.
 */
#include "ui/gamepopups/PopupFadingText.h"

#include <algorithm>
#include <exception>

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/VornhalPopupTemplate.h"

namespace {

// Where notices show: the pop-up parent, else the first canvas, else nowhere new.
engine::Transform* NoticeParent() {
    if (engine::Ref<PopupManager> manager = PopupManager::instance()) {
        if (engine::RectTransform* parent = manager->popupParent.get()) {
            return parent;
        }
    }
    if (auto* canvas = engine::FindObjectOfType<engine::Canvas>()) {
        return canvas->transform();
    }
    return nullptr;
}

}  // namespace

// The group is optional: without one the notice still rises and goes, but its alpha does not
// change.
void PopupFadingText::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

// The fade usually runs on another behaviour, so the notice has to stop it there itself. The host
// may have gone first, in which case only the handle is cleared.
void PopupFadingText::OnDestroy() {
    if (routineFadeOut) {
        if (engine::Behaviour* host = fadeHost_.get()) {
            host->StopCoroutine(routineFadeOut);
        }
    }
    routineFadeOut = engine::Coroutine();
}

bool PopupFadingText::Show(const std::string& text, float durationStay, float durationFade) {
    return Show(text, durationStay, durationFade, {0.0f, 0.0f, 0.0f});
}

bool PopupFadingText::Show(const std::string& text, float durationStay, float durationFade,
                           const core::Vector3& position) {
    // Tested before the text, so a call with no fade time leaves the notice alive even when the
    // text is empty. It also keeps the routine from dividing by zero.
    if (durationFade <= 0.0f) {
        return false;
    }
    if (text.empty()) {
        engine::Destroy(gameObject());
        return false;
    }
    if (popupText) {
        popupText->SetText(text);
    }
    engine::Transform* t = transform();
    // Parented first, because the position and scale set below are relative to the parent. With no
    // parent found the notice stays where it was.
    if (engine::Transform* parent = NoticeParent()) {
        t->SetParent(parent, true);
    }
    t->SetPosition({0.0f, 0.0f, 0.0f});
    t->SetLocalPosition(position);
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Active before the routine starts, which matters when the notice has to host its own fade.
    gameObject()->SetActive(true);

    // A second Show restarts the fade from the new place.
    if (routineFadeOut && fadeHost_) {
        fadeHost_->StopCoroutine(routineFadeOut);
    }
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr) {
        host = this;  // no boot scene (tools, tests): the notice carries its own fade
    }
    fadeHost_ = host;
    // FadeOutRoutine takes the fade time first and the stay second, the reverse of Show; both are
    // floats, so a swap would compile.
    routineFadeOut = host->StartCoroutine(
        FadeOutRoutine(engine::Ref<PopupFadingText>(this), durationFade, durationStay));
    return true;
}

engine::Routine PopupFadingText::FadeOutRoutine(engine::Ref<PopupFadingText> notice,
                                                float durationFade, float durationStay) {
    float t = 0.0f;
    // The start is read once, and each step is computed from it and not from the last position, so
    // rounding does not add up.
    const core::Vector3 start = notice->transform()->localPosition();
    const core::Vector3 end = start + core::Vector3(0.0f, kRise, 0.0f);
    co_await engine::WaitForSeconds(durationStay);
    while (t < durationFade) {
        // Fetched anew after each wait, since the notice may have been destroyed in the meantime.
        PopupFadingText* self = notice.get();
        if (self == nullptr) {
            co_return;
        }
        t += engine::Time::deltaTime();
        // With a fade of 2 seconds, t = 0.5 gives k = 0.25: alpha 0.75 and a rise of 25 units. The
        // cap makes a long last frame, say t = 2.1, end exactly at alpha 0 and 100 units.
        const float k = std::min(t / durationFade, 1.0f);
        if (self->canvasGroup) {
            self->canvasGroup->SetAlpha(1.0f - k);
        }
        self->transform()->SetLocalPosition(start + (end - start) * k);
        co_await engine::NextFrame();
    }
    if (PopupFadingText* self = notice.get()) {
        // Cleared before the destroy, so that OnDestroy does not try to stop the routine that is
        // still executing here.
        self->routineFadeOut = engine::Coroutine();
        engine::Destroy(self->gameObject());
    }
}

void PopupFadingText::SetBackgroundColor(const core::Color& color) {
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = color;
    }
}

PopupFadingText* PopupFadingText::Create() {
    engine::Ref<VornhalPopupTemplateBehaviour> holder = VornhalPopupTemplateBehaviour::instance();
    if (!holder || holder->fadingTextTemplate.empty()) {
        core::Log::Warning("ui", "PopupFadingText: no fading-text template in the loaded scenes");
        return nullptr;
    }
    try {
        engine::GameObject* go = engine::Instantiate(holder->fadingTextTemplate.name);
        if (auto* notice = go->GetComponent<PopupFadingText>()) {
            return notice;
        }
        // An instance without the component could never remove itself, so it is destroyed at once
        // and the caller gets null.
        engine::DestroyImmediate(go);
        core::Log::Error("ui", "template " + holder->fadingTextTemplate.name +
                                   " has no PopupFadingText on its root");
    } catch (const engine::SceneLoadError& error) {
        core::Log::Error("ui", std::string("PopupFadingText: ") + error.what());
    }
    return nullptr;
}

void PopupFadingText::Register() {
    engine::ComponentRegistry::Register<PopupFadingText>("PopupFadingText")
        .Member("popupText", &PopupFadingText::popupText);
}
