#include "lobby/LaunchMenu.h"

#include <algorithm>
#include <cctype>

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/CurrencyBalance.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "economy/Shop.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/api/LobbyLinks.h"
#include "net/QGateway.h"
#include "platform/DeviceActions.h"
#include "platform/Http.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kDomain = "lobby";
// The highest game count the feature-unlock table may name: the data sizes a list with it.
constexpr int64_t kMaxUnlockGames = 1000;
constexpr float kIconSelected = 1.4f;
constexpr float kIconPulse = 1.3f;

// Panels slide within their canvas: x is taken from the canvas's centre, so that 0 is on
// screen whatever the screen's size (the canvas's world space is screen pixels).
void SetX(engine::GameObject* object, float x) {
    if (object == nullptr) {
        return;
    }
    const core::Vector3 at = object->transform()->localPosition();
    object->transform()->SetLocalPosition(core::Vector3{x, 0.0f, at.z});
}

void SetImagesEnabled(engine::Button* button, bool enabled) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(enabled);
    }
    engine::Transform* t = button->transform();
    if (t->childCount() > 0) {
        if (auto* child = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
            child->SetEnabled(enabled);
        }
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

engine::Ref<LaunchMenu> LaunchMenu::instance;

LaunchMenu::LaunchMenu()
    : analytics_field{"spell",        "runes",    "mercs",  "base",
                      "shop",         "account",  "guides", "character_select",
                      "social_panel", "match_tv", "build",  "news",
                      "settings"} {
    static const bool registered = [] {
        core::Statics::Register("LaunchMenu::instance", [] { LaunchMenu::instance.reset(); });
        LobbyPanels::SetSource([]() -> LobbyPanels* { return LaunchMenu::instance.get(); });
        return true;
    }();
    (void)registered;
}

LaunchMenu::~LaunchMenu() = default;

void LaunchMenu::Awake() {
    instance = this;
    FillTables();
    Messenger::AddListener(GameManager::ON_MAINTENANCE_GAME_CHANGE,
                           Callback<bool>(this, &LaunchMenu::OnMaintenanceGameChanged));
}

void LaunchMenu::OnDestroy() {
    if (Messenger::eventTable().count(GameManager::ON_MAINTENANCE_GAME_CHANGE.name) != 0) {
        Messenger::RemoveListener(GameManager::ON_MAINTENANCE_GAME_CHANGE,
                                  Callback<bool>(this, &LaunchMenu::OnMaintenanceGameChanged));
    }
    // The screen stack must not keep operations of a manager that is gone.
    BackButtonHandler::RemoveBackFunctionsOf(this);
    if (instance == this) {
        instance.reset();
    }
}

void LaunchMenu::FillTables() {
    panelsGO = {spellShopPanel, nullptr,     mercsPanel,      basePanel, shopPanel,
                accountPanel,   guidesPanel, teamSelectPanel, nullptr,   matchTvPanel,
                buildPanel,     newsPanel,   accountPanel};
    openPanelFunctionList = {&LaunchMenu::CloseMainMenuAndShowNavBar,
                             nullptr,
                             &LaunchMenu::OpenMercsPanel,
                             &LaunchMenu::OpenBasePanel,
                             &LaunchMenu::OpenShop,
                             &LaunchMenu::OpenProfilePanel,
                             &LaunchMenu::OpenGuidesPanel,
                             nullptr,
                             &LaunchMenu::OpenSocialPanel,
                             &LaunchMenu::OpenMatchTVPanel,
                             &LaunchMenu::CloseMainMenuAndShowNavBar,
                             &LaunchMenu::OpenNewsPanel,
                             &LaunchMenu::OpenSettingsPanel};
    closePanelFunctionList = {&LaunchMenu::CloseNavBarAndShowMainMenu,
                              nullptr,
                              &LaunchMenu::CloseMercsPanel,
                              &LaunchMenu::CloseBasePanel,
                              &LaunchMenu::CloseShop,
                              nullptr,
                              &LaunchMenu::CloseNavBarAndShowMainMenu,
                              nullptr,
                              &LaunchMenu::CloseSocialPanel,
                              &LaunchMenu::CloseMatchTVPanel,
                              &LaunchMenu::CloseNavBarAndShowMainMenu,
                              &LaunchMenu::CloseNewsPanel,
                              nullptr};
}

engine::Transform* LaunchMenu::PanelParent() const {
    if (mainMenuPanel && mainMenuPanel->transform()->parent()) {
        return mainMenuPanel->transform()->parent();
    }
    return const_cast<LaunchMenu*>(this)->transform();
}

void LaunchMenu::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine LaunchMenu::StartRoutine() {
    if (buttonDailyQuest) {
        buttonDailyQuest->SetInteractable(false);
    }
    while (true) {
        const App* app = App::Instance.get();
        const GameManager* manager = GameManager::instance().get();
        if (app != nullptr && app->GetState() == AppState::Loaded && manager != nullptr &&
            manager->IsConnected()) {
            break;
        }
        co_await engine::NextFrame{};
    }
    SetImagesEnabled(buttonDailyQuest.get(), LobbyLinks::Current().IsTutorialFinished());
    Init();
    ShowMainMenu(true);
    ui::SetShown(newsPanel.get(), false);
    SetInteractableGameButton(true);
    ui::SetShown(menuAnimationHero.get(), true);
    if (!navigationBarButtons.empty()) {
        StartCoroutine(expandButtonRoutine(MAIN_MENU_BTN_INDEX, 0.1f, 300.0f));
    }
    const PlayerData* player = PlayerData::instance().get();
    SetImagesEnabled(buttonForum.get(), player != nullptr && player->GetNbGame() > 0);
}

void LaunchMenu::Init() {
    FillTables();
    waitingTimeTxtList = {
        TextManager::Tr("_TXT_PLAY_BUTTON_CLASSIC_MODE", "Waiting to find \na game"),
        TextManager::Tr("_TXT_PLAY_BUTTON_CHALLENGE_MODE", "Waiting team member")};

    const core::TablePtr table = GDDefines::GetHashtable("FEATURES_UNLOCKED_WITH_NB_GAME");
    static const std::pair<const char*, int32_t> kSlots[] = {
        {"spells", 0}, {"runes", 1},   {"mercs", 2},  {"base", 3},
        {"shop", 4},   {"account", 5}, {"guides", 6}, {"social", 8}};
    nb_game_min.fill(0);
    // Only whole game counts in range: the count sizes the list below.
    auto countOf = [](const core::Value& value) -> std::optional<int64_t> {
        if (!value.IsNumber()) {
            return std::nullopt;
        }
        const int64_t n = value.ToInt64();
        if (n < 0 || n > kMaxUnlockGames) {
            return std::nullopt;
        }
        return n;
    };
    for (const auto& [key, slot] : kSlots) {
        if (const core::Value* value = table->Find(std::string_view(key))) {
            if (const auto n = countOf(*value)) {
                nb_game_min[static_cast<size_t>(slot)] = static_cast<int32_t>(*n);
            }
        }
    }
    int64_t highest = 0;
    for (const auto& [key, value] : table->Entries()) {
        if (const auto n = countOf(value)) {
            highest = std::max(highest, *n);
        } else {
            core::Log::Warning(kDomain, "feature unlock with a bad game count skipped");
        }
    }
    featuresUnlocked.assign(static_cast<size_t>(highest + 1), std::string());
    for (const auto& [key, value] : table->Entries()) {
        const auto n = countOf(value);
        if (!n || !key.IsText()) {
            continue;
        }
        std::string& entry = featuresUnlocked[static_cast<size_t>(*n)];
        entry += "\n" + TextManager::Tr(Upper(key.AsText()) + "_FEATURE_UNLOCK_WITH_NB_GAME",
                                        key.AsText());
    }
}

// ---- Panel switching ----

void LaunchMenu::PushBack(void (LaunchMenu::*method)()) {
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(this, method));
}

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
    OpenGoInTrainingModeWindow(false);
    OpenChooseGameModeWindow(false);
    links.CloseTeamChat();
    if (numPanel < 0 || numPanel >= PANEL_COUNT) {
        // Panel numbers also come from server data (news actions).
        core::Log::Warning(kDomain, "no lobby panel " + std::to_string(numPanel));
        return;
    }
    if (numPanel == currentOpenPanel) {
        if (numPanel == SHOP_PANEL) {
            OpenShop();
        }
        return;
    }
    links.SetAccountPreviousPanel(currentOpenPanel);
    Messenger::Broadcast(EVENT_AUTOLOOT);
    if (currentOpenPanel != -1) {
        if (CloseFunction close = closePanelFunctionList[static_cast<size_t>(currentOpenPanel)]) {
            (this->*close)();
        }
        // Read again: a close operation may have opened another panel (match TV -> news).
        HidePanel(currentOpenPanel);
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

void LaunchMenu::CloseCurrentPanelWithBackBtn() {
    if (currentOpenPanel == -1) {
        return;
    }
    if (CloseFunction close = closePanelFunctionList[static_cast<size_t>(currentOpenPanel)]) {
        (this->*close)();
    }
    HidePanel(currentOpenPanel);
    ShowMainMenu(true);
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

void LaunchMenu::CloseMatchTVPanel() {
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    CloseMatchTVPanelWithBackBtn();
}

void LaunchMenu::CloseMatchTVPanelWithBackBtn() {
    currentOpenPanel = -1;
    ui::SetShown(matchTvPanel.get(), false);
    OpenPanel(NEWS_PANEL);
}

void LaunchMenu::CloseNewsPanel() {
    ShowMainMenu(true);
    LobbyLinks::Current().ShowNewsNotification(true);
}

// ---- Play buttons and match search ----

void LaunchMenu::Load_Game(bool ranked) {
    Messenger::Broadcast(EVENT_AUTOLOOT);
    LobbyLinks& links = LobbyLinks::Current();
    if (links.IsTutorialActive()) {
        return;
    }
    links.SetGame(false, false, ranked);
    SetWaitingOpponentUIVisible(true, 0);
    ui::SetShown(buttonTraining.get(), true);
    if (buttonTraining) {
        if (auto* button = buttonTraining->GetComponent<engine::Button>()) {
            button->SetInteractable(true);
        }
    }
}

void LaunchMenu::Load_GameLocal() {
    const int32_t price = GDDefines::GetInt("GAME_MODE_SANDBOX_PRICE");
    if (price > 0) {
        PlayerData* player = PlayerData::instance().get();
        if (player == nullptr) {
            core::Log::Warning(kDomain, "no player data to pay the training with");
            return;
        }
        engine::Ref<LaunchMenu> self(this);
        if (!player->CheckCurrency(
                price, CurrencyBalance::TYPE_CURRENCY_SOFT,
                [self] {
                    if (LaunchMenu* menu = self.get()) {
                        menu->Load_GameLocal();
                    }
                },
                BASE_PANEL, true)) {
            return;
        }
        // A refused debit is a purchase that did not happen.
        if (!player->GetSoftCurrencyBalance().ForceChangeBalance(-price)) {
            return;
        }
    }
    LobbyLinks::Current().SetGame(true, false, false);
}

void LaunchMenu::StartAIGame() {
    LobbyLinks::Current().SetGameAI(false);
}

void LaunchMenu::CancelMatchMaking() {
    LobbyLinks::Current().CancelGame();
}

void LaunchMenu::SetInteractableGameButton(bool value) {
    gameButtonsActive = value;
    if (playButton) {
        playButton->SetInteractable(value);
    }
    if (requestChallengeButton) {
        requestChallengeButton->SetInteractable(value && LobbyLinks::Current().IsSocialConnected());
    }
    const GameManager* manager = GameManager::instance().get();
    OnMaintenanceGameChanged(manager != nullptr && manager->GetGameIsLocked());
}

void LaunchMenu::SetPlayLabel(const std::string& key, const std::string& fallback) {
    ui::SetLabel(playButtonTxt, TextManager::Tr(key, fallback));
}

void LaunchMenu::OnMaintenanceGameChanged(bool locked) {
    if (!gameButtonsActive) {
        return;
    }
    if (playButton) {
        playButton->SetInteractable(!locked);
    }
    if (locked) {
        SetPlayLabel("_BTN_PVP_MAINTENANCE", "PVP in Maintenance");
    } else {
        SetPlayLabel("_BTN_PVP", "PLAY");
    }
}

void LaunchMenu::SetPlayIconEnabled(bool enabled) {
    if (!playButton || playButton->transform()->childCount() == 0) {
        return;
    }
    if (auto* image =
            playButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
        image->SetEnabled(enabled);
    }
}

void LaunchMenu::SetWaitingOpponentUIVisible(bool value, int32_t gameMode) {
    if (gameObject() == nullptr || gameObject()->IsDestroyPending() || IsDestroyed()) {
        return;
    }
    ui::SetShown(gameSearchNotif.get(), value);
    if (!value) {
        SetPlayLabel("_BTN_PVP", "PLAY");
        SetPlayIconEnabled(true);
        return;
    }
    if (gameMode < 0 || static_cast<size_t>(gameMode) >= waitingTimeTxtList.size()) {
        return;
    }
    if (playButtonTxt) {
        playButtonTxt->SetText(waitingTimeTxtList[static_cast<size_t>(gameMode)]);
    }
    SetPlayIconEnabled(false);
    LobbyLinks& links = LobbyLinks::Current();
    links.SetSearchMode(gameMode);
    if (gameSearchNotif && gameSearchNotif->activeInHierarchy()) {
        links.ShowSearchNotificationAndFadeOut();
    }
}

void LaunchMenu::OpenChooseGameModeWindow(bool open) {
    ui::SetShown(chooseGameModeWindow.get(), open);
    ui::SetShown(raycastPlayNotif.get(), open);
}

void LaunchMenu::ShowOrHideChooseGameModeWindow() {
    OpenChooseGameModeWindow(!(chooseGameModeWindow && chooseGameModeWindow->activeSelf()));
}

void LaunchMenu::OpenGoInTrainingModeWindow(bool open) {
    const bool shown = goTrainingModeWindow && goTrainingModeWindow->activeSelf();
    if (shown && !open) {
        Load_Game(false);
    } else if (open) {
        CancelMatchMaking();
    }
    ui::SetShown(goTrainingModeWindow.get(), open);
    ui::SetShown(raycastPlayNotif.get(), open);
}

// ---- Other entries ----

void LaunchMenu::OpenShopCurrency(int32_t currencyPanel) {
    OpenShopCurrency(currencyPanel, -1);
}

void LaunchMenu::OpenShopCurrency(int32_t currencyPanel, int32_t source) {
    QGAnalytics::LogActivity(
        "OpenPanel",
        core::Value(currencyPanel == Shop::PANEL_HARD ? "ShopPanelHard" : "ShopPanelSoft"));
    SelectNavButton(SHOP_BTN_INDEX);
    args = currencyPanel;
    OpenPanel(SHOP_PANEL);
    LobbyLinks::Current().SwitchShopPanel(currencyPanel, source);
}

void LaunchMenu::OpenDailyQuest() {
    QGAnalytics::LogActivity("OpenPanel", core::Value("DailyQuest"));
    LobbyLinks::Current().OpenDailyQuests();
}

void LaunchMenu::OpenRequestEntityPanel() {
    ui::SetShown(requestSpellPanel.get(), true);
    QGAnalytics::LogActivity("OpenPanel", core::Value("RequestEntityPanel"));
    PushBack(&LaunchMenu::CloseRequestEntityPanelWithBackBtn);
}

void LaunchMenu::CloseRequestEntityPanelWithBackBtn() {
    ui::SetShown(requestSpellPanel.get(), false);
}

void LaunchMenu::CloseRequestEntityPanel() {
    CloseRequestEntityPanelWithBackBtn();
    BackButtonHandler::RemoveLastBackFunctionFromStack();
}

void LaunchMenu::OpenForum() {
    Messenger::Broadcast(EVENT_AUTOLOOT);
    PopupBlockAlert::Show(TextManager::Tr("_POPUP_TITLE", "Forum"),
                          TextManager::Tr("_WAIT_GET_TOKEN", "Openning forum..."), false);
    engine::Ref<LaunchMenu> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getToken", core::Value::Table({}),
                                  [self](const core::Value& data) {
                                      if (LaunchMenu* menu = self.get()) {
                                          menu->OnTokenResult(data);
                                      }
                                  });
}

std::string LaunchMenu::ForumUrl(const std::string& forumRoot, const std::string& token) {
    if (token.empty() || platform::DeviceActions::SchemeOf(forumRoot) != "https") {
        return {};
    }
    platform::HttpForm form;
    form.AddField("token", token);
    return forumRoot + "?flogin=1&" + form.UrlEncoded();
}

void LaunchMenu::OnTokenResult(const core::Value& data) {
    if (engine::Ref<Popup> shown = PopupManager::current()) {
        shown->Close();
    }
    if (!data.IsTable()) {
        return;
    }
    const core::Value* success = data.AsTable()->Find(std::string_view("success"));
    const bool failed = success == nullptr || (success->IsBool() && !success->AsBool()) ||
                        (success->IsText() && success->AsText() != "true");
    if (failed) {
        PopupAlert::Show(TextManager::Tr("_POPUP_TITLE", "Popup title"),
                         TextManager::Tr("_ERROR_GET_TOKEN", "Error get token"));
        return;
    }
    const core::Value* token = data.AsTable()->Find(std::string_view("token"));
    if (token == nullptr || !token->IsText() || token->AsText().empty()) {
        return;
    }
    const GameManager* manager = GameManager::instance().get();
    const std::string root = manager != nullptr && manager->GetCurrentConfig()
                                 ? manager->GetCurrentConfig()->url_root_forum
                                 : std::string();
    const std::string url = ForumUrl(root, token->AsText());
    if (url.empty()) {
        // Never the token itself in the log.
        core::Log::Warning(kDomain, "the forum address is not https: not opened");
        return;
    }
    platform::DeviceActions::Current().OpenURL(url);
}

// ---- Navigation bar ----

engine::Transform* LaunchMenu::NavIcon(int32_t numButton) const {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        return nullptr;
    }
    engine::LayoutElement* button = navigationBarButtons[static_cast<size_t>(numButton)].get();
    if (button == nullptr || button->transform()->childCount() == 0) {
        return nullptr;
    }
    engine::Transform* first = button->transform()->GetChild(0);
    return first->childCount() > 0 ? first->GetChild(0) : nullptr;
}

void LaunchMenu::SelectNavButton(int32_t numButton) {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        return;
    }
    engine::LayoutElement* button = navigationBarButtons[static_cast<size_t>(numButton)].get();
    if (button == nullptr || button->preferredWidth() >= SELECTED_BUTTON_WIDTH) {
        return;
    }
    auto* toggle = button->gameObject()->GetComponent<engine::Toggle>();
    // A toggle already on is selected and still widening: switching the bar off and on again
    // would start a collapse that outlasts its widening, and leave it narrow.
    if (toggle == nullptr || toggle->isOn()) {
        return;
    }
    if (engine::ToggleGroup* group = toggle->group()) {
        group->SetAllTogglesOff(true);
    }
    toggle->SetIsOn(true);
}

namespace {

void Animate(engine::LayoutElement* button, engine::Transform* icon, float width, float scale) {
    if (button != nullptr) {
        button->SetPreferredWidth(width);
    }
    if (icon != nullptr) {
        icon->SetLocalScale(core::Vector3{scale, scale, scale});
    }
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

engine::Routine LaunchMenu::expandButtonRoutine(int32_t numButton, float time, float expandSize) {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        co_return;
    }
    float elapsed = 0.0f;
    while (true) {
        const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        Animate(navigationBarButtons[static_cast<size_t>(numButton)].get(), NavIcon(numButton),
                Lerp(COLLAPSED_BUTTON_WIDTH, expandSize, t), Lerp(1.0f, kIconSelected, t));
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine LaunchMenu::collapseButtonRoutine(int32_t numButton, float time, float expandSize) {
    if (numButton < 0 || static_cast<size_t>(numButton) >= navigationBarButtons.size()) {
        co_return;
    }
    float elapsed = 0.0f;
    while (true) {
        const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
        Animate(navigationBarButtons[static_cast<size_t>(numButton)].get(), NavIcon(numButton),
                Lerp(expandSize, COLLAPSED_BUTTON_WIDTH, t), Lerp(kIconSelected, 1.0f, t));
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine LaunchMenu::animAlreadySelectedRoutine(int32_t numButton, float time) {
    for (int half = 0; half < 2; ++half) {
        const float from = half == 0 ? kIconSelected : kIconPulse;
        const float to = half == 0 ? kIconPulse : kIconSelected;
        float elapsed = 0.0f;
        while (true) {
            const float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
            Animate(nullptr, NavIcon(numButton), 0.0f, Lerp(from, to, t));
            if (t >= 1.0f) {
                break;
            }
            co_await engine::NextFrame{};
            elapsed += engine::Time::deltaTime();
        }
    }
}

const engine::MethodTable& LaunchMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenPanel", &LaunchMenu::OpenPanel)
            .Add("CloseCurrentPanel", &LaunchMenu::CloseCurrentPanel)
            .Add("Load_Game", &LaunchMenu::Load_Game)
            .Add("Load_GameLocal", &LaunchMenu::Load_GameLocal)
            .Add("StartAIGame", &LaunchMenu::StartAIGame)
            .Add("OpenChooseGameModeWindow", &LaunchMenu::OpenChooseGameModeWindow)
            .Add("ShowOrHideChooseGameModeWindow", &LaunchMenu::ShowOrHideChooseGameModeWindow)
            .Add("OpenGoInTrainingModeWindow", &LaunchMenu::OpenGoInTrainingModeWindow)
            .Add("OpenForum", &LaunchMenu::OpenForum)
            .Add("OpenDailyQuest", &LaunchMenu::OpenDailyQuest);
    return table;
}

void LaunchMenu::Register() {
    engine::ComponentRegistry::Register<LaunchMenu>("LaunchMenu")
        .Member("playButton", &LaunchMenu::playButton)
        .Member("playButtonTxt", &LaunchMenu::playButtonTxt)
        .Member("requestChallengeButton", &LaunchMenu::requestChallengeButton)
        .Member("buttonTraining", &LaunchMenu::buttonTraining)
        .Member("raycastPlayNotif", &LaunchMenu::raycastPlayNotif)
        .Member("gameSearchNotif", &LaunchMenu::gameSearchNotif)
        .Member("chooseGameModeWindow", &LaunchMenu::chooseGameModeWindow)
        .Member("goTrainingModeWindow", &LaunchMenu::goTrainingModeWindow)
        .Member("mainMenuPanel", &LaunchMenu::mainMenuPanel)
        .Member("buttonsPanel", &LaunchMenu::buttonsPanel)
        .Member("backgroundMenu", &LaunchMenu::backgroundMenu)
        .Member("requestSpellPanel", &LaunchMenu::requestSpellPanel)
        .Member("spellShopPanel", &LaunchMenu::spellShopPanel)
        .Member("mercsPanel", &LaunchMenu::mercsPanel)
        .Member("basePanel", &LaunchMenu::basePanel)
        .Member("shopPanel", &LaunchMenu::shopPanel)
        .Member("accountPanel", &LaunchMenu::accountPanel)
        .Member("guidesPanel", &LaunchMenu::guidesPanel)
        .Member("teamSelectPanel", &LaunchMenu::teamSelectPanel)
        .Member("matchTvPanel", &LaunchMenu::matchTvPanel)
        .Member("buildPanel", &LaunchMenu::buildPanel)
        .Member("newsPanel", &LaunchMenu::newsPanel)
        .Member("menuAnimationHero", &LaunchMenu::menuAnimationHero)
        .Member("buttonForum", &LaunchMenu::buttonForum)
        .Member("buttonDailyQuest", &LaunchMenu::buttonDailyQuest)
        .Member("topPlayerButton", &LaunchMenu::topPlayerButton)
        .Member("topTeamButton", &LaunchMenu::topTeamButton)
        .Member("navigationBarButtons", &LaunchMenu::navigationBarButtons);
}

// ---- NavBarToggle ----

void NavBarToggle::Awake() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener(
            Callback<bool>(this, &NavBarToggle::OnToggleValueChanged));
    }
}

void NavBarToggle::OnToggleValueChanged(bool value) {
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnNavBarToggleChanged(this, value);
    }
    LaunchMenu* menu = LaunchMenu::Instance().get();
    auto* layout = gameObject()->GetComponent<engine::LayoutElement>();
    if (menu == nullptr) {
        return;
    }
    if (!value) {
        menu->StartCoroutine(menu->collapseButtonRoutine(index, 0.1f, expandSize));
    } else if (layout == nullptr || layout->preferredWidth() < expandSize) {
        menu->StartCoroutine(menu->expandButtonRoutine(index, 0.1f, expandSize));
    } else {
        menu->StartCoroutine(menu->animAlreadySelectedRoutine(index, 0.05f));
    }
}

void NavBarToggle::Register() {
    engine::ComponentRegistry::Register<NavBarToggle>("NavBarToggle")
        .Member("index", &NavBarToggle::index)
        .Member("expandSize", &NavBarToggle::expandSize);
}
