/*
 * Issues login tokens and keeps them in memory under their digest, with the number of live
 * sessions using each. Issue adds an entry, Redeem raises its live count and hands back the
 * digest, and Release uses that digest to lower the count and restart the lifetime. Expired
 * entries go when Issue purges the map or when Redeem meets one. The public calls take the mutex
 * themselves; Valid, Purge and EvictOldestIdle expect it to be held already and must not lock it
 * again.
 */
#include "server/socket/SocketTokens.h"

#include <chrono>

#include "server/storage/Secrets.h"

namespace server {

namespace {

constexpr size_t kTokenBytes = 16;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PlainHex(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

SocketTokens::SocketTokens() : SocketTokens(Settings{}) {}

SocketTokens::SocketTokens(Settings settings, TimeSource now)
    : settings_(settings), now_(now ? std::move(now) : TimeSource(SteadySeconds)) {
    if (settings_.maxPerAccount == 0) {
        settings_.maxPerAccount = 1;
    }
    if (settings_.maxTotal == 0) {
        settings_.maxTotal = 1;
    }
}

bool SocketTokens::Valid(const Entry& e, double now) const {
    // With a lifetime of 600, an idle token touched at 100 is valid at 699 and expired at 700.
    return e.live > 0 || now - e.touched < settings_.lifetimeSeconds;
}

void SocketTokens::Purge(double now) {
    for (auto it = byDigest_.begin(); it != byDigest_.end();) {
        it = Valid(it->second, now) ? std::next(it) : byDigest_.erase(it);
    }
}

void SocketTokens::EvictOldestIdle(int32_t accountId) {
    auto oldest = byDigest_.end();
    for (auto it = byDigest_.begin(); it != byDigest_.end(); ++it) {
        const Entry& e = it->second;
        // Tokens in use are passed over, so nothing is evicted when all the candidates have a live
        // session.
        if (e.live > 0 || (accountId != 0 && e.accountId != accountId)) {
            continue;
        }
        if (oldest == byDigest_.end() || e.order < oldest->second.order) {
            oldest = it;
        }
    }
    if (oldest != byDigest_.end()) {
        byDigest_.erase(oldest);
    }
}

std::string SocketTokens::Issue(int32_t accountId, std::string nickname) {
    const std::string token = secrets::RandomHex(kTokenBytes);
    const std::string digest = secrets::TokenDigest(token);
    std::lock_guard lock(mutex_);
    const double now = now_();
    Purge(now);
    // Counted after Purge, so expired tokens do not push out usable ones. With a limit of 8 and 8
    // kept, the ninth evicts the idle one issued first.
    size_t mine = 0;
    for (const auto& [d, e] : byDigest_) {
        mine += e.accountId == accountId ? 1 : 0;
    }
    if (mine >= settings_.maxPerAccount) {
        EvictOldestIdle(accountId);
    }
    if (byDigest_.size() >= settings_.maxTotal) {
        EvictOldestIdle(0);
    }
    byDigest_[digest] = Entry{accountId, std::move(nickname), now, 0, ++issued_};
    return token;
}

std::optional<SocketGrant> SocketTokens::Redeem(std::string_view token) {
    // Only what Issue can have produced is digested at all.
    if (token.size() != kTokenBytes * 2 || !PlainHex(token)) {
        return std::nullopt;
    }
    const std::string digest = secrets::TokenDigest(token);
    std::lock_guard lock(mutex_);
    auto it = byDigest_.find(digest);
    if (it == byDigest_.end()) {
        return std::nullopt;
    }
    if (!Valid(it->second, now_())) {
        byDigest_.erase(it);
        return std::nullopt;
    }
    ++it->second.live;
    return SocketGrant{it->second.accountId, it->second.nickname, digest};
}

void SocketTokens::Release(const std::string& digest) {
    std::lock_guard lock(mutex_);
    auto it = byDigest_.find(digest);
    // The entry may be gone after RevokeAccount while its session lived on; then there is nothing
    // to count down.
    if (it != byDigest_.end() && it->second.live > 0) {
        --it->second.live;
        it->second.touched = now_();
    }
}

void SocketTokens::RevokeAccount(int32_t accountId) {
    std::lock_guard lock(mutex_);
    for (auto it = byDigest_.begin(); it != byDigest_.end();) {
        it = it->second.accountId == accountId ? byDigest_.erase(it) : std::next(it);
    }
}

size_t SocketTokens::Count() const {
    std::lock_guard lock(mutex_);
    return byDigest_.size();
}

}  // namespace server
