#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/GameObject.h"

namespace engine {

// dynamic_cast for the UI's per-frame walks over components. Cross-casts to the UI's interfaces
// go through deep multiple-inheritance hierarchies and cost far more than the walks themselves;
// but for one most-derived type the offset from a base pointer to an interface is a constant,
// so it is worked out once per (type, interface) and reused. Main thread only, like the UI.
namespace detail {

inline constexpr std::ptrdiff_t kNoCast = static_cast<std::ptrdiff_t>(~(~std::size_t{0} >> 1));

// The offset from a B of the most-derived type `type` (object's) to its I, or kNoCast.
template <class I, class B>
[[gnu::noinline]] std::ptrdiff_t CastOffset(B* object, const std::type_info* type) {
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        I* cast = dynamic_cast<I*>(object);
        const std::ptrdiff_t offset = cast == nullptr ? kNoCast
                                                      : reinterpret_cast<const char*>(cast) -
                                                            reinterpret_cast<const char*>(object);
        it = offsets.emplace(type, offset).first;
    }
    return it->second;
}

}  // namespace detail

template <class I, class B>
I* FastCast(B* object) {
    if (object == nullptr)
        return nullptr;
    // The type met last, answered without the table: walks meet the same type in a row (the
    // rectangles of a layout pass, one after the other).
    struct Last {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = detail::kNoCast;
    };
    static Last last;
    const std::type_info* type = &typeid(*object);
    if (type != last.type)
        last = Last{type, detail::CastOffset<I>(object, type)};
    if (last.offset == detail::kNoCast)
        return nullptr;
    return reinterpret_cast<I*>(reinterpret_cast<char*>(object) + last.offset);
}

template <class I, class B>
const I* FastCast(const B* object) {
    return FastCast<I>(const_cast<B*>(object));
}

// The components of go that are a T, in order (GetComponents without its dynamic_casts).
// Walked in place over the live list rather than over the copy components() makes: these
// walks run many times a frame and must neither allocate nor go through a std::function.
template <class T, class F>
void ForEachComponentOf(const GameObject* go, F&& visit) {
    if (go == nullptr)
        return;
    go->ForEachComponent([&visit](Component* c) {
        if (T* t = FastCast<T>(c))
            visit(*t);
    });
}

}  // namespace engine
