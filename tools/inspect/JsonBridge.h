#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace inspect {

// JSON text to a value tree: integers written without a fraction or exponent become 32-bit
// integers (outside that range an error), other numbers 32-bit floats, strings texts, objects
// tables in their order, arrays untyped lists. Throws std::runtime_error on bad JSON.
core::Value FromJson(std::string_view text);

// A value tree as indented JSON. Shared values are written at every place they occur, so the
// output is bounded: more than maxNodes values written is an error (a hostile message can
// share its way to an exponential tree).
std::string ToJson(const core::Value& value, size_t maxNodes = 2'000'000);

}  // namespace inspect
