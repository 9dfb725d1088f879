#pragma once

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/api/TutorialGameListener.h"
#include "match/session/MatchTutorialHooks.h"

namespace engine {
class Camera;
}
class BoostBumper;
class CoreScript;
class Game;
class HeroScript;
class Jungle;
class MenuItem_Item;
class ObstacleGroup;
class SpellBase;
class TowerScript;

// The tutorial's hub in the match scene. Match code reports its events here and the hub passes
// each one on to the registered listeners (the running tutorial steps); it keeps the heroes the
// running step took out of play and answers the match's questions about them; and it switches
// the arena's parts on and off so that each tutorial match shows only what it teaches.
//
// The scene always holds one hub, also outside the tutorial, where it simply has no listeners.
// While it exists it is TutorialGame::instance, the installed TutorialGameHub and the installed
// MatchTutorialHooks.
class TutorialGame : public engine::Behaviour, public TutorialGameHub, public MatchTutorialHooks {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static engine::Ref<TutorialGame> instance;
    // The hub, or null when the scene has none.
    static TutorialGame* Hub() { return instance.get(); }
    // The hub while a tutorial match runs (GameConstants::isTutorial), else null: the callers of
    // the hooks raised only during the tutorial go through this.
    static TutorialGame* InTutorial();

    // --- Scene references (those the arena lacks stay unset and the switches skip them) ---
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> timerBar;
    engine::Ref<engine::GameObject> timerBorder;
    engine::Ref<engine::GameObject> btnShop;
    engine::Ref<ObstacleGroup> obstacleBA_0;
    engine::Ref<ObstacleGroup> obstacleBA_1;
    engine::Ref<ObstacleGroup> obstacleBB1_0;
    engine::Ref<ObstacleGroup> obstacleBB2_0;
    engine::Ref<ObstacleGroup> obstacleBC1_0;
    engine::Ref<ObstacleGroup> obstacleBC2_0;
    engine::Ref<ObstacleGroup> obstacleRA_0;
    engine::Ref<ObstacleGroup> obstacleRA_1;
    engine::Ref<ObstacleGroup> obstacleRB1_0;
    engine::Ref<ObstacleGroup> obstacleRB2_0;
    engine::Ref<ObstacleGroup> obstacleRC1_0;
    engine::Ref<ObstacleGroup> obstacleRC2_0;
    engine::Ref<ObstacleGroup> bushBA_0;
    engine::Ref<ObstacleGroup> bushBA_1;
    engine::Ref<ObstacleGroup> bushBA_2;
    engine::Ref<ObstacleGroup> bushBB2_0;
    engine::Ref<ObstacleGroup> bushBB2_1;
    engine::Ref<ObstacleGroup> bushBC2_0;
    engine::Ref<ObstacleGroup> bushBC2_1;
    engine::Ref<ObstacleGroup> bushRA_0;
    engine::Ref<ObstacleGroup> bushRA_1;
    engine::Ref<ObstacleGroup> bushRA_2;
    engine::Ref<ObstacleGroup> bushRB2_0;
    engine::Ref<ObstacleGroup> bushRB2_1;
    engine::Ref<ObstacleGroup> bushRC2_0;
    engine::Ref<ObstacleGroup> bushRC2_1;
    engine::Ref<engine::GameObject> boosterBA_2;
    engine::Ref<engine::GameObject> boosterBB_2;
    engine::Ref<engine::GameObject> boosterRA_2;
    engine::Ref<engine::GameObject> boosterRB_2;
    engine::Ref<engine::GameObject> river;
    engine::Ref<ObstacleGroup> portalRed1;
    engine::Ref<ObstacleGroup> portalRed2;
    engine::Ref<TowerScript> towerRed1;
    engine::Ref<TowerScript> towerRed2;

    // --- State (both start empty with each match scene) ---
    // In the order of registration; each listener at most once. Not owned.
    std::vector<TutorialGameListener*> listeners;
    // In the order they were disabled; each hero at most once.
    std::vector<engine::Ref<HeroScript>> disabledHeroes;

    // A second hub removes its object and leaves the first as instance.
    void Awake() override;
    // Gives the tutorial's layer the match camera, so that the steps' lines and the hand stand
    // where they put them in the arena; a frame later the hand takes its place at twice its size.
    void Start() override;
    void OnDestroy() override;

    // --- Registration ---
    void RegisterListener(TutorialGameListener* listener) override;
    void UnregisterListener(TutorialGameListener* listener) override;

    // --- Hooks: each is delivered over a copy of the listeners, so that registering or
    // unregistering inside a hook applies from the next one. A listener's exception ends the
    // delivery and reaches the caller. ---
    void OnSelectHero(engine::GameObject* hero) override;
    void OnPointerUp() override;
    void OnHeroBeginMove() override;
    void OnHeroEndMove() override;
    void OnTowerHit(TowerScript* tower) override;
    void OnTowerDestroyed(TowerScript* tower) override;
    void OnPortalHit(TowerScript* portal) override;
    void OnPortalDestroyed(TowerScript* portal) override;
    void OnCoreHit() override;
    void OnGameReady() override;
    // Only the first listener is asked; true without listeners. The match ends only on true.
    bool OnCoreDestroyed(CoreScript* core) override;
    void OnHeroKilled(HeroScript* hero) override;
    void OnHeroCheckNextMove(HeroScript* hero) override;
    void OnRoundManagerInit() override;
    void OnQTEShow(SpellBase* spell) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;
    void OnTutorialConfig(const core::Value& param) override;
    void OnLaunchGame(Game* game) override;
    void OnLaunchRound(PLAYER_ID player, int32_t turn) override;
    void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) override;
    void OnGoldObtained(int32_t newGoldBalance) override;
    void OnSelectedItem(MenuItem_Item* item) override;
    void OnUnselectedItem(MenuItem_Item* item) override;
    void OnItemActivation(MenuItem_Item* item) override;
    void OnShowMenuItem() override;
    void OnHideMenuItem() override;
    void OnSetMenuItemVisibility(PLAYER_ID player) override;
    void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) override;
    void OnEndTurnButtonClick() override;

    // --- The heroes out of play ---
    // False for a disabled hero: its launchable state may not be set.
    bool CanMove(const HeroScript* hero) const override;
    // True for a disabled hero: hits on it do nothing.
    bool IsInvincible(const HeroScript* hero) const override;
    const std::vector<engine::Ref<HeroScript>>& GetDisabledHeroes() const { return disabledHeroes; }
    bool IsDisabled(const HeroScript* hero) const override;
    // True: listed once (appended if new) and its object switched off. False: taken off the
    // list (when listed) and its object switched on.
    void SetHeroDisabled(HeroScript* hero, bool disabled);

    // --- Arena switches ---
    void SetObstacleLv1Enabled(bool enabled);
    void SetObstacleLv2Enabled(bool enabled);
    void SetObstaclesEnabled(bool enabled);
    void SetBushLv1Enabled(bool enabled);
    void SetBushLv2Enabled(bool enabled);
    void SetBushLv3Enabled(bool enabled);
    void SetBushsEnabled(bool enabled);
    void SetBoosterLv3Enabled(bool enabled);
    void SetBoostersEnabled(bool enabled);
    void SetRiverActives(bool enabled);
    // The tower and portal switches only take structures out: with `enabled` true they change
    // nothing (a step brings a red tower or portal back through towerRed* / portalRed*).
    void SetRedTowersActives(bool enabled, bool particleShield);
    void SetBlueTowersActives(bool enabled, bool particleShield);
    void SetAllTowersActives(bool enabled);
    // A portal has no shield effect: particleShield is not used.
    void SetRedPortalsActives(bool enabled, bool particleShield);
    void SetBluePortalsActives(bool enabled);
    void SetAllPortalsActives(bool enabled);
    // Brings side 1's portal `index` (1 or 2) back: its group portalRed1 / portalRed2 switched
    // on and each portal the group links shown again and counted among its core's portals; a
    // hub without that group takes the index-th portal of side 1 in the scene instead.
    void ShowRedPortal(int32_t index);
    // Takes every active tower and portal of side 1 out of the match: deactivated, off the
    // player control's tower list and off the portal list of the core that holds it.
    void DisableRedPortalShields();

    static void Register();

private:
    engine::Routine PlaceTutorialLayer();
    template <class... Params, class... Args>
    void Deliver(void (TutorialGameListener::*hook)(Params...), Args&&... args);
    void SetTowersActives(PLAYER_ID side, bool enabled, bool particleShield);
    void SetPortalsActives(PLAYER_ID side, bool enabled);
};
