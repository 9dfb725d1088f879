#pragma once

#include <memory>
#include <string>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "platform/socket/SocketClient.h"

namespace platform {

// 127.0.0.0/8, ::1 and "localhost": the only hosts a plain connection may go to.
bool IsLoopbackHost(const std::string& host);

struct SocketTlsChoice {
    bool tls = true;
    std::string refusal;  // not empty: the configuration may not connect at all
};
// Auto is TLS except to a loopback host; Never is allowed to a loopback host only, and never
// for the production site.
SocketTlsChoice ChooseSocketTls(const SocketConfig& config);

// A failed connection's text that says the server or the settings were refused (a certificate
// that does not verify, a failed handshake, an unreadable authority file, a plain connection
// not allowed): trying again cannot mend it, so the player is told.
bool IsSocketTlsRefusal(const std::string& error);

// A client context: TLS 1.2 at least, the peer's certificate verified against the system's
// trust store and the authority file when one is named. Throws std::runtime_error with a text
// that names the file when it cannot be read.
std::shared_ptr<asio::ssl::context> MakeSocketTlsContext(const std::string& authorityFile);

// Before the handshake: the name (SNI) and the name or address the certificate must carry.
void PrepareSocketTlsStream(asio::ssl::stream<asio::ip::tcp::socket>& stream,
                            const std::string& host);
// The text of a failed handshake: the verification error when the certificate did not verify.
std::string SocketTlsHandshakeError(asio::ssl::stream<asio::ip::tcp::socket>& stream,
                                    const asio::error_code& error);

}  // namespace platform
