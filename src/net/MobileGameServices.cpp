/*
 * Drives the platform's game-services client and translates its outcome into a stored preference
 * and bus events. The settings button enters at ConnectButtonPress, which picks Logout or
 * SignInByPlayer from the state held by ConnectManager. Sign-in continues in the client's
 * callback: success builds an account table and broadcasts it, while failure takes the same path
 * as a sign-out. In both cases the preference is written before the broadcasts, so listeners can
 * already read the new value.
 */
#include "net/MobileGameServices.h"

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "net/ConnectManager.h"
#include "platform/Device.h"
#include "platform/Prefs.h"

namespace {

constexpr const char* kDomain = "gameservices";

const char* StateName(MobileGameServices::GameServiceConnection state) {
    switch (state) {
        case MobileGameServices::GameServiceConnection::Connecting:
            return "Connecting";
        case MobileGameServices::GameServiceConnection::Connected:
            return "Connected";
        case MobileGameServices::GameServiceConnection::Disconnected:
            return "Disconnected";
    }
    // Reached only by a value outside the enumeration, which the switch doesn't catch.
    return "Disconnected";
}

// The account session, when the game manager holds one.
ConnectManager* Session() {
    engine::Ref<GameManager> manager = GameManager::instance();
    return manager ? manager->connectManager.get() : nullptr;
}

// The editor counts as a platform without game services.
bool HasGameServices(const platform::MobileGameServices& client) {
    return !platform::Device::isEditor() && client.IsAvailable();
}

// Shared end of a failed sign-in and of a sign-out: both leave 2 in the preference and send the
// same two events in the same order.
void BroadcastSignedOut() {
    platform::Prefs::SetInt(MobileGameServices::PREF_AUTO_CONNECT,
                            MobileGameServices::PREF_SIGNED_OUT);
    Messenger::Broadcast(MobileGameServices::ON_GAMESERVICES_DISCONNECT);
    Messenger::Broadcast(MobileGameServices::ON_GAMESERVICES_CANCELLED_FIRST_TIME);
}

}  // namespace

void MobileGameServices::SignIn(bool /*serverCheck*/) {
    platform::MobileGameServices& client = platform::MobileGameServices::Current();
    if (!HasGameServices(client)) {
        Messenger::Broadcast(ON_GAMESERVICES_DISCONNECT);
        return;
    }
    core::Log::Info(kDomain, "Play Services Sign In started....");
    core::Log::Info(kDomain, "Starting interactive signIn");
    // Read before the call and captured by value, so the callback doesn't need the client to learn
    // which portal the account belongs to.
    const std::string portal = client.Portal();
    client.SignIn([portal](const platform::MobileGameServices::SignInResult& result) {
        core::Log::Info(kDomain, "Sign In StatusCode: " + std::to_string(result.statusCode));
        if (!result.success) {
            core::Log::Info(kDomain, "SignIn failed: " + result.errorMessage);
            BroadcastSignedOut();
            return;
        }
        core::Log::Info(kDomain, "SignIn Succeeded");
        OnGooglePlayOrGameCenterConnectionSuccess(result.displayName, result.accountId, portal,
                                                  result.credential);
    });
}

void MobileGameServices::Logout(bool /*fromButton*/) {
    core::Log::Info(kDomain, "Logout");
    platform::MobileGameServices& client = platform::MobileGameServices::Current();
    if (!HasGameServices(client)) {
        Messenger::Broadcast(ON_GAMESERVICES_DISCONNECT);
        return;
    }
    // Nothing waits for the platform's sign-out to finish.
    client.SignOut({});
    // Sent straight after the request to sign out, without knowing how that request ends.
    BroadcastSignedOut();
}

void MobileGameServices::ConnectButtonPress() {
    core::Log::Info(kDomain, "Press button in android");
    ConnectManager* session = Session();
    // Without a game manager or session the state counts as Disconnected, so the press signs in.
    // Connecting also takes the sign-in branch below, since only Connected leads to Logout.
    const GameServiceConnection state =
        session ? session->currentStateGameServices : GameServiceConnection::Disconnected;
    Messenger::Broadcast(GameManager::LOG_IN_CONSOLE_GAME_MANAGER,
                         std::string("GameService State  -> ") + StateName(state));
    core::Log::Info(kDomain, std::string("GameService state  -> ") + StateName(state));
    if (state == GameServiceConnection::Connected) {
        Logout(false);
    } else {
        SignInByPlayer(false);
    }
}

void MobileGameServices::SignInByPlayer(bool serverCheck) {
    // Must come before SignIn, which checks availability first. With LocalGameServices this call
    // writes the 1 that IsAvailable reads; in the opposite order the player's first press would
    // only broadcast a disconnect.
    platform::MobileGameServices::Current().SignInAskedByPlayer();
    SignIn(serverCheck);
}

void MobileGameServices::OnGooglePlayOrGameCenterConnectionSuccess(const std::string& playerName,
                                                                   const std::string& playerId,
                                                                   const std::string& portal,
                                                                   const std::string& credential) {
    core::Value args = core::Value::Table({{"success", true},
                                           {ConnectManager::ARGS_PSEUDO, playerName},
                                           {ConnectManager::ARGS_PORTAL_ID, playerId},
                                           {ConnectManager::ARGS_PORTAL, portal}});
    // Without a credential the key is left out of the table altogether, so a listener finds it
    // missing and not empty.
    if (!credential.empty()) {
        args.AsTable()->Set(ConnectManager::ARGS_PORTAL_TOKEN, credential);
    }
    core::Log::Info(kDomain, "success : True");
    core::Log::Info(kDomain, std::string(ConnectManager::ARGS_PSEUDO) + " : " + playerName);
    core::Log::Info(kDomain, std::string(ConnectManager::ARGS_PORTAL_ID) + " : " + playerId);
    core::Log::Info(kDomain, std::string(ConnectManager::ARGS_PORTAL) + " : " + portal);
    // Only the redacted form of the credential goes to the log, unlike the other values, which are
    // written in full.
    if (!credential.empty()) {
        core::Log::Info(kDomain, std::string(ConnectManager::ARGS_PORTAL_TOKEN) + " : " +
                                     core::Redact(credential));
    }
    platform::Prefs::SetInt(PREF_AUTO_CONNECT, PREF_SIGNED_IN);
    Messenger::Broadcast(ConnectManager::CLOSE_POPUP_PSEUDO);
    // The session is needed here for the log line alone. When there is none, the connect event
    // below still goes out.
    if (ConnectManager* session = Session()) {
        core::Log::Info(kDomain, std::string("gameServicesConnection : ") +
                                     (session->gameServicesConnection ? "True" : "False"));
    }
    Messenger::Broadcast(ON_GAMESERVICES_CONNECT, args);
}
