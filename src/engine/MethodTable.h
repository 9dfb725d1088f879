#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Reflect.h"
#include "core/Value.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour;

// A class's table of methods callable by name (SendMessage, StartCoroutine(name), animation
// events). Built once per class as a function-local static and chained to the base class's
// table:
//
//   const engine::MethodTable& Methods() const override {
//       static const engine::MethodTable table = engine::MethodTable(&Base::Methods())
//           .Add("OnElementDrop", &MyScript::OnElementDrop)
//           .Add("LoadRoutine", &MyScript::LoadRoutine);
//       return table;
//   }
//
// Methods take no argument or one; the argument arrives as a core::Value and is converted
// through core::ReflectTraits (or passed as is for a const core::Value& parameter).
class MethodTable {
public:
    using Call = std::function<void(Behaviour&, const core::Value&)>;
    using RoutineCall = std::function<Routine(Behaviour&, const core::Value&)>;

    struct Entry {
        std::string name;
        Call call;            // set for plain methods
        RoutineCall routine;  // set for routines
        bool takesArgument = false;
    };

    explicit MethodTable(const MethodTable* base = nullptr) : base_(base) {}

    template <class T>
    MethodTable& Add(std::string name, void (T::*method)()) {
        Entry e{std::move(name),
                [method](Behaviour& b, const core::Value&) { (static_cast<T&>(b).*method)(); },
                {},
                false};
        entries_.push_back(std::move(e));
        return *this;
    }

    template <class T, class A>
    MethodTable& Add(std::string name, void (T::*method)(A)) {
        Entry e{std::move(name),
                [method](Behaviour& b, const core::Value& v) {
                    (static_cast<T&>(b).*method)(FromValue<A>(v));
                },
                {},
                true};
        entries_.push_back(std::move(e));
        return *this;
    }

    template <class T>
    MethodTable& Add(std::string name, Routine (T::*method)()) {
        Entry e{
            std::move(name),
            {},
            [method](Behaviour& b, const core::Value&) { return (static_cast<T&>(b).*method)(); },
            false};
        entries_.push_back(std::move(e));
        return *this;
    }

    template <class T, class A>
    MethodTable& Add(std::string name, Routine (T::*method)(A)) {
        Entry e{std::move(name),
                {},
                [method](Behaviour& b, const core::Value& v) {
                    return (static_cast<T&>(b).*method)(FromValue<A>(v));
                },
                true};
        entries_.push_back(std::move(e));
        return *this;
    }

    // The entry of this class, else of a base class; null when none has the name.
    const Entry* Find(std::string_view name) const {
        for (const MethodTable* t = this; t != nullptr; t = t->base_) {
            for (const Entry& e : t->entries_) {
                if (e.name == name) {
                    return &e;
                }
            }
        }
        return nullptr;
    }

    // The table of classes that register nothing.
    static const MethodTable& Empty() {
        static const MethodTable empty;
        return empty;
    }

private:
    template <class A>
    static std::decay_t<A> FromValue(const core::Value& v) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, core::Value>) {
            return v;
        } else {
            return core::ReflectTraits<D>::FromValue(v);
        }
    }

    const MethodTable* base_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace engine
