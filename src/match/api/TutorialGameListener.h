#pragma once

#include <cstdint>

#include "core/Value.h"
#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}
class BoostBumper;
class CoreScript;
class Game;
class HeroScript;
class Jungle;
class MenuItem_Item;
class SpellBase;
class TowerScript;

// The match's events as the tutorial's steps hear them. The match scene's hub (TutorialGame)
// raises each one; a step overrides the ones its script needs. Every operation does nothing by
// default; OnCoreDestroyed answers true (the match ends) unless a step says otherwise.
class TutorialGameListener {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~TutorialGameListener() = default;

    virtual void OnSelectHero(engine::GameObject* hero) { (void)hero; }
    virtual void OnPointerUp() {}
    virtual void OnHeroBeginMove() {}
    virtual void OnHeroEndMove() {}
    virtual void OnTowerHit(TowerScript* tower) { (void)tower; }
    virtual void OnTowerDestroyed(TowerScript* tower) { (void)tower; }
    virtual void OnPortalHit(TowerScript* portal) { (void)portal; }
    virtual void OnPortalDestroyed(TowerScript* portal) { (void)portal; }
    virtual void OnCoreHit() {}
    virtual void OnGameReady() {}
    virtual bool OnCoreDestroyed(CoreScript* core) {
        (void)core;
        return true;
    }
    virtual void OnHeroKilled(HeroScript* hero) { (void)hero; }
    virtual void OnHeroCheckNextMove(HeroScript* hero) { (void)hero; }
    virtual void OnRoundManagerInit() {}
    virtual void OnQTEShow(SpellBase* spell) { (void)spell; }
    virtual void OnQTESuccess(SpellBase* spell) { (void)spell; }
    virtual void OnQTEFailed(SpellBase* spell) { (void)spell; }
    // The match server's response "14", its data object unchanged (steps read "win").
    virtual void OnTutorialConfig(const core::Value& param) { (void)param; }
    virtual void OnLaunchGame(Game* game) { (void)game; }
    virtual void OnLaunchRound(PLAYER_ID player, int32_t turn) {
        (void)player;
        (void)turn;
    }
    virtual void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) {
        (void)hero;
        (void)bumper;
    }
    virtual void OnGoldObtained(int32_t newGoldBalance) { (void)newGoldBalance; }
    virtual void OnSelectedItem(MenuItem_Item* item) { (void)item; }
    virtual void OnUnselectedItem(MenuItem_Item* item) { (void)item; }
    virtual void OnItemActivation(MenuItem_Item* item) { (void)item; }
    virtual void OnShowMenuItem() {}
    virtual void OnHideMenuItem() {}
    virtual void OnSetMenuItemVisibility(PLAYER_ID player) { (void)player; }
    virtual void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) {
        (void)hero;
        (void)jungle;
    }
    // The end-turn button (or the end of turn it stands for) on the local side's turn
    // (PLAYER_2) with time left.
    virtual void OnEndTurnButtonClick() {}
};

// The match hub as code outside the match reaches it: the loaded match scene's TutorialGame
// installs itself while it exists. Without a match scene, Current() is null.
class TutorialGameHub {
public:
    virtual ~TutorialGameHub() = default;

    // Each listener at most once; registering again keeps one entry.
    virtual void RegisterListener(TutorialGameListener* listener) = 0;
    // Nothing when absent.
    virtual void UnregisterListener(TutorialGameListener* listener) = 0;

    static TutorialGameHub* Current();
    // Not owned; null when the hub goes.
    static void Install(TutorialGameHub* hub);
};
