#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/TypeName.h"
#include "core/Value.h"

namespace core {

// A class, member or value the registry cannot handle. For member access the message names the
// class and the member ("Hero.life: expected int, got Text"); className()/memberName() hold them.
class ReflectError : public std::runtime_error {
public:
    explicit ReflectError(const std::string& message)
        : std::runtime_error(message), problem_(message) {}
    ReflectError(const std::string& className, const std::string& memberName,
                 const std::string& problem)
        : std::runtime_error(className + "." + memberName + ": " + problem),
          className_(className),
          memberName_(memberName),
          problem_(problem) {}
    const std::string& className() const { return className_; }
    const std::string& memberName() const { return memberName_; }
    // The message without the "Class.member: " prefix.
    const std::string& problem() const { return problem_; }

private:
    std::string className_;
    std::string memberName_;
    std::string problem_;
};

// How a field type F travels as a Value:
//   static Value ToValue(const F&);
//   static F FromValue(const Value&);   throws ReflectError (or ValueError) on a bad value
//   static std::string TypeName();
// Other layers specialise it for their own types (handles, enums with names).
template <class F, class Enable = void>
struct ReflectTraits;

template <class F>
concept Reflected = requires(const F& f, const Value& v) {
    { ReflectTraits<F>::ToValue(f) } -> std::convertible_to<Value>;
    { ReflectTraits<F>::FromValue(v) } -> std::convertible_to<F>;
    { ReflectTraits<F>::TypeName() } -> std::convertible_to<std::string>;
};

#define CORE_DECLARE_REFLECT_TRAITS(T)      \
    template <>                             \
    struct ReflectTraits<T> {               \
        static Value ToValue(const T& v);   \
        static T FromValue(const Value& v); \
        static std::string TypeName();      \
    }

// Numbers accept any numeric kind (an integer field only an integral value in range, so that
// JSON's doubles fill int fields); text accepts Text or Null (empty); the math kinds accept their
// own kind, a list of their components or a table of their field names (Vector3 also takes a
// Vector2, Color also "#RRGGBB" or "#RRGGBBAA"); Bytes take Bytes or base64 Text; Date takes a
// Date or its Text form.
CORE_DECLARE_REFLECT_TRAITS(bool);
CORE_DECLARE_REFLECT_TRAITS(int32_t);
CORE_DECLARE_REFLECT_TRAITS(int64_t);
CORE_DECLARE_REFLECT_TRAITS(float);
CORE_DECLARE_REFLECT_TRAITS(double);
CORE_DECLARE_REFLECT_TRAITS(std::string);
CORE_DECLARE_REFLECT_TRAITS(Vector2);
CORE_DECLARE_REFLECT_TRAITS(Vector3);
CORE_DECLARE_REFLECT_TRAITS(Vector4);
CORE_DECLARE_REFLECT_TRAITS(Quaternion);
CORE_DECLARE_REFLECT_TRAITS(Color);
CORE_DECLARE_REFLECT_TRAITS(Rect);
CORE_DECLARE_REFLECT_TRAITS(Matrix4x4);
CORE_DECLARE_REFLECT_TRAITS(Bounds);
CORE_DECLARE_REFLECT_TRAITS(Date);
CORE_DECLARE_REFLECT_TRAITS(Bytes);
CORE_DECLARE_REFLECT_TRAITS(Value);
CORE_DECLARE_REFLECT_TRAITS(TablePtr);
CORE_DECLARE_REFLECT_TRAITS(ListPtr);

namespace detail {
[[noreturn]] void ThrowReflectValue(const std::string& wanted, const Value& got);
int64_t ReflectInteger(const Value& v, const std::string& wanted);
}  // namespace detail

// Enums travel as Int32.
template <class E>
struct ReflectTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Value ToValue(const E& e) { return Value(static_cast<int32_t>(e)); }
    static E FromValue(const Value& v) {
        return static_cast<E>(static_cast<int32_t>(detail::ReflectInteger(v, TypeName())));
    }
    static std::string TypeName() { return core::TypeName<E>(); }
};

// Vectors travel as a TypedList named after the element type; they read from any list.
template <class T>
requires Reflected<T>
struct ReflectTraits<std::vector<T>> {
    static Value ToValue(const std::vector<T>& items) {
        auto list = List::Make();
        list->Reserve(items.size());
        for (const T& item : items) {
            list->Add(ReflectTraits<T>::ToValue(item));
        }
        return Value(core::TypedList{ReflectTraits<T>::TypeName(), list});
    }
    static std::vector<T> FromValue(const Value& v) {
        if (v.IsNull()) {
            return {};
        }
        if (!v.IsList()) {
            detail::ThrowReflectValue(TypeName(), v);
        }
        std::vector<T> out;
        out.reserve(v.AsList()->Count());
        size_t index = 0;
        for (const Value& item : *v.AsList()) {
            try {
                out.push_back(ReflectTraits<T>::FromValue(item));
            } catch (const std::exception& e) {
                throw ReflectError("[" + std::to_string(index) + "]: " + e.what());
            }
            ++index;
        }
        return out;
    }
    static std::string TypeName() { return "List<" + ReflectTraits<T>::TypeName() + ">"; }
};

// Registered objects travel as Object values.
template <class T>
requires std::derived_from<T, Reflectable>
struct ReflectTraits<std::shared_ptr<T>> {
    static Value ToValue(const std::shared_ptr<T>& o) { return o ? Value(o) : Value(); }
    static std::shared_ptr<T> FromValue(const Value& v) {
        if (v.IsNull()) {
            return nullptr;
        }
        auto typed = v.AsObjectOf<T>();
        if (!typed) {
            detail::ThrowReflectValue(TypeName(), v);
        }
        return typed;
    }
    static std::string TypeName() { return core::TypeName<T>(); }
};

}  // namespace core
