/*
 * Switches towers and portals on and off and runs their visual feedback: shield blink, energy link
 * removal, spawn fade and hit pips. Activation and deactivation keep two lists in step with what
 * is on the map, the tower list in PlayerControl and the portal list of a side's core. Shield and
 * link timers run on the long-lived host, not on the structure, so they keep going after the
 * structure is switched off. The fade is driven by Update through timerSpawn, while the pips
 * follow NumberHit, which must already hold the new count when the damage effects are called.
 */
#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/session/Base_Manager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Null when there is no base manager, no base object or no core on it, so callers must test the
// result. A side other than PLAYER_1 gets the second player's base.
CoreScript* SideCore(GameConstants::PLAYER_ID side) {
    const Base_Manager* bases = Base_Manager::instance.get();
    if (bases == nullptr) {
        return nullptr;
    }
    const auto& base =
        side == GameConstants::PLAYER_ID::PLAYER_1 ? bases->goPlayer1_Base : bases->goPlayer2_Base;
    return base ? base->GetComponent<CoreScript>() : nullptr;
}

// A hit pip's picture, on its image or its sprite renderer.
void SetPipPicture(engine::Transform* pip, const std::shared_ptr<engine::Sprite>& picture) {
    if (pip == nullptr || !picture) {
        return;
    }
    if (auto* image = pip->gameObject()->GetComponent<engine::Image>()) {
        image->sprite = picture;
    } else if (auto* renderer = pip->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = picture;
    }
}

// A pip switched off: the off picture, and its loss feedback shown and played.
void SwitchPipOff(engine::Transform* pip, const Prefabs_Container* pools) {
    if (pip == nullptr) {
        return;
    }
    if (pools != nullptr) {
        SetPipPicture(pip, pools->sprite_PortalHP_off);
    }
    // The loss feedback does not depend on the pools: without them the picture stays as it is, but
    // HP_Loss is still shown and played.
    if (engine::Transform* loss = pip->Find("HP_Loss")) {
        loss->gameObject()->SetActive(true);
        if (auto* animator = loss->gameObject()->GetComponent<engine::Animator>()) {
            animator->Play("Portal_HP_Loss");
        }
    }
}

const Prefabs_Container* Pools() {
    return Prefabs_Container::instance.get();
}

}  // namespace

// The shield flag matters for towers only; a portal shows its shield whatever is passed.
void TowerScript::Activate(bool activeShield) {
    if (IsPortal()) {
        ActivatePortal();
    } else {
        ActivateTower(activeShield);
    }
}

void TowerScript::Deactivate(bool particleShield) {
    if (IsPortal()) {
        DeactivatePortal();
    } else {
        DeactivateTower(particleShield);
    }
}

void TowerScript::ActivateTower(bool activeShield) {
    // False leaves the shield as it is; it does not hide one that is already shown.
    if (activeShield) {
        ui::SetShown(goShieldLinked, true);
    }
    ui::SetShown(linkedShadowSprite, true);
    ui::SetShown(linkedVolumeSprite, true);
    if (PlayerControl* control = PlayerControl::Instance()) {
        auto& list = control->towerList;
        // Activating a tower twice must not list it twice, so the list is searched by pointer
        // first.
        if (std::none_of(list.begin(), list.end(),
                         [this](const engine::Ref<TowerScript>& t) { return t.get() == this; })) {
            list.emplace_back(this);
        }
    }
    gameObject()->SetActive(true);
}

void TowerScript::ActivatePortal() {
    ui::SetShown(goShieldLinked, true);
    ui::SetShown(linkedShadowSprite, true);
    ui::SetShown(linkedVolumeSprite, true);
    if (CoreScript* core = SideCore(owner)) {
        core->AddPortal(gameObject());
    }
    gameObject()->SetActive(true);
}

void TowerScript::DeactivateTower(bool particleShield) {
    // The blink has to start before the object is switched off below, because its routine ends at
    // once when it finds the tower inactive. Without particleShield, shield and link are left
    // untouched.
    if (particleShield) {
        BlinkShieldOut(false, false);
    }
    ui::SetShown(linkedShadowSprite, false);
    ui::SetShown(linkedVolumeSprite, false);
    if (PlayerControl* control = PlayerControl::Instance()) {
        auto& list = control->towerList;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [this](const engine::Ref<TowerScript>& t) { return t.get() == this; }),
            list.end());
    }
    gameObject()->SetActive(false);
}

void TowerScript::DeactivatePortal() {
    ui::SetShown(linkedShadowSprite, false);
    ui::SetShown(linkedVolumeSprite, false);
    // Removal does not go by owner: the first player's core is tried, and the second's only when
    // the first is absent or did not hold this portal.
    CoreScript* first = SideCore(GameConstants::PLAYER_ID::PLAYER_1);
    if (first == nullptr || !first->RemovePortal(gameObject())) {
        if (CoreScript* second = SideCore(GameConstants::PLAYER_ID::PLAYER_2)) {
            second->RemovePortal(gameObject());
        }
    }
    gameObject()->SetActive(false);
}

void TowerScript::SetLinkTowerParticleBeforeRemovingShield(engine::GameObject* particle,
                                                           bool destroy) {
    (void)particle;
    if (imgLinksTower && ArenaSession::LongLivedHost() != nullptr) {
        // The tower and the flag are passed as parameters because a coroutine keeps copies of its
        // parameters, while captures would live in the lambda object, which is gone after this
        // statement.
        ArenaSession::LongLivedHost()->StartCoroutine(
            [](engine::Ref<TowerScript> tower, bool destroyLink) -> engine::Routine {
                // The link's burst plays for 1.5 s, then the link goes.
                co_await engine::WaitForSeconds(1.5f);
                // Passing false for coreDestroyed adds that routine's own 5 s wait, so the link
                // disappears about 6.5 s after the call.
                co_await RoutineDestroyEnergyLink(tower, destroyLink, false);
            }(engine::Ref<TowerScript>(this), destroy));
    }
}

// Hides the link and, if asked, destroys it. With coreDestroyed set there is no wait.
engine::Routine TowerScript::RoutineDestroyEnergyLink(engine::Ref<TowerScript> tower, bool destroy,
                                                      bool coreDestroyed) {
    if (!coreDestroyed) {
        co_await engine::WaitForSeconds(5.0f);
    }
    // Tested after the wait, since the tower or its link may have been destroyed in the meantime.
    if (!tower || !tower->imgLinksTower) {
        co_return;
    }
    tower->imgLinksTower->SetActive(false);
    if (destroy) {
        engine::Destroy(tower->imgLinksTower.get());
    }
}

// The two flags are independent: the first decides whether the link is destroyed or just hidden,
// the second does the same for the shield.
void TowerScript::BlinkShieldOut(bool destroyParticle, bool destroyShield) {
    SetLinkTowerParticleBeforeRemovingShield(nullptr, destroyParticle);
    if (goShieldLinked && ArenaSession::LongLivedHost() != nullptr) {
        ArenaSession::LongLivedHost()->StartCoroutine(
            BlinkPortalShield(engine::Ref<TowerScript>(this), goShieldLinked, destroyShield));
    }
}

// Holds its own reference to the shield, so once begun the blink needs only the shield to exist;
// the tower is checked at the start and not again.
engine::Routine TowerScript::BlinkPortalShield(engine::Ref<TowerScript> tower,
                                               engine::Ref<engine::GameObject> shield,
                                               bool destroyObjects) {
    if (!tower || !tower->gameObject()->activeInHierarchy() || !shield) {
        co_return;
    }
    int32_t count = 0;
    float elapsed = 0.0f;
    // Thirty steps of 0.1 s make a blink of about 3 s. A frame advances one step at most, so
    // frames longer than 0.1 s stretch it.
    while (count < 30) {
        if (!shield) {
            co_return;
        }
        // Even steps hide and odd steps show, so the blink opens with the shield hidden.
        shield->SetActive(count % 2 == 1);
        elapsed += engine::Time::deltaTime();
        if (elapsed >= 0.1f) {
            ++count;
            // The remainder is carried over to keep the pace: a step reached at 0.12 s starts the
            // next one at 0.02 s.
            elapsed -= 0.1f;
        }
        co_await engine::NextFrame{};
    }
    if (shield) {
        // The last step, 29, is odd and leaves the shield shown, so it has to be hidden here.
        shield->SetActive(false);
        if (destroyObjects) {
            engine::Destroy(shield.get());
        }
    }
    co_await engine::NextFrame{};
}

void TowerScript::Spawn() {
    if (engine::Transform* image = transform()->Find("Image")) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            picture->color.a = 0.0f;
        }
    }
    // Any value other than -1 arms the fade in Update; zero starts it from the beginning.
    timerSpawn = 0.0f;
}

void TowerScript::Update() {
    // -1 marks that no fade is running. The exact comparison works because that literal is what
    // gets stored below.
    if (timerSpawn == -1.0f) {
        return;
    }
    const float t = timerSpawn + engine::Time::deltaTime();
    if (engine::Transform* image = transform()->Find("Image")) {
        if (auto* picture = image->GetComponent<engine::Image>()) {
            // Alpha grows linearly and is capped at 1, so a long frame cannot overshoot. Halfway
            // through SPAWN_ANIM_TIME it is 0.5.
            picture->color.a = std::min(t / SPAWN_ANIM_TIME, 1.0f);
        }
    }
    timerSpawn = t / SPAWN_ANIM_TIME >= 1.0f ? -1.0f : t;
}

// Two waits of 0.25 s, so the normal picture and the link appear about 0.5 s after the call. The
// reference is tested after each wait because the tower may be gone by then.
void TowerScript::LaunchSpawnAnim() {
    engine::Transform* image = transform()->Find("Image");
    imgNormal = image != nullptr ? image->gameObject() : nullptr;
    StartCoroutine([](engine::Ref<TowerScript> self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.25f);
        if (self) {
            self->SpawnAnim1();
        }
        co_await engine::WaitForSeconds(0.25f);
        if (self) {
            self->EndSpawnAnim();
        }
    }(engine::Ref<TowerScript>(this)));
}

void TowerScript::SpawnAnim1() {
    // The intermediate picture of the spawn animation is the scene's.
}

void TowerScript::EndSpawnAnim() {
    ui::SetShown(imgNormal, true);
    ui::SetShown(imgLinksTower, true);
}

// Feedback for a structure with two pips. At one hit the first goes off and the second turns to
// the danger picture; at other counts the pictures stay, but the delayed hiding of the loss
// effects is still started.
void TowerScript::StopDamageEffect() {
    if (NumberHit == 1) {
        SwitchPipOff(transform()->Find("Img_HP_1"), Pools());
        if (const Prefabs_Container* pools = Pools()) {
            SetPipPicture(transform()->Find("Img_HP_2"), pools->sprite_PortalHP_danger);
        }
    }
    StartCoroutine([](engine::Ref<TowerScript> self) -> engine::Routine {
        co_await engine::WaitForSeconds(2.0f);
        if (!self) {
            co_return;
        }
        for (const char* pip : {"Img_HP_1/HP_Loss", "Img_HP_2/HP_Loss"}) {
            if (engine::Transform* loss = self->transform()->Find(pip)) {
                loss->gameObject()->SetActive(false);
            }
        }
    }(engine::Ref<TowerScript>(this)));
}

// Feedback for three pips. After one hit, pip 1 goes off and pips 2 and 3 look damaged; after two,
// pips 1 and 2 are off and pip 3 shows danger.
void TowerScript::StopDamageEffect_Tower() {
    const Prefabs_Container* pools = Pools();
    const bool tower = mapPosition == TOWER_MAP_POSTION::TOWER_BOTTOM ||
                       mapPosition == TOWER_MAP_POSTION::TOWER_TOP;
    // Stays null for counts other than 1 and 2, which keeps the impact light from being lit.
    const core::Color* light = nullptr;
    if (NumberHit == 2) {
        if (pools != nullptr) {
            // Only the picture is set for pip 1 here, so its loss effect, played at the first hit,
            // is not replayed along with pip 2's.
            SetPipPicture(transform()->Find("Img_HP_1"), pools->sprite_PortalHP_off);
            SetPipPicture(transform()->Find("Img_HP_3"), pools->sprite_PortalHP_danger);
        }
        SwitchPipOff(transform()->Find("Img_HP_2"), pools);
        light = &ImpactColor3;
    } else if (NumberHit == 1) {
        SwitchPipOff(transform()->Find("Img_HP_1"), pools);
        if (pools != nullptr) {
            SetPipPicture(transform()->Find("Img_HP_2"), pools->sprite_PortalHP_damaged);
            SetPipPicture(transform()->Find("Img_HP_3"), pools->sprite_PortalHP_damaged);
        }
        light = &ImpactColor2;
    }
    // The light is limited to the two tower positions, and its colour tells the first hit from the
    // second.
    if (tower && light != nullptr && ImpactLight) {
        ImpactLight->SetActive(true);
        if (auto* lamp = ImpactLight->GetComponent<engine::Light2D>()) {
            lamp->color = *light;
        }
    }
    StartCoroutine([](engine::Ref<TowerScript> self) -> engine::Routine {
        co_await engine::WaitForSeconds(1.0f);
        if (self) {
            self->StopHPLight_Tower();
        }
    }(engine::Ref<TowerScript>(this)));
}

void TowerScript::StopHPLight_Tower() {
    ui::SetShown(ImpactLight, false);
}

void TowerScript::DesactivateDamagePortal() {
    ui::SetShown(damagePortal, false);
}

void TowerScript::OnBeginTurn() {
    ui::SetChildShown(transform(), "Target", false);
}
