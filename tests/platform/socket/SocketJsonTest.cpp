/*
 * Checks SocketObject's JSON form in both directions. ToJson writes a value plainly when its type
 * can be inferred from the text, and otherwise wraps it as {"$t": type, "v": value}; FromJson
 * reverses both forms. The tests cover the round trip, the inference rules for untagged JSON, and
 * the text that must be refused with SocketDataError.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "SocketTestData.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

using platform::SocketDataError;
using platform::SocketDataType;
using platform::SocketObject;

TEST(SocketJsonTest, EveryTypeRoundTripsWithItsType) {
    const SocketObject original = sockettest::EveryType();
    const SocketObject back = SocketObject::FromJson(original.ToJson());
    EXPECT_TRUE(back == original) << original.ToJson() << "\n" << back.ToJson();
    // Key order is part of the round trip, not just the set of keys.
    EXPECT_EQ(back.GetKeys(), original.GetKeys());
    EXPECT_EQ(back.GetType("float"), SocketDataType::Float);
    // The value is 5, which would be inferred as an Int if it were written without a tag.
    EXPECT_EQ(back.GetType("smallLong"), SocketDataType::Long);
    EXPECT_TRUE(std::isnan(back.GetFloat("nanFloat")));
    // An object that has a "$t" key of its own is data, not a tag.
    EXPECT_EQ(back.GetSocketObject("tagLike").GetUtfString("$t"), "int");
}

TEST(SocketJsonTest, FloatsWhoseShortestDigitsRoundTwiceStillRoundTrip) {
    // 7.038531e-26 read as a double, then narrowed, is the next float up; the shortest digits
    // of the largest float (3.4028235e38) read as a double lie above it; the smallest
    // subnormal is the other end.
    for (uint32_t bits : {0x15ae43fdu, 0x95ae43fdu, 0x3dcccccdu /* 0.1f */, 0x7f7fffffu,
                          0xff7fffffu, 0x00000001u}) {
        SCOPED_TRACE(bits);
        SocketObject o;
        o.PutFloat("f", std::bit_cast<float>(bits));
        // Comparing bit patterns demands the very same float, so a result that is one step off
        // cannot pass as close enough.
        EXPECT_EQ(std::bit_cast<uint32_t>(SocketObject::FromJson(o.ToJson()).GetFloat("f")), bits);
    }
}

// The first four types are what the reader infers by itself. A float would come back as a double,
// the long 2 as an int and the bytes as an int array, so these carry tags.
TEST(SocketJsonTest, ValuesThatInferBackAreWrittenPlainAndOnlyTheOthersTagged) {
    SocketObject o;
    o.PutInt("i", 1);
    o.PutDouble("d", 0.5);
    o.PutUtfString("s", "x");
    o.PutIntArray("ia", {1, 2});
    o.PutFloat("f", 0.1f);
    o.PutLong("l", 2);
    // The bytes 1, 2, 3 are written in Base64, as AQID.
    o.PutByteArray("b", {1, 2, 3});
    // JSON has no number for NaN, so it travels as text under a double tag.
    o.PutDouble("nan", std::nan(""));
    EXPECT_EQ(o.ToJson(), R"({"i":1,"d":0.5,"s":"x","ia":[1,2],"f":{"$t":"float","v":0.1},)"
                          R"("l":{"$t":"long","v":2},"b":{"$t":"byteArray","v":"AQID"},)"
                          R"("nan":{"$t":"double","v":"NaN"}})");
}

// Whole numbers take the narrowest of Int and Long that holds them: 2147483648 is one past the int
// range, and 18446744073709551615 is past the long range and falls back to Double. A fraction part
// makes a Double even in 1.0. An array gets a typed form only if its elements agree: 3000000000
// widens its neighbour 1 to long, 2.5 widens it to double, and a text beside a number leaves a
// general Array. An empty array gives no hint and is a general Array too.
TEST(SocketJsonTest, PlainJsonInfersTypesByKindAndRange) {
    const std::pair<const char*, SocketDataType> cases[] = {
        {R"({"a":1})", SocketDataType::Int},
        {R"({"a":-2147483648})", SocketDataType::Int},
        {R"({"a":2147483648})", SocketDataType::Long},
        {R"({"a":18446744073709551615})", SocketDataType::Double},
        {R"({"a":1.0})", SocketDataType::Double},
        {R"({"a":"x"})", SocketDataType::Text},
        {R"({"a":false})", SocketDataType::Bool},
        {R"({"a":null})", SocketDataType::Null},
        {R"({"a":{}})", SocketDataType::Object},
        {R"({"a":[]})", SocketDataType::Array},
        {R"({"a":[1,2]})", SocketDataType::IntArray},
        {R"({"a":[1,3000000000]})", SocketDataType::LongArray},
        {R"({"a":[1,2.5]})", SocketDataType::DoubleArray},
        {R"({"a":["x","y"]})", SocketDataType::TextArray},
        {R"({"a":[true,false]})", SocketDataType::BoolArray},
        {R"({"a":[1,"x"]})", SocketDataType::Array},
        {R"({"a":[null]})", SocketDataType::Array},
        {R"({"a":[[1]]})", SocketDataType::Array},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SocketObject::FromJson(text).GetType("a"), type);
    }
    // In a mixed array the elements are inferred one by one, down into nested objects.
    const SocketObject mixed = SocketObject::FromJson(R"({"a":[1,"x",{"b":2.5}]})");
    EXPECT_EQ(mixed.GetSocketArray("a").GetInt(0), 1);
    EXPECT_EQ(mixed.GetSocketArray("a").GetSocketObject(2).GetDouble("b"), 2.5);
}

// Besides broken syntax, this covers tags whose value does not fit. A byte runs from 0 to 255, so
// 256 and -1 both fail, and 1.5 is not cut down to an int. A tag object must hold exactly "$t" and
// "v", and the root may not be a tag, since it has to be an object itself.
TEST(SocketJsonTest, MalformedOrOutOfRangeTextIsRefused) {
    const char* cases[] = {
        "",
        "{",
        R"({"a":})",
        "[1]",
        "1",
        R"({"a":1} trailing)",
        R"({"a":"\xff"})",
        R"({"a":{"$t":"int","v":1.5}})",
        R"({"a":{"$t":"int","v":2147483648}})",
        R"({"a":{"$t":"byte","v":256}})",
        R"({"a":{"$t":"byte","v":-1}})",
        R"({"a":{"$t":"short","v":40000}})",
        R"({"a":{"$t":"float","v":1e300}})",
        // Past the largest float by half a unit in its last place or more.
        R"({"a":{"$t":"float","v":3.4028236e38}})",
        R"({"a":{"$t":"float","v":-3.4028236e38}})",
        R"({"a":{"$t":"float","v":"fast"}})",
        R"({"a":{"$t":"nope","v":1}})",
        R"({"a":{"$t":"int"}})",
        R"({"a":{"$t":"int","v":1,"x":2}})",
        R"({"a":{"$t":3,"v":1}})",
        R"({"a":{"$t":"byteArray","v":"!!"}})",
        R"({"a":{"$t":"intArray","v":[1,"x"]}})",
        R"({"a":{"$t":"object","v":[]}})",
        R"({"$t":"int","v":1})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SocketObject::FromJson(text), SocketDataError);
    }
}

TEST(SocketJsonTest, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // Key a is replaced where it stands, with a new type as well as a new value.
    const SocketObject o = SocketObject::FromJson(R"({"a":1,"b":2,"a":"last"})");
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.GetUtfString("a"), "last");
}

TEST(SocketJsonTest, NestingIsCapped) {
    // Builds the given number of nested objects, counting the innermost: nested(3) is
    // {"k":{"k":{}}}.
    const auto nested = [](size_t levels) {
        std::string text;
        for (size_t i = 1; i < levels; ++i)
            text += R"({"k":)";
        text += "{}";
        for (size_t i = 1; i < levels; ++i)
            text += "}";
        return text;
    };
    EXPECT_NO_THROW(SocketObject::FromJson(nested(platform::kMaxSocketDepth)));
    EXPECT_THROW(SocketObject::FromJson(nested(platform::kMaxSocketDepth + 1)), SocketDataError);
    // Input this deep has to end in the exception and not in an exhausted stack.
    EXPECT_THROW(SocketObject::FromJson(std::string(200000, '[')), SocketDataError);
}

TEST(SocketJsonTest, TextThatIsNotUtf8IsNotWritten) {
    SocketObject o;
    // 0xC3 opens a two-byte UTF-8 sequence that never ends. The put accepts it; the check comes
    // when the JSON is written.
    o.PutUtfString("t", "\xc3");
    EXPECT_THROW(o.ToJson(), SocketDataError);
}

}  // namespace
