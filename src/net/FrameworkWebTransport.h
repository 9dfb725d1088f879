#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Http.h"
#include "serializer/WebTransport.h"

// The framework's request queue over the client's HTTP service: posts its forms through
// platform::Http (completions on the main thread, at the start of a frame) and hands each
// finished transfer back as the framework's reply, the error text included.
class FrameworkWebTransport : public Ostrel::IWebTransport {
public:
    // Null: the platform's shared HTTP transport.
    explicit FrameworkWebTransport(std::shared_ptr<platform::HttpTransport> transport = nullptr)
        : transport_(std::move(transport)) {}

    double connectTimeout = platform::HttpRequest::kDefaultConnectTimeout;
    double requestTimeout = platform::HttpRequest::kDefaultTotalTimeout;

    void Post(const std::string& url, const Ostrel::WebForm& form,
              std::function<void(const Ostrel::WebReply&)> done) override;

    static platform::HttpForm ToHttpForm(const Ostrel::WebForm& form);
    static Ostrel::WebReply ToWebReply(const platform::HttpResponse& response);

private:
    std::shared_ptr<platform::HttpTransport> transport_;
};

// Runs a function after some seconds of game time, from a routine of the frame loop (so the wait
// stretches with the time scale).
class EngineGameTimer : public Ostrel::IGameTimer {
public:
    void After(double gameSeconds, std::function<void()> fn) override;
};
