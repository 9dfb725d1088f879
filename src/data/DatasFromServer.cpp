/*
 * Turns one section of a server reply into a fresh keyed table, entry by entry. Both loads swap in
 * a new table, then pass entries through AddChecked to the virtual AddValue, so a subclass decides
 * what is stored while a failure stays confined to its entry. After a walk the state is written
 * last, so it still holds its earlier value while records are being added. The JSON helpers
 * forward to the core converters and translate their exception.
 */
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
    // A new table object rather than a cleared one: the cached lists of subclasses compare its
    // address to notice a reload.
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
        // Loaded tells that the section had a shape that can be walked: an empty list, or one
        // whose entries were all skipped, ends here too.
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
        // The conversion runs before AddChecked and so needs its own catch; an entry that fails
        // here never reaches AddValue.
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
        // What an override did before throwing is not undone, so an override must finish building
        // its record before it stores it.
        AddValue(key, value);
    } catch (const std::exception& error) {
        core::Log::Warning("data", tableName_ + ": entry \"" + key + "\" skipped: " + error.what());
    }
}

// The conversions are core's, with this class's own exception for an unsupported kind.
core::Value DatasFromServer::UnserializeJsonData(const JsonNode* jsonNode) {
    try {
        return core::JsonNodeToValue(jsonNode);
    } catch (const core::JsonKindError& error) {
        // Other exceptions pass through unchanged.
        throw UnexpectedJsonType(error.what());
    }
}

core::Value DatasFromServer::UnserializeJsonObject(const JsonNode* jsonObject) {
    try {
        return core::JsonNodeToValue(jsonObject, core::JsonShape::Object);
    } catch (const core::JsonKindError& error) {
        throw UnexpectedJsonType(error.what());
    }
}

core::Value DatasFromServer::UnserializeJsonArray(const JsonNode* jsonArray) {
    try {
        return core::JsonNodeToValue(jsonArray, core::JsonShape::Array);
    } catch (const core::JsonKindError& error) {
        throw UnexpectedJsonType(error.what());
    }
}

JsonNode DatasFromServer::ParseJsonText(std::string_view text) {
    return core::ParseJsonNode(text);
}
