#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/Callback.h"

namespace core {

// An ordered list of listeners. Invoke calls the list as it was when the call began, so
// listeners may add or remove listeners (themselves included) while it runs; the change applies
// from the next Invoke. An exception thrown by a listener stops the call and reaches the caller
// of Invoke.
//
// Events fire every frame (UI value changes, completions), so Invoke must not copy the list:
// the list is shared copy-on-write. Invoke holds a reference to it for the length of the call
// (which also keeps it alive should a listener destroy the event's owner); a change made while
// it is held, or while a copied Event shares it, is made on a fresh copy.
template <class... Args>
class Event {
public:
    using Listener = Callback<Args...>;

    void AddListener(Listener listener) {
        if (listener) {
            Writable().push_back(std::move(listener));
        }
    }
    // Removes the first listener equal to the given one; false when there is none.
    bool RemoveListener(const Listener& listener) {
        if (!listeners_) {
            return false;
        }
        const auto at = std::find(listeners_->begin(), listeners_->end(), listener);
        if (at == listeners_->end()) {
            return false;
        }
        const auto index = at - listeners_->begin();
        std::vector<Listener>& list = Writable();
        list.erase(list.begin() + index);
        return true;
    }
    void RemoveAllListeners() {
        if (listeners_ && !listeners_->empty()) {
            Writable().clear();
        }
    }
    bool Contains(const Listener& listener) const {
        return listeners_ &&
               std::find(listeners_->begin(), listeners_->end(), listener) != listeners_->end();
    }
    size_t Count() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const {
        if (!listeners_) {
            return;
        }
        const std::shared_ptr<const std::vector<Listener>> held = listeners_;
        for (const Listener& listener : *held) {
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
    // The list, made private to this event first when an Invoke or a copy shares it.
    std::vector<Listener>& Writable() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Listener>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        }
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace core
