/*
 * Runs a message server on one network thread and keeps user sessions apart from connections, so
 * that a session can outlive a lost connection. Accept and Tunnel both enter connections into
 * connections_, and a user record refers to its connection by id, with 0 meaning dropped. Output
 * is encoded once into a shared frame, then sent to the live connection or held in the user record
 * for a resume. Tick closes late connections, ends sessions nobody resumed and sends pings. Start
 * builds everything the thread uses before launching it; Stop has that thread shut itself down,
 * joins it, and only then destroys those objects.
 */
#include "server/socket/SocketServerCore.h"

#include <stdexcept>

#include "core/Log.h"
#include "core/TextForm.h"
#include "server/storage/Secrets.h"

namespace server {

using platform::SocketMessageKind;
using platform::SocketObject;

namespace {

// Also the precision of the timeouts checked in Tick: a limit that has run out is noticed on the
// next tick, so about 50 ms late at worst when ticks are on time.
constexpr auto kTickInterval = std::chrono::milliseconds(50);
// A connection told to close after its output gets this long to take it.
constexpr auto kFlushGrace = std::chrono::seconds(5);

// Converts fractional seconds from the settings to the clock's own unit, so 0.5 becomes 500 ms.
// Anything finer than one clock unit is cut off.
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s));
}

}  // namespace

// log_ must read the member settings_, since the parameter has been moved from by then. This
// relies on settings_ being declared before log_ in the class. tokens is kept by reference and has
// to outlive this object.
SocketServer::Core::Core(SocketServerSettings settings, SocketTokens& tokens)
    : settings_(std::move(settings)), tokens_(tokens), log_(settings_.name) {}

// Stop throws on the network thread, and an exception leaving a destructor ends the process, so
// the last owner must let go on another thread.
SocketServer::Core::~Core() {
    Stop();
}

void SocketServer::Core::Start(const std::string& address, int port) {
    std::lock_guard lock(lifecycle_);
    if (running_) {
        throw std::runtime_error(log_ + ": already running");
    }
    // Port 0 is allowed and lets the system pick a free port.
    if (port < 0 || port > 65535) {
        throw std::runtime_error(log_ + ": bad port " + std::to_string(port));
    }
    // The hint of 1 tells asio that a single thread will run this context.
    io_ = std::make_unique<asio::io_context>(1);
    try {
        // Start can follow an earlier Stop, so a context left from the previous run is dropped
        // first. Without TLS settings tls_ stays null, and that null is what Accept passes on for
        // each connection.
        tls_.reset();
        if (settings_.tls) {
            tls_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            // With these versions switched off, TLS 1.2 is the oldest a client can negotiate.
            tls_->set_options(asio::ssl::context::default_workarounds |
                              asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                              asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
            tls_->use_certificate_chain(asio::buffer(settings_.tls->certificateChainPem));
            tls_->use_private_key(asio::buffer(settings_.tls->privateKeyPem),
                                  asio::ssl::context::pem);
        }
    } catch (const std::exception& e) {
        // Undoing the partial setup leaves the object as if Start had not been called, so the
        // caller may correct the settings and try again.
        tls_.reset();
        io_.reset();
        throw std::runtime_error(log_ + ": unusable TLS certificate or key: " + e.what());
    }
    try {
        endpoint_ = asio::ip::tcp::endpoint(asio::ip::make_address(address),
                                            static_cast<unsigned short>(port));
        // While TCP is refused the port is still bound, just not listened on. That reserves it and
        // lets a bad address or an occupied port fail here.
        OpenAcceptor(!tcpRefused_);
    } catch (const std::exception& e) {
        // The acceptor goes before io_ because it is built on that context and must not outlive
        // it.
        acceptor_.reset();
        io_.reset();
        throw std::runtime_error(log_ + ": cannot listen on " + address + ":" +
                                 std::to_string(port) + ": " + e.what());
    }
    // Reads back the port really bound. If 0 was asked for and the system chose 50123, port_ and
    // endpoint_ both become 50123, and RefuseTcp later reopens that same port instead of drawing a
    // new one.
    port_ = acceptor_->local_endpoint().port();
    endpoint_.port(static_cast<unsigned short>(port_.load()));
    stopping_ = false;
    tick_ = std::make_unique<asio::steady_timer>(*io_);
    // Keeps run() from returning while no handler is pending, which would end the network thread.
    // Stop removes the guard.
    work_.emplace(asio::make_work_guard(*io_));
    if (!tcpRefused_) {
        Accept();
    }
    Tick();
    thread_ = std::thread([this] { io_->run(); });
    threadId_ = thread_.get_id();
    running_ = true;
    core::Log::Info(log_, "listening on " + address + ":" + std::to_string(port_.load()));
}

void SocketServer::Core::Stop() {
    // Joining the thread from itself could never finish. The check comes before the lock and also
    // holds for a stopped server, whose threadId_ is the empty id that matches no running thread.
    if (std::this_thread::get_id() == threadId_.load()) {
        throw std::logic_error(log_ + ": Stop called from the server's own thread");
    }
    std::lock_guard lock(lifecycle_);
    if (!running_) {
        return;
    }
    // Whatever Exec posted before runs first; the shutdown lets the pending handlers run out.
    asio::post(*io_, [this] { Shutdown(); });
    // lifecycle_ is held until the end, so an Exec waiting on it finds running_ false and calls
    // its function directly. Handlers still running on the network thread pass Exec by their
    // thread id without the lock; threadId_ is therefore cleared only after the join, or they
    // would wait for a lock that this call holds.
    running_ = false;
    work_.reset();
    // Returns once run() has no work left, which takes both the dropped guard and the Shutdown
    // posted above.
    thread_.join();
    threadId_ = std::thread::id();
    // Timer and acceptor refer to *io_, so the context is destroyed last.
    tick_.reset();
    acceptor_.reset();
    io_.reset();
    core::Log::Info(log_, "stopped");
}

void SocketServer::Core::Shutdown() {
    // Set before anything is closed: pending accept and tick handlers then return without starting
    // again, and OnClosed skips its session handling instead of keeping users for a resume.
    stopping_ = true;
    asio::error_code ignored;
    acceptor_->close(ignored);
    tick_->cancel();
    // Works on a copy because OnClosed erases from connections_, which would upset a loop over the
    // map itself. The copy also keeps each connection alive through its Close.
    auto open = connections_;
    for (auto& [id, connection] : open) {
        connection->Close("server stopping");
    }
    connections_.clear();
    tunnels_.clear();
    // Sessions end here without RemoveUser; only the tokens are given back.
    for (auto& [id, user] : users_) {
        tokens_.Release(user.tokenDigest);
    }
    users_.clear();
    bySessionKey_.clear();
    playersOnline_ = 0;
    connectionCount_ = 0;
}

// Binds to endpoint_ and replaces the previous acceptor. With listen false the port stays taken by
// this server, but clients trying to connect are refused.
void SocketServer::Core::OpenAcceptor(bool listen) {
    acceptor_ = std::make_unique<asio::ip::tcp::acceptor>(*io_);
    acceptor_->open(endpoint_.protocol());
    // SO_REUSEADDR only: a port in TIME_WAIT may be taken again, a live one never.
    acceptor_->set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_->bind(endpoint_);
    if (listen) {
        acceptor_->listen(1024);
    }
}

// Turns new TCP connections away or admits them again. Open connections and tunnels are left
// alone. The choice is remembered even when the server is not running.
void SocketServer::Core::RefuseTcp(bool refuse) {
    if (refuse == tcpRefused_) {
        return;
    }
    tcpRefused_ = refuse;
    if (!running_ || stopping_) {
        return;  // Start opens the acceptor accordingly
    }
    asio::error_code ignored;
    // The old acceptor must give up the port before the new one can bind to it. Closing it also
    // aborts its pending accept, whose handler then sees that it is out of date.
    acceptor_->close(ignored);
    try {
        OpenAcceptor(!refuse);
    } catch (const std::exception& e) {
        core::Log::Error(log_, std::string("cannot reopen the TCP port: ") + e.what());
        return;
    }
    if (!refuse) {
        Accept();
    }
}

void SocketServer::Core::Accept() {
    // The raw pointer is only compared, never followed. It tells a handler whether its acceptor
    // has been replaced by RefuseTcp; if so it ends here, since Accept has been or will be called
    // for the new one.
    acceptor_->async_accept([this, acceptor = acceptor_.get()](const asio::error_code& error,
                                                               asio::ip::tcp::socket socket) {
        if (stopping_ || acceptor != acceptor_.get() || tcpRefused_) {
            return;
        }
        if (!error) {
            // Tunnels sit in connections_ too and count towards the limit. With a maximum of 100
            // and 70 sockets plus 30 tunnels open, the next socket is closed at once.
            if (static_cast<int>(connections_.size()) >= settings_.maxConnections) {
                core::Log::Warning(
                    log_, "connection refused: " + std::to_string(settings_.maxConnections) +
                              " open already");
                asio::error_code ignored;
                socket.close(ignored);
            } else {
                SocketConnection::Limits limits{settings_.maxFramesPerSecond,
                                                settings_.maxPendingOutputBytes};
                auto connection = MakeSocketStreamConnection(
                    std::move(socket), tls_.get(), nextConnection_++, limits, *this, log_);
                // Entered in the map before Start, so that OnClosed finds the entry however early
                // the connection ends.
                connections_.emplace(connection->id(), connection);
                connectionCount_ = static_cast<int>(connections_.size());
                connection->Start();
            }
        } else if (error != asio::error::operation_aborted) {
            core::Log::Warning(log_, "accept failed: " + error.message());
        }
        // One async_accept takes one connection, so it is issued again after a refusal or an error
        // as well.
        Accept();
    });
}

void SocketServer::Core::Tick() {
    // The interval starts when the previous tick has finished its work, so slow ticks never pile
    // up: 10 ms of work gives a period of about 60 ms.
    tick_->expires_after(kTickInterval);
    tick_->async_wait([this](const asio::error_code& error) {
        if (error || stopping_) {
            return;
        }
        const auto now = Clock::now();
        std::vector<std::shared_ptr<SocketConnection>> late;
        for (auto& [id, c] : connections_) {
            // A closing connection is judged by the flush grace alone. One without a user must
            // meet both the login limit and the idle limit: with 10 s to log in and 60 s idle, a
            // silent client goes after 10 s. A logged-in connection has only the idle limit, which
            // differs for tunnels.
            if (c->IsClosing()) {
                if (now - c->closingSince() > kFlushGrace) {
                    late.push_back(c);
                }
            } else if (c->userId == 0 &&
                       now - c->waitingSince() > Seconds(settings_.handshakeSeconds)) {
                core::Log::Info(log_, c->peer() + " did not log in in time: closing");
                late.push_back(c);
            } else if (const double idle =
                           c->IsTunnel() ? settings_.tunnelIdleSeconds : settings_.idleSeconds;
                       now - c->lastInput() > Seconds(idle)) {
                core::Log::Info(log_, c->peer() + " sent no whole frame for " +
                                          core::DoubleToText(idle) + " s: closing");
                late.push_back(c);
            }
        }
        // Closed after the loop because Close can lead to OnClosed, which erases from the map
        // being walked.
        for (auto& c : late) {
            c->Close("timed out");
        }
        std::vector<int32_t> expired;
        for (auto& [id, user] : users_) {
            // Dropped users are only collected here, so that users_ does not shrink during the
            // loop. A ping interval of 0 or less turns automatic pings off.
            if (user.connection == 0 && now - user.droppedAt > Seconds(settings_.resumeSeconds)) {
                expired.push_back(id);
            } else if (settings_.pingIntervalSeconds > 0 && user.connection != 0 && user.inTarget &&
                       now - user.lastPingAt > Seconds(settings_.pingIntervalSeconds)) {
                SendPing(id);
            }
        }
        for (int32_t id : expired) {
            RemoveUser(id,
                       "no resume within " + core::DoubleToText(settings_.resumeSeconds) + " s");
        }
        // Runs after the timeouts, so the callback sees sessions and connections with this tick's
        // removals applied.
        if (onTick_) {
            onTick_();
        }
        Tick();
    });
}

void SocketServer::Core::OnClosed(SocketConnection& connection, const std::string& reason) {
    const uint64_t id = connection.id();
    // Keep it alive to the end of this call: the map may hold the last reference.
    auto keep = connections_.count(id) ? connections_.at(id) : nullptr;
    connections_.erase(id);
    // The cast relies on IsTunnel being true only for a SocketTunnelConnection.
    if (connection.IsTunnel()) {
        tunnels_.erase(static_cast<SocketTunnelConnection&>(connection).tunnelId());
    }
    connectionCount_ = static_cast<int>(connections_.size());
    if (connection.userId == 0 || stopping_) {
        return;
    }
    UserRecord* user = FindUser(connection.userId);
    // A session may by now belong to a newer connection; the id comparison keeps the end of the
    // old one from touching it.
    if (user && user->connection == id && connection.ClosedForFault()) {
        // A client that broke the protocol is not trusted with a resume.
        RemoveUser(user->info.id, reason);
        connection.userId = 0;
        return;
    }
    connection.userId = 0;
    if (!user || user->connection != id) {
        return;
    }
    // A dropped connection: the session waits for its client to come back.
    user->connection = 0;
    user->droppedAt = Clock::now();
    user->info.connected = false;
    // The connection id must already be 0 here: SendFrame then puts these frames into the held
    // list, ahead of anything sent later, so the order of output is kept.
    for (const Frame& frame : connection.TakeUnsent()) {
        SendFrame(*user, frame);
    }
    core::Log::Info(log_, "user " + std::to_string(user->info.id) + " dropped (" + reason +
                              "); kept " + core::DoubleToText(settings_.resumeSeconds) +
                              " s for a resume");
    // A copy, because the observer may remove the user and with it the record.
    const SocketUserInfo info = user->info;
    if (onDropped_) {
        onDropped_(info);
    }
}

// Handles one tunnel exchange and answers with an HTTP status: 503 when stopped or full, 404 for
// an unknown id, 409 for a wrong sequence number, otherwise 200 with the frames waiting for the
// client. An Open goes on into the same exchange, so it can already carry messages.
SocketServer::TunnelAnswer SocketServer::Core::Tunnel(platform::SocketTunnelRequest request,
                                                      const std::string& peer) {
    if (!running_ || stopping_) {
        return {503, "text/plain", "Server not running"};
    }
    // This reference keeps the tunnel usable to the end of the call, even if the exchange closes
    // it and OnClosed takes it out of both maps.
    std::shared_ptr<SocketTunnelConnection> tunnel;
    if (request.op == platform::SocketTunnelOp::Open) {
        if (static_cast<int>(connections_.size()) >= settings_.maxConnections) {
            core::Log::Warning(log_, "tunnel refused: " + std::to_string(settings_.maxConnections) +
                                         " connections open already");
            return {503, "text/plain", "Too many connections"};
        }
        SocketConnection::Limits limits{settings_.maxFramesPerSecond,
                                        settings_.maxPendingOutputBytes};
        const uint64_t id = nextConnection_++;
        // Each random byte gives two hex digits, hence half the id length.
        tunnel = std::make_shared<SocketTunnelConnection>(
            secrets::RandomHex(platform::kSocketTunnelIdLength / 2), id, "tunnel " + peer, limits,
            *this, log_);
        connections_.emplace(id, tunnel);
        tunnels_.emplace(tunnel->tunnelId(), tunnel);
        connectionCount_ = static_cast<int>(connections_.size());
    } else {
        auto it = tunnels_.find(request.id);
        if (it == tunnels_.end()) {
            return {404, "text/plain", "Unknown tunnel"};
        }
        tunnel = it->second;
        // With nextSeq at 5, a request numbered 4 or 6 ends the tunnel, while 5 is taken and makes
        // 6 the next one expected.
        if (request.seq != tunnel->nextSeq) {
            // Replayed or reordered: the stream can no longer be trusted.
            core::Log::Warning(log_, tunnel->peer() + " sent exchange " +
                                         std::to_string(request.seq) + ", expected " +
                                         std::to_string(tunnel->nextSeq) + ": closing");
            tunnel->Close("tunnel out of order");
            return {409, "text/plain", "Exchange out of order"};
        }
    }
    ++tunnel->nextSeq;
    auto out = tunnel->Exchange(std::move(request.messages),
                                request.op == platform::SocketTunnelOp::Close);
    const auto body =
        platform::EncodeSocketTunnelResponse(out.closed, tunnel->tunnelId(), out.frames);
    return {200, "application/octet-stream", std::string(body.begin(), body.end())};
}

// The pointer stays valid while other users are added, since unordered_map does not move its
// elements, but not past the removal of this user.
SocketServer::Core::UserRecord* SocketServer::Core::FindUser(int32_t userId) {
    auto it = users_.find(userId);
    return it == users_.end() ? nullptr : &it->second;
}

const SocketServer::Core::UserRecord* SocketServer::Core::FindUser(int32_t userId) const {
    auto it = users_.find(userId);
    return it == users_.end() ? nullptr : &it->second;
}

// Null covers both a dropped user and an id no longer in the map; SendFrame holds output in either
// case.
SocketConnection* SocketServer::Core::ConnectionOf(const UserRecord& user) {
    if (user.connection == 0) {
        return nullptr;
    }
    auto it = connections_.find(user.connection);
    return it == connections_.end() ? nullptr : it->second.get();
}

// Returns null if the body cannot be encoded. Both SendFrame overloads ignore a null frame, so
// callers pass the result on unchecked. The shared constant bytes can serve many receivers at
// once.
SocketServer::Core::Frame SocketServer::Core::Encode(SocketMessageKind kind,
                                                     const SocketObject& body) const {
    try {
        return std::make_shared<const std::vector<uint8_t>>(
            platform::EncodeFrame(platform::SocketMessage{kind, body}));
    } catch (const platform::SocketDataError& e) {
        core::Log::Error(log_, std::string("cannot send ") + platform::SocketMessageKindName(kind) +
                                   ": " + e.what());
        return nullptr;
    }
}

// Frames met by silence are discarded, not held for later.
void SocketServer::Core::SendFrame(SocketConnection& connection, const Frame& frame) {
    if (!frame || silent_ || connection.silent) {
        return;
    }
    connection.Send(frame);
}

void SocketServer::Core::SendFrame(UserRecord& user, const Frame& frame) {
    if (!frame) {
        return;
    }
    if (SocketConnection* c = ConnectionOf(user)) {
        SendFrame(*c, frame);
        return;
    }
    if (user.heldOverflow) {
        return;
    }
    // With a limit of 1000 bytes and 900 held, a frame of 100 still fits, but one of 200 clears
    // the whole list. From then on nothing more is held, as a list with a gap would pass for
    // complete output.
    if (user.heldBytes + frame->size() > settings_.maxResumeBufferBytes) {
        // Too much missed: the resumed client is told it lost messages.
        user.held.clear();
        user.heldBytes = 0;
        user.heldOverflow = true;
        return;
    }
    user.heldBytes += frame->size();
    user.held.push_back(frame);
}

void SocketServer::Core::SendMessage(SocketConnection& connection, SocketMessageKind kind,
                                     const SocketObject& body) {
    SendFrame(connection, Encode(kind, body));
}

void SocketServer::Core::SendMessage(UserRecord& user, SocketMessageKind kind,
                                     const SocketObject& body) {
    SendFrame(user, Encode(kind, body));
}

SocketServer::Core::Frame SocketServer::Core::ExtensionFrame(const std::string& cmd,
                                                             const SocketObject& params,
                                                             int32_t roomId) const {
    SocketObject body;
    body.PutUtfString("cmd", cmd);
    body.PutSocketObject("params", params);
    // The room key is left out entirely for messages that belong to no room.
    if (roomId != kNoRoom) {
        body.PutInt("room", roomId);
    }
    return Encode(SocketMessageKind::ExtensionResponse, body);
}

// True means that the user exists, not that the frame arrived: it may be held, silenced or
// impossible to encode.
bool SocketServer::Core::SendExtension(int32_t userId, const std::string& cmd,
                                       const SocketObject& params, int32_t roomId) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return false;
    }
    SendFrame(*user, ExtensionFrame(cmd, params, roomId));
    return true;
}

// Returns how many members with a session were addressed, including dropped ones whose frame is
// held. For members 1, 2 and 3 with 2 excepted the result is 2. An unknown room gives 0.
int SocketServer::Core::SendToRoom(int32_t roomId, const std::string& cmd,
                                   const SocketObject& params, int32_t exceptUserId) {
    const SocketRoomInfo* room = rooms_.Find(roomId);
    if (!room) {
        return 0;
    }
    // One encoding for every member.
    const Frame frame = ExtensionFrame(cmd, params, roomId);
    int sent = 0;
    for (int32_t member : room->users) {
        if (member == exceptUserId) {
            continue;
        }
        if (UserRecord* user = FindUser(member)) {
            SendFrame(*user, frame);
            ++sent;
        }
    }
    return sent;
}

bool SocketServer::Core::SendPing(int32_t userId) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return false;
    }
    // Setting lastPingAt here as well makes a ping sent by hand postpone the next automatic one
    // from Tick.
    user->pingSentAt = user->lastPingAt = Clock::now();
    SendFrame(*user, ExtensionFrame("ping", SocketObject(), kNoRoom));
    return true;
}

bool SocketServer::Core::NotifyReconnection(int32_t userId, bool success) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return false;
    }
    SendFrame(*user, ExtensionFrame(success ? "RP_RECONNECTION_SUCCESS" : "RP_RECONNECTION_FAIL",
                                    SocketObject(), kNoRoom));
    if (!success) {
        // The client drops its connection on this notice; the session ends here.
        SocketConnection* c = ConnectionOf(*user);
        // The connection was looked up first because the user record is gone after this call. The
        // connection itself stays open, so the notice can still be flushed before it closes.
        RemoveUser(userId, "reconnection failed");
        if (c) {
            c->CloseAfterFlush("reconnection failed");
        }
    }
    return true;
}

// The kick message goes to a live connection only; holding it would be pointless, as the session
// ends here. RemoveUser runs before the close, so OnClosed finds no user on the connection and
// keeps nothing for a resume.
bool SocketServer::Core::Kick(int32_t userId, const std::string& reason) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return false;
    }
    SocketObject body;
    body.PutUtfString("reason", reason);
    SocketConnection* c = ConnectionOf(*user);
    if (c) {
        SendMessage(*c, SocketMessageKind::Kick, body);
    }
    RemoveUser(userId, "kicked: " + reason);
    if (c) {
        c->CloseAfterFlush("kicked");
    }
    return true;
}

// Cuts the connection without removing the session here; what becomes of it is decided in
// OnClosed. False if the user is unknown or already dropped.
bool SocketServer::Core::DropConnection(int32_t userId) {
    UserRecord* user = FindUser(userId);
    SocketConnection* c = user ? ConnectionOf(*user) : nullptr;
    if (!c) {
        return false;
    }
    c->Close("dropped by the server");
    return true;
}

// The flag belongs to the connection, not the session, so it does not follow the user to another
// connection. Only output is stopped.
bool SocketServer::Core::SilenceUser(int32_t userId) {
    UserRecord* user = FindUser(userId);
    SocketConnection* c = user ? ConnectionOf(*user) : nullptr;
    if (!c) {
        return false;
    }
    c->silent = true;
    return true;
}

// Sends two messages with the same command and key, first as float, then as double. The float may
// be rounded: 0.1 arrives as roughly 0.100000001 in the first and as the unchanged double in the
// second.
bool SocketServer::Core::SendFloatAndDouble(int32_t userId, const std::string& cmd,
                                            const std::string& key, double value) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return false;
    }
    SocketObject asFloat;
    asFloat.PutFloat(key, static_cast<float>(value));
    SocketObject asDouble;
    asDouble.PutDouble(key, value);
    SendFrame(*user, ExtensionFrame(cmd, asFloat, kNoRoom));
    SendFrame(*user, ExtensionFrame(cmd, asDouble, kNoRoom));
    return true;
}

}  // namespace server
