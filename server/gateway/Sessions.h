#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// The "PHPSESSID" session ids that replies set as a cookie. An account keeps one session for
// the life of the server; a caller without an account gets a fresh id that maps to nothing.
// Thread-safe.
class Sessions {
public:
    static constexpr const char* kCookieName = "PHPSESSID";

    std::string ForAccount(int32_t accountId);
    std::string Anonymous() const;
    std::optional<int32_t> AccountOf(const std::string& session) const;

    // The Set-Cookie header value for a session id.
    static std::string CookieHeader(const std::string& session);

private:
    mutable std::mutex mutex_;
    std::unordered_map<int32_t, std::string> byAccount_;
    std::unordered_map<std::string, int32_t> bySession_;
};

}  // namespace server
