#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace platform {

// A form to post: text fields and binary (file) parts, sent in the order they were added. A
// form with a binary part goes out as multipart/form-data (text parts typed
// "text/plain; charset=utf-8"); a form of text fields only goes out URL-encoded.
class HttpForm {
public:
    struct Part {
        std::string name;
        std::string text;         // text fields
        core::Bytes data;         // binary parts
        std::string fileName;     // binary parts
        std::string contentType;  // binary parts
        bool binary = false;
    };

    void AddField(std::string name, std::string text);
    void AddBinaryData(std::string name, core::Bytes data, std::string fileName,
                       std::string contentType = "application/octet-stream");

    const std::vector<Part>& parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }
    bool IsMultipart() const;
    // "a=1&b=x%20y": the URL-encoded body of a form without binary parts.
    std::string UrlEncoded() const;

    // The multipart/form-data body and the boundary that cuts it: a boundary found in none of
    // the parts, so making one needs no random bytes. Quotes and line breaks in a part's name
    // or file name are percent-encoded, as browsers send them.
    struct Multipart {
        std::string boundary;
        std::string body;
    };
    Multipart MultipartBody() const;

private:
    std::vector<Part> parts_;
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    // Limits that keep a transfer from hanging or growing without bound.
    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTotalTimeout = 30.0;
    static constexpr size_t kDefaultMaxBodyBytes = 64u << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;                             // extra request headers
    HttpForm form;                                   // POST only
    double connectTimeout = kDefaultConnectTimeout;  // seconds; 0 = no limit
    double totalTimeout = kDefaultTotalTimeout;      // seconds; 0 = no limit
    size_t maxBodyBytes = kDefaultMaxBodyBytes;      // a larger reply fails the transfer
    bool followRedirects = false;                    // at most 5, http and https only

    static HttpRequest Get(std::string url);
    static HttpRequest Post(std::string url, HttpForm form);
};

// A finished transfer. `error` is empty on success; otherwise it is the text the callers see:
// "<status> <standard reason phrase>" for an HTTP status of 400 or above ("500 Internal Server
// Error"), or a description of the transport failure (no connection, time-out, TLS, too large).
struct HttpResponse {
    int status = 0;      // 0 when no HTTP answer arrived
    std::string reason;  // the standard phrase of `status` (never the server's text)
    std::string error;
    bool timedOut = false;
    HttpHeaders headers;  // as received, in order
    core::Bytes body;
    double seconds = 0.0;  // duration of the transfer

    bool ok() const { return error.empty(); }
    std::string text() const { return std::string(body.begin(), body.end()); }
    // Header names compare without regard to case; the first match, or null.
    const std::string* Header(std::string_view name) const;
    // Every value of that header, in order.
    std::vector<std::string> Headers(std::string_view name) const;
};

using HttpRequestId = uint64_t;
using HttpCompletion = std::function<void(const HttpResponse&)>;

// What sends requests. Completions are called only from Poll, on the thread that polls (the
// main thread in the client), each exactly once, unless the request was cancelled first.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts the request. A request refused at once (a bad URL, say) still completes through
    // Poll with its error, so callers have one path for every outcome.
    virtual HttpRequestId Send(HttpRequest request, HttpCompletion done) = 0;
    // Drops the request without calling its completion; false when it is not pending.
    virtual bool Cancel(HttpRequestId id) = 0;
    // Moves transfers on and calls the completions of those that finished. Never blocks.
    virtual void Poll() = 0;
    // Sleeps until a transfer may have progressed or the time ran out (tools and load tests
    // that have no frame loop). A transport with nothing in flight returns at once.
    virtual void Wait(int milliseconds) = 0;
    // Moves transfers on as their data comes, until the time given or until one of them has
    // finished (its completion is still called by the next Poll): the frame loop's wait
    // between two frames. A transport with nothing in flight returns at once.
    virtual void Progress(std::chrono::steady_clock::time_point until) = 0;
    // Requests sent and not yet completed or cancelled.
    virtual size_t Pending() const = 0;
};

// The client's HTTP service: one transport (libcurl by default, replaced by tests) polled once
// a frame from the frame loop's BeginFrame hook, so completions run on the main thread at the
// start of a frame. The hook is added to the current runtime when a request is sent.
class Http {
public:
    static HttpTransport& Transport();
    static std::shared_ptr<HttpTransport> SharedTransport();
    // Null goes back to a fresh libcurl transport. Requests pending on the old transport are
    // dropped with it.
    static void SetTransport(std::shared_ptr<HttpTransport> transport);

    static HttpRequestId Send(HttpRequest request, HttpCompletion done);
    static HttpRequestId Get(const std::string& url, HttpCompletion done);
    static HttpRequestId Post(const std::string& url, HttpForm form, HttpCompletion done);
    static bool Cancel(HttpRequestId id);
    static void Poll();
    static size_t Pending();

    // Makes sure the current runtime polls the transport each frame.
    static void AttachToFrameLoop();
};

// The standard reason phrase of a status code ("Not Found"); for a code without one, the
// phrase of its class ("Client Error", "Server Error", ...).
std::string ReasonPhrase(int status);
// "<status> <reason phrase>", the error text of a status of 400 or above.
std::string StatusErrorText(int status);

// A PEM file of authorities that every https request trusts beside the system's store (empty:
// the system's store only), as the socket connections trust theirs. Process-wide.
void SetTrustedAuthorityFile(std::string file);
std::string TrustedAuthorityFile();

// The host of an http or https URL (an IPv6 address in its brackets); empty for other URLs.
std::string_view UrlHost(std::string_view url);
// True for http and https URLs whose host is a loopback name or address.
bool IsLoopbackUrl(std::string_view url);

}  // namespace platform
