// The game-services side of the account: the sign-in start by the player's stored choice, the
// report of a signed-in identity to the server, and the account conflict.

#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "engine/ui/InputField.h"
#include "net/ConnectManager.h"
#include "net/ConnectManagerReply.h"
#include "net/MobileGameServices.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/popups/PopupConfirmChangeAccount.h"

namespace {

// Log domain for the lines written here through core::Log; the ConsoleLine messages take another
// road, GameManager's console event.
constexpr const char* kDomain = "account";
// Values of "autoConnectGameServices".
constexpr int32_t kUndecided = 0;
// Stored only once the server has confirmed the account change; the next unforced start then calls
// SignIn(false) instead of SignIn(true).
constexpr int32_t kSignedIn = 1;
// Stored when the server answers the account change without success.
constexpr int32_t kSignedOut = 2;
// Handled by StartGameServices exactly like kSignedOut: no sign-in, and a logout if the services
// are still connected.
constexpr int32_t kDeclinedOtherAccount = 3;

}  // namespace

// Sends the arming flag as it stands: true until StartGameServices uses it up, false afterwards.
void ConnectManager::SendStateGameServices() {
    Messenger::Broadcast(DISPLAY_GAME_SERVICES_BUTTON, gameServicesConnection);
}

void ConnectManager::SubscribeGameServicesEvents() {
    // Removed first so that a listener is never held twice.
    UnsubscribeGameServicesEvents();
    // The three events lead to different ends: a sign-in reports the identity to the server, a
    // cancel can start a forced login, and a disconnection only updates the local state.
    Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_CONNECT, this,
                           &ConnectManager::OnSignInGameServices);
    Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_CANCELLED_FIRST_TIME, this,
                           &ConnectManager::OnCancelledGameServices);
    Messenger::AddListener(MobileGameServices::ON_GAMESERVICES_DISCONNECT, this,
                           &ConnectManager::ConnectServerGameServices);
}

// The callbacks are built anew here, so removal relies on a match by object and method. Each pair
// must stay the same as in SubscribeGameServicesEvents, or a listener would stay behind. Calling
// this with nothing subscribed is harmless.
void ConnectManager::UnsubscribeGameServicesEvents() {
    RemoveListenerIfHeld(MobileGameServices::ON_GAMESERVICES_CONNECT,
                         Callback<core::Value>(this, &ConnectManager::OnSignInGameServices));
    RemoveListenerIfHeld(MobileGameServices::ON_GAMESERVICES_CANCELLED_FIRST_TIME,
                         Callback<>(this, &ConnectManager::OnCancelledGameServices));
    RemoveListenerIfHeld(MobileGameServices::ON_GAMESERVICES_DISCONNECT,
                         Callback<>(this, &ConnectManager::ConnectServerGameServices));
}

// For callers that don't need to know whether a sign-in result will follow.
void ConnectManager::InitGameServices(bool forced) {
    StartGameServices(forced);
}

// Runs once per arming: the first call uses up gameServicesConnection, and a later call, even a
// forced one, only broadcasts false and returns false. Only a forced start that reaches SignIn
// returns true. An unforced start returns false even when it has called SignIn, so false doesn't
// mean that no event will come.
bool ConnectManager::StartGameServices(bool forced) {
    // Broadcast before the flag is cleared, so the start that goes ahead still reports true.
    Messenger::Broadcast(DISPLAY_GAME_SERVICES_BUTTON, gameServicesConnection);
    if (!gameServicesConnection) {
        return false;
    }
    gameServicesConnection = false;  // one start per arming
    SubscribeGameServicesEvents();
    // A device with no stored choice reads 0, which is kUndecided, and so takes the default branch
    // below.
    savedAutoConnectGameServices = platform::Prefs::GetInt(PREF_AUTO_CONNECT_GAME_SERVICES, 0);

    if (forced) {
        // Written first, so that a run interrupted during the sign-in signs in again next time.
        StorePreference(PREF_AUTO_CONNECT_GAME_SERVICES, kUndecided);
        if (!GameServicesAvailable()) {
            // The wrapper would only report a disconnection, never the end of a sign-in.
            return false;
        }
        MobileGameServices::SignIn(true);
        return true;
    }
    core::Log::Info(kDomain,
                    "-------------------------[Init Game Services] "
                    "savedAutoConnectGameServices ==" +
                        std::to_string(savedAutoConnectGameServices) + "-------------------------");
    // The stored choice is compared with the present state so that only a real change is
    // requested. With 3 stored and the services connected, Logout is called; with 3 stored and
    // already disconnected, nothing happens.
    const bool signedOut = currentStateGameServices == GameServiceConnection::Disconnected;
    switch (savedAutoConnectGameServices) {
        case kSignedOut:
        case kDeclinedOtherAccount:
            if (!signedOut) {
                MobileGameServices::Logout(false);
            }
            break;
        case kSignedIn:
            if (signedOut) {
                MobileGameServices::SignIn(false);
            }
            break;
        // Covers kUndecided and also any stored value outside 1 to 3.
        default:
            if (signedOut) {
                MobileGameServices::SignIn(true);
            }
            break;
    }
    return false;
}

// Keeps the identity in members because ClikOnConfirmChange needs it much later, after the player
// has answered two pop-ups. A missing field becomes an empty string.
void ConnectManager::OnSignInGameServices(core::Value args) {
    QGAnalytics::LogActivity("ConnectManager - OnSignInGameServices", core::Value());
    portal = connect_reply::Text(args, ARGS_PORTAL).value_or("");
    portalID = connect_reply::Text(args, ARGS_PORTAL_ID).value_or("");
    portalToken = connect_reply::Text(args, ARGS_PORTAL_TOKEN).value_or("");
    ConsoleLine("[MobileGameServices] OnSignIn ");
    currentStateGameServices = GameServiceConnection::Connected;
    QGAnalytics::LogEvent("GamePortal", "Login", core::Value(portal), 1);
    // The login listeners go in before the request: if it can't be sent, ConnectGameServices may
    // start a forced login at once, and its outcome should reach them.
    ConnectServerArgsGameServices(args);
    ConnectGameServices(args);
}

void ConnectManager::OnCancelledGameServices() {
    // The first failure of a run, or the one a refused login waits on, ends in a forced login.
    if (cancelGameService && !loginWaitsOnGameServices_) {
        return;
    }
    QGAnalytics::LogActivity("ConnectManager - OnCancelledGameServices", core::Value());
    // Set before Connect, so that another cancel arriving during that login is dropped unless a
    // refused login is waiting.
    cancelGameService = true;
    Connect(core::Value(), true);
}

// Despite its name it sends nothing to the server: it records the disconnection and renews the
// login listeners. The null argument only makes the console line say "False".
void ConnectManager::ConnectServerGameServices() {
    QGAnalytics::LogActivity("ConnectManager - OnDisconnectGameServices", core::Value());
    currentStateGameServices = GameServiceConnection::Disconnected;
    ConnectServerArgsGameServices(core::Value());
}

// args is only tested for null, for the console line; the request itself is made by
// ConnectGameServices.
void ConnectManager::ConnectServerArgsGameServices(const core::Value& args) {
    ConsoleLine(std::string("[MobileGameServices] ConnectServer ") +
                (args.IsNull() ? "False" : "True"));
    // Held once: a listener added twice would repeat its line and be removed only once.
    RemoveListenerIfHeld(ON_SERVER_CONNECT_SUCCESS,
                         Callback<int>(this, &ConnectManager::ConnectCBGameServices));
    RemoveListenerIfHeld(ON_SERVER_CONNECT_ERROR,
                         Callback<>(this, &ConnectManager::ConnectFailGameServices));
    Messenger::AddListener(ON_SERVER_CONNECT_SUCCESS, this, &ConnectManager::ConnectCBGameServices);
    Messenger::AddListener(ON_SERVER_CONNECT_ERROR, this, &ConnectManager::ConnectFailGameServices);
}

void ConnectManager::ConnectCBGameServices(int32_t connectedPlayerID) {
    ConsoleLine("[ConnectManager] On Server Connect Success - player ID : " +
                std::to_string(connectedPlayerID));
}

void ConnectManager::ConnectFailGameServices() {
    ConsoleLine("[ConnectManager] On Server Connect FAIL");
}

// Reports the identity to the server. Arguments that aren't a table are dropped, leaving just
// "lang" and "version". When the request can't go out, the forced login takes over, but only if a
// refused login is waiting.
void ConnectManager::ConnectGameServices(core::Value args) {
    // A copy: the table came with a broadcast that other listeners share.
    core::Value sent = core::Value::Table();
    if (args.IsTable()) {
        for (const auto& [key, value] : args.AsTable()->Entries()) {
            sent.AsTable()->Set(key, value);
        }
    }
    // A language given by the caller is kept, while "version" below replaces whatever the caller
    // passed.
    if (!sent.AsTable()->Contains("lang")) {
        sent.AsTable()->Set("lang", platform::Device::SystemLanguage());
    }
    const std::optional<int32_t> version = AppVersion();
    if (version) {
        sent.AsTable()->Set("version", *version);
    }
    // Without a version the test stops before Send, so no request leaves without one.
    if (!version || !Send(std::string(CONNECTION_GATEWAY) + "_connectGameServices", sent,
                          &ConnectManager::OnConnectGameServicesResult)) {
        ForcedLoginAfterGameServices();
    }
}

// Does nothing unless a login waits, so a failure on this road doesn't disturb a session that is
// already connected.
void ConnectManager::ForcedLoginAfterGameServices() {
    if (loginWaitsOnGameServices_) {
        Connect(core::Value(), true);
    }
}

// A usable reply is checked for a token and for an account conflict separately, so one that holds
// both gets both treatments. With neither, the waiting login falls back to a forced one.
void ConnectManager::OnConnectGameServicesResult(const core::Value& data) {
    const connect_reply::Reply reply = connect_reply::Read(data);
    if (!reply) {
        core::Log::Warning(kDomain, "game-services reply unusable: " + reply.problem);
        // A refused login must not wait for an answer that will not come.
        ForcedLoginAfterGameServices();
        return;
    }
    core::Log::Info(kDomain, "game-services reply: " + connect_reply::ForLog(reply.table));
    bool handled = false;
    std::string problem;
    const auto token = connect_reply::Token(reply.table, "token", problem);
    if (!problem.empty()) {
        core::Log::Warning(kDomain, "game-services reply: " + problem + ", left out");
    }
    if (token) {
        // The new device id must be in place before Connect, because the login that follows has to
        // run under it. The login is forced since an unforced one is ignored while another is
        // running.
        QGateway::SetDeviceID(*token);
        Connect(core::Value(), true);
        handled = true;
    }
    if (connect_reply::Text(reply.table, "error") ==
        std::optional<std::string>("conflictAccount")) {
        // Kept in members because YesToChangeAccount shows them again in the second pop-up. A
        // missing rank counts as 0, and an unusable nickname as an empty one.
        rank = connect_reply::Int(reply.table, "rank").value_or(0);
        std::string nicknameProblem;
        pseudo = connect_reply::PlainText(reply.table, "nickname", connect_reply::kNicknameMaxBytes,
                                          nicknameProblem)
                     .value_or("");
        // The buttons hold a Ref and ask it for the component at the moment of the click; if it is
        // gone, the step is skipped.
        engine::Ref<ConnectManager> self(this);
        auto call = [self](void (ConnectManager::*step)()) {
            return Popup::Action([self, step] {
                if (ConnectManager* manager = self.get()) {
                    (manager->*step)();
                }
            });
        };
        PopupConfirm* popup = PopupConfirm::Show(
            TextManager::Tr("_TXT_CONFLICT_ACCOUNT_TITLE", "Load {0} ?", pseudo),
            TextManager::Tr("_TXT_CONFLICT_ACCOUNT_MESSAGE",
                            "Do you want to load the account of {0} with level {1} ? Warning : "
                            "progress in the current game will be lost.",
                            pseudo, rank),
            TextManager::Tr("_TXT_YES", "Yes"), TextManager::Tr("_TXT_CANCEL", "Cancel"),
            call(&ConnectManager::YesToChangeAccount), call(&ConnectManager::NoToChangeAccount),
            false, true);
        popup->backgroundCanClose = false;
        popupConflictAccount = popup;
        // Stored before the player answers, so a game closed with the question still open counts
        // as a refusal and the next unforced start won't sign in. Only the reply to a confirmed
        // change replaces it.
        savedAutoConnectGameServices = kDeclinedOtherAccount;
        StorePreference(PREF_AUTO_CONNECT_GAME_SERVICES, kDeclinedOtherAccount);
        handled = true;
    }
    if (!handled) {
        ForcedLoginAfterGameServices();
    }
}

// A first yes only opens a second confirmation; nothing is sent to the server until
// ClikOnConfirmChange.
void ConnectManager::YesToChangeAccount() {
    if (PopupConfirm* conflict = popupConflictAccount.get()) {
        conflict->Close();
    }
    engine::Ref<ConnectManager> self(this);
    PopupConfirmChangeAccount* popup = PopupConfirmChangeAccount::Show(
        TextManager::Tr("_TXT_CONFLICT_ACCOUNT_ARE_YOU_SURE_0", "Are you sure ?"),
        TextManager::Tr("_TXT_CONFLICT_ACCOUNT_ARE_YOU_SURE_1",
                        "Are you absolutely sure that you want to delete the current village "
                        "and replace it with : "),
        TextManager::Tr("_TXT_OK", "Okay"), rank, pseudo,
        TextManager::Tr("_TXT_TYPE_IN",
                        "Please type in \"CONFIRM\" and press the Okay button to complete the "
                        "action."),
        Popup::Action([self] {
            if (ConnectManager* manager = self.get()) {
                manager->ClikOnConfirmChange();
            }
        }),
        Popup::Action([self] {
            if (ConnectManager* manager = self.get()) {
                manager->NoToChangeAccount();
            }
        }),
        true);
    popup->backgroundCanClose = false;
    // The word has its own text key, apart from the instruction above that quotes it, so a
    // translation must keep the two alike.
    popup->ButtonChangeColorOnInputString(TextManager::Tr("_TXT_CONFIRM_MAJ", "CONFIRM"));
    popupConfirmChangeGS = popup;
}

// Serves as the cancel of both pop-ups. Coming from the second, the conflict pop-up has already
// been told to close, hence the null check. The account in use stays loaded.
void ConnectManager::NoToChangeAccount() {
    MobileGameServices::Logout(false);
    savedAutoConnectGameServices = kDeclinedOtherAccount;
    StorePreference(PREF_AUTO_CONNECT_GAME_SERVICES, kDeclinedOtherAccount);
    if (PopupConfirm* conflict = popupConflictAccount.get()) {
        conflict->Close();
    }
}

// Sends the identity kept from the last sign-in along with the current player id. The stored
// choice stays at 3 until the server replies.
void ConnectManager::ClikOnConfirmChange() {
    MobileGameServices::SignIn(true);
    core::Value args = core::Value::Table({{ARGS_PORTAL_ID, portalID},
                                           {ARGS_PORTAL, portal},
                                           {"playerID", playerID},
                                           {ARGS_PORTAL_TOKEN, portalToken}});
    Send(std::string(CONNECTION_GATEWAY) + "_changeGameServicesInDb", args,
         &ConnectManager::OnClikOnConfirmChangeResult);
}

// An unusable reply changes nothing, so the choice stored during the conflict still holds.
void ConnectManager::OnClikOnConfirmChangeResult(const core::Value& data) {
    const connect_reply::Reply reply = connect_reply::Read(data);
    if (!reply) {
        return;
    }
    if (connect_reply::Bool(reply.table, "success")) {
        savedAutoConnectGameServices = kSignedIn;
        // Must be stored before the restart, as the boot scene is loaded again and the next start
        // reads the choice from the preferences.
        StorePreference(PREF_AUTO_CONNECT_GAME_SERVICES, kSignedIn);
        RestartForAnotherAccount(ON_CLIK_ON_CONFIRM_CHANGE_RESULT);
        return;
    }
    savedAutoConnectGameServices = kSignedOut;
    StorePreference(PREF_AUTO_CONNECT_GAME_SERVICES, kSignedOut);
    MobileGameServices::Logout(false);
}
