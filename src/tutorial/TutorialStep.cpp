#include "tutorial/TutorialStep.h"

#include <exception>

#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "net/QGateway.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

}  // namespace

std::string TutorialStep::SideWord(PLAYER_ID owner) {
    return owner == PLAYER_ID::PLAYER_2 ? "PLAYER" : "ENEMY";
}

void TutorialStep::Start() {
    if (!running) {
        SetEnabled(false);
    }
}

void TutorialStep::OnDestroy() {
    if (running) {
        Stop();
    }
}

void TutorialStep::RegisterMainMenu() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        hub->RegisterListener(this);
    }
}

void TutorialStep::RegisterGame() {
    if (TutorialGameHub* hub = TutorialGameHub::Current()) {
        hub->RegisterListener(this);
    }
}

void TutorialStep::Run() {
    running = true;
    SetEnabled(true);
    GameConstants::isTutorial = true;
    if (TutorialManager* manager = TutorialManager::_instance.get()) {
        if (engine::GameObject* canvas = manager->tutorialCanvas.get()) {
            canvas->SetActive(true);
        }
    }
    if (mustListenMainMenuEvents) {
        RegisterMainMenu();
    }
    if (mustListenerGameEvents) {
        RegisterGame();
    }
}

void TutorialStep::Stop() {
    running = false;
    SetEnabled(false);
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        hub->UnregisterListener(this);
    }
    if (TutorialGameHub* hub = TutorialGameHub::Current()) {
        hub->UnregisterListener(this);
    }
    if (TutorialManager* manager = TutorialManager::_instance.get()) {
        if (TutorialPopup* popup = manager->GetPopup()) {
            popup->Hide();
        }
        if (HandHelper* hand = manager->hand.get()) {
            hand->Hide();
        }
    }
}

void TutorialStep::OnLevelLoaded(int32_t, const std::string& name) {
    if (!running) {
        return;
    }
    if (name == "MainMenu" && mustListenMainMenuEvents) {
        RegisterMainMenu();
    }
    if (name == "Game" && mustListenerGameEvents) {
        RegisterGame();
    }
}

void TutorialStep::OnShowStartScene() {
    if (running) {
        RegisterMainMenu();
    }
}

TutorialPopup* TutorialStep::GetPopup() const {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->GetPopup() : nullptr;
}

TutorialTextFade* TutorialStep::GetTextFade() const {
    TutorialManager* manager = TutorialManager::_instance.get();
    return manager != nullptr ? manager->GetTextFade() : nullptr;
}

void TutorialStep::LogEvent(const std::string& eventName) {
    if (!eventLogingActive) {
        return;
    }
    QGateway::ExecuteWithCallback(
        "PlayerGateway_logPlayerTutorialEvent",
        core::Value::Table(
            {{"step", TutorialManager::instance().GetProgression()}, {"event", eventName}}),
        {});
}

void TutorialStep::RecordGameData() {
    QGateway::ExecuteWithCallback(
        "GameGateway_play",
        core::Value::Table({{"type", "tutorial"},
                            {"tutorial_step", TutorialManager::instance().GetProgression()}}),
        [](const core::Value& reply) {
            if (!reply.IsTable()) {
                return;
            }
            try {
                if (HashtableExtensions::getBool(reply, "success")) {
                    TutorialManager::instance().OnReceiveGameID(
                        HashtableExtensions::getInt(reply, "gameID"));
                }
            } catch (const std::exception& e) {
                core::Log::Warning("tutorial", std::string("GameGateway_play: ") + e.what());
            }
        });
}

void TutorialStep::OnTowerDestroyed(TowerScript* tower) {
    LogEvent("TOWER_DESTROYED_" + SideWord(TutorialMatchLinks::Of(tower)));
}

void TutorialStep::OnPortalDestroyed(TowerScript* portal) {
    LogEvent("PORTAL_DESTROYED_" + SideWord(TutorialMatchLinks::Of(portal)));
}

bool TutorialStep::OnCoreDestroyed(CoreScript* core) {
    LogEvent("CORE_DESTROYED_" + SideWord(TutorialMatchLinks::Of(core)));
    return true;
}

void TutorialStep::OnHeroKilled(HeroScript* hero) {
    LogEvent("HERO_KILLED_" + SideWord(TutorialMatchLinks::Of(hero)));
}

void TutorialStep::OnQTESuccess(SpellBase* spell) {
    if (TutorialMatchLinks::Of(spell) == PLAYER_ID::PLAYER_2) {
        LogEvent("QTE_SUCCESS");
    }
}

void TutorialStep::OnQTEFailed(SpellBase* spell) {
    if (TutorialMatchLinks::Of(spell) == PLAYER_ID::PLAYER_2) {
        LogEvent("QTE_FAILED");
    }
}

// ---- The hooks the base step has nothing to do for ----
// Each step overrides the hooks its script reacts to; for the others the base step has nothing
// to do: it only registers with the hubs and logs its events.

void TutorialStep::OnSelectHero(engine::GameObject* /*hero*/) {}  // no script reacts by default
void TutorialStep::OnPointerUp() {}                              // no script reacts by default
void TutorialStep::OnHeroBeginMove() {}                          // no script reacts by default
void TutorialStep::OnHeroEndMove() {}                            // no script reacts by default
void TutorialStep::OnTowerHit(TowerScript* /*tower*/) {}         // only falls are logged
void TutorialStep::OnPortalHit(TowerScript* /*portal*/) {}       // only falls are logged
void TutorialStep::OnCoreHit() {}                                // only the fall is logged
void TutorialStep::OnGameReady() {}                              // no script reacts by default
void TutorialStep::OnHeroCheckNextMove(HeroScript* /*hero*/) {}  // no script reacts by default
void TutorialStep::OnRoundManagerInit() {}                       // no script reacts by default
void TutorialStep::OnQTEShow(SpellBase* /*spell*/) {}  // only the QTE's outcome is logged
// The configuration stays with the match's hub, which the match steps read.
void TutorialStep::OnTutorialConfig(const core::Value& /*param*/) {}
void TutorialStep::OnLaunchGame(Game* /*game*/) {}  // the match steps that start a match
void TutorialStep::OnLaunchRound(PLAYER_ID /*player*/, int32_t /*turn*/) {}  // ditto
void TutorialStep::OnHeroUseBumper(HeroScript* /*hero*/, BoostBumper* /*bumper*/) {}  // ditto
void TutorialStep::OnGoldObtained(int32_t /*newGoldBalance*/) {}  // the shop steps only
void TutorialStep::OnSelectedItem(MenuItem_Item* /*item*/) {}     // the shop steps only
void TutorialStep::OnUnselectedItem(MenuItem_Item* /*item*/) {}   // the shop steps only
void TutorialStep::OnItemActivation(MenuItem_Item* /*item*/) {}   // the shop steps only
void TutorialStep::OnShowMenuItem() {}                            // the shop steps only
void TutorialStep::OnHideMenuItem() {}                            // the shop steps only
void TutorialStep::OnSetMenuItemVisibility(PLAYER_ID /*player*/) {}  // the shop steps only
void TutorialStep::OnHeroTakeJungle(HeroScript* /*hero*/, Jungle* /*jungle*/) {}  // the camp step
void TutorialStep::OnEndTurnButtonClick() {}  // the steps that wait for the end of a turn

void TutorialStep::OnNavBarToggleChanged(NavBarToggle* /*toggle*/, bool /*state*/) {}  // lobby steps
void TutorialStep::OnSelectCardInBuild(BuildEntity* /*entity*/, BuildEntity* /*entityPopup*/) {
}  // the deck steps only
void TutorialStep::OnUnselectCardInBuild(BuildEntity* /*entity*/) {}  // the deck steps only
void TutorialStep::OnUnlockChest(MapChestItem* /*chest*/) {}          // the chest steps only
void TutorialStep::OnOpenChest(MapChestItem* /*chest*/) {}            // the chest steps only
void TutorialStep::OnAvailableChest(MapChestItem* /*chest*/) {}       // the chest steps only
void TutorialStep::OnShowChestPopup(MapChestItem* /*chest*/, PopupPack* /*popup*/) {
}  // the chest steps only
void TutorialStep::OnCloseChestPopup(MapChestItem* /*chest*/) {}  // the chest steps only
void TutorialStep::OnShowEntityInfo(BuildEntity* /*entity*/) {}   // the deck steps only
void TutorialStep::OnCardUpgrade() {}                             // the deck steps only
void TutorialStep::OnCloseHeroInfo() {}                           // the deck steps only
void TutorialStep::OnChestOpened() {}                             // the first-chest step only
