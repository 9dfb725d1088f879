#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/Callback.h"

namespace core {

// An ordered list of listeners. Invoke calls a copy of the list, so listeners may add or remove
// listeners (themselves included) while it runs; the change applies from the next Invoke. An
// exception thrown by a listener stops the call and reaches the caller of Invoke.
template <class... Args>
class Event {
public:
    using Listener = Callback<Args...>;

    void AddListener(Listener listener) {
        if (listener) {
            listeners_.push_back(std::move(listener));
        }
    }
    // Removes the first listener equal to the given one; false when there is none.
    bool RemoveListener(const Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) {
            return false;
        }
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Contains(const Listener& listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            listener(args...);
        }
    }

    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        RemoveListener(listener);
        return *this;
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace core
