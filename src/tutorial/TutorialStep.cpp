#include "tutorial/TutorialStep.h"

#include <exception>

#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "lobby/LaunchMenu.h"
#include "net/QGateway.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMatchLinks.h"
#include "tutorial/TutorialPopup.h"
#include "ui/popups/Popup.h"
#include "ui/popups/PopupManager.h"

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
        manager->SetLayersActive(true);
    }
    if (mustListenMainMenuEvents) {
        RegisterMainMenu();
    }
    if (mustListenerGameEvents) {
        RegisterGame();
    }
}

void TutorialStep::Stop() {
    EndPlayHint();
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
    if (name == "Game") {
        EndPlayHint();
    }
}

void TutorialStep::PointAtPlay() {
    const TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (!running || hub == nullptr || hub->playerButton.get() == nullptr) {
        return;
    }
    const NavBarToggle* home = hub->baseToggle.get();
    const engine::Toggle* homeToggle =
        home != nullptr ? home->gameObject()->GetComponent<engine::Toggle>() : nullptr;
    homeShown = homeToggle == nullptr || homeToggle->isOn();
    if (!pointingAtPlay) {
        pointingAtPlay = true;
        playHintTarget = {};
        playHint = StartCoroutine(FollowTheWayToPlay());
    }
}

engine::GameObject* TutorialStep::PlayHintTarget() const {
    const TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    // A pop-up in front is a person's business first (the chest's opening, a reward).
    if (hub == nullptr || PopupManager::current()) {
        return nullptr;
    }
    engine::Button* play = hub->playerButton.get();
    NavBarToggle* home = hub->baseToggle.get();
    if (!homeShown && home != nullptr) {
        return home->gameObject();
    }
    return play != nullptr ? play->gameObject() : nullptr;
}

engine::Routine TutorialStep::FollowTheWayToPlay() {
    while (pointingAtPlay) {
        TutorialManager* manager = TutorialManager::_instance.get();
        HandHelper* hand = manager != nullptr ? manager->hand.get() : nullptr;
        engine::GameObject* target = PlayHintTarget();
        if (hand != nullptr && target != playHintTarget.get()) {
            if (target != nullptr) {
                hand->AnimateClickAtPosition(target, PLAY_HINT_UP_SECONDS, PLAY_HINT_DOWN_SECONDS,
                                             true, 0.0f, 0.0f);
            } else {
                hand->Hide();
            }
            playHintTarget = target;
        }
        co_await engine::NextFrame();
    }
}

void TutorialStep::EndPlayHint() {
    if (!pointingAtPlay) {
        return;
    }
    pointingAtPlay = false;
    if (playHint) {
        StopCoroutine(playHint);
    }
    playHint = {};
    playHintTarget = {};
    if (TutorialManager* manager = TutorialManager::_instance.get()) {
        if (HandHelper* hand = manager->hand.get()) {
            hand->Hide();
        }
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
// Each step overrides the hooks its script reacts to; the base step only registers with the
// hubs and logs its events. Each line says why the base has nothing to do.

// Nothing: no script reacts to it by default.
void TutorialStep::OnSelectHero(engine::GameObject* /*hero*/) {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnPointerUp() {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnHeroBeginMove() {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnHeroEndMove() {}
// Nothing: only a tower's fall is logged.
void TutorialStep::OnTowerHit(TowerScript* /*tower*/) {}
// Nothing: only a portal's fall is logged.
void TutorialStep::OnPortalHit(TowerScript* /*portal*/) {}
// Nothing: only the core's fall is logged.
void TutorialStep::OnCoreHit() {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnGameReady() {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnHeroCheckNextMove(HeroScript* /*hero*/) {}
// Nothing: no script reacts to it by default.
void TutorialStep::OnRoundManagerInit() {}
// Nothing: only the quick-time event's outcome is logged.
void TutorialStep::OnQTEShow(SpellBase* /*spell*/) {}
// Nothing: the configuration stays with the match's hub, which the match steps read.
void TutorialStep::OnTutorialConfig(const core::Value& /*param*/) {}
// Nothing: only the steps that start a match react.
void TutorialStep::OnLaunchGame(Game* /*game*/) {}
// Nothing: only the match steps react.
void TutorialStep::OnLaunchRound(PLAYER_ID /*player*/, int32_t /*turn*/) {}
// Nothing: only the match steps react.
void TutorialStep::OnHeroUseBumper(HeroScript* /*hero*/, BoostBumper* /*bumper*/) {}
// Nothing: only the shop steps react.
void TutorialStep::OnGoldObtained(int32_t /*newGoldBalance*/) {}
// Nothing: only the shop steps react.
void TutorialStep::OnSelectedItem(MenuItem_Item* /*item*/) {}
// Nothing: only the shop steps react.
void TutorialStep::OnUnselectedItem(MenuItem_Item* /*item*/) {}
// Nothing: only the shop steps react.
void TutorialStep::OnItemActivation(MenuItem_Item* /*item*/) {}
// Nothing: only the shop steps react.
void TutorialStep::OnShowMenuItem() {}
// Nothing: only the shop steps react.
void TutorialStep::OnHideMenuItem() {}
// Nothing: only the shop steps react.
void TutorialStep::OnSetMenuItemVisibility(PLAYER_ID /*player*/) {}
// Nothing: only the camp step reacts.
void TutorialStep::OnHeroTakeJungle(HeroScript* /*hero*/, Jungle* /*jungle*/) {}
// Nothing: only the steps that wait for the end of a turn react.
void TutorialStep::OnEndTurnButtonClick() {}
// The way to the play button follows the home tab; the lobby steps react to the rest.
void TutorialStep::OnNavBarToggleChanged(NavBarToggle* toggle, bool state) {
    const TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub != nullptr && toggle != nullptr && toggle == hub->baseToggle.get()) {
        homeShown = state;
    }
}
// Nothing: only the deck steps react.
void TutorialStep::OnSelectCardInBuild(BuildEntity* /*entity*/, BuildEntity* /*entityPopup*/) {}
// Nothing: only the deck steps react.
void TutorialStep::OnUnselectCardInBuild(BuildEntity* /*entity*/) {}
// Nothing: only the chest steps react.
void TutorialStep::OnUnlockChest(MapChestItem* /*chest*/) {}
// Nothing: only the chest steps react.
void TutorialStep::OnOpenChest(MapChestItem* /*chest*/) {}
// Nothing: only the chest steps react.
void TutorialStep::OnAvailableChest(MapChestItem* /*chest*/) {}
// Nothing: only the chest steps react.
void TutorialStep::OnShowChestPopup(MapChestItem* /*chest*/, PopupPack* /*popup*/) {}
// Nothing: only the chest steps react.
void TutorialStep::OnCloseChestPopup(MapChestItem* /*chest*/) {}
// Nothing: only the deck steps react.
void TutorialStep::OnShowEntityInfo(BuildEntity* /*entity*/) {}
// Nothing: only the deck steps react.
void TutorialStep::OnCardUpgrade() {}
// Nothing: only the deck steps react.
void TutorialStep::OnCloseHeroInfo() {}
// Nothing: only the first-chest step reacts.
void TutorialStep::OnChestOpened() {}
