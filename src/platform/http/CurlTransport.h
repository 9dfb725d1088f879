#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "platform/Http.h"

namespace platform {

// HTTP over one libcurl multi handle, driven from the polling thread only: Poll moves every
// transfer on without blocking and completes the finished ones. TLS peers and host names are
// always verified; only http and https are spoken, on redirects too; libcurl's own cookie
// store stays off (the game reads the session cookie from the reply itself). Each instance
// keeps its own connection cache, so separate instances behave as separate clients.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCompletion done) override;
    bool Cancel(HttpRequestId id) override;
    void Poll() override;
    void Wait(int milliseconds) override;
    void Progress(std::chrono::steady_clock::time_point until) override;
    size_t Pending() const override { return transfers_.size() + ready_.size(); }

    struct Transfer;

private:
    struct Ready {
        HttpRequestId id;
        HttpResponse response;
        HttpCompletion done;
    };

    void Refuse(HttpRequestId id, HttpCompletion done, std::string error);
    void CollectFinished();
    bool SendAgainOnFreshConnection(Transfer& t, int result);
    void Deliver();

    void* multi_ = nullptr;  // CURLM*
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::deque<Ready> ready_;  // finished, completion not yet called
    bool polling_ = false;
    uint64_t wakeInterrupt_ = 0;  // engine::FrameWake's ids
    uint64_t wakeSource_ = 0;
};

}  // namespace platform
