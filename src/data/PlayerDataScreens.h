#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PlayerReward;

// What the player data changes on screens of the lobby, of the social channel and of the match
// while they exist: the profile widget, the home screen's information panels, the team chat
// window with the social menu and the team window, the social connection, the end-of-match
// screen and the shop. Those screens install one implementation while they are loaded, which
// answers every call; each Has... query says whether that screen exists now. Without an
// implementation the player data keeps its state and touches no screen.
class PlayerDataScreens {
public:
    virtual ~PlayerDataScreens() = default;

    // PlayerProfile: the level bar and level text; the team line.
    virtual bool HasPlayerProfile() = 0;
    virtual void UpdateXPBarAndLvl() = 0;
    virtual void UpdatePlayerTeam() = 0;

    // WelcomeInfos: the first-team reward panel.
    virtual bool HasWelcomeInfos() = 0;
    virtual void OnUnlockTeams() = 0;

    // TeamChatWindow (with its team-information button), SocialMenu and TeamWindow.
    virtual bool HasTeamChatWindow() = 0;
    virtual void SetPlayerHasTeam(bool hasTeam) = 0;  // chat window and menu
    virtual void SetInfoTeamButtonInteractable(bool interactable) = 0;
    virtual bool IsTeamWindowVisible() = 0;
    // Shows the team window's information panel and makes the own-team panel the menu's
    // current one.
    virtual void ShowMyTeamInfoPanel() = 0;

    // SocialBehaviour: the social connection.
    virtual bool HasSocialConnection() = 0;
    virtual void SetTeamChatButtonsInteractable(bool interactable) = 0;
    virtual bool IsSocialConnected() = 0;
    virtual bool IsSocialConnectionWanted() = 0;  // mustBeConnected
    virtual void DisconnectSocial() = 0;
    virtual void ConnectSocial() = 0;

    // Base_Manager: the level-up pop-up shown after the match result.
    virtual void SetPlayerLevelUpPopupData(const std::string& title, const std::string& message,
                                           const PlayerReward& reward) = 0;

    // LaunchMenu: opens the shop on a currency tab.
    virtual void OpenShopCurrency(int32_t panel) = 0;

    // Null when none is installed.
    static PlayerDataScreens* Current();
    // Null uninstalls (the screens do so when they go).
    static void SetCurrent(std::shared_ptr<PlayerDataScreens> screens);
};
