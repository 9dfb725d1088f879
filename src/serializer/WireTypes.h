#pragma once

#include <string>
#include <string_view>

#include "core/Reflect.h"
#include "core/Value.h"

namespace Ostrel {

// A type named on the wire as the element, key or value type of a typed container. The names
// of the built-in kinds are our own, fixed in one table: "bool", "int", "float", "string",
// "Date", "Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect", "Matrix4x4",
// "Bounds", "Table" (hash table), "List" (untyped list) and "Value" (any value). Every other
// name must be a class of the reflection registry. Nothing else is ever made from a name read
// from data.
class WireType {
public:
    // Registered classes by exact name, the built-in names, then registered classes ignoring
    // case; nullopt-like invalid type (ok() false) when nothing matches.
    static WireType Find(std::string_view name);

    bool ok() const { return kind_ != Kind::None; }
    const std::string& Name() const { return name_; }
    // Whether a decoded value may stand in a container of this type (null is allowed where the
    // type is a reference kind).
    bool Accepts(const core::Value& value) const;

private:
    enum class Kind { None, Any, Value, Table, List, Class };
    Kind kind_ = Kind::None;
    core::ValueKind valueKind_ = core::ValueKind::Null;
    bool nullable_ = false;
    const core::ReflectClass* class_ = nullptr;
    std::string name_;
};

// Registered class by exact name, else ignoring letter case; null when none.
const core::ReflectClass* FindClass(std::string_view name);

}  // namespace Ostrel
