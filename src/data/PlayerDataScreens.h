#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PlayerReward;

// What the player data changes on screens of the lobby, of the social channel and of the match
// while they exist: the profile widget, the home screen's information panels, the team chat
// window with the social menu and the team window, the social connection, the end-of-match
// screen and the shop. Those screens install one implementation while they are loaded; each
// Has... query says whether that screen exists now. Without an implementation the player data
// keeps its state and touches no screen.
class PlayerDataScreens {
public:
    virtual ~PlayerDataScreens() = default;

    // PlayerProfile: the level bar and level text; the team line.
    virtual bool HasPlayerProfile() { return false; }
    virtual void UpdateXPBarAndLvl() {}
    virtual void UpdatePlayerTeam() {}

    // WelcomeInfos: the first-team reward panel.
    virtual bool HasWelcomeInfos() { return false; }
    virtual void OnUnlockTeams() {}

    // TeamChatWindow (with its team-information button), SocialMenu and TeamWindow.
    virtual bool HasTeamChatWindow() { return false; }
    virtual void SetPlayerHasTeam(bool hasTeam) { (void)hasTeam; }  // chat window and menu
    virtual void SetInfoTeamButtonInteractable(bool interactable) { (void)interactable; }
    virtual bool IsTeamWindowVisible() { return false; }
    // Shows the team window's information panel and makes the own-team panel the menu's
    // current one.
    virtual void ShowMyTeamInfoPanel() {}

    // SocialBehaviour: the social connection.
    virtual bool HasSocialConnection() { return false; }
    virtual void SetTeamChatButtonsInteractable(bool interactable) { (void)interactable; }
    virtual bool IsSocialConnected() { return false; }
    virtual bool IsSocialConnectionWanted() { return false; }  // mustBeConnected
    virtual void DisconnectSocial() {}
    virtual void ConnectSocial() {}

    // Base_Manager: the level-up pop-up shown after the match result.
    virtual void SetPlayerLevelUpPopupData(const std::string& title, const std::string& message,
                                           const PlayerReward& reward) {
        (void)title;
        (void)message;
        (void)reward;
    }

    // LaunchMenu: opens the shop on a currency tab.
    virtual void OpenShopCurrency(int32_t panel) { (void)panel; }

    // Null when none is installed.
    static PlayerDataScreens* Current();
    // Null uninstalls (the screens do so when they go).
    static void SetCurrent(std::shared_ptr<PlayerDataScreens> screens);
};
