#pragma once

#include <concepts>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/TextForm.h"
#include "core/Value.h"

namespace core {

namespace detail {

template <class T>
concept ValueConvertible = std::is_constructible_v<Value, const T&>;

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

template <class T>
std::string FormatArgument(const T& arg) {
    if constexpr (ValueConvertible<T>) {
        return ToText(Value(arg));
    } else {
        static_assert(Streamable<T>, "Format: argument has neither a Value form nor operator<<");
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << arg;
        return out.str();
    }
}

std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace detail

// Numbered placeholders: "{0} of {1}". "{{" and "}}" write braces; "{0,5}" right-aligns in 5
// columns and "{0,-5}" left-aligns. Arguments are written with ToText when they have a Value
// form (so floats and bools read as everywhere else) and with operator<< otherwise. A bad
// placeholder or an index without an argument throws FormatError.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::vector<std::string> texts;
    texts.reserve(sizeof...(Args));
    (texts.push_back(detail::FormatArgument(args)), ...);
    return detail::FormatPattern(pattern, texts);
}

}  // namespace core
