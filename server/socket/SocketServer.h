#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"
#include "server/socket/SocketRooms.h"

namespace server {

class SocketTokens;

// A user as the server's handlers see it.
struct SocketUserInfo {
    int32_t id = 0;  // the account id
    std::string name;
    std::string zone;
    bool connected = false;  // false while its connection dropped and it may still resume
};

// Which requests a handler takes: zone-level ones (no room), room-level ones (a room the user
// is in), or both.
enum class SocketScope { Zone, Room, Any };

// The certificate a server shows (its chain, leaf first) and its private key, in PEM.
struct SocketTlsIdentity {
    std::string certificateChainPem;
    std::string privateKeyPem;
};

struct SocketServerSettings {
    std::string name = "socket";  // log domain
    std::string lobbyZone = "KarvendoLobby";
    // The zone a login moves the user into when its parameters name none in "target_zone"
    // (empty: the login must name one of targetZones).
    std::string defaultTargetZone;
    std::vector<std::string> targetZones;
    double resumeSeconds = 10;     // a dropped session waits this long for its client
    double handshakeSeconds = 10;  // from the connection to a logged-in user
    double idleSeconds = 120;      // a connection that sends nothing for this long is dropped
    // A tunnelled client polls at least every 5 s: one silent for this long has dropped.
    double tunnelIdleSeconds = 15;
    std::optional<SocketTlsIdentity> tls;  // set: every TCP connection is TLS
    double pingIntervalSeconds = 0;  // the server's own "ping" to each user; 0: only on demand
    int maxFramesPerSecond = 2000;
    size_t maxPendingOutputBytes = 4u << 20;
    size_t maxResumeBufferBytes = 1u << 20;  // output kept for a dropped session
    int maxConnections = 4096;
    int maxLoginAttempts = 3;
    size_t maxRoomsPerUser = 16;
};

// The match server: lobby zone, then "KarvendoRT_Game".
SocketServerSettings MatchServerSettings();
// The social server: lobby zone, then the "target_zone" of the login ("KarvendoRT_Social").
SocketServerSettings SocialServerSettings();

// Error codes of LoginReply and RoomJoinError.
namespace socket_error {
constexpr int32_t kUnknownZone = 1;
constexpr int32_t kBadToken = 2;
constexpr int32_t kRefused = 3;
constexpr int32_t kAlreadyLoggedIn = 4;
constexpr int32_t kRoomNotFound = 10;
constexpr int32_t kRoomFull = 11;
constexpr int32_t kTooManyRooms = 12;
}  // namespace socket_error

// One socket server on our protocol (docs/socket-protocol.md, docs/socket-server.md), serving
// a lobby zone and its target zones: the two-step token login, rooms, extension requests routed
// to handlers by command name, the server's ping, and sessions that survive a dropped
// connection for resumeSeconds.
//
// All its state lives on one network thread. Handlers and observers run on that thread and may
// call any method directly; a call from another thread runs on the network thread and waits for
// it (never call one while holding a lock that a handler takes).
class SocketServer {
public:
    // The handler's answer, if any, goes back to the caller as an ExtensionResponse of the same
    // command (and room). A handler that throws platform::SocketDataError (a missing or
    // ill-typed parameter) or anything else is logged and answers nothing.
    using Handler = std::function<std::optional<platform::SocketObject>(
        const SocketUserInfo& user, const platform::SocketObject& params,
        const SocketRoomInfo* room)>;
    using LoginObserver =
        std::function<void(const SocketUserInfo& user, const platform::SocketObject& params)>;
    using UserObserver = std::function<void(const SocketUserInfo& user)>;

    static constexpr int32_t kNoRoom = -1;
    static constexpr int32_t kNoUser = 0;

    SocketServer(SocketServerSettings settings, SocketTokens& tokens);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Binds address:port (0: any free port); throws std::runtime_error when it cannot or when
    // already running. Stop closes every connection and joins the thread.
    void Start(const std::string& address = "127.0.0.1", int port = 0);
    void Stop();
    bool running() const;
    int port() const;
    const SocketServerSettings& settings() const;

    // Handlers and observers; set them before Start or from the server's thread.
    void RegisterHandler(const std::string& cmd, Handler handler,
                         SocketScope scope = SocketScope::Any);
    // After the second login step (the user is in its target zone).
    void OnUserLoggedIn(LoginObserver observer);
    // After a user's connection dropped (the session now waits resumeSeconds for it).
    void OnUserDropped(UserObserver observer);
    // After a session resumed on a new connection.
    void OnUserResumed(UserObserver observer);
    // After a user left for good (logout, kick, resume window over, replaced by a new login).
    void OnUserRemoved(UserObserver observer);
    // Every few tens of milliseconds on the server's thread, for rules that wait on the clock.
    void OnTick(std::function<void()> observer);

    // Sending. Messages for a dropped session wait for its resume (up to maxResumeBufferBytes).
    bool Send(int32_t userId, const std::string& cmd, const platform::SocketObject& params,
              int32_t roomId = kNoRoom);
    // To every member of the room but exceptUserId; the number of users it went to.
    int SendToRoom(int32_t roomId, const std::string& cmd, const platform::SocketObject& params,
                   int32_t exceptUserId = kNoUser);
    // The server's "ping" (zone level); the client's "pong" comes back as LastPongSeconds.
    bool SendPing(int32_t userId);
    std::optional<double> LastPingRoundTrip(int32_t userId) const;
    // "RP_RECONNECTION_SUCCESS" or "RP_RECONNECTION_FAIL" (zone level, empty parameters). After
    // the failure notice the session ends: the client drops its connection.
    bool NotifyReconnection(int32_t userId, bool success);
    // Sends Kick with the reason and ends the session.
    bool Kick(int32_t userId, const std::string& reason);

    // Rooms. Placing a user sends it RoomJoined and tells the other members.
    int32_t CreateRoom(const SocketRoomSpec& spec);  // throws std::invalid_argument
    bool PlaceInRoom(int32_t userId, int32_t roomId);
    bool RemoveFromRoom(int32_t userId, int32_t roomId);
    void RemoveRoom(int32_t roomId);
    std::optional<SocketRoomInfo> Room(int32_t roomId) const;
    std::optional<SocketRoomInfo> RoomByName(const std::string& name) const;
    std::vector<int32_t> RoomsOf(int32_t userId) const;

    // One exchange of the HTTP tunnel: a request body in, the HTTP answer out (200 with a
    // response body, or an error status with a text). Called from the tunnel's HTTP threads;
    // the connection it names lives on the server's thread like any other.
    struct TunnelAnswer {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
    };
    TunnelAnswer TunnelExchange(std::span<const uint8_t> body, const std::string& peer);

    std::optional<SocketUserInfo> User(int32_t userId) const;
    std::optional<platform::SocketObject> LoginParams(int32_t userId) const;
    // Users in a target zone (connected or waiting to resume); readable from any thread at once.
    int PlayersOnline() const;
    int ConnectionCount() const;

    // Fault hooks for tests.
    void SetSilent(bool silent);          // nothing is sent to anyone (new connections included)
    bool SilenceUser(int32_t userId);     // nothing more is sent through the user's connection
    bool DropConnection(int32_t userId);  // closes the user's socket as a network failure would
    void RefuseNextLogin(const std::string& reason);
    // TCP connections are refused while set, as a network that blocks the port would; the
    // port stays bound (not listening), so nothing else takes it meanwhile.
    void RefuseTcp(bool refuse);
    // The value sent twice as "cmd" {key: value}: first as a float, then as a double.
    bool SendFloatAndDouble(int32_t userId, const std::string& cmd, const std::string& key,
                            double value);

    class Core;

private:
    std::unique_ptr<Core> core_;
};

}  // namespace server
