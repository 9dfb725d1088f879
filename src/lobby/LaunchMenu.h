#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/api/LobbyPanels.h"

// The lobby's single panel manager: the home screen or one of thirteen numbered panels at a
// time. Each panel has an object (shown and hidden), an optional open and an optional close
// operation; every switch keeps the back-key screen stack in step, so the back key closes what
// was opened last. It also owns the play buttons, the navigation bar and the forum entry.
// Pieces that are not built yet (the match session, shop, account, social, badges, the search
// banner) are reached through LobbyLinks; the screens below the lobby reach the manager through
// LobbyPanels.
class LaunchMenu : public engine::Behaviour, public LobbyPanels {
public:
    // A navigation button at least this wide counts as selected; a collapsed one is 180 wide.
    static constexpr float SELECTED_BUTTON_WIDTH = 275.0f;
    static constexpr float COLLAPSED_BUTTON_WIDTH = 180.0f;
    // The home screen's x when it has slid away.
    static constexpr float HIDDEN_X = 1920.0f;

    // Account screen panel numbers the profile and settings entries open.
    static constexpr int32_t ACCOUNT_MY_PROFILE_PANEL = 0;
    static constexpr int32_t ACCOUNT_SETTINGS_PANEL = 1;

    static constexpr BusEvent<> EVENT_AUTOLOOT{"EVENT_AUTOLOOT"};

    using OpenFunction = void (LaunchMenu::*)();
    using CloseFunction = void (LaunchMenu::*)();

    LaunchMenu();
    ~LaunchMenu() override;

    static engine::Ref<LaunchMenu> instance;
    static engine::Ref<LaunchMenu> Instance() { return instance; }

    void Awake() override;
    void Start() override;
    // Waits until the application has loaded and the game manager is connected, then shows
    // the home screen.
    engine::Routine StartRoutine();
    void OnDestroy() override;

    // Fills waitingTimeTxtList and the feature-unlock data (the define is required: a missing
    // or non-table "FEATURES_UNLOCKED_WITH_NB_GAME" throws).
    void Init();

    // ---- Panel switching ----
    void OpenPanel(int32_t numPanel) override;
    void OpenPanelWithArgs(int32_t numPanel, int32_t panelArgs);
    std::optional<int32_t> GetArgs() const { return args; }
    void ResetArgs() { args.reset(); }
    void CloseCurrentPanel() override;
    int32_t CurrentOpenPanel() const override { return currentOpenPanel; }
    void CloseCurrentPanelWithBackBtn();
    void CloseTeamSelect();
    engine::GameObject* GetCurrentOpenPanel() const;
    void ShowMainMenu(bool show);
    void LogShowMainMenu(bool show);

    // ---- The table's operations ----
    void CloseMainMenuAndShowNavBar();
    void OpenMercsPanel();
    void OpenBasePanel();
    void OpenShop();
    void OpenProfilePanel();
    void OpenSettingsPanel();
    void OpenGuidesPanel();
    void OpenSocialPanel();
    void OpenMatchTVPanel();
    void OpenNewsPanel();
    void CloseNavBarAndShowMainMenu();
    void CloseMercsPanel();
    void CloseBasePanel();
    void CloseShop();
    void CloseSocialPanel();
    void CloseMatchTVPanel();
    void CloseMatchTVPanelWithBackBtn();
    void CloseNewsPanel();

    // ---- Play buttons and match search ----
    void Load_Game(bool ranked) override;
    void Load_GameLocal();
    void StartAIGame();
    void CancelMatchMaking();
    void SetInteractableGameButton(bool value);
    void SetInteractableButton(bool value) { SetInteractableGameButton(value); }
    void OnMaintenanceGameChanged(bool locked);
    void SetWaitingOpponentUIVisible(bool value, int32_t gameMode);
    void OpenChooseGameModeWindow(bool open);
    void ShowOrHideChooseGameModeWindow();
    void OpenGoInTrainingModeWindow(bool open);

    // ---- Other entries ----
    void OpenShopCurrency(int32_t currencyPanel);
    void OpenShopCurrency(int32_t currencyPanel, int32_t source);
    void OpenDailyQuest();
    void OpenRequestEntityPanel();
    void CloseRequestEntityPanel();
    void CloseRequestEntityPanelWithBackBtn();
    void OpenForum();
    void OnTokenResult(const core::Value& data);
    // The forum address for a token: the https forum root + "?flogin=1&token=" + the token,
    // URL-encoded; empty when the root is not https or the token is empty.
    static std::string ForumUrl(const std::string& forumRoot, const std::string& token);
    // Feature unlocks by games played: prepared, not applied.
    void UnlockButtonsWithNbGames(int32_t /*nbGames*/, bool /*showPopup*/) {}
    void ShowUnlockedButtons() {}

    // ---- Navigation bar animations (run on the manager, scaled time) ----
    engine::Routine expandButtonRoutine(int32_t numButton, float time, float expandSize);
    engine::Routine collapseButtonRoutine(int32_t numButton, float time, float expandSize);
    engine::Routine animAlreadySelectedRoutine(int32_t numButton, float time);

    // ---- State ----
    int32_t currentOpenPanel = -1;
    bool gameButtonsActive = false;
    std::vector<std::string> waitingTimeTxtList;
    std::optional<int32_t> args;
    std::array<int32_t, 10> nb_game_min{};
    std::vector<std::string> featuresUnlocked;
    std::array<engine::Ref<engine::GameObject>, PANEL_COUNT> panelsGO;
    std::array<OpenFunction, PANEL_COUNT> openPanelFunctionList{};
    std::array<CloseFunction, PANEL_COUNT> closePanelFunctionList{};
    std::array<std::string, PANEL_COUNT> analytics_field;

    // ---- Scene settings ----
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> playButtonTxt;
    engine::Ref<engine::Button> requestChallengeButton;
    engine::Ref<engine::GameObject> buttonTraining;
    engine::Ref<engine::GameObject> raycastPlayNotif;
    engine::Ref<engine::GameObject> gameSearchNotif;
    engine::Ref<engine::GameObject> chooseGameModeWindow;
    engine::Ref<engine::GameObject> goTrainingModeWindow;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> buttonsPanel;
    engine::Ref<engine::GameObject> backgroundMenu;
    engine::Ref<engine::GameObject> requestSpellPanel;
    engine::Ref<engine::GameObject> spellShopPanel;
    engine::Ref<engine::GameObject> mercsPanel;
    engine::Ref<engine::GameObject> basePanel;
    engine::Ref<engine::GameObject> shopPanel;
    engine::Ref<engine::GameObject> accountPanel;
    // The guides' pages live on their own panel object, shown and hidden like the others (the
    // guides keep their open page while hidden, so an object that stayed on screen would show
    // it over the next panel). Without one, panel 6 shows and hides nothing.
    engine::Ref<engine::GameObject> guidesPanel;
    engine::Ref<engine::GameObject> teamSelectPanel;
    engine::Ref<engine::GameObject> matchTvPanel;
    engine::Ref<engine::GameObject> buildPanel;
    engine::Ref<engine::GameObject> newsPanel;
    engine::Ref<engine::GameObject> menuAnimationHero;
    engine::Ref<engine::Button> buttonForum;
    engine::Ref<engine::Button> buttonDailyQuest;
    engine::Ref<engine::Button> topPlayerButton;
    engine::Ref<engine::Button> topTeamButton;
    std::vector<engine::Ref<engine::LayoutElement>> navigationBarButtons;

    static void Register();
    const engine::MethodTable& Methods() const override;

    // Fills the panel tables from the scene settings (at creation and again by Init).
    void FillTables();
    // Where a panel made at run time goes: the home screen's parent (the lobby's canvas), else
    // the manager's own object.
    engine::Transform* PanelParent() const;
    // Every toggle of the bar off (with notification), then that button's on, when it is not
    // selected yet.
    void SelectNavButton(int32_t numButton) override;

private:
    void HidePanel(int32_t numPanel);
    void PushBack(void (LaunchMenu::*method)());
    void SetMainMenuButtonsActive(bool active);
    engine::Transform* NavIcon(int32_t numButton) const;
    // The button's width and its icon's scale from one pair to the other in `time` seconds.
    engine::Routine ResizeNavButton(int32_t numButton, float time, float fromWidth, float toWidth,
                                    float fromScale, float toScale);
    void SetPlayLabel(const std::string& key, const std::string& fallback);
    void SetPlayIconEnabled(bool enabled);
};

// One navigation button's animation: bound to its toggle, it expands, collapses or pulses the
// button through the panel manager's routines. Which panel the toggle opens is wired in the
// scene.
class NavBarToggle : public engine::Behaviour {
public:
    void Awake() override;
    void OnToggleValueChanged(bool value);

    int32_t index = 0;
    float expandSize = 300.0f;

    static void Register();
};
