#include "platform/http/CurlTransport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "core/Log.h"
#include "engine/FrameWake.h"

namespace platform {

namespace {

constexpr const char* kDomain = "platform.http";
constexpr size_t kMaxHeaderCount = 256;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// libcurl's OpenSSL context, its verify locations loaded: the transfer's authority file joins the
// system's store there, as the socket connections' does.
CURLcode AddAuthorityFile(CURL*, void* context, void* file) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    const auto* path = static_cast<const std::string*>(file);
    return X509_STORE_load_file(store, path->c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

long Millis(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;  // no limit
    }
    return static_cast<long>(std::min(seconds * 1000.0, 2147483647.0));
}

std::string Trim(std::string_view s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n'))
        --b;
    return std::string(s.substr(a, b - a));
}

bool IsHttpUrl(std::string_view url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Header names are tokens and values hold no line breaks, or a caller could smuggle headers.
bool IsSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty()) {
        return false;
    }
    for (unsigned char c : name) {
        if (c <= 32 || c >= 127 || c == ':') {
            return false;
        }
    }
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

struct CurlTransport::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::string body;  // a multipart form's, sent from here
    curl_slist* headerList = nullptr;
    HttpCompletion done;
    HttpResponse response;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
    bool sentAgain = false;
    std::string authorityFile;  // trusted beside the system's store; empty: none
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headerList)
            curl_slist_free_all(headerList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (self->response.body.size() + n > self->maxBodyBytes) {
            self->bodyTooLarge = true;
            return 0;  // aborts the transfer
        }
        self->response.body.insert(self->response.body.end(), data, data + n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        const std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after an interim 1xx or a redirect): its headers replace the last.
            self->response.headers.clear();
            return n;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return n;  // the blank line that ends the headers
        }
        if (self->response.headers.size() >= kMaxHeaderCount) {
            self->headersTooLarge = true;
            return 0;
        }
        self->response.headers.emplace_back(Trim(line.substr(0, colon)),
                                            Trim(line.substr(colon + 1)));
        return n;
    }
};

CurlTransport::CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
        throw std::runtime_error("libcurl: no multi handle");
    }
    // A thread that wakes the frame loop ends a wait on the sockets in Progress; the frame loop
    // may wait for the transfers under way instead of polling for them.
    wakeInterrupt_ = engine::FrameWake::AddInterrupt(
        [multi = static_cast<CURLM*>(multi_)] { curl_multi_wakeup(multi); });
    wakeSource_ = engine::FrameWake::AddSource([this] { return !transfers_.empty(); });
}

CurlTransport::~CurlTransport() {
    engine::FrameWake::RemoveSource(wakeSource_);
    engine::FrameWake::RemoveInterrupt(wakeInterrupt_);
    for (auto& [id, transfer] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    }
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Refuse(HttpRequestId id, HttpCompletion done, std::string error) {
    Ready ready{id, HttpResponse{}, std::move(done)};
    ready.response.error = std::move(error);
    ready_.push_back(std::move(ready));
}

HttpRequestId CurlTransport::Send(HttpRequest request, HttpCompletion done) {
    const HttpRequestId id = nextId_++;
    if (!IsHttpUrl(request.url)) {
        Refuse(id, std::move(done), "Unsupported URL: only http and https are allowed");
        return id;
    }
    // Every gateway request carries the session's tokens: as for the socket connections, only a
    // loopback host may be spoken to in the clear.
    const bool loopback = IsLoopbackUrl(request.url);
    if (request.url.rfind("http://", 0) == 0 && !loopback) {
        Refuse(id, std::move(done),
               "refused: plain http goes to loopback only, not to " +
                   std::string(UrlHost(request.url)) + " (use https://)");
        return id;
    }
    for (const auto& [name, value] : request.headers) {
        if (!IsSafeHeader(name, value)) {
            Refuse(id, std::move(done), "Bad request header: " + name);
            return id;
        }
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    transfer->maxBodyBytes = request.maxBodyBytes;
    CURL* easy = curl_easy_init();
    if (!easy) {
        Refuse(id, std::move(transfer->done), "libcurl: no transfer handle");
        return id;
    }
    transfer->easy = easy;
    Transfer* t = transfer.get();

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Nor may a redirect take a request off loopback into the clear.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, loopback ? "http,https" : "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    t->authorityFile = TrustedAuthorityFile();
    if (!t->authorityFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &AddAuthorityFile);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &t->authorityFile);
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(request.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "arena-client");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);

    for (const auto& [name, value] : request.headers) {
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    }
    if (request.method == HttpMethod::Post) {
        // No "Expect: 100-continue" round trip before the body.
        t->headerList = curl_slist_append(t->headerList, "Expect:");
        if (request.form.IsMultipart()) {
            // Made here rather than by libcurl's MIME parts, whose boundary is drawn from
            // OpenSSL's random generator: setting that up costs more than the whole request.
            HttpForm::Multipart form = request.form.MultipartBody();
            t->body = std::move(form.body);
            t->headerList = curl_slist_append(
                t->headerList,
                ("Content-Type: multipart/form-data; boundary=" + form.boundary).c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t->body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
        } else {
            const std::string body = request.form.UrlEncoded();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    }
    if (t->headerList) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);
    }

    const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (added != CURLM_OK) {
        Refuse(id, std::move(t->done), std::string("libcurl: ") + curl_multi_strerror(added));
        return id;
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

bool CurlTransport::Cancel(HttpRequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
        transfers_.erase(it);
        return true;
    }
    auto it =
        std::find_if(ready_.begin(), ready_.end(), [id](const Ready& r) { return r.id == id; });
    if (it != ready_.end()) {
        ready_.erase(it);
        return true;
    }
    return false;
}

void CurlTransport::CollectFinished() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        auto it = t ? transfers_.find(t->id) : transfers_.end();
        if (it == transfers_.end()) {
            continue;
        }
        if (SendAgainOnFreshConnection(*t, msg->data.result)) {
            continue;
        }
        HttpResponse& r = t->response;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t micros = 0;
        curl_easy_getinfo(t->easy, CURLINFO_TOTAL_TIME_T, &micros);
        r.status = static_cast<int>(status);
        r.reason = status > 0 ? ReasonPhrase(r.status) : "";
        r.seconds = static_cast<double>(micros) / 1e6;
        const CURLcode result = msg->data.result;
        if (result == CURLE_OK) {
            if (r.status >= 400) {
                r.error = StatusErrorText(r.status);
            }
        } else if (t->bodyTooLarge) {
            r.error = "Reply larger than " + std::to_string(t->maxBodyBytes) + " bytes";
        } else if (t->headersTooLarge) {
            r.error = "Reply with more than " + std::to_string(kMaxHeaderCount) + " headers";
        } else {
            r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
            r.error = t->errorBuffer[0] ? std::string(t->errorBuffer) : curl_easy_strerror(result);
        }
        if (!r.error.empty() && r.status < 400) {
            r.body.clear();  // a broken transfer has no trustworthy body
        }
        curl_multi_remove_handle(multi, t->easy);
        ready_.push_back(Ready{t->id, std::move(r), std::move(t->done)});
        transfers_.erase(it);
    }
}

// A server may close an idle keep-alive connection in the moment the client reuses it; the
// request then fails before any answer. When it had not gone out whole (a failed send, or a
// body not all uploaded), the server cannot have acted on it, so it is sent once more on a new
// connection. A request that went out whole is never sent twice: the server may have run it.
bool CurlTransport::SendAgainOnFreshConnection(Transfer& t, int result) {
    if (t.sentAgain || t.bodyTooLarge || t.headersTooLarge) {
        return false;
    }
    if (result != CURLE_SEND_ERROR && result != CURLE_RECV_ERROR && result != CURLE_GOT_NOTHING) {
        return false;
    }
    long connects = 0;
    long headerBytes = 0;
    curl_off_t uploaded = 0;
    curl_off_t uploadLength = -1;
    curl_easy_getinfo(t.easy, CURLINFO_NUM_CONNECTS, &connects);
    curl_easy_getinfo(t.easy, CURLINFO_HEADER_SIZE, &headerBytes);
    curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &uploadLength);
    const bool reused = connects == 0;
    const bool cutOff = result == CURLE_SEND_ERROR || (uploadLength > 0 && uploaded < uploadLength);
    if (!reused || headerBytes != 0 || !t.response.body.empty() || !cutOff) {
        return false;
    }
    CURLM* multi = static_cast<CURLM*>(multi_);
    curl_multi_remove_handle(multi, t.easy);
    t.sentAgain = true;
    t.response = HttpResponse{};
    t.errorBuffer[0] = '\0';
    curl_easy_setopt(t.easy, CURLOPT_FRESH_CONNECT, 1L);
    if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
        return false;
    }
    core::Log::Info(kDomain, "a request cut off on a reused connection is sent again");
    return true;
}

void CurlTransport::Deliver() {
    if (!ready_.empty()) {
        engine::FrameWake::NoteProgress();  // what the replies start may poll from next frame
    }
    while (!ready_.empty()) {
        Ready ready = std::move(ready_.front());
        ready_.pop_front();
        if (!ready.done) {
            continue;
        }
        try {
            ready.done(ready.response);
        } catch (const std::exception& e) {
            core::Log::Error(kDomain, std::string("a request's completion failed: ") + e.what());
        }
    }
}

void CurlTransport::Poll() {
    if (polling_) {
        return;  // a completion that polls again: the outer loop goes on delivering
    }
    polling_ = true;
    try {
        CollectFinished();
        Deliver();
    } catch (...) {
        polling_ = false;
        throw;
    }
    polling_ = false;
}

void CurlTransport::Wait(int milliseconds) {
    if (!ready_.empty() || milliseconds <= 0) {
        return;
    }
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

void CurlTransport::Progress(std::chrono::steady_clock::time_point until) {
    if (!ready_.empty()) {
        engine::FrameWake::Wake();  // completions wait for the next frame's poll
        return;
    }
    if (transfers_.empty()) {
        return;
    }
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    const int started = running;
    while (running > 0 && running == started && !engine::FrameWake::Woken()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
        curl_multi_perform(multi, &running);
    }
    if (running < static_cast<int>(transfers_.size())) {
        engine::FrameWake::Wake();  // a transfer ended: the next frame completes it
    }
}

}  // namespace platform
