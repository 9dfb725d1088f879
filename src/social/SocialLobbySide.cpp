/*
 * Lets the lobby and the player data drive the social screens through abstract interfaces.
 * SocialLobbySide hands out an adapter that forwards requests to the chat window, the menu, the
 * team window or the connection, and it starts the connection itself for a team member. The
 * adapter stores no pointers: it looks up the current instance on each call, because a screen can
 * be destroyed between two calls.
 */
#include "social/SocialLobbySide.h"

#include "data/PlayerData.h"
#include "data/PlayerTeamScreens.h"
#include "engine/Ref.h"
#include "social/SocialBehaviour.h"
#include "social/SocialMenu.h"
#include "social/TeamChatWindow.h"
#include "social/TeamInfoPanel.h"

namespace {

// A missing screen is a normal state here: queries then answer false and commands do nothing, so
// callers need no check of their own.
class SocialTeamScreens final : public PlayerTeamScreens {
public:
    bool HasTeamChatWindow() override { return static_cast<bool>(TeamChatWindow::instance()); }
    void SetPlayerHasTeam(bool hasTeam) override {
        if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
            chat->SetPlayerHasTeam(hasTeam);
        }
        if (SocialMenu* menu = SocialMenu::Instance().get()) {
            menu->SetPlayerHasTeam(hasTeam);
        }
    }
    void SetInfoTeamButtonInteractable(bool interactable) override {
        if (TeamChatWindow* chat = TeamChatWindow::instance().get(); chat && chat->infoTeamButton) {
            chat->infoTeamButton->SetInteractable(interactable);
        }
    }
    bool IsTeamWindowVisible() override {
        const TeamWindow* window = TeamWindow::instance.get();
        return window != nullptr && window->IsVisible();
    }
    void ShowMyTeamInfoPanel() override {
        if (TeamWindow* window = TeamWindow::instance.get(); window && window->infoPanel) {
            window->infoPanel->Show();
        }
        // This only records number 2 as the open panel; no open function runs. A later
        // OpenPanel(MY_TEAM) is then ignored as already open, while opening another number first
        // runs CloseTeamPanel.
        if (SocialMenu* menu = SocialMenu::Instance().get()) {
            menu->SetCurrentOpenPanel(SocialMenu::MY_TEAM, false);
        }
    }
    bool HasSocialConnection() override { return static_cast<bool>(SocialBehaviour::instance()); }
    void SetTeamChatButtonsInteractable(bool interactable) override {
        if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
            social->SetTeamChatButtonsInteractable(interactable);
        }
    }
    bool IsSocialConnected() override {
        const SocialBehaviour* social = SocialBehaviour::instance().get();
        return social != nullptr && social->IsConnected();
    }
    bool IsSocialConnectionWanted() override {
        const SocialBehaviour* social = SocialBehaviour::instance().get();
        return social != nullptr && social->IsConnecting();
    }
    void DisconnectSocial() override {
        if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
            social->Disconnect();
        }
    }
    void ConnectSocial() override {
        if (SocialBehaviour* social = SocialBehaviour::instance().get()) {
            social->Connect();
        }
    }
};

}  // namespace

// The adapter has no data members, so a new object per call loses nothing.
std::shared_ptr<PlayerTeamScreens> SocialLobbySide::MakeTeamScreens() {
    return std::make_shared<SocialTeamScreens>();
}

void SocialLobbySide::ConnectTeamChannel() {
    // Testing both states keeps a repeated call from starting a second attempt while one is
    // running or has succeeded.
    if (SocialBehaviour* social = SocialBehaviour::instance().get();
        social != nullptr && !social->IsConnected() && !social->IsConnecting()) {
        // Without player data or a team membership the channel stays unconnected.
        if (const engine::Ref<PlayerData> player = PlayerData::instance();
            player && player->GetPlayerMember()) {
            social->Connect();
        }
    }
}
