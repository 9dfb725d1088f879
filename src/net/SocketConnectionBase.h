#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "engine/Routine.h"
#include "platform/socket/SocketClient.h"
#include "platform/socket/SocketEvent.h"
#include "platform/socket/wire/SocketObject.h"

// The shared half of the two real-time connections (match and social): it owns one socket
// client, logs into the lobby zone with a token in two steps, sends extension requests to the
// zone or to the last joined room, dispatches the responses (reconnection notices and the
// server's ping first, then HandleCmd), keeps the connection alive with a ping watchdog and
// reports retry, resumption and loss through its hooks.
//
// Nothing happens on the network thread: the client only queues events, and every handler,
// hook and timestamp update runs inside PumpEvents (called by the owner at each fixed step) or
// in the watchdog routine, which GameManager hosts so that it outlives scene changes. All
// times are the engine's real time since start, unaffected by the time scale.
//
// Subclass overrides of OnJoinRoom, OnConnectionRetry, OnConnectionResume and
// OnConnectionLost call the base first, so that the room, the watchdog and the client are
// already in order when they act.
class SocketConnectionBase {
public:
    static constexpr const char* RQ_PING = "ping";
    static constexpr const char* RP_PONG = "pong";

    static constexpr const char* RP_RECONNECTION_SUCCESS = "RP_RECONNECTION_SUCCESS";
    static constexpr const char* RP_RECONNECTION_FAIL = "RP_RECONNECTION_FAIL";
    static constexpr const char* STATUS_CONNECTED = "Connection succesfull!";
    static constexpr const char* STATUS_CANNOT_CONNECT = "Can't connect! Error: ";

    SocketConnectionBase();
    // Stops the watchdog at once and closes the connection: nothing of this object is touched
    // afterwards, by the client or by a routine on GameManager.
    virtual ~SocketConnectionBase();
    SocketConnectionBase(const SocketConnectionBase&) = delete;
    SocketConnectionBase& operator=(const SocketConnectionBase&) = delete;

    // --- The hooks, in this order. ---

    // Opens the connection (TCP; the websocket port is not used). Ignored while a client is
    // connecting or connected.
    virtual void Connect(const std::string& hostname, int serverPortTCP, int serverPortWS);
    // Every extension response, after the base's own handling of it.
    virtual void HandleCmd(const std::string& cmd, const platform::SocketObject& params);
    // A zone-level extension request; no parameters sends an empty object.
    virtual void executeServerCommandToZone(const std::string& cmd,
                                            const std::optional<platform::SocketObject>& args);
    // An extension request to a room: -1 is the last joined room; a room that is not known
    // sends the request at zone level.
    virtual void executeServerCommand(const std::string& cmd,
                                      const std::optional<platform::SocketObject>& args,
                                      int roomId = -1);
    // The second login step (the target zone) succeeded.
    virtual void OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event);
    // No zone after a failed connection (the client is already dropped); the event's zone
    // after a login error (the client is dropped right after this returns).
    virtual void OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                             const platform::SocketEvent& event);
    // Called once per login with the object holding "token"; returns the object to send.
    virtual platform::SocketObject SpecificLoginParams(platform::SocketObject loginParams);
    virtual void OnJoinRoom(const platform::SocketEvent& event);
    virtual void OnJoinRoomError(const platform::SocketEvent& event);
    // Another user came into / left one of the client's rooms (the server also tells a user who
    // joins of each one already there, and every member, the leaver included, of a departure).
    virtual void OnUserEnterRoom(const platform::SocketEvent& event);
    virtual void OnUserExitRoom(const platform::SocketEvent& event);
    virtual void OnLogout(const platform::SocketEvent& event);
    virtual void OnExtensionResponse(const platform::SocketEvent& event);
    virtual void OnPingPong(const platform::SocketEvent& event);
    virtual void OnConnectionRetry(const platform::SocketEvent& event);
    // Null when the server's "RP_RECONNECTION_SUCCESS" notice stands for the event.
    virtual void OnConnectionResume(const platform::SocketEvent* event);
    // Null when the server's "RP_RECONNECTION_FAIL" notice stands for the event.
    virtual void OnConnectionLost(const platform::SocketEvent* event);

    // --- Operations. ---

    // Delivers the client's queued events; each runs its handler now, on this thread.
    void PumpEvents();
    // Stops the watchdog and drops the client (its own disconnection is never reported).
    void Disconnect();
    bool IsConnected() const;
    bool IsLogged() const { return logged; }
    platform::SocketClient* GetSocketClient() const { return socketClient.get(); }
    platform::SocketRoomPtr GetCurrentRoom() const { return currentRoom; }
    // The client's own user id; -1 without a client or before login.
    int GetUserId() const;

    void EnableAutoPing();
    // The watchdog stops one frame later; an EnableAutoPing in between starts a fresh one.
    void DisableAutoPing();

    float GetLastServerResponseTime() const { return lastServerResponseTime; }
    float GetLastServerResponseTimeExceptPingPong() const {
        return lastServerResponseTimeExceptPingPong;
    }
    float GetLastClientRequestTimeExceptPingPong() const {
        return lastClientRequestTimeExceptPingPong;
    }

    // Kills the connection abruptly; the client then reports a retry or a loss.
    void HandleConnectionTimeout();

    // Debug traces; they have no effect.
    void trace(const std::string& message);
    void OnDebugMessage(const std::string& message);

    // User variables are not kept: these always answer none.
    std::optional<platform::SocketObject> getUserVariableFromId(int id, const std::string& varName);
    std::optional<platform::SocketObject> getUserVariableFromId(int id, const std::string& varName,
                                                                const core::Value& roomIdOrName);
    std::optional<platform::SocketArray> getUserVariablesFromId(int id,
                                                                const core::Value& roomIdOrName);

    // Waits one frame, then disconnects the client it was given (and destroys it), ignoring any
    // failure of that disconnection.
    static engine::Routine CoroutineDisconnect(std::unique_ptr<platform::SocketClient> client);
    // A pop-up with the text of a refused connection (none, with a warning, where the pop-up
    // templates are missing).
    void ShowRefusal(const std::string& error);

    // --- State, in this order. ---

    // Outcome of the last connection attempt, for diagnostics.
    std::string statusMessage;
    // Why the last connection attempt failed; empty while none has.
    std::string connectionError;
    bool debugMode = false;
    std::string debugName;
    // The lobby zone of the first login step; empty means none (no login is sent).
    std::string zoneNameBase;
    std::string userToken;
    std::unique_ptr<platform::SocketClient> socketClient;
    platform::SocketRoomPtr currentRoom;
    bool logged = false;
    engine::Coroutine autoPingCoroutine;  // the running watchdog
    bool autopingEnabed = false;
    bool autopingWasEnabled = false;
    float lastServerResponseTime = 0.0f;
    float lastServerResponseTimeExceptPingPong = 0.0f;
    float lastClientRequestTimeExceptPingPong = 0.0f;

    // The clock of the watchdog and of the response stamps: real seconds since start-up, the
    // frame clock's by default. A run whose frames do not follow the wall clock (frames back to
    // back, faster than real time) installs the wall clock, so that a server that answers in
    // real time is not taken for a silent one. nullptr restores the frame clock.
    static void SetClock(float (*clock)());
    // Real seconds since start-up on that clock: what the response and request stamps are
    // measured against.
    static float Now();

private:
    void Login();
    void RegisterSocketSceneCallbacks();
    void UnregisterSocketSceneCallbacks();

    // The client's events without a hook of their own.
    void OnConnection(const platform::SocketEvent& event);
    void OnLogin(const platform::SocketEvent& event);
    void OnLoginError(const platform::SocketEvent& event);
    void HandleConnectionSocketClosed(const platform::SocketEvent& event);
    void OnPublicMessage(const platform::SocketEvent& event);
    void OnPrivateMessage(const platform::SocketEvent& event);
    void OnUserVariablesUpdate(const platform::SocketEvent& event);

    void PrivateHandleCmd(const std::string& cmd);

    engine::Routine CoroutineAutoPing(uint64_t serial);
    static engine::Routine CoroutineKillAutoPing(engine::Coroutine routine);

    // Expires with this object: a watchdog still running its last frame after a kill was
    // requested checks it before touching the object.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // Tells the current watchdog from older ones that are still running out their last frame.
    uint64_t autoPingSerial_ = 0;
};
