#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "platform/socket/SocketChannel.h"
#include "platform/socket/SocketClient.h"
#include "platform/socket/SocketEventQueue.h"
#include "platform/socket/wire/SocketFrame.h"

namespace platform {

// Bytes of requests held while the server does not read them (or while a dropped connection
// is being restored); past it the connection is given up.
inline constexpr size_t kMaxSocketSendQueueBytes = 4 * 1024 * 1024;

// The network side of one SocketClient: a thread running its own io_context, the connection
// (TCP or TLS, or the HTTP tunnel when the socket cannot connect), the Hello exchange and the
// restoring of a dropped connection. It talks to the caller only through the event queue; the
// public methods post to the thread.
class SocketLink {
public:
    SocketLink(std::shared_ptr<SocketEventQueue> queue, bool debug);
    ~SocketLink();  // Shutdown()
    SocketLink(const SocketLink&) = delete;
    SocketLink& operator=(const SocketLink&) = delete;

    void Start(const SocketConfig& config, uint64_t generation);
    void Send(std::vector<uint8_t> frame);
    void Kill();
    void Close();  // graceful: Bye, then close
    void ResumeReading();
    void SetLagMonitor(bool enabled, double intervalSeconds);
    // Closes gracefully, waits up to the grace time for the thread to run out of work, then
    // stops it and joins.
    void Shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(500));

private:
    using Clock = std::chrono::steady_clock;
    using Frame = std::shared_ptr<const std::vector<uint8_t>>;
    enum class Phase { Idle, Connecting, Handshaking, Connected, Retrying };

    // Everything below runs on the network thread.
    void DoStart(const SocketConfig& config, uint64_t generation);
    void BeginAttempt(double timeoutSeconds);
    void OnTcpConnected(uint64_t attempt);
    void StartRead();
    struct Wire;
    void OnRead(uint64_t attempt, const std::shared_ptr<Wire>& wire, const std::string& error,
                size_t bytes);
    void Handle(const SocketMessage& message);
    void HandleHelloReply(const SocketObject& body);
    void HandleServerMessage(const SocketMessage& message);
    void Enqueue(Frame frame);
    void StartWrite();
    void Write(Frame frame, bool fromOutbox);
    void SendBye(const std::shared_ptr<Wire>& wire);
    void SocketFailed(const std::string& error);
    void AttemptFailed(const std::string& error, bool networkFailure = false);
    std::unique_ptr<SocketChannel> MakeChannel();
    void FailConnect(const std::string& error);
    void Dropped(const std::string& error);
    void ScheduleRetry(const std::string& error);
    void BeginResumeAttempt();
    void Lose(const std::string& reason);
    void ProtocolError(const std::string& what);
    void DoKill();
    void DoClose();
    void AbortSocket();
    void ResetSession();
    void StartKeepAlive();
    void Emit(SocketEvent event, int roomId = -1, bool control = false);

    // Declared first so that it outlives the sockets and timers that use it.
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::shared_ptr<SocketEventQueue> queue_;
    bool debug_;

    Phase phase_ = Phase::Idle;
    bool resuming_ = false;  // the attempt in progress restores a dropped session
    uint64_t attempt_ = 0;   // bumped whenever the socket goes: late handlers compare it
    uint64_t generation_ = 0;
    SocketConfig config_;
    std::string session_;
    bool tunnel_ = false;                      // the session goes through the HTTP tunnel
    std::shared_ptr<asio::ssl::context> tls_;  // null: plain
    // One connection with its read buffer and write state. Handlers hold it, so a connection
    // that the link has let go of (closing with a Bye) keeps its own buffer and write order.
    struct Wire {
        std::unique_ptr<SocketChannel> channel;
        std::array<uint8_t, 16 * 1024> buffer{};
        bool writing = false;
        bool closing = false;  // let go of: the Bye goes out after the write in flight
    };
    std::shared_ptr<Wire> wire_;
    asio::steady_timer attemptTimer_;
    asio::steady_timer retryTimer_;
    asio::steady_timer keepAliveTimer_;
    Clock::time_point retryDeadline_;
    std::chrono::milliseconds backoff_{100};
    std::string lastRetryError_;

    SocketFrameReader reader_;
    bool reading_ = false;
    bool readPaused_ = false;
    std::deque<Frame> outbox_;
    size_t outboxBytes_ = 0;
    bool outboxInFlight_ = false;  // the wire's write in flight is the outbox's front
    bool lagMonitor_ = false;
    double lagIntervalSeconds_ = 4.0;

    std::promise<void> done_;
    std::thread thread_;
    bool shutDown_ = false;
};

}  // namespace platform
