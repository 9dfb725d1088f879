/*
 * Turns JSON text into library nodes and nodes into Value, two steps a caller can chain.
 * ParseJsonNode enforces the nesting limit while it parses; JsonNodeToValue checks the shape of
 * the top node, then Convert walks it recursively. A wrong kind or shape leaves as JsonKindError,
 * bad text or excess depth as JsonError.
 */
#include "core/JsonNode.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"

namespace core {
namespace {

[[noreturn]] void Unexpected(const JsonNode& node) {
    throw JsonKindError(std::string("unexpected type : ") + node.type_name());
}

Value Convert(const JsonNode& node, int depth) {
    // Bounds the recursion for nodes that did not come from ParseJsonNode. Parsed text passes:
    // with a limit of N it holds at most N nested containers, so its deepest scalar arrives here
    // at depth N.
    if (depth > JsonLimits::MaxDepth) {
        throw JsonError("JSON nesting deeper than " + std::to_string(JsonLimits::MaxDepth), 0);
    }
    switch (node.type()) {
        case JsonNode::value_t::null:
            return {};
        case JsonNode::value_t::object: {
            Value table = Value::Table();
            for (const auto& [name, member] : node.items()) {
                table.AsTable()->Set(Value(name), Convert(member, depth + 1));
            }
            return table;
        }
        case JsonNode::value_t::array: {
            Value list = Value::List();
            for (const JsonNode& element : node) {
                list.AsList()->Add(Convert(element, depth + 1));
            }
            return list;
        }
        case JsonNode::value_t::number_integer:
        case JsonNode::value_t::number_unsigned:
        case JsonNode::value_t::number_float:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return Value(node.get<double>());
        case JsonNode::value_t::string:
            return Value(node.get<std::string>());
        case JsonNode::value_t::boolean:
            return Value(node.get<bool>());
        default:
            Unexpected(node);
    }
}

}  // namespace

Value JsonNodeToValue(const JsonNode* node, JsonShape shape) {
    if (node == nullptr || node->is_null()) {
        return {};
    }
    // Null has already returned above, so it passes under either shape.
    if ((shape == JsonShape::Object && !node->is_object()) ||
        (shape == JsonShape::Array && !node->is_array())) {
        Unexpected(*node);
    }
    return Convert(*node, 0);
}

JsonNode ParseJsonNode(std::string_view text) {
    struct TooDeep {};
    using Event = nlohmann::ordered_json::parse_event_t;
    // depth counts the containers already open around the one that starts.
    const auto bounded = [](int depth, Event event, JsonNode&) {
        if ((event == Event::object_start || event == Event::array_start) &&
            depth >= JsonLimits::MaxDepth) {
            // Outside the library's exception family, so the handlers below tell it apart from a
            // syntax error.
            throw TooDeep{};
        }
        return true;
    };
    try {
        return JsonNode::parse(text.begin(), text.end(), bounded);
    } catch (const TooDeep&) {
    } catch (const nlohmann::ordered_json::exception&) {
    }
    // Only on failure: the value reader words the error (shortened) and finds its position, as
    // for any text read into values.
    (void)ParseJson(text);
    // Reached only when ParseJson accepts text that the parse above refused.
    throw JsonError("JSON: parse error", 0);
}

}  // namespace core
