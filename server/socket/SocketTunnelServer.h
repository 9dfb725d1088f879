#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/socket/SocketServer.h"

namespace server {

class HttpServer;

// The HTTP endpoint of the socket tunnel: "POST /socket-tunnel/<port>" carries one exchange to
// the socket server that listens (or would listen) on that port. HTTPS when it is given a
// certificate. It keeps no state of its own: the tunnelled connections live in their socket
// servers, which check them as they check their TCP connections. Served on asio's asynchronous
// model (HttpServer): a few threads for every connection, none held by an idle one.
class SocketTunnelServer {
public:
    // The socket server behind a port, or null.
    using Route = std::function<SocketServer*(int port)>;

    SocketTunnelServer(Route route, std::optional<SocketTlsIdentity> tls);
    ~SocketTunnelServer();
    SocketTunnelServer(const SocketTunnelServer&) = delete;
    SocketTunnelServer& operator=(const SocketTunnelServer&) = delete;

    // Binds address:port (0: any free port); throws std::runtime_error when it cannot.
    void Start(const std::string& address, int port);
    void Stop();
    bool running() const;
    int port() const { return port_; }

private:
    Route route_;
    std::optional<SocketTlsIdentity> tls_;
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
};

}  // namespace server
