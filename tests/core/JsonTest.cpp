/*
 * Tests the JSON reader and writer against each other and against fixed text. Reading keeps
 * document order and makes numbers doubles; writing must also handle kinds that JSON lacks, such
 * as dates, bytes and vectors. The remaining tests cover failures: error positions, nesting
 * limits, invalid UTF-8 and values that contain themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Json.h"
#include "core/TextForm.h"

namespace {

using core::Value;

TEST(Json, ParsesInDocumentOrderWithNumbersAsDoubles) {
    // The number under "k" is the largest unsigned 64-bit integer, beyond the signed range, and
    // still has to come back as a double.
    const Value v = core::ParseJson(
        R"({"z": 1, "a": [true, null, "x", 2.5, -3], "m": {"k": 18446744073709551615}})");
    ASSERT_TRUE(v.IsTable());
    const core::Table& t = *v.AsTable();
    ASSERT_EQ(t.Count(), 3u);
    EXPECT_EQ(t.Entries()[0].first, Value("z"));
    EXPECT_EQ(t.Entries()[1].first, Value("a"));
    EXPECT_EQ(t.Entries()[2].first, Value("m"));
    EXPECT_EQ(t.Get("z"), Value(1.0));
    const core::List& a = *t.Get("a").AsList();
    EXPECT_EQ(a[0], Value(true));
    EXPECT_TRUE(a[1].IsNull());
    EXPECT_EQ(a[2], Value("x"));
    EXPECT_EQ(a[3], Value(2.5));
    EXPECT_EQ(a[4], Value(-3.0));
    EXPECT_EQ(t.Get("m").AsTable()->Get("k").kind(), core::ValueKind::Double);
}

TEST(Json, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    // The second "a" overwrites the value in the slot of the first, so "a" stays ahead of "b".
    const Value v = core::ParseJson(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(core::ToJson(v), R"({"a":3,"b":2})");
}

TEST(Json, RoundTripKeepsOrderAndContent) {
    const std::string text =
        R"({"zeta":[1,2.5,"s",true,null,{"inner":[]}],"alpha":{},"mid":"\u00e9\n\"q\"","n":-0.125})";
    const Value v = core::ParseJson(text);
    EXPECT_EQ(core::ToJson(v),
              "{\"zeta\":[1,2.5,\"s\",true,null,{\"inner\":[]}],\"alpha\":{},\"mid\":"
              "\"\xc3\xa9\\n\\\"q\\\"\",\"n\":-0.125}");
    EXPECT_TRUE(core::DeepEquals(core::ParseJson(core::ToJson(v)), v));
    // The second argument asks for indented output, and the added white space must not change what
    // is read back.
    EXPECT_TRUE(core::DeepEquals(core::ParseJson(core::ToJson(v, 2)), v));
}

TEST(Json, WritesEveryKind) {
    core::Table t;
    t.Set("i", 7);
    t.Set("l", int64_t{1} << 40);
    t.Set("f", 0.1f);  // its own shortest digits, not 0.10000000149011612
    t.Set("d", 0.1);
    // JSON has no notation for NaN, so it is written as null and does not survive a round trip.
    t.Set("nan", std::nan(""));
    // The last byte is not valid UTF-8; bytes are written as Base64, with 68 69 21 giving aGkh and
    // ff giving /w==.
    t.Set("bytes", core::Bytes{'h', 'i', '!', 0xff});
    t.Set("v2", core::Vector2(1, 2.5f));
    t.Set("c", core::Color(1, 0, 0, 0.5f));
    // JSON keys must be text, so the integer key is written as "5".
    t.Set(5, "non-text key");
    t.Set("date", core::Date::FromParts(2024, 1, 2, 3, 4, 5));
    t.Set("typed", Value::TypedList("int", {1, 2}));
    EXPECT_EQ(core::ToJson(Value(std::make_shared<core::Table>(t))),
              R"({"i":7,"l":1099511627776,"f":0.1,"d":0.1,"nan":null,"bytes":"aGkh/w==",)"
              R"("v2":{"x":1,"y":2.5},"c":{"r":1,"g":0,"b":0,"a":0.5},"5":"non-text key",)"
              R"("date":"2024-01-02T03:04:05.0000000Z","typed":[1,2]})");
}

TEST(Json, ErrorsCarryThePosition) {
    struct Case {
        const char* text;
        // Positions count from 1, and input that ends too early is reported one past its end: "[1,
        // 2" has five characters and fails at 6.
        size_t position;
    } cases[] = {{"", 1},      {"{\"a\": }", 7}, {"[1, 2", 6},
                 {"[1] x", 5}, {"tru", 4},       {"{'a': 1}", 2}};
    for (const Case& c : cases) {
        try {
            core::ParseJson(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const core::JsonError& e) {
            EXPECT_EQ(e.position(), c.position) << c.text << ": " << e.what();
        }
    }
}

TEST(Json, RefusesDeepNestingAtThePointItGoesTooDeep) {
    const int depth = core::JsonLimits::MaxDepth;
    const std::string fine = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_NO_THROW(core::ParseJson(fine));
    // The two leading spaces count towards the position expected below.
    const std::string deep = "  " + std::string(depth + 1, '[') + std::string(depth + 1, ']');
    try {
        core::ParseJson(deep);
        FAIL();
    } catch (const core::JsonError& e) {
        EXPECT_EQ(e.position(), static_cast<size_t>(2 + depth));
        EXPECT_NE(std::string(e.what()).find("nesting"), std::string::npos);
    }
    // Far deeper input fails the same way instead of exhausting the stack.
    EXPECT_THROW(core::ParseJson(std::string(1000000, '[')), core::JsonError);
}

TEST(Json, InvalidUtf8IsAnErrorWhenReadAndReplacedWhenWritten) {
    EXPECT_THROW(core::ParseJson("[\"\xff\xfe\"]"), core::JsonError);
    EXPECT_THROW(core::ParseJson("[\"\xc3\"]"), core::JsonError);  // truncated sequence
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape. The bad byte comes out as U+FFFD, which is ef bf bd in UTF-8.
    EXPECT_EQ(core::ToJson(Value("a\xff"
                                 "b")),
              "\"a\xef\xbf\xbd"
              "b\"");
}

TEST(Json, WritingACycleFailsClearly) {
    const Value t = Value::Table();
    t.AsTable()->Set("self", t);
    EXPECT_THROW(core::ToJson(t), core::JsonError);
    // The table holds itself, so it is emptied to break the cycle; otherwise it would keep itself
    // alive after the test.
    t.AsTable()->Clear();
}

}  // namespace
