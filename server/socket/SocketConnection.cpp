#include "server/socket/SocketConnection.h"

#include "core/Log.h"

namespace server {

namespace {

constexpr size_t kReadChunk = 16 * 1024;
// Frames written by one gathered write at most.
constexpr size_t kMaxGather = 64;

}  // namespace

SocketConnection::SocketConnection(asio::ip::tcp::socket socket, uint64_t id, Limits limits,
                                   SocketConnectionOwner& owner, std::string logDomain)
    : socket_(std::move(socket)),
      id_(id),
      limits_(limits),
      owner_(owner),
      logDomain_(std::move(logDomain)),
      readBuffer_(kReadChunk) {
    asio::error_code ec;
    const auto endpoint = socket_.remote_endpoint(ec);
    peer_ = ec ? "connection " + std::to_string(id_)
               : endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
    waitingSince_ = lastInput_ = windowStart_ = Clock::now();
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
}

void SocketConnection::Start() {
    Read();
}

void SocketConnection::Read() {
    if (closed_ || closing_) {
        return;
    }
    socket_.async_read_some(
        asio::buffer(readBuffer_),
        [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
            self->OnRead(error, bytes);
        });
}

bool SocketConnection::CountFrame() {
    const auto now = Clock::now();
    if (now - windowStart_ >= std::chrono::seconds(1)) {
        windowStart_ = now;
        framesInWindow_ = 0;
    }
    return ++framesInWindow_ <= limits_.maxFramesPerSecond;
}

void SocketConnection::OnRead(const asio::error_code& error, size_t bytes) {
    if (closed_ || closing_) {
        return;
    }
    if (error) {
        Close(error == asio::error::eof ? "closed by the peer" : "read failed: " + error.message());
        return;
    }
    lastInput_ = Clock::now();
    try {
        reader_.Feed(std::span<const uint8_t>(readBuffer_.data(), bytes));
        while (!closed_ && !closing_) {
            std::optional<platform::SocketMessage> message = reader_.Next();
            if (!message) {
                break;
            }
            if (!CountFrame()) {
                core::Log::Warning(logDomain_, peer_ + " sent more than " +
                                                   std::to_string(limits_.maxFramesPerSecond) +
                                                   " frames in a second: closing");
                Close("too many frames");
                return;
            }
            owner_.OnMessage(*this, std::move(*message));
        }
    } catch (const platform::SocketDataError& e) {
        core::Log::Warning(logDomain_,
                           "malformed frame from " + peer_ + ": " + e.what() + ": closing");
        Close("malformed frame");
        return;
    }
    Read();
}

bool SocketConnection::Send(Frame frame) {
    if (closed_ || closing_ || !frame) {
        return false;
    }
    if (pendingBytes_ + frame->size() > limits_.maxPendingOutputBytes) {
        core::Log::Warning(logDomain_, peer_ + " does not read its output (" +
                                           std::to_string(pendingBytes_) +
                                           " bytes waiting): closing");
        Close("output backlog");
        return false;
    }
    pendingBytes_ += frame->size();
    queue_.push_back(std::move(frame));
    Write();
    return true;
}

void SocketConnection::Write() {
    if (writing_ || closed_ || queue_.empty()) {
        return;
    }
    writing_ = true;
    std::vector<asio::const_buffer> buffers;
    while (!queue_.empty() && inFlight_.size() < kMaxGather) {
        buffers.push_back(asio::buffer(*queue_.front()));
        inFlight_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
    asio::async_write(socket_, buffers,
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                          self->writing_ = false;
                          for (const Frame& f : self->inFlight_) {
                              self->pendingBytes_ -= f->size();
                          }
                          self->inFlight_.clear();
                          if (self->closed_) {
                              return;
                          }
                          if (error) {
                              self->Close("write failed: " + error.message());
                              return;
                          }
                          if (self->queue_.empty() && self->closing_) {
                              self->Finish(self->closeReason_);
                              return;
                          }
                          self->Write();
                      });
}

void SocketConnection::CloseAfterFlush(const std::string& reason) {
    if (closed_ || closing_) {
        return;
    }
    closing_ = true;
    closeReason_ = reason;
    closingSince_ = Clock::now();
    if (!writing_ && queue_.empty()) {
        Finish(reason);
    }
}

void SocketConnection::Close(const std::string& reason) {
    if (closed_) {
        return;
    }
    for (const Frame& f : queue_) {
        pendingBytes_ -= f->size();
    }
    queue_.clear();
    Finish(reason);
}

void SocketConnection::Finish(const std::string& reason) {
    if (closed_) {
        return;
    }
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    owner_.OnClosed(*this, reason);
}

}  // namespace server
