#include "data/DatasFromServer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Log.h"
#include "core/TextForm.h"

DatasFromServer::DatasFromServer(std::string tableName)
    : datas(core::Table::Make()), tableName_(std::move(tableName)) {}

void DatasFromServer::LoadExternal(const core::Value& listObject) {
    datas = core::Table::Make();
    if (listObject.IsTable()) {
        // Held apart: the section must outlive the walk even if a record drops its owner.
        const core::TablePtr section = listObject.AsTable();
        for (const auto& [key, value] : section->Entries()) {
            AddChecked(core::ToText(key), value);
        }
        state = DatasFromServerState::Loaded;
    } else if (listObject.IsList()) {
        const core::ListPtr section = listObject.AsList();
        for (size_t i = 0; i < section->Count(); ++i) {
            AddChecked(std::to_string(i), (*section)[i]);
        }
        state = DatasFromServerState::Loaded;
    } else {
        state = DatasFromServerState::Unloaded;
    }
}

void DatasFromServer::LoadExternal(const JsonNode& jsonObject) {
    datas = core::Table::Make();
    if (!jsonObject.is_object()) {
        state = DatasFromServerState::Unloaded;
        return;
    }
    for (const auto& [name, member] : jsonObject.items()) {
        core::Value value;
        try {
            value = member.is_object() ? UnserializeJsonObject(&member) : core::Value();
        } catch (const std::exception& error) {
            core::Log::Warning("data",
                               tableName_ + ": entry \"" + name + "\" skipped: " + error.what());
            continue;
        }
        AddChecked(name, value);
    }
    state = DatasFromServerState::Loaded;
}

void DatasFromServer::AddValue(const std::string& key, const core::Value& value) {
    datas->Set(core::Value(key), value);
}

void DatasFromServer::AddChecked(const std::string& key, const core::Value& value) {
    try {
        AddValue(key, value);
    } catch (const std::exception& error) {
        core::Log::Warning("data", tableName_ + ": entry \"" + key + "\" skipped: " + error.what());
    }
}

core::Value DatasFromServer::UnserializeJsonData(const JsonNode* jsonNode) {
    if (jsonNode == nullptr || jsonNode->is_null()) {
        return {};
    }
    switch (jsonNode->type()) {
        case JsonNode::value_t::object:
            return UnserializeJsonObject(jsonNode);
        case JsonNode::value_t::array:
            return UnserializeJsonArray(jsonNode);
        case JsonNode::value_t::number_integer:
        case JsonNode::value_t::number_unsigned:
        case JsonNode::value_t::number_float:
            return core::Value(jsonNode->get<double>());
        case JsonNode::value_t::string:
            return core::Value(jsonNode->get<std::string>());
        case JsonNode::value_t::boolean:
            return core::Value(jsonNode->get<bool>());
        default:
            throw UnexpectedJsonType(std::string("unexpected type : ") + jsonNode->type_name());
    }
}

core::Value DatasFromServer::UnserializeJsonObject(const JsonNode* jsonObject) {
    if (jsonObject == nullptr || jsonObject->is_null()) {
        return {};
    }
    core::Value table = core::Value::Table();
    for (const auto& [name, member] : jsonObject->items()) {
        table.AsTable()->Set(core::Value(name), UnserializeJsonData(&member));
    }
    return table;
}

core::Value DatasFromServer::UnserializeJsonArray(const JsonNode* jsonArray) {
    if (jsonArray == nullptr || jsonArray->is_null()) {
        return {};
    }
    core::Value list = core::Value::List();
    for (const auto& element : *jsonArray) {
        list.AsList()->Add(UnserializeJsonData(&element));
    }
    return list;
}

JsonNode DatasFromServer::ParseJsonText(std::string_view text) {
    // The core reader bounds the nesting and names the position of a fault.
    (void)core::ParseJson(text);
    try {
        return JsonNode::parse(text.begin(), text.end());
    } catch (const JsonNode::exception& error) {
        throw core::JsonError(error.what(), 0);
    }
}
