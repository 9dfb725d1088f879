#pragma once

#include <stdexcept>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/Value.h"

namespace core {

// A parsed JSON document node, document order kept. Headers name it through this one; only the
// sources that walk nodes include the full library header.
using JsonNode = nlohmann::ordered_json;

// A node of a kind that has no value form (binary data and the like), or not of the kind asked.
// The message is "unexpected type : <type name>".
class JsonKindError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class JsonShape {
    Any,
    Object,  // anything but an object (or null) is refused
    Array,   // anything but an array (or null) is refused
};

// The one JSON-node-to-value converter: a missing node or JSON null gives null, an object a
// table in document order, an array a list, every number a Double (even without a fraction),
// a string Text, a boolean Bool. Throws JsonKindError for another kind or shape, and JsonError
// for nesting deeper than JsonLimits::MaxDepth.
Value JsonNodeToValue(const JsonNode* node, JsonShape shape = JsonShape::Any);

// Parses JSON text once into a node, refusing nesting deeper than JsonLimits::MaxDepth (hostile
// text must not exhaust the stack). Throws JsonError with the byte position of the fault.
JsonNode ParseJsonNode(std::string_view text);

}  // namespace core
