#include "platform/socket/SocketChannel.h"

#include "platform/socket/SocketTls.h"

namespace platform {

namespace {

std::string ReadError(const asio::error_code& error) {
    if (error == asio::error::eof || error == asio::ssl::error::stream_truncated)
        return "connection closed by the server";
    return error.message();
}

}  // namespace

SocketStreamChannel::SocketStreamChannel(asio::io_context& io, std::string host, int port,
                                         std::shared_ptr<asio::ssl::context> tls)
    : io_(io), host_(std::move(host)), port_(port), tlsContext_(std::move(tls)), resolver_(io) {
    if (tlsContext_)
        tls_.emplace(io, *tlsContext_);
    else
        plain_.emplace(io);
}

asio::ip::tcp::socket& SocketStreamChannel::Socket() {
    return tls_ ? tls_->next_layer() : *plain_;
}

bool SocketStreamChannel::IsOpen() const {
    return !aborted_ && (tls_ ? tls_->next_layer().is_open() : plain_->is_open());
}

void SocketStreamChannel::Open(OpenHandler done) {
    auto onConnect = [this, done](const asio::error_code& error, const auto&) {
        if (aborted_)
            return done("connection closed", false);
        if (error)
            return done(error.message(), true);
        Connected(done);
    };
    asio::error_code parseError;
    const auto address = asio::ip::make_address(host_, parseError);
    if (!parseError) {
        std::vector<asio::ip::tcp::endpoint> endpoints{
            {address, static_cast<asio::ip::port_type>(port_)}};
        asio::async_connect(Socket(), endpoints, onConnect);
        return;
    }
    resolver_.async_resolve(host_, std::to_string(port_),
                            [this, done, onConnect](const asio::error_code& error,
                                                    asio::ip::tcp::resolver::results_type results) {
                                if (aborted_)
                                    return done("connection closed", false);
                                if (error)
                                    return done("cannot resolve " + host_ + ": " + error.message(),
                                                false);
                                asio::async_connect(Socket(), results, onConnect);
                            });
}

void SocketStreamChannel::Connected(const OpenHandler& done) {
    asio::error_code ignored;
    Socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    if (!tls_) {
        // Connected: the handler is called from a completion already.
        return done({}, false);
    }
    PrepareSocketTlsStream(*tls_, host_);
    tls_->async_handshake(asio::ssl::stream_base::client, [this, done](const asio::error_code& e) {
        if (aborted_)
            return done("connection closed", false);
        if (e)
            return done(SocketTlsHandshakeError(*tls_, e), false);
        done({}, false);
    });
}

void SocketStreamChannel::ReadSome(std::span<uint8_t> buffer, IoHandler done) {
    auto handler = [done](const asio::error_code& error, size_t bytes) {
        done(error ? ReadError(error) : std::string(), bytes);
    };
    if (tls_)
        tls_->async_read_some(asio::buffer(buffer.data(), buffer.size()), handler);
    else
        plain_->async_read_some(asio::buffer(buffer.data(), buffer.size()), handler);
}

void SocketStreamChannel::Write(Bytes bytes, IoHandler done) {
    auto handler = [bytes, done](const asio::error_code& error, size_t written) {
        done(error ? error.message() : std::string(), written);
    };
    if (tls_)
        asio::async_write(*tls_, asio::buffer(*bytes), handler);
    else
        asio::async_write(*plain_, asio::buffer(*bytes), handler);
}

void SocketStreamChannel::Shutdown() {
    // No TLS close_notify exchange: the frames say the connection ends, and waiting for the
    // peer's notify could only delay the close.
    asio::error_code ignored;
    Socket().shutdown(asio::socket_base::shutdown_both, ignored);
    Abort();
}

void SocketStreamChannel::Abort() {
    aborted_ = true;
    resolver_.cancel();
    asio::error_code ignored;
    Socket().close(ignored);
}

void SocketStreamChannel::Reset() {
    asio::error_code ignored;
    Socket().set_option(asio::socket_base::linger(true, 0), ignored);  // reset, no FIN
    Abort();
}

}  // namespace platform
