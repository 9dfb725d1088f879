#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/socket/SocketEvent.h"
#include "platform/socket/wire/SocketObject.h"

namespace platform {

// Auto: TLS to every host but a loopback one. Never: plain, which only a loopback host of a
// site other than the production one is allowed.
enum class SocketTls { Auto, Always, Never };

struct SocketConfig {
    std::string host;
    int port = 0;
    std::string zone;  // the zone of a Login with an empty zone
    // When the socket cannot reach the server (refused, unreachable, timed out), the first
    // connection goes through the HTTP tunnel on this port (0: none) instead, polling every
    // httpTunnelPollingRate milliseconds (kept within 20 ms .. 5 s) while it has nothing to send.
    bool useHttpTunnel = true;
    int httpTunnelPort = 0;
    int httpTunnelPollingRate = 750;
    SocketTls tls = SocketTls::Auto;
    // A PEM file of authorities trusted beside the system's store (a site's private one).
    std::string tlsAuthorityFile;
    bool productionSite = false;       // TLS whatever the host
    double connectTimeoutSeconds = 5;  // TCP connect plus the Hello exchange, per transport
    double reconnectionSeconds = 10;   // how long a dropped connection is retried; 0: never
};

// The client of our real-time socket protocol (docs/socket-protocol.md).
//
// Each client runs one network thread of its own; that thread only reads, writes and queues
// events. ProcessEvents delivers the queued events on the caller's thread, in arrival order,
// and the client's state (own user, rooms, IsConnected) follows the events as they are
// delivered. Every method is meant for that one caller thread.
class SocketClient {
public:
    using Listener = std::function<void(const SocketEvent&)>;

    explicit SocketClient(bool debug = false);
    // Closes the connection and joins the network thread within a short bounded time.
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // Events are always queued for ProcessEvents; the flag is only kept.
    void SetThreadSafeMode(bool enabled);
    bool IsThreadSafeMode() const;

    // Several listeners per type are called in the order they were added.
    void AddEventListener(SocketEventType type, Listener listener);
    void RemoveEventListener(SocketEventType type);
    void RemoveAllEventListeners();

    // Asynchronous: a Connection event follows with success, or with the error text. Ignored
    // while connecting or connected.
    void Connect(const SocketConfig& config);
    // Graceful: tells the server the session ends, then closes. Queued events are dropped and
    // none is delivered for this connection afterwards.
    void Disconnect();
    // Drops the TCP connection abruptly as a network failure would: ConnectionRetry follows,
    // then ConnectionResume once a new connection resumed the session, or ConnectionLost once
    // reconnectionSeconds have passed.
    void KillConnection();
    bool IsConnected() const;
    bool IsConnecting() const;  // also true while retrying a dropped connection
    // Whether the connection (as of the events delivered) goes through the HTTP tunnel.
    bool IsUsingHttpTunnel() const;

    // An empty zone logs into the config's zone. The server answers with one Login event per
    // zone it puts the user in, or a LoginError.
    void Login(const std::string& user, const std::string& password, const std::string& zone,
               const SocketObject& params);
    void Logout();
    void JoinRoom(const std::string& name);
    void LeaveRoom(int roomId);
    // A null room sends the request at zone level.
    void SendExtension(const std::string& cmd, const SocketObject& params, SocketRoomPtr room);

    // Round-trip measurement reported as PingPong events; off by default.
    void EnableLagMonitor(bool enabled, double intervalSeconds = 4.0);

    // Listeners may call any method of the client, Disconnect included, and may destroy it:
    // delivery then stops after the running listener.
    void ProcessEvents();

    SocketRoomPtr LastJoinedRoom() const;
    SocketRoomPtr GetRoomById(int id) const;
    SocketUser MySelf() const;  // id -1 before login
    const SocketConfig& Config() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
