#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// One HTTP request as the server read it: the path percent-decoded, the query's parameters
// decoded, the headers as they came.
struct HttpRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's "address:port"
    // False when the declared body was larger than the server reads: the body is empty and the
    // connection closes after the answer.
    bool bodyRead = true;

    // The first header of that name (case-insensitive), null when missing.
    const std::string* Header(std::string_view name) const;
    // The first parameter of that name, empty when missing.
    std::string Param(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false;  // the connection closes after this answer
};

// An HTTP/1.1 server on asio's asynchronous model: a few threads serve every connection, an
// idle keep-alive connection costs a socket and a timer, not a thread. Requests carry their
// body by Content-Length; the handler runs on one of the server's threads.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    struct Settings {
        int threads = 4;                 // requests served at once
        size_t maxBodyBytes = 2u << 20;  // a larger declared body is not read
        size_t maxHeadBytes = 64u << 10;
        double readSeconds = 5;  // a request (or an answer) that takes longer is dropped
        double idleSeconds = 5;  // a keep-alive connection without a request is closed
        int maxRequestsPerConnection = 1000;
        int listenBacklog = 1024;
        // Both set: every connection speaks TLS with this certificate chain (leaf first) and key.
        std::string tlsCertificateChainPem;
        std::string tlsPrivateKeyPem;
    };

    HttpServer(Settings settings, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on address:port (0: a free port) and returns the port; throws when it cannot.
    int Start(const std::string& address, int port);
    // Serves on an IPv4 socket already bound and listening, which it takes over (a caller that
    // needs the port before the server is ready); returns its port.
    int Start(int listeningSocket);
    // Closes the listening socket and every connection, and joins the threads.
    void Stop();
    bool running() const;
    // Connections open now (tests).
    size_t ConnectionCount() const;

    struct State;

private:
    int Run();  // the acceptor listens: starts accepting and the threads

    std::shared_ptr<State> state_;
};

}  // namespace server
