/*
 * Tests values read from a scene file against reflected field types and puts them into object
 * fields, reporting a misfit as a SceneLoadError with file and path. CheckFieldShape sorts the
 * type name into a Shape and looks only at the outer form of the value; SetField converts a
 * Quaternion through PrepareFieldValue and sets the member through reflection. Neither calls the
 * other, so a caller that wants the "expected ..., got ..." texts has to run the check before
 * setting. Nothing is kept between calls.
 */
#include "engine/scene/FieldValues.h"

#include <cmath>

#include "engine/scene/SceneLoadError.h"

namespace engine::scenefile {
namespace {

using core::Value;

// A table counts as a reference as soon as it has a "ref" key, whatever that key holds and
// whatever other keys stand beside it.
bool IsRef(const Value& v) {
    return v.IsTable() && v.AsTable()->Contains("ref");
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::string DescribeJson(const Value& v) {
    switch (v.kind()) {
        case core::ValueKind::Null:
            return "null";
        case core::ValueKind::Bool:
            return "a boolean";
        case core::ValueKind::Text:
            return "text";
        case core::ValueKind::List:
        case core::ValueKind::TypedList:
            return "an array";
        case core::ValueKind::Table:
            return "an object";
        // All numeric kinds share one text, as JSON has a single number type; a kind JSON lacks is
        // told by its own name.
        default:
            return v.IsNumber() ? "a number" : core::KindName(v.kind());
    }
}

namespace {

// Tells {"ref": ...} from a plain object: a float field given one reports "expected a number, got
// a reference".
std::string Describe(const Value& v) {
    return IsRef(v) ? "a reference" : DescribeJson(v);
}

enum class Shape { Integer, Real, Bool, String, Struct, Color, Ref, List, Other };

// The shape a reflected type name asks of a file's value. Asked for every field of every
// component a scene sets, so the first letter picks the few names to compare.
Shape ShapeOf(const std::string& typeName) {
    const auto is = [&typeName](const char* name) { return typeName == name; };
    switch (typeName.empty() ? '\0' : typeName.front()) {
        case 'i':
            return is("int") ? Shape::Integer : Shape::Other;
        case 'l':
            return is("long") ? Shape::Integer : Shape::Other;
        case 's':
            return is("short") ? Shape::Integer : is("string") ? Shape::String : Shape::Other;
        case 'b':
            return is("byte") ? Shape::Integer : is("bool") ? Shape::Bool : Shape::Other;
        case 'u':
            return is("uint") || is("ulong") ? Shape::Integer : Shape::Other;
        case 'f':
            return is("float") ? Shape::Real : Shape::Other;
        case 'd':
            return is("double") ? Shape::Real : Shape::Other;
        case 'V':
            return is("Vector2") || is("Vector3") || is("Vector4") ? Shape::Struct : Shape::Other;
        case 'Q':
            return is("Quaternion") ? Shape::Struct : Shape::Other;
        case 'B':
            return is("Bounds") ? Shape::Struct : Shape::Other;
        case 'R':
            // Ref is matched by prefix, so Ref<Transform> and a Ref to another type get the same
            // shape; the type argument is not looked at.
            return is("Rect")                     ? Shape::Struct
                   : StartsWith(typeName, "Ref<") ? Shape::Ref
                                                  : Shape::Other;
        case 'C':
            return is("Color") ? Shape::Color : Shape::Other;
        case 'L':
            return StartsWith(typeName, "List<") ? Shape::List : Shape::Other;
        default:
            return Shape::Other;
    }
}

}  // namespace

void CheckFieldShape(const std::string& typeName, const Value& v, const std::string& file,
                     const Where& path) {
    auto fail = [&](const std::string& wanted) {
        throw SceneLoadError(file, path.str(), "expected " + wanted + ", got " + Describe(v));
    };
    switch (ShapeOf(typeName)) {
        case Shape::Integer: {
            if (!v.IsNumber() || IsRef(v))
                fail("a number");
            const double d = v.ToDouble();
            // 3.0 equals its floor and passes, 2.5 has the floor 2 and is refused; NaN equals
            // nothing, so it is refused too.
            if (d != std::floor(d))
                fail("a whole number");
            break;
        }
        case Shape::Real:
            if (!v.IsNumber())
                fail("a number");
            break;
        case Shape::Bool:
            if (!v.IsBool())
                fail("a boolean");
            break;
        case Shape::String:
            // Null passes for text, references and lists, while numbers, booleans, structs and
            // colours refuse it.
            if (!v.IsText() && !v.IsNull())
                fail("text");
            break;
        case Shape::Struct:
            // The object form passes as well as the array. A reference is also a table, so it has
            // to be ruled out separately.
            if (!v.IsList() && (!v.IsTable() || IsRef(v)))
                fail("an array of numbers");
            break;
        case Shape::Color:
            if (!v.IsList() && !v.IsText() && (!v.IsTable() || IsRef(v)))
                fail("a colour ([r, g, b, a] or \"#RRGGBBAA\")");
            break;
        case Shape::Ref:
            if (!v.IsNull() && !IsRef(v))
                fail("a reference {\"ref\": ...}");
            break;
        case Shape::List:
            if (!v.IsNull() && !v.IsList())
                fail("an array");
            break;
        // A type name ShapeOf does not know is accepted untested; a refusal can then come only
        // from setting it.
        case Shape::Other:
            break;
    }
}

// [0, 90, 0] becomes the quaternion for those Euler angles. A list of four, or one with an item
// that is not a number, comes back unchanged.
Value PrepareFieldValue(const std::string& typeName, const Value& v) {
    if (typeName == "Quaternion" && v.IsList() && v.AsList()->Count() == 3) {
        const core::List& l = *v.AsList();
        if (l[0].IsNumber() && l[1].IsNumber() && l[2].IsNumber()) {
            return Value(core::Quaternion::Euler(static_cast<float>(l[0].ToDouble()),
                                                 static_cast<float>(l[1].ToDouble()),
                                                 static_cast<float>(l[2].ToDouble())));
        }
    }
    return v;
}

void SetField(core::Reflectable& object, const core::ReflectClass& cls,
              const core::ReflectMember& member, const Value& value, const std::string& file,
              const Where& path) {
    try {
        // Only a Quaternion's Euler degrees change form: the rest is set as read, not copied.
        if (member.typeName == "Quaternion")
            cls.Set(object, member, PrepareFieldValue(member.typeName, value));
        else
            cls.Set(object, member, value);
    } catch (const SceneLoadError&) {
        // Caught ahead of the broader handlers so that an error already carrying its file and path
        // is not wrapped a second time.
        throw;
    } catch (const core::ReflectError& e) {
        // The path already names the field: keep only what is wrong with the value.
        std::string problem = e.what();
        // For class Spinner and member speed the prefix is "Spinner.speed: ", cut only when the
        // message starts with it; other messages are kept whole.
        const std::string prefix = e.className() + "." + e.memberName() + ": ";
        if (!e.className().empty() && problem.rfind(prefix, 0) == 0)
            problem = problem.substr(prefix.size());
        throw SceneLoadError(file, path.str(), problem);
    } catch (const std::exception& e) {
        throw SceneLoadError(file, path.str(), e.what());
    }
}

}  // namespace engine::scenefile
