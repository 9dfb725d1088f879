/*
 * Checks the serializer's wire format in both directions against stored byte files, then its
 * sharing, float, container and date rules. A table pairs a file name with a function that builds
 * the value; one parameterized test encodes the value and compares bytes, the other decodes the
 * bytes and compares values. The later tests build values in place, and several of them check a
 * round trip, which alone could not notice an encoder and a decoder that were wrong in the same
 * way. The date tests change the time zone of the whole process and put it back afterwards.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

#include "SerializerTestSupport.h"
#include "ValueCompare.h"
#include "core/Date.h"
#include "serializer/BoneWeight.h"
#include "serializer/Serializer.h"
#include "serializer/TypedDictionary.h"
#include "serializer/UError.h"

namespace {

using core::Value;
using sertest::Golden;
using sertest::ToHex;

// Fills the cells with 1 to 16 row by row, for example m[1][2] = 4*1 + 2 + 1 = 7. No two cells are
// equal, so a transposed or reordered matrix cannot match the golden bytes.
core::Matrix4x4 CountingMatrix() {
    core::Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m.m[r][c] = static_cast<float>(4 * r + c + 1);
        }
    }
    return m;
}

// Both elements are copies of one Value and so refer to the same list object. Building {1} twice
// instead would give equal contents but two identities, which is a different message.
Value SharedList() {
    const Value inner = Value::List({1});
    return Value::List({inner, inner});
}

// The entry is added through the object behind d, not through d itself. It shows in the returned
// Value because both refer to the same dictionary.
Value Dictionary() {
    Value d = Ostrel::TypedDictionary::Make("string", "int");
    d.AsObjectOf<Ostrel::TypedDictionary>()->entries->Add("a", 1);
    return d;
}

// Also used for the length calculation in LengthOfAMessageWithATable, so a changed key or text
// here changes the numbers there as well as the golden file.
Value MixedReply() {
    return Value::Table({{"success", true},
                         {"data", Value::List({Value::Table({{"id", 3}, {"name", "Rex"}}),
                                               Value::Table({{"id", 4}, {"name", ""}})})},
                         {"t", 0.25f}});
}

// The value is held as a function, so each test builds a fresh one while it runs and no test can
// see changes made by another.
struct GoldenCase {
    const char* file;
    std::function<Value()> make;
};

// Every value kind the game sends or receives, against bytes written by hand from the format.
const GoldenCase kCases[] = {
    {"null", [] { return Value(); }},
    {"false", [] { return Value(false); }},
    {"true", [] { return Value(true); }},
    {"int7", [] { return Value(7); }},
    {"int-minus2", [] { return Value(-2); }},
    {"float1.5", [] { return Value(1.5f); }},
    {"text-empty", [] { return Value(""); }},
    {"text-utf8", [] { return Value("h\xC3\xA9llo"); }},
    {"date-epoch-utc",
     [] { return Value(core::Date(core::Date::UnixEpochTicks, core::DateKind::Utc)); }},
    {"vector2", [] { return Value(core::Vector2(1, 2)); }},
    {"vector3", [] { return Value(core::Vector3(1, 2, 3)); }},
    {"vector4", [] { return Value(core::Vector4(1, 2, 3, 4)); }},
    {"quaternion", [] { return Value(core::Quaternion(0, 0, 0, 1)); }},
    {"color", [] { return Value(core::Color(1, 0.5f, 0.25f, 1)); }},
    {"rect", [] { return Value(core::Rect(1, 2, 3, 4)); }},
    {"matrix", [] { return Value(CountingMatrix()); }},
    {"bounds", [] { return Value(core::Bounds(core::Vector3(1, 2, 3), core::Vector3(2, 2, 2))); }},
    {"boneweight",
     [] {
         return Ostrel::BoneWeight::Make({0.5f, 0.25f, 0.25f, 0}, {1, 2, 3, 0});
     }},
    {"table-a1",
     [] {
         return Value::Table({{"a", 1}});
     }},
    {"table-k-list",
     [] {
         return Value::Table({{"k", Value::List({true, "x"})}});
     }},
    {"table-version",
     [] {
         return Value::Table({{"version", 1000000}});
     }},
    {"uerror", [] { return Value(std::make_shared<Ostrel::UError>(1, "x")); }},
    {"shared-list", SharedList},
    {"nested-tables",
     [] {
         return Value::Table({{"p", Value::Table({{"q", 2.5f}})}});
     }},
    {"typed-list-int",
     [] {
         return Value::TypedList("int", {1, 2});
     }},
    {"array-string",
     [] {
         // The first call only serves to build the item list, with a null as its second element.
         // The items are then wrapped again with the last field set to true, which is what
         // separates this case from the plain typed list above.
         Value v = Value::TypedList("string", {"a", Value()});
         return Value(core::TypedList{"string", v.AsList(), true});
     }},
    {"dictionary", Dictionary},
    {"mixed-reply", MixedReply},
};

class GoldenVectorTest : public sertest::SerializerTest,
                         public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenVectorTest, EncodesToTheHandWrittenBytes) {
    Ostrel::Serializer s;
    // Both sides are turned into hex text first, so a failure prints readable bytes.
    EXPECT_EQ(ToHex(s.Encode(GetParam().make())), ToHex(Golden(GetParam().file)));
}

TEST_P(GoldenVectorTest, DecodesBackToTheValue) {
    Ostrel::Serializer s;
    const core::Bytes bytes = Golden(GetParam().file);
    size_t position = 0;
    const Value decoded = s.Decode(bytes, position);
    // Difference describes the first mismatch as text, and an empty string means the values agree.
    EXPECT_EQ(sertest::Difference(decoded, GetParam().make()), "");
    // Decode moves position past what it read. Without this check, a decoder that stopped early
    // with the right value would go unnoticed.
    EXPECT_EQ(position, bytes.size()) << "the whole message is read";
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized case, so
// "float1.5" becomes "float1_5". Names must stay distinct after the replacement: "a-b" and "a.b"
// would both become "a_b" and clash.
INSTANTIATE_TEST_SUITE_P(Kinds, GoldenVectorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 // isalnum is undefined for negative arguments, and a plain char
                                 // can be negative, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

using SharingTest = sertest::SerializerTest;

TEST_F(SharingTest, AValueMetTwiceDecodesAsOneSharedObject) {
    Ostrel::Serializer s;
    const Value decoded = s.Decode(Golden("shared-list"));
    const auto& items = decoded.AsList()->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].SharedIdentity(), items[1].SharedIdentity());
    items[0].AsList()->Add(2);  // one object: a change shows at both places
    EXPECT_EQ(items[1].AsList()->Count(), 2u);
}

// Sharing follows identity, not equality: the table under "c" has the same contents as the shared
// one but is an object of its own and must stay so after decoding.
TEST_F(SharingTest, TheSameTableUnderTwoKeysIsFiledOnce) {
    const Value shared = Value::Table({{"n", 1}});
    const Value top = Value::Table({{"a", shared}, {"b", shared}, {"c", Value::Table({{"n", 1}})}});
    Ostrel::Serializer s;
    const core::Bytes bytes = s.Encode(top);
    // A message with entries starts 04 00 FA, followed by the entry count as a little-endian
    // 32-bit number. Byte 3 is the lowest byte of that count, enough for any count below 256.
    EXPECT_EQ(bytes[3], 3) << "three entries: shared, the equal-but-distinct table, the top";
    const Value back = s.Decode(bytes);
    EXPECT_EQ(back.AsTable()->Get("a").SharedIdentity(), back.AsTable()->Get("b").SharedIdentity());
    EXPECT_NE(back.AsTable()->Get("a").SharedIdentity(), back.AsTable()->Get("c").SharedIdentity());
}

TEST_F(SharingTest, LengthOfAMessageWithATable) {
    // length(T) + 4 x count + sum of entry lengths + 7
    Ostrel::Serializer s;
    const core::Bytes bytes = s.Encode(MixedReply());
    // The top value is a 5-byte reference, and each of the 4 entries has a 4-byte length. The
    // first row takes 5 (tag and count) + 7 ("id") + 5 (3) + 9 ("name") + 8 ("Rex") = 34, and the
    // second 31 because "" is three bytes shorter. The list is 5 + two references = 15 and the
    // outer table 43. The last 7 are the header 04 00, FA and the count.
    EXPECT_EQ(bytes.size(), 5u + 4 * 4 + (34 + 31 + 15 + 43) + 7);
}

using RoundTripTest = sertest::SerializerTest;

TEST_F(RoundTripTest, FloatSpecialsKeepTheirBits) {
    const float values[] = {0.0f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    for (float f : values) {
        Ostrel::Serializer s;
        const Value back = s.Decode(s.Encode(Value(f)));
        // Comparing bits matters for negative zero: -0.0f == 0.0f is true, so a lost sign would
        // pass an ordinary comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.AsFloat()), std::bit_cast<uint32_t>(f)) << f;
    }
    Ostrel::Serializer s;
    // NaN is kept out of the loop, and only its being NaN is checked, not its exact bits.
    EXPECT_TRUE(std::isnan(s.Decode(s.Encode(Value(std::nanf("")))).AsFloat()));
}

TEST_F(RoundTripTest, DeepTreeOfEveryContainerKind) {
    Value tree = Value::Table({{"list", Value::List({1, "two", 3.0f, Value(), false})},
                               {"typed", Value::TypedList("Vector2", {core::Vector2(1, 2)})},
                               {"dict", Dictionary()},
                               {"error", Value(std::make_shared<Ostrel::UError>(5, "busy"))}});
    // Each pass wraps the tree so far in a new list beside its number, so the outermost list holds
    // 49 and the first table ends up 50 lists deep.
    for (int i = 0; i < 50; ++i) {
        tree = Value::List({tree, i});
    }
    Ostrel::Serializer s;
    EXPECT_EQ(sertest::Difference(s.Decode(s.Encode(tree)), tree), "");
}

TEST_F(RoundTripTest, TablesKeepKeysOfEveryPlainKind) {
    const Value table =
        Value::Table({{1, "one"}, {true, "yes"}, {2.5f, "f"}, {core::Vector2(1, 1), "v"}});
    Ostrel::Serializer s;
    EXPECT_EQ(sertest::Difference(s.Decode(s.Encode(table)), table), "");
}

// Local times travel as UTC ticks with kind 2 and come back as local times of the same instant.
class LocalDateTest : public sertest::SerializerTest {
protected:
    // TZ belongs to the whole process, so the old value is saved before it is replaced. tzset
    // makes the C library read the new one.
    void SetUp() override {
        SerializerTest::SetUp();
        const char* tz = std::getenv("TZ");
        // The text is copied because the pointer from getenv may no longer be valid once setenv
        // has run.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        // The sign in a POSIX TZ string counts hours west of Greenwich, so "UTC-2" lies east of
        // it.
        setenv("TZ", "UTC-2", 1);  // two hours ahead of UTC, no daylight saving
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        SerializerTest::TearDown();
    }
    std::string savedTz_;
    // Tells a TZ that was unset from one that was set but empty; savedTz_ is "" in both cases, yet
    // they have to be restored differently.
    bool hadTz_ = false;
};

TEST_F(LocalDateTest, LocalTimeIsStoredAsUtcTicksWithKindTwo) {
    // Two hours after the epoch on the local clock is the epoch itself in UTC: 7200 seconds are
    // added here and taken off again by the encoder.
    const int64_t localTicks = core::Date::UnixEpochTicks + 2 * 3600 * core::Date::TicksPerSecond;
    Ostrel::Serializer s;
    const core::Bytes bytes = s.Encode(Value(core::Date(localTicks, core::DateKind::Local)));
    // UTC ticks = the epoch; kind 2 in bits 62-63: 0x889F7FF5F7B58000.
    EXPECT_EQ(ToHex(bytes), "04 00 09 00 80 B5 F7 F5 7F 9F 88");
    const core::Date back = s.Decode(bytes).AsDate();
    EXPECT_EQ(back.kind, core::DateKind::Local);
    EXPECT_EQ(back.ticks, localTicks);
}

TEST_F(LocalDateTest, UtcAndUnspecifiedDatesAreNotShifted) {
    for (auto kind : {core::DateKind::Utc, core::DateKind::Unspecified}) {
        // The odd 12345 ticks would show any rounding to whole seconds.
        const core::Date d(core::Date::UnixEpochTicks + 12345, kind);
        Ostrel::Serializer s;
        EXPECT_EQ(s.Decode(s.Encode(Value(d))).AsDate(), d);
    }
}

}  // namespace
