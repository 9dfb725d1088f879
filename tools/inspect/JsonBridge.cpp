/*
 * Turns JSON text into value trees and value trees back into indented JSON. Reading parses the
 * whole text into an ordered document and then converts it recursively. Writing goes over the tree
 * twice: CheckSize charges the values against a budget and a depth limit, then Writer builds the
 * JSON. That order matters, because Writer sets no limit of its own. The two directions are not
 * inverse: a vector or an object is written as a JSON object and would be read back as a plain
 * table.
 */
#include "JsonBridge.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Reflect.h"
#include "core/TextForm.h"
#include "serializer/BoneWeight.h"
#include "serializer/TypedDictionary.h"

namespace inspect {

using Json = nlohmann::ordered_json;
using core::Value;
using core::ValueKind;

namespace {

Value ToValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return Value();
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The library keeps non-negative integers as unsigned, and these must be tested before
            // the signed read below: 18446744073709551615 read as int64_t would turn into -1 and
            // pass the range check.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
                throw std::runtime_error("the integer " + j.dump() +
                                         " is outside the 32-bit range");
            }
            const int64_t i = j.get<int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) {
                throw std::runtime_error("the integer " + j.dump() +
                                         " is outside the 32-bit range");
            }
            return Value(static_cast<int32_t>(i));
        }
        case Json::value_t::number_float:
            // Narrowed to the nearest float. A number such as 1.0 lands here too, so it stays a
            // float and does not become an Int32.
            return Value(static_cast<float>(j.get<double>()));
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            auto list = core::List::Make();
            for (const Json& item : j)
                list->Add(ToValue(item));
            return Value(list);
        }
        case Json::value_t::object: {
            auto table = core::Table::Make();
            // The ordered document hands out the keys as the text had them, which is what keeps
            // the table in that order.
            for (const auto& [key, item] : j.items())
                table->Set(Value(key), ToValue(item));
            return Value(table);
        }
        default:
            // Parsed text does not lead here: JSON has no binary literal, and a failed parse
            // throws instead of giving a discarded value.
            throw std::runtime_error("JSON value of an unsupported type");
    }
}

// Counts the values that printing would write (shared ones at each place) and stops at the
// budget: cheap next to building the JSON, so a hostile message fails fast.
void CheckSize(const Value& v, size_t& budget, int depth) {
    // One count is shared by the whole recursion and tested before it drops, so a budget of 2 lets
    // two values through and throws at the third.
    if (budget-- == 0) {
        throw std::runtime_error("the value is too large to print as JSON");
    }
    // The root has depth 0, so a value 1024 levels below it still passes. The limit also ends the
    // walk of a table that contains itself.
    if (depth > 1024) {
        throw std::runtime_error("the value is nested too deeply to print as JSON");
    }
    if (v.IsList()) {
        for (const Value& item : *v.AsList())
            CheckSize(item, budget, depth + 1);
    } else if (v.IsTable()) {
        // Keys are not charged, only the table and its values: a table of three integers costs
        // four, so it passes with maxNodes 4 and fails with 3.
        for (const auto& [key, item] : *v.AsTable())
            CheckSize(item, budget, depth + 1);
    } else if (auto d = v.AsObjectOf<Ostrel::TypedDictionary>()) {
        // Tested before the general object branch, in step with Writer, so that the entries are
        // counted and not the reflected members.
        for (const auto& [key, item] : *d->entries)
            CheckSize(item, budget, depth + 1);
    } else if (v.IsObject()) {
        // An object without a reflection class costs one value; Writer gives it no members either.
        if (const core::ReflectClass* cls = core::Reflect::FindByObject(*v.AsObject())) {
            for (const auto& member : cls->Members())
                CheckSize(member.get(*v.AsObject()), budget, depth + 1);
        }
    }
}

// Builds the JSON for one value by recursing through Write, Table and Object. It keeps no state
// between calls, and depth is passed down without being tested: the tree must have gone through
// CheckSize first.
class Writer {
public:
    Json Write(const Value& v, int depth = 0) {
        switch (v.kind()) {
            case ValueKind::Null:
                return nullptr;
            case ValueKind::Bool:
                return v.AsBool();
            case ValueKind::Int32:
                return v.AsInt32();
            case ValueKind::Int64:
                return v.AsInt64();
            case ValueKind::Float:
                return Number(v.AsFloat());
            case ValueKind::Double:
                // JSON has no literal for NaN or infinity, so these are written as null, as Number
                // does for floats.
                return std::isfinite(v.AsDouble()) ? Json(v.AsDouble()) : Json();
            case ValueKind::Text:
                return v.AsText();
            case ValueKind::Vector2:
                return Json{{"x", Number(v.AsVector2().x)}, {"y", Number(v.AsVector2().y)}};
            case ValueKind::Vector3: {
                const auto& p = v.AsVector3();
                return Json{{"x", Number(p.x)}, {"y", Number(p.y)}, {"z", Number(p.z)}};
            }
            case ValueKind::Vector4:
            case ValueKind::Quaternion: {
                // Reads four floats starting at the address of x, so both types must keep x, y, z
                // and w next to each other in this order.
                const float* f =
                    v.kind() == ValueKind::Vector4 ? &v.AsVector4().x : &v.AsQuaternion().x;
                return Json{{"x", Number(f[0])},
                            {"y", Number(f[1])},
                            {"z", Number(f[2])},
                            {"w", Number(f[3])}};
            }
            case ValueKind::Color: {
                const auto& c = v.AsColor();
                return Json{
                    {"r", Number(c.r)}, {"g", Number(c.g)}, {"b", Number(c.b)}, {"a", Number(c.a)}};
            }
            case ValueKind::Rect: {
                const auto& r = v.AsRect();
                return Json{{"x", Number(r.x)},
                            {"y", Number(r.y)},
                            {"width", Number(r.width)},
                            {"height", Number(r.height)}};
            }
            case ValueKind::Matrix4x4: {
                Json rows = Json::array();
                for (const auto& row : v.AsMatrix4x4().m) {
                    // The library makes an array of this brace list because its elements are not
                    // name and value pairs; the lists of pairs in the other cases become objects.
                    rows.push_back(
                        Json{Number(row[0]), Number(row[1]), Number(row[2]), Number(row[3])});
                }
                return rows;
            }
            case ValueKind::Bounds: {
                const auto& b = v.AsBounds();
                // Both parts are wrapped as values again so that they take the Vector3 case and
                // come out as {"x", "y", "z"} objects.
                return Json{{"center", Write(Value(b.center), depth + 1)},
                            {"size", Write(Value(b.size()), depth + 1)}};
            }
            case ValueKind::Date:
            case ValueKind::Bytes:
                // JSON has no type for these kinds, so their text form stands in; FromJson would
                // read it back as a plain text.
                return core::ToText(v);
            case ValueKind::Table:
                return Table(*v.AsTable(), depth);
            case ValueKind::List:
            case ValueKind::TypedList: {
                Json out = Json::array();
                for (const Value& item : *v.AsList())
                    out.push_back(Write(item, depth + 1));
                return out;
            }
            case ValueKind::Object:
                return Object(v, depth);
        }
        return nullptr;
    }

private:
    static Json Number(float f) {
        if (!std::isfinite(f))
            return nullptr;
        // The float's own shortest digits, not those of its double widening.
        return core::ParseDouble(core::FloatToText(f));
    }

    Json Table(const core::Table& table, int depth) {
        Json out = Json::object();
        // Names in a JSON object can only be text, so each key is written in its text form. If two
        // keys had the same text, the later value would replace the earlier one.
        for (const auto& [key, item] : table)
            out[core::ToText(key)] = Write(item, depth + 1);
        return out;
    }

    Json Object(const Value& v, int depth) {
        const core::Reflectable& object = *v.AsObject();
        if (auto* d = dynamic_cast<const Ostrel::TypedDictionary*>(&object)) {
            Json out = Table(*d->entries, depth);
            // Set after the entries, so the two type names replace any entry that has the same
            // name.
            out["$keyType"] = d->keyType;
            out["$valueType"] = d->valueType;
            return out;
        }
        if (auto* bw = dynamic_cast<const Ostrel::BoneWeight*>(&object)) {
            return Json{{"weight", Json{Number(bw->weight[0]), Number(bw->weight[1]),
                                        Number(bw->weight[2]), Number(bw->weight[3])}},
                        {"boneIndex", bw->boneIndex}};
        }
        Json out = Json::object();
        const core::ReflectClass* cls = core::Reflect::FindByObject(object);
        // Put in first, so it leads the object. An object without a reflection class is written as
        // {"$class": "?"} alone.
        out["$class"] = cls ? cls->Name() : "?";
        if (cls) {
            for (const auto& member : cls->Members())
                out[member.name] = Write(member.get(object), depth + 1);
        }
        return out;
    }
};

}  // namespace

Value FromJson(std::string_view text) {
    Json j;
    try {
        // The library's exception is turned into a std::runtime_error here, which is what the
        // header promises to callers.
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }
    return ToValue(j);
}

std::string ToJson(const Value& value, size_t maxNodes) {
    size_t budget = maxNodes;
    CheckSize(value, budget, 0);
    Writer writer;
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character instead of making dump throw. Other non-ASCII text is written as it is, not
    // escaped.
    return writer.Write(value).dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace inspect
