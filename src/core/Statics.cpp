/*
 * Keeps one process-wide list of named reset callbacks, guarded by a mutex, and runs them on
 * request. ResetAll works on a copy, newest entry first.
 */
#include "core/Statics.h"

#include <exception>
#include <mutex>
#include <utility>

namespace core {

namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Built on first use, so registering during static initialisation works.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void Statics::Register(std::string name, std::function<void()> reset) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (Entry& e : r.entries) {
        if (e.name == name) {
            // A repeated name replaces the callback but keeps its original place in the order.
            e.reset = std::move(reset);
            return;
        }
    }
    r.entries.push_back({std::move(name), std::move(reset)});
}

bool Statics::Unregister(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
        if (it->name == name) {
            r.entries.erase(it);
            return true;
        }
    }
    return false;
}

void Statics::ResetAll() {
    std::vector<Entry> snapshot;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        // The lock ends with this block, so a callback may call Register without deadlock; such
        // changes do not affect the current run.
        snapshot = r.entries;
    }
    std::exception_ptr first;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // Calling an empty std::function would throw.
        if (!it->reset) {
            continue;
        }
        try {
            it->reset();
        } catch (...) {
            // One failure does not stop the remaining resets; later exceptions are dropped.
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

std::vector<std::string> Statics::Names() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const Entry& e : r.entries) {
        names.push_back(e.name);
    }
    return names;
}

}  // namespace core
