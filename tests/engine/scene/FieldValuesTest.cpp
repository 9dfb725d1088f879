/*
 * Runs a table of type names through CheckFieldShape, each with one value that must pass and one
 * that must be refused with a set message. Rows whose wanted text is null turn this round: their
 * second value must pass too, which shows that unknown or merely similar names are not checked.
 */
#include "engine/scene/FieldValues.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneLoadError.h"

namespace {

using core::Value;

// A table counts as a reference through its "ref" key, which is why this one misfits Vector3 while
// an empty table fits.
Value RefValue() {
    return Value::Table({{Value("ref"), Value("#a")}});
}

struct ShapeCase {
    const char* typeName;
    Value fits;
    Value misfits;
    const char* wanted;  // null: the type takes any value
};

// Every reflected type name a file's value is held to, with a value that fits it and one that
// does not; names that only resemble them take anything.
const ShapeCase kShapes[] = {
    {"int", Value(3.0), Value(2.5), "a whole number"},
    {"long", Value(3.0), Value("3"), "a number"},
    {"short", Value(-1.0), RefValue(), "a number"},
    {"byte", Value(7.0), Value(true), "a number"},
    {"uint", Value(1.0), Value(0.5), "a whole number"},
    {"ulong", Value(1.0), Value::List(), "a number"},
    {"float", Value(0.5), Value("x"), "a number"},
    {"double", Value(0.5), Value(), "a number"},
    {"bool", Value(false), Value(1.0), "a boolean"},
    {"string", Value(), Value(1.0), "text"},
    {"Vector2", Value::List({Value(1.0), Value(2.0)}), Value(1.0), "an array of numbers"},
    {"Vector3", Value::Table(), RefValue(), "an array of numbers"},
    {"Vector4", Value::List(), Value("v"), "an array of numbers"},
    {"Quaternion", Value::List(), Value(false), "an array of numbers"},
    {"Rect", Value::List(), Value(1.0), "an array of numbers"},
    {"Bounds", Value::List(), Value(1.0), "an array of numbers"},
    {"Color", Value("#FF0000FF"), RefValue(), "a colour ([r, g, b, a] or \"#RRGGBBAA\")"},
    {"Ref<Text>", RefValue(), Value("Title"), "a reference {\"ref\": ...}"},
    {"List<int>", Value(), Value(1.0), "an array"},
    {"integer", Value("any"), Value(), nullptr},
    {"Vector", Value(1.0), Value(), nullptr},
    {"Reference", Value(1.0), Value(), nullptr},
    {"Lists", Value(1.0), Value(), nullptr},
    {"", Value(1.0), Value(), nullptr},
};

TEST(FieldValuesTest, EachTypeNameHoldsTheValueToItsShape) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.typeName);
        EXPECT_NO_THROW(engine::scenefile::CheckFieldShape(c.typeName, c.fits, "f.json", "p"));
        if (c.wanted == nullptr) {
            EXPECT_NO_THROW(
                engine::scenefile::CheckFieldShape(c.typeName, c.misfits, "f.json", "p"));
            continue;
        }
        try {
            engine::scenefile::CheckFieldShape(c.typeName, c.misfits, "f.json", "p");
            // Reached only if nothing was thrown; it records the failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::SceneLoadError& e) {
            // A search from position 0 backwards can only match at the start, so the kind of value
            // that was got stays open: for "int" with 2.5 the problem must begin "expected a whole
            // number, got ".
            EXPECT_EQ(e.problem().rfind(std::string("expected ") + c.wanted + ", got ", 0), 0u)
                << e.what();
            EXPECT_EQ(e.fieldPath(), "p");
        }
    }
}

}  // namespace
