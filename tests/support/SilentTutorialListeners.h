/*
 * Supplies do-nothing overrides for the in-match tutorial hooks and for the main-menu ones, as two
 * unrelated bases without state. A hook that a derived test listener leaves alone ends here and
 * its arguments are ignored. The one hook with a result, OnCoreDestroyed, gives a fixed answer. An
 * override need not call back into these bodies.
 */
#pragma once

// Tutorial listeners that answer every hook with nothing (the core's fall ends the match), for
// tests whose own listener hears a few hooks: it derives from one of these and overrides those.

#include "match/api/TutorialGameListener.h"
#include "tutorial/api/TutorialMainMenuListener.h"

namespace testsupport {

class SilentTutorialGameListener : public TutorialGameListener {
public:
    void OnSelectHero(engine::GameObject*) override {}
    void OnPointerUp() override {}
    void OnHeroBeginMove() override {}
    void OnHeroEndMove() override {}
    void OnTowerHit(TowerScript*) override {}
    void OnTowerDestroyed(TowerScript*) override {}
    // Portals arrive as TowerScript too, so a listener that follows both towers and portals tells
    // them apart by the hook called, not by the argument's type.
    void OnPortalHit(TowerScript*) override {}
    void OnPortalDestroyed(TowerScript*) override {}
    void OnCoreHit() override {}
    void OnGameReady() override {}
    bool OnCoreDestroyed(CoreScript*) override { return true; }
    void OnHeroKilled(HeroScript*) override {}
    void OnHeroCheckNextMove(HeroScript*) override {}
    void OnRoundManagerInit() override {}
    void OnQTEShow(SpellBase*) override {}
    void OnQTESuccess(SpellBase*) override {}
    void OnQTEFailed(SpellBase*) override {}
    void OnTutorialConfig(const core::Value&) override {}
    void OnLaunchGame(Game*) override {}
    void OnLaunchRound(PLAYER_ID, int32_t) override {}
    void OnHeroUseBumper(HeroScript*, BoostBumper*) override {}
    void OnGoldObtained(int32_t) override {}
    void OnSelectedItem(MenuItem_Item*) override {}
    void OnUnselectedItem(MenuItem_Item*) override {}
    void OnItemActivation(MenuItem_Item*) override {}
    void OnShowMenuItem() override {}
    void OnHideMenuItem() override {}
    void OnSetMenuItemVisibility(PLAYER_ID) override {}
    void OnHeroTakeJungle(HeroScript*, Jungle*) override {}
    // TutorialMainMenuListener has a hook of the same name and signature, so in a class derived
    // from both silent bases one override serves both.
    void OnEndTurnButtonClick() override {}
};

class SilentTutorialMainMenuListener : public TutorialMainMenuListener {
public:
    void OnNavBarToggleChanged(NavBarToggle*, bool) override {}
    void OnSelectCardInBuild(BuildEntity*, BuildEntity*) override {}
    void OnUnselectCardInBuild(BuildEntity*) override {}
    void OnEndTurnButtonClick() override {}
    void OnUnlockChest(MapChestItem*) override {}
    void OnOpenChest(MapChestItem*) override {}
    void OnAvailableChest(MapChestItem*) override {}
    void OnShowChestPopup(MapChestItem*, PopupPack*) override {}
    void OnCloseChestPopup(MapChestItem*) override {}
    void OnShowEntityInfo(BuildEntity*) override {}
    void OnCardUpgrade() override {}
    void OnCloseHeroInfo() override {}
    // Unlike OnOpenChest this carries no item, so a listener that needs to know which chest it was
    // has to learn it from another hook.
    void OnChestOpened() override {}
};

}  // namespace testsupport
