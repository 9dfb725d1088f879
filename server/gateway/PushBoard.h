#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/gateway/Reply.h"

namespace server {

// Sections the server pushes on replies besides what a command answers: server-wide ones that
// every table reply carries while they are set ("maintenance", "versionError"), and ones queued
// for one account that go out once, on that account's next table reply. Thread-safe.
class PushBoard {
public:
    static constexpr size_t kMaxQueuedPerAccount = 64;

    // The value is copied deeply: later changes to the caller's table do not reach replies.
    void SetGlobal(const std::string& key, const core::Value& value);
    void ClearGlobal(const std::string& key);
    // Queues a section for one account; past kMaxQueuedPerAccount the oldest is dropped.
    void Queue(int32_t accountId, const std::string& key, const core::Value& value);

    struct Taken {
        std::vector<PushedSection> queued;
        std::vector<PushedSection> global;
        // The queued ones, oldest first, then the global ones.
        std::vector<PushedSection> All() const;
    };
    // The sections for a reply to this account (0: no account). Queued sections are taken off
    // the board.
    Taken Take(int32_t accountId);
    // Puts queued sections back in front of the account's queue (their reply was not sent).
    void Restore(int32_t accountId, std::vector<PushedSection> queued);

private:
    std::mutex mutex_;
    std::vector<PushedSection> global_;
    std::map<int32_t, std::vector<PushedSection>> queued_;
};

// A deep copy of tables and lists (other kinds are values already).
core::Value DeepCopy(const core::Value& value, int depth = 0);

}  // namespace server
