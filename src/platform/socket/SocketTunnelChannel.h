#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/socket/SocketChannel.h"

namespace platform {

// The socket protocol's frames over HTTP, for networks that let no socket through
// (docs/socket-protocol.md, "The HTTP tunnel"). Each exchange is one POST on a connection of
// its own: the frames written since the last one go out in its body, the server's frames come
// back in the answer. One exchange at a time, so order is kept both ways; a write starts one
// at once, and the channel polls at its interval while it has nothing to send.
class SocketTunnelChannel final : public SocketChannel {
public:
    struct Settings {
        std::string host;
        int tunnelPort = 0;
        int socketPort = 0;                       // names the server behind the tunnel
        std::shared_ptr<asio::ssl::context> tls;  // null: plain HTTP
        std::chrono::milliseconds pollInterval{750};
        std::chrono::milliseconds exchangeTimeout{10000};
    };

    SocketTunnelChannel(asio::io_context& io, Settings settings);
    ~SocketTunnelChannel() override;
    void Open(OpenHandler done) override;
    void ReadSome(std::span<uint8_t> buffer, IoHandler done) override;
    void Write(Bytes bytes, IoHandler done) override;
    void Shutdown() override;
    void Abort() override;
    void Reset() override;
    bool IsOpen() const override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
