#include "main/MatchLobbyWiring.h"

#include <memory>

#include "engine/GameObject.h"
#include "lobby/GameSearchNotification.h"
#include "lobby/LaunchMenu.h"
#include "lobby/LobbyLinks.h"
#include "match/api/MatchSessionScreens.h"
#include "match/session/GameBehaviour.h"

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
    void OpenTeamSelect(const std::string& initParamsJson) override {
        (void)initParamsJson;
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->OpenPanel(LaunchMenu::TEAM_SELECT_PANEL);
        }
    }
};

}  // namespace

void InstallMatchLobbyWiring() {
    static LobbyScreens screens;
    MatchSessionScreens::Install(&screens);
    LobbyLinks::SetCurrent(std::make_shared<SessionLinks>());
}
