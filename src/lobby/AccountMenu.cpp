/*
 * Runs the account screen: it switches between the profile, settings and history sub-panels, and
 * sends nickname and password changes to the server. OpenPanel and CloseCurrentPanel work through
 * tables indexed by panel number, with currentOpenPanel as the shared state and -1 meaning that
 * none is open. The profile and settings panels push a back-key entry when they open, and their
 * close functions remove it before handing control to LaunchMenu. A nickname goes from the input
 * field through the length and price checks to the web gateway, and the reply comes back in
 * OnDataReceived. Replies and popup answers hold a Ref to the menu and do nothing to it once it is
 * gone.
 */
#include "lobby/AccountMenu.h"

#include <algorithm>
#include <cctype>

#include "app/pictures/Palette.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "lobby/PopupEditPassword.h"
#include "lobby/api/LobbyLinks.h"
#include "net/ConnectManager.h"
#include "net/ConnectManagerReply.h"
#include "net/PlayerGateway.h"
#include "net/QGateway.h"
#include "serializer/Gateway.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/PopupAlert.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kDomain = "lobby";

// Indexed by panel number, so the order must match the tables in FillTables.
const char* const kAnalyticsNames[AccountMenu::PANEL_COUNT] = {"profilePanel", "settingsPanel",
                                                               "matchHistoryPanel"};

// The button is found as the parent of its label, so the label must stay a direct child of the
// button's object. Null when the label, its parent or the button component is absent.
engine::Button* ChangeButton(const engine::Ref<engine::Text>& label) {
    engine::Text* text = label.get();
    if (!text || !text->transform()->parent()) {
        return nullptr;
    }
    return text->transform()->parent()->gameObject()->GetComponent<engine::Button>();
}

std::string Title() {
    return TextManager::Tr("_TXT_CHOOSE_YOUR_PSEUDO", "Choose pseudo");
}

}  // namespace

// The menu that woke last.
engine::Ref<AccountMenu> AccountMenu::Instance;

void AccountMenu::Awake() {
    Instance = this;
    FillTables();
}

// The three tables share one order: profile, settings, history. History has no open or close
// function, so callers test the entry for null before they call it.
void AccountMenu::FillTables() {
    panelsGO = {myProfilePanel, settingsPanel, matchHistoryPanel};
    openPanelFunctionList = {&AccountMenu::OpenProfilePanel, &AccountMenu::OpenSettingsPanel,
                             nullptr};
    closePanelFunctionList = {&AccountMenu::CloseProfilePanel, &AccountMenu::CloseSettingsPanel,
                              nullptr};
}

void AccountMenu::Start() {
    StartCoroutine(StartRoutine());
}

// Looks again on every frame until the application is loaded and the manager is connected; only
// then is the currency define read. Until that point currencyType keeps its initial value.
engine::Routine AccountMenu::StartRoutine() {
    for (;;) {
        const engine::Ref<GameManager> manager = GameManager::instance();
        if (App::Instance && App::Instance->state == AppState::Loaded && manager &&
            manager->IsConnected()) {
            break;
        }
        co_await engine::NextFrame();
    }
    GDDefine define;
    // Only the text "soft" selects 0. A missing define, a value that is not text or any other word
    // selects 1.
    currencyType = GDDefines::instance().GetDefine("CHANGE_PSEUDO_COST_CURRENCY_TYPE", define) &&
                           define.value.IsText() && define.value.AsText() == "soft"
                       ? 0
                       : 1;
}

// Hides the sub-panel and resets the index without calling its close function, so LaunchMenu is
// not asked to open or close anything while this menu is being disabled.
void AccountMenu::OnDisable() {
    if (currentOpenPanel < 0 || currentOpenPanel >= PANEL_COUNT) {
        return;
    }
    ui::SetShown(panelsGO[currentOpenPanel], false);
    currentOpenPanel = -1;
}

void AccountMenu::OnDestroy() {
    // The back-key entries are bound to this object, so they must go with it.
    BackButtonHandler::RemoveBackFunctionsOf(this);
    // A newer menu may have taken over Instance in its own Awake; in that case it is left alone.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void AccountMenu::RefreshWebAccessLabel() {
    if (engine::Text* label = webBrowserAcessTxt.get()) {
        // With no player record the label is the same as for a player without a password.
        const PlayerData* player = PlayerData::instance().get();
        label->SetText(
            player && player->HavePassword()
                ? TextManager::Tr("ACCOUNT_PLAY_WEB_ALREADY_CREATED", "Change web password")
                : TextManager::Tr("ACCOUNT_PLAY_WEB", "Play on web browser"));
    }
}

// Works in two parts: the buttons and labels are refreshed on each valid call, then the panels are
// switched only if the number differs from the open one. Asking for the open panel again is
// therefore a plain refresh.
void AccountMenu::OpenPanel(int32_t numPanel) {
    if (numPanel < 0 || numPanel >= PANEL_COUNT) {
        core::Log::Warning(kDomain, "account: no sub-panel " + std::to_string(numPanel));
        return;
    }
    // Filled again here because the panel references may have been assigned after Awake, as Create
    // does.
    FillTables();
    const PlayerData* player = PlayerData::instance().get();
    if (facebookBtn) {
        // Shown to administrators only; with no player record it is hidden.
        facebookBtn->gameObject()->SetActive(player && player->IsAdmin());
    }
    if (associateBtn) {
        associateBtn->gameObject()->SetActive(true);
    }
    if (webBrowserAcessButton) {
        webBrowserAcessButton->gameObject()->SetActive(false);
    }
    RefreshWebAccessLabel();
    if (numPanel == currentOpenPanel) {
        return;
    }
    if (currentOpenPanel != -1) {
        // Copied because the close function sets currentOpenPanel to -1 while it runs.
        const int32_t open = currentOpenPanel;
        ui::SetShown(panelsGO[open], false);
        if (CloseFunction close = closePanelFunctionList[open]) {
            (this->*close)();
        }
    }
    // Set after the old panel's close function, which would otherwise reset the new number to -1.
    currentOpenPanel = numPanel;
    ui::SetShown(panelsGO[numPanel], true);
    if (OpenFunction openFunction = openPanelFunctionList[numPanel]) {
        (this->*openFunction)();
    }
    QGAnalytics::LogEvent("Launcher", "Screens", core::Value(kAnalyticsNames[numPanel]), 1);
    // Opening the settings is logged as an event but not as an activity.
    if (numPanel != SETTINGS_PANEL) {
        QGAnalytics::LogActivity("OpenPanel", core::Value(kAnalyticsNames[numPanel]));
    }
}

// Closes whatever is open through its table entry, with the same effects as OpenPanel has on the
// old panel, including the move in LaunchMenu for profile and settings.
void AccountMenu::CloseCurrentPanel() {
    if (currentOpenPanel == -1) {
        return;
    }
    const int32_t open = currentOpenPanel;
    ui::SetShown(panelsGO[open], false);
    if (CloseFunction close = closePanelFunctionList[open]) {
        (this->*close)();
    }
    // Needed for the history panel, which has no close function to reset the index.
    currentOpenPanel = -1;
}

// Puts the button in its "no charge" look: no currency icon, and the plain text in the palette's
// pale colour. Without a manager or palette the text keeps its present colour.
void AccountMenu::SetFreeLabel() {
    if (engine::Image* icon = softImg.get()) {
        icon->gameObject()->SetActive(false);
    }
    if (engine::Text* label = buttonChangePseudoTxt.get()) {
        label->SetText(
            TextManager::Tr("_ACCOUNT_MENU_CHANGE_PSEUDO_FOR_FREE_BTN", "Change pseudo"));
        const GameManager* manager = GameManager::instance().get();
        if (manager && manager->palette) {
            label->color = manager->palette->Pale;
        }
    }
}

// Counterpart of SetFreeLabel. A missing define or one that is not a number gives a price of 0,
// and a fraction is cut off, so 99.9 becomes 99. Without a player nothing on the button changes.
void AccountMenu::ShowPrice() {
    PlayerData* player = PlayerData::instance().get();
    if (!player) {
        return;
    }
    GDDefine define;
    const int32_t price =
        GDDefines::instance().GetDefine("CHANGE_PSEUDO_COST", define) && define.value.IsNumber()
            ? static_cast<int32_t>(define.value.ToDouble())
            : 0;
    player->SetCurrencyPrice(price, currencyType, buttonChangePseudoTxt.get(), softImg.get());
    if (engine::Image* icon = softImg.get()) {
        icon->gameObject()->SetActive(true);
    }
}

void AccountMenu::OpenProfilePanel() {
    if (engine::InputField* field = playerPseudo.get()) {
        // A nickname is one line.
        field->lineType = engine::LineType::SingleLine;
        const PlayerData* player = PlayerData::instance().get();
        field->SetText(player ? player->GetNickName() : std::string());
    }
    // Runs after the text is set, so the panel opens with the free label; a price can appear once
    // the player edits the name.
    SetFreeLabel();
    // The entry is the variant that does not touch the back stack. CloseProfilePanel is the one
    // that removes the entry itself.
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &AccountMenu::CloseProfilePanelWithBackBtn));
}

void AccountMenu::OpenSettingsPanel() {
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &AccountMenu::CloseSettingsPanelWithBackBtn));
}

// For closing by anything other than the back key. It removes the last entry on the stack, so the
// one pushed by OpenProfilePanel must be on top when this is called.
void AccountMenu::CloseProfilePanel() {
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    CloseProfilePanelWithBackBtn();
}

// Follows the same rule as CloseProfilePanel: the settings entry must be the last one on the
// stack.
void AccountMenu::CloseSettingsPanel() {
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    CloseSettingsPanelWithBackBtn();
}

void AccountMenu::CloseProfilePanelWithBackBtn() {
    // Reset before LaunchMenu is called, so that a call from there back into this menu finds no
    // panel open.
    currentOpenPanel = -1;
    ui::SetShown(myProfilePanel, false);
    LaunchMenu* menu = LaunchMenu::Instance().get();
    if (!menu) {
        return;
    }
    // -1 means there is no earlier LaunchMenu panel to return to, so the current one is closed
    // instead.
    if (previousOpennedPanel == -1) {
        menu->CloseCurrentPanel();
    } else {
        menu->OpenPanel(previousOpennedPanel);
    }
}

// Unlike the profile panel, the settings ignore previousOpennedPanel and lead to the news panel
// when there is one.
void AccountMenu::CloseSettingsPanelWithBackBtn() {
    currentOpenPanel = -1;
    ui::SetShown(settingsPanel, false);
    LaunchMenu* menu = LaunchMenu::Instance().get();
    if (!menu) {
        return;
    }
    // A lobby without a news panel would leave an empty screen: home instead (the settings'
    // back-key entry is gone already).
    if (menu->newsPanel) {
        menu->OpenPanel(LaunchMenu::NEWS_PANEL);
    } else {
        menu->CloseCurrentPanelWithBackBtn();
    }
}

// Counts UTF-16 units after trimming, not bytes: "  Bob " gives 3, and "Zoé" gives 3 although it
// takes 4 bytes in UTF-8. A character outside the basic plane, such as an emoji, counts as 2. Text
// that cannot be measured gives -1, which is below the minimum and so is refused. The cap at
// INT32_MAX keeps the cast from overflowing.
int32_t AccountMenu::PseudoLength(const std::string& text) {
    const std::optional<size_t> units = core::Utf16Length(core::TrimSpace(text));
    return units ? static_cast<int32_t>(std::min<size_t>(*units, INT32_MAX)) : -1;
}

// Sets the button and its label for the text in the field. The present nickname disables the
// button; any other text enables it, whatever its length, since the length is checked only on
// submit.
void AccountMenu::OnPseudoTxtChange(std::string newName) {
    const PlayerData* player = PlayerData::instance().get();
    engine::Button* button = ChangeButton(buttonChangePseudoTxt);
    if (player && newName == player->GetNickName()) {
        SetFreeLabel();
        if (button) {
            button->SetInteractable(false);
        }
        return;
    }
    if (button) {
        button->SetInteractable(true);
    }
    // A count of 0 or 1 still shows the free label; from 2 on the price is shown.
    // SubmitChangePseudo tests for more than 1, the same limit, and the two must stay in step.
    if (!player || player->GetNicknameAsked() < 2) {
        SetFreeLabel();
    } else {
        ShowPrice();
    }
}

// The title is always the nickname one, so this serves only nickname messages; the password popups
// call PopupAlert with their own titles.
void AccountMenu::Alert(const std::string& key, const std::string& fallback) {
    PopupAlert::Show(Title(), TextManager::Tr(key, fallback), {},
                     BasicPopupTemplateBehaviour::Templates().defaultPopupAlertLittle, false);
}

// Checks run from cheap to costly: length, unchanged name, price, gateway. The first one that
// fails ends the attempt before anything is sent.
void AccountMenu::SubmitChangePseudo() {
    const std::string text = playerPseudo ? playerPseudo->text() : std::string();
    const int32_t length = PseudoLength(text);
    if (length < PSEUDO_MIN_LENGTH || length > PSEUDO_MAX_LENGTH) {
        Alert("_INSCR_ER_PSEUDO", "Your username must be between 3 and 16 characters.");
        return;
    }
    PlayerData* player = PlayerData::instance().get();
    // Submitting the name the player already has costs nothing and sends nothing.
    if (player && text == player->GetNickName()) {
        return;
    }
    if (player && player->GetNicknameAsked() > 1) {
        GDDefine define;
        const int32_t price =
            GDDefines::instance().GetDefine("CHANGE_PSEUDO_COST", define) && define.value.IsNumber()
                ? static_cast<int32_t>(define.value.ToDouble())
                : 0;
        engine::Ref<AccountMenu> self = this;
        // The callback submits again from the start, so the field is read anew and all checks are
        // repeated with the text and price of that moment.
        const bool affordable = player->CheckCurrency(
            price, currencyType,
            [self] {
                if (AccountMenu* me = self.get()) {
                    me->SubmitChangePseudo();
                }
            },
            LaunchMenu::PROFILE_PANEL, true);
        // This attempt stops here; a later one can come only from the callback or from another
        // press.
        if (!affordable) {
            return;
        }
    }
    // Without a web gateway only a log line is written, and the field and button stay as they are.
    if (!QGateway::instance || !QGateway::instance->_www) {
        core::Log::Warning(kDomain, "account: the nickname is not sent, no web gateway");
        return;
    }
    // The reply can arrive after the menu is destroyed, so the callback keeps a Ref and tests it
    // rather than using this.
    engine::Ref<AccountMenu> self = this;
    QGateway::ExecuteWithCallback("PlayerGateway_changePseudo",
                                  core::Value::Table({{"nickname", text}}),
                                  Ostrel::RemoteCallback([self](const core::Value& data) {
                                      if (AccountMenu* me = self.get()) {
                                          me->OnDataReceived(data);
                                      }
                                  }));
}

// Three outcomes: a reply with a problem, an explicit refusal, and success. Both failures pass the
// typed text to OnPseudoTxtChange, which sets the button and label again so the player can retry.
void AccountMenu::OnDataReceived(const core::Value& resultObject) {
    const connect_reply::Reply reply = connect_reply::Read(resultObject);
    const std::string typed = playerPseudo ? playerPseudo->text() : std::string();
    if (!reply) {
        core::Log::Warning(kDomain, "account: the nickname change failed: " + reply.problem);
        OnPseudoTxtChange(typed);
        return;
    }
    // Only a "success" field that is present and false counts as a refusal; a readable reply
    // without the field is taken as success.
    if (connect_reply::Has(reply.table, "success") &&
        !connect_reply::Bool(reply.table, "success")) {
        // Other refusals, or one with no error text, show no popup.
        if (connect_reply::Text(reply.table, "error") == std::optional<std::string>("exists")) {
            Alert("_TXT_PSEUDO_ALREADY_EXISTS", "This pseudo is already taken.");
        }
        OnPseudoTxtChange(typed);
        return;
    }
    Alert("_TXT_PSEUDO_CHANGE_SUCCESS", "You have successfully change your pseudo");
    if (engine::Button* button = ChangeButton(buttonChangePseudoTxt)) {
        button->SetInteractable(false);
    }
    Messenger::Broadcast(ConnectManager::POPUP_PSEUDO_CLOSED);
    ShowPrice();
    const PlayerData* player = PlayerData::instance().get();
    // With the player's own nickname the handler takes its "unchanged" branch, which keeps the
    // button disabled until the text is edited.
    OnPseudoTxtChange(player ? player->GetNickName() : typed);
    if (engine::Image* icon = softImg.get()) {
        icon->gameObject()->SetActive(true);
    }
}

void AccountMenu::Associate() {
    const GameManager* manager = GameManager::instance().get();
    // Does nothing when the game manager or its connect manager is absent.
    if (ConnectManager* connect = manager ? manager->connectManager.get() : nullptr) {
        connect->Associate();
    }
}

// Works on a lower-case copy, so the scheme and host are compared without regard to case. An https
// prefix is accepted at once; for the rest the scheme and path are cut off and the remaining host
// name is compared with three local names.
bool AccountMenu::PasswordTransportAllowed(const std::string& host) {
    std::string lower = host;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower.rfind("https://", 0) == 0) {
        return true;
    }
    // Text without a scheme is treated like http: "localhost:8080/api" goes on unchanged, is cut
    // to "localhost:8080" and then to "localhost".
    std::string rest = lower.rfind("http://", 0) == 0 ? lower.substr(7) : lower;
    // A scheme still present here is neither http nor https, so it is refused.
    if (rest.find("://") != std::string::npos) {
        return false;
    }
    const std::string authority = rest.substr(0, rest.find('/'));
    // A bracketed IPv6 address contains colons itself, so it is cut after the closing bracket:
    // "[::1]:80" gives "[::1]". With no closing bracket, npos + 1 wraps to 0 and the name is
    // empty, which matches nothing.
    const std::string hostName = authority.rfind("[", 0) == 0
                                     ? authority.substr(0, authority.find(']') + 1)
                                     : authority.substr(0, authority.find(':'));
    // Whole names are compared, so "localhost.example" does not match.
    return hostName == "127.0.0.1" || hostName == "localhost" || hostName == "[::1]";
}

// Whether the player already has a password decides between the "change" and "create" texts.
// Nothing is sent until the popup is confirmed.
void AccountMenu::OnGetWebBrowserAcessButtonClick() {
    const PlayerData* player = PlayerData::instance().get();
    const bool change = player && player->HavePassword();
    engine::Ref<AccountMenu> self = this;
    PopupEditPassword::Show(
        change ? TextManager::Tr("_POPUP_CHANGE_WEB_PASSWORD_TITLE", "Change account password")
               : TextManager::Tr("_POPUP_CREATE_WEB_PASSWORD_TITLE", "Web browser access"),
        change ? TextManager::Tr("_POPUP_CHANGE_WEB_PASSWORD_CONTENT",
                                 "Here you can change your account password")
               : TextManager::Tr("_POPUP_CREATE_WEB_PASSWORD_CONTENT",
                                 "You must create a password for your account to play on web "
                                 "browser"),
        PopupEditPassword::ConfirmAction([self](const std::string& password) {
            if (AccountMenu* me = self.get()) {
                me->SendPassword(password);
            }
        }));
}

void AccountMenu::SendPassword(const std::string& password) {
    const PlayerData* player = PlayerData::instance().get();
    // Read before the request and captured by report, so the result popup speaks of what was asked
    // even if the player record has changed by the time the answer comes.
    const bool change = player && player->HavePassword();
    engine::Ref<AccountMenu> self = this;
    auto report = [self, change](bool success) {
        // Comes before the test of the menu, so the loading display is removed even if the menu is
        // gone.
        LobbyLinks::Current().ShowSocialLoading(false);
        AccountMenu* me = self.get();
        if (!me) {
            return;
        }
        const char* titleKey = change ? (success ? "_POPUP_CHANGE_WEB_PASSWORD_SUCCESS_TITLE"
                                                 : "_POPUP_CHANGE_WEB_PASSWORD_FAILED_TITLE")
                                      : (success ? "_POPUP_CREATE_WEB_PASSWORD_SUCCESS_TITLE"
                                                 : "_POPUP_CREATE_WEB_PASSWORD_FAILED_TITLE");
        const char* messageKey = change ? (success ? "_POPUP_CHANGE_WEB_PASSWORD_SUCCESS_CONTENT"
                                                   : "_POPUP_CHANGE_WEB_PASSWORD_FAILED_CONTENT")
                                        : (success ? "_POPUP_CREATE_WEB_PASSWORD_SUCCESS_CONTENT"
                                                   : "_POPUP_CREATE_WEB_PASSWORD_FAILED_CONTENT");
        const char* message =
            change ? (success ? "Your password have been successfully changed"
                              : "Change password failed")
                   : (success ? "You can now play on web browser" : "Create password failed");
        PopupAlert::Show(
            TextManager::Tr(titleKey, change ? "Change account password" : "Web browser access"),
            TextManager::Tr(messageKey, message), {},
            BasicPopupTemplateBehaviour::Templates().defaultPopupAlertLittle, false);
        // A first password, once recorded for the player, turns the label from "play" to "change".
        me->RefreshWebAccessLabel();
    };
    // The password never travels in clear over the network.
    if (!PasswordTransportAllowed(Ostrel::Gateway::Host)) {
        core::Log::Warning(kDomain, "account: the password is not sent, the web root is not https");
        // Uses the same path as a failed request, so the player sees the failure popup.
        report(false);
        return;
    }
    // Turned on before the request because report turns it off; in the other order, an answer
    // given during the call would leave it showing.
    LobbyLinks::Current().ShowSocialLoading(true);
    PlayerGateway::EditPassword(password, PlayerGateway::OnEditPasswordResult(report));
}

// Builds the menu in code and returns it inactive, with its three panels hidden. facebookBtn and
// webBrowserAcessButton are not created here; OpenPanel tests both before use.
AccountMenu* AccountMenu::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("Account", parent);
    root->SetActive(false);
    auto* menu = root->AddComponent<AccountMenu>();
    auto place = [](engine::GameObject* go, core::Vector2 at, core::Vector2 size) {
        // An object whose transform is not a RectTransform is returned as it was, without position
        // or size.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
            rect->SetAnchoredPosition(at);
            rect->SetSizeDelta(size);
        }
        return go;
    };
    auto label = [](const char* name, engine::Transform* under, const std::string& text) {
        auto* t = engine::GameObject::CreateUI(name, under)->AddComponent<engine::Text>();
        t->SetText(text);
        // Labels do not take pointer hits, so a press on the text reaches the button or field
        // beneath.
        t->raycastTarget = false;
        return t;
    };
    engine::GameObject* profile = engine::GameObject::CreateUI("Profile", root->transform());
    profile->SetActive(false);
    engine::GameObject* field =
        place(engine::GameObject::CreateUI("Pseudo", profile->transform()), {0, 200}, {600, 80});
    field->AddComponent<engine::Image>();
    auto* input = field->AddComponent<engine::InputField>();
    input->textComponent = label("Text", field->transform(), "");
    input->onValueChanged.AddListener(
        engine::UIEvent<std::string>::Listener(menu, &AccountMenu::OnPseudoTxtChange));
    menu->playerPseudo = input;
    engine::GameObject* change =
        place(engine::GameObject::CreateUI("Change", profile->transform()), {0, 60}, {400, 80});
    change->AddComponent<engine::Image>();
    change->AddComponent<engine::Button>()->onClick.AddListener(
        engine::UIEvent<>::Listener(menu, &AccountMenu::SubmitChangePseudo));
    // Placed directly under the button object because ChangeButton looks for the button in the
    // label's parent.
    menu->buttonChangePseudoTxt = label("Label", change->transform(), "");
    engine::GameObject* gem =
        place(engine::GameObject::CreateUI("Gem", change->transform()), {170, 0}, {40, 40});
    menu->softImg = gem->AddComponent<engine::Image>();
    menu->softImg->raycastTarget = false;
    engine::GameObject* link =
        place(engine::GameObject::CreateUI("Link", profile->transform()), {0, -80}, {400, 80});
    link->AddComponent<engine::Image>();
    menu->associateBtn = link->AddComponent<engine::Button>();
    menu->associateBtn->onClick.AddListener(
        engine::UIEvent<>::Listener(menu, &AccountMenu::Associate));
    label("Label", link->transform(), "Link a device");
    menu->webBrowserAcessTxt = label("Web", profile->transform(), "");
    menu->myProfilePanel = profile;
    menu->settingsPanel = engine::GameObject::CreateUI("Settings", root->transform());
    menu->settingsPanel->SetActive(false);
    menu->matchHistoryPanel = engine::GameObject::CreateUI("History", root->transform());
    menu->matchHistoryPanel->SetActive(false);
    // The panels were assigned after the component was added, so the tables are filled now that
    // they exist.
    menu->FillTables();
    return menu;
}

// The table is built once, on the first call, and extends the one of Behaviour. The names are
// plain strings, so renaming a method in C++ does not change the name it is found by.
const engine::MethodTable& AccountMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OpenPanel", &AccountMenu::OpenPanel)
            .Add("CloseProfilePanel", &AccountMenu::CloseProfilePanel)
            .Add("CloseSettingsPanel", &AccountMenu::CloseSettingsPanel)
            .Add("OnPseudoTxtChange", &AccountMenu::OnPseudoTxtChange)
            .Add("SubmitChangePseudo", &AccountMenu::SubmitChangePseudo)
            .Add("Associate", &AccountMenu::Associate)
            .Add("OnGetWebBrowserAcessButtonClick", &AccountMenu::OnGetWebBrowserAcessButtonClick);
    return table;
}

// Binds the widget and panel references to names for the component registry. The panel state, such
// as currentOpenPanel, is not listed and so stays out of it.
void AccountMenu::Register() {
    engine::ComponentRegistry::Register<AccountMenu>("AccountMenu")
        .Member("facebookBtn", &AccountMenu::facebookBtn)
        .Member("associateBtn", &AccountMenu::associateBtn)
        .Member("webBrowserAcessButton", &AccountMenu::webBrowserAcessButton)
        .Member("webBrowserAcessTxt", &AccountMenu::webBrowserAcessTxt)
        .Member("playerPseudo", &AccountMenu::playerPseudo)
        .Member("buttonChangePseudoTxt", &AccountMenu::buttonChangePseudoTxt)
        .Member("softImg", &AccountMenu::softImg)
        .Member("myProfilePanel", &AccountMenu::myProfilePanel)
        .Member("settingsPanel", &AccountMenu::settingsPanel)
        .Member("matchHistoryPanel", &AccountMenu::matchHistoryPanel);
}
