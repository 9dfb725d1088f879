#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Reflectable.h"
#include "core/Value.h"
#include "data/DatasFromServer.h"

// One define as received: its declared type (text) and the value stored for that type.
struct GDDefine : core::Reflectable {
    core::Value type;   // text, or null when unset
    core::Value value;  // Int32, Float, Bool, Text, or the received table or list
};

// A failed define read; what() is the exact message.
class GDDefinesException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game-design defines: every tunable number of the game, sent by the server in the
// "gddefines" section (key -> {"type", "value"}) and read by name at the moment of use. The
// typed getters raise GDDefinesException with one of two messages:
//   "Define not found : [KEY]"
//   "GDDefine : GetInt() : Unsupported conversion, key=KEY , define_type=T , define_value=V"
class GDDefines : public DatasFromServer {
public:
    static constexpr const char* DEFINE_TYPE_INTEGER = "number";
    static constexpr const char* DEFINE_TYPE_FLOAT = "float";
    static constexpr const char* DEFINE_TYPE_BOOL = "bool";
    static constexpr const char* DEFINE_TYPE_JSON_OBJECT = "object";
    static constexpr const char* DEFINE_TYPE_JSON_ARRAY = "array";
    static constexpr const char* DEFINE_TYPE_STRING = "string";

    GDDefines() : DatasFromServer("GDDefines") {}

    static GDDefines& instance();

    // One entry {"type", "value"}: the value is stored in the kind its type names ("bool",
    // "float", "number" parsed from the value's text form; "object" and "array" as received;
    // anything else as text). An entry that is not a table, has no type or does not parse is
    // skipped by the load with a warning.
    void AddValue(const std::string& key, const core::Value& value) override;

    // Copies the define into defineResult and returns true; else nulls both fields, false.
    bool GetDefine(const std::string& defineKey, GDDefine& defineResult) const;

    static int32_t GetInt(const std::string& defineKey);
    static float GetFloat(const std::string& defineKey);
    static bool GetBool(const std::string& defineKey);
    static std::string GetString(const std::string& defineKey);
    static std::vector<int32_t> GetListFromString(const std::string& defineKey);
    static core::ListPtr GetArray(const std::string& defineKey);       // shared, not a copy
    static core::TablePtr GetHashtable(const std::string& defineKey);  // shared, not a copy
    static JsonNode GetJSON(const std::string& defineKey);
    static core::Value GetRawObject(const std::string& defineKey);

    // Expands the placeholders of a display text, in three passes:
    //   "#GD_KEY#" and "#GD_KEY[d]#": the define's value, or element d of a list define;
    //   "#PERCENTAGE_x#": x x 100 when x <= 1, else x;
    //   "#RAISE_CONVERT_a_b#": the integer part of a / b x 100.
    // A placeholder that cannot be expanded (a missing define, a define without a useful text
    // form, a bad number) stays as it is. Null gives null.
    static std::optional<std::string> replaceText(const std::optional<std::string>& str);
    static std::string replaceText(const std::string& str);
    static std::string replaceText(const char* str) { return replaceText(std::string(str)); }
};
