#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// Who a socket login token stands for.
struct SocketGrant {
    int32_t accountId = 0;
    std::string nickname;
    std::string digest;  // the token's digest: what the socket servers hand back to Release
};

// The tokens that the gateway hands out for the socket servers' zone login. A token is a
// 128-bit random text bound to one account; only its digest is kept, in memory.
//
// A token stays valid for `lifetimeSeconds` after it was issued, and while a socket session
// logged in with it is alive, and for `lifetimeSeconds` after the last such session ended. It
// may be used more than once within that time: the social connection keeps its token and logs in
// with it again after a lost connection, and the match connection may retry a login. Each
// account keeps at most `maxPerAccount` tokens (the oldest unused one goes first).
//
// Thread-safe: the gateway's workers issue, the socket servers' threads redeem and release.
class SocketTokens {
public:
    struct Settings {
        double lifetimeSeconds = 600;
        size_t maxPerAccount = 8;
        size_t maxTotal = 65536;  // beyond that, the oldest idle tokens of anyone go first
    };
    using TimeSource = std::function<double()>;  // monotonic seconds

    SocketTokens();
    explicit SocketTokens(Settings settings, TimeSource now = nullptr);

    std::string Issue(int32_t accountId, std::string nickname);
    // The account behind a valid token, now bound to one more live session; none when the token
    // is unknown, malformed or expired.
    std::optional<SocketGrant> Redeem(std::string_view token);
    // A session that Redeem let in has ended: its token's lifetime starts again from now.
    void Release(const std::string& digest);
    // Every token of the account becomes invalid (the sessions already in stay in).
    void RevokeAccount(int32_t accountId);

    size_t Count() const;
    static constexpr size_t kMaxTokenLength = 128;

private:
    struct Entry {
        int32_t accountId = 0;
        std::string nickname;
        double touched = 0;  // issue or last release
        int live = 0;        // sessions logged in with it that are still alive
        uint64_t order = 0;  // issue order, for eviction
    };

    bool Valid(const Entry& e, double now) const;
    void Purge(double now);
    void EvictOldestIdle(int32_t accountId);  // accountId 0: of anyone

    Settings settings_;
    TimeSource now_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> byDigest_;
    uint64_t issued_ = 0;
};

}  // namespace server
