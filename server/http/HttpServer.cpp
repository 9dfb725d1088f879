/*
 * Serves HTTP/1.x over plain TCP or TLS from a small pool of threads that all run one io_context.
 * An accept loop gives each new socket its own strand, on which a connection object cycles through
 * reading a head, reading a body, calling the handler and writing the answer, until it closes or
 * lingers. Pending operations own the connection through shared pointers, so it dies when the last
 * one finishes without starting another. The shared State outlives them all and holds the
 * settings, the handler, the TLS context and a list of weak pointers through which a stop reaches
 * every connection. Start must come before Stop, and a stopped server may be started again.
 */
#include "server/http/HttpServer.h"

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "core/HexText.h"
#include "core/Log.h"

namespace server {

namespace {

using asio::ip::tcp;

// The sizes are compared first because this form of std::equal reads as many bytes from b as a
// has. The casts matter because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text, so it lives no longer than that text. A carriage
// return is dropped at the end only.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Percent escapes decoded (a bad one kept as it stands); '+' is a space in a query only.
std::string Unescaped(std::string_view s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, an 'A', while a
        // trailing "%4" or a "%zz" is copied unchanged.
        const int hi = s[i] == '%' && i + 2 < s.size() ? core::hextext::Digit(s[i + 1]) : -1;
        const int lo = hi >= 0 ? core::hextext::Digit(s[i + 2]) : -1;
        if (lo >= 0) {
            out.push_back(static_cast<char>(hi * 16 + lo));
            // Together with the loop's own step this skips all three characters. Decoded output is
            // never scanned again, so "%2B" in a query yields a plus sign, not a space.
            i += 2;
        } else if (plusIsSpace && s[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            // A status without its own case still gets a phrase by range: 204 reads "OK", 422
            // "Client Error" and 502 "Server Error".
            return status < 300 ? "OK" : status < 500 ? "Client Error" : "Server Error";
    }
}

// The head of a request: false when it is not one.
bool ParseHead(std::string_view head, HttpRequest& request, bool& http10) {
    const size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    // The method ends at the first space and the version starts after the last one, so a target
    // that itself contains spaces stays whole. A line with fewer than two spaces is refused.
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    if (first == std::string_view::npos || last == first) {
        return false;
    }
    request.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    // Only targets that start with a slash pass, so "*" and absolute URLs are refused. Any
    // "HTTP/1." version is accepted, and all but exactly "HTTP/1.0" are treated as 1.1.
    if (version.rfind("HTTP/1.", 0) != 0 || target.empty() || target.front() != '/') {
        return false;
    }
    http10 = version == "HTTP/1.0";
    // The query is split off before decoding, so an escaped question mark ("%3F") stays part of
    // the path. The path is decoded once and dot segments are not resolved.
    const size_t query = target.find('?');
    request.path = Unescaped(target.substr(0, query), false);
    if (query != std::string_view::npos) {
        std::string_view rest = target.substr(query + 1);
        // Pairs are split on the raw text and decoded afterwards, so an escaped '&' or '=' stays
        // inside its value. "a=1&&b&c=x+y" gives a = "1", b = "" and c = "x y"; the empty pair is
        // skipped. Repeated names are all kept, in order.
        while (!rest.empty()) {
            const size_t amp = rest.find('&');
            const std::string_view pair = rest.substr(0, amp);
            const size_t eq = pair.find('=');
            if (!pair.empty()) {
                request.params.emplace_back(
                    Unescaped(pair.substr(0, eq), true),
                    eq == std::string_view::npos ? "" : Unescaped(pair.substr(eq + 1), true));
            }
            rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        }
    }
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view header = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        if (header.empty()) {
            continue;
        }
        const size_t colon = header.find(':');
        // One line without a colon, or with an empty name, makes the whole request unreadable
        // rather than being skipped.
        if (colon == std::string_view::npos || colon == 0) {
            return false;
        }
        request.headers.emplace_back(std::string(header.substr(0, colon)),
                                     std::string(Trimmed(header.substr(colon + 1))));
    }
    return true;
}

}  // namespace

// The pointer refers into this request's headers and is valid only until they are changed or the
// request is replaced.
const std::string* HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameLetters(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

// Names are compared exactly, case included. A missing parameter and one given without a value
// both come back empty.
std::string HttpRequest::Param(std::string_view name) const {
    for (const auto& [key, value] : params) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// Held by shared pointer from the server, its threads, the accept loop and every connection, so
// that none of them can outlive the io_context, the TLS context or the mutex.
struct HttpServer::State : std::enable_shared_from_this<HttpServer::State> {
    // What a stop needs of a connection, whatever its stream.
    class Open {
    public:
        virtual ~Open() = default;
        virtual void PostClose() = 0;
    };
    template <class Stream>
    class Connection;

    Settings settings;
    Handler handler;
    asio::io_context io;
    // While set, run() does not return for lack of work; Stop resets it so that the threads can
    // finish.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{io};
    std::unique_ptr<asio::ssl::context> tls;  // set: every connection is TLS
    std::vector<std::thread> threads;
    // Guards the list of open connections, which is touched from several threads.
    mutable std::mutex mutex;
    // Weak pointers, so that being listed keeps no connection alive. The key is the object's
    // address, which its destructor uses to remove the entry.
    std::unordered_map<Open*, std::weak_ptr<Open>> open;
    std::atomic<bool> stopping{false};

    void Accept();
    void MakeTls();  // from the settings, when they give a certificate
};

// One connection over a plain socket or a TLS stream on it.
template <class Stream>
class HttpServer::State::Connection : public Open,
                                      public std::enable_shared_from_this<Connection<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

public:
    Connection(std::shared_ptr<State> state, tcp::socket socket)
        : state_(std::move(state)),
          peer_(PeerOf(socket)),
          socket_(MakeStream(std::move(socket), *state_)),
          timer_(socket_.get_executor()) {}
    // Takes the state's mutex, so the last shared pointer to a connection must never be released
    // while that mutex is held: it would deadlock.
    ~Connection() override {
        std::lock_guard lock(state_->mutex);
        state_->open.erase(this);
    }

    void Begin() {
        {
            // Listing happens here and not in the constructor because shared_from_this needs an
            // existing shared pointer. It must come before the check of the stopping flag: Stop
            // sets the flag first and copies the list later, so a connection either is in that
            // copy or sees the flag.
            std::lock_guard lock(state_->mutex);
            state_->open.emplace(this, std::weak_ptr<Open>(this->shared_from_this()));
        }
        asio::error_code ignored;
        Socket().set_option(tcp::no_delay(true), ignored);
        // A stop that took its list of connections before this one was listed.
        if (state_->stopping.load()) {
            Close();
            return;
        }
        if constexpr (kTls) {
            // The handshake has its own time limit; without it a client that connects and sends
            // nothing would hold the socket indefinitely.
            Arm(state_->settings.readSeconds);
            socket_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](const asio::error_code& ec) {
                                        self->timer_.cancel();
                                        if (ec) {
                                            self->Close();
                                            return;
                                        }
                                        self->ReadHead();
                                    });
        } else {
            ReadHead();
        }
    }

    // On the connection's strand.
    void Close() {
        asio::error_code ignored;
        // Closing makes pending socket operations complete with an error, and their handlers then
        // let go of the connection. Errors are ignored, so closing twice does no harm.
        Socket().close(ignored);
        timer_.cancel();
    }

    void PostClose() override {
        // Posted rather than called directly, because the caller runs outside this connection's
        // strand and the socket may be in use there.
        asio::post(socket_.get_executor(), [self = this->shared_from_this()] { self->Close(); });
    }

private:
    static Stream MakeStream(tcp::socket socket, State& state) {
        if constexpr (kTls) {
            return Stream(std::move(socket), *state.tls);
        } else {
            return socket;
        }
    }
    // The client may already be gone, in which case the address cannot be read and the peer is
    // left empty.
    static std::string PeerOf(const tcp::socket& socket) {
        asio::error_code ec;
        const tcp::endpoint remote = socket.remote_endpoint(ec);
        return ec ? std::string()
                  : remote.address().to_string() + ":" + std::to_string(remote.port());
    }
    tcp::socket::lowest_layer_type& Socket() { return socket_.lowest_layer(); }

    // Setting a new expiry cancels the earlier wait, whose handler then gets an error and does
    // nothing, so one deadline is in force at a time. On expiry only the socket is closed; the
    // operation in progress fails and its handler ends the connection. Fractions count to the
    // millisecond: 0.5 gives 500.
    void Arm(double seconds) {
        timer_.expires_after(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
        timer_.async_wait([self = this->shared_from_this()](const asio::error_code& ec) {
            if (!ec) {
                asio::error_code ignored;
                self->Socket().close(ignored);
            }
        });
    }

    void ReadHead() {
        // Bytes of a pipelined request may already be here.
        Arm(buffer_.empty() ? state_->settings.idleSeconds : state_->settings.readSeconds);
        asio::async_read_until(
            socket_, asio::dynamic_buffer(buffer_, state_->settings.maxHeadBytes), "\r\n\r\n",
            [self = this->shared_from_this()](const asio::error_code& ec, size_t headBytes) {
                self->OnHead(ec, headBytes);
            });
    }

    void OnHead(const asio::error_code& ec, size_t headBytes) {
        if (ec) {
            timer_.cancel();
            if (ec == asio::error::not_found) {
                Answer(Refusal(431, "Request header too large"));
            }
            // No new operation is started here, so the connection is destroyed once the remaining
            // handlers have released it.
            return;  // closed, timed out or stopped
        }
        request_ = HttpRequest();
        request_.peer = peer_;
        bool http10 = false;
        // Two bytes are cut so that the text ends with the last header's line break, without the
        // blank line that closes the head.
        if (!ParseHead(std::string_view(buffer_).substr(0, headBytes - 2), request_, http10)) {
            buffer_.clear();
            Answer(Refusal(400, "Bad request: the request could not be read"));
            return;
        }
        buffer_.erase(0, headBytes);
        const std::string* connection = request_.Header("Connection");
        // HTTP/1.0 closes unless the client asks to keep the connection, while 1.1 keeps it unless
        // the client asks to close. The header's whole value is compared, not a list of tokens.
        keepAlive_ = http10 ? connection && SameLetters(*connection, "keep-alive")
                            : !(connection && SameLetters(*connection, "close"));
        if (request_.Header("Transfer-Encoding")) {
            Answer(Refusal(411, "Bad request: a body needs a Content-Length"));
            return;
        }
        size_t length = 0;
        if (const std::string* declared = request_.Header("Content-Length")) {
            const auto [end, err] =
                std::from_chars(declared->data(), declared->data() + declared->size(), length);
            if (err == std::errc::result_out_of_range) {
                // On overflow from_chars leaves the length untouched, here at 0, which would pass
                // for an empty body. The largest value sends the request down the too-large path
                // below instead.
                length = SIZE_MAX;
            } else if (err != std::errc() || end != declared->data() + declared->size()) {
                Answer(Refusal(400, "Bad request: the request could not be read"));
                return;
            }
        }
        if (length > state_->settings.maxBodyBytes) {
            // The body is never read: the handler answers from the head, and the connection
            // cannot carry another request.
            request_.bodyRead = false;
            keepAlive_ = false;
            buffer_.clear();
            Serve();
            return;
        }
        // Also the path for a request without a body, where the length is 0. Whatever follows the
        // body belongs to the next request and stays in the buffer for ReadHead.
        if (buffer_.size() >= length) {
            request_.body = buffer_.substr(0, length);
            buffer_.erase(0, length);
            Serve();
            return;
        }
        // Part of the body came along with the head. With a length of 100 and 30 bytes buffered,
        // 70 are missing and are read straight into the body from offset 30.
        request_.body = std::move(buffer_);
        // A moved-from string has unspecified contents, and leftovers would be taken for the start
        // of the next request.
        buffer_.clear();
        const size_t missing = length - request_.body.size();
        request_.body.resize(length);
        const size_t at = length - missing;
        asio::async_read(socket_, asio::buffer(request_.body.data() + at, missing),
                         [self = this->shared_from_this()](const asio::error_code& ec, size_t) {
                             if (ec) {
                                 self->timer_.cancel();
                                 return;
                             }
                             self->Serve();
                         });
    }

    // The answer is out: the connection ends once the client has sent what it was sending (a
    // body that was never read), so that closing does not reset it before the answer is read.
    void Linger() {
        asio::error_code ignored;
        Socket().shutdown(tcp::socket::shutdown_send, ignored);
        // One deadline covers the whole drain, since Drain does not renew it: a client that keeps
        // sending is cut off after readSeconds.
        Arm(state_->settings.readSeconds);
        Drain();
    }

    // Reads and discards until the client closes or the deadline closes the socket. Reusing the
    // buffer is fine because no further request is read from this connection.
    void Drain() {
        buffer_.resize(16 << 10);
        socket_.async_read_some(asio::buffer(buffer_), [self = this->shared_from_this()](
                                                           const asio::error_code& ec, size_t) {
            if (ec) {
                self->Close();
                return;
            }
            self->Drain();
        });
    }

    static HttpResponse Refusal(int status, std::string text) {
        HttpResponse response;
        response.status = status;
        response.body = std::move(text);
        response.headers.emplace_back("NODECODE", "1");
        // After a refused request the start of the next one may be unknown, so the connection is
        // not reused.
        response.close = true;
        return response;
    }

    void Serve() {
        // The time spent in the handler does not count against the client. The handler runs on
        // this connection's strand and occupies one of the server's threads until it returns.
        timer_.cancel();
        HttpResponse response;
        try {
            response = state_->handler(request_);
        } catch (const std::exception& e) {
            core::Log::Error("server", std::string("http: a request failed: ") + e.what());
            response = Refusal(500, "Internal server error");
        }
        ++served_;
        // With a limit of 1000, the thousandth answer already carries "Connection: close".
        // Refusals sent from OnHead are not counted.
        if (served_ >= state_->settings.maxRequestsPerConnection) {
            keepAlive_ = false;
        }
        Answer(std::move(response));
    }

    void Answer(HttpResponse response) {
        if (response.close) {
            keepAlive_ = false;
        }
        // Head and body are kept in members because the asynchronous write only refers to them;
        // locals would be gone before it completes. Only one answer is ever in progress, so they
        // can be reused.
        std::string& out = out_;
        out.clear();
        out +=
            "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers) {
            out += name + ": " + value + "\r\n";
        }
        out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        out += keepAlive_ ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        outBody_ = std::move(response.body);
        Arm(state_->settings.readSeconds);
        // The array is copied into the operation, but it holds just pointers and sizes. Writing
        // two buffers spares copying the body behind the head.
        const std::array<asio::const_buffer, 2> buffers{asio::buffer(out_), asio::buffer(outBody_)};
        asio::async_write(socket_, buffers,
                          [self = this->shared_from_this()](const asio::error_code& ec, size_t) {
                              self->timer_.cancel();
                              // During a stop the answer is still sent, then the connection closes
                              // at once without lingering.
                              if (ec || self->state_->stopping.load()) {
                                  self->Close();
                                  return;
                              }
                              if (!self->keepAlive_) {
                                  self->Linger();
                                  return;
                              }
                              self->ReadHead();
                          });
    }

    // Members are initialized in this order, which matters: the peer is read before the socket is
    // moved into the stream, the stream may need the state's TLS context, and the timer takes the
    // stream's executor so that its handler runs on the same strand.
    std::shared_ptr<State> state_;
    std::string peer_;
    Stream socket_;
    asio::steady_timer timer_;
    std::string buffer_;
    HttpRequest request_;
    std::string out_;
    std::string outBody_;
    bool keepAlive_ = true;
    int served_ = 0;
};

// Keeps one accept pending at a time and renews it after each result. The fresh strand becomes the
// new socket's executor, so that connection's handlers never run at the same time even with
// several threads. Once stopping, it is not renewed, and a socket just accepted is closed by its
// destructor.
void HttpServer::State::Accept() {
    acceptor.async_accept(asio::make_strand(io), [self = this->shared_from_this()](
                                                     const asio::error_code& ec,
                                                     tcp::socket socket) {
        if (ec == asio::error::operation_aborted || self->stopping.load()) {
            return;
        }
        if (!ec && self->tls) {
            std::make_shared<Connection<asio::ssl::stream<tcp::socket>>>(self, std::move(socket))
                ->Begin();
        } else if (!ec) {
            std::make_shared<Connection<tcp::socket>>(self, std::move(socket))->Begin();
        }
        self->Accept();
    });
}

HttpServer::HttpServer(Settings settings, Handler handler) : state_(std::make_shared<State>()) {
    state_->settings = settings;
    state_->handler = std::move(handler);
}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::State::MakeTls() {
    // Giving only one of the two still enters here and fails on the other, so half a configuration
    // throws instead of quietly serving plain HTTP.
    if (!settings.tlsCertificateChainPem.empty() || !settings.tlsPrivateKeyPem.empty()) {
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        context->set_options(asio::ssl::context::default_workarounds |
                             asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                             asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        asio::error_code bad;
        context->use_certificate_chain(asio::buffer(settings.tlsCertificateChainPem), bad);
        if (!bad) {
            context->use_private_key(asio::buffer(settings.tlsPrivateKeyPem),
                                     asio::ssl::context::pem, bad);
        }
        if (bad) {
            throw std::runtime_error("http: unusable TLS certificate or key");
        }
        // Stored only after both parts have loaded; Accept picks the connection type by whether
        // this is set.
        tls = std::move(context);
    }
}

int HttpServer::Start(const std::string& address, int port) {
    if (running()) {
        throw std::runtime_error("http: already running");
    }
    State& s = *state_;
    // Done before the socket is opened, so a bad certificate throws with no port taken.
    s.MakeTls();
    asio::error_code ec;
    const auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        throw std::runtime_error("http: not an address: " + address);
    }
    const tcp::endpoint endpoint(ip, static_cast<asio::ip::port_type>(port));
    // SO_REUSEADDR only: two servers must never share a port.
    s.acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the one before succeeded, so the code still holds the first failure
    // when the message is built.
    if (!ec) {
        s.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    }
    if (!ec) {
        s.acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        s.acceptor.listen(s.settings.listenBacklog, ec);
    }
    if (ec) {
        asio::error_code ignored;
        // Without this the acceptor would stay open and a later Start could not open it again.
        s.acceptor.close(ignored);
        throw std::runtime_error("http: cannot listen on " + address + ":" + std::to_string(port) +
                                 ": " + ec.message());
    }
    return Run();
}

int HttpServer::Start(int listeningSocket) {
    if (running()) {
        throw std::runtime_error("http: already running");
    }
    State& s = *state_;
    // If this throws, the descriptor has not been assigned yet and still belongs to the caller.
    s.MakeTls();
    asio::error_code ec;
    s.acceptor.assign(tcp::v4(), listeningSocket, ec);
    if (ec) {
        throw std::runtime_error("http: cannot serve on the socket given: " + ec.message());
    }
    return Run();
}

int HttpServer::Run() {
    State& s = *state_;
    // Asked from the socket itself, because a requested port of 0 is replaced by one the system
    // chose.
    const int bound = s.acceptor.local_endpoint().port();
    s.stopping = false;
    // An io_context whose run() has ended returns at once from later calls until it is restarted,
    // so a second Start depends on this.
    s.io.restart();
    s.work.emplace(asio::make_work_guard(s.io));
    s.Accept();
    // At least one thread is started, even for a setting of 0 or less, since otherwise nothing
    // would be served.
    const int threads = std::max(1, s.settings.threads);
    for (int i = 0; i < threads; ++i) {
        s.threads.emplace_back([state = state_] { state->io.run(); });
    }
    return bound;
}

// Must not be called from the handler: that runs on one of the threads joined here, and a thread
// cannot join itself. It blocks until requests in progress are done. A second call finds no
// threads and returns, which lets the destructor call it unconditionally.
void HttpServer::Stop() {
    State& s = *state_;
    if (s.threads.empty()) {
        return;
    }
    // Every connection is closed on its strand, so that its pending operations end and the
    // threads run out of work (a request being served is answered first).
    s.stopping = true;
    asio::post(s.io, [state = state_] {
        asio::error_code ignored;
        state->acceptor.close(ignored);
        // Declared outside the locked block on purpose. These pointers may turn out to be the last
        // owners, and the connection's destructor takes the same mutex.
        std::vector<std::shared_ptr<State::Open>> open;
        {
            std::lock_guard lock(state->mutex);
            for (const auto& [raw, weak] : state->open) {
                // Null when a connection is already being destroyed and is waiting for the mutex
                // to remove its entry.
                if (auto connection = weak.lock()) {
                    open.push_back(std::move(connection));
                }
            }
        }
        for (const auto& connection : open) {
            connection->PostClose();
        }
    });
    s.work.reset();
    for (std::thread& t : s.threads) {
        t.join();
    }
    s.threads.clear();
}

// The thread list is read without a lock, so Start, Stop and this belong to one controlling
// thread.
bool HttpServer::running() const {
    return !state_->threads.empty();
}

// A connection counts until its object is destroyed, which can be a little after its socket has
// closed.
size_t HttpServer::ConnectionCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->open.size();
}

}  // namespace server
