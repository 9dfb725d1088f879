#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace core {

// Bad JSON text, or a value that cannot be written as JSON. position() is the byte offset in
// the text where parsing stopped (0 for write errors).
class JsonError : public std::runtime_error {
public:
    JsonError(const std::string& message, size_t position)
        : std::runtime_error(message), position_(position) {}
    size_t position() const { return position_; }

private:
    size_t position_;
};

struct JsonLimits {
    static constexpr int MaxDepth = 512;
};

// Objects become tables in document order (a repeated key keeps its first place and its last
// value), arrays lists, every number a Double, strings Text (UTF-8 checked). Nesting deeper
// than JsonLimits::MaxDepth is an error.
Value ParseJson(std::string_view text);

// Tables become objects (non-text keys written with ToText), lists and typed lists arrays,
// Int32/Int64 integers, Float and Double numbers (integral ones up to 2^53 without a fraction,
// 3 not 3.0; a float with its own shortest digits, 0.1f as 0.1; NaN and infinities as null), Bytes
// base64 text, Date its ToText form, vectors, quaternions and colours objects of their fields
// ({"x":..,"y":..}, {"r":..}), Rect
// {"x","y","width","height"}, Bounds {"center":{..},"size":{..}}, Matrix4x4 an array of 16
// numbers row by row, objects {"$class": name, member: value...} through the reflection
// registry (unregistered objects as null). Invalid UTF-8 in text is replaced by U+FFFD.
// indent < 0 writes compactly. Nesting deeper than MaxDepth (a cycle) throws JsonError.
std::string ToJson(const Value& value, int indent = -1);

}  // namespace core
