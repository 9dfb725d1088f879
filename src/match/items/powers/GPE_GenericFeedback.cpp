/*
 * Plays a shrinking, fading power icon over a parent transform. Show takes an object from the pool
 * and hands it to InitFeedback, which attaches it to the parent and resets what the last run
 * changed; Step then derives size and alpha from timerFeedback and returns the object to the pool
 * when the time is up.
 */
#include "match/items/powers/GPE_GenericFeedback.h"

#include <algorithm>

#include "app/pictures/AsyncImage.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Mathf.h"
#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "match/items/powers/PowerContext.h"

namespace {
engine::RectTransform* Rect(engine::Transform* t) {
    // Gives null for a null transform or one that is not a RectTransform, so callers test the
    // result before sizing.
    return dynamic_cast<engine::RectTransform*>(t);
}
}  // namespace

void GPE_GenericFeedback::Show(engine::Transform* parent, const std::string& imageName) {
    if (parent == nullptr) {
        return;
    }
    engine::GameObject* go = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ENTITY_GENERIC_FEEDBACK, parent->position());
    // Without an object from the pool the effect is simply dropped; nothing is reported to the
    // caller.
    if (go == nullptr) {
        return;
    }
    if (GPE_GenericFeedback* feedback = powerctx::Ensure<GPE_GenericFeedback>(go)) {
        feedback->InitFeedback(parent, imageName);
    }
}

void GPE_GenericFeedback::Awake() {
    // A child that is already assigned is used as it is, and no picture or loader is added to it
    // here.
    if (!childRectTransform) {
        engine::GameObject* icon = powerctx::UIChild(transform(), "Icon");
        powerctx::Part<engine::RawImage>(icon);
        powerctx::Part<AsyncImage>(icon);
        childRectTransform = Rect(icon->transform());
    }
}

void GPE_GenericFeedback::InitFeedback(engine::Transform* _parentTransform,
                                       const std::string& _imageName) {
    transform()->SetParent(_parentTransform, false);
    // Centres the icon on its new parent, so it must follow SetParent.
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (childRectTransform) {
        engine::GameObject* child = childRectTransform->gameObject();
        if (AsyncImage* loader = child->GetComponent<AsyncImage>()) {
            loader->SetImage("entity/icon", _imageName, 1, "png");
        }
        if (engine::RawImage* image = child->GetComponent<engine::RawImage>()) {
            // The last run left the icon small and half transparent, so colour and both sizes are
            // put back before the timer restarts.
            image->color = core::Color::white();
        }
        childRectTransform->SetSizeDelta({kStartSize, kStartSize});
    }
    if (engine::RectTransform* own = Rect(transform())) {
        own->SetSizeDelta({kStartSize, kStartSize});
    }
    timerFeedback = 0.0f;
    isInit = true;
}

void GPE_GenericFeedback::Update() {
    Step(engine::Time::deltaTime());
}

void GPE_GenericFeedback::Step(float dt) {
    // Repeated in every frame, before the isInit test, because a turning parent would otherwise
    // turn the icon with it.
    transform()->SetRotation(core::Quaternion::Identity());
    if (!isInit) {
        return;
    }
    // At 0.75 s t is 0.5, which gives a size of 152.5 and an alpha of 0.65.
    const float t = std::clamp(timerFeedback / kLifetime, 0.0f, 1.0f);
    const float s = core::Mathf::Lerp(kStartSize, kEndSize, t);
    const float a = core::Mathf::Lerp(1.0f, kEndAlpha, t);
    if (engine::RectTransform* own = Rect(transform())) {
        own->SetSizeDelta({s, s});
    }
    if (childRectTransform) {
        childRectTransform->SetSizeDelta({s, s});
        if (engine::RawImage* image =
                childRectTransform->gameObject()->GetComponent<engine::RawImage>()) {
            image->color = core::Color{1.0f, 1.0f, 1.0f, a};
        }
    }
    timerFeedback += dt;
    // The timer is tested after it advances, so the exact end values need not be drawn. With steps
    // of 0.5 s the last frame drawn is at 1.0 s, with a size of about 103, and the object leaves
    // in that same call.
    if (timerFeedback >= kLifetime) {
        isInit = false;
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_GENERIC_FEEDBACK, gameObject());
    }
}

void GPE_GenericFeedback::Register() {
    engine::ComponentRegistry::Register<GPE_GenericFeedback>("GPE_GenericFeedback")
        .Member("childRectTransform", &GPE_GenericFeedback::childRectTransform);
}
