#pragma once

#include <memory>

// What the player's team changes on the social screens while the lobby's home screen holds
// them: the team chat window (with its team-information button), the social menu, the team
// window and the social connection. The home screen installs the social screens' one while it
// is loaded; each Has... query says whether that screen exists now. Without an implementation
// the player data keeps its team and touches no screen.
class PlayerTeamScreens {
public:
    virtual ~PlayerTeamScreens() = default;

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

    // Null when none is installed.
    static PlayerTeamScreens* Current();
    // Null uninstalls (the home screen does so when it goes).
    static void SetCurrent(std::shared_ptr<PlayerTeamScreens> screens);
};
