#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/TutorialGameListener.h"
#include "tutorial/api/TutorialMainMenuListener.h"

class TutorialPopup;
class TutorialTextFade;

// The base of every tutorial step. The manager runs at most one step of its sequences at a
// time (plus the first-chest side step); a running step is registered with the hubs of the
// scenes that exist, hears their hooks, and re-registers with the hub of every scene that
// loads. The component is enabled only while the step runs.
class TutorialStep : public engine::Behaviour,
                     public TutorialGameListener,
                     public TutorialMainMenuListener {
public:
    // The event suffix of a side: "PLAYER" for the local player (PLAYER_2), "ENEMY" for any
    // other side, neutral included.
    static std::string SideWord(GameConstants::PLAYER_ID owner);

    void Start() override;
    void OnDestroy() override;

    // Running, the component on, the tutorial flag and canvas on, registered with the hubs
    // that exist (as the two flags allow).
    virtual void Run();
    // Not running, the component off, unregistered from both hubs, pop-up and hand hidden.
    virtual void Stop();
    virtual void OnLevelLoaded(int32_t index, const std::string& name);
    virtual void OnShowStartScene();

    bool IsRunning() const { return running; }
    TutorialPopup* GetPopup() const;
    TutorialTextFade* GetTextFade() const;
    bool IsEventLoginActive() const { return eventLogingActive; }
    void SetEventLogingActive(bool active) { eventLogingActive = active; }

    // "PlayerGateway_logPlayerTutorialEvent" {"step", "event"}, without a reply handler.
    void LogEvent(const std::string& eventName);
    // "GameGateway_play" {"type": "tutorial", "tutorial_step"}; a successful reply's "gameID"
    // goes to the manager.
    void RecordGameData();

    // Match hooks with a base behaviour: the destruction and QTE events.
    void OnTowerDestroyed(TowerScript* tower) override;
    void OnPortalDestroyed(TowerScript* portal) override;
    bool OnCoreDestroyed(CoreScript* core) override;
    void OnHeroKilled(HeroScript* hero) override;
    void OnQTESuccess(SpellBase* spell) override;
    void OnQTEFailed(SpellBase* spell) override;

    // The other match hooks: a step reacts only to the ones its script names (it overrides
    // them); the base step has nothing to do for them.
    void OnSelectHero(engine::GameObject* hero) override;
    void OnPointerUp() override;
    void OnHeroBeginMove() override;
    void OnHeroEndMove() override;
    void OnTowerHit(TowerScript* tower) override;
    void OnPortalHit(TowerScript* portal) override;
    void OnCoreHit() override;
    void OnGameReady() override;
    void OnHeroCheckNextMove(HeroScript* hero) override;
    void OnRoundManagerInit() override;
    void OnQTEShow(SpellBase* spell) override;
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
    // Both hubs raise it (the match's end-turn button, the lobby's relay of it).
    void OnEndTurnButtonClick() override;

    // The lobby hooks, likewise.
    void OnNavBarToggleChanged(NavBarToggle* toggle, bool state) override;
    void OnSelectCardInBuild(BuildEntity* entity, BuildEntity* entityPopup) override;
    void OnUnselectCardInBuild(BuildEntity* entity) override;
    void OnUnlockChest(MapChestItem* chest) override;
    void OnOpenChest(MapChestItem* chest) override;
    void OnAvailableChest(MapChestItem* chest) override;
    void OnShowChestPopup(MapChestItem* chest, PopupPack* popup) override;
    void OnCloseChestPopup(MapChestItem* chest) override;
    void OnShowEntityInfo(BuildEntity* entity) override;
    void OnCardUpgrade() override;
    void OnCloseHeroInfo() override;
    void OnChestOpened() override;

protected:
    // For a step whose match starts from the lobby's play button: the hand points the way
    // there, at the home tab while another screen hides the button, then at the button, none
    // while a pop-up is in front, following the home tab until the match scene or the step's
    // end (the manager hides the hand when a match starts loading).
    void PointAtPlay();

    // The hand's tap on the way to the play button: raised, then pressing.
    static constexpr float PLAY_HINT_UP_SECONDS = 0.5f;
    static constexpr float PLAY_HINT_DOWN_SECONDS = 1.0f;

    bool mustListenerGameEvents = true;
    bool mustListenMainMenuEvents = true;

private:
    void RegisterMainMenu();
    void RegisterGame();
    engine::GameObject* PlayHintTarget() const;
    engine::Routine FollowTheWayToPlay();
    void EndPlayHint();

    bool pointingAtPlay = false;
    bool homeShown = true;
    engine::Coroutine playHint;
    engine::Ref<engine::GameObject> playHintTarget;

    bool running = false;
    bool eventLogingActive = true;
};
