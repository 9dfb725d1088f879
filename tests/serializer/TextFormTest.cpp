#include <string>

#include "SerializerTestSupport.h"
#include "TestClasses.h"
#include "core/FormatError.h"
#include "serializer/Serializer.h"

namespace {

using core::Value;
using Ostrel::Serializer;
using sertest::ToHex;

class TextFormTest : public sertest::SerializerTest {
protected:
    void SetUp() override {
        SerializerTest::SetUp();
        sertest::RegisterTestClasses();
    }
};

TEST_F(TextFormTest, MessageAsHexPairs) {
    Serializer s;
    EXPECT_EQ(s.EncodeToString(Value(7)), "04-00-03-07-00-00-00");
    EXPECT_EQ(s.EncodeToString(Value(7), ""), "04000307000000");
    EXPECT_EQ(s.EncodeToString(Value(7), ","), "04,00,03,07,00,00,00");
    EXPECT_EQ(Serializer::EncodeToString(core::Bytes{0xAB, 0x0C}), "AB-0C");
    EXPECT_EQ(Serializer::EncodeToString(core::Bytes{}), "");
}

TEST_F(TextFormTest, HexTextBackToValuesAndBytes) {
    Serializer s;
    EXPECT_EQ(s.Decode("04-00-03-07-00-00-00"), Value(7));
    EXPECT_EQ(s.Decode("04000307000000", ""), Value(7));
    EXPECT_EQ(s.Decode("4,0,3,7,0,0,0", ","), Value(7)) << "one-digit bytes with a splitter";
    EXPECT_EQ(s.Decode("04;00;03;07;00;00;00", ";x"), Value(7)) << "the splitter's first character";
    EXPECT_EQ(ToHex(Serializer::DecodeBytes("0A0b")), "0A 0B");
    EXPECT_EQ(ToHex(Serializer::DecodeFromString("ff00")), "FF 00");
    EXPECT_EQ(ToHex(s.DecodeFromString("01-02", "-", false).AsBytes()), "01 02");
}

TEST_F(TextFormTest, BadHexTextFails) {
    Serializer s;
    for (const char* text : {"04-00-", "04--00", "04-0G", "04-100", ""}) {
        EXPECT_THROW(s.DecodeFromString(text, "-", false), Ostrel::DecodeError) << text;
    }
    EXPECT_THROW(Serializer::DecodeBytes("ABC"), Ostrel::DecodeError) << "odd length";
    EXPECT_THROW(Serializer::DecodeBytes("zz"), Ostrel::DecodeError);
}

TEST_F(TextFormTest, ParsesVectorsWithEitherDecimalMark) {
    struct Case {
        const char* text;
        char splitter;
        core::Vector3 expected;
    };
    for (const Case& c : {Case{"1.5;2;3", '\0', {1.5f, 2, 3}}, Case{"1,5;2;3", ';', {1.5f, 2, 3}},
                          Case{"-1|0.25|4|9", '|', {-1, 0.25f, 4}}}) {
        const core::Vector3 v = Serializer::ParseVector3(c.text, c.splitter);
        EXPECT_EQ(v.x, c.expected.x) << c.text;
        EXPECT_EQ(v.y, c.expected.y) << c.text;
        EXPECT_EQ(v.z, c.expected.z) << c.text;
    }
    const core::Quaternion q = Serializer::ParseQuaternion("0;0.5;0;1");
    EXPECT_EQ(q.y, 0.5f);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_THROW(Serializer::ParseVector3("1;2"), core::FormatError);
    EXPECT_THROW(Serializer::ParseVector3("1;x;3"), core::FormatError);
    EXPECT_THROW(Serializer::ParseQuaternion("1;2;3"), core::FormatError);
}

TEST_F(TextFormTest, HashtableToObjectSetsOnlyRegisteredMembers) {
    sertest::Hero hero;
    const Value table =
        Value::Table({{"name", "Rex"}, {"life", 12}, {"unknown", 1}, {"Destroy", true}});
    Serializer::HashtableToObject(*table.AsTable(), hero);
    EXPECT_EQ(hero.name, "Rex");
    EXPECT_EQ(hero.life, 12);
    EXPECT_EQ(hero.guarded(), 0);

    // Properties go through their setter; a read-only one fails.
    Serializer::HashtableToObject(*Value::Table({{"guarded", 4}}).AsTable(), hero);
    EXPECT_EQ(hero.guarded(), 4);
    EXPECT_THROW(Serializer::HashtableToObject(*Value::Table({{"level", 4}}).AsTable(), hero),
                 core::ReflectError);
    EXPECT_THROW(Serializer::HashtableToObject(*Value::Table({{"life", "many"}}).AsTable(), hero),
                 std::exception);
}

TEST_F(TextFormTest, OrderedHashtableToObjectWalksTheGivenNames) {
    core::ObjectPtr target = std::make_shared<sertest::Hero>();
    const Value table = Value::Table({{"name", "Rex"}, {"life", 12}});
    Serializer::HashtableToObject(*table.AsTable(), target, {"life", "missing"});
    const auto& hero = static_cast<const sertest::Hero&>(*target);
    EXPECT_EQ(hero.life, 12);
    EXPECT_EQ(hero.name, "") << "names outside the order are left alone";
    core::ObjectPtr none;
    EXPECT_THROW(Serializer::HashtableToObject(*table.AsTable(), none, {"life"}),
                 std::invalid_argument);
}

TEST_F(TextFormTest, ConvertArrayWritesLittleEndianIntegers) {
    const int32_t values[] = {1, -1, 0x01020304};
    EXPECT_EQ(ToHex(Serializer::ConvertArray(values)), "01 00 00 00 FF FF FF FF 04 03 02 01");
}

}  // namespace
