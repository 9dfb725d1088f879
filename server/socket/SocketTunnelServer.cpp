#include "server/socket/SocketTunnelServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <stdexcept>

#include "core/Log.h"
#include "platform/socket/wire/SocketTunnel.h"

namespace server {

namespace {

constexpr const char* kDomain = "tunnel";

std::unique_ptr<httplib::Server> MakeHttpsServer(const SocketTlsIdentity& tls) {
    BIO* certBio = BIO_new_mem_buf(tls.certificateChainPem.data(),
                                   static_cast<int>(tls.certificateChainPem.size()));
    BIO* keyBio =
        BIO_new_mem_buf(tls.privateKeyPem.data(), static_cast<int>(tls.privateKeyPem.size()));
    X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(certBio);
    BIO_free(keyBio);
    std::unique_ptr<httplib::SSLServer> server;
    if (cert && key) {
        // The library takes its own references.
        server = std::make_unique<httplib::SSLServer>(cert, key);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server || !server->is_valid())
        throw std::runtime_error("tunnel: unusable TLS certificate or key");
    return server;
}

}  // namespace

SocketTunnelServer::SocketTunnelServer(Route route, std::optional<SocketTlsIdentity> tls)
    : route_(std::move(route)), tls_(std::move(tls)) {}

SocketTunnelServer::~SocketTunnelServer() {
    Stop();
}

void SocketTunnelServer::Start(const std::string& address, int port) {
    if (running())
        throw std::runtime_error("tunnel: already running");
    http_ = tls_ ? MakeHttpsServer(*tls_) : std::make_unique<httplib::Server>();
    http_->set_payload_max_length(platform::kMaxSocketTunnelBodyBytes);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_tcp_nodelay(true);
    http_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http_->Post(R"(/socket-tunnel/(\d{1,5}))", [this](const httplib::Request& request,
                                                      httplib::Response& response) {
        int socketPort = 0;
        const std::string& text = request.matches[1].str();
        std::from_chars(text.data(), text.data() + text.size(), socketPort);
        SocketServer* server = route_(socketPort);
        if (!server || !server->running()) {
            response.status = 404;
            response.set_content("Unknown socket server", "text/plain");
            return;
        }
        const std::string peer = request.remote_addr + ":" + std::to_string(request.remote_port);
        const auto answer = server->TunnelExchange(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(request.body.data()),
                                     request.body.size()),
            peer);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    });
    const int bound = port == 0 ? http_->bind_to_any_port(address)
                                : (http_->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        http_.reset();
        throw std::runtime_error("tunnel: cannot listen on " + address + ":" +
                                 std::to_string(port));
    }
    port_ = bound;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        http_->listen_after_bind();
        ended->store(true);
    });
    // A stop before the loop runs would be lost: wait until it runs or gave up.
    while (!http_->is_running() && !ended->load())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!http_->is_running()) {
        thread_.join();
        http_.reset();
        throw std::runtime_error("tunnel: the listening loop did not start");
    }
    core::Log::Info(kDomain, std::string("listening on ") + (tls_ ? "https://" : "http://") +
                                 address + ":" + std::to_string(port_));
}

void SocketTunnelServer::Stop() {
    if (!thread_.joinable())
        return;
    http_->stop();
    thread_.join();
    http_.reset();
}

}  // namespace server
