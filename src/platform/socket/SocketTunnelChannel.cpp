/*
 * Carries a byte stream over a series of short HTTP POST requests. Write queues frames in tx,
 * Exchange packs them into a request, ReadResponse collects the answer, and Answered appends its
 * frames to rx, serves a waiting read and picks the next step: another exchange, a close or a
 * timed poll. The exchanging flag keeps a single request in flight. The state is shared with the
 * callbacks by shared_ptr and has no lock, so calls and io_context handlers must not run at the
 * same time.
 */
#include "platform/socket/SocketTunnelChannel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/socket/wire/SocketTunnel.h"

namespace platform {

namespace {

// Frames written but not yet sent, and frames received but not yet read, past which the
// channel holds back: writes wait, polls pause.
constexpr size_t kMaxPendingBytes = 1024 * 1024;
// A server's error text, as far as it is safe to log: printable ASCII, one line, short.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 120)) {
        if (c == '\r' || c == '\n')
            break;
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out;
}

}  // namespace

// Lives apart from the channel so that callbacks still in flight can hold it after the channel is
// destroyed.
struct SocketTunnelChannel::State : std::enable_shared_from_this<State> {
    State(asio::io_context& io, Settings s)
        : io(io), settings(std::move(s)), pollTimer(io), exchangeTimer(io) {}

    asio::io_context& io;
    Settings settings;
    asio::steady_timer pollTimer;
    asio::steady_timer exchangeTimer;

    std::string id;  // empty until the server opened the tunnel
    // The number of the next request: Open goes out as 0, its answer sets 1, and each later
    // accepted answer adds one.
    uint32_t seq = 0;
    std::deque<Bytes> tx;
    size_t txBytes = 0;
    std::deque<IoHandler> waitingWrites;  // completed once tx is below the cap
    std::vector<uint8_t> rx;
    // Bytes of rx before this offset were already read. They are dropped once the reader has
    // caught up with the whole buffer.
    size_t rxAt = 0;
    std::span<uint8_t> readBuffer;
    IoHandler pendingRead;
    OpenHandler openDone;
    std::string error;  // sticky once set
    bool serverClosed = false;
    bool aborted = false;
    bool shuttingDown = false;
    bool exchanging = false;
    // Set when unread data stopped the exchanges; DeliverRead clears it and starts them again.
    bool pollPaused = false;

    std::shared_ptr<SocketStreamChannel> http;
    std::vector<uint8_t> response;
    std::optional<SocketTunnelHttpHead> head;
    // A member because ReadSome fills it after ReadResponse has returned.
    std::array<uint8_t, 16 * 1024> chunk{};

    // Handlers run later from the io_context, never inside the call that completes them, so a
    // handler may call back into the channel without meeting half-changed state.
    void Post(std::function<void()> f) { asio::post(io, std::move(f)); }

    size_t RxLeft() const { return rx.size() - rxAt; }

    void Exchange(SocketTunnelOp op) {
        if (exchanging || aborted || !error.empty())
            return;
        // Open and Close are not held back by unread data, so a slow reader cannot block a
        // shutdown.
        if (op == SocketTunnelOp::Exchange && RxLeft() > kMaxPendingBytes) {
            pollPaused = true;  // the reader catches up first; reading resumes the exchanges
            return;
        }
        exchanging = true;
        pollTimer.cancel();
        std::vector<std::vector<uint8_t>> frames;
        size_t bytes = 0;
        // Takes whole frames in order while they fit the limit; the rest stay in tx, and Answered
        // starts another exchange for them at once.
        while (!tx.empty() && bytes + tx.front()->size() <= kMaxSocketTunnelFrameBytes) {
            bytes += tx.front()->size();
            txBytes -= tx.front()->size();
            frames.push_back(*tx.front());
            tx.pop_front();
        }
        // Taking frames out of tx may have brought it below the cap. A write therefore completes
        // when its frame is queued or taken, not when the server has it.
        ReleaseWrites();
        const std::vector<uint8_t> body =
            EncodeSocketTunnelRequest(op, id, op == SocketTunnelOp::Open ? 0 : seq, frames);
        std::string requestHead = "POST /socket-tunnel/" + std::to_string(settings.socketPort) +
                                  " HTTP/1.1\r\nHost: " + HostHeader() +
                                  "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        // Shared ownership keeps the bytes alive until the connection is open and they can be
        // written.
        auto request =
            std::make_shared<std::vector<uint8_t>>(requestHead.begin(), requestHead.end());
        request->insert(request->end(), body.begin(), body.end());

        response.clear();
        head.reset();
        // A new channel per request also marks the exchange: each callback compares its own http
        // with the member and does nothing when they differ, so late events of an ended exchange
        // are ignored.
        http = std::make_shared<SocketStreamChannel>(io, settings.host, settings.tunnelPort,
                                                     settings.tls);
        // One deadline covers connecting, sending and reading the whole answer; it is not extended
        // as data arrives.
        exchangeTimer.expires_after(settings.exchangeTimeout);
        exchangeTimer.async_wait(
            [self = shared_from_this(), http = http](const asio::error_code& ec) {
                if (!ec && self->http == http)
                    self->Fail("tunnel: request timed out", true);
            });
        http->Open([self = shared_from_this(), http = http, request, op](const std::string& e,
                                                                         bool network) {
            if (self->http != http)
                return;
            if (!e.empty())
                return self->Fail("tunnel: " + e, network);
            http->Write(request, [self, http, op](const std::string& we, size_t) {
                if (self->http != http)
                    return;
                if (!we.empty())
                    return self->Fail("tunnel: " + we, false);
                self->ReadResponse(op);
            });
        });
    }

    std::string HostHeader() const {
        // A colon means an IPv6 literal, which needs brackets to set it apart from the port: ::1
        // with port 8080 gives [::1]:8080.
        const bool v6 = settings.host.find(':') != std::string::npos;
        return (v6 ? "[" + settings.host + "]" : settings.host) + ":" +
               std::to_string(settings.tunnelPort);
    }

    void ReadResponse(SocketTunnelOp op) {
        http->ReadSome(
            chunk, [self = shared_from_this(), http = http, op](const std::string& e, size_t n) {
                if (self->http != http)
                    return;
                // The bytes are stored before the error is looked at, so an answer whose last part
                // arrives together with the end of the connection still counts as complete.
                self->response.insert(self->response.end(), self->chunk.begin(),
                                      self->chunk.begin() + static_cast<std::ptrdiff_t>(n));
                // The head is parsed once; after it only the body's length is awaited.
                if (!self->head) {
                    try {
                        self->head = ParseSocketTunnelHttpHead(
                            std::string_view(reinterpret_cast<const char*>(self->response.data()),
                                             self->response.size()));
                    } catch (const SocketDataError& bad) {
                        return self->Fail(bad.what(), false);
                    }
                }
                // Completion goes by length, not by the server closing: with bodyStart 100 and
                // contentLength 40, the answer is whole at 140 bytes.
                if (self->head &&
                    self->response.size() >= self->head->bodyStart + self->head->contentLength)
                    return self->Answered(op, *self->head);
                if (!e.empty())
                    return self->Fail("tunnel: the answer was cut short (" + e + ")", false);
                self->ReadResponse(op);
            });
    }

    void Answered(SocketTunnelOp op, const SocketTunnelHttpHead& head) {
        exchangeTimer.cancel();
        http->Abort();
        // The running callback holds its own copy of http, so the channel is not destroyed
        // underneath it here.
        http.reset();
        exchanging = false;
        // body and head refer to members that the next Exchange clears, so both must be used up
        // before DeliverRead or anything else that can start one.
        const std::span<const uint8_t> body(response.data() + head.bodyStart, head.contentLength);
        if (head.status != 200) {
            return Fail("tunnel: HTTP " + std::to_string(head.status) + ": " +
                            Printable(std::string_view(reinterpret_cast<const char*>(body.data()),
                                                       body.size())),
                        false);
        }
        SocketTunnelResponse answer;
        try {
            answer = DecodeSocketTunnelResponse(body);
        } catch (const SocketDataError& bad) {
            return Fail(std::string("protocol error: ") + bad.what(), false);
        }
        if (op == SocketTunnelOp::Open) {
            id = answer.id;
            seq = 1;
        } else if (answer.id != id) {
            return Fail("protocol error: tunnel: the answer of another connection", false);
        } else {
            ++seq;
        }
        if (rxAt == rx.size()) {
            rx.clear();
            rxAt = 0;
        }
        rx.insert(rx.end(), answer.frames.begin(), answer.frames.end());
        // Frames that came with the closing answer are already in rx, and DeliverRead hands those
        // out before it reports the close.
        serverClosed = serverClosed || answer.closed;
        if (op == SocketTunnelOp::Open && openDone) {
            // Moved out and set to null, since a moved-from std::function has no specified content
            // and openDone is tested again later.
            auto done = std::move(openDone);
            openDone = nullptr;
            Post([done] { done({}, false); });
        }
        DeliverRead();
        if (answer.closed || op == SocketTunnelOp::Close)
            return;
        // Shutdown may have come while this exchange was running, when its own Close could not
        // start; it is sent now.
        if (shuttingDown)
            return Exchange(SocketTunnelOp::Close);
        if (!tx.empty() || !answer.frames.empty())
            return Exchange(SocketTunnelOp::Exchange);  // more may be waiting on either side
        SchedulePoll();
    }

    void SchedulePoll() {
        if (aborted || exchanging || !error.empty() || serverClosed)
            return;
        if (RxLeft() > kMaxPendingBytes) {
            pollPaused = true;  // the reader catches up first
            return;
        }
        pollTimer.expires_after(settings.pollInterval);
        pollTimer.async_wait([self = shared_from_this()](const asio::error_code& ec) {
            // Cancelling the timer arrives here as an error and starts nothing.
            if (!ec)
                self->Exchange(SocketTunnelOp::Exchange);
        });
    }

    // Completes the waiting read with the first that applies: buffered bytes, the error, the
    // server's close. With none of them the handler is put back. An error thus reaches the reader
    // after the data received before it. With 10000 bytes buffered and a 4096-byte buffer, three
    // reads get 4096, 4096 and 1808.
    void DeliverRead() {
        if (!pendingRead)
            return;
        IoHandler done = std::move(pendingRead);
        pendingRead = nullptr;
        if (RxLeft() > 0) {
            const size_t n = std::min(readBuffer.size(), RxLeft());
            std::memcpy(readBuffer.data(), rx.data() + rxAt, n);
            rxAt += n;
            Post([done, n] { done({}, n); });
            // The reader is back under the cap: queued frames go out at once, otherwise the usual
            // poll interval applies.
            if (pollPaused && RxLeft() <= kMaxPendingBytes) {
                pollPaused = false;
                if (tx.empty())
                    SchedulePoll();
                else
                    Exchange(SocketTunnelOp::Exchange);
            }
        } else if (!error.empty()) {
            Post([done, e = error] { done(e, 0); });
        } else if (serverClosed) {
            Post([done] { done("connection closed by the server", 0); });
        } else {
            pendingRead = std::move(done);
        }
    }

    void ReleaseWrites() {
        // After an error all waiting writes are released with it, whatever the queue holds.
        while (!waitingWrites.empty() && (txBytes <= kMaxPendingBytes || !error.empty())) {
            IoHandler done = std::move(waitingWrites.front());
            waitingWrites.pop_front();
            Post([done, e = error] { done(e, 0); });
        }
    }

    // The first error is kept and later ones are ignored. The network flag goes to the Open
    // handler alone; reads and writes get just the text.
    void Fail(const std::string& text, bool network) {
        if (aborted || !error.empty())
            return;
        // Set before Stop and the deliveries, because DeliverRead and ReleaseWrites take the error
        // from here.
        error = text;
        Stop();
        if (openDone) {
            auto done = std::move(openDone);
            openDone = nullptr;
            Post([done, text, network] { done(text, network); });
            return;
        }
        DeliverRead();
        ReleaseWrites();
    }

    void Stop() {
        pollTimer.cancel();
        exchangeTimer.cancel();
        if (http) {
            http->Abort();
            // With http null, callbacks of the cancelled request no longer match and return early.
            http.reset();
        }
        exchanging = false;
    }

    // Unlike Fail, this drops the Open handler without calling it. An earlier error text is kept,
    // and repeated calls do nothing.
    void Abort() {
        if (aborted)
            return;
        if (error.empty())
            error = "connection closed";
        aborted = true;
        Stop();
        openDone = nullptr;
        // As a closed socket does: what was pending ends with an error.
        if (pendingRead) {
            Post([done = std::move(pendingRead), e = error] { done(e, 0); });
            pendingRead = nullptr;
        }
        ReleaseWrites();
    }
};

SocketTunnelChannel::SocketTunnelChannel(asio::io_context& io, Settings settings)
    : state_(std::make_shared<State>(io, std::move(settings))) {}

SocketTunnelChannel::~SocketTunnelChannel() {
    // A pending read or write still gets its error afterwards, posted to the io_context, so its
    // handler must not rely on the channel.
    state_->Abort();
}

void SocketTunnelChannel::Open(OpenHandler done) {
    state_->openDone = std::move(done);
    state_->Exchange(SocketTunnelOp::Open);
}

// One read at a time: a second call replaces the buffer and handler of the first. The buffer has
// to stay valid until the handler runs.
void SocketTunnelChannel::ReadSome(std::span<uint8_t> buffer, IoHandler done) {
    State& s = *state_;
    s.readBuffer = buffer;
    s.pendingRead = std::move(done);
    s.DeliverRead();
}

void SocketTunnelChannel::Write(Bytes bytes, IoHandler done) {
    State& s = *state_;
    if (!s.error.empty()) {
        s.Post([done, e = s.error] { done(e, 0); });
        return;
    }
    const size_t size = bytes->size();
    s.txBytes += size;
    s.tx.push_back(std::move(bytes));
    // With 1000000 bytes queued, a write of 100000 passes the cap of 1048576 and waits until an
    // exchange takes enough frames.
    if (s.txBytes <= kMaxPendingBytes)
        s.Post([done, size] { done({}, size); });
    else
        s.waitingWrites.push_back(std::move(done));
    // Before the tunnel has an id the frame just stays queued; Answered sends it after the answer
    // to Open.
    if (!s.id.empty())
        s.Exchange(SocketTunnelOp::Exchange);
}

void SocketTunnelChannel::Shutdown() {
    State& s = *state_;
    // A Close request needs an open tunnel with a working server side; otherwise there is nobody
    // to tell and the channel ends at once.
    if (s.aborted || !s.error.empty() || s.id.empty() || s.serverClosed)
        return s.Abort();
    s.shuttingDown = true;
    // Does nothing while an exchange is running; shuttingDown then makes Answered send the Close.
    // Queued frames that fit go along with it.
    s.Exchange(SocketTunnelOp::Close);
}

void SocketTunnelChannel::Abort() {
    state_->Abort();
}

void SocketTunnelChannel::Reset() {
    state_->Abort();
}

// Already true before Open has finished: it says that nothing has ended the channel, not that the
// server has answered.
bool SocketTunnelChannel::IsOpen() const {
    return !state_->aborted && state_->error.empty() && !state_->serverClosed;
}

}  // namespace platform
