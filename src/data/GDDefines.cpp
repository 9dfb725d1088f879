/*
 * Stores each received define in the kind its declared type names and hands it out through static
 * getters. AddValue does the conversion once, at load time; a getter then copies the record out of
 * the shared instance, compares the declared type or the stored kind with what it can return, and
 * throws GDDefinesException when they do not fit. The getters keep no value of their own, so a
 * call sees the table as it stands at that moment. GetInt is also installed as the integer reader
 * behind Defines during static initialisation.
 */
#include "data/GDDefines.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "app/Defines.h"
#include "core/Json.h"
#include "core/TextForm.h"
#include "data/SingleInstance.h"

namespace {

[[noreturn]] void NotFound(const std::string& key) {
    throw GDDefinesException("Define not found : [" + key + "]");
}

// Accepts a define whose fields are both null, which is what GetDefine leaves for an unknown key.
// GetInt("X") on a missing key therefore ends in "define_type= , define_value=null".
[[noreturn]] void Unsupported(const char* getter, const std::string& key, const GDDefine& define) {
    const std::string type = define.type.IsNull() ? "" : core::ToText(define.type);
    const std::string value = define.value.IsNull() ? "null" : core::ToText(define.value);
    throw GDDefinesException(std::string("GDDefine : ") + getter +
                             "() : Unsupported conversion, key=" + key + " , define_type=" + type +
                             " , define_value=" + value);
}

// The parts below the tables read their integer defines through Defines: this table from the
// start.
const bool kDefinesInstalled = [] {
    // Only the address of GetInt is passed; no define is looked up at this point.
    Defines::Install(&GDDefines::GetInt);
    return true;
}();

// A null type matches nothing, so an emptied define fails each typed check.
bool TypeIs(const GDDefine& define, const char* type) {
    return define.type.IsText() && define.type.AsText() == type;
}

// The define, or the not-found error.
GDDefine Required(const std::string& key) {
    GDDefine define;
    // Getters that go through here report a missing key as "not found". GetInt, GetFloat and
    // GetRawObject call GetDefine themselves and report it as an unsupported conversion instead.
    if (!GDDefines::instance().GetDefine(key, define)) {
        NotFound(key);
    }
    return define;
}

}  // namespace

GDDefines& GDDefines::instance() {
    return SingleInstance<GDDefines>("GDDefines");
}

void GDDefines::AddValue(const std::string& key, const core::Value& value) {
    if (!value.IsTable()) {
        throw GDDefinesException("define entry is not a table");
    }
    const core::Table& entry = *value.AsTable();
    const core::Value& typeValue = entry.Get("type");
    if (typeValue.IsNull()) {
        throw GDDefinesException("define entry has no type");
    }
    auto define = std::make_shared<GDDefine>();
    const std::string type = core::ToText(typeValue);
    const core::Value& raw = entry.Get("value");
    define->type = core::Value(type);
    if (type == DEFINE_TYPE_BOOL) {
        // Scalars are parsed from their text form, so a "number" entry may carry 5 or "5" and both
        // end up as Int32 5.
        define->value = core::Value(core::ParseBool(core::ToText(raw)));
    } else if (type == DEFINE_TYPE_FLOAT) {
        define->value = core::Value(core::ParseFloat(core::ToText(raw)));
    } else if (type == DEFINE_TYPE_INTEGER) {
        define->value = core::Value(core::ParseInt32(core::ToText(raw)));
    } else if (type == DEFINE_TYPE_JSON_OBJECT || type == DEFINE_TYPE_JSON_ARRAY) {
        // Kept in the received kind, which may be text as well as a table or list. GetArray and
        // GetHashtable therefore test the kind, and GetJSON handles both forms.
        define->value = raw;
    } else {
        // An unknown type name is kept beside the text. GetString refuses such a define because it
        // wants the type "string", while GetDefine and GetRawObject still return it.
        define->value = core::Value(core::ToText(raw));
    }
    // Reached only when the conversion worked: a parse error thrown above leaves a record already
    // under this key untouched.
    datas->Set(core::Value(key), core::Value(define));
}

bool GDDefines::GetDefine(const std::string& defineKey, GDDefine& defineResult) const {
    const auto stored = GetRecord<GDDefine>(defineKey);
    if (!stored) {
        // Cleared so that a reused result object cannot carry a previous define into the caller's
        // checks or error message.
        defineResult.type = core::Value();
        defineResult.value = core::Value();
        return false;
    }
    defineResult.type = stored->type;
    defineResult.value = stored->value;
    return true;
}

// Does no conversion between types: a "float" define holding 3.0 throws here, although GetFloat
// accepts a "number" define.
int32_t GDDefines::GetInt(const std::string& defineKey) {
    GDDefine define;
    if (instance().GetDefine(defineKey, define) && TypeIs(define, DEFINE_TYPE_INTEGER) &&
        define.value.kind() == core::ValueKind::Int32) {
        return define.value.AsInt32();
    }
    Unsupported("GetInt", defineKey, define);
}

// Widens where it can: number 5 gives 5.0, true gives 1.0 and the string "1.5" gives 1.5. Integers
// beyond 2^24 may be rounded, so 16777217 comes back as 16777216.
float GDDefines::GetFloat(const std::string& defineKey) {
    GDDefine define;
    if (instance().GetDefine(defineKey, define)) {
        const core::Value& v = define.value;
        if (TypeIs(define, DEFINE_TYPE_FLOAT) && v.kind() == core::ValueKind::Float) {
            return v.AsFloat();
        }
        if (TypeIs(define, DEFINE_TYPE_INTEGER) && v.kind() == core::ValueKind::Int32) {
            return static_cast<float>(v.AsInt32());
        }
        if (TypeIs(define, DEFINE_TYPE_BOOL) && v.IsBool()) {
            return v.AsBool() ? 1.0f : 0.0f;
        }
        float parsed = 0.0f;
        if (TypeIs(define, DEFINE_TYPE_STRING) && v.IsText() &&
            core::TryParseFloat(v.AsText(), parsed)) {
            return parsed;
        }
    }
    Unsupported("GetFloat", defineKey, define);
}

bool GDDefines::GetBool(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    if (TypeIs(define, DEFINE_TYPE_BOOL) && define.value.IsBool()) {
        return define.value.AsBool();
    }
    Unsupported("GetBool", defineKey, define);
}

std::string GDDefines::GetString(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    if (TypeIs(define, DEFINE_TYPE_STRING) && define.value.IsText()) {
        return define.value.AsText();
    }
    Unsupported("GetString", defineKey, define);
}

// Splits on commas and parses each piece. With "10,20" the first comma is at 2, giving 10, and
// start moves to 3; no further comma is found, so the rest gives 20 and the list is returned. One
// piece that does not parse rejects the whole define.
std::vector<int32_t> GDDefines::GetListFromString(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    if (!TypeIs(define, DEFINE_TYPE_STRING) || !define.value.IsText()) {
        Unsupported("GetListFromString", defineKey, define);
    }
    std::vector<int32_t> result;
    const std::string& text = define.value.AsText();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Without a further comma the length is npos, which takes the rest of the text. The view
        // points into the local define, which outlives the loop.
        const std::string_view piece = std::string_view(text).substr(
            start, comma == std::string::npos ? comma : comma - start);
        int32_t number = 0;
        if (!core::TryParseInt32(piece, number)) {
            Unsupported("GetListFromString", defineKey, define);
        }
        result.push_back(number);
        if (comma == std::string::npos) {
            return result;
        }
        start = comma + 1;
    }
}

core::ListPtr GDDefines::GetArray(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    // Only the stored kind counts; the declared type is not compared.
    if (define.value.IsList()) {
        return define.value.AsList();
    }
    Unsupported("GetArray", defineKey, define);
}

core::TablePtr GDDefines::GetHashtable(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    if (define.value.IsTable()) {
        return define.value.AsTable();
    }
    Unsupported("GetHashtable", defineKey, define);
}

JsonNode GDDefines::GetJSON(const std::string& defineKey) {
    const GDDefine define = Required(defineKey);
    // Only the "object" type is accepted; a define declared "array" goes to the error below.
    if (TypeIs(define, DEFINE_TYPE_JSON_OBJECT)) {
        try {
            // A decoded table has no JSON text of its own: write it as JSON first.
            const std::string text =
                define.value.IsText() ? define.value.AsText() : core::ToJson(define.value);
            return ParseJsonText(text);
        } catch (const std::exception&) {
            // Falls through to the conversion error: the value is no JSON.
        }
    }
    Unsupported("GetJSON", defineKey, define);
}

core::Value GDDefines::GetRawObject(const std::string& defineKey) {
    GDDefine define;
    // The one failure here is a missing key. A define that exists with a null value is returned as
    // null.
    if (!instance().GetDefine(defineKey, define)) {
        Unsupported("GetRawObject", defineKey, define);
    }
    return define.value;
}
