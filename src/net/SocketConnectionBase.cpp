/*
 * Keeps one socket client connected, logged in and watched for silence. Connect configures a
 * client and registers listeners, and PumpEvents delivers its events: a successful connection
 * leads to Login, and a login to a zone other than the base one starts the ping watchdog. Each
 * extension response stamps the time the watchdog reads, then goes through PrivateHandleCmd before
 * HandleCmd. Handlers and hooks may drop the client at such moments, so code that runs after them
 * has to test socketClient again.
 */
#include "net/SocketConnectionBase.h"

#include <algorithm>
#include <utility>

#include "app/Defines.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "engine/Time.h"
#include "platform/socket/SocketTls.h"
#include "ui/popups/PopupAlert.h"

using platform::SocketEvent;
using platform::SocketEventType;
using platform::SocketObject;

SocketConnectionBase::SocketConnectionBase() : debugName("SocketConnectionBase") {}

SocketConnectionBase::~SocketConnectionBase() {
    // Expires the weak pointer held by CoroutineAutoPing, so a routine that is resumed after this
    // returns before it reads any member.
    alive_.reset();
    // Not one frame later as DisableAutoPing would: the routine must not outlive this object.
    if (autoPingCoroutine.isRunning()) {
        if (auto manager = GameManager::instance())
            manager->StopCoroutine(autoPingCoroutine);
    }
    if (socketClient) {
        // The listeners capture this, so they are removed before Disconnect; otherwise an event
        // raised by it could run a handler on a half-destroyed object.
        UnregisterSocketSceneCallbacks();
        socketClient->Disconnect();
        socketClient.reset();
    }
}

namespace {
float (*clockOverride)() = nullptr;
}  // namespace

// Swaps the time source for all connections at once, as the pointer is shared. Passing null goes
// back to the engine's real time.
void SocketConnectionBase::SetClock(float (*clock)()) {
    clockOverride = clock;
}

float SocketConnectionBase::Now() {
    return clockOverride != nullptr ? clockOverride() : engine::Time::realtimeSinceStartup();
}

// --- Hooks ---

void SocketConnectionBase::Connect(const std::string& hostname, int serverPortTCP,
                                   int serverPortWS) {
    (void)serverPortWS;  // no websocket transport
    // A call during a live or pending connection is ignored, even for another host: Disconnect has
    // to come first. A client that is neither gets past this test and is replaced below.
    if (socketClient && (socketClient->IsConnected() || socketClient->IsConnecting()))
        return;

    // The settings first: a missing define then leaves no half-made client behind.
    platform::SocketConfig config;
    config.host = hostname;
    config.port = serverPortTCP;
    config.zone = zoneNameBase;
    config.useHttpTunnel = true;
    config.httpTunnelPort = Defines::GetInt("SOCKET_HTTP_TUNNEL_PORT");
    config.httpTunnelPollingRate = Defines::GetInt("SOCKET_HTTP_TUNNEL_POLLINGRATE");
    // TLS as the site says; the token travels in the login, so only loopback may go plain.
    if (auto manager = GameManager::instance(); manager && manager->config) {
        const ConfigSite& site = *manager->config;
        // A site whose web root is https is TLS everywhere, on loopback too.
        const bool httpsSite = site.url_root.rfind("https://", 0) == 0;
        config.tls = site.socket_tls == "always" ? platform::SocketTls::Always
                     : site.socket_tls == "never"
                         ? platform::SocketTls::Never
                         : (httpsSite ? platform::SocketTls::Always : platform::SocketTls::Auto);
        config.tlsAuthorityFile = site.tls_ca_file;
        config.productionSite = manager->config == manager->configSiteProd;
    }

    if (socketClient)
        UnregisterSocketSceneCallbacks();  // an idle client left over: replaced
    socketClient = std::make_unique<platform::SocketClient>(true);
    socketClient->SetThreadSafeMode(true);
    // Registered before Connect, so that no event of the attempt is missed.
    RegisterSocketSceneCallbacks();
    socketClient->Connect(config);
}

// Does nothing by itself. OnExtensionResponse passes it every command, pings and reconnection
// notices included, after PrivateHandleCmd has acted on them.
void SocketConnectionBase::HandleCmd(const std::string& cmd, const SocketObject& params) {
    (void)cmd;
    (void)params;
}

void SocketConnectionBase::executeServerCommandToZone(const std::string& cmd,
                                                      const std::optional<SocketObject>& args) {
    if (!socketClient)
        return;
    // Keep-alive traffic is left out, so this time tells when the client last asked for something
    // of its own.
    if (cmd != RQ_PING && cmd != RP_PONG)
        lastClientRequestTimeExceptPingPong = Now();
    socketClient->SendExtension(cmd, args.value_or(SocketObject()), nullptr);
}

void SocketConnectionBase::executeServerCommand(const std::string& cmd,
                                                const std::optional<SocketObject>& args,
                                                int roomId) {
    if (!socketClient)
        return;
    // A roomId of -1 means the room joined last. If the room found is null, the send is the same
    // as that of executeServerCommandToZone.
    platform::SocketRoomPtr room =
        roomId == -1 ? socketClient->LastJoinedRoom() : socketClient->GetRoomById(roomId);
    if (cmd != RQ_PING && cmd != RP_PONG)
        lastClientRequestTimeExceptPingPong = Now();
    socketClient->SendExtension(cmd, args.value_or(SocketObject()), room);
}

void SocketConnectionBase::OnLoginSuccess(const std::string& zone, const SocketEvent& event) {
    (void)zone;
    (void)event;
}

void SocketConnectionBase::OnLoginFail(const std::optional<std::string>& zone,
                                       const std::string& reason, const SocketEvent& event) {
    (void)zone;
    (void)reason;
    (void)event;
}

// Login sends exactly what this returns. The parameters arrive with the token already in them, so
// a replacement has to add to them and not start afresh.
SocketObject SocketConnectionBase::SpecificLoginParams(SocketObject loginParams) {
    return loginParams;
}

void SocketConnectionBase::OnJoinRoom(const SocketEvent& event) {
    currentRoom = event.room;
}

// After a failed join there is no current room, even if one was set before.
void SocketConnectionBase::OnJoinRoomError(const SocketEvent& event) {
    (void)event;
    currentRoom = nullptr;
}

// Only the login state is cleared. The client and its listeners stay, unlike in OnConnectionLost.
void SocketConnectionBase::OnLogout(const SocketEvent& event) {
    (void)event;
    logged = false;
    currentRoom = nullptr;
    DisableAutoPing();
}

void SocketConnectionBase::OnExtensionResponse(const SocketEvent& event) {
    // Stamped before any handling, for every command: the watchdog accepts any response as an
    // answer to its ping, not only a pong.
    lastServerResponseTime = Now();
    // Copies: the reconnection notices may drop the client, and with it what it delivered.
    const std::string cmd = event.cmd;
    const SocketObject params = event.params;
    if (cmd != RP_PONG && cmd != RQ_PING)
        lastServerResponseTimeExceptPingPong = Now();
    // Runs first, and on a failed reconnection it has already dropped the client, so HandleCmd
    // must cope with a null socketClient.
    PrivateHandleCmd(cmd);
    HandleCmd(cmd, params);
}

void SocketConnectionBase::OnPingPong(const SocketEvent& event) {
    (void)event;
}

void SocketConnectionBase::OnConnectionRetry(const SocketEvent& event) {
    (void)event;
    // Saved before DisableAutoPing clears the flag; in the other order OnConnectionResume would
    // never restart the watchdog.
    autopingWasEnabled = autopingEnabed;
    DisableAutoPing();
}

// The event is null when the server's reconnection command leads here, and set when the client
// reports the resume itself. A watchdog that was off before the retry stays off.
void SocketConnectionBase::OnConnectionResume(const SocketEvent* event) {
    (void)event;
    if (autopingWasEnabled)
        EnableAutoPing();
}

// The event is null when the call comes from RP_RECONNECTION_FAIL, so a replacement must test it
// before use.
void SocketConnectionBase::OnConnectionLost(const SocketEvent* event) {
    (void)event;
    logged = false;
    currentRoom = nullptr;
    DisableAutoPing();
    if (socketClient) {
        // Done while the client still exists, so that nothing it raises while being destroyed
        // comes back here.
        UnregisterSocketSceneCallbacks();
        socketClient.reset();
    }
}

// --- Operations ---

void SocketConnectionBase::PumpEvents() {
    // A handler may drop the client while it delivers: the client allows it and stops there.
    if (socketClient)
        socketClient->ProcessEvents();
}

// Can be called without a client too: the watchdog, the room and the login flag are reset either
// way.
void SocketConnectionBase::Disconnect() {
    DisableAutoPing();
    if (socketClient) {
        socketClient->Disconnect();
        socketClient.reset();
    }
    currentRoom = nullptr;
    logged = false;
}

bool SocketConnectionBase::IsConnected() const {
    return socketClient && socketClient->IsConnected();
}

int SocketConnectionBase::GetUserId() const {
    return socketClient ? socketClient->MySelf().id : -1;
}

// Kills only the connection. The client and its listeners stay, so whatever it reports afterwards
// still reaches the handlers.
void SocketConnectionBase::HandleConnectionTimeout() {
    if (socketClient)
        socketClient->KillConnection();
}

void SocketConnectionBase::trace(const std::string& message) {
    (void)message;
}

void SocketConnectionBase::OnDebugMessage(const std::string& message) {
    (void)message;
}

// No user variables are kept here: the lookups by id answer with nothing, whatever id, name or
// room is given.
std::optional<SocketObject> SocketConnectionBase::getUserVariableFromId(
    int id, const std::string& varName) {
    (void)id;
    (void)varName;
    return std::nullopt;
}

std::optional<SocketObject> SocketConnectionBase::getUserVariableFromId(
    int id, const std::string& varName, const core::Value& roomIdOrName) {
    (void)id;
    (void)varName;
    (void)roomIdOrName;
    return std::nullopt;
}

std::optional<platform::SocketArray> SocketConnectionBase::getUserVariablesFromId(
    int id, const core::Value& roomIdOrName) {
    (void)id;
    (void)roomIdOrName;
    return std::nullopt;
}

// Takes the client by value, so the coroutine frame owns it and keeps it alive over the frame
// change. It is destroyed when the routine ends, even if Disconnect throws.
engine::Routine SocketConnectionBase::CoroutineDisconnect(
    std::unique_ptr<platform::SocketClient> client) {
    co_await engine::NextFrame();
    if (!client)
        co_return;
    try {
        client->Disconnect();
    } catch (...) {
        // The client goes either way.
    }
}

// --- Login and events ---

void SocketConnectionBase::Login() {
    if (!socketClient || zoneNameBase.empty())
        return;
    SocketObject params;
    params.PutUtfString("token", userToken);
    // The login counts as a request of the client's own, like the commands stamped in
    // executeServerCommand.
    lastClientRequestTimeExceptPingPong = Now();
    const SocketObject toSend = SpecificLoginParams(std::move(params));
    if (!socketClient)
        return;  // the hook may have disconnected
    socketClient->Login("", "", zoneNameBase, toSend);
}

// Every listener captures this, so it must be removed before this object goes.
// UnregisterSocketSceneCallbacks lists the same event types by hand: one added here has to be
// added there.
void SocketConnectionBase::RegisterSocketSceneCallbacks() {
    using E = SocketEventType;
    platform::SocketClient& client = *socketClient;
    client.AddEventListener(E::Connection, [this](const SocketEvent& e) { OnConnection(e); });
    client.AddEventListener(E::PingPong, [this](const SocketEvent& e) { OnPingPong(e); });
    client.AddEventListener(E::ConnectionRetry,
                            [this](const SocketEvent& e) { OnConnectionRetry(e); });
    client.AddEventListener(E::ConnectionResume,
                            [this](const SocketEvent& e) { OnConnectionResume(&e); });
    client.AddEventListener(E::ConnectionLost,
                            [this](const SocketEvent& e) { HandleConnectionSocketClosed(e); });
    client.AddEventListener(E::Login, [this](const SocketEvent& e) { OnLogin(e); });
    client.AddEventListener(E::Logout, [this](const SocketEvent& e) { OnLogout(e); });
    client.AddEventListener(E::LoginError, [this](const SocketEvent& e) { OnLoginError(e); });
    client.AddEventListener(E::RoomJoin, [this](const SocketEvent& e) { OnJoinRoom(e); });
    client.AddEventListener(E::RoomJoinError, [this](const SocketEvent& e) { OnJoinRoomError(e); });
    client.AddEventListener(E::PublicMessage, [this](const SocketEvent& e) { OnPublicMessage(e); });
    client.AddEventListener(E::PrivateMessage,
                            [this](const SocketEvent& e) { OnPrivateMessage(e); });
    client.AddEventListener(E::UserEnterRoom, [this](const SocketEvent& e) { OnUserEnterRoom(e); });
    client.AddEventListener(E::UserExitRoom, [this](const SocketEvent& e) { OnUserExitRoom(e); });
    client.AddEventListener(E::UserVariablesUpdate,
                            [this](const SocketEvent& e) { OnUserVariablesUpdate(e); });
    client.AddEventListener(E::ExtensionResponse,
                            [this](const SocketEvent& e) { OnExtensionResponse(e); });
}

// Uses socketClient without a test, so callers check it first.
void SocketConnectionBase::UnregisterSocketSceneCallbacks() {
    using E = SocketEventType;
    for (E type : {E::Connection, E::PingPong, E::ConnectionRetry, E::ConnectionResume,
                   E::ConnectionLost, E::Login, E::Logout, E::LoginError, E::RoomJoin,
                   E::RoomJoinError, E::PublicMessage, E::PrivateMessage, E::UserEnterRoom,
                   E::UserExitRoom, E::UserVariablesUpdate, E::ExtensionResponse}) {
        socketClient->RemoveEventListener(type);
    }
}

void SocketConnectionBase::OnConnection(const SocketEvent& event) {
    // A connection event that arrives while already logged in must not start a second login.
    if (logged)
        return;
    if (event.success) {
        statusMessage = STATUS_CONNECTED;
        Login();
        return;
    }
    const std::string error = event.error;
    statusMessage = STATUS_CANNOT_CONNECT + error;
    connectionError = error;
    // A TLS refusal is also logged and shown to the player; other errors are only kept in the
    // status fields and handed to OnLoginFail.
    if (platform::IsSocketTlsRefusal(error)) {
        core::Log::Error("net", debugName + ": cannot connect: " + error);
        ShowRefusal(error);
    }
    // Comes before the hook, so OnLoginFail finds no client left and can call Connect again.
    Disconnect();
    OnLoginFail(std::nullopt, error, event);
}

// Trying again would meet the same refusal: the player reads why.
void SocketConnectionBase::ShowRefusal(const std::string& error) {
    constexpr size_t kMaxShown = 200;
    try {
        PopupAlert::Show(TextManager::Tr("CONNECTION_REFUSED_TITLE", "Connection refused"),
                         core::TerminalSafe(error, kMaxShown));
    } catch (const PopupTemplateError& missing) {
        // A missing popup template must not end the failure handling: the caller still has to
        // disconnect and report the failed login.
        core::Log::Warning("net", debugName + ": the refusal is not shown: " + missing.what());
    }
}

void SocketConnectionBase::OnLogin(const SocketEvent& event) {
    if (!socketClient)
        return;
    // Set before the zone test, so the lobby step already makes OnConnection ignore further
    // connection events.
    logged = true;
    if (event.zone == zoneNameBase)
        return;  // the lobby step; the target zone follows
    // Refreshed before the watchdog starts. With a stamp left from an earlier session it would see
    // a long silence and ping at once.
    lastServerResponseTimeExceptPingPong = Now();
    lastServerResponseTime = Now();
    OnLoginSuccess(event.zone, event);
    EnableAutoPing();
}

void SocketConnectionBase::OnLoginError(const SocketEvent& event) {
    // Here the hook runs while the client still exists, the reverse of OnConnection. The
    // Disconnect after it drops whatever client is set by then, including one the hook made.
    OnLoginFail(event.zone, event.errorMessage, event);
    Disconnect();
}

void SocketConnectionBase::HandleConnectionSocketClosed(const SocketEvent& event) {
    OnConnectionLost(&event);
}

void SocketConnectionBase::OnPublicMessage(const SocketEvent& event) {
    trace("public message from " + event.user.name);
}

void SocketConnectionBase::OnPrivateMessage(const SocketEvent& event) {
    trace("private message from " + event.user.name);
}

void SocketConnectionBase::OnUserEnterRoom(const SocketEvent& event) {
    trace("user entered room: " + event.user.name);
}

void SocketConnectionBase::OnUserExitRoom(const SocketEvent& event) {
    trace("user left room: " + event.user.name);
}

void SocketConnectionBase::OnUserVariablesUpdate(const SocketEvent& event) {
    (void)event;
}

// Handles the commands the connection itself depends on; any other passes without effect and is
// left to HandleCmd.
void SocketConnectionBase::PrivateHandleCmd(const std::string& cmd) {
    if (cmd == RP_RECONNECTION_SUCCESS) {
        OnConnectionResume(nullptr);
    } else if (cmd == RP_RECONNECTION_FAIL) {
        OnConnectionLost(nullptr);
    } else if (cmd == RQ_PING) {
        executeServerCommandToZone(RP_PONG, std::nullopt);
    }
}

// --- Watchdog ---

void SocketConnectionBase::EnableAutoPing() {
    if (autopingEnabed)
        return;
    autopingEnabed = true;
    if (auto manager = GameManager::instance()) {
        // The serial tells a routine whether it is still the current one. If this start gets 5, a
        // DisableAutoPing makes it 6 and the next start 7, so the old routine, ending late with 5,
        // leaves the new one's flag and handle alone.
        const uint64_t serial = ++autoPingSerial_;
        autoPingCoroutine = manager->StartCoroutine(CoroutineAutoPing(serial));
    }
}

void SocketConnectionBase::DisableAutoPing() {
    if (!autopingEnabed)
        return;
    if (autoPingCoroutine.isRunning()) {
        if (auto manager = GameManager::instance()) {
            // The handle is taken now, so an EnableAutoPing in this frame starts a fresh
            // routine that the kill leaves alone.
            manager->StartCoroutine(CoroutineKillAutoPing(std::exchange(autoPingCoroutine, {})));
        }
    }
    ++autoPingSerial_;  // the running routine is no longer the current one
    autopingEnabed = false;
}

// Uses no member, so it can finish after this object is gone. The manager is fetched after the
// wait because it may have gone in the meantime.
engine::Routine SocketConnectionBase::CoroutineKillAutoPing(engine::Coroutine routine) {
    co_await engine::NextFrame();
    if (auto manager = GameManager::instance())
        manager->StopCoroutine(routine);
}

engine::Routine SocketConnectionBase::CoroutineAutoPing(uint64_t serial) {
    // Kept in the coroutine frame and tested after every wait, before any member is read, because
    // the object may be destroyed while the routine is suspended.
    const std::weak_ptr<int> alive = alive_;
    // Both limits are read when the routine starts, so a changed define takes effect with the next
    // EnableAutoPing.
    const int timeBetweenChecks = Defines::GetInt("SOCKET_NO_RESPONSE_SECONDS");
    const int waitTime = Defines::GetInt("SOCKET_WAIT_RESPONSE_TIME");
    float pingStartTime = 0.0f;
    while (true) {
        // With 10 seconds between checks and the last response at 100, nothing is sent until 110.
        // Each response in between moves that moment on, so a busy connection is not pinged.
        while (Now() - lastServerResponseTime < static_cast<float>(timeBetweenChecks)) {
            co_await engine::NextFrame();
            if (alive.expired())
                co_return;
        }
        // The client may have been dropped during the wait above.
        if (!socketClient)
            break;
        executeServerCommandToZone(RQ_PING, std::nullopt);
        pingStartTime = Now();
        co_await engine::NextFrame();
        if (alive.expired())
            co_return;

        // Any response stamped at or after the ping answers it.
        float age = Now() - std::max(pingStartTime, lastServerResponseTime);
        // With a ping at 110 and a wait time of 5, a response at 112 ends the loop with an age
        // near 0, and the silence check starts over. Without one the age grows from 110 and
        // reaches 5 at 115, the timeout.
        while (lastServerResponseTime < pingStartTime && age < static_cast<float>(waitTime)) {
            co_await engine::NextFrame();
            if (alive.expired())
                co_return;
            age = Now() - std::max(pingStartTime, lastServerResponseTime);
        }
        if (!socketClient)
            break;
        // The loop goes on after a timeout. If the client is still there and silent, the next
        // round pings it again; once it is gone, the test after the silence check ends the
        // routine.
        if (age >= static_cast<float>(waitTime))
            HandleConnectionTimeout();
    }
    // Ended for want of a client: the watchdog is off, so that the next EnableAutoPing (at the
    // next login) starts one again.
    if (serial == autoPingSerial_) {
        autopingEnabed = false;
        autoPingCoroutine = {};
    }
}
