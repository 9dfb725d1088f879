#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/ReflectTraits.h"
#include "core/Reflectable.h"
#include "core/Value.h"

namespace core {

// Hashes a type by the address of its type_info's name instead of the name's bytes (which
// std::hash<std::type_index> hashes at every lookup). The executable is linked whole, with one
// type_info a type, so equal types give the same address.
struct TypeAddressHash {
    size_t operator()(std::type_index type) const noexcept {
        return std::hash<const void*>{}(type.name());
    }
};

// One reflected member: its name, the name of its type and how to read and write it as a Value.
// `set` is empty for a read-only member.
struct ReflectMember {
    std::string name;
    std::string typeName;
    std::function<Value(const Reflectable&)> get;
    std::function<void(Reflectable&, const Value&)> set;
};

// A registered class: name, C++ type, optional factory, optional registered base and members in
// declaration order (the base's first).
class ReflectClass {
public:
    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const ReflectClass* Base() const { return base_; }
    const std::vector<ReflectMember>& Members() const { return members_; }
    const ReflectMember* FindMember(std::string_view name) const;

    bool CanCreate() const { return static_cast<bool>(factory_); }
    // Throw ReflectError when the class has no factory.
    std::unique_ptr<Reflectable> CreateUnique() const;
    ObjectPtr Create() const { return ObjectPtr(CreateUnique()); }

    // This class or one of its registered bases.
    bool IsA(const ReflectClass& other) const;
    // True when the object is of this class or a class derived from it.
    bool IsInstance(const Reflectable& object) const { return isInstance_(object); }

    // Throw ReflectError naming the class and member on an unknown or read-only member, an
    // object of another class, or a value of the wrong kind.
    Value Get(const Reflectable& object, std::string_view member) const;
    void Set(Reflectable& object, std::string_view member, const Value& value) const;
    // The same for one of this class's own Members(), already found.
    void Set(Reflectable& object, const ReflectMember& member, const Value& value) const;

private:
    friend class Reflect;
    template <class T>
    friend class ClassBuilder;

    ReflectClass(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    void AddMember(ReflectMember member);  // a repeated name replaces in place

    std::string name_;
    std::type_index type_;
    const ReflectClass* base_ = nullptr;
    std::vector<ReflectMember> members_;
    std::function<std::unique_ptr<Reflectable>()> factory_;
    std::function<bool(const Reflectable&)> isInstance_;
};

// Fills in a class being registered: Reflect::Register<Hero>("Hero").Member("life", &Hero::life).
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ReflectClass& cls) : cls_(&cls) {}

    // A data member of T (or of a base of T).
    template <class C, class F>
    requires std::derived_from<T, C> &&
        (!std::is_function_v<F>)&&Reflected<F> ClassBuilder& Member(std::string name, F C::*field) {
        ReflectMember m;
        m.name = std::move(name);
        m.typeName = ReflectTraits<F>::TypeName();
        // The accessors hold only what they reach (small enough to need no allocation of
        // their own: a client registers thousands of members at every start).
        m.get = [field](const Reflectable& o) { return ReflectTraits<F>::ToValue(Cast(o).*field); };
        if constexpr (!std::is_const_v<F>) {
            m.set = [field](Reflectable& o, const Value& v) {
                Cast(o).*field = ReflectTraits<F>::FromValue(v);
            };
        }
        cls_->AddMember(std::move(m));
        return *this;
    }

    // A member read and written through functions; the setter may be omitted (read-only).
    template <class G, class S = std::nullptr_t>
    ClassBuilder& Property(std::string name, G getter, S setter = nullptr) {
        using F = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(Reflected<F>, "property type has no ReflectTraits");
        ReflectMember m;
        m.name = std::move(name);
        m.typeName = ReflectTraits<F>::TypeName();
        m.get = [getter](const Reflectable& o) {
            return ReflectTraits<F>::ToValue(std::invoke(getter, Cast(o)));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            m.set = [setter](Reflectable& o, const Value& v) {
                std::invoke(setter, Cast(o), ReflectTraits<F>::FromValue(v));
            };
        }
        cls_->AddMember(std::move(m));
        return *this;
    }

    // Takes the members of B's registration first (B must be registered before).
    template <class B>
    requires std::derived_from<T, B> ClassBuilder& Base();

    ClassBuilder& Factory(std::function<std::unique_ptr<T>()> make) {
        if (make) {
            cls_->factory_ = [make = std::move(make)]() -> std::unique_ptr<Reflectable> {
                return make();
            };
        } else {
            cls_->factory_ = nullptr;
        }
        return *this;
    }
    ClassBuilder& NoFactory() {
        cls_->factory_ = nullptr;
        return *this;
    }

    const ReflectClass& Class() const { return *cls_; }

private:
    // ReflectClass::Get and Set name the class and member of a refusal.
    static const T& Cast(const Reflectable& o);
    static T& Cast(Reflectable& o) {
        return const_cast<T&>(Cast(static_cast<const Reflectable&>(o)));
    }

    ReflectClass* cls_;
};

// The registry of classes by name. It is the only way data creates objects: nothing is ever
// instantiated from received bytes unless its class is registered here with a factory.
//
// Register classes at start-up on the main thread, from an explicit registration function (a
// static registrar object in a static library is dropped by the linker when nothing else in its
// file is used). Registering a name again for the same type rebuilds its definition in place;
// for another type it throws ReflectError. Lookups return pointers that stay valid for the life
// of the process.
class Reflect {
public:
    // T must derive from Reflectable. The factory defaults to `std::make_unique<T>()` when T is
    // default-constructible and concrete.
    template <class T>
    requires std::derived_from<T, Reflectable>
    static ClassBuilder<T> Register(std::string name) {
        ReflectClass& cls = Add(std::move(name), typeid(T));
        cls.isInstance_ = [](const Reflectable& o) {
            return dynamic_cast<const T*>(&o) != nullptr;
        };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            cls.factory_ = []() -> std::unique_ptr<Reflectable> { return std::make_unique<T>(); };
        }
        return ClassBuilder<T>(cls);
    }

    static const ReflectClass* Find(std::string_view name);
    static const ReflectClass* FindByType(std::type_index type);
    template <class T>
    static const ReflectClass* FindByType() {
        return FindByType(std::type_index(typeid(T)));
    }
    // The class registered for the object's dynamic type.
    static const ReflectClass* FindByObject(const Reflectable& object);
    static std::vector<std::string> ClassNames();  // in registration order

    // Throw ReflectError for an unknown class or one without a factory.
    static ObjectPtr Create(std::string_view name);
    static std::unique_ptr<Reflectable> CreateUnique(std::string_view name);

    // By the object's dynamic type; throw ReflectError naming the class and member.
    static Value Get(const Reflectable& object, std::string_view member);
    static void Set(Reflectable& object, std::string_view member, const Value& value);

private:
    static ReflectClass& Add(std::string name, std::type_index type);
    static void CopyMembers(ReflectClass& into, const ReflectClass& base);
    template <class T>
    friend class ClassBuilder;
};

template <class T>
template <class B>
requires std::derived_from<T, B> ClassBuilder<T>
&ClassBuilder<T>::Base() {
    const ReflectClass* base = Reflect::FindByType<B>();
    if (!base) {
        throw ReflectError("class " + cls_->Name() + ": base " + core::TypeName<B>() +
                           " is not registered");
    }
    Reflect::CopyMembers(*cls_, *base);
    return *this;
}

template <class T>
const T& ClassBuilder<T>::Cast(const Reflectable& o) {
    // The casts of the last few types met, kept as the offset from its Reflectable to its T (the
    // same for every object of one most-derived type): a scene sets the fields of one component
    // after the other, a base's members on a few classes in turn (images and texts), and a
    // dynamic_cast to a base of a deep class costs hundreds of instructions.
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    thread_local Known known[4];
    thread_local unsigned next = 0;
    const std::type_info* type = &typeid(o);
    for (const Known& k : known) {
        if (k.type == type) {
            return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&o) + k.offset);
        }
    }
    auto* typed = dynamic_cast<const T*>(&o);
    if (!typed) {
        const ReflectClass* cls = Reflect::FindByType<T>();
        throw ReflectError("the object is not a " + (cls ? cls->Name() : TypeName<T>()));
    }
    known[next++ % 4] =
        Known{type, reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&o)};
    return *typed;
}

// Registration by a static object, for code linked directly into an executable:
//   static const core::Registrar<Hero> heroRegistrar("Hero", [](auto& c) { c.Member(...); });
template <class T>
struct Registrar {
    explicit Registrar(std::string name, const std::function<void(ClassBuilder<T>&)>& build = {}) {
        ClassBuilder<T> builder = Reflect::Register<T>(std::move(name));
        if (build) {
            build(builder);
        }
    }
};

}  // namespace core
