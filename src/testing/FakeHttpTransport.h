#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace platform {

// An in-memory transport for tests: records every request and answers it from a handler at
// the first Poll after it was sent, or holds it until the test answers it with Respond. A
// request with no handler and no answer stays pending (for time-out and cancel paths).
class FakeHttpTransport : public HttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
    };

    // The answer the real transport gives for that status: error "<status> <reason>" from 400.
    static HttpResponse Reply(int status, core::Bytes body = {}, HttpHeaders headers = {});
    static HttpResponse ReplyText(int status, const std::string& body, HttpHeaders headers = {});
    // A transfer that failed without an HTTP answer.
    static HttpResponse Failure(std::string error, bool timedOut = false);

    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    // While held, the handler is not asked; requests wait for Respond.
    void Hold(bool hold) { hold_ = hold; }
    // Completes a pending request at the next Poll; false when it is not pending.
    bool Respond(HttpRequestId id, HttpResponse response);

    const std::vector<Sent>& sent() const { return sent_; }
    std::vector<HttpRequestId> PendingIds() const;

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    // Answers come at the next Poll, from memory: there is nothing to wait for.
    void Wait(int) override {}
    void Progress(std::chrono::steady_clock::time_point) override {}
    size_t Pending() const override { return pending_.size(); }

private:
    struct Entry {
        HttpRequestId id = 0;
        HttpRequest request;
        HttpCompletion done;
        bool answered = false;
        HttpResponse response;
    };

    Handler handler_;
    bool hold_ = false;
    HttpRequestId nextId_ = 1;
    std::vector<Sent> sent_;
    std::vector<Entry> pending_;
};

}  // namespace platform
