#pragma once

#include <algorithm>
#include <vector>

// A hub's listeners: each at most once, in the order they registered, delivered over a copy so
// that a listener may register or unregister others (or itself) while it hears a hook; the
// change applies from the next hook on.
template <class Listener>
class TutorialListenerSet {
public:
    void Add(Listener* listener) {
        if (listener != nullptr && !Contains(listener)) {
            listeners_.push_back(listener);
        }
    }
    void Remove(Listener* listener) {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }
    bool Contains(const Listener* listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    size_t Size() const { return listeners_.size(); }
    std::vector<Listener*> Copy() const { return listeners_; }

    // Calls fn on each listener of a copy of the set. A listener removed during the delivery
    // still hears this hook (it was in the copy); one destroyed must unregister first.
    template <class Fn>
    void Deliver(Fn&& fn) const {
        const std::vector<Listener*> copy = listeners_;
        for (Listener* listener : copy) {
            fn(*listener);
        }
    }

private:
    std::vector<Listener*> listeners_;
};
