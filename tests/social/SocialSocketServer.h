#pragma once

// The local server with its social socket server on loopback, the web gateway pointed at it and
// the defines that lead the social connection there.

#include <memory>

#include "data/GDDefinesTestSupport.h"
#include "net/QGateway.h"
#include "server/LocalServer.h"

namespace socialtest {

inline std::unique_ptr<server::LocalServer> StartSocialSocketServer() {
    auto server = std::make_unique<server::LocalServer>(server::ServerOptions{});
    server->Start("127.0.0.1", 0);
    QGateway::InitGateway(server->rootUrl(), "gateway/", "gateway.php", "arena-test");
    datatest::LoadDefines({
        {"SOCKET_SOCIAL_IP", "string", "127.0.0.1"},
        {"SOCKET_SOCIAL_PORT", "number", server->socialPort()},
        {"SOCKET_SOCIAL_PORT_WS", "number", 0},
        {"SOCKET_NO_RESPONSE_SECONDS", "number", 30},
        {"SOCKET_WAIT_RESPONSE_TIME", "number", 10},
        {"SOCKET_HTTP_TUNNEL_PORT", "number", server->tunnelPort()},
        {"SOCKET_HTTP_TUNNEL_POLLINGRATE", "number", 50},
    });
    return server;
}

}  // namespace socialtest
