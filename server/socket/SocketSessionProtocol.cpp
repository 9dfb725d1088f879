// What the server does with each client message, on the server's thread.

#include <algorithm>

#include "core/Log.h"
#include "server/socket/SocketServerCore.h"
#include "server/storage/Secrets.h"

namespace server {

using platform::SocketDataType;
using platform::SocketMessageKind;
using platform::SocketObject;

namespace {

constexpr size_t kMaxCommandBytes = 64;
constexpr size_t kSessionKeyBytes = 16;
constexpr size_t kMaxZoneBytes = 64;

// A text field that may be absent; a field of another type is malformed.
std::optional<std::string> OptionalText(const SocketObject& body, const std::string& key) {
    if (!body.ContainsKey(key) || body.IsNull(key)) {
        return std::nullopt;
    }
    return body.GetUtfString(key);
}

// Something the client sent, safe to put in a log line.
std::string Shown(const std::string& text) {
    // Cuts at 64 bytes and turns control bytes into '?', so a line break in the text cannot start
    // a new log line: "a", newline, "b" gives "a?b". The cast keeps UTF-8 bytes from 0x80 up from
    // counting as negative where char is signed.
    std::string out;
    for (char ch : text.substr(0, 64)) {
        out.push_back(static_cast<unsigned char>(ch) < 0x20 ? '?' : ch);
    }
    return text.size() > 64 ? out + "..." : out;
}

}  // namespace

// Checks the order of the handshake, then hands the message to its handler. A field that is
// missing or of the wrong type makes the handler throw SocketDataError, and the catch at the end
// closes the connection, so the handlers read required fields without checking them first.
void SocketServer::Core::OnMessage(SocketConnection& c, platform::SocketMessage message) {
    const SocketMessageKind kind = message.kind;
    const SocketObject& body = message.body;
    try {
        if (!c.helloDone && kind != SocketMessageKind::Hello) {
            core::Log::Warning(log_, c.peer() + " sent " + platform::SocketMessageKindName(kind) +
                                         " before Hello: closing");
            c.Close("no Hello");
            return;
        }
        switch (kind) {
            case SocketMessageKind::Hello:
                if (c.helloDone) {
                    core::Log::Warning(log_, c.peer() + " sent a second Hello: closing");
                    c.CloseForFault("second Hello");
                    return;
                }
                OnHello(c, body);
                return;
            case SocketMessageKind::Login:
                OnLogin(c, body);
                return;
            case SocketMessageKind::Logout:
                OnLogout(c);
                return;
            case SocketMessageKind::JoinRoom:
                OnJoinRoom(c, body);
                return;
            case SocketMessageKind::LeaveRoom:
                OnLeaveRoom(c, body);
                return;
            case SocketMessageKind::Extension:
                OnExtension(c, body);
                return;
            case SocketMessageKind::KeepAlive: {
                SocketObject reply;
                reply.PutLong("t", body.GetLong("t"));
                SendMessage(c, SocketMessageKind::KeepAliveReply, reply);
                return;
            }
            case SocketMessageKind::Bye:
                // Bye ends the session and not just the connection: the session key is forgotten,
                // so a later Hello cannot resume it.
                if (c.userId != 0) {
                    RemoveUser(c.userId, "disconnected");
                }
                c.CloseAfterFlush("bye");
                return;
            default:
                core::Log::Warning(log_, c.peer() + " sent " +
                                             platform::SocketMessageKindName(kind) +
                                             ", which only a server sends: closing");
                c.CloseForFault("unexpected message");
                return;
        }
    } catch (const platform::SocketDataError& e) {
        core::Log::Warning(log_, c.peer() + " sent a malformed " +
                                     platform::SocketMessageKindName(kind) + ": " + e.what() +
                                     ": closing");
        c.CloseForFault("malformed message");
    }
}

std::string SocketServer::Core::NewSessionKey() {
    return secrets::RandomHex(kSessionKeyBytes);
}

// Answers the first message, either by handing the connection to an existing session or by giving
// it a new key. A wrong version leaves helloDone false, so any message but another Hello is still
// refused.
void SocketServer::Core::OnHello(SocketConnection& c, const SocketObject& body) {
    const int32_t version = body.GetInt("version");
    SocketObject reply;
    if (version != platform::kSocketProtocolVersion) {
        reply.PutBool("ok", false);
        reply.PutUtfString("session", "");
        reply.PutBool("resumed", false);
        reply.PutUtfString("error", "Unsupported protocol version " + std::to_string(version));
        SendMessage(c, SocketMessageKind::HelloReply, reply);
        c.CloseAfterFlush("protocol version");
        return;
    }
    c.helloDone = true;
    const std::optional<std::string> resume = OptionalText(body, "resume");
    if (resume) {
        // The map gets a key only at login, so a key that was handed out but never used to log in
        // is not found here.
        auto it = bySessionKey_.find(*resume);
        UserRecord* user = it == bySessionKey_.end() ? nullptr : FindUser(it->second);
        if (user) {
            Attach(c, *user);
            return;
        }
        core::Log::Info(log_, c.peer() + " asked to resume an unknown or expired session");
    }
    // A failed resume is still a successful Hello: ok is true with a new key, and the error text
    // tells the client that its old session is gone and it must log in again.
    c.sessionKey = NewSessionKey();
    reply.PutBool("ok", true);
    reply.PutUtfString("session", c.sessionKey);
    reply.PutBool("resumed", false);
    reply.PutUtfString("error", resume ? "Session expired" : "");
    SendMessage(c, SocketMessageKind::HelloReply, reply);
}

void SocketServer::Core::Attach(SocketConnection& c, UserRecord& user) {
    std::vector<Frame> unsent;  // what an old tunnel held that its client never fetched
    if (SocketConnection* old = ConnectionOf(user)) {
        // The old socket may not have noticed its loss yet; this one takes the session over.
        old->userId = 0;
        const auto keep = old->shared_from_this();  // closing drops the server's references
        old->Close("replaced by a resumed connection");
        unsent = old->TakeUnsent();
    }
    user.connection = c.id();
    user.info.connected = true;
    c.userId = user.info.id;
    c.sessionKey = user.sessionKey;
    // The reply goes ahead of the kept frames, so the client knows that it has resumed before
    // older traffic arrives.
    SocketObject reply;
    reply.PutBool("ok", true);
    reply.PutUtfString("session", user.sessionKey);
    reply.PutBool("resumed", true);
    reply.PutUtfString("error", "");
    SendMessage(c, SocketMessageKind::HelloReply, reply);
    // Frames left on the old connection go in front of those held by the user: 1 and 2 unsent and
    // 3 held go out as 1, 2, 3.
    std::vector<Frame> held = std::move(user.held);
    held.insert(held.begin(), unsent.begin(), unsent.end());
    user.held.clear();
    user.heldBytes = 0;
    for (const Frame& frame : held) {
        SendFrame(c, frame);
    }
    core::Log::Info(log_, "user " + std::to_string(user.info.id) + " resumed its session");
    if (user.heldOverflow) {
        // More went out than could be kept: the client cannot trust its state.
        NotifyReconnection(user.info.id, false);
        return;
    }
    // Reached only when no held frames were lost. The callback receives a copy, so it does not
    // depend on the record.
    const SocketUserInfo info = user.info;
    if (onResumed_) {
        onResumed_(info);
    }
}

// An empty error means success, so a refusal needs a text. Without a user the reply carries id -1
// and an empty name.
void SocketServer::Core::LoginReply(SocketConnection& c, const std::string& zone,
                                    const UserRecord* user, const std::string& error,
                                    int32_t code) {
    SocketObject reply;
    reply.PutBool("ok", error.empty());
    reply.PutUtfString("zone", zone);
    reply.PutInt("userId", user ? user->info.id : -1);
    reply.PutUtfString("userName", user ? user->info.name : "");
    reply.PutUtfString("error", error);
    reply.PutInt("errorCode", code);
    SendMessage(c, SocketMessageKind::LoginReply, reply);
}

void SocketServer::Core::OnLogin(SocketConnection& c, const SocketObject& body) {
    // Required though unused (our clients log in with a token and send both empty): a Login
    // without them is malformed, whoever sends it.
    (void)body.GetUtfString("user");
    (void)body.GetUtfString("password");
    // Comes before the attempt is counted, so a repeated Login from a logged-in client does not
    // use up attempts.
    if (UserRecord* current = FindUser(c.userId)) {
        LoginReply(c, current->info.zone, nullptr, "Already logged in",
                   socket_error::kAlreadyLoggedIn);
        return;
    }
    // Counts each Login that gets this far, whatever it is refused for; a success sets it back to
    // 0. With a limit of 3, the fourth in a row gets Kick and is not examined.
    if (++c.loginAttempts > settings_.maxLoginAttempts) {
        core::Log::Warning(log_, c.peer() + " failed to log in " +
                                     std::to_string(settings_.maxLoginAttempts) +
                                     " times: closing");
        SocketObject kick;
        kick.PutUtfString("reason", "Too many login attempts");
        SendMessage(c, SocketMessageKind::Kick, kick);
        c.CloseAfterFlush("too many login attempts");
        return;
    }
    const std::string zone = body.GetUtfString("zone");
    if (zone != settings_.lobbyZone) {
        LoginReply(c, zone.substr(0, kMaxZoneBytes), nullptr, "Unknown zone: " + Shown(zone),
                   socket_error::kUnknownZone);
        return;
    }
    // The zone field names the lobby and must match exactly; the zone where the player ends up
    // comes from params. An absent target_zone takes the default, while an empty text is kept and
    // refused unless it is listed.
    const SocketObject params = body.GetSocketObject("params");
    const std::string target =
        OptionalText(params, "target_zone").value_or(settings_.defaultTargetZone);
    if (std::find(settings_.targetZones.begin(), settings_.targetZones.end(), target) ==
        settings_.targetZones.end()) {
        LoginReply(c, target.substr(0, kMaxZoneBytes), nullptr,
                   target.empty() ? "No target zone" : "Unknown zone: " + Shown(target),
                   socket_error::kUnknownZone);
        return;
    }
    // Refuses one login and then forgets the reason. It comes after the zone checks and before
    // Redeem, so a login for a wrong zone leaves it in place and the refused client's token is not
    // touched.
    if (refuseNextLogin_) {
        const std::string reason = *refuseNextLogin_;
        refuseNextLogin_.reset();
        LoginReply(c, zone, nullptr, reason, socket_error::kRefused);
        return;
    }
    // The type is checked here so that a token of another type is refused as a bad token, where
    // OptionalText would end the connection as malformed.
    const std::optional<std::string> token =
        params.ContainsKey("token") && params.GetType("token") == SocketDataType::Text
            ? std::optional(params.GetUtfString("token"))
            : std::nullopt;
    // Redeem counts one more live session on the token, which RemoveUser gives back through
    // tokenDigest. A return added below, once there is a grant, would have to call Release itself,
    // or the token would stay live and never expire.
    const std::optional<SocketGrant> grant = token ? tokens_.Redeem(*token) : std::nullopt;
    if (!grant) {
        core::Log::Info(log_, c.peer() + ": login refused, unknown or expired token");
        LoginReply(c, zone, nullptr, "Invalid or expired token", socket_error::kBadToken);
        return;
    }
    if (FindUser(grant->accountId)) {
        // One session per account: the newest login wins.
        Kick(grant->accountId, "Logged in from another connection");
    }
    if (c.sessionKey.empty()) {
        c.sessionKey = NewSessionKey();
    }
    // The account id is the key of users_, so the earlier session has to be out of the way before
    // this record is filled in.
    UserRecord& user = users_[grant->accountId];
    user.info = SocketUserInfo{grant->accountId, grant->nickname, zone, true};
    user.sessionKey = c.sessionKey;
    user.tokenDigest = grant->digest;
    user.loginParams = params;
    user.connection = c.id();
    user.lastPingAt = Clock::now();
    bySessionKey_[user.sessionKey] = grant->accountId;
    c.userId = grant->accountId;
    c.loginAttempts = 0;
    // The client gets two replies, first for the lobby and then for the target zone; the record's
    // zone changes between them.
    LoginReply(c, zone, &user, "", 0);

    user.info.zone = target;
    // The flag and the counter go together: RemoveUser lowers playersOnline_ only for a user with
    // inTarget set.
    user.inTarget = true;
    ++playersOnline_;
    LoginReply(c, target, &user, "", 0);
    core::Log::Info(log_, "user " + std::to_string(user.info.id) + " logged into " + target);
    const SocketUserInfo info = user.info;
    if (onLoggedIn_) {
        onLoggedIn_(info, params);
    }
}

void SocketServer::Core::OnLogout(SocketConnection& c) {
    UserRecord* user = FindUser(c.userId);
    if (!user) {
        core::Log::Warning(log_, c.peer() + " logged out without being logged in");
        return;
    }
    SocketObject reply;
    // The zone is read now because RemoveUser destroys the record. For the same reason the reply
    // goes out through the connection.
    reply.PutUtfString("zone", user->info.zone);
    RemoveUser(user->info.id, "logged out");
    c.RestartWaiting();
    SendMessage(c, SocketMessageKind::LogoutReply, reply);
}

void SocketServer::Core::OnJoinRoom(SocketConnection& c, const SocketObject& body) {
    UserRecord* user = FindUser(c.userId);
    if (!user) {
        core::Log::Warning(log_, c.peer() + " asked to join a room before logging in: refused");
        return;
    }
    const std::string name = body.GetUtfString("name");
    const SocketRoomInfo* room =
        name.size() <= SocketRooms::kMaxNameBytes ? rooms_.FindByName(name) : nullptr;
    std::string error;
    int32_t code = 0;
    // A room that is not joinable gives the same answer as one that does not exist. PlaceInRoom
    // does not check the flag, so a caller other than this one can still put users there.
    if (!room || !room->joinable) {
        error = "Room not found";
        code = socket_error::kRoomNotFound;
    } else if (!rooms_.Contains(room->id, user->info.id)) {
        // The limits matter only to a newcomer; a member falls through to PlaceInRoom and gets
        // RoomJoined again. A maxUsers of 0 or less sets no cap here.
        if (rooms_.RoomsOf(user->info.id).size() >= settings_.maxRoomsPerUser) {
            error = "Too many rooms";
            code = socket_error::kTooManyRooms;
        } else if (room->maxUsers > 0 &&
                   room->users.size() >= static_cast<size_t>(room->maxUsers)) {
            error = "Room is full";
            code = socket_error::kRoomFull;
        }
    }
    if (!error.empty()) {
        SocketObject reply;
        reply.PutUtfString("error", error);
        reply.PutInt("errorCode", code);
        SendMessage(*user, SocketMessageKind::RoomJoinError, reply);
        return;
    }
    PlaceInRoom(user->info.id, room->id);
}

void SocketServer::Core::OnLeaveRoom(SocketConnection& c, const SocketObject& body) {
    UserRecord* user = FindUser(c.userId);
    const int32_t roomId = body.GetInt("room");
    if (!user || !rooms_.Contains(roomId, user->info.id)) {
        core::Log::Warning(log_, c.peer() + " asked to leave room " + std::to_string(roomId) +
                                     ", which it is not in: refused");
        return;
    }
    RemoveFromRoom(user->info.id, roomId);
}

// Refusals here are only logged: the client gets no answer and the connection stays open. Missing
// or mistyped fields still close it, as they throw.
void SocketServer::Core::OnExtension(SocketConnection& c, const SocketObject& body) {
    const std::string cmd = body.GetUtfString("cmd");
    const SocketObject params = body.GetSocketObject("params");
    const bool roomLevel = body.ContainsKey("room") && !body.IsNull("room");
    const int32_t roomId = roomLevel ? body.GetInt("room") : kNoRoom;
    UserRecord* user = FindUser(c.userId);
    if (!user) {
        core::Log::Warning(log_,
                           c.peer() + " sent \"" + Shown(cmd) + "\" before logging in: refused");
        return;
    }
    if (cmd.empty() || cmd.size() > kMaxCommandBytes) {
        core::Log::Warning(log_, "user " + std::to_string(user->info.id) +
                                     " sent a command name of " + std::to_string(cmd.size()) +
                                     " bytes: refused");
        return;
    }
    if (roomLevel && !rooms_.Contains(roomId, user->info.id)) {
        // Never routed: a client acts only in its own rooms.
        core::Log::Warning(log_, "user " + std::to_string(user->info.id) + " sent \"" + Shown(cmd) +
                                     "\" to room " + std::to_string(roomId) +
                                     ", which it is not in: refused");
        return;
    }
    // Zone-level ping and pong are handled here and never reach handlers_; with a room they are
    // routed like other commands.
    if (!roomLevel && cmd == "ping") {
        SendExtension(user->info.id, "pong", SocketObject(), kNoRoom);
        return;
    }
    if (!roomLevel && cmd == "pong") {
        // Measures only when a ping is outstanding, and clears it so that a second pong changes
        // nothing. Sent at 10.0 s and answered at 10.25 s gives 0.25.
        if (user->pingSentAt) {
            user->lastRoundTrip =
                std::chrono::duration<double>(Clock::now() - *user->pingSentAt).count();
            user->pingSentAt.reset();
        }
        return;
    }
    const SocketRoomInfo* room = roomLevel ? rooms_.Find(roomId) : nullptr;
    RunHandler(*user, cmd, params, room);
}

// Finds the handler and sends back its answer, if any, under the same command name. A handler for
// the other scope counts as missing: a Zone handler is not run for a command that names a room.
void SocketServer::Core::RunHandler(UserRecord& user, const std::string& cmd,
                                    const SocketObject& params, const SocketRoomInfo* room) {
    auto it = handlers_.find(cmd);
    const SocketScope wanted = room ? SocketScope::Room : SocketScope::Zone;
    if (it == handlers_.end() ||
        (it->second.scope != SocketScope::Any && it->second.scope != wanted)) {
        core::Log::Warning(log_, "user " + std::to_string(user.info.id) + " sent \"" + Shown(cmd) +
                                     "\", which has no " + (room ? "room" : "zone") +
                                     "-level handler");
        return;
    }
    // The handler may change rooms and users: it gets copies.
    const SocketUserInfo info = user.info;
    const std::optional<SocketRoomInfo> roomCopy = room ? std::optional(*room) : std::nullopt;
    // Holding the pointer keeps the handler alive even if it is taken out of handlers_ while it
    // runs.
    const std::shared_ptr<const Handler> handler = it->second.handler;
    try {
        // From this call on only the copies may be used: the handler may have invalidated user,
        // room and it.
        std::optional<SocketObject> answer =
            (*handler)(info, params, roomCopy ? &*roomCopy : nullptr);
        if (answer) {
            SendExtension(info.id, cmd, *answer, roomCopy ? roomCopy->id : kNoRoom);
        }
    } catch (const platform::SocketDataError& e) {
        // Caught here, so bad parameters cost the client only its answer; one level up the same
        // exception would close the connection.
        core::Log::Warning(log_, "\"" + cmd + "\" from user " + std::to_string(info.id) +
                                     ": bad parameters: " + e.what());
    } catch (const std::exception& e) {
        core::Log::Error(log_, "\"" + cmd + "\" handler failed: " + e.what());
    }
}

}  // namespace server
