#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "social/SocialWindow.h"
#include "social/TeamInfoPanel.h"
#include "social/TeamPanels.h"
#include "social/TopPanels.h"

// The team window: the team shown, search, create and favourites tabs and their panels.
class TeamWindow : public SocialWindow {
public:
    static engine::Ref<TeamWindow> instance;

    engine::Ref<SocialWindowTab> infoTab;
    engine::Ref<SocialWindowTab> searchTab;
    engine::Ref<SocialWindowTab> createTab;
    engine::Ref<SocialWindowTab> favoritesTab;
    engine::Ref<TeamInfoPanel> infoPanel;
    engine::Ref<SearchTeamPanel> searchPanel;
    engine::Ref<CreateTeamPanel> createPanel;
    engine::Ref<ModifyTeamPanel> modifyPanel;
    engine::Ref<SocialWindowPanel> favoritesPanel;
    engine::Ref<engine::Text> popupTitle;
    // The symbol of a team row of a team without its own.
    std::shared_ptr<engine::Sprite> defaultTeamIcon;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    // Also forgets the own team, so the next opening loads it again.
    void Hide() override;
    void ShowWithMyTeam();
    void SetTitle(const std::string& key, const std::string& fallback, bool titleShown);
};

// The social screen's router: one of nine numbered panels at a time, each with an optional open
// and close operation; each switch keeps the lobby's back-key stack at one entry for the screen
// and logs the opening for analytics.
class SocialMenu : public engine::Behaviour {
public:
    static constexpr int32_t JOIN_TEAM = 0;
    static constexpr int32_t CREATE_TEAM = 1;
    static constexpr int32_t MY_TEAM = 2;
    static constexpr int32_t SEARCH_TEAM = 3;
    static constexpr int32_t VIEW_TEAM_INFO = 4;
    static constexpr int32_t CURRENT_SEASON = 5;
    static constexpr int32_t TOP_PLAYERS = 6;
    static constexpr int32_t TOP_TEAMS = 7;
    static constexpr int32_t MODIFY_TEAM = 8;
    static constexpr int32_t PANEL_COUNT = 9;

    using OpenFunction = void (SocialMenu::*)();
    using CloseFunction = void (SocialMenu::*)();

    static engine::Ref<SocialMenu> _instance;
    static engine::Ref<SocialMenu> Instance() { return _instance; }
    // Opens a team in the team window from another window's row: the current panel closes, the
    // own team's panel opens and the team is loaded into the info panel (the search tab's toggle
    // off when asked), with the analytics activity "ShowTeamInfo".
    static void ShowTeamInTeamWindow(int32_t teamID, bool searchTabOff);

    SocialMenu();
    void Awake() override;
    void OnDestroy() override;

    // Numbers outside 0..8 are ignored.
    void OpenPanel(int32_t numPanel);
    void CloseCurrentPanel();
    void CloseSocialMenu();

    void OpenTeamPanel();
    void OpenCreateTeamPanel();
    void OpenSearchTeamPanel();
    void OpenTopPlayersPanel();
    void OpenTopTeamsPanel();
    void CloseTeamPanel();
    void CloseTopPanel();
    void CloseModifyTeamPanel() {}
    void CloseTeamPanelWithBackBtn();
    void CloseTopPanelWithBackBtn();
    void CloseTeamTchatPanel(bool forceClose);
    void ReturnWithBackButton();
    void OnClickBtnReturn() { ReturnWithBackButton(); }

    void SetCurrentOpenPanel(int32_t numPanel, bool /*doNotKeepOldPanel*/) {
        currentOpenPanel = numPanel;
    }
    int32_t GetCurrentOpenPanel() const { return currentOpenPanel; }
    void SetPlayerHasTeam(bool /*hasTeam*/) {}

    engine::Ref<TeamWindow> teamWindow;
    engine::Ref<TopWindow> topWindow;
    engine::Ref<engine::GameObject> teamChatPanel;

    int32_t currentOpenPanel = -1;
    std::array<OpenFunction, PANEL_COUNT> openPanelFunctionList{};
    std::array<CloseFunction, PANEL_COUNT> closePanelFunctionList{};
    std::array<std::string, PANEL_COUNT> analytics_field;

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    void HideAllWindowPanels();
    void SetBackdropVisible(bool visible);
    void PushBack(void (SocialMenu::*method)());
};
