#include "serializer/WireTypes.h"

#include <array>
#include <cctype>
#include <utility>

namespace Ostrel {

namespace {

struct BuiltIn {
    std::string_view name;
    core::ValueKind kind;
    bool nullable;
};

constexpr std::array<BuiltIn, 13> kBuiltIns{{
    {"bool", core::ValueKind::Bool, false},
    {"int", core::ValueKind::Int32, false},
    {"float", core::ValueKind::Float, false},
    {"string", core::ValueKind::Text, true},
    {"Date", core::ValueKind::Date, false},
    {"Vector2", core::ValueKind::Vector2, false},
    {"Vector3", core::ValueKind::Vector3, false},
    {"Vector4", core::ValueKind::Vector4, false},
    {"Quaternion", core::ValueKind::Quaternion, false},
    {"Color", core::ValueKind::Color, false},
    {"Rect", core::ValueKind::Rect, false},
    {"Matrix4x4", core::ValueKind::Matrix4x4, false},
    {"Bounds", core::ValueKind::Bounds, false},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const core::ReflectClass* FindClass(std::string_view name) {
    if (const core::ReflectClass* cls = core::Reflect::Find(name)) {
        return cls;
    }
    for (const std::string& candidate : core::Reflect::ClassNames()) {
        if (EqualsIgnoreCase(candidate, name)) {
            return core::Reflect::Find(candidate);
        }
    }
    return nullptr;
}

WireType WireType::Find(std::string_view name) {
    WireType t;
    t.name_ = std::string(name);
    if (const core::ReflectClass* cls = core::Reflect::Find(name)) {
        t.kind_ = Kind::Class;
        t.class_ = cls;
        return t;
    }
    for (const BuiltIn& b : kBuiltIns) {
        if (b.name == name) {
            t.kind_ = Kind::Value;
            t.valueKind_ = b.kind;
            t.nullable_ = b.nullable;
            return t;
        }
    }
    if (name == "Value") {
        t.kind_ = Kind::Any;
    } else if (name == "Table") {
        t.kind_ = Kind::Table;
    } else if (name == "List") {
        t.kind_ = Kind::List;
    } else if (const core::ReflectClass* cls = FindClass(name)) {
        t.kind_ = Kind::Class;
        t.class_ = cls;
    }
    return t;
}

bool WireType::Accepts(const core::Value& value) const {
    switch (kind_) {
        case Kind::None:
            return false;
        case Kind::Any:
            return true;
        case Kind::Value:
            return value.kind() == valueKind_ || (nullable_ && value.IsNull());
        case Kind::Table:
            return value.IsNull() || value.IsTable();
        case Kind::List:
            return value.IsNull() || value.kind() == core::ValueKind::List;
        case Kind::Class:
            return value.IsNull() || (value.IsObject() && class_->IsInstance(*value.AsObject()));
    }
    return false;
}

}  // namespace Ostrel
