/*
 * Checks the conversion between socket data and core::Value. ToValue turns objects into tables,
 * general arrays into lists and typed arrays into typed lists or bytes; ToSocketObject and
 * ToSocketArray go the other way and throw SocketDataError for what has no socket form. The tests
 * compare single conversions with expected values, then run round trips from both ends, and finish
 * with the refused and the empty values.
 */
#include "platform/socket/wire/SocketValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SocketTestData.h"
#include "core/Date.h"
#include "core/Math.h"

namespace {

using platform::SocketArray;
using platform::SocketDataError;
using platform::SocketDataType;
using platform::SocketObject;
using platform::ToSocketArray;
using platform::ToSocketObject;
using platform::ToValue;

// A typed list names its element type by a string, which lets an empty or small-valued list keep
// its type.
core::Value Typed(const char* type, std::initializer_list<core::Value> items) {
    return core::Value::TypedList(type, items);
}

// One entry of every socket type, and what it is as a value.
struct Kind {
    SocketDataType type;
    core::Value value;
};

// Separate from sockettest::EveryType, which a later test uses by its full name. The order of the
// puts matters: the expected values in the next test are matched by position.
SocketObject EveryType() {
    SocketObject inner;
    inner.PutInt("n", 7);
    SocketArray array;
    array.AddUtfString("a");
    array.AddNull();
    array.AddSocketObject(inner);
    SocketObject o;
    o.PutNull("null");
    o.PutBool("bool", true);
    o.PutByte("byte", 200);
    o.PutShort("short", -300);
    o.PutInt("int", -70000);
    o.PutLong("long", int64_t{1} << 40);
    o.PutFloat("float", 0.1f);
    o.PutDouble("double", 0.1);
    o.PutUtfString("text", "h\xC3\xA9llo");
    o.PutBoolArray("boolArray", {true, false});
    o.PutByteArray("byteArray", {0, 255});
    o.PutShortArray("shortArray", {-1, 32767});
    o.PutIntArray("intArray", {1, -2});
    o.PutLongArray("longArray", {int64_t{1} << 50});
    o.PutFloatArray("floatArray", {1.5f});
    o.PutDoubleArray("doubleArray", {2.25, -0.0});
    o.PutUtfStringArray("textArray", {"x", ""});
    o.PutSocketObject("object", inner);
    o.PutSocketArray("array", array);
    return o;
}

TEST(SocketValuesTest, EverySocketTypeBecomesItsValue) {
    const core::Value inner = core::Value::Table({{"n", 7}});
    // Single bytes and shorts become plain ints, because a value has no narrower integer of its
    // own. The typed arrays keep their element type, except that a byte array becomes core::Bytes.
    const std::vector<std::pair<std::string, core::Value>> cases = {
        {"null", core::Value()},
        {"bool", true},
        {"byte", 200},
        {"short", -300},
        {"int", -70000},
        {"long", int64_t{1} << 40},
        {"float", 0.1f},
        {"double", 0.1},
        {"text", "h\xC3\xA9llo"},
        {"boolArray", Typed("bool", {true, false})},
        {"byteArray", core::Bytes{0, 255}},
        {"shortArray", Typed("short", {-1, 32767})},
        {"intArray", Typed("int", {1, -2})},
        {"longArray", Typed("long", {int64_t{1} << 50})},
        {"floatArray", Typed("float", {1.5f})},
        {"doubleArray", Typed("double", {2.25, -0.0})},
        {"textArray", Typed("text", {"x", ""})},
        {"object", inner},
        {"array", core::Value::List({"a", core::Value(), inner})},
    };
    const core::Value value = ToValue(EveryType());
    // The assertions here and on the count guard the pointer and the indexing below; a failure
    // ends the test before either is used.
    ASSERT_TRUE(value.IsTable());
    const core::Table& table = *value.AsTable();
    ASSERT_EQ(table.Count(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(table.Entries()[i].first, core::Value(cases[i].first));  // order kept
        EXPECT_TRUE(core::DeepEquals(table.Entries()[i].second, cases[i].second))
            << core::KindName(table.Entries()[i].second.kind());
    }
}

TEST(SocketValuesTest, AnObjectComesBackWithEveryTypeButTheNarrowIntegersAsInts) {
    const SocketObject original = sockettest::EveryType();
    const SocketObject back = ToSocketObject(ToValue(original));
    ASSERT_EQ(back.GetKeys(), original.GetKeys());
    for (const std::string& key : original.GetKeys()) {
        SCOPED_TRACE(key);
        // Only the single byte and short lose their type on the way. The short array keeps it,
        // since a typed list carries the element name.
        const bool narrow = key == "byte" || key == "short";
        EXPECT_EQ(back.GetType(key), narrow ? SocketDataType::Int : original.GetType(key));
    }
    // The expected result is the original with its two narrow entries replaced by ints. PutInt on
    // an existing key keeps its place, so the comparison, which also looks at order, still holds.
    SocketObject widened = original;
    widened.PutInt("byte", original.GetByte("byte"));
    widened.PutInt("short", original.GetShort("short"));
    EXPECT_EQ(back, widened);
    // The byte form a peer reads is the same as that of the object put by hand.
    EXPECT_EQ(back.ToBinary(), widened.ToBinary());
}

// Starts from the value side, where nothing may change, not even the two narrow integer types
// inside typed lists. The int64 -5 would fit an int and must stay a long, and the empty int list
// must keep its element type.
TEST(SocketValuesTest, EveryValueKindTheSocketCarriesComesBackAsItWas) {
    const std::vector<core::Value> kinds = {
        core::Value(),
        false,
        int32_t{-5},
        int64_t{-5},
        std::numeric_limits<float>::max(),
        std::nan(""),
        "",
        core::Bytes{1, 2, 3},
        core::Value::Table({{"a", 1}, {"b", core::Value::Table()}}),
        core::Value::List({1, "two", core::Value::List()}),
        Typed("bool", {true}),
        Typed("short", {-32768}),
        Typed("int", {}),
        Typed("long", {int64_t{-1}}),
        Typed("float", {0.5f}),
        Typed("double", {1e300}),
        Typed("text", {"t"}),
    };
    for (const core::Value& kind : kinds) {
        SCOPED_TRACE(core::KindName(kind.kind()));
        // A bare value cannot become a socket object, so it is wrapped, once in a table and once
        // in a list, to cover both containers.
        const core::Value table = core::Value::Table({{"v", kind}});
        const core::Value back = ToValue(ToSocketObject(table));
        // The NaN case relies on DeepEquals taking two NaNs as equal.
        EXPECT_TRUE(core::DeepEquals(back, table));
        const core::Value list = core::Value::List({kind});
        EXPECT_TRUE(core::DeepEquals(ToValue(ToSocketArray(list)), list));
    }
}

TEST(SocketValuesTest, ATypedListOfTheFixedFormAndALongListOfIntsBecomeTheirArrays) {
    // The list is created empty and filled through its pointer afterwards. The flag set to true
    // marks the fixed form, which must convert like an ordinary typed list.
    core::TypedList fixed{"int", core::List::Make(), true};
    fixed.list->Add(3);
    // The 1 in longs is an int among longs: it is widened, so the result is a long array of 1 and
    // 2.
    const SocketObject o = ToSocketObject(core::Value::Table(
        {{"fixed", core::Value(fixed)}, {"longs", Typed("long", {1, int64_t{2}})}}));
    EXPECT_EQ(o.GetIntArray("fixed"), (std::vector<int32_t>{3}));
    EXPECT_EQ(o.GetLongArray("longs"), (std::vector<int64_t>{1, 2}));
    // A typed list handed alone is an array of its elements.
    const SocketArray array = ToSocketArray(Typed("text", {"a", "b"}));
    ASSERT_EQ(array.Size(), 2u);
    EXPECT_EQ(array.GetUtfString(1), "b");
}

TEST(SocketValuesTest, WhatTheSocketCannotCarryIsRefused) {
    // The table is stored in itself, so a conversion that simply followed its entries would never
    // end. It has to notice this and throw.
    core::Value self = core::Value::Table();
    self.AsTable()->Set("self", self);
    // Elements are not converted to fit their list: the text "1" is not parsed as an int, and the
    // double 0.5 is refused in a float list although a float holds it exactly. 40000 is past
    // 32767, the largest short. An unknown element type is refused even when the list is empty.
    const std::vector<std::pair<std::string, core::Value>> refused = {
        {"a date", core::Value::Table({{"v", core::Date()}})},
        {"a vector", core::Value::Table({{"v", core::Vector2(1, 2)}})},
        {"a colour", core::Value::Table({{"v", core::Color::white()}})},
        {"a key that is not text", core::Value::Table({{1, 2}})},
        {"an unknown element type", core::Value::Table({{"v", Typed("Vector2", {})}})},
        {"a short out of range", core::Value::Table({{"v", Typed("short", {40000})}})},
        {"an element of another kind", core::Value::Table({{"v", Typed("int", {"1"})}})},
        {"a double in a float array", core::Value::Table({{"v", Typed("float", {0.5})}})},
        {"a table that holds itself", self},
        {"a list for an object", core::Value::List()},
        {"a number for an object", 3},
    };
    for (const auto& [what, value] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(ToSocketObject(value), SocketDataError);
    }
    // The container kinds are not interchangeable: a table is no array, just as a list above is no
    // object.
    EXPECT_THROW(ToSocketArray(core::Value::Table()), SocketDataError);
    self.AsTable()->Set("self", core::Value());  // the cycle would outlive the test
}

// Emptiness must not blur the kind: an empty object gives a table, an empty array a list, and
// neither becomes a null value.
TEST(SocketValuesTest, AnEmptyObjectAndArrayAreAnEmptyTableAndList) {
    EXPECT_TRUE(core::DeepEquals(ToValue(SocketObject()), core::Value::Table()));
    EXPECT_TRUE(core::DeepEquals(ToValue(SocketArray()), core::Value::List()));
    EXPECT_EQ(ToSocketObject(core::Value::Table()).Size(), 0u);
}

}  // namespace
