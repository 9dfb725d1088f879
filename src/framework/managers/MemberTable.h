#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "core/Value.h"

namespace Ostrel {

// The mark by which a class lets the managers reach one of its members by name.
struct AccessAllow {
    bool Allow = true;
};

enum class MemberKind { Field, Property, Method, Event };

// A read, write or call that the member cannot do, or an object of another class.
class MemberAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One public member of a class, independent of any object. Static members ignore the object
// they are given.
class MemberInfo {
public:
    using Getter = std::function<core::Value(const core::Reflectable*)>;
    using Setter = std::function<void(core::Reflectable*, const core::Value&)>;
    using Caller =
        std::function<core::Value(core::Reflectable*, const std::vector<core::Value>& args)>;

    MemberKind Kind = MemberKind::Field;
    std::string Name;
    bool IsStatic = false;
    // The marks on this member's own declaration, in declaration order.
    std::vector<AccessAllow> Marks;

    bool CanRead() const { return static_cast<bool>(getter); }
    bool CanWrite() const { return static_cast<bool>(setter); }
    // The first mark, when there is one.
    std::optional<AccessAllow> Mark() const {
        return Marks.empty() ? std::nullopt : std::optional<AccessAllow>(Marks.front());
    }

    // Throw MemberAccessError when the member cannot do it; conversion errors of the value pass
    // through (core::ReflectError, core::ValueError).
    core::Value GetValue(const core::Reflectable& target) const;
    void SetValue(core::Reflectable& target, const core::Value& value) const;
    core::Value Invoke(core::Reflectable& target, const std::vector<core::Value>& args) const;

    Getter getter;
    Setter setter;
    Caller caller;
};
using MemberPtr = std::shared_ptr<const MemberInfo>;

template <class T>
class MemberTableBuilder;

// The members that classes publish to the managers. A class publishes once, at start-up, on the
// main thread; publishing it again replaces its list. Classes that are not published have no
// members.
class MemberTable {
public:
    template <class T>
    requires std::derived_from<T, core::Reflectable>
    static MemberTableBuilder<T> Publish();

    // The members of the object's class: its own publication, or else that of the most recently
    // published class it derives from.
    static const std::vector<MemberPtr>& Of(const core::Reflectable& object);
    template <class T>
    static const std::vector<MemberPtr>& OfType() {
        return OfTypeIndex(typeid(T));
    }
    // The first member named exactly `name`, or null.
    static MemberPtr Find(const core::Reflectable& object, std::string_view name);

    static void Clear();

private:
    template <class T>
    friend class MemberTableBuilder;
    static std::vector<MemberPtr>& Start(std::type_index type,
                                         std::function<bool(const core::Reflectable&)> isA);
    static const std::vector<MemberPtr>& OfTypeIndex(std::type_index type);
    static void Put(std::vector<MemberPtr>& list, MemberPtr member);
};

// Fills in one class's publication:
//   MemberTable::Publish<Hero>().Base<Unit>().Field("life", &Hero::life, {AccessAllow{}});
template <class T>
class MemberTableBuilder {
public:
    using Marks = std::vector<AccessAllow>;

    explicit MemberTableBuilder(std::vector<MemberPtr>& list) : list_(&list) {}

    // The instance members of B's publication (B published before); its statics stay with B.
    template <class B>
    requires std::derived_from<T, B> MemberTableBuilder& Base() {
        for (const MemberPtr& m : MemberTable::OfType<B>()) {
            if (!m->IsStatic) {
                MemberTable::Put(*list_, m);
            }
        }
        return *this;
    }

    template <class C, class F>
    requires std::derived_from<T, C> &&
        (!std::is_function_v<F>)MemberTableBuilder& Field(std::string name, F C::*field,
                                                          Marks marks = {}) {
        auto m = Make(MemberKind::Field, std::move(name), std::move(marks));
        m->getter = [field](const core::Reflectable* o) {
            return core::ReflectTraits<F>::ToValue(Cast(o).*field);
        };
        if constexpr (!std::is_const_v<F>) {
            m->setter = [field](core::Reflectable* o, const core::Value& v) {
                Cast(o).*field = core::ReflectTraits<F>::FromValue(v);
            };
        }
        return Add(std::move(m));
    }

    template <class F>
    MemberTableBuilder& StaticField(std::string name, F* field, Marks marks = {}) {
        auto m = Make(MemberKind::Field, std::move(name), std::move(marks));
        m->IsStatic = true;
        m->getter = [field](const core::Reflectable*) {
            return core::ReflectTraits<std::remove_const_t<F>>::ToValue(*field);
        };
        if constexpr (!std::is_const_v<F>) {
            m->setter = [field](core::Reflectable*, const core::Value& v) {
                *field = core::ReflectTraits<F>::FromValue(v);
            };
        }
        return Add(std::move(m));
    }

    // A property with either accessor possibly absent (pass nullptr).
    template <class V>
    MemberTableBuilder& Property(std::string name, std::function<V(const T&)> get,
                                 std::function<void(T&, V)> set, Marks marks = {}) {
        auto m = Make(MemberKind::Property, std::move(name), std::move(marks));
        if (get) {
            m->getter = [get](const core::Reflectable* o) {
                return core::ReflectTraits<V>::ToValue(get(Cast(o)));
            };
        }
        if (set) {
            m->setter = [set](core::Reflectable* o, const core::Value& v) {
                set(Cast(o), core::ReflectTraits<V>::FromValue(v));
            };
        }
        return Add(std::move(m));
    }

    MemberTableBuilder& Method(std::string name,
                               std::function<core::Value(T&, const std::vector<core::Value>&)> call,
                               Marks marks = {}) {
        auto m = Make(MemberKind::Method, std::move(name), std::move(marks));
        m->caller = [call = std::move(call)](core::Reflectable* o,
                                             const std::vector<core::Value>& args) {
            return call(Cast(o), args);
        };
        return Add(std::move(m));
    }

    MemberTableBuilder& StaticMethod(
        std::string name, std::function<core::Value(const std::vector<core::Value>&)> call,
        Marks marks = {}) {
        auto m = Make(MemberKind::Method, std::move(name), std::move(marks));
        m->IsStatic = true;
        m->caller = [call = std::move(call)](core::Reflectable*,
                                             const std::vector<core::Value>& args) {
            return call(args);
        };
        return Add(std::move(m));
    }

    // An event is listed so that marks on it can be seen, and is never reached by name.
    MemberTableBuilder& Event(std::string name, Marks marks = {}) {
        return Add(Make(MemberKind::Event, std::move(name), std::move(marks)));
    }

private:
    static std::shared_ptr<MemberInfo> Make(MemberKind kind, std::string name, Marks marks) {
        auto m = std::make_shared<MemberInfo>();
        m->Kind = kind;
        m->Name = std::move(name);
        m->Marks = std::move(marks);
        return m;
    }
    MemberTableBuilder& Add(std::shared_ptr<MemberInfo> m) {
        MemberTable::Put(*list_, std::move(m));
        return *this;
    }
    static const T& Cast(const core::Reflectable* o) {
        const T* typed = o ? dynamic_cast<const T*>(o) : nullptr;
        if (!typed) {
            throw MemberAccessError("the object is not of the member's class");
        }
        return *typed;
    }
    static T& Cast(core::Reflectable* o) {
        return const_cast<T&>(Cast(static_cast<const core::Reflectable*>(o)));
    }

    std::vector<MemberPtr>* list_;
};

template <class T>
requires std::derived_from<T, core::Reflectable> MemberTableBuilder<T> MemberTable::Publish() {
    return MemberTableBuilder<T>(Start(typeid(T), [](const core::Reflectable& o) {
        return dynamic_cast<const T*>(&o) != nullptr;
    }));
}

}  // namespace Ostrel
