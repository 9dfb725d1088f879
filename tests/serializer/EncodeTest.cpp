/*
 * Checks the bytes that Serializer::Encode writes and the values it refuses. Containers and
 * objects are filed as entries in a table at the front of the message and referred to by index, so
 * a container met twice is stored once, while plain values are written in place. Encode makes a
 * whole message with its header; Encoding and ResourceEncoding work on one value at a time against
 * the serializer's current table. Several tests decode the result again to show that both
 * directions agree.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "SerializerTestSupport.h"
#include "TestClasses.h"
#include "serializer/Serializer.h"

namespace {

using core::Value;
using sertest::Hex;
using sertest::ToHex;

class EncodeTest : public sertest::SerializerTest {
protected:
    void SetUp() override {
        SerializerTest::SetUp();
        sertest::RegisterTestClasses();
    }
};

struct Rejected {
    const char* name;
    Value value;
    const char* message;
};

TEST_F(EncodeTest, RefusesWhatTheFormatCannotCarry) {
    const Value self = Value::Table();
    // The table now holds itself directly. The second cycle, built below, runs from a list to a
    // table and back, so looking only at direct children would miss it.
    self.AsTable()->Set("me", self);
    const Value list = Value::List();
    list.AsList()->Add(Value::Table({{"back", list}}));
    const Rejected cases[] = {
        {"int64", Value(int64_t{1} << 40), "kind Int64"},
        {"double", Value(0.5), "kind Double"},
        {"bytes", Value(core::Bytes{1, 2}), "kind Bytes"},
        {"nested int64", Value::Table({{"id", Value(int64_t{5})}}), "kind Int64"},
        {"table in itself", self, "contains itself"},
        {"cycle through a list", list, "contains itself"},
        {"unregistered object", Value(std::make_shared<sertest::Stranger>()), "unregistered class"},
        {"typed list of an unnamed type", Value::TypedList("long", {Value(int64_t{1})}),
         "no wire name"},
        {"item that does not fit", Value::TypedList("int", {1, "two"}),
         "item 1 of a list of \"int\" is Text"},
        {"dictionary value that does not fit",
         [] {
             // The dictionary declares int values and 1.5f is a float, so the value does not fit
             // its declared type.
             Value d = Ostrel::TypedDictionary::Make("string", "int");
             d.AsObjectOf<Ostrel::TypedDictionary>()->entries->Set("a", 1.5f);
             return d;
         }(),
         "dictionary value"},
    };
    for (const Rejected& c : cases) {
        Ostrel::Serializer s;
        try {
            s.Encode(c.value);
            // This failure is not fatal, so the remaining cases still run and the cycles are still
            // broken after the loop.
            ADD_FAILURE() << c.name << ": encoded";
        } catch (const Ostrel::EncodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
    self.AsTable()->Clear();  // break the cycles the test made
    list.AsList()->Clear();
}

TEST_F(EncodeTest, TooDeepATreeFailsCleanly) {
    Value v = 1;
    // Wraps the number in one list more than the limit allows. The second loop stops at exactly
    // kMaxDepth, so the two together fix the boundary.
    for (int i = 0; i < Ostrel::Serializer::kMaxDepth + 1; ++i) {
        v = Value::List({v});
    }
    Ostrel::Serializer s;
    EXPECT_THROW(s.Encode(v), Ostrel::EncodeError);
    Value ok = 1;
    for (int i = 0; i < Ostrel::Serializer::kMaxDepth; ++i) {
        ok = Value::List({ok});
    }
    EXPECT_EQ(s.Decode(s.Encode(ok)).kind(), core::ValueKind::List) << "what encodes also decodes";
}

TEST_F(EncodeTest, AFailingGetterEndsTheEncoding) {
    Ostrel::Serializer s;
    // The object sits inside a list, so the getter's exception has to pass through the nested
    // encoding and still reach the caller.
    EXPECT_THROW(s.Encode(Value::List({Value(std::make_shared<sertest::Broken>())})),
                 std::runtime_error);
}

TEST_F(EncodeTest, ObjectIsItsClassNameAndEveryMemberInOrder) {
    auto hero = std::make_shared<sertest::Hero>();
    hero->name = "Rex";
    hero->life = 5;
    hero->rank = sertest::Rank::Gold;
    // The entry length 55 is 85 in decimal: 13 bytes for the tag, class name and member count,
    // then 16, 13, 13, 14 and 16 bytes for the five members. Adding or renaming a member of Hero
    // changes the length here as well as the member bytes.
    const core::Bytes expected =
        Hex("04 00 FA 01 00 00 00 55 00 00 00"
            " C8 04 00 00 00 48 65 72 6F 05 00 00 00"
            " 04 00 00 00 6E 61 6D 65  05 03 00 00 00 52 65 78"
            " 04 00 00 00 6C 69 66 65  03 05 00 00 00"
            " 04 00 00 00 72 61 6E 6B  03 07 00 00 00"     // the enum as a 32-bit integer
            " 05 00 00 00 6C 65 76 65 6C  03 03 00 00 00"  // read-only members are written too
            " 07 00 00 00 67 75 61 72 64 65 64  03 00 00 00 00"
            " FB 00 00 00 00");
    Ostrel::Serializer s;
    EXPECT_EQ(ToHex(s.Encode(Value(hero))), ToHex(expected));
    const auto back = s.Decode(expected).AsObjectOf<sertest::Hero>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Rex");
    EXPECT_EQ(back->life, 5);
    EXPECT_EQ(back->rank, sertest::Rank::Gold);
}

// Nested containers that nothing else holds are written without being looked up by address;
// the message must be the same as when the caller holds them too, and one the caller holds is
// still found afterwards.
TEST_F(EncodeTest, HeldOrNotNestedContainersGiveTheSameMessage) {
    // handles: the nested containers, which the caller may keep or drop.
    auto build = [](std::vector<Value>& handles) {
        handles = {Value::Table({{"deep", true}}), Value::List({2})};
        const Value shared = Value::List({1, handles[0]});
        // The shared list joins the handles too. Keeping or clearing the vector therefore decides
        // whether the nested containers have an owner besides the tree.
        handles.push_back(shared);
        return Value::Table({{"list", shared}, {"again", shared}, {"own", handles[1]}});
    };
    std::vector<Value> kept;
    const Value held = build(kept);
    Ostrel::Serializer s;
    const core::Bytes withHandles = s.Encode(held);
    // The innermost table has index 0 because nested containers are filed before the ones that
    // hold them.
    EXPECT_EQ(s.GetResourceIndex(kept[0]), 0) << "a held inner table is found afterwards";

    std::vector<Value> dropped;
    const Value alone = build(dropped);
    dropped.clear();
    EXPECT_EQ(ToHex(Ostrel::Serializer().Encode(alone)), ToHex(withHandles));
    const Value back = Ostrel::Serializer().Decode(withHandles);
    EXPECT_EQ(back.AsTable()->Get("list").SharedIdentity(),
              back.AsTable()->Get("again").SharedIdentity())
        << "met twice, stored once";
}

TEST_F(EncodeTest, OneValueAtATimeFilesEntriesIntoTheCurrentTable) {
    Ostrel::Serializer s;
    const Value table = Value::Table({{"a", 1}});
    // Nothing has been filed yet, hence -1. The Encoding call that follows files the table's body
    // and returns only an FB reference to its index.
    EXPECT_EQ(s.GetResourceIndex(table), -1);
    EXPECT_EQ(ToHex(s.Encoding(table)), "FB 00 00 00 00");
    EXPECT_EQ(s.GetResourceIndex(table), 0);
    EXPECT_EQ(ToHex(s.Encoding(table)), "FB 00 00 00 00") << "filed once";
    EXPECT_EQ(ToHex(s.Encoding(Value(7))), "03 07 00 00 00");
    EXPECT_EQ(s.GetResourceIndex(Value(7)), -1) << "plain values are never filed";
    // Returns the body itself, which is the tag 0B, the count 1 and the item 02 for true, where
    // Encoding would return a reference.
    EXPECT_EQ(ToHex(s.ResourceEncoding(Value::List({true}))), "0B 01 00 00 00 02");
}

TEST_F(EncodeTest, PerKindWritersGiveThePayloadWithoutTag) {
    EXPECT_EQ(ToHex(Ostrel::Serializer::EncodeBoolean(true)), "02");
    EXPECT_EQ(ToHex(Ostrel::Serializer::EncodeBoolean(false)), "01");
    EXPECT_EQ(ToHex(Ostrel::Serializer::EncodeInteger(-1)), "FF FF FF FF");
    EXPECT_EQ(ToHex(Ostrel::Serializer::EncodeString("ab")), "02 00 00 00 61 62");
    core::Matrix4x4 m;
    m.m[0][1] = 1.0f;  // row 0, column 1: the second float
    // Sixteen floats of 4 bytes each are written row by row. 1.0f has the bits 3F800000, which
    // read 00 00 80 3F in little-endian order at bytes 4 to 7.
    const core::Bytes matrix = Ostrel::Serializer::EncodeMatrix(m);
    ASSERT_EQ(matrix.size(), 64u);
    EXPECT_EQ(ToHex(core::Bytes(matrix.begin() + 4, matrix.begin() + 8)), "00 00 80 3F");
}

TEST_F(EncodeTest, InvalidUtf8TextReadsBackWithTheReplacementCharacter) {
    Ostrel::Serializer s;
    const core::Bytes bytes = s.Encode(Value(std::string("a\xFF")));
    EXPECT_EQ(ToHex(bytes), "04 00 05 02 00 00 00 61 FF") << "texts are written as their bytes";
    EXPECT_EQ(s.Decode(bytes).AsText(), "a\xEF\xBF\xBD");
}

TEST_F(EncodeTest, TheSameObjectEncodesAlikeTwice) {
    Ostrel::Serializer s;
    const Value v = Value::Table({{"l", Value::List({1, 2})}, {"t", Value::Table({{"x", "y"}})}});
    // Both calls use one serializer, so entries filed by one call must not leak into the table or
    // the indexes of the other.
    EXPECT_EQ(s.Encode(v), s.Encode(v));
}

}  // namespace
