/*
 * Switches the social screen between its numbered panels and keeps the chat, the lobby's backdrop
 * and the back-key stack in step. OpenPanel closes the current panel, or puts the chat away if
 * none is open, and then runs the new panel's function from a table; that function shows the
 * window and pushes a back-key entry. Leaving goes through CloseCurrentPanel or through the
 * back-key functions, which bring back the backdrop and the chat and set currentOpenPanel to -1.
 * That number is the shared state that the switching relies on.
 */
#include "social/SocialMenu.h"

#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "data/PlayerData.h"
#include "engine/MethodTable.h"
#include "engine/scene/ComponentRegistry.h"
#include "lobby/LaunchMenu.h"
#include "social/MessageWindow.h"
#include "social/TeamChatWindow.h"
#include "ui/popups/BackButtonHandler.h"

// ---- TeamWindow ----

engine::Ref<TeamWindow> TeamWindow::instance;

// Panels and tabs start hidden, so whatever opens the window has to show the ones it wants.
void TeamWindow::Awake() {
    instance = this;
    HideAllPanels();
    HideAllTabs();
}

void TeamWindow::OnDestroy() {
    // Cleared only if it still points here: if another TeamWindow has already awoken and taken the
    // place, destroying the old one must not wipe the new reference.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void TeamWindow::ShowWithMyTeam() {
    // Read before Show(), which would otherwise make the window count as visible already. A tab is
    // selected only on a real opening, so a player who is looking at the window keeps the current
    // tab.
    const bool wasVisible = IsVisible();
    Show();
    if (!wasVisible) {
        const PlayerData* player = PlayerData::instance().get();
        const bool hasMember = player != nullptr && player->GetPlayerMember() != nullptr;
        SocialWindowTab* tab = hasMember ? infoTab.get() : searchTab.get();
        if (tab != nullptr) {
            tab->Select();
        }
    }
    if (popupTitle) {
        popupTitle->gameObject()->SetActive(true);
    }
    // Runs even if the window was already visible, so the info panel returns to the own team after
    // showing another one.
    if (infoPanel) {
        infoPanel->ShowMyTeam();
    }
}

void TeamWindow::Show() {
    SocialWindow::Show();
    // The inbox gives way whenever the team window is shown through this method.
    if (MessageWindow* inbox = MessageWindow::instance().get()) {
        inbox->Hide();
    }
}

void TeamWindow::Hide() {
    SocialWindow::Hide();
    if (infoPanel) {
        infoPanel->ResetCache();
    }
}

// The text is set even when the title is hidden, as the create panel asks for, so a title shown
// later is not left over from another panel. The key is looked up with the fallback as the second
// argument.
void TeamWindow::SetTitle(const std::string& key, const std::string& fallback, bool titleShown) {
    if (popupTitle) {
        popupTitle->gameObject()->SetActive(titleShown);
        popupTitle->SetText(TextManager::Tr(key, fallback));
    }
}

// ---- SocialMenu ----

engine::Ref<SocialMenu> SocialMenu::_instance;

SocialMenu::SocialMenu() {
    // The index in all three tables is the panel number, so their order must match the constants
    // in the class. Numbers 0 and 3 both open the search panel. A null entry means there is
    // nothing to run: 4, 5 and 8 have no open function, and only 5 has no close function.
    openPanelFunctionList = {&SocialMenu::OpenSearchTeamPanel,
                             &SocialMenu::OpenCreateTeamPanel,
                             &SocialMenu::OpenTeamPanel,
                             &SocialMenu::OpenSearchTeamPanel,
                             nullptr,
                             nullptr,
                             &SocialMenu::OpenTopPlayersPanel,
                             &SocialMenu::OpenTopTeamsPanel,
                             nullptr};
    closePanelFunctionList = {&SocialMenu::CloseTeamPanel,      &SocialMenu::CloseTeamPanel,
                              &SocialMenu::CloseTeamPanel,      &SocialMenu::CloseTeamPanel,
                              &SocialMenu::CloseTeamPanel,      nullptr,
                              &SocialMenu::CloseTopPanel,       &SocialMenu::CloseTopPanel,
                              &SocialMenu::CloseModifyTeamPanel};
    analytics_field = {"joinTeam",      "createTeam", "myTeam",   "searchTeam", "viewTeamInfo",
                       "currentSeason", "topPlayers", "topTeams", "modifyTeam"};
}

void SocialMenu::Awake() {
    _instance = this;
}

void SocialMenu::OnDestroy() {
    // The stack's entries point at this object, so they must go before it does; a back key pressed
    // later would otherwise call into a destroyed menu.
    BackButtonHandler::RemoveBackFunctionsOf(this);
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

void SocialMenu::PushBack(void (SocialMenu::*method)()) {
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(this, method));
}

// Switches the second child of the lobby's root and its background menu together. The child count
// is tested first because index 1 needs at least two children. Without a lobby it does nothing.
void SocialMenu::SetBackdropVisible(bool visible) {
    LaunchMenu* launch = LaunchMenu::Instance().get();
    if (launch == nullptr) {
        return;
    }
    engine::Transform* root = launch->gameObject()->transform();
    if (root->childCount() > 1) {
        root->GetChild(1)->gameObject()->SetActive(visible);
    }
    if (launch->backgroundMenu) {
        launch->backgroundMenu->SetActive(visible);
    }
}

void SocialMenu::OpenPanel(int32_t numPanel) {
    // Asking for the panel that is already open is ignored too, so a repeated click neither pushes
    // a second back-key entry nor logs a second opening.
    if (numPanel < 0 || numPanel >= PANEL_COUNT || numPanel == currentOpenPanel) {
        return;
    }
    if (currentOpenPanel == -1) {
        // The chat gives way to the window, and its back-key entry with it: the window's own
        // entry brings the chat back.
        if (teamChatPanel) {
            // The entry is removed only if the chat is really showing; with a hidden chat the top
            // of the stack would belong to something else.
            if (teamChatPanel->activeSelf() && TeamChatWindow::instance()) {
                BackButtonHandler::RemoveLastBackFunctionFromStack();
            }
            teamChatPanel->SetActive(false);
        }
        SetBackdropVisible(false);
    } else if (CloseFunction close = closePanelFunctionList[currentOpenPanel]) {
        (this->*close)();
        BackButtonHandler::RemoveLastBackFunctionFromStack();
    }
    // Set before the open function runs and not changed by it: OpenPanel(2) for a player without a
    // team shows the create panel, yet the number stays 2 and the event is logged as "myTeam".
    currentOpenPanel = numPanel;
    if (OpenFunction open = openPanelFunctionList[numPanel]) {
        (this->*open)();
    }
    // The opening is logged even if the table has no open function; OpenPanel(5) just records the
    // number and logs "currentSeason".
    const std::string& name = analytics_field[numPanel];
    QGAnalytics::LogEvent("Launcher", "Screens", core::Value(name), 1);
    QGAnalytics::LogActivity("OpenPanel", core::Value(name));
}

// Does nothing if no panel is open, so callers may use it without asking first. That guard also
// protects the table lookup from the index -1.
void SocialMenu::CloseCurrentPanel() {
    if (currentOpenPanel < 0 || currentOpenPanel >= PANEL_COUNT) {
        return;
    }
    SetBackdropVisible(true);
    // The panel's entry leaves the stack before the chat pushes its own.
    if (CloseFunction close = closePanelFunctionList[currentOpenPanel]) {
        BackButtonHandler::RemoveLastBackFunctionFromStack();
        (this->*close)();
    }
    if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
        chat->ShowTeamChatWindow();
    }
    currentOpenPanel = -1;
}

void SocialMenu::ShowTeamInTeamWindow(int32_t teamID, bool searchTabOff) {
    if (SocialMenu* menu = Instance().get()) {
        // Closing first sets currentOpenPanel to -1. Otherwise OpenPanel would ignore the request
        // whenever the own team's panel is already the open one.
        menu->CloseCurrentPanel();
        menu->OpenPanel(MY_TEAM);
    }
    TeamWindow* window = TeamWindow::instance.get();
    if (window != nullptr && searchTabOff && window->searchTab) {
        window->searchTab->SetToggle(false);
    }
    // Must come after OpenPanel: opening the own team's panel loads that team into the same info
    // panel and would replace the team asked for here.
    if (window != nullptr && window->infoPanel) {
        window->infoPanel->ShowTeamInfoObjectively(teamID);
    }
    QGAnalytics::LogActivity("ShowTeamInfo", core::Value(teamID));
    if (window != nullptr) {
        window->Show();
    }
}

// The windows are hidden directly because CloseCurrentPanel returns at once if no panel number is
// recorded. The search panel is also marked to refresh.
void SocialMenu::CloseSocialMenu() {
    if (teamWindow) {
        teamWindow->SetVisible(false);
        if (teamWindow->searchPanel) {
            teamWindow->searchPanel->hasToRefresh = true;
        }
    }
    if (topWindow) {
        topWindow->SetVisible(false);
    }
    CloseCurrentPanel();
}

void SocialMenu::HideAllWindowPanels() {
    if (teamWindow) {
        teamWindow->HideAllPanels();
    }
    if (topWindow) {
        topWindow->HideAllPanels();
    }
}

void SocialMenu::OpenTeamPanel() {
    if (teamWindow) {
        teamWindow->SetTitle("_TXT_TITLE_YOUR_TEAM", "Your team", true);
    }
    // Clears both windows, because the previous panel may have been in either of them.
    HideAllWindowPanels();
    const PlayerData* player = PlayerData::instance().get();
    // A player without a team gets the create panel instead. That function pushes its own back-key
    // entry, so the return keeps a second one from being added below.
    if (player == nullptr || player->GetPlayerTeam() == nullptr) {
        OpenCreateTeamPanel();
        return;
    }
    if (teamWindow) {
        if (teamWindow->searchTab) {
            teamWindow->searchTab->SetToggle(false);
        }
        if (teamWindow->infoTab) {
            teamWindow->infoTab->SetToggle(true);
        }
        teamWindow->ShowWithMyTeam();
    }
    PushBack(&SocialMenu::CloseTeamPanelWithBackBtn);
}

void SocialMenu::OpenCreateTeamPanel() {
    if (teamWindow) {
        teamWindow->SetTitle("_TXT_TITLE_CREATE_TEAM", "Create your team", false);
    }
    HideAllWindowPanels();
    if (teamWindow) {
        teamWindow->SetVisible(true);
        if (teamWindow->createPanel) {
            teamWindow->createPanel->SetVisible(true);
        }
    }
    PushBack(&SocialMenu::CloseTeamPanelWithBackBtn);
}

void SocialMenu::OpenSearchTeamPanel() {
    if (teamWindow) {
        teamWindow->SetTitle("_TXT_TITLE_SEARCH_TEAM", "Search team", true);
    }
    HideAllWindowPanels();
    if (teamWindow) {
        // The two toggles are set by hand, info off and search on, so the tabs match the panel
        // shown; OpenTeamPanel sets them the other way round.
        if (teamWindow->infoTab) {
            teamWindow->infoTab->SetToggle(false);
        }
        if (teamWindow->searchTab) {
            teamWindow->searchTab->SetToggle(true);
        }
        teamWindow->SetVisible(true);
        if (teamWindow->searchPanel) {
            teamWindow->searchPanel->SetVisible(true);
        }
    }
    PushBack(&SocialMenu::CloseTeamPanelWithBackBtn);
}

void SocialMenu::OpenTopPlayersPanel() {
    if (topWindow && topWindow->titleText) {
        topWindow->titleText->SetText("");
    }
    HideAllWindowPanels();
    if (topWindow) {
        // The two top panels share one window, so the sibling is switched off before this one is
        // shown.
        if (topWindow->topTeamsPanel) {
            topWindow->topTeamsPanel->SetVisible(false);
        }
        if (topWindow->topPlayersPanel) {
            topWindow->topPlayersPanel->SetVisible(true);
        }
        topWindow->SetVisible(true);
    }
    PushBack(&SocialMenu::CloseTopPanelWithBackBtn);
}

void SocialMenu::OpenTopTeamsPanel() {
    if (topWindow && topWindow->titleText) {
        topWindow->titleText->SetText(TextManager::Tr("_TXT_TITLE_TOP_TEAM", "Top teams"));
    }
    HideAllWindowPanels();
    if (topWindow) {
        if (topWindow->topPlayersPanel) {
            topWindow->topPlayersPanel->SetVisible(false);
        }
        if (topWindow->topTeamsPanel) {
            topWindow->topTeamsPanel->SetVisible(true);
        }
        topWindow->SetVisible(true);
    }
    PushBack(&SocialMenu::CloseTopPanelWithBackBtn);
}

void SocialMenu::CloseTeamPanel() {
    if (teamWindow) {
        teamWindow->HideAllPanels();
        teamWindow->Hide();
    }
}

void SocialMenu::CloseTopPanel() {
    if (topWindow) {
        topWindow->Hide();
        if (topWindow->topPlayersPanel) {
            topWindow->topPlayersPanel->SetVisible(false);
        }
        if (topWindow->topTeamsPanel) {
            topWindow->topTeamsPanel->SetVisible(false);
        }
    }
}

// Runs as the back-key entry pushed by the team panels. Unlike CloseCurrentPanel it removes no
// entry from the stack, so code that closes a panel without the back key should use
// CloseCurrentPanel.
void SocialMenu::CloseTeamPanelWithBackBtn() {
    SetBackdropVisible(true);
    if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
        chat->ShowTeamChatWindow();
    }
    CloseTeamPanel();
    currentOpenPanel = -1;
}

void SocialMenu::CloseTopPanelWithBackBtn() {
    SetBackdropVisible(true);
    if (TeamChatWindow* chat = TeamChatWindow::instance().get()) {
        chat->ShowTeamChatWindow();
    }
    CloseTopPanel();
    currentOpenPanel = -1;
}

// Without force it closes one layer per call. With the request panel and the chat both showing,
// the first call hides the request panel and the second hides the chat and removes its back-key
// entry; a forced call does all of this at once.
void SocialMenu::CloseTeamTchatPanel(bool forceClose) {
    LaunchMenu* launch = LaunchMenu::Instance().get();
    engine::GameObject* requestPanel =
        launch != nullptr ? launch->requestSpellPanel.get() : nullptr;
    // Read before anything is hidden, since it decides whether the chat has an entry to remove
    // from the back-key stack.
    const bool chatActive = teamChatPanel && teamChatPanel->activeSelf();
    if (forceClose) {
        if (chatActive) {
            BackButtonHandler::RemoveLastBackFunctionFromStack();
        }
        if (requestPanel != nullptr) {
            requestPanel->SetActive(false);
        }
        if (teamChatPanel) {
            teamChatPanel->SetActive(false);
        }
        return;
    }
    if (requestPanel != nullptr && requestPanel->activeSelf()) {
        requestPanel->SetActive(false);
        return;
    }
    if (!chatActive) {
        return;
    }
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    teamChatPanel->SetActive(false);
}

// Calls the lobby menu's CloseCurrentPanel, not the method of the same name in this class.
void SocialMenu::ReturnWithBackButton() {
    if (LaunchMenu* launch = LaunchMenu::Instance().get()) {
        launch->CloseCurrentPanel();
    }
}

const engine::MethodTable& SocialMenu::Methods() const {
    // Built once, on the first call, and shared by all menus. It starts from the base class's
    // table, so the methods listed there stay reachable by name.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenPanel", &SocialMenu::OpenPanel)
            .Add("CloseCurrentPanel", &SocialMenu::CloseCurrentPanel)
            .Add("CloseTeamTchatPanel", &SocialMenu::CloseTeamTchatPanel)
            .Add("ReturnWithBackButton", &SocialMenu::ReturnWithBackButton)
            .Add("OnClickBtnReturn", &SocialMenu::OnClickBtnReturn);
    return table;
}

void SocialMenu::Register() {
    engine::ComponentRegistry::Register<SocialMenu>("SocialMenu")
        .Member("teamWindow", &SocialMenu::teamWindow)
        .Member("topWindow", &SocialMenu::topWindow)
        .Member("teamChatPanel", &SocialMenu::teamChatPanel);
    // The first three fields are inherited and not declared in TeamWindow; they are listed again
    // because the description belongs to the derived type.
    engine::ComponentRegistry::Register<TeamWindow>("TeamWindow")
        .Member("socialWindowVisibleUI", &TeamWindow::socialWindowVisibleUI)
        .Member("socialTabs", &TeamWindow::socialTabs)
        .Member("socialPanels", &TeamWindow::socialPanels)
        .Member("infoTab", &TeamWindow::infoTab)
        .Member("searchTab", &TeamWindow::searchTab)
        .Member("createTab", &TeamWindow::createTab)
        .Member("favoritesTab", &TeamWindow::favoritesTab)
        .Member("infoPanel", &TeamWindow::infoPanel)
        .Member("searchPanel", &TeamWindow::searchPanel)
        .Member("createPanel", &TeamWindow::createPanel)
        .Member("modifyPanel", &TeamWindow::modifyPanel)
        .Member("favoritesPanel", &TeamWindow::favoritesPanel)
        .Member("popupTitle", &TeamWindow::popupTitle)
        .Member("defaultTeamIcon", &TeamWindow::defaultTeamIcon);
    engine::ComponentRegistry::Register<TopWindow>("TopWindow")
        .Member("socialWindowVisibleUI", &TopWindow::socialWindowVisibleUI)
        .Member("socialTabs", &TopWindow::socialTabs)
        .Member("socialPanels", &TopWindow::socialPanels)
        .Member("titleText", &TopWindow::titleText)
        .Member("teamsTab", &TopWindow::teamsTab)
        .Member("playersTab", &TopWindow::playersTab)
        .Member("topPlayersPanel", &TopWindow::topPlayersPanel)
        .Member("topTeamsPanel", &TopWindow::topTeamsPanel);
}
