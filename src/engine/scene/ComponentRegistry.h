#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Reflect.h"
#include "engine/Component.h"
#include "engine/ComponentPool.h"
#include "engine/scene/RefTraits.h"

namespace engine {

// The components that scene and template files may name. Registering a component also
// registers its class with core::Reflect; the builder returned lists the fields scene files may
// set, in declaration order:
//
//   engine::ComponentRegistry::Register<Spinner>("Spinner")
//       .Member("speed", &Spinner::speed)
//       .Member("target", &Spinner::target);   // a Ref<Transform>, filled from {"ref": ...}
//
// Register from an explicit start-up function of the subsystem (a static registrar object in a
// static library is dropped by the linker); ARENA_COMPONENT(Type) is short for the call with
// the type's own name.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Component>()> create;
        const core::ReflectClass* reflect = nullptr;
    };

    template <class T>
    requires std::derived_from<T, Component>
    static core::ClassBuilder<T> Register(std::string name) {
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "a scene component must be default-constructible");
        core::ClassBuilder<T> builder = core::Reflect::Register<T>(name);
        Add(Entry{std::move(name), std::type_index(typeid(T)),
                  [] { return std::shared_ptr<Component>(detail::MakeComponent<T>()); },
                  &builder.Class()});
        return builder;
    }

    // Null when no component of that name (or type) is registered.
    static const Entry* Find(std::string_view name);
    static const Entry* FindByType(std::type_index type);
    static const Entry* FindByObject(const Component& component);
    static std::vector<std::string> Names();  // in registration order

private:
    static void Add(Entry entry);
};

}  // namespace engine

#define ARENA_COMPONENT(Type) ::engine::ComponentRegistry::Register<Type>(#Type)
