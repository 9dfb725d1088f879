// The JSON conversions of QGateway, for data that arrives as JSON rather than binary.

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/TextForm.h"
#include "net/QGateway.h"

using Json = nlohmann::ordered_json;

namespace {

[[noreturn]] void Unexpected(const std::string& type) {
    throw std::invalid_argument("unexpected type : " + type);
}

}  // namespace

core::Value QGateway::UnserializeJsonData(const Json* node) {
    if (!node || node->is_null()) {
        return core::Value();
    }
    if (node->is_object()) {
        return UnserializeJsonObject(node);
    }
    if (node->is_array()) {
        return UnserializeJsonArray(node);
    }
    if (node->is_number()) {
        return core::Value(node->get<double>());
    }
    if (node->is_string()) {
        return core::Value(node->get<std::string>());
    }
    if (node->is_boolean()) {
        return core::Value(node->get<bool>());
    }
    Unexpected(node->type_name());
}

core::Value QGateway::UnserializeJsonObject(const Json* object) {
    if (!object || object->is_null()) {
        return core::Value();
    }
    if (!object->is_object()) {
        Unexpected(object->type_name());
    }
    core::Value table = core::Value::Table();
    for (const auto& [name, member] : object->items()) {
        table.AsTable()->Set(core::Value(name), UnserializeJsonData(&member));
    }
    return table;
}

core::Value QGateway::UnserializeJsonArray(const Json* array) {
    if (!array || array->is_null()) {
        return core::Value();
    }
    if (!array->is_array()) {
        Unexpected(array->type_name());
    }
    core::Value list = core::Value::List();
    for (const Json& element : *array) {
        list.AsList()->Add(UnserializeJsonData(&element));
    }
    return list;
}

Json QGateway::SerializeHashtable(const core::Table& table) {
    Json object = Json::object();
    for (const auto& [key, value] : table) {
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
    switch (value.kind()) {
        case core::ValueKind::Table:
            return SerializeHashtable(*value.AsTable());
        case core::ValueKind::List:
        case core::ValueKind::TypedList:
            return SerializeArray(*value.AsList());
        case core::ValueKind::Int32:
        case core::ValueKind::Int64:
        case core::ValueKind::Float:
        case core::ValueKind::Double:
            return Json(value.ToDouble());
        case core::ValueKind::Text:
            return Json(value.AsText());
        case core::ValueKind::Bool:
            return Json(value.AsBool());
        default:
            Unexpected(core::KindName(value.kind()));
    }
}
