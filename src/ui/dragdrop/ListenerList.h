#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

// A listener (or determinator) held without owning it. One that is an engine object (typically
// a component) reads as null once destroyed; any other must be taken away by its owner before
// it goes.
template <class I>
class WeakListener {
public:
    WeakListener() = default;
    WeakListener(I* listener) : listener_(listener) {  // NOLINT: a plain pointer converts
        if (const auto* object = dynamic_cast<const engine::Object*>(listener)) {
            life_ = object->weak_from_this();
            tracked_ = true;
        }
    }

    I* get() const {
        if (!tracked_)
            return listener_;
        const std::shared_ptr<const engine::Object> object = life_.lock();
        return object != nullptr && !object->IsDestroyed() ? listener_ : nullptr;
    }
    // The pointer it was made from, alive or not (for identity).
    const I* raw() const { return listener_; }

private:
    I* listener_ = nullptr;
    std::weak_ptr<const engine::Object> life_;
    bool tracked_ = false;
};

// Listeners in the order they were added (repeats allowed), held as WeakListener.
template <class I>
class ListenerList {
public:
    void Add(I* listener) {
        if (listener != nullptr)
            slots_.emplace_back(listener);
    }
    // Removes the first entry of that listener; false when it was not there.
    bool Remove(const I* listener) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->raw() == listener) {
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    // The live listeners, in order, as a copy.
    std::vector<I*> Snapshot() const {
        std::vector<I*> out;
        out.reserve(slots_.size());
        for (const WeakListener<I>& s : slots_) {
            if (I* l = s.get())
                out.push_back(l);
        }
        return out;
    }
    size_t size() const { return Snapshot().size(); }
    bool empty() const { return size() == 0; }

    // Calls fn(listener&) over a copy of the list, so that a listener may add or remove
    // listeners while it runs; one destroyed meanwhile is skipped. When fn returns a bool, true
    // ends the round. An exception from fn ends it too (later listeners are not called) and goes
    // to the caller.
    template <class F>
    void ForEach(F&& fn) const {
        const std::vector<WeakListener<I>> copy = slots_;
        for (const WeakListener<I>& s : copy) {
            I* l = s.get();
            if (l == nullptr)
                continue;
            if constexpr (std::is_same_v<std::invoke_result_t<F&, I&>, bool>) {
                if (fn(*l))
                    return;
            } else {
                fn(*l);
            }
        }
    }

private:
    std::vector<WeakListener<I>> slots_;
};

// The listener lists exist only once something listens: these make and use them lazily.
template <class I>
void AddTo(std::unique_ptr<ListenerList<I>>& list, I* listener) {
    if (!list)
        list = std::make_unique<ListenerList<I>>();
    list->Add(listener);
}

template <class I>
void RemoveFrom(const std::unique_ptr<ListenerList<I>>& list, I* listener) {
    if (list)
        list->Remove(listener);
}
