#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

namespace platform {

// A byte stream to a server that SocketLink reads and writes frames through: a TCP connection,
// the same over TLS, or the HTTP tunnel. Handlers are always called later, on the io_context's
// thread, never from inside the call that starts the operation.
class SocketChannel {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    // error empty: connected. networkFailure: the server could not be reached at all (refused,
    // unreachable, timed out), so another way to it may get through.
    using OpenHandler = std::function<void(const std::string& error, bool networkFailure)>;
    using IoHandler = std::function<void(const std::string& error, size_t bytes)>;

    virtual ~SocketChannel() = default;
    virtual void Open(OpenHandler done) = 0;
    // At least one byte, or an error ("connection closed by the server" at the end).
    virtual void ReadSome(std::span<uint8_t> buffer, IoHandler done) = 0;
    // One write at a time.
    virtual void Write(Bytes bytes, IoHandler done) = 0;
    // After the last write: ends the connection politely.
    virtual void Shutdown() = 0;
    // Closes at once; pending operations end with an error.
    virtual void Abort() = 0;
    // As a network failure would: a TCP reset.
    virtual void Reset() = 0;
    virtual bool IsOpen() const = 0;
};

// TCP, with TLS when a context is given.
class SocketStreamChannel final : public SocketChannel {
public:
    SocketStreamChannel(asio::io_context& io, std::string host, int port,
                        std::shared_ptr<asio::ssl::context> tls);
    void Open(OpenHandler done) override;
    void ReadSome(std::span<uint8_t> buffer, IoHandler done) override;
    void Write(Bytes bytes, IoHandler done) override;
    void Shutdown() override;
    void Abort() override;
    void Reset() override;
    bool IsOpen() const override;

private:
    asio::ip::tcp::socket& Socket();
    void Connected(const OpenHandler& done);

    asio::io_context& io_;
    std::string host_;
    int port_;
    std::shared_ptr<asio::ssl::context> tlsContext_;
    asio::ip::tcp::resolver resolver_;
    std::optional<asio::ip::tcp::socket> plain_;
    std::optional<asio::ssl::stream<asio::ip::tcp::socket>> tls_;
    bool aborted_ = false;
};

}  // namespace platform
