#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/Reflect.h"
#include "core/ReflectTraits.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace core {

// Handles travel as Object values holding the engine object. Reading accepts the object itself,
// or, where the handle wants a component, a GameObject that carries one (its first), or, where
// it wants a GameObject, any component of it: scene files can then name the object and let the
// field's type pick the component.
template <class T>
requires std::derived_from<T, engine::Object>
struct ReflectTraits<engine::Ref<T>> {
    static Value ToValue(const engine::Ref<T>& ref) {
        T* p = ref.get();
        if (p == nullptr)
            return Value();
        return Value(std::const_pointer_cast<engine::Object>(
            static_cast<const engine::Object*>(p)->shared_from_this()));
    }

    static engine::Ref<T> FromValue(const Value& v) {
        if (v.IsNull())
            return engine::Ref<T>();
        if (!v.IsObject())
            detail::ThrowReflectValue(TypeName(), v);
        Reflectable* raw = v.AsObject().get();
        if (auto* direct = dynamic_cast<T*>(raw))
            return engine::Ref<T>(direct);
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (auto* go = dynamic_cast<engine::GameObject*>(raw)) {
                if (T* c = go->GetComponent<T>())
                    return engine::Ref<T>(c);
                throw ReflectError("object '" + go->name() + "' has no " + ClassName());
            }
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            if (auto* c = dynamic_cast<engine::Component*>(raw))
                return engine::Ref<T>(c->gameObject());
        }
        detail::ThrowReflectValue(TypeName(), v);
    }

    static std::string TypeName() { return "Ref<" + ClassName() + ">"; }

    // The registered name when there is one ("TestLabel" rather than "game::TestLabel").
    static std::string ClassName() {
        const ReflectClass* cls = Reflect::FindByType<T>();
        return cls ? cls->Name() : core::TypeName<T>();
    }
};

}  // namespace core
