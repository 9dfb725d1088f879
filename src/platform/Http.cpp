/*
 * Builds HTTP requests and form bodies, reads response headers and URLs, and passes requests to
 * one shared transport that the engine's frame loop drives. Send first makes sure that the frame
 * hooks are in place, then hands the request to the transport, which is created as a CurlTransport
 * when none is set. The BeginFrame hook polls that transport and the Idle hook lets it progress
 * between frames. The path of the authority file is kept apart under its own mutex, and a statics
 * reset clears both it and the transport.
 */
#include "platform/Http.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>

#include "core/Statics.h"
#include "engine/Runtime.h"
#include "platform/http/CurlTransport.h"

namespace platform {

namespace {
std::mutex authorityMutex;
std::string& AuthorityFile() {
    static std::string file;
    return file;
}
}  // namespace

void SetTrustedAuthorityFile(std::string file) {
    std::lock_guard lock(authorityMutex);
    AuthorityFile() = std::move(file);
}

std::string TrustedAuthorityFile() {
    std::lock_guard lock(authorityMutex);
    return AuthorityFile();
}

namespace {

// Compares without regard to letter case, as HTTP header names and host names require.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    // Works byte by byte and unsigned, which keeps isalnum defined and the shift below within the
    // 16 digits. A space becomes "%20", not "+", and the two UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

// A header parameter's quoted value: a quote or a line break would end it or the header early.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"') {
            out += "%22";
        } else if (c == '\r') {
            out += "%0D";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            out += c;
        }
    }
    out += '"';
}

// The view borrows from the part, so it holds only while the part lives unchanged. The binary flag
// alone decides which of the two members counts.
std::string_view Content(const HttpForm::Part& part) {
    return part.binary
               ? std::string_view(reinterpret_cast<const char*>(part.data.data()), part.data.size())
               : std::string_view(part.text);
}

// The first of a run of boundaries that no part holds: each part can rule out only as many as
// it has bytes, so the search ends.
std::string FreeBoundary(const std::vector<HttpForm::Part>& parts) {
    static const char* hex = "0123456789abcdef";
    for (uint64_t n = 0;; ++n) {
        std::string boundary = "------------------------arena";
        // Writes n as 16 hexadecimal digits, highest first, so all candidates have the same length
        // and the first ends in sixteen zeros.
        for (int shift = 60; shift >= 0; shift -= 4) {
            boundary += hex[(n >> shift) & 15];
        }
        const bool free = std::none_of(parts.begin(), parts.end(), [&](const HttpForm::Part& p) {
            return Content(p).find(boundary) != std::string_view::npos;
        });
        if (free) {
            return boundary;
        }
    }
}

// The transport is shared so that a caller can hold a copy while it is in use; replacing it in the
// state then does not destroy it under that caller.
struct HttpState {
    std::shared_ptr<HttpTransport> transport;
    // Alive while the current runtime holds our BeginFrame hook: the hook owns the other end,
    // so a reset runtime (which drops its hooks) lets it expire.
    std::weak_ptr<int> hookToken;
};

HttpState& State() {
    static HttpState state;
    static const bool registered = [] {
        // The hook token is left alone: it expires with the runtime that holds the hook.
        core::Statics::Register("platform::Http", [] {
            State().transport.reset();
            SetTrustedAuthorityFile({});
        });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void HttpForm::AddField(std::string name, std::string text) {
    Part part;
    part.name = std::move(name);
    part.text = std::move(text);
    parts_.push_back(std::move(part));
}

void HttpForm::AddBinaryData(std::string name, core::Bytes data, std::string fileName,
                             std::string contentType) {
    Part part;
    part.name = std::move(name);
    part.data = std::move(data);
    part.fileName = std::move(fileName);
    part.contentType = std::move(contentType);
    // One part with this flag makes IsMultipart true for the whole form.
    part.binary = true;
    parts_.push_back(std::move(part));
}

bool HttpForm::IsMultipart() const {
    for (const Part& part : parts_) {
        if (part.binary) {
            return true;
        }
    }
    return false;
}

HttpForm::Multipart HttpForm::MultipartBody() const {
    Multipart out;
    out.boundary = FreeBoundary(parts_);
    // The 6 is the closing line without its boundary: "--" before it, then "--" and a line break
    // of two bytes.
    size_t size = out.boundary.size() + 6;
    for (const Part& part : parts_) {
        // The fixed text of a part is 90 bytes for a text field and 78 for a binary one, so 128
        // covers either. Escapes in names are not counted; the string grows by itself if they need
        // more.
        size += out.boundary.size() + part.name.size() + part.fileName.size() +
                part.contentType.size() + Content(part).size() + 128;
    }
    out.body.reserve(size);
    for (const Part& part : parts_) {
        out.body += "--";
        out.body += out.boundary;
        out.body += "\r\nContent-Disposition: form-data; name=";
        AppendQuoted(out.body, part.name);
        if (part.binary) {
            out.body += "; filename=";
            AppendQuoted(out.body, part.fileName);
        }
        out.body += "\r\nContent-Type: ";
        out.body += part.binary ? std::string_view(part.contentType)
                                : std::string_view("text/plain; charset=utf-8");
        // The empty line ends the headers of the part; the content follows byte for byte, without
        // escaping.
        out.body += "\r\n\r\n";
        out.body += Content(part);
        // This line break belongs to the next delimiter, not to the content. A form without parts
        // skips the loop and consists of the closing line alone.
        out.body += "\r\n";
    }
    out.body += "--";
    out.body += out.boundary;
    out.body += "--\r\n";
    return out;
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const Part& part : parts_) {
        // Each part adds at least its "=", so the text is empty only before the first part, even
        // if that part has an empty name. The fields a = "1 2" and b = "" give "a=1%202&b=".
        if (!out.empty()) {
            out += '&';
        }
        AppendEscaped(out, part.name);
        out += '=';
        AppendEscaped(out, part.text);
    }
    return out;
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, HttpForm form) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    return request;
}

// Gives the first match in the order of the headers, or null. The pointer leads into this response
// and holds only while its headers stay unchanged.
const std::string* HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return &value;
        }
    }
    return nullptr;
}

// For headers that may come several times, such as Set-Cookie: Header would show only the first of
// them.
std::vector<std::string> HttpResponse::Headers(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            values.push_back(value);
        }
    }
    return values;
}

std::string ReasonPhrase(int status) {
    static const std::map<int, const char*> phrases = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Request Entity Too Large"},
        {414, "Request-URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Requested Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Entity"},
        {425, "Too Early"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {511, "Network Authentication Required"},
    };
    if (auto it = phrases.find(status); it != phrases.end()) {
        return it->second;
    }
    // A code missing from the table is named after its class: 418 / 100 is 4 and gives "Client
    // Error", while 0 or 600 gives "Unknown Status".
    switch (status / 100) {
        case 1:
            return "Informational";
        case 2:
            return "Success";
        case 3:
            return "Redirection";
        case 4:
            return "Client Error";
        case 5:
            return "Server Error";
        default:
            return "Unknown Status";
    }
}

std::string StatusErrorText(int status) {
    return std::to_string(status) + " " + ReasonPhrase(status);
}

// Returns a view into the caller's text, or an empty one when the text does not begin with one of
// the two prefixes, which are compared as written.
std::string_view UrlHost(std::string_view url) {
    size_t start = 0;
    if (url.rfind("http://", 0) == 0) {
        start = 7;
    } else if (url.rfind("https://", 0) == 0) {
        start = 8;
    } else {
        return {};
    }
    std::string_view rest = url.substr(start);
    // The path, query and fragment go first, so that an "@" or ":" in them is not taken for part
    // of the authority. From "a:b@h:80/x" this leaves "a:b@h:80", the next step "h:80" and the
    // last "h".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    if (!rest.empty() && rest.front() == '[') {
        // An IPv6 address holds colons itself, so it is cut at its bracket and keeps both:
        // "[::1]:80" gives "[::1]". Without a closing bracket npos + 1 wraps to 0 and the host is
        // empty.
        return rest.substr(0, rest.find(']') + 1);
    }
    return rest.substr(0, rest.find(':'));
}

bool IsLoopbackUrl(std::string_view url) {
    const std::string_view host = UrlHost(url);
    if (host.empty()) {
        return false;
    }
    if (SameName(host, "localhost") || host == "[::1]") {
        return true;
    }
    // 127.0.0.0/8: four decimal parts, the first 127.
    if (host.rfind("127.", 0) != 0) {
        return false;
    }
    int parts = 2;  // "127" and the one being read
    int digits = 0;
    for (char c : host.substr(4)) {
        if (c == '.') {
            if (digits == 0) {
                return false;
            }
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            ++digits;
        } else {
            // Any other character or a fourth digit ends the test, so a host name that merely
            // begins like an address, such as "127.0.0.1.example", is not loopback.
            return false;
        }
    }
    // The short form "127.1" stops at 2 parts and is refused, and so is a trailing dot, which
    // leaves the last part without digits.
    return parts == 4 && digits > 0;
}

std::shared_ptr<HttpTransport> Http::SharedTransport() {
    HttpState& state = State();
    if (!state.transport) {
        state.transport = std::make_shared<CurlTransport>();
    }
    return state.transport;
}

// The temporary shared pointer ends with this call, but the state keeps the object alive. The
// reference therefore holds until SetTransport or a statics reset lets go of it.
HttpTransport& Http::Transport() {
    return *SharedTransport();
}

// After a null pointer the next SharedTransport creates a CurlTransport again.
void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
    State().transport = std::move(transport);
}

void Http::AttachToFrameLoop() {
    HttpState& state = State();
    // The token lives as long as a hook that captured it, so repeated calls add nothing, while a
    // runtime that dropped its hooks gets new ones.
    if (!state.hookToken.expired()) {
        return;
    }
    auto token = std::make_shared<int>(0);
    // The state keeps only a weak reference. A strong one would keep the token alive after the
    // hooks are gone, and they would never be added again.
    state.hookToken = token;
    engine::Runtime::Get().AddHook(
        engine::Hook::BeginFrame,
        [token] {
            // Only the transport in force now: one replaced meanwhile is not polled any more.
            if (auto transport = State().transport) {
                transport->Poll();
            }
        },
        engine::HookOrder::kHttpPump);
    // Between two frames the transfers go on as their data comes, so that a reply that came
    // meanwhile is complete at the next frame's poll.
    engine::Runtime::Get().AddHook(engine::Hook::Idle, [token] {
        // The local copy keeps the transport alive through the call even if it is replaced
        // meanwhile. After a reset there is none, and the hook does nothing rather than create
        // one.
        if (auto transport = State().transport) {
            transport->Progress(engine::Runtime::Get().idleUntil());
        }
    });
}

HttpRequestId Http::Send(HttpRequest request, HttpCompletion done) {
    // Attached before the request is handed over, so that a request sent this way has a frame loop
    // to poll it.
    AttachToFrameLoop();
    return Transport().Send(std::move(request), std::move(done));
}

HttpRequestId Http::Get(const std::string& url, HttpCompletion done) {
    return Send(HttpRequest::Get(url), std::move(done));
}

HttpRequestId Http::Post(const std::string& url, HttpForm form, HttpCompletion done) {
    return Send(HttpRequest::Post(url, std::move(form)), std::move(done));
}

// Like Poll and Pending, this does not create a transport: without one there is nothing to cancel
// and the answer is false.
bool Http::Cancel(HttpRequestId id) {
    auto transport = State().transport;
    return transport && transport->Cancel(id);
}

void Http::Poll() {
    if (auto transport = State().transport) {
        transport->Poll();
    }
}

size_t Http::Pending() {
    auto transport = State().transport;
    return transport ? transport->Pending() : 0;
}

}  // namespace platform
