/*
 * Runs two short-lived pooled markers: a number that rises above a piece, and a stat picture that
 * fades. Damage_Popup is driven by Update() once InitPopup() has set isInit, while PopupStat runs
 * a coroutine started by InitPopupStat(). Both measure their life in engine::Time::deltaTime() and
 * end in the shared Release() helper, so a popup object can be used again and its init method has
 * to set the state afresh.
 */
#include "match/control/hud/Damage_Popup.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Without a pool the object is only switched off, not destroyed.
void Release(engine::GameObject* go, int32_t category) {
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(category, go);
    } else {
        go->SetActive(false);
    }
}
}  // namespace

// Only a gain needs its sign added, since std::to_string already writes the minus: 25 gives "+25",
// -40 gives "-40" and 0 gives "0".
std::string Damage_Popup::DamageText(int32_t dmg) {
    return dmg > 0 ? "+" + std::to_string(dmg) : std::to_string(dmg);
}

void Damage_Popup::InitPopup(engine::Transform* _target, int32_t dmg, bool critic) {
    // The launch finds standing numbers by this name.
    gameObject()->SetName("DamagePopup");
    target = _target;
    if (auto* text = gameObject()->GetComponent<engine::Text>()) {
        text->SetText(DamageText(dmg));
        text->color = dmg > 0 ? kGain : kLoss;
    }
    // Written for normal hits too, so a reused popup that last showed a critical hit drops back
    // from 1.5 to 1.
    const float scale = critic ? 1.5f : 1.0f;
    transform()->SetLocalScale({scale, scale, 1.0f});
    timerFeedback = 0.0f;
    isInit = true;
}

void Damage_Popup::Update() {
    if (!isInit) {
        return;
    }
    if (timerFeedback < kDuration) {
        // When the followed piece is gone the number stays where it was, but the timer below still
        // runs, so the popup is released on time.
        if (engine::Transform* followed = target.get()) {
            const core::Vector3 from = followed->position();
            transform()->SetPosition(from + core::Vector3{0.0f, kRise, 0.0f} *
                                                (timerFeedback / kDuration));
        }
    }
    // Advanced after the move, so the first update places the number exactly on the piece; at
    // 0.375 s it stands 50 units above.
    timerFeedback += engine::Time::deltaTime();
    if (timerFeedback >= kDuration) {
        RemovePopup();
    }
}

void Damage_Popup::RemovePopup() {
    isInit = false;
    Release(gameObject(), Prefabs_Container::PREFAB_DAMAGE_POPUP);
}

void Damage_Popup::Register() {
    engine::ComponentRegistry::Register<Damage_Popup>("Damage_Popup");
}

void PopupStat::InitPopupStat(const std::string& statCategory, bool isBonus, bool remove) {
    (void)remove;
    if (engine::Image* image = imgStat.get()) {
        if (statCategory == "heroAttack" && !statImg.empty()) {
            image->sprite = statImg[0];
        } else if (statCategory == "life" && statImg.size() > 1) {
            image->sprite = statImg[1];
        }
    }
    if (engine::Image* image = arrow.get()) {
        // A negative y scale mirrors the arrow picture, so one sprite serves both directions.
        image->transform()->SetLocalScale({1.0f, isBonus ? 1.0f : -1.0f, 1.0f});
    }
    StartCoroutine(PopupStat_Coroutine(engine::Ref<PopupStat>(this)));
}

// Static, with the popup passed as a Ref, so that each resume can test whether the popup still
// exists before touching it.
engine::Routine PopupStat::PopupStat_Coroutine(engine::Ref<PopupStat> self) {
    float elapsed = 0.0f;
    while (self && elapsed < kDuration) {
        // Values above 1 show fully opaque: the marker holds for half a second, then fades.
        const float alpha = kDuration - elapsed;
        for (engine::Image* image : {self->imgStat.get(), self->arrow.get()}) {
            if (image != nullptr) {
                image->color.a = alpha;
            }
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (self) {
        Release(self->gameObject(), Prefabs_Container::PREFAB_POPUP_STAT);
    }
}

void PopupStat::Register() {
    engine::ComponentRegistry::Register<PopupStat>("PopupStat")
        .Member("statImg", &PopupStat::statImg)
        .Member("imgStat", &PopupStat::imgStat)
        .Member("arrow", &PopupStat::arrow);
}
