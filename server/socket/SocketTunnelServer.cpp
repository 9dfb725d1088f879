/*
 * Runs an HTTP server that carries socket traffic in POST bodies. Start gives it one handler: the
 * path yields a socket port, route_ turns the port into a SocketServer, and that server's
 * TunnelExchange produces the answer. The handler keeps a pointer to this object, so Stop, which
 * the destructor also calls, has to end the HTTP server before the object goes.
 */
#include "server/socket/SocketTunnelServer.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "core/Log.h"
#include "platform/socket/wire/SocketTunnel.h"
#include "server/http/HttpServer.h"

namespace server {

namespace {

constexpr const char* kDomain = "tunnel";
constexpr std::string_view kPrefix = "/socket-tunnel/";

HttpResponse Plain(int status, std::string text) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(text);
    return response;
}

// The socket port of "/socket-tunnel/<port>" (one to five digits), 0 for any other path.
int TunnelPort(std::string_view path) {
    if (path.substr(0, kPrefix.size()) != kPrefix) {
        return 0;
    }
    const std::string_view digits = path.substr(kPrefix.size());
    int port = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The whole rest of the path must be the number: "/socket-tunnel/9339" gives 9339, while
    // "/socket-tunnel/9339/x" stops at the slash and gives 0. The test for empty comes first
    // because front() needs a character.
    if (digits.empty() || digits.size() > 5 || err != std::errc() ||
        end != digits.data() + digits.size() || digits.front() == '+' || port <= 0) {
        return 0;
    }
    return port;
}

}  // namespace

SocketTunnelServer::SocketTunnelServer(Route route, std::optional<SocketTlsIdentity> tls)
    : route_(std::move(route)), tls_(std::move(tls)) {}

SocketTunnelServer::~SocketTunnelServer() {
    Stop();
}

bool SocketTunnelServer::running() const {
    return http_ && http_->running();
}

void SocketTunnelServer::Start(const std::string& address, int port) {
    if (running())
        throw std::runtime_error("tunnel: already running");
    HttpServer::Settings settings;
    settings.threads = 2;
    settings.maxBodyBytes = platform::kMaxSocketTunnelBodyBytes;
    settings.readSeconds = 10;
    if (tls_) {
        settings.tlsCertificateChainPem = tls_->certificateChainPem;
        settings.tlsPrivateKeyPem = tls_->privateKeyPem;
    }
    auto http = std::make_unique<HttpServer>(settings, [this](const HttpRequest& request) {
        const int socketPort = TunnelPort(request.path);
        if (request.method != "POST" || socketPort == 0) {
            return Plain(404, "Not found");
        }
        if (!request.bodyRead) {
            HttpResponse tooLarge = Plain(413, "Payload too large");
            // The body was not read, so what is left of it on this connection could be taken for
            // the next request.
            tooLarge.close = true;
            return tooLarge;
        }
        // Looked up for each request, so a socket server that has stopped since the last one gives
        // 404.
        SocketServer* server = route_(socketPort);
        if (!server || !server->running()) {
            return Plain(404, "Unknown socket server");
        }
        const auto answer = server->TunnelExchange(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(request.body.data()),
                                     request.body.size()),
            request.peer);
        HttpResponse response;
        response.status = answer.status;
        response.contentType = answer.contentType;
        response.body = answer.body;
        return response;
    });
    try {
        port_ = http->Start(address, port);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The caller gets one of two fixed texts, chosen by whether the cause mentions TLS; the
        // cause itself is not passed on.
        throw std::runtime_error(what.find("TLS") != std::string::npos
                                     ? "tunnel: unusable TLS certificate or key"
                                     : "tunnel: cannot listen on " + address + ":" +
                                           std::to_string(port));
    }
    // Stored only once it listens, so a failed Start leaves http_ as it was.
    http_ = std::move(http);
    core::Log::Info(kDomain, std::string("listening on ") + (tls_ ? "https://" : "http://") +
                                 address + ":" + std::to_string(port_));
}

void SocketTunnelServer::Stop() {
    if (!http_)
        return;
    http_->Stop();
    http_.reset();
}

}  // namespace server
