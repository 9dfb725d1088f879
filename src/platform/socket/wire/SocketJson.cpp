// The JSON form of the typed objects. Values are written as plain JSON when reading that JSON
// back infers the same type (Int, Long beyond the int range, Double, Text, Bool, Null, objects,
// and the typed arrays that inference rebuilds); every other value is wrapped as
// {"$t": "<type>", "v": <value>}.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Base64.h"
#include "platform/socket/wire/SocketValue.h"

namespace platform {

using detail::SocketValue;
using Json = nlohmann::ordered_json;
using T = SocketDataType;

namespace {

// Turns object trees into JSON text and back without losing the type of a value. Writing goes from
// ToJson through Write, which builds the plain JSON with Plain, asks Inferred what a reader would
// make of it, and adds the tag when the answer differs. Reading goes from FromJson through Read,
// which takes the type from the tag or from Inferred and lets ReadAs convert strictly to it. Both
// directions lean on Inferred, so a change there alters what is written and how untagged text is
// read. The depth passed along counts socket containers, not JSON levels, with the top object at
// level 1.
constexpr const char* kTag = "$t";
constexpr const char* kTagValue = "v";

[[noreturn]] void Fail(const std::string& what) {
    throw SocketDataError("socket JSON: " + what);
}

// The float nearest to a finite double, as a float conversion rounds, or nothing when the double
// rounds past the largest float. The shortest digits of FLT_MAX (3.4028235e38) read as a double
// lie just above it and still round to it.
std::optional<float> NarrowToFloat(double d) {
    // Exact as a double, so the comparisons below are not blurred by rounding.
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half a unit in the last place of FLT_MAX: from there on, rounding gives infinity.
    constexpr double kHalfUlp = 0x1p103;
    // A NaN fails both comparisons and would come back as nothing, so callers handle non-finite
    // values themselves.
    if (std::fabs(d) <= kMax) {
        return static_cast<float>(d);
    }
    // A plain cast is not defined for a double beyond the float range, so this narrow band is
    // clamped to the largest float with its sign kept. The bound is exclusive because a tie at
    // exactly half a unit rounds to infinity.
    if (std::fabs(d) < kMax + kHalfUlp) {
        return static_cast<float>(std::copysign(kMax, d));
    }
    return std::nullopt;
}

// ---- writing

// The double whose shortest digits are the float's, so that 0.1f is written as 0.1. Reading
// those digits as a double and narrowing it rounds twice, which for a few floats (7.038531e-26)
// lands on the neighbour; those are written as their exact double value instead.
double FloatAsDouble(float f) {
    char buffer[32];
    // to_chars writes no terminating zero, so its end pointer has to be handed to from_chars.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = 0;
    std::from_chars(buffer, end, d);
    const std::optional<float> back = NarrowToFloat(d);
    // For 0.1f the digits are "0.1" and narrow back to the same float, so 0.1 is written; a plain
    // cast would have given 0.10000000149011612.
    return back && *back == f ? d : static_cast<double>(f);
}

// JSON has no NaN or infinity, so they become strings that Real turns back. A string is inferred
// as Text, which makes Write tag the value: a NaN double becomes {"$t":"double","v":"NaN"}.
template <typename F>
Json Number(F x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "Infinity" : "-Infinity";
    if constexpr (std::is_same_v<F, float>) {
        return FloatAsDouble(x);
    } else {
        return x;
    }
}

template <typename V, typename F>
Json List(const std::vector<V>& items, F&& each) {
    // Starts as an array, since a default Json is null and an empty list would stay null.
    Json out = Json::array();
    for (const auto& item : items)
        out.push_back(each(item));
    return out;
}

// Both ends count: 2147483647 is still an Int, 2147483648 is a Long.
bool FitsInt(int64_t x) {
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
}

bool IsInteger(const Json& j) {
    return j.is_number_integer() || j.is_number_unsigned();
}

// The parser keeps non-negative integers as unsigned 64-bit, so these need the upper check before
// they are read as int64_t: 9223372036854775807 passes, 9223372036854775808 does not.
bool FitsLong(const Json& j) {
    return j.is_number_integer() &&
           (!j.is_number_unsigned() ||
            j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
}

// The type that reading plain JSON gives; nothing for an object holding the tag key.
std::optional<T> Inferred(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return T::Null;
        case Json::value_t::boolean:
            return T::Bool;
        case Json::value_t::string:
            return T::Text;
        case Json::value_t::number_float:
            return T::Double;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            // An integer above the long range is still a number, so it is read as a Double,
            // rounded if need be.
            if (!FitsLong(j))
                return T::Double;
            return FitsInt(j.get<int64_t>()) ? T::Int : T::Long;
        case Json::value_t::object:
            // Giving no type here makes Write wrap an object that has its own "$t" key: {"$t":1}
            // is written as {"$t":"object","v":{"$t":1}}, so the key is not taken for a tag when
            // read back.
            if (j.contains(kTag))
                return std::nullopt;
            return T::Object;
        case Json::value_t::array: {
            // No element tells the type, so an empty list counts as Array and an empty IntArray
            // gets a tag. This must come before the flags, which all start true and would choose
            // BoolArray.
            if (j.empty())
                return T::Array;
            bool bools = true, texts = true, numbers = true, integers = true, ints = true;
            for (const auto& e : j) {
                bools = bools && e.is_boolean();
                texts = texts && e.is_string();
                numbers = numbers && e.is_number();
                integers = integers && FitsLong(e);
                ints = ints && FitsLong(e) && FitsInt(e.get<int64_t>());
            }
            if (bools)
                return T::BoolArray;
            if (texts)
                return T::TextArray;
            // Goes from narrow to wide: [1,2] is an IntArray, [1,3000000000] a LongArray, [1,2.5]
            // a DoubleArray, and [1,"a"] falls through to Array.
            if (integers)
                return ints ? T::IntArray : T::LongArray;
            if (numbers)
                return T::DoubleArray;
            return T::Array;
        }
        default:
            return std::nullopt;
    }
}

Json Write(const SocketValue& value, size_t depth);

// The same limit as on the reading side; a container at exactly kMaxSocketDepth is still allowed.
void CheckWriteDepth(size_t depth) {
    if (depth > kMaxSocketDepth)
        Fail("nested deeper than " + std::to_string(kMaxSocketDepth));
}

Json WriteObject(const SocketObject& object, size_t depth) {
    CheckWriteDepth(depth);
    Json out = Json::object();
    // An object without a body is written as {}.
    if (const auto* data = SocketWireCodec::Data(object)) {
        // The ordered JSON type keeps the order of insertion, so the text lists keys in the order
        // of the entries.
        for (const auto& [key, value] : data->entries)
            out[key] = Write(value, depth);
    }
    return out;
}

Json WriteArray(const SocketArray& array, size_t depth) {
    CheckWriteDepth(depth);
    Json out = Json::array();
    if (const auto* data = SocketWireCodec::Data(array)) {
        for (const auto& item : data->items)
            out.push_back(Write(item, depth));
    }
    return out;
}

// depth: the level of the container that holds the value.
Json Plain(const SocketValue& value, size_t depth) {
    const auto& v = value.v;
    switch (value.Type()) {
        case T::Null:
            return nullptr;
        case T::Bool:
            return std::get<bool>(v);
        // Byte and Short become ordinary JSON integers, which infer as Int, so Write tags them:
        // byte 5 is {"$t":"byte","v":5}. Long 5 is tagged for the same reason, while Long
        // 3000000000 stays plain.
        case T::Byte:
            return std::get<uint8_t>(v);
        case T::Short:
            return std::get<int16_t>(v);
        case T::Int:
            return std::get<int32_t>(v);
        case T::Long:
            return std::get<int64_t>(v);
        // A float turns into a JSON double and so gets a tag as well: 0.1f is
        // {"$t":"float","v":0.1}.
        case T::Float:
            return Number(std::get<float>(v));
        case T::Double:
            return Number(std::get<double>(v));
        case T::Text:
            return std::get<std::string>(v);
        case T::BoolArray:
            return List(std::get<std::vector<bool>>(v), [](bool b) { return Json(b); });
        // Base64 text alone would be read back as Text; the tag added by Write tells them apart.
        case T::ByteArray:
            return core::EncodeBase64(std::get<std::vector<uint8_t>>(v));
        case T::ShortArray:
            return List(std::get<std::vector<int16_t>>(v), [](int16_t x) { return Json(x); });
        case T::IntArray:
            return List(std::get<std::vector<int32_t>>(v), [](int32_t x) { return Json(x); });
        case T::LongArray:
            return List(std::get<std::vector<int64_t>>(v), [](int64_t x) { return Json(x); });
        case T::FloatArray:
            return List(std::get<std::vector<float>>(v), [](float x) { return Number(x); });
        case T::DoubleArray:
            return List(std::get<std::vector<double>>(v), [](double x) { return Number(x); });
        case T::TextArray:
            return List(std::get<std::vector<std::string>>(v),
                        [](const std::string& s) { return Json(s); });
        // Only containers raise the level; scalars and typed arrays stay at that of their holder.
        case T::Object:
            return WriteObject(std::get<SocketObject>(v), depth + 1);
        case T::Array:
            return WriteArray(std::get<SocketArray>(v), depth + 1);
    }
    return nullptr;
}

Json Write(const SocketValue& value, size_t depth) {
    Json plain = Plain(value, depth);
    // The check runs on the finished JSON, so it covers the contents too. An Array holding the
    // Ints 1 and 2 looks like an IntArray and is written as {"$t":"array","v":[1,2]}.
    if (Inferred(plain) == value.Type())
        return plain;
    Json tagged = Json::object();
    tagged[kTag] = SocketDataTypeName(value.Type());
    tagged[kTagValue] = std::move(plain);
    return tagged;
}

// ---- reading

std::optional<T> TypeNamed(const std::string& name) {
    for (uint8_t i = 0; i <= static_cast<uint8_t>(T::Array); ++i) {
        if (name == SocketDataTypeName(static_cast<T>(i)))
            return static_cast<T>(i);
    }
    return std::nullopt;
}

// Takes JSON integers only, so 5.0 is refused even for an int. The FitsLong test has to come
// before the read, because a larger unsigned number would change its value in int64_t. Both bounds
// are inclusive.
int64_t Integer(const Json& j, int64_t low, int64_t high, const char* type) {
    if (!IsInteger(j) || !FitsLong(j))
        Fail(std::string("expected an integer for ") + type);
    int64_t x = j.get<int64_t>();
    if (x < low || x > high)
        Fail(std::string("integer out of range for ") + type);
    return x;
}

template <typename I>
I IntegerOf(const Json& j, const char* type) {
    // The range check makes this cast lossless: 300 for a byte is an error, not 44.
    return static_cast<I>(
        Integer(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), type));
}

// Accepts the three strings Number writes, and JSON integers too, so a tagged double with "v" 1
// gives 1.0. An untagged "NaN" does not get here; it is inferred as Text.
double Real(const Json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<double>::infinity();
    }
    if (!j.is_number())
        Fail("expected a number");
    return j.get<double>();
}

float RealFloat(const Json& j) {
    const double d = Real(j);
    // NaN and the infinities skip NarrowToFloat, which expects a finite number.
    if (!std::isfinite(d)) {
        return static_cast<float>(d);
    }
    const std::optional<float> f = NarrowToFloat(d);
    // A finite number too large for a float, such as 1e39, is an error and does not turn into
    // infinity.
    if (!f) {
        Fail("number out of range for float");
    }
    return *f;
}

const Json& ArrayOf(const Json& j, const char* type) {
    if (!j.is_array())
        Fail(std::string("expected an array for ") + type);
    return j;
}

template <typename V, typename F>
std::vector<V> ReadList(const Json& j, const char* type, F&& each) {
    std::vector<V> out;
    // ArrayOf checks the kind before the loop; the JSON library would also iterate over an object
    // or a single value.
    out.reserve(ArrayOf(j, type).size());
    for (const auto& e : j)
        out.push_back(each(e));
    return out;
}

SocketValue Read(const Json& j, size_t depth);

// Takes "$t" as an ordinary key. Tags are handled in Read, so the inner object of a tagged wrapper
// can hold that key itself.
SocketObject ReadObjectEntries(const Json& j, size_t depth) {
    if (depth > kMaxSocketDepth)
        Fail("nested deeper than " + std::to_string(kMaxSocketDepth));
    SocketObject object;
    for (const auto& [key, value] : j.items()) {
        // Counts UTF-8 bytes, not characters, with the same limit as SocketObject::Put.
        if (key.size() > kMaxSocketKeyBytes)
            Fail("key longer than " + std::to_string(kMaxSocketKeyBytes) + " bytes");
        SocketWireCodec::Put(object, key, Read(value, depth));
    }
    return object;
}

SocketArray ReadArrayItems(const Json& j, size_t depth) {
    if (depth > kMaxSocketDepth)
        Fail("nested deeper than " + std::to_string(kMaxSocketDepth));
    SocketArray array;
    // Each element goes through Read, so plain and tagged elements can be mixed in one array.
    for (const auto& e : j)
        SocketWireCodec::Add(array, Read(e, depth));
    return array;
}

std::string Text(const Json& j, const char* type) {
    if (!j.is_string())
        Fail(std::string("expected a string for ") + type);
    return j.get<std::string>();
}

// A value of a given type from its plain JSON; depth is the level of the enclosing container.
SocketValue ReadAs(T type, const Json& j, size_t depth) {
    switch (type) {
        case T::Null:
            if (!j.is_null())
                Fail("expected null");
            return SocketValue{};
        case T::Bool:
            if (!j.is_boolean())
                Fail("expected a bool");
            return SocketValue::Make<T::Bool>(j.get<bool>());
        case T::Byte:
            return SocketValue::Make<T::Byte>(IntegerOf<uint8_t>(j, "byte"));
        case T::Short:
            return SocketValue::Make<T::Short>(IntegerOf<int16_t>(j, "short"));
        case T::Int:
            return SocketValue::Make<T::Int>(IntegerOf<int32_t>(j, "int"));
        case T::Long:
            return SocketValue::Make<T::Long>(IntegerOf<int64_t>(j, "long"));
        case T::Float:
            return SocketValue::Make<T::Float>(RealFloat(j));
        case T::Double:
            return SocketValue::Make<T::Double>(Real(j));
        case T::Text:
            return SocketValue::Make<T::Text>(Text(j, "text"));
        case T::BoolArray:
            return SocketValue::Make<T::BoolArray>(
                ReadList<bool>(j, "boolArray", [](const Json& e) {
                    if (!e.is_boolean())
                        Fail("expected a bool");
                    return e.get<bool>();
                }));
        case T::ByteArray:
            // The error from Text for a value that is not a string passes through unchanged; other
            // exceptions get the base64 message. Fail does not return, so control cannot run on
            // into the next case.
            try {
                return SocketValue::Make<T::ByteArray>(core::DecodeBase64(Text(j, "byteArray")));
            } catch (const SocketDataError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(std::string("bad base64 for byteArray: ") + e.what());
            }
        case T::ShortArray:
            return SocketValue::Make<T::ShortArray>(ReadList<int16_t>(
                j, "shortArray", [](const Json& e) { return IntegerOf<int16_t>(e, "short"); }));
        case T::IntArray:
            return SocketValue::Make<T::IntArray>(ReadList<int32_t>(
                j, "intArray", [](const Json& e) { return IntegerOf<int32_t>(e, "int"); }));
        case T::LongArray:
            return SocketValue::Make<T::LongArray>(ReadList<int64_t>(
                j, "longArray", [](const Json& e) { return IntegerOf<int64_t>(e, "long"); }));
        case T::FloatArray:
            return SocketValue::Make<T::FloatArray>(ReadList<float>(j, "floatArray", RealFloat));
        case T::DoubleArray:
            return SocketValue::Make<T::DoubleArray>(ReadList<double>(j, "doubleArray", Real));
        case T::TextArray:
            return SocketValue::Make<T::TextArray>(ReadList<std::string>(
                j, "textArray", [](const Json& e) { return Text(e, "text"); }));
        case T::Object:
            if (!j.is_object())
                Fail("expected an object");
            // Goes straight to the entries and not through Read, which would look for a tag again.
            return SocketValue::Make<T::Object>(ReadObjectEntries(j, depth + 1));
        case T::Array:
            return SocketValue::Make<T::Array>(ReadArrayItems(ArrayOf(j, "array"), depth + 1));
    }
    Fail("unknown type");
}

SocketValue Read(const Json& j, size_t depth) {
    if (j.is_object() && j.contains(kTag)) {
        // The shape must be exact; an extra key beside the tag and value is refused instead of
        // being dropped.
        if (j.size() != 2 || !j.contains(kTagValue) || !j[kTag].is_string()) {
            Fail("a \"$t\" object needs exactly \"$t\" (a type name) and \"v\"");
        }
        auto type = TypeNamed(j[kTag].get<std::string>());
        if (!type)
            Fail("unknown type \"" + j[kTag].get<std::string>() + "\"");
        // The wrapper is not a socket level, so the depth is passed on unchanged.
        return ReadAs(*type, j[kTagValue], depth);
    }
    auto type = Inferred(j);
    if (!type)
        Fail("unsupported JSON value");
    return ReadAs(*type, j, depth);
}

}  // namespace

// The object is wrapped as a value so that the top level follows the same tagging rule: one with a
// "$t" key is written inside an "object" wrapper, which FromJson accepts.
std::string SocketWireCodec::ToJson(const SocketObject& object) {
    SocketValue top = SocketValue::Make<T::Object>(object);
    try {
        return Write(top, 0).dump();
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("cannot write: ") + e.what());  // text that is not UTF-8
    }
}

SocketObject SocketWireCodec::FromJson(const std::string& text) {
    // Checked before parsing, so oversized text costs no parsing work.
    if (text.size() > kMaxSocketBinaryBytes) {
        Fail("text larger than " + std::to_string(kMaxSocketBinaryBytes) + " bytes");
    }
    // Two JSON levels per socket level at most (a tagged wrapper and its value), so deeper text
    // is refused while parsing, before the tree is built.
    const int maxJsonDepth = static_cast<int>(2 * kMaxSocketDepth + 1);
    Json j;
    try {
        j = Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            // Fail throws a SocketDataError, which the handler below does not catch, so the depth
            // message reaches the caller as it is.
            if (depth > maxJsonDepth)
                Fail("nested deeper than " + std::to_string(kMaxSocketDepth));
            return true;
        });
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("malformed text: ") + e.what());
    }
    SocketValue top = Read(j, 0);
    // Tested after the tag is resolved: a tagged object is accepted, while {"$t":"int","v":5} or a
    // bare list is not.
    if (top.Type() != T::Object)
        Fail("the top level must be an object");
    return std::get<SocketObject>(std::move(top.v));
}

}  // namespace platform
