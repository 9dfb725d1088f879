#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/JsonNode.h"
#include "core/Value.h"

// A node of the JSON reader: objects keep their members' order.
using JsonNode = core::JsonNode;

// Note the order: Loaded is 0.
enum class DatasFromServerState : int32_t { Loaded = 0, Loading = 1, Unloaded = 2 };

// The base of the in-memory tables that the server fills. A load receives one section of a
// reply (a table, a list or a JSON object) and hands each entry to AddValue, which a subclass
// overrides to build its typed record.
//
// A malformed entry never ends the load: the record is skipped with a warning naming the table,
// the entry and the reason, and the other entries still load.
class DatasFromServer {
public:
    // A JSON node that has no value form (binary data and the like).
    class UnexpectedJsonType : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // tableName names the table in log lines.
    explicit DatasFromServer(std::string tableName = "DatasFromServer");
    virtual ~DatasFromServer() = default;
    DatasFromServer(const DatasFromServer&) = delete;
    DatasFromServer& operator=(const DatasFromServer&) = delete;

    // Replaces the whole content: a table is walked in its own order, a list by index (keys
    // "0", "1", ...); anything else empties the table and leaves it Unloaded.
    void LoadExternal(const core::Value& listObject);
    // A JSON object: each member is added under its name (a member that is not an object is
    // passed as null). Any other node empties the table and leaves it Unloaded.
    void LoadExternal(const JsonNode& jsonObject);

    // The base stores the value under the key, replacing an entry of the same key.
    virtual void AddValue(const std::string& key, const core::Value& value);

    // The dictionary itself (not a copy): key text -> record object or raw value.
    const core::TablePtr& GetAllDatas() const { return datas; }
    DatasFromServerState GetState() const { return state; }

    // The record of a subclass stored under key, or null.
    template <class T>
    std::shared_ptr<T> GetRecord(std::string_view key) const {
        return datas->Get(key).AsObjectOf<T>();
    }

    // JSON nodes to values: objects to tables, arrays to lists, numbers to doubles (even
    // without a fraction), strings to text, booleans to bool; a missing node or JSON null to
    // null. Other node kinds raise UnexpectedJsonType "unexpected type : <type name>".
    static core::Value UnserializeJsonData(const JsonNode* jsonNode);
    static core::Value UnserializeJsonObject(const JsonNode* jsonObject);
    static core::Value UnserializeJsonArray(const JsonNode* jsonArray);

    // Parses received JSON text into a node, with the nesting bound of the core reader (hostile
    // text must not exhaust the stack). Throws core::JsonError.
    static JsonNode ParseJsonText(std::string_view text);

protected:
    // Runs AddValue, turning a failure into a logged skip.
    void AddChecked(const std::string& key, const core::Value& value);

    DatasFromServerState state = DatasFromServerState::Unloaded;
    core::TablePtr datas;
    std::string tableName_;
};
