/*
 * Hands out session ids and finds the account behind one, using two maps that mirror each other
 * under one mutex.
 */
#include "server/gateway/Sessions.h"

#include "server/storage/Secrets.h"

namespace server {

std::string Sessions::ForAccount(int32_t accountId) {
    // The lookup and both inserts share one lock, so two simultaneous first calls for an account
    // get the same id and the maps stay in step.
    std::lock_guard lock(mutex_);
    auto it = byAccount_.find(accountId);
    if (it != byAccount_.end()) {
        return it->second;
    }
    std::string session = secrets::RandomHex(16);
    byAccount_.emplace(accountId, session);
    bySession_.emplace(session, accountId);
    return session;
}

std::string Sessions::Anonymous() const {
    return secrets::RandomHex(16);
}

std::optional<int32_t> Sessions::AccountOf(const std::string& session) const {
    std::lock_guard lock(mutex_);
    auto it = bySession_.find(session);
    if (it == bySession_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string Sessions::CookieHeader(const std::string& session) {
    return std::string(kCookieName) + "=" + session + "; path=/; HttpOnly";
}

}  // namespace server
