/*
 * Converts between Value and the field types that reflection handles, with one ReflectTraits
 * specialisation for each type. ToValue hands the field over without checks, while FromValue does
 * the work and reports a mismatch as ReflectError. The math kinds take a Value of their own kind
 * first and then looser forms such as lists or tables. Scalars go through Number or
 * detail::ReflectInteger, and most math kinds through ReadComponents, which fills a float array
 * that the caller has preset with defaults. No mutable state is kept between calls, so they need
 * no order.
 */
#include "core/ReflectTraits.h"

#include <cmath>
#include <limits>

#include "core/Base64.h"
#include "core/TextForm.h"

namespace core {

namespace detail {

// Declared [[noreturn]] in the header, so a reader such as the Date one can end with this call and
// needs no return after it. The message gives the kind of the bad value, not its content.
void ThrowReflectValue(const std::string& wanted, const Value& got) {
    throw ReflectError("expected " + wanted + ", got " + KindName(got.kind()));
}

// The enum traits in the header call this too, passing the enum's type name as wanted so that the
// error names the enum.
int64_t ReflectInteger(const Value& v, const std::string& wanted) {
    if (!v.IsNumber()) {
        ThrowReflectValue(wanted, v);
    }
    // A number that ToInt64 rejects with ValueError leaves here as a ReflectError that shows the
    // number. The kind test above must come first, because the handler reads the value as a
    // double.
    try {
        return v.ToInt64();
    } catch (const ValueError&) {
        throw ReflectError("expected " + wanted + ", got " + DoubleToText(v.ToDouble()) +
                           " (not an integer in range)");
    }
}

}  // namespace detail

namespace {

using detail::ThrowReflectValue;

// The wanted name is the whole type being read, so a bad item in a Vector3 list is reported as
// "expected Vector3", not as a bad float.
double Number(const Value& v, const std::string& wanted) {
    if (!v.IsNumber()) {
        ThrowReflectValue(wanted, v);
    }
    return v.ToDouble();
}

// Components of a math kind from a list of numbers (between minCount and names.size() of them)
// or from a table of named fields (the optional ones, past minCount, keep their defaults).
template <size_t N>
void ReadComponents(const Value& v, const std::string& wanted, const char* const (&names)[N],
                    size_t minCount, float (&out)[N]) {
    // N is deduced from both names and out, so arrays of different lengths do not compile. The
    // caller must preset out, since an omitted optional component is never written. A throw part
    // way can leave out partly filled; the callers pass a local array, so that result is dropped.
    if (v.IsList()) {
        const List& list = *v.AsList();
        // For Vector3 (minCount 2, N 3) the list [1, 2] gives x 1 and y 2 and leaves z at its
        // preset 0; a list of 1 or 4 numbers is refused before anything is written.
        if (list.Count() < minCount || list.Count() > N) {
            throw ReflectError("expected " + wanted + ", got a list of " +
                               std::to_string(list.Count()) + " numbers");
        }
        for (size_t i = 0; i < list.Count(); ++i) {
            out[i] = static_cast<float>(Number(list[i], wanted));
        }
        return;
    }
    if (v.IsTable()) {
        const Table& table = *v.AsTable();
        // Looks up the expected names and nothing else, so extra keys in the table are ignored
        // without an error.
        for (size_t i = 0; i < N; ++i) {
            const Value* field = table.Find(names[i]);
            if (!field) {
                // Required names must stand first in the array. For Color, a missing "r", "g" or
                // "b" (0 to 2) throws, while a missing "a" (3) keeps its preset 1.
                if (i < minCount) {
                    throw ReflectError("expected " + wanted + ", the field \"" + names[i] +
                                       "\" is missing");
                }
                continue;
            }
            out[i] = static_cast<float>(Number(*field, wanted));
        }
        return;
    }
    ThrowReflectValue(wanted, v);
}

// Returns -1 for a character that is not a hex digit; both letter cases are accepted.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Color ColorFromHex(const std::string& text) {
    // The lengths are '#' with three or four pairs of digits. An even digit count is what keeps
    // text[i + 1] inside the text in the loop below.
    if (text.size() != 7 && text.size() != 9) {
        throw ReflectError("expected Color, got the text \"" + text.substr(0, 16) + "\"");
    }
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float channels[4] = {0, 0, 0, 1};
    // Starts at 1 because the caller has already matched the '#'. In "#FF8000" the pair "80" is 8
    // * 16 + 0 = 128, and 128 / 255 is about 0.502.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            throw ReflectError("expected Color, got the text \"" + text.substr(0, 16) + "\"");
        }
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// Defines TypeName for one specialisation. The names also build longer ones: a vector of int32_t
// is called "List<int>" by the vector traits in the header.
#define CORE_TRAITS_NAME(T, text)              \
    std::string ReflectTraits<T>::TypeName() { \
        return text;                           \
    }

// bool
Value ReflectTraits<bool>::ToValue(const bool& v) {
    return Value(v);
}
bool ReflectTraits<bool>::FromValue(const Value& v) {
    if (!v.IsBool()) {
        ThrowReflectValue("bool", v);
    }
    return v.AsBool();
}
CORE_TRAITS_NAME(bool, "bool")

// int32_t
Value ReflectTraits<int32_t>::ToValue(const int32_t& v) {
    return Value(v);
}
int32_t ReflectTraits<int32_t>::FromValue(const Value& v) {
    const int64_t i = detail::ReflectInteger(v, "int");
    // ReflectInteger checks just the int64_t range: 3000000000 gets through it but is above
    // 2147483647, so it must be stopped before the cast.
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        throw ReflectError("expected int, got " + std::to_string(i) + " (out of range)");
    }
    return static_cast<int32_t>(i);
}
CORE_TRAITS_NAME(int32_t, "int")

// int64_t
Value ReflectTraits<int64_t>::ToValue(const int64_t& v) {
    return Value(v);
}
int64_t ReflectTraits<int64_t>::FromValue(const Value& v) {
    return detail::ReflectInteger(v, "long");
}
CORE_TRAITS_NAME(int64_t, "long")

// float
Value ReflectTraits<float>::ToValue(const float& v) {
    return Value(v);
}
float ReflectTraits<float>::FromValue(const Value& v) {
    // Accepts any numeric kind and narrows it to float, so digits beyond float precision are lost
    // without an error.
    return static_cast<float>(Number(v, "float"));
}
CORE_TRAITS_NAME(float, "float")

// double
Value ReflectTraits<double>::ToValue(const double& v) {
    return Value(v);
}
double ReflectTraits<double>::FromValue(const Value& v) {
    return Number(v, "double");
}
CORE_TRAITS_NAME(double, "double")

// std::string
Value ReflectTraits<std::string>::ToValue(const std::string& v) {
    return Value(v);
}
std::string ReflectTraits<std::string>::FromValue(const Value& v) {
    // Null reads as an empty string, but numbers and bools are refused, not turned into text.
    if (v.IsNull()) {
        return {};
    }
    if (!v.IsText()) {
        ThrowReflectValue("string", v);
    }
    return v.AsText();
}
CORE_TRAITS_NAME(std::string, "string")

// Vector2
Value ReflectTraits<Vector2>::ToValue(const Vector2& v) {
    return Value(v);
}
Vector2 ReflectTraits<Vector2>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Vector2) {
        return v.AsVector2();
    }
    // A Vector3 value converts to Vector2, yet a list of three numbers does not: ReadComponents
    // accepts exactly two here.
    if (v.kind() == ValueKind::Vector3) {
        return Vector2(v.AsVector3());
    }
    static const char* const names[] = {"x", "y"};
    float c[2] = {0, 0};
    ReadComponents(v, "Vector2", names, 2, c);
    return {c[0], c[1]};
}
CORE_TRAITS_NAME(Vector2, "Vector2")

// Vector3
Value ReflectTraits<Vector3>::ToValue(const Vector3& v) {
    return Value(v);
}
Vector3 ReflectTraits<Vector3>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Vector3) {
        return v.AsVector3();
    }
    if (v.kind() == ValueKind::Vector2) {
        return Vector3(v.AsVector2());
    }
    static const char* const names[] = {"x", "y", "z"};
    float c[3] = {0, 0, 0};
    // The third component is optional in a list or table, and z then stays 0.
    ReadComponents(v, "Vector3", names, 2, c);
    return {c[0], c[1], c[2]};
}
CORE_TRAITS_NAME(Vector3, "Vector3")

// Vector4
Value ReflectTraits<Vector4>::ToValue(const Vector4& v) {
    return Value(v);
}
Vector4 ReflectTraits<Vector4>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Vector4) {
        return v.AsVector4();
    }
    static const char* const names[] = {"x", "y", "z", "w"};
    float c[4] = {0, 0, 0, 0};
    // A minCount of 4 makes every component required, and Vector2 or Vector3 values are not
    // widened.
    ReadComponents(v, "Vector4", names, 4, c);
    return {c[0], c[1], c[2], c[3]};
}
CORE_TRAITS_NAME(Vector4, "Vector4")

// Quaternion
Value ReflectTraits<Quaternion>::ToValue(const Quaternion& v) {
    return Value(v);
}
Quaternion ReflectTraits<Quaternion>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Quaternion) {
        return v.AsQuaternion();
    }
    static const char* const names[] = {"x", "y", "z", "w"};
    float c[4] = {0, 0, 0, 1};
    // A list is read in the order x, y, z, w, and all four must be given.
    ReadComponents(v, "Quaternion", names, 4, c);
    return {c[0], c[1], c[2], c[3]};
}
CORE_TRAITS_NAME(Quaternion, "Quaternion")

// Color
Value ReflectTraits<Color>::ToValue(const Color& v) {
    return Value(v);
}
Color ReflectTraits<Color>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Color) {
        return v.AsColor();
    }
    // The empty test must precede the [0] access. Text without a leading '#' falls through to
    // ReadComponents, which rejects it by its kind.
    if (v.IsText() && !v.AsText().empty() && v.AsText()[0] == '#') {
        return ColorFromHex(v.AsText());
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    float c[4] = {0, 0, 0, 1};
    ReadComponents(v, "Color", names, 3, c);
    return {c[0], c[1], c[2], c[3]};
}
CORE_TRAITS_NAME(Color, "Color")

// Rect
Value ReflectTraits<Rect>::ToValue(const Rect& v) {
    return Value(v);
}
Rect ReflectTraits<Rect>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Rect) {
        return v.AsRect();
    }
    static const char* const names[] = {"x", "y", "width", "height"};
    float c[4] = {0, 0, 0, 0};
    // A list holds the position first and then the size: [10, 20, 30, 40] has width 30 and height
    // 40.
    ReadComponents(v, "Rect", names, 4, c);
    return {c[0], c[1], c[2], c[3]};
}
CORE_TRAITS_NAME(Rect, "Rect")

// Matrix4x4
Value ReflectTraits<Matrix4x4>::ToValue(const Matrix4x4& v) {
    return Value(v);
}
Matrix4x4 ReflectTraits<Matrix4x4>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Matrix4x4) {
        return v.AsMatrix4x4();
    }
    // The count is checked once here, so the loop can index all 16 items.
    if (!v.IsList() || v.AsList()->Count() != 16) {
        throw ReflectError(std::string("expected Matrix4x4 (16 numbers, row by row), got ") +
                           KindName(v.kind()));
    }
    Matrix4x4 m;
    for (size_t i = 0; i < 16; ++i) {
        // Index 6 goes to row 6 / 4 = 1, column 6 % 4 = 2.
        m.m[i / 4][i % 4] = static_cast<float>(Number((*v.AsList())[i], "Matrix4x4"));
    }
    return m;
}
CORE_TRAITS_NAME(Matrix4x4, "Matrix4x4")

// Bounds
Value ReflectTraits<Bounds>::ToValue(const Bounds& v) {
    return Value(v);
}
Bounds ReflectTraits<Bounds>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Bounds) {
        return v.AsBounds();
    }
    if (!v.IsTable()) {
        ThrowReflectValue("Bounds", v);
    }
    const Table& t = *v.AsTable();
    Bounds b;
    // The parts use the Vector3 reader, so each may itself be a Vector2, a list or a table.
    b.center = ReflectTraits<Vector3>::FromValue(t.Get("center"));
    // "size" wins when the table has both keys; "extents" is then not read.
    if (t.Contains("size")) {
        b.SetSize(ReflectTraits<Vector3>::FromValue(t.Get("size")));
    } else {
        b.extents = ReflectTraits<Vector3>::FromValue(t.Get("extents"));
    }
    return b;
}
CORE_TRAITS_NAME(Bounds, "Bounds")

// Date
Value ReflectTraits<Date>::ToValue(const Date& v) {
    return Value(v);
}
Date ReflectTraits<Date>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Date) {
        return v.AsDate();
    }
    if (v.IsText()) {
        // The parser's FormatError becomes a ReflectError with its text kept, so callers see one
        // error type for a malformed date.
        try {
            return ParseDate(v.AsText());
        } catch (const FormatError& e) {
            throw ReflectError(std::string("expected Date, ") + e.what());
        }
    }
    ThrowReflectValue("Date", v);
}
CORE_TRAITS_NAME(Date, "Date")

// Bytes
Value ReflectTraits<Bytes>::ToValue(const Bytes& v) {
    return Value(v);
}
Bytes ReflectTraits<Bytes>::FromValue(const Value& v) {
    if (v.kind() == ValueKind::Bytes) {
        return v.AsBytes();
    }
    if (v.IsText()) {
        try {
            return DecodeBase64(v.AsText());
        } catch (const FormatError& e) {
            throw ReflectError(std::string("expected Bytes, ") + e.what());
        }
    }
    // Null gives an empty byte array; the Date reader above has no such case and rejects Null.
    if (v.IsNull()) {
        return {};
    }
    ThrowReflectValue("Bytes", v);
}
CORE_TRAITS_NAME(Bytes, "Bytes")

// Value
Value ReflectTraits<Value>::ToValue(const Value& v) {
    return v;
}
// Passes the value through whatever its kind, so a field of type Value accepts everything, Null
// included.
Value ReflectTraits<Value>::FromValue(const Value& v) {
    return v;
}
CORE_TRAITS_NAME(Value, "Value")

// TablePtr
Value ReflectTraits<TablePtr>::ToValue(const TablePtr& v) {
    return Value(v);
}
TablePtr ReflectTraits<TablePtr>::FromValue(const Value& v) {
    // Null reads as a null pointer, not as an empty table, so code using the field must test it
    // before use.
    if (v.IsNull()) {
        return nullptr;
    }
    if (!v.IsTable()) {
        ThrowReflectValue("Table", v);
    }
    return v.AsTable();
}
CORE_TRAITS_NAME(TablePtr, "Table")

// ListPtr
Value ReflectTraits<ListPtr>::ToValue(const ListPtr& v) {
    return Value(v);
}
ListPtr ReflectTraits<ListPtr>::FromValue(const Value& v) {
    if (v.IsNull()) {
        return nullptr;
    }
    // Any list will do here: the items are not checked, unlike in the std::vector traits, which
    // convert each one.
    if (!v.IsList()) {
        ThrowReflectValue("List", v);
    }
    return v.AsList();
}
CORE_TRAITS_NAME(ListPtr, "List")

}  // namespace core
