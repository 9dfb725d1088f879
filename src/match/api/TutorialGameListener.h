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
// raises each one. Every operation is to be answered by the listener (the shipped one is
// TutorialStep, whose steps override what their script needs); OnCoreDestroyed answers whether
// the match ends.
class TutorialGameListener {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~TutorialGameListener() = default;

    virtual void OnSelectHero(engine::GameObject* hero) = 0;
    virtual void OnPointerUp() = 0;
    virtual void OnHeroBeginMove() = 0;
    virtual void OnHeroEndMove() = 0;
    virtual void OnTowerHit(TowerScript* tower) = 0;
    virtual void OnTowerDestroyed(TowerScript* tower) = 0;
    virtual void OnPortalHit(TowerScript* portal) = 0;
    virtual void OnPortalDestroyed(TowerScript* portal) = 0;
    virtual void OnCoreHit() = 0;
    virtual void OnGameReady() = 0;
    virtual bool OnCoreDestroyed(CoreScript* core) = 0;
    virtual void OnHeroKilled(HeroScript* hero) = 0;
    virtual void OnHeroCheckNextMove(HeroScript* hero) = 0;
    virtual void OnRoundManagerInit() = 0;
    virtual void OnQTEShow(SpellBase* spell) = 0;
    virtual void OnQTESuccess(SpellBase* spell) = 0;
    virtual void OnQTEFailed(SpellBase* spell) = 0;
    // The match server's response "14", its data object unchanged (steps read "win").
    virtual void OnTutorialConfig(const core::Value& param) = 0;
    virtual void OnLaunchGame(Game* game) = 0;
    virtual void OnLaunchRound(PLAYER_ID player, int32_t turn) = 0;
    virtual void OnHeroUseBumper(HeroScript* hero, BoostBumper* bumper) = 0;
    virtual void OnGoldObtained(int32_t newGoldBalance) = 0;
    virtual void OnSelectedItem(MenuItem_Item* item) = 0;
    virtual void OnUnselectedItem(MenuItem_Item* item) = 0;
    virtual void OnItemActivation(MenuItem_Item* item) = 0;
    virtual void OnShowMenuItem() = 0;
    virtual void OnHideMenuItem() = 0;
    virtual void OnSetMenuItemVisibility(PLAYER_ID player) = 0;
    virtual void OnHeroTakeJungle(HeroScript* hero, Jungle* jungle) = 0;
    // The end-turn button (or the end of turn it stands for) on the local side's turn
    // (PLAYER_2) with time left.
    virtual void OnEndTurnButtonClick() = 0;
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
