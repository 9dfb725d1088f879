// Login and nickname, the component's lifecycle and its registration. The game-services side
// is in ConnectManagerGameServices.cpp, device linking in ConnectManagerLink.cpp.

#include "net/ConnectManager.h"

#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/services/QGFacebook.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "net/ConnectManagerReply.h"
#include "net/FacebookManager.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/MobileGameServices.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupAlertInputText.h"
#include "ui/popups/PopupAlertMultiText.h"
#include "ui/popups/PopupCodeGenerated.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupConfirmChangeAccount.h"
#include "ui/popups/PopupConfirmDeleteAccount.h"
#include "ui/popups/PopupEnterCode.h"
#include "ui/popups/PopupMultiChoices.h"

namespace {

constexpr const char* kDomain = "account";
const core::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

ConnectManager::ConnectManager() = default;
ConnectManager::~ConnectManager() = default;

// Listens to the two button requests only; InitFbCB is added later, by InitFacebook. A listener
// added here needs its counterpart in OnDestroy.
void ConnectManager::Start() {
    Messenger::AddListener(SEND_GAME_SERVICES_BUTTON, this, &ConnectManager::SendStateGameServices);
    Messenger::AddListener(SEND_FACEBOOK_BUTTON, this,
                           &ConnectManager::SendStateFacebookConnection);
}

// Also takes off listeners that Start did not add, such as InitFbCB, which may or may not be held
// at this moment. A removal has to name the same event and the same method as the matching
// AddListener.
void ConnectManager::OnDestroy() {
    // The bus holds this component by address: nothing may call it once it is gone.
    RemoveListenerIfHeld(SEND_GAME_SERVICES_BUTTON,
                         Callback<>(this, &ConnectManager::SendStateGameServices));
    RemoveListenerIfHeld(SEND_FACEBOOK_BUTTON,
                         Callback<>(this, &ConnectManager::SendStateFacebookConnection));
    RemoveListenerIfHeld(QGFacebook::FB_INIT_SUCCESS, Callback<>(this, &ConnectManager::InitFbCB));
    UnsubscribeGameServicesEvents();
    RemoveListenerIfHeld(ON_SERVER_CONNECT_SUCCESS,
                         Callback<int>(this, &ConnectManager::ConnectCBGameServices));
    RemoveListenerIfHeld(ON_SERVER_CONNECT_ERROR,
                         Callback<>(this, &ConnectManager::ConnectFailGameServices));
}

// ---- Login ----

Ostrel::RemoteCallback ConnectManager::ReplyTo(
    void (ConnectManager::*handler)(const core::Value&)) {
    // A reply may come after this component is gone (the boot scene reloaded meanwhile).
    engine::Ref<ConnectManager> self(this);
    // The lambda captures the Ref and not this, and looks the component up when the reply arrives;
    // if it is gone, the reply is dropped.
    return Ostrel::RemoteCallback([self, handler](const core::Value& data) {
        if (ConnectManager* manager = self.get()) {
            (manager->*handler)(data);
        }
    });
}

// True means the request was handed over, not that it succeeded: the outcome comes to the handler.
// A gateway that is not set up, or an exception, becomes a logged false, which Connect turns into
// a failed login.
bool ConnectManager::Send(const std::string& command, core::Value args,
                          void (ConnectManager::*handler)(const core::Value&)) {
    if (!QGateway::instance || !QGateway::instance->_www) {
        core::Log::Warning(kDomain, command + " not sent: the web gateway is not set up");
        return false;
    }
    try {
        QGateway::ExecuteWithCallback(command, std::move(args), ReplyTo(handler));
        return true;
    } catch (const std::exception& error) {
        core::Log::Warning(kDomain, command + " not sent: " + error.what());
        return false;
    }
}

// Asks the game manager first, and the gateway's version source only when there is no manager.
// With neither, or on an exception, the result is empty and Connect fails the login rather than
// sending one without a version.
std::optional<int32_t> ConnectManager::AppVersion() {
    try {
        engine::Ref<GameManager> manager = GameManager::instance();
        if (manager) {
            return manager->GetAppVersion();
        }
        if (QGateway::appVersionSource) {
            return QGateway::appVersionSource();
        }
    } catch (const std::exception& error) {
        core::Log::Warning(kDomain, std::string("no version to send: ") + error.what());
    }
    return std::nullopt;
}

bool ConnectManager::GameServicesAvailable() {
    // The editor is ruled out first, so the platform's services are not queried there.
    return !platform::Device::isEditor() && platform::MobileGameServices::Current().IsAvailable();
}

// Starts a login and can run twice for one attempt: first plain, then forced once the game
// services were tried. A plain call during a running login is ignored, but a forced one must get
// through, because OnConnectResult makes it while the state is still Connecting. Success and
// failure are both announced by broadcast.
void ConnectManager::Connect(core::Value args, bool forced) {
    if (currentState == GatewayManagerState::Connecting && !forced) {
        return;
    }
    // Until a reply is accepted the id is -1, so the id of an earlier login is not taken for this
    // one's.
    playerID = -1;
    currentState = GatewayManagerState::Connecting;
    failure_.clear();
    forcedLogin_ = forced;
    if (forced) {
        loginWaitsOnGameServices_ = false;
    }
    // The forced retry passes an empty value, which has no keys to set; it is replaced by a table
    // here.
    if (!args.IsTable()) {
        args = core::Value::Table();
    }
    core::Table& table = *args.AsTable();
    if (!table.Contains("lang")) {
        table.Set("lang", platform::Device::SystemLanguage());
    }
    const std::optional<int32_t> version = AppVersion();
    if (!version) {
        FailLogin();
        return;
    }
    table.Set("version", *version);
    // A forced login says the game services had their turn; where there are none, they never
    // get one.
    table.Set("gamesServices", !forced && GameServicesAvailable());
    if (!Send(std::string(CONNECTION_GATEWAY) + "_LogIn", args, &ConnectManager::OnConnectResult)) {
        FailLogin();
    }
}

// The state is settled before the broadcast, so a listener that calls Connect at once finds the
// login over; with Connecting still set, its plain call would be ignored.
void ConnectManager::FailLogin(std::string reason) {
    failure_ = std::move(reason);
    lastResult = core::Value();
    currentState = GatewayManagerState::Disconnected;
    loginWaitsOnGameServices_ = false;
    Messenger::Broadcast(ON_SERVER_CONNECT_ERROR);
}

// The identity texts of a login reply: a token that breaks its rule refuses the reply (kept,
// it would be sent back with every request and stored); a nickname or language that does not
// fit is dropped, and the login goes on without it.
bool ConnectManager::KeepUsableIdentity(const core::Value& table) {
    std::string problem;
    connect_reply::Token(table, "token", problem);
    if (!problem.empty()) {
        core::Log::Warning(kDomain, "login reply refused: " + problem);
        return false;
    }
    const std::pair<const char*, size_t> texts[] = {{"nickname", connect_reply::kNicknameMaxBytes},
                                                    {"lang", connect_reply::kLangMaxBytes}};
    for (const auto& [key, maxBytes] : texts) {
        problem.clear();
        connect_reply::PlainText(table, key, maxBytes, problem);
        if (!problem.empty()) {
            core::Log::Warning(kDomain, "login reply: " + problem + ", left out");
            // Removes the key from the reply's own table, so OnConnectResult stores and reads the
            // reply without it. A nickname dropped here counts as missing there, and no nickname
            // pop-up is opened for it.
            table.AsTable()->Remove(key);
        }
    }
    return true;
}

// An unreadable reply, a refused token or a missing player id fails the login. When the server
// refuses a plain login, the game services get their turn and the state stays Connecting; when it
// refuses a forced one, the login fails. Only an accepted reply sets the player id and Connected.
void ConnectManager::OnConnectResult(const core::Value& data) {
    const connect_reply::Reply reply = connect_reply::Read(data);
    if (!reply) {
        core::Log::Warning(kDomain, "login reply unusable: " + reply.problem);
        // A failed request's callback gets the failure's text.
        FailLogin(data.IsText() ? data.AsText() : std::string());
        return;
    }
    core::Log::Info(kDomain, "login reply: " + connect_reply::ForLog(reply.table));
    if (!KeepUsableIdentity(reply.table)) {
        FailLogin();
        return;
    }
    lastResult = reply.table;
    if (!connect_reply::Bool(reply.table, "success")) {
        if (forcedLogin_) {
            // Game services already had their turn: waiting on would never end.
            core::Log::Warning(kDomain, "the forced login was refused");
            FailLogin();
            return;
        }
        QGAnalytics::LogActivity("ConnectManager - InitGameServices Forced", core::Value());
        loginWaitsOnGameServices_ = true;
        if (!StartGameServices(true)) {
            // No sign-in will report back (none here, or it already ran): log in without.
            cancelGameService = true;
            // This retry cannot loop: it sets forcedLogin_, so a second refusal ends in FailLogin
            // above.
            Connect(core::Value(), true);
        }
        return;
    }
    const std::optional<int32_t> pid = connect_reply::Int(reply.table, "pid");
    if (!pid) {
        core::Log::Warning(kDomain, "login reply without a player id");
        FailLogin();
        return;
    }
    if (const auto token = connect_reply::Text(reply.table, "token")) {
        // The token, the player id and the state are in place before success is broadcast, so a
        // listener that reacts at once finds the new login and not the former one.
        QGateway::SetDeviceID(*token);
    }
    playerID = *pid;
    currentState = GatewayManagerState::Connected;
    Messenger::Broadcast(ON_SERVER_CONNECT_SUCCESS, playerID);

    const std::optional<std::string> nickname = connect_reply::Text(reply.table, "nickname");
    if (!nickname) {
        return;
    }
    // A nickname made of three spaces trims to nothing and counts as not chosen. On a mobile
    // device no pop-up is opened here, and askForPseudo keeps its value.
    if (askForPseudo && connect_reply::Trim(*nickname).empty()) {
        if (!platform::Device::isMobile()) {
            FoundPseudoOfThePlayer("");
        }
        return;
    }
    askForPseudo = false;
}

// ---- Nickname ----

void ConnectManager::FoundPseudoOfThePlayer(const std::string& defaultNickname) {
    PopupAlertInputText* popup =
        PopupAlertInputText::Show(TextManager::Tr("_TXT_CHOOSE_YOUR_PSEUDO", "Choose pseudo"),
                                  TextManager::Tr("_TXT_ENTER_YOUR_PSEUDO", "Enter your pseudo"),
                                  {}, {}, false, defaultNickname);
    popupPseudo = popup;
    if (popup->confirmButton) {
        // The pop-up stays until a nickname is accepted: the confirm button only sends.
        popup->confirmButton->onClick.RemoveAllListeners();
        engine::Ref<ConnectManager> self(this);
        popup->confirmButton->onClick.AddListener(Callback<>([self] {
            if (ConnectManager* manager = self.get()) {
                manager->SendPseudoToDB();
            }
        }));
    }
    if (popup->inputField) {
        // A nickname is one line.
        popup->inputField->lineType = engine::LineType::SingleLine;
        popup->inputField->SetCharacterLimit(lenghtMaxPseudo);
    }
    if (popup->closeButton) {
        popup->closeButton->gameObject()->SetActive(false);
    }
    // With the close button hidden and these two off, the way out is the Close call in
    // StateOfThePseudoChanging.
    popup->backgroundCanClose = false;
    popup->clientCanClose = false;
}

void ConnectManager::SendPseudoToDB() {
    PopupAlertInputText* popup = popupPseudo.get();
    if (!popup || !popup->inputField) {
        return;
    }
    const std::string nickname = connect_reply::Trim(popup->inputField->text());
    // Measured after trimming, so spaces around a name do not help it reach the minimum: two
    // letters and three spaces count as 2.
    const size_t length = connect_reply::CharacterCount(nickname);
    // A nickname is one plain line: the server refuses anything else.
    if (!connect_reply::IsPlainLine(nickname) ||
        length < static_cast<size_t>(std::max(0, lenghtMinPseudo)) ||
        length > static_cast<size_t>(std::max(0, lenghtMaxPseudo))) {
        popup->SetMessage(TextManager::Tr("_INSCR_ER_PSEUDO", "", lenghtMinPseudo), kRed);
        return;
    }
    // Can be reached only when the minimum length is 0 or less: an empty text then passes the
    // length test and would be sent.
    if (nickname.empty()) {
        return;
    }
    Send("PlayerGateway_changePseudo",
         core::Value::Table({{ARGS_PSEUDO, nickname}, {"forced_change_pseudo", true}}),
         &ConnectManager::StateOfThePseudoChanging);
}

void ConnectManager::StateOfThePseudoChanging(const core::Value& data) {
    const connect_reply::Reply reply = connect_reply::Read(data);
    if (!reply) {
        return;
    }
    if (connect_reply::Bool(reply.table, "success")) {
        // The player may have lost the pop-up before the reply came; the nickname is accepted all
        // the same, so the flag is cleared and the closing announced either way.
        if (PopupAlertInputText* popup = popupPseudo.get()) {
            popup->Close();
        }
        askForPseudo = false;
        Messenger::Broadcast(POPUP_PSEUDO_CLOSED);
        return;
    }
    PopupAlertInputText* popup = popupPseudo.get();
    if (!popup) {
        return;
    }
    // Refusals come in two shapes. A reply that was not JSON names its error directly, and only
    // "exists" gets a message; a JSON one carries an alert whose key selects the text to show.
    if (!reply.fromJson) {
        if (connect_reply::Text(reply.table, "error") == std::optional<std::string>("exists")) {
            popup->SetMessage(
                TextManager::Tr("_TXT_PSEUDO_ALREADY_EXISTS", "This pseudo is already taken."),
                kRed);
        }
        return;
    }
    const core::Table& table = *reply.table.AsTable();
    const core::Value* alert = table.Find("alert");
    if (alert && connect_reply::Text(*alert, "type") == std::optional<std::string>("message")) {
        const std::string key = connect_reply::Text(*alert, "key").value_or("");
        popup->SetMessage(TextManager::Tr(key, "Error while registrering this pseudo"), kRed);
    }
}

// ---- Social network ----

void ConnectManager::SendStateFacebookConnection() {
    Messenger::Broadcast(DISPLAY_FACEBOOK_BUTTON, facebookConnection);
}

void ConnectManager::InitFacebook() {
    if (!facebookConnection) {
        return;
    }
    ConsoleLine("[QGFacebook] Init ");
    // Taken off first, so calling this twice leaves one listener, and added before Init, so a
    // success announced during Init is not missed.
    RemoveListenerIfHeld(QGFacebook::FB_INIT_SUCCESS, Callback<>(this, &ConnectManager::InitFbCB));
    Messenger::AddListener(QGFacebook::FB_INIT_SUCCESS, this, &ConnectManager::InitFbCB);
    QGFacebook::Init();
    // An absent preference reads as 0. With 1 the session is left as it is; with 0 a signed-in
    // player is logged out.
    savedAutoConnectFacebook = platform::Prefs::GetInt(PREF_AUTO_CONNECT_FACEBOOK, 0);
    if (savedAutoConnectFacebook == 1) {
        return;
    }
    const bool signedIn = facebookManager && facebookManager->IsLoggedIn();
    if ((savedAutoConnectFacebook == 2 && !signedIn) ||
        (savedAutoConnectFacebook != 2 && signedIn)) {
        QGFacebook::Logout();
    }
}

void ConnectManager::InitFbCB() {
    // The listener serves once and then takes itself off; OnDestroy covers the case where success
    // never came.
    RemoveListenerIfHeld(QGFacebook::FB_INIT_SUCCESS, Callback<>(this, &ConnectManager::InitFbCB));
}

// ---- Shared steps ----

void ConnectManager::ConsoleLine(const std::string& line) {
    Messenger::Broadcast(GameManager::LOG_IN_CONSOLE_GAME_MANAGER, line);
}

// A save that throws is logged and goes no further, so the caller's own work is not cut short by
// it.
void ConnectManager::StorePreference(const char* key, int32_t value) {
    platform::Prefs::SetInt(key, value);
    try {
        platform::Prefs::Save();
    } catch (const std::exception& error) {
        core::Log::Warning(kDomain, std::string("preferences not saved: ") + error.what());
    }
}

// The event goes out first, while the present scene and its listeners still exist. Then the
// connection mark is cleared and scene 0 is loaded in Single mode, which replaces the running
// scene. If that load fails, the error is logged and the mark stays cleared.
void ConnectManager::RestartForAnotherAccount(const BusEvent<>& event) {
    Messenger::Broadcast(event);
    if (engine::Ref<GameManager> manager = GameManager::instance()) {
        manager->SetConnected(false);
    }
    gameServicesConnection = true;
    try {
        engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    } catch (const engine::SceneLoadError& error) {
        core::Log::Error(kDomain, std::string("restart failed: ") + error.what());
    }
}

void ConnectManager::Register() {
    // The strings are separate from the C++ names: renaming a field does not rename its registered
    // member.
    engine::ComponentRegistry::Register<ConnectManager>("ConnectManager")
        .Member("askForPseudo", &ConnectManager::askForPseudo)
        .Member("lenghtMinPseudo", &ConnectManager::lenghtMinPseudo)
        .Member("lenghtMaxPseudo", &ConnectManager::lenghtMaxPseudo)
        .Member("facebookManager", &ConnectManager::facebookManager)
        .Member("min", &ConnectManager::min)
        .Member("sec", &ConnectManager::sec);
}
