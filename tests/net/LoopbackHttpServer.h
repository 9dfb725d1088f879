/*
 * Lets a test read what a client really sent and choose what it gets back. One thread accepts
 * connections and gives each a worker, which loops through reading a request, storing it, calling
 * the handler and sending the reply until the peer closes or the server stops. One mutex guards
 * the stop flag, the worker list and the stored requests. Waits on sockets last at most 20 ms
 * before the flag is looked at again, which lets Stop join the threads before it closes the
 * listening socket. ParseMultipart stands apart from the server and splits the body of a stored
 * request.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 (port 0) for tests: it keeps every request exactly as it
// arrived (headers in order, the raw body) and answers from a handler run on the connection's
// thread. Written on plain sockets so that what the client puts on the wire is read by code that
// shares nothing with the client.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace nettest {

// Compares without regard to case, as header names require. The sizes are compared first because
// std::equal with three iterators would read past the end of a shorter `b`.
inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

using Headers = std::vector<std::pair<std::string, std::string>>;

// Returns the first match when a header is repeated, or null when it is absent. The pointer refers
// into `headers` and is valid only while that vector lives unchanged.
inline const std::string* FindHeader(const Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (SameText(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

struct RawRequest {
    std::string method;
    std::string target;
    Headers headers;
    std::string body;
    const std::string* Header(std::string_view name) const { return FindHeader(headers, name); }
};

struct RawReply {
    int status = 200;
    std::string reason = "OK";  // the server's own phrase, which the client must not pass on
    Headers headers;
    std::string body;
    // The wait comes after the request has been stored and the handler has returned, so a test can
    // see the request while its reply is held.
    int holdMs = 0;               // wait this long (or until the server stops) before answering
    // Applied after holdMs, so setting both gives a connection that hangs and then closes.
    bool dropConnection = false;  // close without answering

    static RawReply Bytes(std::string body, Headers headers = {}) {
        RawReply reply;
        reply.body = std::move(body);
        reply.headers = std::move(headers);
        return reply;
    }
};

class LoopbackHttpServer {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;
    // Limits head and body together, as Fill is asked for their sum: 16 << 20 is 16,777,216 bytes.
    static constexpr size_t kMaxRequestBytes = 16u << 20;

    // Throws if the socket cannot be opened or bound. The accept thread is started last, once
    // listen_ and port_ hold their final values.
    explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0) {
            throw std::runtime_error("test server: no socket");
        }
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        // A constructor that throws gets no destructor call, so this path has to close the socket
        // itself.
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 512) != 0) {
            ::close(listen_);
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        }
        // The bind asked for port 0, so the port the system picked has to be read back. It comes
        // in network byte order.
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Ends the server in a fixed order: set the flag, wake held replies, join the acceptor, join
    // the workers, close the socket. A second call returns at once, so the destructor may follow
    // an explicit Stop. It must not be called from the handler, since a worker cannot join itself.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                return;
            }
            // Set under the mutex that held replies wait with, so none of them can check the flag,
            // miss the notification and sleep on.
            stopping_ = true;
        }
        stopCv_.notify_all();
        // The acceptor is the only thread that adds workers, so once it is joined the list is
        // final.
        if (acceptor_.joinable()) {
            acceptor_.join();
        }
        // The threads are moved out under the lock but joined without it. Workers take the same
        // mutex to check the flag and store requests, so joining them while holding it would
        // deadlock.
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            workers.swap(workers_);
        }
        for (auto& worker : workers) {
            worker.join();
        }
        ::close(listen_);
    }

    uint16_t port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy, which a test can go through while workers are still adding requests.
    std::vector<RawRequest> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    size_t RequestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.size();
    }
    // Counts accepted connections, not requests: two requests sent over one kept-open connection
    // give 1 here and 2 from RequestCount.
    size_t ConnectionCount() const { return connections_.load(); }

private:
    bool Stopping() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    void AcceptLoop() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            // A plain accept could block for good with no client and never notice the stop flag,
            // so each wait is limited to 20 ms.
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            // Sends small replies at once instead of letting the system hold them back to merge
            // with later data.
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // Raised before the worker starts, so a stored request's connection has always been
            // counted.
            ++connections_;
            std::lock_guard<std::mutex> lock(mutex_);
            // The worker owns `fd`, captured by value, and closes it whichever way Serve returns.
            workers_.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads until the buffer holds `need` bytes; false on close, error, stop or size cap.
    bool Fill(int fd, std::string& buffer, size_t need) {
        // `need` is the total size wanted, not the number of bytes to add. The buffer may end up
        // larger, holding the start of the next request.
        while (buffer.size() < need) {
            if (need > kMaxRequestBytes) {
                return false;
            }
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready == 0) {
                // A timeout only means that the client is quiet, so the wait goes on unless the
                // server is stopping.
                if (Stopping()) {
                    return false;
                }
                continue;
            }
            char chunk[16384];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                return false;
            }
            buffer.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }

    // Handles the requests of one connection in turn. The buffer outlives each round because a
    // single read can bring in the end of one request and the beginning of another.
    void Serve(int fd) {
        std::string buffer;
        while (!Stopping()) {
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
                // Asking for one byte more than is held means "read whatever comes next". If the
                // buffer already contains a complete head, nothing is read.
                if (!Fill(fd, buffer, buffer.size() + 1)) {
                    return;
                }
            }
            RawRequest request;
            if (!ParseHead(std::string_view(buffer).substr(0, end), request)) {
                return;
            }
            // A request without Content-Length counts as having an empty body.
            size_t length = 0;
            if (const std::string* cl = request.Header("Content-Length")) {
                length = std::stoul(*cl);
            }
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 50 and a length of 10,
            // the body starts at 54 and the request is 64 bytes long.
            const size_t total = end + 4 + length;
            if (!Fill(fd, buffer, total)) {
                return;
            }
            request.body = buffer.substr(end + 4, length);
            // Removes exactly this request; bytes beyond it stay as the start of the next.
            buffer.erase(0, total);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            // Called without the mutex held, so the handler may itself use Requests() or
            // RequestCount().
            RawReply reply = handler_(request);
            if (reply.holdMs > 0) {
                // wait_for releases the mutex while it sleeps, so other connections carry on, and
                // the predicate ends the wait early on Stop. The lock's scope must close before
                // Stopping() below, which takes the same non-recursive mutex.
                std::unique_lock<std::mutex> lock(mutex_);
                stopCv_.wait_for(lock, std::chrono::milliseconds(reply.holdMs),
                                 [this] { return stopping_; });
            }
            if (reply.dropConnection || Stopping()) {
                return;
            }
            std::string out =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
            for (const auto& [name, value] : reply.headers) {
                out += name + ": " + value + "\r\n";
            }
            // Added to every reply so the client knows where the body ends on a connection that
            // stays open. A handler should leave this header out, or it would be sent twice.
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
            out += reply.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // One send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a
                // closed peer into an error return; without it SIGPIPE could end the test process.
                const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    return;
                }
                sent += static_cast<size_t>(n);
            }
        }
    }

    // Takes the head without its closing blank line. For "POST /a HTTP/1.1" the spaces are at 4
    // and 7, so the target is the 2 characters from 5, "/a".
    static bool ParseHead(std::string_view head, RawRequest& request) {
        size_t lineEnd = head.find("\r\n");
        const std::string_view first = head.substr(0, lineEnd);
        const size_t s1 = first.find(' ');
        const size_t s2 = first.rfind(' ');
        // Refuses a first line with no space or just one, where both searches find the same
        // position.
        if (s1 == std::string_view::npos || s2 == s1) {
            return false;
        }
        request.method = std::string(first.substr(0, s1));
        request.target = std::string(first.substr(s1 + 1, s2 - s1 - 1));
        // `lineEnd` is npos once the last line has been taken, which ends the loop; a head with
        // only a request line never enters it.
        while (lineEnd != std::string_view::npos) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string_view line =
                head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                     : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                continue;
            }
            std::string_view value = line.substr(colon + 1);
            // Only leading spaces are dropped. The name's case and anything trailing the value are
            // kept as they arrived.
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        return true;
    }

    Handler handler_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::thread acceptor_;
    // Guards stopping_, workers_ and requests_; mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::vector<RawRequest> requests_;
    std::atomic<size_t> connections_{0};
};

// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::string fileName;  // empty when the part has none
    // Tells a part sent with filename="" from one with no filename at all, as fileName is empty in
    // both cases.
    bool hasFileName = false;
    std::string contentType;
    std::string body;
};

// The parts of a multipart/form-data request, in order; throws on a body that is not one.
inline std::vector<FormPart> ParseMultipart(const RawRequest& request) {
    const std::string* type = request.Header("Content-Type");
    if (!type || type->rfind("multipart/form-data", 0) != 0) {
        throw std::runtime_error("not a multipart/form-data request");
    }
    const size_t b = type->find("boundary=");
    if (b == std::string::npos) {
        throw std::runtime_error("multipart request without a boundary");
    }
    // "boundary=" is 9 characters long. An unquoted value is taken to the end of the header, so it
    // has to be the last parameter there.
    std::string boundary = type->substr(b + 9);
    if (!boundary.empty() && boundary.front() == '"') {
        // For "abc" in quotes the closing quote is at 4, so 3 characters are taken from position
        // 1.
        boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    }
    const std::string delimiter = "--" + boundary;
    const std::string& body = request.body;
    std::vector<FormPart> parts;
    size_t pos = body.find(delimiter);
    if (pos != 0) {
        throw std::runtime_error("multipart body does not start with its boundary");
    }
    while (true) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) {
            break;  // the closing delimiter
        }
        if (body.compare(pos, 2, "\r\n") != 0) {
            throw std::runtime_error("malformed multipart delimiter line");
        }
        pos += 2;
        const size_t headEnd = body.find("\r\n\r\n", pos);
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part's body.
        const size_t next = body.find("\r\n" + delimiter, pos);
        // A blank line found beyond the next delimiter belongs to a later part, which means this
        // one has no end to its headers.
        if (headEnd == std::string::npos || next == std::string::npos || headEnd > next) {
            throw std::runtime_error("malformed multipart part");
        }
        FormPart part;
        std::string_view head(body.data() + pos, headEnd - pos);
        size_t start = 0;
        while (start <= head.size()) {
            // The last line has no line break, so npos is cut down to the head's size; `start`
            // then passes the end and the loop stops.
            const size_t end = std::min(head.find("\r\n", start), head.size());
            const std::string_view line = head.substr(start, end - start);
            const size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                const std::string_view name = line.substr(0, colon);
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ')
                    value.remove_prefix(1);
                if (SameText(name, "Content-Type")) {
                    part.contentType = std::string(value);
                } else if (SameText(name, "Content-Disposition")) {
                    // Finds key="..." in the header's value and copies the quoted text. When the
                    // key is missing it returns false and leaves `out` as it was.
                    const auto quoted = [&](std::string_view key, std::string& out) {
                        const std::string pattern = std::string(key) + "=\"";
                        size_t at = value.find(pattern);
                        // "name=" must not match inside "filename=".
                        while (at != std::string_view::npos && at > 0 && value[at - 1] != ' ' &&
                               value[at - 1] != ';') {
                            at = value.find(pattern, at + 1);
                        }
                        if (at == std::string_view::npos) {
                            return false;
                        }
                        const size_t from = at + pattern.size();
                        out = std::string(value.substr(from, value.find('"', from) - from));
                        return true;
                    };
                    quoted("name", part.name);
                    part.hasFileName = quoted("filename", part.fileName);
                }
            }
            start = end + 2;
        }
        part.body = body.substr(headEnd + 4, next - headEnd - 4);
        parts.push_back(std::move(part));
        // Steps over the line break only, so `pos` is on the delimiter again, as the top of the
        // loop expects.
        pos = next + 2;
    }
    return parts;
}

}  // namespace nettest
