/*
 * Checks the in-memory behaviour of SocketObject and SocketArray, without any encoding. Values are
 * stored under their exact type, and reading them as another type throws SocketTypeMismatch, while
 * a missing key or a bad index throws SocketDataError. The other tests pin down key order, copying
 * by value, equality and the limit on key length.
 */
#include "platform/socket/wire/SocketObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::SocketArray;
using platform::SocketDataError;
using platform::SocketDataType;
using platform::SocketObject;
using platform::SocketTypeMismatch;

TEST(SocketObjectTest, EachPutIsReadBackWithItsOwnTypeOnly) {
    SocketObject o;
    o.PutNull("n");
    o.PutBool("b", true);
    // A byte is unsigned here: 200 must not come back negative.
    o.PutByte("y", 200);
    o.PutShort("s", -300);
    o.PutInt("i", -70000);
    // Needs 41 bits, so a detour through a 32-bit integer would lose it.
    o.PutLong("l", int64_t{1} << 40);
    o.PutFloat("f", 0.1f);
    o.PutDouble("d", 0.1);
    o.PutUtfString("t", "héllo");
    o.PutIntArray("ia", {1, 2});

    EXPECT_TRUE(o.IsNull("n"));
    // IsNull is false for a key that holds another type, but throws for a key that is absent.
    EXPECT_FALSE(o.IsNull("b"));
    EXPECT_TRUE(o.GetBool("b"));
    EXPECT_EQ(o.GetByte("y"), 200);
    EXPECT_EQ(o.GetShort("s"), -300);
    EXPECT_EQ(o.GetInt("i"), -70000);
    EXPECT_EQ(o.GetLong("l"), int64_t{1} << 40);
    EXPECT_EQ(o.GetFloat("f"), 0.1f);
    EXPECT_EQ(o.GetDouble("d"), 0.1);
    EXPECT_EQ(o.GetUtfString("t"), "héllo");
    EXPECT_EQ(o.GetIntArray("ia"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(o.GetType("f"), SocketDataType::Float);
    EXPECT_EQ(o.GetType("d"), SocketDataType::Double);

    // No silent conversions: the connection code relies on GetFloat failing on a double.
    EXPECT_THROW(o.GetFloat("d"), SocketTypeMismatch);
    // The strictness goes both ways: even a widening that would lose nothing, float to double or
    // int to long, is refused.
    EXPECT_THROW(o.GetDouble("f"), SocketTypeMismatch);
    EXPECT_THROW(o.GetInt("l"), SocketTypeMismatch);
    EXPECT_THROW(o.GetLong("i"), SocketTypeMismatch);
    EXPECT_THROW(o.GetUtfString("n"), SocketTypeMismatch);
    EXPECT_THROW(o.GetIntArray("i"), SocketTypeMismatch);
}

TEST(SocketObjectTest, AMissingKeyIsADataErrorButNotATypeMismatch) {
    SocketObject o;
    o.PutInt("here", 1);
    try {
        o.GetInt("missing");
        FAIL() << "no throw";
    } catch (const SocketTypeMismatch&) {
        FAIL() << "a missing key is not a type mismatch";
    } catch (const SocketDataError& e) {
        // The message has to name the key that was asked for.
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    EXPECT_THROW(o.GetType("missing"), SocketDataError);
    EXPECT_THROW(o.IsNull("missing"), SocketDataError);
    EXPECT_FALSE(o.ContainsKey("missing"));
    // An object that never held an entry must fail in the same way as one that lacks the key.
    EXPECT_THROW(SocketObject{}.GetInt("x"), SocketDataError);
}

TEST(SocketObjectTest, KeysKeepInsertionOrderThroughReplaceAndRemove) {
    SocketObject o;
    o.PutInt("c", 1);
    o.PutInt("a", 2);
    o.PutInt("b", 3);
    o.PutUtfString("a", "replaced");  // keeps its place, takes the new type
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(o.GetType("a"), SocketDataType::Text);

    EXPECT_TRUE(o.Remove("c"));
    // The result tells whether there was something to remove, so a second call returns false and
    // does not throw.
    EXPECT_FALSE(o.Remove("c"));
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.GetInt("b"), 3);  // the index still finds entries after the shift
    // A removed key has lost its place and comes back at the end, unlike a replaced one.
    o.PutInt("c", 4);
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(o.Size(), 3u);
}

TEST(SocketObjectTest, CopiesAndNestedValuesDoNotAlias) {
    SocketObject inner;
    inner.PutInt("x", 1);
    SocketObject outer;
    // The put takes a snapshot: the change to inner below must not show through.
    outer.PutSocketObject("inner", inner);
    inner.PutInt("x", 2);  // changing the original after the put
    EXPECT_EQ(outer.GetSocketObject("inner").GetInt("x"), 1);

    SocketObject copy = outer;
    // The getter's result is copied as well, so changing got reaches neither copy nor outer.
    SocketObject got = copy.GetSocketObject("inner");
    got.PutInt("x", 3);
    copy.PutInt("added", 1);
    EXPECT_EQ(outer.GetSocketObject("inner").GetInt("x"), 1);
    EXPECT_FALSE(outer.ContainsKey("added"));
    EXPECT_EQ(copy.GetSocketObject("inner").GetInt("x"), 1);

    // An object put into itself holds its former state, not a cycle.
    outer.PutSocketObject("self", outer);
    // The inner object was taken before the key self was added, so the nesting ends after one
    // level.
    EXPECT_FALSE(outer.GetSocketObject("self").ContainsKey("self"));
}

TEST(SocketObjectTest, ArraysCheckTheirIndexAndTypes) {
    SocketArray a;
    a.AddFloat(1.5f);
    a.AddNull();
    a.AddUtfString("x");
    a.AddSocketArray(SocketArray{});
    EXPECT_EQ(a.Size(), 4u);
    EXPECT_EQ(a.GetFloat(0), 1.5f);
    EXPECT_TRUE(a.IsNull(1));
    EXPECT_EQ(a.GetType(3), SocketDataType::Array);
    EXPECT_THROW(a.GetDouble(0), SocketTypeMismatch);
    // With four elements the last index is 3, so 4 is the first one refused.
    EXPECT_THROW(a.GetInt(4), SocketDataError);
    EXPECT_THROW(a.GetType(99), SocketDataError);
    // An empty array has no valid index, not even 0.
    EXPECT_THROW(SocketArray{}.IsNull(0), SocketDataError);
}

TEST(SocketObjectTest, EqualityComparesTypesOrderAndNaN) {
    SocketObject a, b;
    a.PutFloat("x", 1.0f);
    b.PutDouble("x", 1.0);
    // Both hold the number 1, but a Float never equals a Double.
    EXPECT_FALSE(a == b);
    // Changes the type of x in place, which makes the two objects equal.
    b.PutFloat("x", 1.0f);
    EXPECT_TRUE(a == b);
    a.PutDouble("nan", std::numeric_limits<double>::quiet_NaN());
    b.PutDouble("nan", std::numeric_limits<double>::quiet_NaN());
    // NaN counts as equal to NaN here, unlike with the == of plain floating-point numbers. Without
    // this, an object holding one would not equal its own copy.
    EXPECT_TRUE(a == b);
    SocketObject c;
    c.PutDouble("nan", std::nan(""));
    c.PutFloat("x", 1.0f);
    EXPECT_FALSE(a == c);  // same entries, other order
}

// A key's length is a single byte in the binary form, which makes 255 the longest that can be
// written. Checking at the put reports the error where the key is chosen and not later at
// encoding.
TEST(SocketObjectTest, KeysLongerThanTheWireAllowsAreRefusedAtPut) {
    SocketObject o;
    EXPECT_NO_THROW(o.PutInt(std::string(255, 'k'), 1));
    EXPECT_THROW(o.PutInt(std::string(256, 'k'), 1), SocketDataError);
}

}  // namespace
