// The JSON conversions of QGateway, for data that arrives as JSON rather than binary.

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/JsonNode.h"
#include "core/TextForm.h"
#include "net/QGateway.h"

using Json = core::JsonNode;

namespace {

// Being [[noreturn]], it lets the default case of SerializeData end without a return value.
[[noreturn]] void Unexpected(const std::string& type) {
    throw std::invalid_argument("unexpected type : " + type);
}

}  // namespace

// The conversions to values are core's; an unsupported kind raises std::invalid_argument
// "unexpected type : <type name>" (core::JsonKindError).
core::Value QGateway::UnserializeJsonData(const Json* node) {
    return core::JsonNodeToValue(node);
}

core::Value QGateway::UnserializeJsonObject(const Json* object) {
    return core::JsonNodeToValue(object, core::JsonShape::Object);
}

core::Value QGateway::UnserializeJsonArray(const Json* array) {
    return core::JsonNodeToValue(array, core::JsonShape::Array);
}

Json QGateway::SerializeHashtable(const core::Table& table) {
    Json object = Json::object();
    for (const auto& [key, value] : table) {
        // JSON object keys are strings, so every key goes in by its text form. Two keys with the
        // same text, such as the number 5 and "5", share one entry, and the later one wins.
        object[core::ToText(key)] = SerializeData(value);
    }
    return object;
}

Json QGateway::SerializeArray(const core::List& list) {
    Json array = Json::array();
    for (const core::Value& value : list) {
        array.push_back(SerializeData(value));
    }
    return array;
}

Json QGateway::SerializeData(const core::Value& value) {
    // Tables and lists come back here for each of their elements, so nested data is converted to
    // its full depth.
    switch (value.kind()) {
        case core::ValueKind::Table:
            return SerializeHashtable(*value.AsTable());
        case core::ValueKind::List:
        case core::ValueKind::TypedList:
            return SerializeArray(*value.AsList());
        // Every numeric kind becomes a floating-point node, so the integer 7 goes out as 7.0.
        // Int64 values are sure to stay exact only up to 2^53.
        case core::ValueKind::Int32:
        case core::ValueKind::Int64:
        case core::ValueKind::Float:
        case core::ValueKind::Double:
            return Json(value.ToDouble());
        case core::ValueKind::Text:
            return Json(value.AsText());
        case core::ValueKind::Bool:
            return Json(value.AsBool());
        // Null values land here too. The exception passes up through the recursion, so one
        // unsupported element refuses the whole table or list.
        default:
            Unexpected(core::KindName(value.kind()));
    }
}
