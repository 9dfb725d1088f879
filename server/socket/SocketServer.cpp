/*
 * Presents the socket server to other code and passes the work on to Core, which owns the state.
 * Calls that touch users, rooms, handlers or observers are wrapped in Exec, so they run on the
 * network thread while the caller waits. That wait is why the lambdas may capture arguments by
 * reference, and results are copied out so that no caller holds a pointer into live state. The two
 * counters are read directly, and tunnel requests are decoded on the calling thread before they
 * enter Core.
 */
#include "server/socket/SocketServer.h"

#include "core/Log.h"
#include "server/socket/SocketServerCore.h"

namespace server {

using platform::SocketObject;

// With a default target zone set, a login may leave out "target_zone" and still reaches the game
// zone.
SocketServerSettings MatchServerSettings() {
    SocketServerSettings s;
    s.name = "match-server";
    s.defaultTargetZone = "KarvendoRT_Game";
    s.targetZones = {"KarvendoRT_Game"};
    return s;
}

// No default target zone is set here, so a login has to name "KarvendoRT_Social" itself.
SocketServerSettings SocialServerSettings() {
    SocketServerSettings s;
    s.name = "social-server";
    s.targetZones = {"KarvendoRT_Social"};
    return s;
}

SocketServer::SocketServer(SocketServerSettings settings, SocketTokens& tokens)
    : core_(std::make_unique<Core>(std::move(settings), tokens)) {}

// Stops the network thread while Core still exists, for owners that did not call Stop. After an
// explicit Stop this is a second call, so Core::Stop has to accept being called again.
SocketServer::~SocketServer() {
    core_->Stop();
}

void SocketServer::Start(const std::string& address, int port) {
    core_->Start(address, port);
}

void SocketServer::Stop() {
    core_->Stop();
}

bool SocketServer::running() const {
    return core_->running();
}

int SocketServer::port() const {
    return core_->port();
}

// The reference points into Core and is valid only as long as this server lives.
const SocketServerSettings& SocketServer::settings() const {
    return core_->settings_;
}

// Handlers are kept by command name, so registering a name again replaces both its handler and its
// scope. The handler sits behind a shared pointer: a copied Route shares it instead of copying the
// function.
void SocketServer::RegisterHandler(const std::string& cmd, Handler handler, SocketScope scope) {
    core_->Exec([&] {
        core_->handlers_[cmd] =
            Core::Route{std::make_shared<const Handler>(std::move(handler)), scope};
    });
}

// There is one slot for each kind of observer. A second call replaces the first observer, and this
// holds for the dropped, resumed, removed and tick observers below as well.
void SocketServer::OnUserLoggedIn(LoginObserver observer) {
    core_->Exec([&] { core_->onLoggedIn_ = std::move(observer); });
}

void SocketServer::OnUserDropped(UserObserver observer) {
    core_->Exec([&] { core_->onDropped_ = std::move(observer); });
}

void SocketServer::OnUserResumed(UserObserver observer) {
    core_->Exec([&] { core_->onResumed_ = std::move(observer); });
}

void SocketServer::OnUserRemoved(UserObserver observer) {
    core_->Exec([&] { core_->onRemoved_ = std::move(observer); });
}

void SocketServer::OnTick(std::function<void()> observer) {
    core_->Exec([&] { core_->onTick_ = std::move(observer); });
}

bool SocketServer::Send(int32_t userId, const std::string& cmd, const SocketObject& params,
                        int32_t roomId) {
    return core_->Exec([&] { return core_->SendExtension(userId, cmd, params, roomId); });
}

int SocketServer::SendToRoom(int32_t roomId, const std::string& cmd, const SocketObject& params,
                             int32_t exceptUserId) {
    return core_->Exec([&] { return core_->SendToRoom(roomId, cmd, params, exceptUserId); });
}

bool SocketServer::SendPing(int32_t userId) {
    return core_->Exec([&] { return core_->SendPing(userId); });
}

// Empty in two cases that the caller cannot tell apart: the user is unknown, or no round trip is
// recorded for him.
std::optional<double> SocketServer::LastPingRoundTrip(int32_t userId) const {
    return core_->Exec([&]() -> std::optional<double> {
        const Core::UserRecord* user = core_->FindUser(userId);
        return user ? user->lastRoundTrip : std::nullopt;
    });
}

bool SocketServer::NotifyReconnection(int32_t userId, bool success) {
    return core_->Exec([&] { return core_->NotifyReconnection(userId, success); });
}

bool SocketServer::Kick(int32_t userId, const std::string& reason) {
    return core_->Exec([&] { return core_->Kick(userId, reason); });
}

// Goes straight to the room table, as a new room has no members yet. Placing and removing users
// goes through Core's own methods instead, because the other members have to be told.
int32_t SocketServer::CreateRoom(const SocketRoomSpec& spec) {
    return core_->Exec([&] { return core_->rooms_.Create(spec); });
}

bool SocketServer::PlaceInRoom(int32_t userId, int32_t roomId) {
    return core_->Exec([&] { return core_->PlaceInRoom(userId, roomId); });
}

bool SocketServer::RemoveFromRoom(int32_t userId, int32_t roomId) {
    return core_->Exec([&] { return core_->RemoveFromRoom(userId, roomId); });
}

void SocketServer::RemoveRoom(int32_t roomId) {
    core_->Exec([&] { core_->RemoveRoom(roomId); });
}

// The room is copied on the network thread. The caller gets a snapshot, including the member list,
// that does not follow later joins or leaves; RoomByName, User and LoginParams copy in the same
// way.
std::optional<SocketRoomInfo> SocketServer::Room(int32_t roomId) const {
    return core_->Exec([&]() -> std::optional<SocketRoomInfo> {
        const SocketRoomInfo* room = core_->rooms_.Find(roomId);
        return room ? std::optional(*room) : std::nullopt;
    });
}

std::optional<SocketRoomInfo> SocketServer::RoomByName(const std::string& name) const {
    return core_->Exec([&]() -> std::optional<SocketRoomInfo> {
        const SocketRoomInfo* room = core_->rooms_.FindByName(name);
        return room ? std::optional(*room) : std::nullopt;
    });
}

// An unknown user and a user without rooms both give an empty list.
std::vector<int32_t> SocketServer::RoomsOf(int32_t userId) const {
    return core_->Exec([&] { return core_->rooms_.RoomsOf(userId); });
}

std::optional<SocketUserInfo> SocketServer::User(int32_t userId) const {
    return core_->Exec([&]() -> std::optional<SocketUserInfo> {
        const Core::UserRecord* user = core_->FindUser(userId);
        return user ? std::optional(user->info) : std::nullopt;
    });
}

std::optional<SocketObject> SocketServer::LoginParams(int32_t userId) const {
    return core_->Exec([&]() -> std::optional<SocketObject> {
        const Core::UserRecord* user = core_->FindUser(userId);
        return user ? std::optional(user->loginParams) : std::nullopt;
    });
}

// Reads an atomic counter without Exec, so it does not wait for the network thread, and the number
// may have changed by the time the caller uses it. ConnectionCount works the same way.
int SocketServer::PlayersOnline() const {
    return core_->playersOnline_.load();
}

int SocketServer::ConnectionCount() const {
    return core_->connectionCount_.load();
}

void SocketServer::SetSilent(bool silent) {
    core_->silent_ = silent;
}

bool SocketServer::SilenceUser(int32_t userId) {
    return core_->Exec([&] { return core_->SilenceUser(userId); });
}

bool SocketServer::DropConnection(int32_t userId) {
    return core_->Exec([&] { return core_->DropConnection(userId); });
}

// Only one reason is held: a second call before the next login replaces the first.
void SocketServer::RefuseNextLogin(const std::string& reason) {
    core_->Exec([&] { core_->refuseNextLogin_ = reason; });
}

void SocketServer::RefuseTcp(bool refuse) {
    core_->Exec([&] { core_->RefuseTcp(refuse); });
}

SocketServer::TunnelAnswer SocketServer::TunnelExchange(std::span<const uint8_t> body,
                                                        const std::string& peer) {
    platform::SocketTunnelRequest request;
    try {
        // Decoded before Exec, on the calling HTTP thread, so a malformed body takes no time from
        // the network thread. It is answered with status 400 and the decoder's message, and no
        // connection is touched.
        request = platform::DecodeSocketTunnelRequest(body);
    } catch (const platform::SocketDataError& e) {
        core::Log::Warning(core_->log_, "malformed tunnel request from " + peer + ": " + e.what());
        return {400, "text/plain", std::string("Bad request: ") + e.what()};
    }
    // The request is moved into Core, while peer can stay a reference because this call waits for
    // the answer.
    return core_->Exec([&] { return core_->Tunnel(std::move(request), peer); });
}

bool SocketServer::SendFloatAndDouble(int32_t userId, const std::string& cmd,
                                      const std::string& key, double value) {
    return core_->Exec([&] { return core_->SendFloatAndDouble(userId, cmd, key, value); });
}

}  // namespace server
