#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace core {

// Readable name of a C++ type (demangled, namespaces kept).
std::string DemangledName(const std::type_info& type);
// The same without namespace or enclosing-class qualifiers: "std::vector<engine::Ref<Foo>>"
// becomes "vector<Ref<Foo>>".
std::string UnqualifiedName(std::string_view demangled);

// Short readable names for the types that appear in callbacks and reflected members: the
// everyday kinds get short names ("int", "long", "float", "string", "Vector2", "Value", ...),
// anything else its unqualified demangled name. Reference and const are dropped.
template <class T>
struct TypeNameOf {
    static std::string Get() {
        // Worked out once a type: reflected members and callbacks ask for it by the thousand.
        static const std::string name = UnqualifiedName(DemangledName(typeid(T)));
        return name;
    }
};

template <class T>
std::string TypeName() {
    return TypeNameOf<std::remove_cv_t<std::remove_reference_t<T>>>::Get();
}

#define CORE_SHORT_TYPE_NAME(T, text)             \
    template <>                                   \
    struct TypeNameOf<T> {                        \
        static std::string Get() { return text; } \
    }

CORE_SHORT_TYPE_NAME(bool, "bool");
CORE_SHORT_TYPE_NAME(int32_t, "int");
CORE_SHORT_TYPE_NAME(int64_t, "long");
CORE_SHORT_TYPE_NAME(uint8_t, "byte");
CORE_SHORT_TYPE_NAME(int16_t, "short");
CORE_SHORT_TYPE_NAME(uint32_t, "uint");
CORE_SHORT_TYPE_NAME(uint64_t, "ulong");
CORE_SHORT_TYPE_NAME(float, "float");
CORE_SHORT_TYPE_NAME(double, "double");
CORE_SHORT_TYPE_NAME(char, "char");
CORE_SHORT_TYPE_NAME(std::string, "string");

}  // namespace core
