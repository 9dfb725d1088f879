/*
 * Moves frames between one client's stream and the server, with reading and writing running side
 * by side. Bytes read are fed to a frame reader; each whole message passes the rate limit in
 * Deliver and goes to the owner, and the next read starts only after that. Output enters through
 * Send, is counted against the backlog limit, and leaves in gathered writes, one at a time. The
 * closing paths all end in Finish, which tells the owner once. Pending callbacks hold a shared
 * pointer to the connection, so each checks the closed state before going on.
 */
#include "server/socket/SocketConnection.h"

#include <optional>

#include "core/Log.h"

namespace server {

namespace {

// Size of the buffer that each stream connection allocates once and reuses. It does not limit a
// frame: a longer one is put together by reader_ over several reads.
constexpr size_t kReadChunk = 16 * 1024;
// Frames written by one gathered write at most.
constexpr size_t kMaxGather = 64;

// Asking for the remote address fails when the peer has already gone; the log name is then built
// from the id, such as "connection 7".
std::string PeerOf(asio::ip::tcp::socket& socket, uint64_t id) {
    asio::error_code ec;
    const auto endpoint = socket.remote_endpoint(ec);
    return ec ? "connection " + std::to_string(id)
              : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// Frames read from a byte stream: a plain socket or a TLS stream over one.
template <class Stream>
class SocketStreamConnection final : public SocketConnection {
public:
    // The extra arguments build the stream itself: the socket alone for plain TCP, the socket and
    // the TLS context for TLS.
    template <class... StreamArgs>
    SocketStreamConnection(uint64_t id, std::string peer, Limits limits,
                           SocketConnectionOwner& owner, std::string logDomain,
                           StreamArgs&&... streamArgs)
        : SocketConnection(id, std::move(peer), limits, owner, std::move(logDomain)),
          stream_(std::forward<StreamArgs>(streamArgs)...),
          readBuffer_(kReadChunk) {
        asio::error_code ignored;
        stream_.lowest_layer().set_option(asio::ip::tcp::no_delay(true), ignored);
    }

    void Start() override {
        if constexpr (std::is_same_v<Stream, asio::ip::tcp::socket>) {
            Read();
        } else {
            // The captured pointer keeps the connection alive until the handshake ends, even if
            // the owner lets go of it meanwhile.
            stream_.async_handshake(
                asio::ssl::stream_base::server, [self = Self()](const asio::error_code& error) {
                    // The connection may have been closed while the handshake was running; its end
                    // was reported then, so there is nothing left to do.
                    if (self->closed_ || self->closing_)
                        return;
                    if (error) {
                        core::Log::Info(self->logDomain_, "TLS handshake with " + self->peer_ +
                                                              " failed: " + error.message());
                        self->Close("TLS handshake failed");
                        return;
                    }
                    self->Read();
                });
        }
    }

private:
    // Works only once a shared_ptr owns the object, so it cannot be used in the constructor;
    // reading therefore begins in Start.
    std::shared_ptr<SocketStreamConnection> Self() {
        return std::static_pointer_cast<SocketStreamConnection>(shared_from_this());
    }

    void Read() {
        if (closed_ || closing_)
            return;
        // One read is outstanding at a time. OnRead asks for the next after it has used up this
        // chunk, so readBuffer_ is not overwritten while its bytes are needed.
        stream_.async_read_some(asio::buffer(readBuffer_),
                                [self = Self()](const asio::error_code& error, size_t bytes) {
                                    self->OnRead(error, bytes);
                                });
    }

    void OnRead(const asio::error_code& error, size_t bytes) {
        if (closed_ || closing_)
            return;
        if (error) {
            // A TLS peer that drops TCP without the closing TLS message gives stream_truncated; it
            // is reported as an ordinary close, not as a read error.
            const bool eof =
                error == asio::error::eof || error == asio::ssl::error::stream_truncated;
            Close(eof ? "closed by the peer" : "read failed: " + error.message());
            return;
        }
        try {
            reader_.Feed(std::span<const uint8_t>(readBuffer_.data(), bytes));
            // One chunk may hold several frames, or only part of one. The state is checked on each
            // round because handling a message can close the connection; a partial frame waits in
            // reader_ for more bytes.
            while (!closed_ && !closing_) {
                std::optional<platform::SocketMessage> message = reader_.Next();
                if (!message || !Deliver(std::move(*message)))
                    break;
            }
        } catch (const platform::SocketDataError& e) {
            core::Log::Warning(logDomain_,
                               "malformed frame from " + peer_ + ": " + e.what() + ": closing");
            CloseForFault("malformed frame");
            return;
        }
        Read();
    }

    void Flush() override {
        // Two writes on one stream must not overlap, or their bytes could mix. While one is
        // running, new frames stay in queue_ and the completion handler calls Flush again.
        if (writing_ || closed_ || queue_.empty())
            return;
        writing_ = true;
        std::vector<asio::const_buffer> buffers;
        while (!queue_.empty() && inFlight_.size() < kMaxGather) {
            // The buffers only point at the frames' bytes, so inFlight_ holds the frames until the
            // write ends. With 100 frames queued, the first write takes 64 and the next 36.
            buffers.push_back(asio::buffer(*queue_.front()));
            inFlight_.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
        asio::async_write(stream_, buffers, [self = Self()](const asio::error_code& error, size_t) {
            self->writing_ = false;
            // Bytes being written still count as pending and are released only here, before the
            // closed check, so the count is right after a close too. Close itself subtracts only
            // what is still in queue_.
            for (const Frame& f : self->inFlight_)
                self->pendingBytes_ -= f->size();
            self->inFlight_.clear();
            if (self->closed_)
                return;
            if (error) {
                self->Close("write failed: " + error.message());
                return;
            }
            // The end of a CloseAfterFlush: the socket closes only when the last batch has been
            // written.
            if (self->queue_.empty() && self->closing_) {
                self->Finish(self->closeReason_);
                return;
            }
            self->Flush();
        });
    }

    // Closing the socket makes outstanding reads and writes complete with an error; their handlers
    // then find closed_ set and return.
    void CloseTransport() override {
        asio::error_code ignored;
        stream_.lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream_.lowest_layer().close(ignored);
    }

    Stream stream_;
    platform::SocketFrameReader reader_;
    std::vector<uint8_t> readBuffer_;
    std::vector<Frame> inFlight_;
};

}  // namespace

std::shared_ptr<SocketConnection> MakeSocketStreamConnection(asio::ip::tcp::socket socket,
                                                             asio::ssl::context* tls, uint64_t id,
                                                             SocketConnection::Limits limits,
                                                             SocketConnectionOwner& owner,
                                                             std::string logDomain) {
    // The address must be read before the socket is moved into the stream below.
    std::string peer = PeerOf(socket, id);
    if (tls) {
        return std::make_shared<SocketStreamConnection<asio::ssl::stream<asio::ip::tcp::socket>>>(
            id, std::move(peer), limits, owner, std::move(logDomain), std::move(socket), *tls);
    }
    return std::make_shared<SocketStreamConnection<asio::ip::tcp::socket>>(
        id, std::move(peer), limits, owner, std::move(logDomain), std::move(socket));
}

SocketConnection::SocketConnection(uint64_t id, std::string peer, Limits limits,
                                   SocketConnectionOwner& owner, std::string logDomain)
    : id_(id),
      limits_(limits),
      owner_(owner),
      logDomain_(std::move(logDomain)),
      peer_(std::move(peer)) {
    waitingSince_ = lastInput_ = windowStart_ = Clock::now();
}

// Counts in windows of at least one second; the first frame after a window has run out opens a new
// one. With a limit of 2000, the 2000th frame of a window passes and the 2001st gives false.
bool SocketConnection::CountFrame() {
    const auto now = Clock::now();
    if (now - windowStart_ >= std::chrono::seconds(1)) {
        windowStart_ = now;
        framesInWindow_ = 0;
    }
    return ++framesInWindow_ <= limits_.maxFramesPerSecond;
}

bool SocketConnection::Deliver(platform::SocketMessage message) {
    if (closed_ || closing_)
        return false;
    if (!CountFrame()) {
        core::Log::Warning(logDomain_, peer_ + " sent more than " +
                                           std::to_string(limits_.maxFramesPerSecond) +
                                           " frames in a second: closing");
        // A flood is a fault of the client's, like a malformed frame: no resume is kept for it.
        CloseForFault("too many frames");
        return false;
    }
    Touch();
    owner_.OnMessage(*this, std::move(message));
    // The owner may have closed the connection while handling the message; false tells the read
    // loop to stop.
    return !closed_ && !closing_;
}

bool SocketConnection::Send(Frame frame) {
    if (closed_ || closing_ || !frame) {
        return false;
    }
    // The sum includes frames being written. With a limit of 4194304 bytes and 4194000 pending, a
    // frame of 304 bytes still fits and one of 305 closes the connection.
    if (pendingBytes_ + frame->size() > limits_.maxPendingOutputBytes) {
        core::Log::Warning(logDomain_, peer_ + " does not read its output (" +
                                           std::to_string(pendingBytes_) +
                                           " bytes waiting): closing");
        Close("output backlog");
        return false;
    }
    pendingBytes_ += frame->size();
    queue_.push_back(std::move(frame));
    Flush();
    return true;
}

void SocketConnection::CloseAfterFlush(const std::string& reason) {
    if (closed_ || closing_) {
        return;
    }
    closing_ = true;
    closeReason_ = reason;
    closingSince_ = Clock::now();
    // With no write running and nothing queued, no completion handler will come to finish the
    // close, so it is done here.
    if (!writing_ && queue_.empty()) {
        Finish(reason);
    }
}

// Also works during CloseAfterFlush and cuts it short: closing_ does not stop it, only closed_
// does.
void SocketConnection::Close(const std::string& reason) {
    if (closed_) {
        return;
    }
    for (Frame& f : queue_) {
        pendingBytes_ -= f->size();
        // Must happen before Finish, whose OnClosed call is the owner's first chance to take the
        // unsent frames.
        if (IsTunnel()) {
            unsent_.push_back(std::move(f));
        }
    }
    queue_.clear();
    Finish(reason);
}

void SocketConnection::CloseForFault(const std::string& reason) {
    if (!closed_) {
        // Set before Close, because the owner is told within that call and may ask ClosedForFault
        // there. A connection already closed keeps the flag it had.
        fault_ = true;
    }
    Close(reason);
}

void SocketConnection::Finish(const std::string& reason) {
    if (closed_) {
        return;
    }
    // Set before the calls below, so that a Close made from within OnClosed returns at once and
    // the owner is not told twice.
    closed_ = true;
    CloseTransport();
    owner_.OnClosed(*this, reason);
}

}  // namespace server
