/*
 * Turns JSON text into a Value tree and a Value tree back into text. Reading feeds the library's
 * parser events to a builder that keeps a stack of the open containers, so the tree grows while
 * the text is scanned; ParseJson then turns whatever stopped the parser into a JsonError. Writing
 * goes through two functions that call each other, one for values and one for reflected objects,
 * and prints the ordered document they make. Both directions count nesting against
 * JsonLimits::MaxDepth.
 */
#include "core/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/Base64.h"
#include "core/Reflect.h"
#include "core/TextForm.h"

namespace core {

namespace {

using Json = nlohmann::ordered_json;

// Cuts long library messages to 240 bytes plus the three dots.
std::string Shorten(std::string text) {
    constexpr size_t kMax = 240;
    if (text.size() > kMax) {
        text.resize(kMax);
        text += "...";
    }
    return text;
}

// Offset of the bracket that opens level MaxDepth + 1, for the error report.
size_t DepthErrorPosition(std::string_view text) {
    // Scans the text with just enough JSON to tell brackets from string contents. With the limit
    // of 512, 513 opening brackets in a row give offset 512, the same bracket that
    // ValueBuilder::Open refuses.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonLimits::MaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the Value tree straight from the parser's events: no intermediate document, and the
// depth is checked before a container is opened.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;
    std::string error;
    size_t errorPosition = 0;
    bool tooDeep = false;

    bool null() override { return Put(Value()); }
    bool boolean(bool b) override { return Put(Value(b)); }
    // Integers beyond 2^53 are rounded to a double: 9007199254740993 is stored as
    // 9007199254740992.
    bool number_integer(number_integer_t i) override { return Put(Value(static_cast<double>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        return Put(Value(static_cast<double>(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return Put(Value(d)); }
    bool string(string_t& s) override { return Put(Value(std::move(s))); }
    // JSON text has no binary values; the override is there because the base declares it pure
    // virtual.
    bool binary(binary_t&) override { return Put(Value()); }

    bool start_object(std::size_t) override { return Open(Value::Table()); }
    bool key(string_t& k) override {
        // Kept in the top frame until the value's own event arrives, when Put uses it.
        stack_.back().key = Value(std::move(k));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::List()); }
    bool end_array() override { return Close(); }

    // Returning false ends the parse; ParseJson builds its exception from the two fields set here.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error = Shorten(ex.what());
        errorPosition = position;
        return false;
    }

private:
    // A container still being filled and, for a table, the key whose value comes next.
    struct Frame {
        Value container;
        Value key;
    };

    // Stores a scalar or a newly opened container where it belongs: under the pending key, at the
    // end of the list, or as the root when nothing is open.
    bool Put(Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        Frame& top = stack_.back();
        if (top.container.IsTable()) {
            top.container.AsTable()->Set(top.key, std::move(v));
        } else {
            top.container.AsList()->Add(std::move(v));
        }
        return true;
    }

    // Returning false stops the parser without a parse_error event, so tooDeep is the only trace
    // of the reason.
    bool Open(Value container) {
        if (stack_.size() >= static_cast<size_t>(JsonLimits::MaxDepth)) {
            tooDeep = true;
            return false;
        }
        // The parent gets its copy before the push; afterwards the container would be the top
        // frame and would be put into itself. Later entries go in through the frame's copy alone,
        // so the two copies must share one table or list.
        Put(container);
        stack_.push_back({std::move(container), Value()});
        return true;
    }

    bool Close() {
        // The container has been in its parent since Open, so closing only drops the frame.
        stack_.pop_back();
        return true;
    }

    std::vector<Frame> stack_;
};

// The float's own shortest digits read as a double, so that 0.1f is written 0.1.
double FloatAsDouble(float f) {
    // Plain widening would turn 0.1f into 0.10000000149011612. The float's shortest text is "0.1",
    // and reading that gives the double 0.1.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Integral numbers are written without a fraction (3, not 3.0) while a double holds them
// exactly, so that a table read from JSON writes back the same text.
Json Number(double d) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // The range is tested before the cast, since converting a double outside int64_t is undefined.
    // NaN fails the first test and infinities the second, so both stay doubles, which dump prints
    // as null.
    if (std::trunc(d) == d && std::fabs(d) <= kExact) {
        return static_cast<int64_t>(d);
    }
    return d;
}

Json Fields(std::initializer_list<std::pair<const char*, float>> fields) {
    Json j = Json::object();
    for (const auto& [name, value] : fields) {
        j[name] = Number(FloatAsDouble(value));
    }
    return j;
}

Json ToJsonValue(const Value& v, int depth);

// The class name goes in first, then the members read through their getters, one level deeper than
// the object itself.
Json ToJsonObject(const Reflectable& object, int depth) {
    const ReflectClass* cls = Reflect::FindByObject(object);
    if (!cls) {
        return nullptr;
    }
    Json j = Json::object();
    j["$class"] = cls->Name();
    for (const ReflectMember& m : cls->Members()) {
        j[m.name] = ToJsonValue(m.get(object), depth + 1);
    }
    return j;
}

Json ToJsonValue(const Value& v, int depth) {
    // depth grows by one with each step into a table, list or object, so a cycle ends in this
    // exception rather than exhausting the stack. The position is 0 because there is no text to
    // point into.
    if (depth > JsonLimits::MaxDepth) {
        throw JsonError("JSON: nesting deeper than " + std::to_string(JsonLimits::MaxDepth) +
                            " (a table or list that contains itself?)",
                        0);
    }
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
            return Number(FloatAsDouble(v.AsFloat()));
        case ValueKind::Double:
            return Number(v.AsDouble());
        case ValueKind::Text:
            return v.AsText();
        case ValueKind::Bytes:
            return EncodeBase64(v.AsBytes());
        case ValueKind::Date:
            return ToText(v);
        case ValueKind::Vector2: {
            const auto& a = v.AsVector2();
            return Fields({{"x", a.x}, {"y", a.y}});
        }
        case ValueKind::Vector3: {
            const auto& a = v.AsVector3();
            return Fields({{"x", a.x}, {"y", a.y}, {"z", a.z}});
        }
        case ValueKind::Vector4: {
            const auto& a = v.AsVector4();
            return Fields({{"x", a.x}, {"y", a.y}, {"z", a.z}, {"w", a.w}});
        }
        case ValueKind::Quaternion: {
            const auto& a = v.AsQuaternion();
            return Fields({{"x", a.x}, {"y", a.y}, {"z", a.z}, {"w", a.w}});
        }
        case ValueKind::Color: {
            const auto& c = v.AsColor();
            return Fields({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
        }
        case ValueKind::Rect: {
            const auto& r = v.AsRect();
            return Fields({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
        }
        case ValueKind::Bounds: {
            const auto& b = v.AsBounds();
            const Vector3 size = b.size();
            Json j = Json::object();
            j["center"] = Fields({{"x", b.center.x}, {"y", b.center.y}, {"z", b.center.z}});
            j["size"] = Fields({{"x", size.x}, {"y", size.y}, {"z", size.z}});
            return j;
        }
        case ValueKind::Matrix4x4: {
            Json j = Json::array();
            const Matrix4x4& m = v.AsMatrix4x4();
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    j.push_back(Number(FloatAsDouble(m.m[r][c])));
                }
            }
            return j;
        }
        case ValueKind::Table: {
            Json j = Json::object();
            for (const auto& [key, value] : *v.AsTable()) {
                // Keys that yield the same text share one member: the later value replaces the
                // earlier one and keeps its place.
                j[key.IsText() ? key.AsText() : ToText(key)] = ToJsonValue(value, depth + 1);
            }
            return j;
        }
        case ValueKind::List:
        case ValueKind::TypedList: {
            Json j = Json::array();
            for (const Value& item : *v.AsList()) {
                j.push_back(ToJsonValue(item, depth + 1));
            }
            return j;
        }
        case ValueKind::Object:
            return ToJsonObject(*v.AsObject(), depth);
    }
    return nullptr;
}

}  // namespace

Value ParseJson(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        // The whole text must be one value: anything but whitespace after it is an error too.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError("JSON: " + Shorten(e.what()), 0);
    }
    // Tested before ok, which is false in this case as well but with an empty error. The container
    // events carry no offset, hence the second scan for it.
    if (builder.tooDeep) {
        throw JsonError("JSON: nesting deeper than " + std::to_string(JsonLimits::MaxDepth),
                        DepthErrorPosition(text));
    }
    if (!ok) {
        throw JsonError(
            "JSON: " + (builder.error.empty() ? std::string("parse error") : builder.error),
            builder.errorPosition);
    }
    return builder.root;
}

std::string ToJson(const Value& value, int indent) {
    const Json j = ToJsonValue(value, 0);
    return j.dump(indent < 0 ? -1 : indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace core
