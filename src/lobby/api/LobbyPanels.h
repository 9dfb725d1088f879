#pragma once

#include <cstdint>

#include "lobby/api/LobbyFound.h"

namespace engine {
class Behaviour;
}  // namespace engine

// What the screens below the lobby (the collection, the economy) ask of the lobby's panel
// manager (LaunchMenu), and its panel and navigation-button numbers.
class LobbyPanels : public LobbyFound<LobbyPanels> {
public:
    static constexpr int32_t SPELL_PANEL = 0;
    static constexpr int32_t RUNES_PANEL = 1;
    static constexpr int32_t MERCS_PANEL = 2;
    static constexpr int32_t BASE_PANEL = 3;
    static constexpr int32_t SHOP_PANEL = 4;
    static constexpr int32_t PROFILE_PANEL = 5;
    static constexpr int32_t GUIDES_PANEL = 6;
    static constexpr int32_t TEAM_SELECT_PANEL = 7;
    static constexpr int32_t SOCIAL_PANEL = 8;
    static constexpr int32_t MATCH_TV_PANEL = 9;
    static constexpr int32_t BUILD_PANEL = 10;
    static constexpr int32_t NEWS_PANEL = 11;
    static constexpr int32_t SETTINGS_PANEL = 12;
    static constexpr int32_t PANEL_COUNT = 13;

    static constexpr int32_t SHOP_BTN_INDEX = 0;
    static constexpr int32_t BUILD_MENU_BTN_INDEX = 1;
    static constexpr int32_t MAIN_MENU_BTN_INDEX = 3;
    static constexpr int32_t SOCIAL_MENU_BTN_INDEX = 5;

    virtual ~LobbyPanels() = default;

    // Closes the panel open and opens that one (a number outside 0..12 is ignored with a
    // warning).
    virtual void OpenPanel(int32_t numPanel) = 0;
    // Closes the panel open, and drops its back-key entry.
    virtual void CloseCurrentPanel() = 0;
    // The panel open, -1 on the home screen.
    virtual int32_t CurrentOpenPanel() const = 0;
    // Every button of the navigation bar off, then that one on when it is not selected yet.
    virtual void SelectNavButton(int32_t numButton) = 0;
    // Starts the search for an online match.
    virtual void Load_Game(bool ranked) = 0;
};

// The lobby's home screen (MainMenu) as a host of routines that must outlive the panel that
// starts them.
class LobbyHome : public LobbyFound<LobbyHome, engine::Behaviour> {};
