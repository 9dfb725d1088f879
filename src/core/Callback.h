#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "core/TypeName.h"

namespace core {

namespace detail {

// What makes two callbacks "the same listener": the target object, the method (its type and
// bytes) or the free function, or, for a lambda, a number drawn when the callback was made.
struct CallbackIdentity {
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t serial = 0;

    friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) {
        return a.target == b.target && a.serial == b.serial && a.method == b.method &&
               (a.methodType == b.methodType ||
                (a.methodType && b.methodType && *a.methodType == *b.methodType));
    }
};

uint64_t NextCallbackSerial();

template <class P>
CallbackIdentity IdentityOf(const void* target, P pointer) {
    static_assert(sizeof(P) <= sizeof(CallbackIdentity::method), "unexpected pointer size");
    CallbackIdentity id;
    id.target = target;
    id.methodType = &typeid(P);
    std::memcpy(id.method.data(), &pointer, sizeof(P));
    return id;
}

}  // namespace detail

// A delegate with identity, returning nothing, taking Args (0 to 4 in practice).
// - Callback(target, &Class::Method): equal to any other callback of the same target and method,
//   so a listener rebuilt later can unsubscribe;
// - Callback(&freeFunction): equal to callbacks of the same function;
// - Callback(lambda or functor): a fresh identity; copies of that callback are equal to it.
// Calling an empty callback throws std::bad_function_call.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT

    template <class T, class C, class R, class... P>
    requires std::derived_from<T, C> && std::invocable<R (C::*)(P...), T*, Args...> Callback(
        T* target, R (C::*method)(P...))
        : fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          id_(detail::IdentityOf(static_cast<const void*>(static_cast<C*>(target)), method)) {}

    template <class T, class C, class R, class... P>
    requires std::derived_from<T, C> && std::invocable<R (C::*)(P...) const, const T*, Args...>
    Callback(const T* target, R (C::*method)(P...) const)
        : fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          id_(detail::IdentityOf(static_cast<const void*>(static_cast<const C*>(target)), method)) {
    }

    template <class R, class... P>
    requires std::invocable<R (*)(P...), Args...> Callback(R (*function)(P...))  // NOLINT
        : fn_(function ? std::function<void(Args...)>(
                             [function](Args... args) { function(std::forward<Args>(args)...); })
                       : std::function<void(Args...)>()),
          id_(detail::IdentityOf(nullptr, function)) {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> &&
             !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::invocable<std::remove_cvref_t<F>&, Args...>) Callback(F&& functor)  // NOLINT
        : fn_(std::forward<F>(functor)) {
        id_.serial = detail::NextCallbackSerial();
    }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // The target object of a (target, method) callback, else null.
    const void* Target() const { return id_.methodType && id_.target ? id_.target : nullptr; }
    bool IsLambda() const { return id_.serial != 0; }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (!a.fn_ || !b.fn_) {
            return !a.fn_ && !b.fn_;
        }
        return a.id_ == b.id_;
    }
    friend bool operator!=(const Callback& a, const Callback& b) { return !(a == b); }

private:
    std::function<void(Args...)> fn_;
    detail::CallbackIdentity id_;
};

// Readable name of a callback type: "Callback", "Callback<int>", "Callback<int, string>".
template <class... Args>
std::string CallbackTypeName() {
    std::string name = "Callback";
    if constexpr (sizeof...(Args) > 0) {
        name += '<';
        bool first = true;
        ((name += (first ? "" : ", ") + TypeName<Args>(), first = false), ...);
        name += '>';
    }
    return name;
}

}  // namespace core
