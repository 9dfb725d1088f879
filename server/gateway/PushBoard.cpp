/*
 * Keeps server-wide sections and per-account queues behind one mutex until a reply takes them.
 * SetGlobal and Queue store deep copies; Take hands out the globals together with the account's
 * queue and empties that queue. Taken::All joins both into one list of the type Reply::ToValue
 * accepts. A caller whose reply did not go out passes the queued part back to Restore.
 */
#include "server/gateway/PushBoard.h"

#include <stdexcept>

#include "core/Log.h"

namespace server {

core::Value DeepCopy(const core::Value& value, int depth) {
    // The outermost value has depth 0, so 64 levels below it pass and the 65th throws. A table
    // that contains itself ends here too instead of recursing without end.
    if (depth > 64) {
        throw std::invalid_argument("PushBoard: a section nests too deeply");
    }
    if (value.IsTable()) {
        auto copy = core::Table::Make();
        for (const auto& [k, v] : *value.AsTable()) {
            copy->Set(k, DeepCopy(v, depth + 1));
        }
        return core::Value(copy);
    }
    if (value.kind() == core::ValueKind::List) {
        auto copy = core::List::Make();
        for (const core::Value& v : *value.AsList()) {
            copy->Add(DeepCopy(v, depth + 1));
        }
        return core::Value(copy);
    }
    return value;
}

void PushBoard::SetGlobal(const std::string& key, const core::Value& value) {
    // Copying before the lock keeps the mutex free during the recursion, and a throw from DeepCopy
    // leaves the board as it was.
    core::Value copy = DeepCopy(value);
    std::lock_guard lock(mutex_);
    for (auto& section : global_) {
        if (section.first == key) {
            section.second = std::move(copy);
            return;
        }
    }
    global_.emplace_back(key, std::move(copy));
}

void PushBoard::ClearGlobal(const std::string& key) {
    std::lock_guard lock(mutex_);
    std::erase_if(global_, [&](const PushedSection& s) { return s.first == key; });
}

void PushBoard::Queue(int32_t accountId, const std::string& key, const core::Value& value) {
    core::Value copy = DeepCopy(value);
    std::lock_guard lock(mutex_);
    auto& queue = queued_[accountId];
    // With 64 sections waiting, the 65th pushes out the first. Keys are not compared, so one key
    // can wait several times.
    if (queue.size() >= kMaxQueuedPerAccount) {
        core::Log::Warning("server", "push queue of account " + std::to_string(accountId) +
                                         " is full: dropped the oldest section \"" +
                                         queue.front().first + "\"");
        queue.erase(queue.begin());
    }
    queue.emplace_back(key, std::move(copy));
}

std::vector<PushedSection> PushBoard::Taken::All() const {
    std::vector<PushedSection> out = queued;
    out.insert(out.end(), global.begin(), global.end());
    return out;
}

PushBoard::Taken PushBoard::Take(int32_t accountId) {
    std::lock_guard lock(mutex_);
    Taken taken;
    if (accountId > 0) {
        auto it = queued_.find(accountId);
        if (it != queued_.end()) {
            taken.queued = std::move(it->second);
            queued_.erase(it);
        }
    }
    taken.global = global_;
    return taken;
}

void PushBoard::Restore(int32_t accountId, std::vector<PushedSection> queued) {
    if (accountId <= 0 || queued.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    auto& queue = queued_[accountId];
    queue.insert(queue.begin(), queued.begin(), queued.end());
    // With 60 restored sections and 10 queued meanwhile, the 70 are cut to 64 and the 6 newest go;
    // Queue drops from the other end.
    if (queue.size() > kMaxQueuedPerAccount) {
        queue.erase(queue.begin() + kMaxQueuedPerAccount, queue.end());
    }
}

}  // namespace server
