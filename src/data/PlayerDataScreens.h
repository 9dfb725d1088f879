#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PlayerReward;

// What the player data changes on screens of the lobby and of the match while they exist: the
// profile widget, the home screen's information panels, the end-of-match screen and the shop.
// Those screens install one implementation while they are loaded, which answers every call;
// each Has... query says whether that screen exists now. Without an implementation the player
// data keeps its state and touches no screen. The team's screens are PlayerTeamScreens.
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

    // Base_Manager: the level-up pop-up shown after the match result.
    virtual void SetPlayerLevelUpPopupData(const std::string& title, const std::string& message,
                                           const PlayerReward& reward) = 0;

    // LaunchMenu: opens the shop on the gems' tab.
    virtual void OpenGemsShop() = 0;

    // Null when none is installed.
    static PlayerDataScreens* Current();
    // Null uninstalls (the screens do so when they go).
    static void SetCurrent(std::shared_ptr<PlayerDataScreens> screens);
};
