/*
 * Decides whether a socket connection uses TLS and provides the steps that set it up.
 * ChooseSocketTls comes first, MakeSocketTlsContext then builds the context,
 * PrepareSocketTlsStream has to run on a stream before its handshake, and SocketTlsHandshakeError
 * words a failure afterwards. No state is kept between the calls. IsSocketTlsRefusal goes by how
 * an error text begins, so its prefixes and the texts made here have to change together.
 */
#include "platform/socket/SocketTls.h"

#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace platform {

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost")
        return true;
    asio::error_code error;
    const auto address = asio::ip::make_address(host, error);
    return !error && address.is_loopback();
}

bool IsSocketTlsRefusal(const std::string& error) {
    for (const char* prefix : {"certificate verification failed: ", "TLS handshake failed: ",
                               "cannot read the TLS authority ", "refused: "}) {
        if (error.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

SocketTlsChoice ChooseSocketTls(const SocketConfig& config) {
    const bool loopback = IsLoopbackHost(config.host);
    switch (config.tls) {
        case SocketTls::Always:
            return {true, {}};
        case SocketTls::Auto:
            return {config.productionSite || !loopback, {}};
        case SocketTls::Never:
            if (config.productionSite)
                return {false, "the production site requires TLS"};
            if (!loopback)
                return {false, "plain connections go to loopback only, not to " + config.host};
            return {false, {}};
    }
    return {true, {}};
}

std::shared_ptr<asio::ssl::context> MakeSocketTlsContext(const std::string& authorityFile) {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    context->set_verify_mode(asio::ssl::verify_peer);
    asio::error_code error;
    context->set_default_verify_paths(error);  // a machine without a store still takes the file
    if (!authorityFile.empty()) {
        context->load_verify_file(authorityFile, error);
        if (error) {
            throw std::runtime_error("cannot read the TLS authority " + authorityFile + ": " +
                                     error.message());
        }
    }
    return context;
}

void PrepareSocketTlsStream(asio::ssl::stream<asio::ip::tcp::socket>& stream,
                            const std::string& host) {
    SSL* ssl = stream.native_handle();
    asio::error_code error;
    asio::ip::make_address(host, error);
    // A parse error means the host is a name. SNI carries names, so an address sends none.
    if (error) {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        SSL_set1_host(ssl, host.c_str());
    } else {
        // An address is checked against the certificate's IP entries, never its names.
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
    }
    // *.example.com still matches a.example.com, but a pattern such as a*.example.com does not.
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
}

std::string SocketTlsHandshakeError(asio::ssl::stream<asio::ip::tcp::socket>& stream,
                                    const asio::error_code& error) {
    // This stays X509_V_OK when the handshake broke for a reason other than the certificate; the
    // general text below then applies.
    const long result = SSL_get_verify_result(stream.native_handle());
    if (result != X509_V_OK)
        return std::string("certificate verification failed: ") +
               X509_verify_cert_error_string(result);
    return "TLS handshake failed: " + error.message();
}

}  // namespace platform
