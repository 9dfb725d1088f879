#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace Ostrel {

// A multipart form as the framework posts it: text fields and binary file parts, in order.
struct WebForm {
    struct Field {
        std::string name;
        std::string text;         // text fields
        core::Bytes data;         // binary parts
        std::string fileName;     // binary parts: the field name + ".dat"
        std::string contentType;  // binary parts: "application/octet-stream"
        bool binary = false;
    };
    std::vector<Field> fields;

    void AddField(std::string name, std::string text);
    void AddBinaryData(std::string name, core::Bytes data);
};

// A finished transfer: an error text (empty when the transfer succeeded), the headers as
// received and the body.
struct WebReply {
    std::string error;
    std::vector<std::pair<std::string, std::string>> headers;
    core::Bytes body;

    // Header names compare without regard to case.
    const std::string* Header(std::string_view name) const;
    std::vector<std::string> Headers(std::string_view name) const;
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

// What the request queue needs of the HTTP layer: post a form, report the finished transfer
// on the main thread.
class IWebTransport {
public:
    virtual ~IWebTransport() = default;
    virtual void Post(const std::string& url, const WebForm& form,
                      std::function<void(const WebReply&)> done) = 0;
};

// What it needs of the frame loop: run a function after some seconds of game time (scaled by
// the game's time scale), on the main thread.
class IGameTimer {
public:
    virtual ~IGameTimer() = default;
    virtual void After(double gameSeconds, std::function<void()> fn) = 0;
};

}  // namespace Ostrel
