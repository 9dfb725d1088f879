#include "main/MatchLobbyWiring.h"

#include <memory>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinks.h"
#include "lobby/TeamSelect.h"
#include "lobby/UI_Settings.h"
#include "match/api/MatchSessionScreens.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/Game.h"
#include "match/session/GameBehaviour.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketObject.h"
#include "tutorial/TutorialManager.h"

namespace {

// The holder lives in the boot scene when the scene has one; otherwise it is made on first use
// and survives scene changes the same way.
GameBehaviour& Holder() {
    if (!GameBehaviour::instance) {
        engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    }
    return *GameBehaviour::instance;
}

GameSearchNotification* Banner() {
    const LaunchMenu* menu = LaunchMenu::instance.get();
    return menu != nullptr && menu->gameSearchNotif
               ? menu->gameSearchNotif->GetComponent<GameSearchNotification>()
               : nullptr;
}

class SessionLinks : public LobbyLinks {
public:
    void SetGame(bool local, bool tutorial, bool ranked) override {
        Holder().SetGame(local, tutorial, ranked);
    }
    void SetGameAI(bool tutorial) override { Holder().SetGameAI(tutorial); }
    void SetGameChallenge(int32_t challengeID) override { Holder().SetGameChallenge(challengeID); }
    void DestroyGame() override {
        if (GameBehaviour* holder = GameBehaviour::instance.get()) {
            holder->DestroyGame();
        }
    }
    void SetReplay(const GameHistory& gameHistory, const core::Bytes& replay,
                   bool compressed) override {
        Holder().SetReplay(gameHistory, replay, compressed);
    }
    void CancelGame() override {
        if (GameBehaviour* holder = GameBehaviour::instance.get()) {
            holder->Cancel();
        }
    }
    // While a tutorial step runs, the lobby's own match buttons leave the match to the step.
    bool IsTutorialActive() const override { return TutorialManager::instance().IsActive(); }
};

class LobbyScreens : public MatchSessionScreens {
public:
    void SetInteractableGameButton(bool interactable) override {
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->SetInteractableGameButton(interactable);
        }
    }
    void SetWaitingOpponentUIVisible(bool visible, int32_t gameMode) override {
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->SetWaitingOpponentUIVisible(visible, gameMode);
        }
    }
    void CancelMatchMaking() override {
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->CancelMatchMaking();
        }
    }
    void StopSearchTimer() override { GameSearchNotification::StopTimer(); }
    void ReactiveSearchTimer() override { GameSearchNotification::ReactiveTimer(); }
    void CancelMatchSearch() override {
        if (GameSearchNotification* banner = Banner()) {
            banner->CancelMatchSearch();
        }
    }
    void SetSearchPlayers(int32_t players) override {
        GameSearchNotification::SetNbPlayersConnected(players);
    }
    // The tutorial: the step a tutorial match logs in with, and the step the match server
    // makes the bot client run.
    int32_t TutorialStep() override { return TutorialManager::instance().GetProgression(); }
    void ForceTutorialStep(int32_t step) override {
        TutorialManager::instance().forceRunStep(static_cast<int16_t>(step));
    }
    void OpenTeamSelect(const std::string& initParamsJson) override {
        LaunchMenu* menu = LaunchMenu::instance.get();
        if (!menu) {
            return;
        }
        // The shipped lobby places no team selection: a plain one is made the first time.
        TeamSelect* screen = TeamSelect::ForLobby(*menu);
        menu->OpenPanel(LaunchMenu::TEAM_SELECT_PANEL);
        if (!screen) {
            return;
        }
        try {
            screen->Init(core::ParseJson(initParamsJson));
        } catch (const std::exception& error) {
            core::Log::Warning("lobby", std::string("team selection not set up: ") + error.what());
        }
    }
};

}  // namespace

namespace {

// Request "6" of the team selection, as the match server reads it: {"heroes": {"heroID1"..},
// "items": [[slot, itemID]...]}.
void SendLineUp(const std::string& name, const core::Value& args) {
    Game* game = Game::Instance();
    if (!game || !args.IsTable()) {
        core::Log::Warning("lobby", "team selection: no match session takes the line-up");
        return;
    }
    platform::SocketObject request;
    platform::SocketObject heroes;
    for (const auto& [key, value] : args.AsTable()->Get("heroes").AsTable()->Entries()) {
        heroes.PutInt(key.AsText(), value.AsInt32());
    }
    platform::SocketArray items;
    for (const core::Value& entry : *args.AsTable()->Get("items").AsList()) {
        items.AddIntArray({(*entry.AsList())[0].AsInt32(), (*entry.AsList())[1].AsInt32()});
    }
    request.PutSocketObject("heroes", heroes);
    request.PutSocketArray("items", items);
    game->SendRequestToServer(name, request);
}

}  // namespace

void InstallMatchLobbyWiring() {
    TeamSelect::Sender() = SendLineUp;
    // The settings page in a match: the turn manager's fog, the tooltips, the in-match menu.
    UI_Settings::Match().showFog = [](bool shown) {
        if (Round_Manager* round = Round_Manager::Instance(); round && round->fog) {
            round->fog->SetActive(shown);
        }
    };
    UI_Settings::Match().showToolTips = [](bool shown) {
        if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
            tips->CanShowToolTip(shown);
        }
    };
    UI_Settings::Match().closeMenu = [] {
        if (Menu_Manager* menu = Menu_Manager::instance.get()) {
            menu->Btn_Close();
        }
    };
    static LobbyScreens screens;
    MatchSessionScreens::Install(&screens);
    LobbyLinks::SetCurrent(std::make_shared<SessionLinks>());
}
