#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/socket/SocketConnection.h"

namespace server {

// A connection whose frames come and go in the bodies of HTTP requests (the tunnel): each
// exchange hands in the client's frames and takes out what the server queued for it since the
// last one. The tunnel id is the connection's unguessable name; the sequence number keeps the
// exchanges in order.
class SocketTunnelConnection final : public SocketConnection {
public:
    SocketTunnelConnection(std::string tunnelId, uint64_t id, std::string peer, Limits limits,
                           SocketConnectionOwner& owner, std::string logDomain);

    void Start() override {}
    bool IsTunnel() const override { return true; }
    const std::string& tunnelId() const { return tunnelId_; }
    uint32_t nextSeq = 0;

    struct Output {
        bool closed = false;  // the connection closed after these frames
        std::vector<std::vector<uint8_t>> frames;
    };
    // The client's frames in order, then the output waiting for it (at most one body's worth;
    // the rest waits for the next exchange). clientCloses: the client's last exchange.
    Output Exchange(std::vector<platform::SocketMessage> messages, bool clientCloses);

private:
    void Flush() override {}  // the client fetches its output
    void CloseTransport() override {}

    std::string tunnelId_;
};

}  // namespace server
