/*
 * Runs a scripted peer for socket client tests on one background thread that drives the
 * io_context. Accept starts a Read chain per connection; Read feeds bytes to the frame reader,
 * records each complete message and passes it to Handle, which answers through Send. Outgoing
 * frames wait in a per-connection outbox that Flush empties one write at a time. Apart from the
 * constructor's first Listen, the connection, session and counter state is touched on that thread
 * only, which is why there are no locks: public controls and queries go through Run, which posts
 * the work and waits for it.
 */
#include "LoopbackSocketServer.h"

#include <deque>

namespace sockettest {

using platform::SocketMessage;
using platform::SocketObject;
using K = platform::SocketMessageKind;

// Shared by the connections_ list and by the pending handlers, so the socket and buffer stay alive
// until the last handler has run, even after Close has taken the connection off the list.
struct LoopbackSocketServer::Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    platform::SocketFrameReader reader;
    std::array<uint8_t, 4096> buffer{};
    std::deque<std::shared_ptr<std::vector<uint8_t>>> outbox;
    bool writing = false;
    bool closed = false;
    std::string session;
};

LoopbackSocketServer::LoopbackSocketServer() {
    // Listening starts before the thread does, so this call cannot race with a handler, and port_
    // is already set when the constructor returns.
    Listen();
    thread_ = std::thread([this] { io_.run(); });
}

LoopbackSocketServer::~LoopbackSocketServer() {
    // Stopping makes run() return without waiting for pending reads or accepts. The join must
    // follow before the members are destroyed, as handlers use them.
    io_.stop();
    thread_.join();
}

void LoopbackSocketServer::Listen() {
    // port_ is 0 on the first call, so the system picks a free port. The number is stored below
    // and a later Listen binds the same one, which lets a client reconnect to the address it
    // already knows.
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"),
                                     static_cast<asio::ip::port_type>(port_));
    acceptor_.emplace(io_);
    acceptor_->open(endpoint.protocol());
    // Allows binding the same port again while earlier connections on it are still winding down.
    acceptor_->set_option(asio::socket_base::reuse_address(true));
    acceptor_->bind(endpoint);
    acceptor_->listen();
    port_ = acceptor_->local_endpoint().port();
    Accept();
}

void LoopbackSocketServer::Accept() {
    auto c = std::make_shared<Connection>(io_);
    acceptor_->async_accept(c->socket, [this, c](const asio::error_code& ec) {
        // Closing the acceptor ends the pending accept with an error, and returning here without a
        // new Accept ends the chain.
        if (ec)
            return;
        ++accepted_;
        connections_.push_back(c);
        Read(c);
        Accept();
    });
}

void LoopbackSocketServer::Read(std::shared_ptr<Connection> c) {
    c->socket.async_read_some(asio::buffer(c->buffer),
                              [this, c](const asio::error_code& ec, size_t n) {
                                  if (ec || c->closed)
                                      return Close(c, true);
                                  try {
                                      c->reader.Feed(std::span<const uint8_t>(c->buffer.data(), n));
                                      // One read may bring several frames or only part of one, so
                                      // the loop takes out what is complete and the next read
                                      // supplies the rest.
                                      while (auto m = c->reader.Next()) {
                                          // Recorded before handling, so requests that get no
                                          // answer or end the connection still show up in
                                          // Received.
                                          received_.push_back(*m);
                                          Handle(c, *m);
                                          // A command may have closed the connection; frames
                                          // behind it in the same read are then neither recorded
                                          // nor answered, and no new read starts.
                                          if (c->closed)
                                              return;
                                      }
                                  } catch (const platform::SocketDataError&) {
                                      return Close(c, true);
                                  }
                                  Read(c);
                              });
}

void LoopbackSocketServer::Handle(const std::shared_ptr<Connection>& c, const SocketMessage& m) {
    const SocketObject& body = m.body;
    SocketObject reply;
    switch (m.kind) {
        case K::Hello: {
            if (!answerHello_)
                return;
            if (body.ContainsKey("resume")) {
                auto it = sessions_.find(body.GetUtfString("resume"));
                if (it == sessions_.end()) {
                    reply.PutBool("ok", false);
                    reply.PutBool("resumed", false);
                    reply.PutUtfString("error", "unknown session");
                    return Send(c, K::HelloReply, reply);
                }
                // The stored session moves to the new connection and keeps its user id and name,
                // so a resumed client need not log in again for LeaveRoom to report the right
                // user.
                ++resumes_;
                c->session = it->first;
                it->second.connection = c;
                reply.PutBool("ok", true);
                reply.PutUtfString("session", it->first);
                reply.PutBool("resumed", true);
                return Send(c, K::HelloReply, reply);
            }
            Session s;
            // Keys count up, "session-1" then "session-2", and are not reused after
            // ForgetSessions, so an old key cannot match a newer session.
            s.key = "session-" + std::to_string(nextSession_++);
            s.connection = c;
            c->session = s.key;
            sessions_[s.key] = s;
            reply.PutBool("ok", true);
            reply.PutUtfString("session", s.key);
            reply.PutBool("resumed", false);
            return Send(c, K::HelloReply, reply);
        }
        case K::Login: {
            if (body.GetUtfString("password") == "bad") {
                reply.PutBool("ok", false);
                reply.PutUtfString("zone", body.GetUtfString("zone"));
                reply.PutUtfString("error", "bad password");
                reply.PutInt("errorCode", 2);
                return Send(c, K::LoginReply, reply);
            }
            Session& s = sessions_[c->session];
            s.userId = nextUser_++;
            // Ids start at 100, so an empty user name on the first successful login becomes
            // "guest100".
            s.userName = body.GetUtfString("user").empty() ? "guest" + std::to_string(s.userId)
                                                           : body.GetUtfString("user");
            // Both steps carry the same user id and name. A login to "Lobby" gets a reply for
            // "Lobby", then one for "Target".
            for (const std::string& zone : {body.GetUtfString("zone"), std::string("Target")}) {
                SocketObject step;
                step.PutBool("ok", true);
                step.PutUtfString("zone", zone);
                step.PutInt("userId", s.userId);
                step.PutUtfString("userName", s.userName);
                Send(c, K::LoginReply, step);
            }
            return;
        }
        case K::Logout:
            reply.PutUtfString("zone", "Target");
            return Send(c, K::LogoutReply, reply);
        case K::JoinRoom: {
            const std::string name = body.GetUtfString("name");
            if (name == "full") {
                reply.PutUtfString("error", "room full");
                reply.PutInt("errorCode", 20);
                return Send(c, K::RoomJoinError, reply);
            }
            SocketObject room;
            // Each successful join makes a new room, even for a repeated name: the first two joins
            // get ids 1 and 2.
            room.PutInt("id", nextRoom_++);
            room.PutUtfString("name", name);
            room.PutUtfString("group", "games");
            room.PutBool("isGame", true);
            room.PutInt("maxUsers", 2);
            reply.PutSocketObject("room", room);
            return Send(c, K::RoomJoined, reply);
        }
        case K::LeaveRoom: {
            const Session& s = sessions_[c->session];
            SocketObject user;
            user.PutInt("id", s.userId);
            user.PutUtfString("name", s.userName);
            reply.PutInt("room", body.GetInt("room"));
            reply.PutSocketObject("user", user);
            return Send(c, K::UserExitRoom, reply);
        }
        case K::Extension: {
            const std::string cmd = body.GetUtfString("cmd");
            if (cmd == "silent")
                return;
            if (cmd == "drop")
                return Close(c, true);
            if (cmd == "kick") {
                reply.PutUtfString("reason", "too many requests");
                Send(c, K::Kick, reply);
                // Send has already started the write, so this Close only marks the connection, and
                // the client receives the Kick before the end of the stream.
                return Close(c, false);
            }
            if (cmd == "flood") {
                const int n = body.GetSocketObject("params").GetInt("n");
                for (int i = 0; i < n; ++i) {
                    SocketObject params;
                    params.PutInt("i", i);
                    SocketObject r;
                    r.PutUtfString("cmd", "flood");
                    r.PutSocketObject("params", params);
                    Send(c, K::ExtensionResponse, r);
                }
                return;
            }
            return Send(c, K::ExtensionResponse, body);  // echo, room included
        }
        case K::KeepAlive:
            reply.PutLong("t", body.GetLong("t"));
            return Send(c, K::KeepAliveReply, reply);
        case K::Bye:
            ++byes_;
            // After a Bye the key is unknown, so a later Hello that tries to resume it is refused.
            sessions_.erase(c->session);
            return Close(c, false);
        default:
            return Close(c, true);
    }
}

void LoopbackSocketServer::Send(const std::shared_ptr<Connection>& c, K kind,
                                const SocketObject& body) {
    SendBytes(c, platform::EncodeFrame({kind, body}));
}

void LoopbackSocketServer::SendBytes(const std::shared_ptr<Connection>& c,
                                     std::vector<uint8_t> bytes) {
    if (!c->socket.is_open())
        return;
    c->outbox.push_back(std::make_shared<std::vector<uint8_t>>(std::move(bytes)));
    // While a write is running the new frame just waits in the outbox, and the running chain picks
    // it up. Starting a second async_write on the same socket could mix the bytes of two frames.
    if (!c->writing)
        Flush(c);
}

void LoopbackSocketServer::Flush(std::shared_ptr<Connection> c) {
    if (c->outbox.empty() || !c->socket.is_open()) {
        // With writing cleared, a Close that was put off can now go through instead of returning
        // early again.
        c->writing = false;
        if (c->closed)
            Close(c, false);
        return;
    }
    c->writing = true;
    // The handler holds this pointer too, so the bytes outlive the write whatever happens to the
    // outbox.
    auto frame = c->outbox.front();
    asio::async_write(c->socket, asio::buffer(*frame),
                      [this, c, frame](const asio::error_code& ec, size_t) {
                          if (ec) {
                              c->writing = false;
                              return;
                          }
                          if (!c->outbox.empty() && c->outbox.front() == frame)
                              c->outbox.pop_front();
                          Flush(c);
                      });
}

// Abrupt: a reset, as a failing network; otherwise once the queued frames are written, a FIN.
void LoopbackSocketServer::Close(const std::shared_ptr<Connection>& c, bool abrupt) {
    // Set before anything else, as Read and Flush both check it. A second call for the same
    // connection does no harm: the socket is no longer open and the erase finds nothing.
    c->closed = true;
    if (!abrupt && c->writing)
        return;  // Flush closes after the last write
    asio::error_code ignored;
    if (c->socket.is_open()) {
        if (abrupt)
            c->socket.set_option(asio::socket_base::linger(true, 0), ignored);
        else
            c->socket.shutdown(asio::socket_base::shutdown_both, ignored);
        c->socket.close(ignored);
    }
    std::erase(connections_, c);
}

void LoopbackSocketServer::DropAll() {
    // Run blocks until the server thread has done the work, so these controls must not be called
    // from a handler, which would wait for itself.
    Run([this] {
        // A copy, because Close erases from connections_ and would invalidate the loop's
        // iterators.
        auto all = connections_;
        for (auto& c : all)
            Close(c, true);
    });
}

void LoopbackSocketServer::SetAccepting(bool accepting) {
    Run([this, accepting] {
        if (!accepting && acceptor_) {
            asio::error_code ignored;
            // Only the listening socket closes; connections already accepted carry on.
            acceptor_->close(ignored);
            acceptor_.reset();
        } else if (accepting && !acceptor_) {
            Listen();
        }
    });
}

void LoopbackSocketServer::ForgetSessions() {
    Run([this] { sessions_.clear(); });
}

void LoopbackSocketServer::SetAnswerHello(bool answer) {
    Run([this, answer] { answerHello_ = answer; });
}

void LoopbackSocketServer::SendRaw(std::vector<uint8_t> bytes) {
    Run([this, bytes] {
        // No copy is needed here: SendBytes queues a frame before it calls Flush, so Flush finds
        // work and does not reach the Close that would alter the list.
        for (auto& c : connections_)
            SendBytes(c, bytes);
    });
}

void LoopbackSocketServer::Push(const SocketMessage& message) {
    SendRaw(platform::EncodeFrame(message));
}

std::vector<SocketMessage> LoopbackSocketServer::Received() {
    // The list is copied on the server thread, so the caller gets a snapshot that later messages
    // do not change.
    return Run([this] { return received_; });
}
int LoopbackSocketServer::Accepted() {
    return Run([this] { return accepted_; });
}
int LoopbackSocketServer::Byes() {
    return Run([this] { return byes_; });
}
int LoopbackSocketServer::Resumes() {
    return Run([this] { return resumes_; });
}
int LoopbackSocketServer::OpenConnections() {
    // A connection leaves the list when Close completes, so one being kicked still counts until
    // its last frame is written.
    return Run([this] { return static_cast<int>(connections_.size()); });
}

}  // namespace sockettest
