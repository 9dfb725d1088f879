/*
 * Runs a connection as a state machine on one thread: the public calls post their work to io_, so
 * the handlers share the link's state without locks. A start opens a channel, sends the Hello and
 * on a good reply becomes Connected; from then on incoming frames become events on the queue and
 * requests leave the outbox one at a time. A drop can keep the session and the outbox while
 * resumes are tried until a deadline, whereas a loss, a failed connect or a close clears both and
 * returns to Idle. AbortSocket bumps attempt_, and channel handlers that captured an older number
 * leave the link's state alone.
 */
#include "platform/socket/SocketLink.h"

#include <algorithm>

#include "core/Log.h"
#include "platform/socket/SocketInbound.h"
#include "platform/socket/SocketTls.h"
#include "platform/socket/SocketTunnelChannel.h"

namespace platform {

namespace {

constexpr const char* kDomain = "socket";
constexpr std::chrono::milliseconds kFirstBackoff{100};
constexpr std::chrono::milliseconds kMaxBackoff{1000};
constexpr std::chrono::milliseconds kByeGrace{250};
// The tunnel's polling interval is the site's, within these bounds (milliseconds).
constexpr int kMinTunnelPollMs = 20;
constexpr int kMaxTunnelPollMs = 5000;

std::chrono::steady_clock::duration Seconds(double s) {
    // Fractions are kept, so 0.25 gives 250 ms, and a negative setting counts as zero.
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, s)));
}

int64_t NowMs() {
    // Steady time, so a change of the wall clock cannot distort the lag, which is the difference
    // of two of these readings.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Shared and const because the outbox and a write handler can hold the same bytes at once.
std::shared_ptr<const std::vector<uint8_t>> FrameOf(SocketMessageKind kind, SocketObject body) {
    return std::make_shared<const std::vector<uint8_t>>(EncodeFrame({kind, std::move(body)}));
}

}  // namespace

SocketLink::SocketLink(std::shared_ptr<SocketEventQueue> queue, bool debug)
    : guard_(asio::make_work_guard(io_)),
      queue_(std::move(queue)),
      debug_(debug),
      attemptTimer_(io_),
      retryTimer_(io_),
      keepAliveTimer_(io_) {
    // Started in the body, once the timers and the promise exist. The work guard keeps run() from
    // returning while there is nothing to do.
    thread_ = std::thread([this] {
        // An exception that left the thread's function would end the program. Caught here, it
        // still lets the promise be set, so Shutdown does not wait out its grace time.
        try {
            io_.run();
        } catch (const std::exception& e) {
            core::Log::Error(kDomain, std::string("network thread stopped: ") + e.what());
        }
        done_.set_value();
    });
}

SocketLink::~SocketLink() {
    Shutdown();
}

void SocketLink::Start(const SocketConfig& config, uint64_t generation) {
    // The config is captured by value, since the caller's reference may be gone by the time the
    // handler runs.
    asio::post(io_, [this, config, generation] { DoStart(config, generation); });
}

void SocketLink::Send(std::vector<uint8_t> frame) {
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(frame));
    asio::post(io_, [this, shared] { Enqueue(shared); });
}

void SocketLink::Kill() {
    asio::post(io_, [this] { DoKill(); });
}

void SocketLink::Close() {
    asio::post(io_, [this] { DoClose(); });
}

void SocketLink::ResumeReading() {
    asio::post(io_, [this] {
        if (!readPaused_)
            return;
        readPaused_ = false;
        // A pause does not recall a read already in flight; the reading_ check in StartRead keeps
        // a second one from starting beside it.
        if (wire_ && (phase_ == Phase::Handshaking || phase_ == Phase::Connected))
            StartRead();
    });
}

void SocketLink::SetLagMonitor(bool enabled, double intervalSeconds) {
    asio::post(io_, [this, enabled, intervalSeconds] {
        lagMonitor_ = enabled;
        // An interval of 0 becomes 50 ms; without the floor KeepAlives would follow each other
        // with no gap.
        lagIntervalSeconds_ = std::max(0.05, intervalSeconds);
        // Cancelled before the restart, so switching off stops the pending ping and a new interval
        // counts from now.
        keepAliveTimer_.cancel();
        StartKeepAlive();
    });
}

void SocketLink::Shutdown(std::chrono::milliseconds grace) {
    if (shutDown_)
        return;
    // Makes the destructor's call do nothing after an explicit Shutdown; the future can be taken
    // and the thread joined only once. It must not run on the network thread, which it joins.
    shutDown_ = true;
    Close();
    // Dropped after the close is posted: the loop still has that work to run, and then returns by
    // itself when nothing is left.
    guard_.reset();
    // The Bye write and its timer end on their own; a stuck peer or resolver is cut short.
    if (done_.get_future().wait_for(grace) != std::future_status::ready)
        io_.stop();
    thread_.join();
}

// ---- connecting

void SocketLink::DoStart(const SocketConfig& config, uint64_t generation) {
    // An earlier connection goes without a Bye and without an event, and its waiting requests go
    // with it.
    AbortSocket();
    ResetSession();
    generation_ = generation;
    config_ = config;
    phase_ = Phase::Connecting;
    // Each start tries the direct socket first; AttemptFailed is what switches to the tunnel.
    tunnel_ = false;
    tls_.reset();
    const SocketTlsChoice choice = ChooseSocketTls(config_);
    if (!choice.refusal.empty())
        return FailConnect("refused: " + choice.refusal);
    if (choice.tls) {
        try {
            tls_ = MakeSocketTlsContext(config_.tlsAuthorityFile);
        } catch (const std::exception& e) {
            return FailConnect(e.what());
        }
    }
    BeginAttempt(config_.connectTimeoutSeconds);
}

std::unique_ptr<SocketChannel> SocketLink::MakeChannel() {
    if (!tunnel_)
        return std::make_unique<SocketStreamChannel>(io_, config_.host, config_.port, tls_);
    SocketTunnelChannel::Settings settings;
    settings.host = config_.host;
    settings.tunnelPort = config_.httpTunnelPort;
    settings.socketPort = config_.port;
    settings.tls = tls_;
    // Out-of-range rates are pulled to the nearest bound: 5 becomes 20 ms and 9000 becomes 5000
    // ms.
    settings.pollInterval = std::chrono::milliseconds(
        std::clamp(config_.httpTunnelPollingRate, kMinTunnelPollMs, kMaxTunnelPollMs));
    // Twice the connect timeout, taken as at least one second: 0.5 gives 2000 ms and 10 gives
    // 20000 ms.
    settings.exchangeTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        Seconds(std::max(1.0, config_.connectTimeoutSeconds) * 2));
    return std::make_unique<SocketTunnelChannel>(io_, settings);
}

void SocketLink::BeginAttempt(double timeoutSeconds) {
    // Must come before the number is captured below, because it is what gives this attempt its new
    // number.
    AbortSocket();
    const uint64_t attempt = attempt_;
    wire_ = std::make_shared<Wire>();
    // A fresh reader, so that part of a frame left from the old connection is not joined to the
    // new stream.
    reader_ = SocketFrameReader{};
    // Cancelled only by a good HelloReply or by the end of the attempt, so the time covers the
    // handshake as well as the connect.
    attemptTimer_.expires_after(Seconds(timeoutSeconds));
    attemptTimer_.async_wait([this, attempt](const asio::error_code& ec) {
        // Cancelling a timer does not recall a handler that is already queued with success, so the
        // attempt number is compared too.
        if (ec || attempt != attempt_)
            return;
        AttemptFailed("connection timed out", true);
    });

    if (config_.port <= 0 || config_.port > 65535) {
        // Posted, so the failure is not handled inside the call that began the attempt. It is not
        // flagged as a network failure, so a bad port does not lead to the tunnel.
        asio::post(io_, [this, attempt] {
            if (attempt == attempt_)
                AttemptFailed("invalid port " + std::to_string(config_.port));
        });
        return;
    }
    // The channel's operations use it until they complete, so their handlers keep the wire.
    wire_->channel = MakeChannel();
    wire_->channel->Open([this, attempt, wire = wire_](const std::string& error, bool network) {
        if (attempt != attempt_)
            return;
        if (!error.empty())
            return AttemptFailed(error, network);
        OnTcpConnected(attempt);
    });
}

void SocketLink::OnTcpConnected(uint64_t attempt) {
    phase_ = Phase::Handshaking;
    SocketObject hello;
    hello.PutInt("version", kSocketProtocolVersion);
    if (resuming_)
        hello.PutUtfString("resume", session_);
    // The Hello goes ahead of the requests held in the outbox, which wait for the handshake.
    Write(FrameOf(SocketMessageKind::Hello, hello), false);
    // Reads only if the Hello's write has not already ended this attempt.
    if (attempt == attempt_)
        StartRead();
}

void SocketLink::HandleHelloReply(const SocketObject& body) {
    const bool ok = body.GetBool("ok");
    const std::string error = OptionalText(body, "error");
    if (!resuming_) {
        if (!ok)
            return FailConnect("refused by the server: " + error);
        // Kept for a later resume; while it is empty, a drop is reported as a loss at once.
        session_ = body.GetUtfString("session");
        attemptTimer_.cancel();
        phase_ = Phase::Connected;
        SocketEvent event;
        event.type = SocketEventType::Connection;
        event.success = true;
        event.httpTunnel = tunnel_;
        Emit(std::move(event), -1, true);
    } else {
        // A server that answers but does not resume is not asked again: this is a loss, even with
        // time left in the retry window.
        if (!ok || !body.GetBool("resumed")) {
            return Lose("the server did not resume the session" +
                        (error.empty() ? "" : ": " + error));
        }
        attemptTimer_.cancel();
        retryTimer_.cancel();
        phase_ = Phase::Connected;
        resuming_ = false;
        SocketEvent event;
        event.type = SocketEventType::ConnectionResume;
        event.success = true;
        event.httpTunnel = tunnel_;
        Emit(std::move(event), -1, true);
    }
    StartKeepAlive();
    // Starts on the requests that gathered in the outbox while connecting or retrying, which the
    // phase check in StartWrite held back.
    StartWrite();
}

// ---- reading

void SocketLink::StartRead() {
    if (reading_ || readPaused_ || !wire_)
        return;
    reading_ = true;
    const uint64_t attempt = attempt_;
    // The handler's copy of the wire keeps the buffer alive until the read completes, even if the
    // link has dropped the wire.
    wire_->channel->ReadSome(wire_->buffer,
                             [this, attempt, wire = wire_](const std::string& error, size_t bytes) {
                                 OnRead(attempt, wire, error, bytes);
                             });
}

void SocketLink::OnRead(uint64_t attempt, const std::shared_ptr<Wire>& wire,
                        const std::string& error, size_t bytes) {
    // Tested before reading_ is cleared: a late handler would otherwise clear the flag of the new
    // connection's read and allow two at once.
    if (attempt != attempt_)
        return;
    reading_ = false;
    if (!error.empty())
        return SocketFailed(error);
    try {
        reader_.Feed(std::span<const uint8_t>(wire->buffer.data(), bytes));
        // One read can bring several messages or none that is complete, so the reader is drained
        // before more is read.
        while (auto message = reader_.Next()) {
            Handle(*message);
            if (attempt != attempt_)
                return;  // the message ended this connection
        }
    } catch (const SocketDataError& e) {
        return ProtocolError(e.what());
    }
    // An event emitted in the loop may have paused reading. This call then does nothing, and
    // ResumeReading starts the next read.
    StartRead();
}

void SocketLink::Handle(const SocketMessage& message) {
    if (debug_)
        core::Log::Info(kDomain, std::string("received ") + SocketMessageKindName(message.kind));
    if (phase_ == Phase::Handshaking) {
        if (message.kind != SocketMessageKind::HelloReply) {
            throw SocketDataError(std::string("expected HelloReply, got ") +
                                  SocketMessageKindName(message.kind));
        }
        return HandleHelloReply(message.body);
    }
    if (phase_ == Phase::Connected)
        HandleServerMessage(message);
}

void SocketLink::HandleServerMessage(const SocketMessage& message) {
    switch (message.kind) {
        case SocketMessageKind::HelloReply:
            throw SocketDataError("HelloReply after the handshake");
        // A kick is final: Lose clears the session, so no resume is tried.
        case SocketMessageKind::Kick: {
            const std::string reason = OptionalText(message.body, "reason", "kicked by the server");
            core::Log::Info(kDomain, "kicked by the server: " + reason);
            return Lose(reason);
        }
        case SocketMessageKind::KeepAliveReply: {
            SocketEvent event;
            event.type = SocketEventType::PingPong;
            event.success = true;
            // "t" is matched against this side's own clock: sent at 5000 and answered at 5042
            // gives 42. The clamp turns a negative lag into 0 and keeps a huge one within int.
            const int64_t lag = NowMs() - message.body.GetLong("t");
            event.lagValue = static_cast<int>(std::clamp<int64_t>(lag, 0, 1'000'000));
            return Emit(std::move(event));
        }
        default:
            break;
    }
    if (auto queued = SocketEventFromMessage(message))
        Emit(std::move(queued->event), queued->roomId);
}

// ---- writing

void SocketLink::Enqueue(Frame frame) {
    // Only Idle refuses requests; in the other phases they wait in the outbox until Connected.
    if (phase_ == Phase::Idle) {
        core::Log::Info(kDomain, "not connected: request dropped");
        return;
    }
    // A frame that fills the queue to exactly 4194304 bytes is still taken. One byte more costs
    // the whole connection and everything queued, not just this request.
    if (outboxBytes_ + frame->size() > kMaxSocketSendQueueBytes)
        return Lose("send queue full");
    outboxBytes_ += frame->size();
    outbox_.push_back(std::move(frame));
    StartWrite();
}

void SocketLink::StartWrite() {
    if (!wire_ || wire_->writing || phase_ != Phase::Connected || outbox_.empty())
        return;
    // The front stays queued until its write completes, so its bytes still count towards the cap.
    Write(outbox_.front(), true);
}

// One write at a time per wire: the outbox's front (popped once written) or the Hello.
void SocketLink::Write(Frame frame, bool fromOutbox) {
    wire_->writing = true;
    outboxInFlight_ = fromOutbox;
    const uint64_t attempt = attempt_;
    wire_->channel->Write(
        frame, [this, attempt, wire = wire_, frame, fromOutbox](const std::string& error, size_t) {
            // Cleared on the captured wire and before the attempt check: a wire that is closing
            // has left the link, yet its Bye waits for this moment.
            wire->writing = false;
            if (wire->closing)
                return SendBye(wire);
            if (attempt != attempt_)
                return;
            outboxInFlight_ = false;
            if (!error.empty())
                return SocketFailed(error);
            if (fromOutbox) {
                // The attempt is still current, so the front is still this frame: code that
                // removes a frame elsewhere also calls AbortSocket.
                outboxBytes_ -= frame->size();
                outbox_.pop_front();
            }
            StartWrite();
        });
}

// ---- failures, retry, loss

void SocketLink::SocketFailed(const std::string& error) {
    if (phase_ == Phase::Connected)
        return Dropped(error);
    // Not flagged as a network failure: an error on an open channel during the handshake does not
    // lead to the tunnel.
    if (phase_ == Phase::Connecting || phase_ == Phase::Handshaking)
        return AttemptFailed(error);
}

void SocketLink::AttemptFailed(const std::string& error, bool networkFailure) {
    // The socket cannot reach the server: the first connection tries the HTTP tunnel, and the
    // session then stays on it (its resumes go through it too).
    if (networkFailure && !tunnel_ && !resuming_ && config_.useHttpTunnel &&
        config_.httpTunnelPort > 0 && config_.httpTunnelPort <= 65535) {
        core::Log::Info(kDomain, "socket to " + config_.host + ":" + std::to_string(config_.port) +
                                     " failed (" + error + "): trying the HTTP tunnel on port " +
                                     std::to_string(config_.httpTunnelPort));
        // Also keeps the tunnel from being tried twice: if it fails as well, the next call goes on
        // to FailConnect.
        tunnel_ = true;
        // The tunnel gets a full timeout of its own, so with 5 seconds set a failed connect can
        // take about 10.
        return BeginAttempt(config_.connectTimeoutSeconds);
    }
    if (resuming_)
        return ScheduleRetry(error);
    FailConnect(error);
}

// Ends a first connection that never came up. State is cleared before the event is queued, and
// requests made meanwhile are dropped.
void SocketLink::FailConnect(const std::string& error) {
    AbortSocket();
    ResetSession();
    phase_ = Phase::Idle;
    SocketEvent event;
    event.type = SocketEventType::Connection;
    event.success = false;
    event.error = error;
    event.errorMessage = error;
    Emit(std::move(event), -1, true);
}

void SocketLink::Dropped(const std::string& error) {
    // At most once: the request being written when the connection went is not sent again
    // (it may have reached the server).
    if (wire_ && wire_->writing && outboxInFlight_ && !outbox_.empty()) {
        // Has to happen before AbortSocket, which lets go of the wire and with it the writing flag
        // tested above. The requests behind this one stay for the resumed session.
        outboxBytes_ -= outbox_.front()->size();
        outbox_.pop_front();
    }
    outboxInFlight_ = false;
    AbortSocket();
    keepAliveTimer_.cancel();
    if (config_.reconnectionSeconds <= 0 || session_.empty())
        return Lose(error);
    phase_ = Phase::Retrying;
    resuming_ = true;
    // Set once per drop and shared by all its attempts, so failed attempts do not lengthen the
    // window.
    retryDeadline_ = Clock::now() + Seconds(config_.reconnectionSeconds);
    backoff_ = kFirstBackoff;
    lastRetryError_ = error;
    core::Log::Info(kDomain, "connection dropped (" + error + "), trying to restore it");
    SocketEvent event;
    event.type = SocketEventType::ConnectionRetry;
    event.reason = error;
    // Sent once per drop, before the first attempt; later attempts are not reported one by one.
    Emit(std::move(event), -1, true);
    BeginResumeAttempt();
}

void SocketLink::ScheduleRetry(const std::string& error) {
    AbortSocket();
    lastRetryError_ = error;
    const auto remaining = retryDeadline_ - Clock::now();
    if (remaining <= Clock::duration::zero())
        return Lose("reconnection failed: " + error);
    phase_ = Phase::Retrying;
    // The last wait ends at the deadline, so the window is used to its end.
    retryTimer_.expires_after(std::min<Clock::duration>(backoff_, remaining));
    // The waits run 100, 200, 400, 800 and then 1000 ms each, unless the deadline cuts one short.
    backoff_ = std::min(backoff_ * 2, kMaxBackoff);
    retryTimer_.async_wait([this](const asio::error_code& ec) {
        // The phase is tested as well, since a Start or Close may have run after this handler was
        // queued.
        if (!ec && phase_ == Phase::Retrying)
            BeginResumeAttempt();
    });
}

void SocketLink::BeginResumeAttempt() {
    const auto remaining = std::chrono::duration<double>(retryDeadline_ - Clock::now()).count();
    if (remaining <= 0)
        return Lose("reconnection failed: " + lastRetryError_);
    phase_ = Phase::Connecting;
    // An attempt may not outlast the window: with a timeout of 5 seconds and 1.5 left, it gets
    // 1.5.
    BeginAttempt(std::min(config_.connectTimeoutSeconds, remaining));
}

// The final end of an established session: the id and the outbox are cleared, so only a new Start
// connects again.
void SocketLink::Lose(const std::string& reason) {
    AbortSocket();
    ResetSession();
    phase_ = Phase::Idle;
    SocketEvent event;
    event.type = SocketEventType::ConnectionLost;
    event.reason = reason;
    event.error = reason;
    Emit(std::move(event), -1, true);
}

void SocketLink::ProtocolError(const std::string& what) {
    core::Log::Warning(kDomain, "protocol error from " + config_.host + ": " + what);
    // During a resume the listeners have already had a successful Connection, so the end is a
    // ConnectionLost and not a failed Connection.
    if (phase_ == Phase::Connected || resuming_)
        return Lose("protocol error: " + what);
    FailConnect("protocol error: " + what);
}

void SocketLink::DoKill() {
    if (phase_ == Phase::Connected) {
        wire_->channel->Reset();
        // Handled like a real drop, so the session may still be resumed. In Idle and Retrying a
        // kill has no effect.
        return Dropped("connection killed");
    }
    if (phase_ == Phase::Connecting || phase_ == Phase::Handshaking)
        AttemptFailed("connection killed");
}

void SocketLink::DoClose() {
    if (phase_ == Phase::Connected && wire_) {
        // The wire leaves the link, which is free for a new connection at once; the Bye goes
        // out after the write in flight, and the grace timer closes a wire that cannot write.
        auto wire = wire_;
        // Taken from the link before AbortSocket runs below, which would otherwise abort the
        // channel under the Bye.
        wire_.reset();
        wire->closing = true;
        auto timer = std::make_shared<asio::steady_timer>(io_, kByeGrace);
        // The handler owns both the timer and the wire. Nothing cancels it, so a graceful close
        // keeps the loop busy for 250 ms, within Shutdown's default grace of 500.
        timer->async_wait([wire, timer](const asio::error_code& ec) {
            if (ec)
                return;
            wire->channel->Abort();
        });
        // With a write in flight, its completion handler sees closing and sends the Bye instead,
        // so the two frames do not overlap.
        if (!wire->writing)
            SendBye(wire);
    }
    // For a wire handed over above this only moves the attempt number on; in other phases it cuts
    // the socket at once. No event is emitted either way.
    AbortSocket();
    ResetSession();
    phase_ = Phase::Idle;
}

void SocketLink::SendBye(const std::shared_ptr<Wire>& wire) {
    // The grace timer or a failure may have closed the channel while the last write was pending.
    if (!wire->channel->IsOpen())
        return;
    wire->writing = true;
    wire->channel->Write(FrameOf(SocketMessageKind::Bye, {}),
                         [wire](const std::string&, size_t) { wire->channel->Shutdown(); });
}

void SocketLink::AbortSocket() {
    // Raised before the channel is aborted, so a handler set off by the abort already finds itself
    // out of date.
    ++attempt_;
    attemptTimer_.cancel();
    if (wire_) {
        if (wire_->channel)
            wire_->channel->Abort();
        wire_.reset();
    }
    // The old read's handler returns before clearing this, so it is cleared here; otherwise the
    // next connection would never read.
    reading_ = false;
    readPaused_ = false;
}

// Clears what belongs to one session; config_, tunnel_ and the lag settings stay. Callers pair it
// with AbortSocket, since a current write handler expects its frame at the outbox's front.
void SocketLink::ResetSession() {
    session_.clear();
    resuming_ = false;
    retryTimer_.cancel();
    keepAliveTimer_.cancel();
    outbox_.clear();
    outboxBytes_ = 0;
    outboxInFlight_ = false;
}

void SocketLink::StartKeepAlive() {
    if (!lagMonitor_ || phase_ != Phase::Connected)
        return;
    const uint64_t attempt = attempt_;
    keepAliveTimer_.expires_after(Seconds(lagIntervalSeconds_));
    keepAliveTimer_.async_wait([this, attempt](const asio::error_code& ec) {
        if (ec || attempt != attempt_ || phase_ != Phase::Connected)
            return;
        SocketObject body;
        body.PutLong("t", NowMs());
        // Queued behind the waiting requests with the time already taken, so the measured lag
        // includes the wait in the outbox.
        Enqueue(FrameOf(SocketMessageKind::KeepAlive, body));
        // If that request overflowed the queue the link is now Idle, and this call sees the phase
        // and stops the pings.
        StartKeepAlive();
    });
}

void SocketLink::Emit(SocketEvent event, int roomId, bool control) {
    if (debug_)
        core::Log::Info(kDomain, std::string("event ") + SocketEventTypeName(event.type));
    // Stamped with the generation of the start being served, so the queue discards it if the
    // caller has moved on.
    const bool room = queue_->Push(QueuedSocketEvent{generation_, std::move(event), roomId});
    // Control events never hold reading back: they are few and end or restart a connection.
    if (!room && !control && !readPaused_) {
        // The event itself is queued already; only further reads are held back. The queue's flag
        // lets the other thread learn that ResumeReading is needed.
        readPaused_ = true;
        queue_->SetReaderPaused();
    }
}

}  // namespace platform
