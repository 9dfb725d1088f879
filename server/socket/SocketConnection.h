#pragma once

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketFrame.h"

namespace server {

class SocketConnection;

// Where a connection hands what it reads and tells that it closed. Called on the server's
// thread only.
class SocketConnectionOwner {
public:
    virtual ~SocketConnectionOwner() = default;
    virtual void OnMessage(SocketConnection& connection, platform::SocketMessage message) = 0;
    // Once per connection, when its socket has closed for whatever reason.
    virtual void OnClosed(SocketConnection& connection, const std::string& reason) = 0;
};

// One client's connection: frames in, frames out through a bounded queue. Too many frames in a
// second or an output backlog past its limit closes it with a log line. The transport is a
// subclass's: a TCP socket, the same over TLS (MakeSocketStreamConnection), or the HTTP tunnel
// (SocketTunnelConnection). Everything runs on the server's one thread.
class SocketConnection : public std::enable_shared_from_this<SocketConnection> {
public:
    using Frame = std::shared_ptr<const std::vector<uint8_t>>;
    using Clock = std::chrono::steady_clock;

    struct Limits {
        int maxFramesPerSecond = 2000;
        size_t maxPendingOutputBytes = 4u << 20;
    };

    SocketConnection(uint64_t id, std::string peer, Limits limits, SocketConnectionOwner& owner,
                     std::string logDomain);
    virtual ~SocketConnection() = default;
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    virtual void Start() = 0;
    virtual bool IsTunnel() const { return false; }
    // Queues a frame; false when the connection is closed or closing (the frame is dropped).
    bool Send(Frame frame);
    // Reads no more and closes once the queued output is written.
    void CloseAfterFlush(const std::string& reason);
    // Closes at once; queued output is dropped.
    void Close(const std::string& reason);
    // Closes at once because the peer broke the protocol: its session ends with it instead of
    // waiting for a resume.
    void CloseForFault(const std::string& reason);
    bool ClosedForFault() const { return fault_; }

    bool IsOpen() const { return !closed_; }
    bool IsClosing() const { return closing_; }
    uint64_t id() const { return id_; }
    const std::string& peer() const { return peer_; }
    // Since when the connection has been without a logged-in user (opened, or logged out).
    Clock::time_point waitingSince() const { return waitingSince_; }
    void RestartWaiting() { waitingSince_ = Clock::now(); }
    // When the last whole frame came in (the tunnel: the last exchange). Bytes of a frame not
    // yet complete do not count, so a frame trickled in one byte at a time cannot hold the
    // connection open past the idle limit.
    Clock::time_point lastInput() const { return lastInput_; }
    Clock::time_point closingSince() const { return closingSince_; }
    size_t pendingOutputBytes() const { return pendingBytes_; }
    // What a tunnelled connection had queued and its client never fetched when it closed: the
    // session holds it for the resume, as nothing of it reached the client.
    std::vector<Frame> TakeUnsent() { return std::move(unsent_); }

    // What the server keeps about the session on this connection.
    int32_t userId = 0;  // 0: no user logged in through it
    bool helloDone = false;
    bool silent = false;  // test hook: nothing is sent through it
    int loginAttempts = 0;
    std::string sessionKey;  // handed out in the HelloReply

protected:
    // A frame from the peer, counted against the rate limit; false when the connection closed.
    bool Deliver(platform::SocketMessage message);
    void Touch() { lastInput_ = Clock::now(); }
    // Output was queued: the transport writes it (or keeps it for the peer to fetch).
    virtual void Flush() = 0;
    // The connection is done: the transport lets go of its socket.
    virtual void CloseTransport() = 0;
    void Finish(const std::string& reason);

    uint64_t id_;
    Limits limits_;
    SocketConnectionOwner& owner_;
    std::string logDomain_;
    std::string peer_;
    std::deque<Frame> queue_;
    size_t pendingBytes_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
    std::string closeReason_;
    std::vector<Frame> unsent_;
    bool fault_ = false;

private:
    bool CountFrame();

    Clock::time_point waitingSince_;
    Clock::time_point lastInput_;
    Clock::time_point closingSince_;
    Clock::time_point windowStart_;
    int framesInWindow_ = 0;
};

// A TCP connection, over TLS when a context is given (the handshake comes first; one that
// fails closes the connection with a log line).
std::shared_ptr<SocketConnection> MakeSocketStreamConnection(asio::ip::tcp::socket socket,
                                                             asio::ssl::context* tls, uint64_t id,
                                                             SocketConnection::Limits limits,
                                                             SocketConnectionOwner& owner,
                                                             std::string logDomain);

}  // namespace server
