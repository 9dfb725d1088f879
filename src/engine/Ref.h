#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Object.h"

namespace engine {

// Thrown when a null or destroyed Ref is dereferenced.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The reflection traits of Ref<T> (for scene fields) live with the scene loader, in
// engine/scene/RefTraits.h.

// Weak handle to an engine object: reads as null once the object has been destroyed
// (Destroy takes effect at the end of the frame, DestroyImmediate at once). Copying is cheap;
// it never keeps the object alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : raw_(p) {
        if (p != nullptr) {
            weak_ = static_cast<const Object*>(p)->weak_from_this();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or null when it was never set or has been destroyed.
    T* get() const {
        if (raw_ == nullptr || weak_.expired()) {
            return nullptr;
        }
        return static_cast<const Object*>(raw_)->IsDestroyed() ? nullptr : raw_;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        raw_ = nullptr;
        weak_.reset();
    }

    // Checked downcast; null when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity: two Refs are equal when they name the same live object (all dead Refs are null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }

private:
    T* Checked() const {
        T* p = get();
        if (p == nullptr) {
            throw MissingReferenceError(raw_ == nullptr ? "reference is not set"
                                                        : "referenced object has been destroyed");
        }
        return p;
    }

    T* raw_ = nullptr;
    std::weak_ptr<const Object> weak_;
};

}  // namespace engine
