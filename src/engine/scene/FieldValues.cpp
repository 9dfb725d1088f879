#include "engine/scene/FieldValues.h"

#include <cmath>
#include <set>

#include "engine/scene/SceneLoadError.h"

namespace engine::scenefile {
namespace {

using core::Value;

bool IsRef(const Value& v) {
    return v.IsTable() && v.AsTable()->Contains("ref");
}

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
        default:
            return v.IsNumber() ? "a number" : core::KindName(v.kind());
    }
}

namespace {

std::string Describe(const Value& v) {
    return IsRef(v) ? "a reference" : DescribeJson(v);
}

}  // namespace

void CheckFieldShape(const std::string& typeName, const Value& v, const std::string& file,
                     const std::string& path) {
    static const std::set<std::string> integers{"int", "long", "short", "byte", "uint", "ulong"};
    static const std::set<std::string> reals{"float", "double"};
    static const std::set<std::string> structs{"Vector2",    "Vector3", "Vector4",
                                               "Quaternion", "Rect",    "Bounds"};
    auto fail = [&](const std::string& wanted) {
        throw SceneLoadError(file, path, "expected " + wanted + ", got " + Describe(v));
    };
    if (integers.count(typeName)) {
        if (!v.IsNumber() || IsRef(v))
            fail("a number");
        const double d = v.ToDouble();
        if (d != std::floor(d))
            fail("a whole number");
    } else if (reals.count(typeName)) {
        if (!v.IsNumber())
            fail("a number");
    } else if (typeName == "bool") {
        if (!v.IsBool())
            fail("a boolean");
    } else if (typeName == "string") {
        if (!v.IsText() && !v.IsNull())
            fail("text");
    } else if (structs.count(typeName)) {
        if (!v.IsList() && (!v.IsTable() || IsRef(v)))
            fail("an array of numbers");
    } else if (typeName == "Color") {
        if (!v.IsList() && !v.IsText() && (!v.IsTable() || IsRef(v)))
            fail("a colour ([r, g, b, a] or \"#RRGGBBAA\")");
    } else if (StartsWith(typeName, "Ref<")) {
        if (!v.IsNull() && !IsRef(v))
            fail("a reference {\"ref\": ...}");
    } else if (StartsWith(typeName, "List<")) {
        if (!v.IsNull() && !v.IsList())
            fail("an array");
    }
}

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

void SetField(core::Reflectable& object, const core::ReflectClass& cls, const std::string& member,
              const Value& value, const std::string& file, const std::string& path) {
    try {
        cls.Set(object, member, value);
    } catch (const SceneLoadError&) {
        throw;
    } catch (const core::ReflectError& e) {
        // The path already names the field: keep only what is wrong with the value.
        std::string problem = e.what();
        const std::string prefix = e.className() + "." + e.memberName() + ": ";
        if (!e.className().empty() && problem.rfind(prefix, 0) == 0)
            problem = problem.substr(prefix.size());
        throw SceneLoadError(file, path, problem);
    } catch (const std::exception& e) {
        throw SceneLoadError(file, path, e.what());
    }
}

}  // namespace engine::scenefile
