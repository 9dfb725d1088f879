// The panel switching of the lobby's panel manager: one numbered panel or the home screen at a
// time, each with its open and close operations, the back-key stack kept in step.
#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "core/Log.h"
#include "economy/Shop.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

// Keeps three things in agreement: currentOpenPanel (-1 for the home screen), which objects are on
// screen, and the back-key stack. OpenPanel closes the old panel, records the new one, then runs
// its open operation, which typically slides the home screen away and pushes a back entry. Closing
// runs the reverse, and comes in two forms: the WithBackBtn methods leave the stack alone, while
// their counterparts also remove the entry. The home screen and the base panel are moved sideways
// rather than deactivated, and args carries an optional value into the shop and social operations.
constexpr const char* kDomain = "lobby";

// Panels slide within their canvas: x is taken from the canvas's centre, so that 0 is on
// screen whatever the screen's size (the canvas's world space is screen pixels).
void SetX(engine::GameObject* object, float x) {
    if (object == nullptr) {
        return;
    }
    const core::Vector3 at = object->transform()->localPosition();
    object->transform()->SetLocalPosition(core::Vector3{x, 0.0f, at.z});
}

}  // namespace

void LaunchMenu::PushBack(void (LaunchMenu::*method)()) {
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(this, method));
}

// The base panel is skipped because its own operations slide it by x, and the social panel because
// it is opened and closed through LobbyLinks.
void LaunchMenu::HidePanel(int32_t numPanel) {
    if (numPanel < 0 || numPanel >= PANEL_COUNT || numPanel == BASE_PANEL ||
        numPanel == SOCIAL_PANEL) {
        return;
    }
    ui::SetShown(panelsGO[static_cast<size_t>(numPanel)].get(), false);
}

void LaunchMenu::OpenPanel(int32_t numPanel) {
    LobbyLinks& links = LobbyLinks::Current();
    links.ShowSearchNotification(false);
    // These closings happen even when the number turns out to be invalid or already open. If the
    // training window is showing, closing it also starts an unranked search through
    // Load_Game(false).
    OpenGoInTrainingModeWindow(false);
    OpenChooseGameModeWindow(false);
    links.CloseTeamChat();
    if (numPanel < 0 || numPanel >= PANEL_COUNT) {
        // Panel numbers also come from server data (news actions).
        core::Log::Warning(kDomain, "no lobby panel " + std::to_string(numPanel));
        return;
    }
    // Asking for the open panel again does nothing, except for the shop, whose open operation runs
    // again so that a new section in args takes effect.
    if (numPanel == currentOpenPanel) {
        if (numPanel == SHOP_PANEL) {
            OpenShop();
        }
        return;
    }
    // Reported before currentOpenPanel changes, so it is the panel being left, or -1 when coming
    // from the home screen.
    links.SetAccountPreviousPanel(currentOpenPanel);
    Messenger::Broadcast(EVENT_AUTOLOOT);
    if (currentOpenPanel != -1) {
        if (CloseFunction close = closePanelFunctionList[static_cast<size_t>(currentOpenPanel)]) {
            (this->*close)();
        }
        // Read again: a close operation may have opened another panel (match TV -> news).
        HidePanel(currentOpenPanel);
        // Removes the closed panel's entry before the new open operation pushes its own; the other
        // way round, the new panel would lose its back entry.
        BackButtonHandler::RemoveLastBackFunctionFromStack();
    }
    currentOpenPanel = numPanel;
    if (numPanel != SOCIAL_PANEL) {
        ui::SetShown(panelsGO[static_cast<size_t>(numPanel)].get(), true);
    }
    if (OpenFunction open = openPanelFunctionList[static_cast<size_t>(numPanel)]) {
        (this->*open)();
    }
    if (numPanel != TEAM_SELECT_PANEL) {
        const std::string& name = analytics_field[static_cast<size_t>(numPanel)];
        QGAnalytics::LogEvent("Launcher", "Screens", core::Value(name), 1);
        QGAnalytics::LogActivity("OpenPanel", core::Value(name));
    }
}

void LaunchMenu::OpenPanelWithArgs(int32_t numPanel, int32_t panelArgs) {
    // args is not cleared here. The shop and social operations use it up; with other panels it
    // stays until ResetArgs or the next write.
    args = panelArgs;
    OpenPanel(numPanel);
}

void LaunchMenu::CloseCurrentPanel() {
    if (currentOpenPanel == -1) {
        return;
    }
    CloseCurrentPanelWithBackBtn();
    BackButtonHandler::RemoveLastBackFunctionFromStack();
}

// Leaves the back stack alone; CloseCurrentPanel adds the removal for callers that are not the
// back key.
void LaunchMenu::CloseCurrentPanelWithBackBtn() {
    if (currentOpenPanel == -1) {
        return;
    }
    if (CloseFunction close = closePanelFunctionList[static_cast<size_t>(currentOpenPanel)]) {
        (this->*close)();
    }
    // Uses the number as it stands after the close operation: closing match TV opens the news, and
    // it is then the news that must be hidden.
    HidePanel(currentOpenPanel);
    ShowMainMenu(true);
    // Reset before the home button is selected, so that if the toggle change leads back to
    // CloseCurrentPanel, it finds -1 and returns.
    currentOpenPanel = -1;
    SelectNavButton(MAIN_MENU_BTN_INDEX);
}

void LaunchMenu::CloseTeamSelect() {
    if (currentOpenPanel == TEAM_SELECT_PANEL) {
        CloseCurrentPanel();
    }
}

engine::GameObject* LaunchMenu::GetCurrentOpenPanel() const {
    if (currentOpenPanel < 0 || currentOpenPanel >= PANEL_COUNT) {
        return nullptr;
    }
    return panelsGO[static_cast<size_t>(currentOpenPanel)].get();
}

void LaunchMenu::SetMainMenuButtonsActive(bool active) {
    if (!buttonsPanel) {
        return;
    }
    if (engine::Transform* buttons = buttonsPanel->transform()->Find("MainMenuButtons")) {
        buttons->gameObject()->SetActive(active);
    }
}

void LaunchMenu::ShowMainMenu(bool show) {
    // The exact comparison works because showing the home screen writes exactly 0 as its x. It
    // lets the team chat be closed only when the screen really comes back, not on a repeated call.
    const bool wasShown = mainMenuPanel && mainMenuPanel->transform()->localPosition().x == 0.0f;
    SetX(mainMenuPanel.get(), show ? 0.0f : HIDDEN_X);
    LobbyLinks::Current().ShowBaseNotification(!show);
    if (playButton) {
        playButton->gameObject()->SetActive(show);
    }
    if (show && !wasShown) {
        LobbyLinks::Current().CloseTeamChat();
    }
    SetMainMenuButtonsActive(show);
}

void LaunchMenu::LogShowMainMenu(bool show) {
    if (show) {
        QGAnalytics::LogActivity("OpenPanel", core::Value("MainMenu"));
    }
}

// ---- The table's operations ----

void LaunchMenu::CloseMainMenuAndShowNavBar() {
    ShowMainMenu(false);
    PushBack(&LaunchMenu::CloseCurrentPanelWithBackBtn);
}

void LaunchMenu::OpenMercsPanel() {
    CloseMainMenuAndShowNavBar();
}

// Moves the home screen itself instead of calling ShowMainMenu(false), which would switch the base
// notification on while the base is open.
void LaunchMenu::OpenBasePanel() {
    SetX(basePanel.get(), 0.0f);
    LobbyLinks::Current().ShowBaseNotification(false);
    SetMainMenuButtonsActive(false);
    if (mainMenuPanel) {
        mainMenuPanel->transform()->SetLocalPosition(core::Vector3{HIDDEN_X, 0.0f, 0.0f});
    }
    // The back key closes the farm through the manager (which runs CloseBasePanel): the close
    // operation alone would leave panel 3 recorded as open, and the farm tab would then open
    // nothing.
    PushBack(&LaunchMenu::CloseCurrentPanelWithBackBtn);
}

void LaunchMenu::OpenShop() {
    // Read once and cleared, so a section requested earlier does not come back on the next
    // opening. With no request the shop opens on PANEL_PACKS.
    const int32_t section = args.value_or(Shop::PANEL_PACKS);
    args.reset();
    LobbyLinks::Current().SwitchShopPanel(section, SHOP_PANEL);
    CloseMainMenuAndShowNavBar();
}

void LaunchMenu::OpenProfilePanel() {
    LobbyLinks::Current().OpenAccountPanel(ACCOUNT_MY_PROFILE_PANEL);
    ShowMainMenu(false);
}

void LaunchMenu::OpenSettingsPanel() {
    LobbyLinks::Current().OpenAccountPanel(ACCOUNT_SETTINGS_PANEL);
    ShowMainMenu(false);
}

void LaunchMenu::OpenGuidesPanel() {
    LobbyLinks::Current().OpenGuides();
    CloseMainMenuAndShowNavBar();
}

void LaunchMenu::OpenSocialPanel() {
    // Without args only the home screen moves away and the back entry is pushed; no particular
    // social panel is requested.
    if (args) {
        LobbyLinks::Current().OpenSocialPanel(*args);
        args.reset();
    }
    CloseMainMenuAndShowNavBar();
}

void LaunchMenu::OpenMatchTVPanel() {
    ShowMainMenu(false);
    PushBack(&LaunchMenu::CloseMatchTVPanelWithBackBtn);
}

void LaunchMenu::OpenNewsPanel() {
    LobbyLinks::Current().ShowNewsNotification(false);
    CloseMainMenuAndShowNavBar();
}

void LaunchMenu::CloseNavBarAndShowMainMenu() {
    ShowMainMenu(true);
}

void LaunchMenu::CloseMercsPanel() {
    ui::SetShown(buttonsPanel.get(), true);
    ShowMainMenu(true);
}

void LaunchMenu::CloseBasePanel() {
    SetX(basePanel.get(), HIDDEN_X);
    LobbyLinks::Current().ShowBaseNotification(true);
    // With the home screen already back at 0, ShowMainMenu below sees it as shown and does not
    // close the team chat.
    if (mainMenuPanel) {
        mainMenuPanel->transform()->SetLocalPosition(core::Vector3{0.0f, 0.0f, 0.0f});
    }
    ShowMainMenu(true);
    Messenger::Broadcast(EVENT_AUTOLOOT);
}

void LaunchMenu::CloseShop() {
    ShowMainMenu(true);
    LobbyLinks::Current().OnShopClosed();
}

void LaunchMenu::CloseSocialPanel() {
    LobbyLinks::Current().CloseSocialMenu();
    ShowMainMenu(true);
}

// Removes match TV's back entry first, because the news panel opened next pushes its own, which
// must stay on top.
void LaunchMenu::CloseMatchTVPanel() {
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    CloseMatchTVPanelWithBackBtn();
}

void LaunchMenu::CloseMatchTVPanelWithBackBtn() {
    // Cleared before OpenPanel so that the nested call skips its closing step and does not run
    // match TV's close operation again. That step would also have hidden the panel, hence the
    // explicit hide below.
    currentOpenPanel = -1;
    ui::SetShown(matchTvPanel.get(), false);
    OpenPanel(NEWS_PANEL);
}

void LaunchMenu::CloseNewsPanel() {
    ShowMainMenu(true);
    LobbyLinks::Current().ShowNewsNotification(true);
}
