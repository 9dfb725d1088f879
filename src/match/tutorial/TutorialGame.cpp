/*
 * Passes the events of a match on to the registered tutorial listeners and switches parts of the
 * arena on or off for the tutorial's steps. The hooks hand their event to Deliver, which calls the
 * listeners in the order they registered; the fall of a core is the exception, as it needs one
 * answer and asks the first listener. Awake installs a single object as the current one and
 * OnDestroy withdraws it. The switches work on the scene references bound in Register and on the
 * tower lists of PlayerControl, while the heroes out of play are kept in a list that the movement
 * and invincibility questions read.
 */
#include "match/tutorial/TutorialGame.h"

#include <algorithm>
#include <initializer_list>

#include "core/Statics.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Obstacle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"
#include "ui/widgets/WidgetSteps.h"

engine::Ref<TutorialGame> TutorialGame::instance;

namespace {
// The lambda runs during static initialisation and registers the reset; the constant exists only
// to make that happen.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("TutorialGame::instance", [] { TutorialGame::instance.reset(); });
    return true;
}();

// The list holds pointers because an initializer_list cannot hold references, and copying each Ref
// is needless. An empty Ref is skipped, so the other groups are still switched when one is not
// set.
void SetGroups(std::initializer_list<const engine::Ref<ObstacleGroup>*> groups, bool enabled) {
    for (const engine::Ref<ObstacleGroup>* group : groups) {
        if (ObstacleGroup* g = group->get()) {
            g->SetEnabled(enabled);
        }
    }
}

void SetObjects(std::initializer_list<const engine::Ref<engine::GameObject>*> objects,
                bool active) {
    for (const engine::Ref<engine::GameObject>* object : objects) {
        ui::SetShown(*object, active);
    }
}
}  // namespace

// Null outside a tutorial even when the object is in the scene, so one null test tells a caller
// both that a tutorial runs and that there is a hub to call.
TutorialGame* TutorialGame::InTutorial() {
    return GameConstants::isTutorial ? instance.get() : nullptr;
}

// The first object stays the current one. A later one asks for its own destruction and returns
// before it can replace the instance or the installed hub.
void TutorialGame::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    TutorialGameHub::Install(this);
}

void TutorialGame::Start() {
    // Keeps a duplicate turned away in Awake from handing its own camera to the tutorial layer.
    if (instance.get() == this) {
        StartCoroutine(PlaceTutorialLayer());
    }
}

// Moves the tutorial layer from wherever it was drawn to the match camera. The manager belongs to
// the tutorial and not to this object, so it may be missing, in which case there is nothing to
// place.
engine::Routine TutorialGame::PlaceTutorialLayer() {
    TutorialManager* manager = TutorialManager::_instance.get();
    if (manager == nullptr) {
        co_return;
    }
    if (engine::GameObject* layer = manager->tutorialCanvas.get()) {
        if (auto* canvas = layer->GetComponent<engine::Canvas>()) {
            // Mode and camera are both set before the placement is updated, so that it is worked
            // out from the new values.
            canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = mainCamera;
            canvas->UpdateRootPlacement();
        }
    }
    if (HandHelper* hand = manager->hand.get()) {
        hand->worldCamera = mainCamera;
    }
    co_await engine::NextFrame();
    // The manager may have gone during the frame's wait, so the earlier pointer is replaced before
    // it is used.
    if (manager = TutorialManager::_instance.get(); manager == nullptr) {
        co_return;
    }
    if (HandHelper* hand = manager->hand.get()) {
        // Only the depth is cleared, which puts the hand in the plane of its parent; x and y stay.
        // The scale is an absolute value, so placing the layer again does not make the hand grow
        // further.
        const core::Vector3 at = hand->transform()->localPosition();
        hand->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        hand->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    }
}

void TutorialGame::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the object that stayed. The hub is
    // withdrawn only while it still points here, so that one installed since is left in place.
    if (instance == this) {
        instance.reset();
        if (TutorialGameHub::Current() == this) {
            TutorialGameHub::Install(nullptr);
        }
    }
}

// --- Registration ---

void TutorialGame::RegisterListener(TutorialGameListener* listener) {
    // Null is ignored, and so is a listener already in the list, which would otherwise hear each
    // event twice. The pointers are not owned: a listener must unregister before it is destroyed,
    // and must not be destroyed during a delivery, whose copy still holds it. The order of
    // registration matters to OnCoreDestroyed.
    if (listener == nullptr ||
        std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) {
        return;
    }
    listeners.push_back(listener);
}

void TutorialGame::UnregisterListener(TutorialGameListener* listener) {
    // An unknown or null listener is simply not found, so unregistering twice has no effect.
    // Erasing keeps the order of the others, and with it who comes first for OnCoreDestroyed.
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) {
        listeners.erase(found);
    }
}

// --- Hooks ---

template <class... Params, class... Args>
void TutorialGame::Deliver(void (TutorialGameListener::*hook)(Params...), Args&&... args) {
    // A copy: a listener that registers or unregisters (itself or another) inside the hook
    // changes the set from the next hook on, and this delivery reaches everyone it started with.
    const std::vector<TutorialGameListener*> copy = listeners;
    // The arguments are passed by name and not forwarded: forwarding could let the first listener
    // move a value away and leave the next ones an empty one.
    for (TutorialGameListener* listener : copy) {
        (listener->*hook)(args...);
    }
}

void TutorialGame::OnSelectHero(engine::GameObject* hero) {
    Deliver(&TutorialGameListener::OnSelectHero, hero);
}
void TutorialGame::OnPointerUp() {
    Deliver(&TutorialGameListener::OnPointerUp);
}
void TutorialGame::OnHeroBeginMove() {
    Deliver(&TutorialGameListener::OnHeroBeginMove);
}
void TutorialGame::OnHeroEndMove() {
    Deliver(&TutorialGameListener::OnHeroEndMove);
}
void TutorialGame::OnTowerHit(TowerScript* tower) {
    Deliver(&TutorialGameListener::OnTowerHit, tower);
}
void TutorialGame::OnTowerDestroyed(TowerScript* tower) {
    Deliver(&TutorialGameListener::OnTowerDestroyed, tower);
}
void TutorialGame::OnPortalHit(TowerScript* portal) {
    Deliver(&TutorialGameListener::OnPortalHit, portal);
}
void TutorialGame::OnPortalDestroyed(TowerScript* portal) {
    Deliver(&TutorialGameListener::OnPortalDestroyed, portal);
}
void TutorialGame::OnCoreHit() {
    Deliver(&TutorialGameListener::OnCoreHit);
}
void TutorialGame::OnGameReady() {
    Deliver(&TutorialGameListener::OnGameReady);
}

// Deliver drops return values, so this hook makes its own call. The listener registered first
// decides alone and the others do not hear of the core. With nobody registered the answer is true,
// the same one that lets a match end normally.
bool TutorialGame::OnCoreDestroyed(CoreScript* core) {
    const std::vector<TutorialGameListener*> copy = listeners;
    if (copy.empty()) {
        return true;
    }
    return copy.front()->OnCoreDestroyed(core);
}

void TutorialGame::OnHeroKilled(HeroScript* hero) {
    Deliver(&TutorialGameListener::OnHeroKilled, hero);
}
void TutorialGame::OnHeroCheckNextMove(HeroScript* hero) {
    Deliver(&TutorialGameListener::OnHeroCheckNextMove, hero);
}
void TutorialGame::OnRoundManagerInit() {
    Deliver(&TutorialGameListener::OnRoundManagerInit);
}
void TutorialGame::OnQTEShow(SpellBase* spell) {
    Deliver(&TutorialGameListener::OnQTEShow, spell);
}
void TutorialGame::OnQTESuccess(SpellBase* spell) {
    Deliver(&TutorialGameListener::OnQTESuccess, spell);
}
void TutorialGame::OnQTEFailed(SpellBase* spell) {
    Deliver(&TutorialGameListener::OnQTEFailed, spell);
}
void TutorialGame::OnTutorialConfig(const core::Value& param) {
    Deliver(&TutorialGameListener::OnTutorialConfig, param);
}
void TutorialGame::OnLaunchGame(Game* game) {
    Deliver(&TutorialGameListener::OnLaunchGame, game);
}
void TutorialGame::OnLaunchRound(PLAYER_ID player, int32_t turn) {
    Deliver(&TutorialGameListener::OnLaunchRound, player, turn);
}
void TutorialGame::OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) {
    Deliver(&TutorialGameListener::OnHeroUseBumper, hero, bumper);
}
void TutorialGame::OnGoldObtained(int32_t newGoldBalance) {
    Deliver(&TutorialGameListener::OnGoldObtained, newGoldBalance);
}
void TutorialGame::OnSelectedItem(MenuItem_Item* item) {
    Deliver(&TutorialGameListener::OnSelectedItem, item);
}
void TutorialGame::OnUnselectedItem(MenuItem_Item* item) {
    Deliver(&TutorialGameListener::OnUnselectedItem, item);
}
void TutorialGame::OnItemActivation(MenuItem_Item* item) {
    Deliver(&TutorialGameListener::OnItemActivation, item);
}
void TutorialGame::OnShowMenuItem() {
    Deliver(&TutorialGameListener::OnShowMenuItem);
}
void TutorialGame::OnHideMenuItem() {
    Deliver(&TutorialGameListener::OnHideMenuItem);
}
void TutorialGame::OnSetMenuItemVisibility(PLAYER_ID player) {
    Deliver(&TutorialGameListener::OnSetMenuItemVisibility, player);
}
void TutorialGame::OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
    Deliver(&TutorialGameListener::OnHeroTakeJungle, hero, jungle);
}
void TutorialGame::OnEndTurnButtonClick() {
    Deliver(&TutorialGameListener::OnEndTurnButtonClick);
}

// --- The heroes out of play ---

bool TutorialGame::IsDisabled(const HeroScript* hero) const {
    // The null test is needed because the list holds references: one whose hero has gone gives
    // null, and a null argument would then match it and count as disabled.
    return hero != nullptr &&
           std::any_of(disabledHeroes.begin(), disabledHeroes.end(),
                       [hero](const engine::Ref<HeroScript>& h) { return h.get() == hero; });
}

// A null hero is not disabled, so it counts as able to move here and as not invincible in
// IsInvincible.
bool TutorialGame::CanMove(const HeroScript* hero) const {
    return !IsDisabled(hero);
}

bool TutorialGame::IsInvincible(const HeroScript* hero) const {
    return IsDisabled(hero);
}

// Takes a hero out of play or brings it back, keeping the list and the object's active state in
// step. The list is what CanMove and IsInvincible go by, so switching the object off elsewhere
// would not give the hero the same treatment.
void TutorialGame::SetHeroDisabled(HeroScript* hero, bool disabled) {
    if (hero == nullptr) {
        return;
    }
    if (disabled) {
        // A hero already out is not added again, so the list holds it once and its object is not
        // touched a second time.
        if (IsDisabled(hero)) {
            return;
        }
        disabledHeroes.emplace_back(hero);
        hero->gameObject()->SetActive(false);
        return;
    }
    // Bringing back a hero that was never taken out removes nothing from the list, but still
    // activates its object.
    std::erase_if(disabledHeroes,
                  [hero](const engine::Ref<HeroScript>& h) { return h.get() == hero; });
    hero->gameObject()->SetActive(true);
}

// --- Arena switches ---

void TutorialGame::SetObstacleLv1Enabled(bool enabled) {
    // The number at the end of a field is one below the level in the method's name: level 1
    // switches the fields ending in _0, level 2 those in _1 and level 3 those in _2. A new group
    // must be added to the list of its level, or the calls for all obstacles will pass it by.
    SetGroups({&obstacleBA_0, &obstacleBB1_0, &obstacleBB2_0, &obstacleBC1_0, &obstacleBC2_0,
               &obstacleRA_0, &obstacleRB1_0, &obstacleRB2_0, &obstacleRC1_0, &obstacleRC2_0},
              enabled);
}

void TutorialGame::SetObstacleLv2Enabled(bool enabled) {
    SetGroups({&obstacleBA_1, &obstacleRA_1}, enabled);
}

void TutorialGame::SetObstaclesEnabled(bool enabled) {
    SetObstacleLv1Enabled(enabled);
    SetObstacleLv2Enabled(enabled);
}

void TutorialGame::SetBushLv1Enabled(bool enabled) {
    SetGroups({&bushBA_0, &bushBB2_0, &bushBC2_0, &bushRA_0, &bushRB2_0, &bushRC2_0}, enabled);
}

void TutorialGame::SetBushLv2Enabled(bool enabled) {
    SetGroups({&bushBA_1, &bushBB2_1, &bushBC2_1, &bushRA_1, &bushRB2_1, &bushRC2_1}, enabled);
}

void TutorialGame::SetBushLv3Enabled(bool enabled) {
    // Fewer groups reach each higher level: the bushes have six at levels 1 and 2, and two at
    // level 3.
    SetGroups({&bushRA_2, &bushBA_2}, enabled);
}

void TutorialGame::SetBushsEnabled(bool enabled) {
    SetBushLv1Enabled(enabled);
    SetBushLv2Enabled(enabled);
    SetBushLv3Enabled(enabled);
}

void TutorialGame::SetBoosterLv3Enabled(bool enabled) {
    SetObjects({&boosterBA_2, &boosterBB_2, &boosterRA_2, &boosterRB_2}, enabled);
}

void TutorialGame::SetBoostersEnabled(bool enabled) {
    // The boosters have fields for level 3 alone, so switching them all comes down to that level.
    SetBoosterLv3Enabled(enabled);
}

void TutorialGame::SetRiverActives(bool enabled) {
    SetObjects({&river}, enabled);
}

// Works one way: false takes the side's basic towers out, while true returns at once and brings
// none back. The list holds portals as well, so the type is tested, and SetPortalsActives takes
// those in the same manner.
void TutorialGame::SetTowersActives(PLAYER_ID side, bool enabled, bool particleShield) {
    PlayerControl* control = PlayerControl::Instance();
    if (enabled || control == nullptr) {
        return;
    }
    for (TowerScript* tower : control->PlayerTowersList(side)) {
        if (tower->type == TowerScript::TOWER_TYPE::TOWER_BASIC) {
            tower->Deactivate(particleShield);
        }
    }
}

void TutorialGame::SetPortalsActives(PLAYER_ID side, bool enabled) {
    PlayerControl* control = PlayerControl::Instance();
    if (enabled || control == nullptr) {
        return;
    }
    for (TowerScript* portal : control->PlayerTowersList(side)) {
        if (portal->type == TowerScript::TOWER_TYPE::TOWER_PORTAL) {
            // Portals go out without the particle shield, whereas the basic towers leave that
            // choice to the caller.
            portal->Deactivate(false);
        }
    }
}

void TutorialGame::SetRedTowersActives(bool enabled, bool particleShield) {
    // Red is PLAYER_1, the computer's side in the matches against it, and blue is PLAYER_2, the
    // player's.
    SetTowersActives(PLAYER_ID::PLAYER_1, enabled, particleShield);
}

void TutorialGame::SetBlueTowersActives(bool enabled, bool particleShield) {
    SetTowersActives(PLAYER_ID::PLAYER_2, enabled, particleShield);
}

void TutorialGame::SetAllTowersActives(bool enabled) {
    SetRedTowersActives(enabled, false);
    SetBlueTowersActives(enabled, false);
}

void TutorialGame::SetRedPortalsActives(bool enabled, bool particleShield) {
    (void)particleShield;
    SetPortalsActives(PLAYER_ID::PLAYER_1, enabled);
}

void TutorialGame::SetBluePortalsActives(bool enabled) {
    SetPortalsActives(PLAYER_ID::PLAYER_2, enabled);
}

void TutorialGame::SetAllPortalsActives(bool enabled) {
    SetRedPortalsActives(enabled, false);
    SetBluePortalsActives(enabled);
}

// Brings back one of the computer's portals, preferring the group bound in the scene. Index 1
// picks the first group and any other value the second. If that group is not set, the search below
// takes over.
void TutorialGame::ShowRedPortal(int32_t index) {
    const engine::Ref<ObstacleGroup>& group = index == 1 ? portalRed1 : portalRed2;
    if (ObstacleGroup* g = group.get()) {
        g->SetEnabled(true);
        // Shown alone, a portal an earlier step took out would not count for its core again,
        // and the core would stand unshielded behind it.
        for (const engine::Ref<engine::GameObject>& link : g->links) {
            // A link may be empty or hold something other than a tower, so both are tested before
            // the portal is activated.
            TowerScript* portal = link ? link->GetComponent<TowerScript>() : nullptr;
            if (portal != nullptr && portal->IsPortal()) {
                portal->Activate(false);
            }
        }
        return;
    }
    int32_t seen = 0;
    for (TowerScript* tower : engine::Object::FindObjectsOfType<TowerScript>(true)) {
        // The count comes last in the condition, so it rises only for the computer's portals. With
        // index 2, the first such portal brings it to 1 and is passed over, and the second brings
        // it to 2 and is activated. Which one is second depends on the order the search returns,
        // and an index above their number activates none.
        if (tower->owner == PLAYER_ID::PLAYER_1 && tower->IsPortal() && ++seen == index) {
            tower->Activate(false);
            return;
        }
    }
}

// Takes every tower in the computer's list out, with no test of its type, so basic towers go along
// with the portals. Each is deactivated, dropped from the shared tower list and then removed from
// a core.
void TutorialGame::DisableRedPortalShields() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (TowerScript* tower : control->PlayerTowersList(PLAYER_ID::PLAYER_1)) {
        tower->Deactivate(true);
        // Removing the tower from the list means that later walks over it no longer meet this one.
        std::erase_if(control->towerList,
                      [tower](const engine::Ref<TowerScript>& t) { return t.get() == tower; });
        CoreScript* core = control->PlayerCoreScript(PLAYER_ID::PLAYER_1);
        // The computer's core is asked first. If it is missing or answers false, the player's core
        // is asked to remove the same object, and its answer is not used.
        if (core == nullptr || !core->RemovePortal(tower->gameObject())) {
            if (CoreScript* other = control->PlayerCoreScript(PLAYER_ID::PLAYER_2)) {
                other->RemovePortal(tower->gameObject());
            }
        }
    }
}

// Binds each name to its field. A reference added to one of the switches above needs its line here
// too; without it the registry does not know the field, and an obstacle or bush group left empty
// is skipped without any sign.
void TutorialGame::Register() {
    engine::ComponentRegistry::Register<TutorialGame>("TutorialGame")
        .Member("mainCamera", &TutorialGame::mainCamera)
        .Member("timerBar", &TutorialGame::timerBar)
        .Member("timerBorder", &TutorialGame::timerBorder)
        .Member("btnShop", &TutorialGame::btnShop)
        .Member("obstacleBA_0", &TutorialGame::obstacleBA_0)
        .Member("obstacleBA_1", &TutorialGame::obstacleBA_1)
        .Member("obstacleBB1_0", &TutorialGame::obstacleBB1_0)
        .Member("obstacleBB2_0", &TutorialGame::obstacleBB2_0)
        .Member("obstacleBC1_0", &TutorialGame::obstacleBC1_0)
        .Member("obstacleBC2_0", &TutorialGame::obstacleBC2_0)
        .Member("obstacleRA_0", &TutorialGame::obstacleRA_0)
        .Member("obstacleRA_1", &TutorialGame::obstacleRA_1)
        .Member("obstacleRB1_0", &TutorialGame::obstacleRB1_0)
        .Member("obstacleRB2_0", &TutorialGame::obstacleRB2_0)
        .Member("obstacleRC1_0", &TutorialGame::obstacleRC1_0)
        .Member("obstacleRC2_0", &TutorialGame::obstacleRC2_0)
        .Member("bushBA_0", &TutorialGame::bushBA_0)
        .Member("bushBA_1", &TutorialGame::bushBA_1)
        .Member("bushBA_2", &TutorialGame::bushBA_2)
        .Member("bushBB2_0", &TutorialGame::bushBB2_0)
        .Member("bushBB2_1", &TutorialGame::bushBB2_1)
        .Member("bushBC2_0", &TutorialGame::bushBC2_0)
        .Member("bushBC2_1", &TutorialGame::bushBC2_1)
        .Member("bushRA_0", &TutorialGame::bushRA_0)
        .Member("bushRA_1", &TutorialGame::bushRA_1)
        .Member("bushRA_2", &TutorialGame::bushRA_2)
        .Member("bushRB2_0", &TutorialGame::bushRB2_0)
        .Member("bushRB2_1", &TutorialGame::bushRB2_1)
        .Member("bushRC2_0", &TutorialGame::bushRC2_0)
        .Member("bushRC2_1", &TutorialGame::bushRC2_1)
        .Member("boosterBA_2", &TutorialGame::boosterBA_2)
        .Member("boosterBB_2", &TutorialGame::boosterBB_2)
        .Member("boosterRA_2", &TutorialGame::boosterRA_2)
        .Member("boosterRB_2", &TutorialGame::boosterRB_2)
        .Member("river", &TutorialGame::river)
        .Member("portalRed1", &TutorialGame::portalRed1)
        .Member("portalRed2", &TutorialGame::portalRed2)
        .Member("towerRed1", &TutorialGame::towerRed1)
        .Member("towerRed2", &TutorialGame::towerRed2);
}
