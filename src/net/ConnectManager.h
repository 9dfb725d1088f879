#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/bus/Messenger.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "platform/MobileGameServices.h"
#include "serializer/OstrelPlugins.h"

class FacebookManager;
class PopupAlertInputText;
class PopupAlertMultiText;
class PopupCodeGenerated;
class PopupConfirm;
class PopupConfirmChangeAccount;
class PopupConfirmDeleteAccount;
class PopupEnterCode;
class PopupMultiChoices;

// The device's account on the web gateway: the login with the device token (which becomes the
// device id of every later command), the nickname, the game-services identity with its account
// conflict, and the linking of a second device by a code. A boot-scene component reached
// through GameManager::connectManager; it lives for the whole run.
//
// GameManager's connect routine calls Connect(null, false), waits while IsConnecting() and, on
// IsConnected(), reads GetPlayerID() and the reply's language from GetResult(). Every road out
// of Connecting ends in Connected or Disconnected (with ON_SERVER_CONNECT_ERROR), never in a
// wait without end: a refused login without game services falls back to the forced login, and
// a forced login refused again is a connection error.
//
// Replies of the account commands are tables or JSON objects; anything else is a failure. The
// login reply holds the device token: it is logged only with its secrets redacted. Main thread.
class ConnectManager : public engine::Behaviour {
public:
    enum class GatewayManagerState : int32_t { Connecting = 0, Connected = 1, Disconnected = 2 };
    using GameServiceConnection = platform::MobileGameServices::GameServiceConnection;

    // Argument keys and bus events (event names equal their identifiers).
    static constexpr const char* ARGS_PSEUDO = "nickname";
    static constexpr const char* ARGS_PASSWORD = "password";
    static constexpr const char* ARGS_DEVICE_ID = "device_id";
    static constexpr const char* ARGS_DEVICE = "device";
    static constexpr const char* ARGS_PORTAL_ID = "portal_id";
    static constexpr const char* ARGS_PORTAL = "portal";
    // The game-services credential that proves the identity named by portal_id.
    static constexpr const char* ARGS_PORTAL_TOKEN = "portal_token";
    // The link code that the server checked, sent again with the link itself.
    static constexpr const char* ARGS_LINK_KEY = "key";
    static constexpr BusEvent<int> ON_SERVER_CONNECT_SUCCESS{"ON_SERVER_CONNECT_SUCCESS"};
    static constexpr BusEvent<> ON_SERVER_CONNECT_ERROR{"ON_SERVER_CONNECT_ERROR"};
    static constexpr BusEvent<> GAME_SERVICES_LOG{"GAME_SERVICES_LOG"};
    static constexpr const char* CONNECTION_GATEWAY = "AccountGateway";
    static constexpr BusEvent<bool> DISPLAY_GAME_SERVICES_BUTTON{"DISPLAY_GAME_SERVICES_BUTTON"};
    static constexpr BusEvent<> SEND_GAME_SERVICES_BUTTON{"SEND_GAME_SERVICES_BUTTON"};
    static constexpr BusEvent<bool> FACEBOOK_LOG{"FACEBOOK_LOG"};
    static constexpr BusEvent<bool> DISPLAY_FACEBOOK_BUTTON{"DISPLAY_FACEBOOK_BUTTON"};
    static constexpr BusEvent<> SEND_FACEBOOK_BUTTON{"SEND_FACEBOOK_BUTTON"};
    static constexpr BusEvent<> LOG_IN_FACEBOOK{"LOG_IN_FACEBOOK"};
    static constexpr BusEvent<> POPUP_PSEUDO_CLOSED{"POPUP_PSEUDO_CLOSED"};
    static constexpr BusEvent<> CLOSE_POPUP_PSEUDO{"CLOSE_POPUP_PSEUDO"};
    // Sent just before the restarts that load another account.
    static constexpr BusEvent<> ON_CLIK_ON_CONFIRM_CHANGE_RESULT{"OnClikOnConfirmChangeResult"};
    static constexpr BusEvent<> RELAUNCH_GAME_AFTER_LIKED{"RelaunchGameAfterLiked"};
    // Device preferences.
    static constexpr const char* PREF_AUTO_CONNECT_GAME_SERVICES = "autoConnectGameServices";
    static constexpr const char* PREF_AUTO_CONNECT_FACEBOOK = "autoConnectFacebook";
    // Groups of the link code as typed: three groups of four letters, one space between.
    static constexpr int32_t LINK_CODE_GROUP = 4;
    static constexpr int32_t LINK_CODE_SHOWN_LENGTH = 14;

    ConnectManager();
    ~ConnectManager() override;

    // Listens to SEND_GAME_SERVICES_BUTTON and SEND_FACEBOOK_BUTTON.
    void Start() override;
    void OnDestroy() override;

    // ---- Login and nickname ----
    // Starts a login; ignored while one runs unless forced. args: a table or null; "lang" is
    // added when absent, "version" and "gamesServices" always (false when forced or where the
    // platform has no game services).
    void Connect(core::Value args, bool forced);
    void OnConnectResult(const core::Value& data);
    static bool KeepUsableIdentity(const core::Value& table);
    bool IsConnecting() const { return currentState == GatewayManagerState::Connecting; }
    bool IsConnected() const { return currentState == GatewayManagerState::Connected; }
    GatewayManagerState GetState() const { return currentState; }
    void ResetState() { currentState = GatewayManagerState::Disconnected; }
    int32_t GetPlayerID() const { return playerID; }
    // The last login reply that was a table; null before one.
    const core::Value& GetResult() const { return lastResult; }
    // Why the last login failed, as the gateway said it ("Server error 507: ..."); empty when
    // it did not fail or gave no reason.
    const std::string& GetFailure() const { return failure_; }

    // Opens the nickname pop-up that stays until a nickname is accepted.
    void FoundPseudoOfThePlayer(const std::string& defaultNickname);
    void SendPseudoToDB();
    void StateOfThePseudoChanging(const core::Value& data);

    void SendStateFacebookConnection();
    void InitFacebook();
    void InitFbCB();
    void RetriveDeviceGoogleAccounts() {}
    core::Value AddToArgsConnection(core::Value value) { return value; }

    // ---- Game-services account and account conflict ----
    void InitGameServices(bool forced);
    GameServiceConnection GetCurrentStateGameServices() const { return currentStateGameServices; }
    void SendStateGameServices();
    void OnSignInGameServices(core::Value args);
    void OnCancelledGameServices();
    void ConnectServerGameServices();
    void ConnectServerArgsGameServices(const core::Value& args);
    void ConnectGameServices(core::Value args);
    void OnConnectGameServicesResult(const core::Value& data);
    void ConnectCBGameServices(int32_t connectedPlayerID);
    void ConnectFailGameServices();
    void YesToChangeAccount();
    void NoToChangeAccount();
    void ClikOnConfirmChange();
    void OnClikOnConfirmChangeResult(const core::Value& data);

    // ---- Device linking by code ----
    void Associate();
    void LinkOldDevice();
    void LinkNewDevice();
    void LinkToSameDevice();
    void LinkToAnotherDevice();
    void OnCheckAndCreateKeyResult(const core::Value& data);
    void DisplayPopupCode(const std::string& key, int32_t time);
    void CodeExpired();
    void AlreadyLink();
    void ConfirmLinkDevice();
    void OnCheckCodeLinkDeviceResult(const core::Value& data);
    void InvalidLinkedCode();
    void ReplaceAccountLinked();
    // Forgets the checked account and code (the confirmation's cancel, a new flow).
    void ForgetCheckedAccount();
    void OnConfirmLinkDeviceResult(const core::Value& data);
    void RelaunchGameAfterLiked();
    void LinkNotConnectedToGS();
    void LinkingSuccesfullOldDevice();
    void LinkingSuccesfullNewDevice();
    // The validity of a link code sent to the server: min * 60 + sec.
    int32_t LinkCodeSeconds() const { return min * 60 + sec; }

    // Registers the component and its scene settings.
    static void Register();

    // Scene settings.
    bool askForPseudo = false;
    int32_t lenghtMinPseudo = 3;
    int32_t lenghtMaxPseudo = 16;

    GatewayManagerState currentState = GatewayManagerState::Disconnected;
    int32_t playerID = -1;
    core::Value lastResult;
    engine::Ref<PopupAlertInputText> popupPseudo;

    bool facebookConnection = true;
    int32_t savedAutoConnectFacebook = 0;
    engine::Ref<FacebookManager> facebookManager;

    bool gameServicesConnection = true;
    GameServiceConnection currentStateGameServices = GameServiceConnection::Disconnected;
    int32_t savedAutoConnectGameServices = 0;
    bool cancelGameService = false;
    std::string portal;
    std::string portalID;
    // The credential of the last sign-in, sent with the identity; never logged.
    std::string portalToken;
    int32_t rank = 0;
    std::string pseudo;
    engine::Ref<PopupConfirm> popupConflictAccount;
    engine::Ref<PopupConfirmChangeAccount> popupConfirmChangeGS;

    // The account the server named for the code it has just accepted, held only until the
    // player answers: the link sends it once, and a new flow, a refusal or a cancel forgets it.
    std::optional<int32_t> newPID;
    // The code the server accepted on this device, sent again with the link.
    std::string checkedLinkCode;
    int32_t min = 2;
    int32_t sec = 0;
    engine::Ref<PopupMultiChoices> newOrOldDevice;
    engine::Ref<PopupAlertMultiText> popupMultiParagraph;
    engine::Ref<PopupCodeGenerated> giveCode;
    engine::Ref<PopupEnterCode> popupEnterCode;
    engine::Ref<PopupConfirmDeleteAccount> popupConfirmDeleteAccount;

private:
    // Starts the game-services sign-in (InitGameServices); true when a sign-in result will
    // come back through the bus.
    bool StartGameServices(bool forced);
    void SubscribeGameServicesEvents();
    void UnsubscribeGameServicesEvents();
    // Disconnected, with ON_SERVER_CONNECT_ERROR: the start-up routine retries.
    void FailLogin(std::string reason = {});
    // The forced login that ends the game-services road of a refused login.
    void ForcedLoginAfterGameServices();
    // Sends an account command whose reply goes to handler while this component exists;
    // false (logged) when it cannot be sent.
    bool Send(const std::string& command, core::Value args,
              void (ConnectManager::*handler)(const core::Value&));
    Ostrel::RemoteCallback ReplyTo(void (ConnectManager::*handler)(const core::Value&));
    static std::optional<int32_t> AppVersion();
    // False in the editor and where the platform has no game services.
    static bool GameServicesAvailable();
    static void StorePreference(const char* key, int32_t value);
    // Broadcasts a line on GameManager's console event.
    static void ConsoleLine(const std::string& line);
    // Clears the connected flag and reloads the boot scene after a broadcast that tells the
    // application another account is coming.
    void RestartForAnotherAccount(const BusEvent<>& event);
    template <class... Args>
    static void RemoveListenerIfHeld(const BusEvent<Args...>& event,
                                     const Callback<std::type_identity_t<Args>...>& listener);

    // The running login was forced (a refusal then ends it).
    bool forcedLogin_ = false;
    // A refused login waits for the game-services road to end in a forced login.
    bool loginWaitsOnGameServices_ = false;
    // The code sent for checking, kept until the server accepts it.
    std::string pendingLinkCode_;
    std::string failure_;
};

template <class... Args>
void ConnectManager::RemoveListenerIfHeld(const BusEvent<Args...>& event,
                                          const Callback<std::type_identity_t<Args>...>& listener) {
    if (Messenger::eventTable().count(event.name) == 0) {
        return;
    }
    try {
        Messenger::RemoveListener(event, listener);
    } catch (const std::exception&) {
        // The name now carries listeners of another kind: none of them is ours.
    }
}
