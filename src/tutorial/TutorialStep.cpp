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
