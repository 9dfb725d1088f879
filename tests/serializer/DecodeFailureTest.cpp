/*
 * Feeds hand-written message bytes to Serializer::Decode and pins down which malformed input
 * throws DecodeError and which is read leniently. A message is a two-byte header followed by a
 * tagged value, with an optional table of entries in between that FB references point to. The
 * table-driven cases expect an exception whose text contains a given fragment. The lenience tests
 * expect nulls, warnings or replaced characters, and check that reading goes on at the right byte.
 * The object tests build C8 messages from small hex helpers and check what happens to members and
 * classes that do not fit.
 */
#include <string>

#include "SerializerTestSupport.h"
#include "TestClasses.h"
#include "serializer/Serializer.h"

namespace {

using core::Value;
using sertest::Hex;

// One malformed message and the error it must cause. In TruncatedInt, for example, 04 00 is the
// header, 03 at offset 2 is the int32 tag, and only 07 00 remain from offset 3 on, where four
// bytes are needed. That is why its error text names offset 3.
struct FailureCase {
    const char* name;
    // Owns its text because the NestedTooDeep case joins its hex at run time; a pointer into that
    // temporary string would dangle.
    std::string hex;
    const char* message;  // a part of the error text
};

// Serves the deep nesting case: 600 copies of a one-item list head (0B, count 1) around a single
// null. An n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Input that is not a message fails as a whole, with a clear error, and returns no value.
const FailureCase kFailures[] = {
    {"EmptyBuffer", "", "the header"},
    {"NoTopValue", "04 00", "reading a tag at offset 2"},
    {"TruncatedInt", "04 00 03 07 00", "an int32 at offset 3 needs 4 bytes"},
    {"TextPastTheEnd", "04 00 05 05 00 00 00 61", "a text length 5"},
    {"NegativeTextLength", "04 00 05 FF FF FF FF", "is negative"},
    {"NegativeListCount", "04 00 FA 01 00 00 00 05 00 00 00 0B FF FF FF FF FB 00 00 00 00",
     "is negative"},
    {"ListCountBeyondTheBytes", "04 00 0B 10 00 00 00 00", "a list count 16"},
    {"HugeEntryCount", "04 00 FA FF FF FF 7F", "the entry count 2147483647"},
    {"EntryPastTheEnd", "04 00 FA 01 00 00 00 20 00 00 00 0C", "an entry length 32"},
    {"ReferenceOutsideTheTable", "04 00 FA 01 00 00 00 01 00 00 00 00 FB 01 00 00 00",
     "to entry 1, the table holds 1"},
    {"ReferenceWithoutTable", "04 00 FB 00 00 00 00", "the table holds 0"},
    {"NegativeReference", "04 00 FA 01 00 00 00 01 00 00 00 00 FB FF FF FF FF", "to entry -1"},
    {"SecondTable", "04 00 FA 00 00 00 00 FA 00 00 00 00 00", "a second table"},
    {"TableInsideAnEntry", "04 00 FA 01 00 00 00 06 00 00 00 FA 00 00 00 00 00 FB 00 00 00 00",
     "a second table"},
    {"RepeatedKey",
     "04 00 0C 02 00 00 00 05 01 00 00 00 61 03 01 00 00 00 05 01 00 00 00 61 03 02 00 00 00",
     "repeats a key"},
    {"NullKey", "04 00 0C 01 00 00 00 00 03 01 00 00 00", "key is null"},
    {"ItemOfTheWrongType", "04 00 0D 01 00 00 00 03 00 00 00 69 6E 74 05 01 00 00 00 61",
     "item 0 of a list of \"int\" is Text"},
    {"UnknownArrayType", "04 00 0A 00 00 00 00 05 00 00 00 4E 6F 70 65 31",
     "\"Nope1\" names no known type"},
    {"UnknownDictionaryType",
     "04 00 0E 00 00 00 00 06 00 00 00 73 74 72 69 6E 67 04 00 00 00 4E 6F 70 65",
     "\"Nope\" names no known type"},
    {"DictionaryValueOfTheWrongType",
     "04 00 0E 01 00 00 00 06 00 00 00 73 74 72 69 6E 67 03 00 00 00 69 6E 74 "
     "05 01 00 00 00 61 02",
     "dictionary value of \"int\" is Bool"},
    {"CompressedLengthBeyondTheData", "04 00 FE 10 00 00 00 05 00 00 00 42 5A 68",
     "a compressed length 16"},
    {"PlainLengthOverTheCap", "04 00 FE 00 00 00 00 FF FF FF 7F",
     "declared plain length of 2147483647"},
    {"NegativePlainLength", "04 00 FE 00 00 00 00 FF FF FF FF", "declared plain length of -1"},
    {"NotBzip2", "04 00 FE 04 00 00 00 05 00 00 00 00 01 02 03", "does not decompress"},
    {"CipherNotWholeBlocks", "04 00 FD 01 02 03", "not a whole number of 8-byte blocks"},
    {"EntryThatRefersToItself",
     "04 00 FA 01 00 00 00 0A 00 00 00 0B 01 00 00 00 FB 00 00 00 00 FB 00 00 00 00",
     "entry 0 refers to itself"},
    {"EntriesThatReferToEachOther",
     "04 00 FA 02 00 00 00 0A 00 00 00 0B 01 00 00 00 FB 01 00 00 00 "
     "0A 00 00 00 0B 01 00 00 00 FB 00 00 00 00 FB 00 00 00 00",
     "refers to itself"},
    {"NestedTooDeep", "04 00 " + Repeat("0B 01 00 00 00 ", 600) + "00", "nested deeper than"},
    {"EnvelopeInsideAList", "04 00 0B 01 00 00 00 FE 00 00 00 00 00 00 00 00",
     "inside another value"},
    {"DateOfUnknownKind", "04 00 09 00 00 00 00 00 00 00 C0", "bad date"},
    {"DateTicksOutOfRange", "04 00 09 FF FF FF FF FF FF FF 3F", "bad date"},
    {"MemberCountBeyondTheBytes", "04 00 C8 04 00 00 00 48 65 72 6F FF 00 00 00",
     "a member count 255"},
};

class DecodeFailureTest : public sertest::SerializerTest,
                          public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base has to be called by hand, before the
        // test classes are registered.
        SerializerTest::SetUp();
        sertest::RegisterTestClasses();
    }
};

TEST_P(DecodeFailureTest, FailsWithAClearError) {
    Ostrel::Serializer s;
    sertest::FrameworkLog log;  // the unknown list type also logs its error line
    try {
        const Value v = s.Decode(Hex(GetParam().hex));
        // FAIL leaves the test at once. Only DecodeError is caught below, so an exception of an
        // unrelated type fails the case as well.
        FAIL() << "decoded to " << core::KindName(v.kind());
    } catch (const Ostrel::DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The case name becomes part of the test name, so the names in the table must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

using DecodeLenienceTest = sertest::SerializerTest;

TEST_F(DecodeLenienceTest, UnknownListTypeLogsTheGeneratorError) {
    Ostrel::Serializer s;
    sertest::FrameworkLog log;
    // A typed list with count 0 and the type name Nope (4E 6F 70 65). The type is looked up even
    // though there is no item to check against it, so the message still fails.
    EXPECT_THROW(s.Decode(Hex("04 00 0D 00 00 00 00 04 00 00 00 4E 6F 70 65")),
                 Ostrel::DecodeError);
    EXPECT_TRUE(log.Has("Serializer:GeneratorList - can't create the generic type"));
}

TEST_F(DecodeLenienceTest, UnassignedTagsReadAsNullSilentlyConsumingOnlyTheTag) {
    Ostrel::Serializer s;
    sertest::FrameworkLog log;
    // A list of five items. The tags 06, 07, 08 and 0F carry no payload, so the int32 1 behind
    // them must land in the fifth slot; taking even one byte too many would shift it.
    const Value v = s.Decode(Hex("04 00 0B 05 00 00 00 06 07 08 0F 03 01 00 00 00"));
    ASSERT_EQ(v.AsList()->Count(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(v.AsList()->At(i).IsNull());
    EXPECT_EQ(v.AsList()->At(4), Value(1));
    EXPECT_EQ(log.Count("Recived"), 0u);
}

TEST_F(DecodeLenienceTest, UnknownTagWarnsWithTheRestOfTheBufferAndReadsAsNull) {
    Ostrel::Serializer s;
    sertest::FrameworkLog log;
    EXPECT_TRUE(s.Decode(Hex("04 00 64 41 42")).IsNull());
    // The tag 64 is 100 in decimal, and the two bytes left, 41 42, appear in the warning as the
    // text AB. The spelling is part of the expected log text.
    EXPECT_TRUE(log.Has("Recived unknow code 100 \nAB"));
}

TEST_F(DecodeLenienceTest, EveryUnassignedTagRangeReadsAsUnknown) {
    // Only the tag is consumed: the 3 and its int32 that follow are the list's next item.
    for (int tag : {31, 100, 198, 199, 201, 249, 255, 22, 27}) {
        Ostrel::Serializer s;
        sertest::FrameworkLog log;
        core::Bytes bytes = Hex("04 00 0B 02 00 00 00");
        // The tag fills item 0 and the five bytes added after it form item 1. If the decoder took
        // a payload for the unknown tag, item 1 would no longer read as 9.
        bytes.push_back(static_cast<uint8_t>(tag));
        for (uint8_t b : Hex("03 09 00 00 00"))
            bytes.push_back(b);
        const Value v = s.Decode(bytes);
        ASSERT_EQ(v.AsList()->Count(), 2u) << tag;
        EXPECT_TRUE(v.AsList()->At(0).IsNull()) << tag;
        EXPECT_EQ(v.AsList()->At(1), Value(9)) << tag;
        EXPECT_TRUE(log.Has("Recived unknow code " + std::to_string(tag) + " \n")) << tag;
    }
}

TEST_F(DecodeLenienceTest, ReservedTagWarnsAndReadsAsNull) {
    Ostrel::Serializer s;
    sertest::FrameworkLog log;
    EXPECT_TRUE(s.Decode(Hex("04 00 FC")).IsNull());
    EXPECT_TRUE(
        log.Has("Decoding: Recived code 252 - code is reserved for previos decoded resource"));
}

TEST_F(DecodeLenienceTest, WarningsStaySilentWhileTheLoggerIsOff) {
    Ostrel::Serializer s;
    // Only a capture is set up here, without the FrameworkLog the tests above use. The same two
    // inputs must still decode to null but leave no message.
    core::LogCapture capture;
    EXPECT_TRUE(s.Decode(Hex("04 00 64 41 42")).IsNull());
    EXPECT_TRUE(s.Decode(Hex("04 00 FC")).IsNull());
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(DecodeLenienceTest, HeaderBytesAreNotChecked) {
    Ostrel::Serializer s;
    // The first two bytes are skipped whatever they hold, and reading starts at offset 2 with the
    // int32 tag.
    EXPECT_EQ(s.Decode(Hex("09 09 03 07 00 00 00")), Value(7));
}

TEST_F(DecodeLenienceTest, AnEntryNothingRefersToIsNeverDecoded) {
    Ostrel::Serializer s;
    // Entry 0 is a list whose count runs past its bytes; only entry 1 is referred to.
    EXPECT_EQ(s.Decode(Hex("04 00 FA 02 00 00 00 02 00 00 00 0B FF 05 00 00 00 03 07 00 00 00 "
                           "FB 01 00 00 00")),
              Value(7));
}

TEST_F(DecodeLenienceTest, InvalidUtf8ReadsAsTheReplacementCharacter) {
    Ostrel::Serializer s;
    // FF can start no character and gives one replacement. E0 must be followed by a byte from A0
    // to BF, so E0 80 counts as two bad bytes, each with a replacement of its own.
    EXPECT_EQ(s.Decode(Hex("04 00 05 05 00 00 00 61 FF 62 E0 80")).AsText(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Short texts are checked a word at a time, reading past their end when the message goes on: a
// bad byte at every place of texts up to 20 bytes long is still mended, and the bytes after a
// text (here bytes that are never UTF-8 alone) never count against it.
TEST_F(DecodeLenienceTest, EveryByteOfAShortTextIsCheckedAndNoneAfterIt) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Every mix of following byte, number of following bytes, text length and bad position gets
    // its own message. The lengths 0 to 20 give 1 + 2 + ... + 21 = 231 pairs of length and
    // position, so the loops run 2 * 3 * 231 = 1386 decodes.
    for (const char after : {'\x80', 'z'}) {
        for (size_t trailing : {size_t{0}, size_t{3}, size_t{20}}) {
            for (size_t n = 0; n <= 20; ++n) {
                for (size_t bad = 0; bad <= n; ++bad) {  // bad == n: no bad byte
                    std::string text(n, 'a');
                    std::string expected = text;
                    if (bad < n) {
                        text[bad] = '\xFF';
                        expected =
                            std::string(bad, 'a') + replacement + std::string(n - bad - 1, 'a');
                    }
                    // With n at most 20 the little-endian length fits in its first byte, and the
                    // other three stay zero.
                    core::Bytes message = {0x04, 0x00, 0x05, static_cast<uint8_t>(n), 0, 0, 0};
                    message.insert(message.end(), text.begin(), text.end());
                    message.insert(message.end(), trailing, static_cast<uint8_t>(after));
                    Ostrel::Serializer s;
                    EXPECT_EQ(s.Decode(message).AsText(), expected)
                        << "length " << n << ", bad byte at " << bad << ", " << trailing
                        << " bytes after";
                }
            }
        }
    }
    Ostrel::Serializer s;
    // The length 3 covers only C3 A9 61. The 80 bytes behind it are UTF-8 continuation bytes and
    // must not be taken as part of the text.
    EXPECT_EQ(s.Decode(Hex("04 00 05 03 00 00 00 C3 A9 61 80 80 80 80 80 80 80 80 80 80 80 80 80"
                           " 80 80 80"))
                  .AsText(),
              "\xC3\xA9"
              "a")
        << "a well-formed two-byte character";
}

TEST_F(DecodeLenienceTest, OneSerializerDecodesMessagesOneAfterAnother) {
    Ostrel::Serializer s;
    // A table with one entry of 5 bytes, the int32 7, followed by a reference to entry 0 as the
    // top value.
    const core::Bytes withTable =
        Hex("04 00 FA 01 00 00 00 05 00 00 00 03 07 00 00 00 FB 00 00 00 00");
    EXPECT_EQ(s.Decode(withTable), Value(7));
    EXPECT_EQ(s.Decode(withTable), Value(7)) << "no 'second table' from the previous message";
    EXPECT_THROW(s.Decode(Hex("04 00 FB 00 00 00 00")), Ostrel::DecodeError)
        << "entries do not outlive their message";
}

class ObjectDecodeTest : public sertest::SerializerTest {
protected:
    void SetUp() override {
        SerializerTest::SetUp();
        sertest::RegisterTestClasses();
    }
    // An object of class `cls` with the given members, as hex.
    static std::string Object(const std::string& cls, const std::string& members, int count) {
        // The layout is the tag C8, the class name, the member count and then the members. The
        // count is passed on as given, so the caller must keep it in step with the members for a
        // well-formed message.
        return "C8 " + Text(cls) + Int(count) + members;
    }
    // Gives four little-endian bytes as hex with a trailing space, so that pieces can be joined
    // directly. Masking each byte makes negative numbers work: -1 becomes FF FF FF FF.
    static std::string Int(int32_t v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X ", v & 0xFF, (v >> 8) & 0xFF,
                      (v >> 16) & 0xFF, (v >> 24) & 0xFF);
        return buf;
    }
    static std::string Text(const std::string& s) {
        std::string out = Int(static_cast<int32_t>(s.size()));
        // Holds two hex digits, a space and the terminating null. The loop reads unsigned chars,
        // so that a byte such as C3 is not sign-extended and still prints as two digits.
        char buf[4];
        for (unsigned char c : s) {
            std::snprintf(buf, sizeof buf, "%02X ", c);
            out += buf;
        }
        return out;
    }
    static std::string Member(const std::string& name, const std::string& value) {
        return Text(name) + value;
    }
};

TEST_F(ObjectDecodeTest, SetsRegisteredMembersAndReportsTheRest) {
    sertest::FrameworkLog log;
    // The six members cover the different outcomes: name and rank are set, xp is unknown, level is
    // read-only, life gets a text where a number belongs, and guarded refuses -1. Since rank comes
    // last, its value also shows that decoding went on correctly after the refusals.
    const std::string hex =
        "04 00 " + Object("Hero",
                          Member("name", "05 " + Text("Rex")) + Member("xp", "03 " + Int(9)) +
                              Member("level", "03 " + Int(99)) + Member("life", "05 " + Text("x")) +
                              Member("guarded", "03 " + Int(-1)) + Member("rank", "03 " + Int(7)),
                          6);
    Ostrel::Serializer s;
    const auto hero = s.Decode(Hex(hex)).AsObjectOf<sertest::Hero>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name, "Rex");
    EXPECT_EQ(hero->rank, sertest::Rank::Gold);
    EXPECT_EQ(hero->life, 0) << "refused value leaves the member as it was";
    EXPECT_TRUE(log.Has("START decode Class Hero"));
    EXPECT_TRUE(log.Has("Member xp not find in Hero"));
    EXPECT_TRUE(log.Has("ERROR on set FieldInfo: CLASS: Hero FIELD: life\n"));
    EXPECT_TRUE(log.Has("ERROR on set FieldInfo: CLASS: Hero FIELD: guarded\n"));
    EXPECT_EQ(log.Count("level"), 0u) << "a read-only member is dropped silently";
}

TEST_F(ObjectDecodeTest, ClassNameShorterThanTwoCharactersIsNullAndItsMembersAreNotRead) {
    Ostrel::Serializer s;
    // After the name "A", the bytes 03 05 00 00 00 are the list's next item, not a count.
    const Value v = s.Decode(Hex("04 00 0B 02 00 00 00 C8 " + Text("A") + "03 " + Int(5)));
    ASSERT_EQ(v.AsList()->Count(), 2u);
    EXPECT_TRUE(v.AsList()->At(0).IsNull());
    EXPECT_EQ(v.AsList()->At(1), Value(5));
    // One character of two bytes is still one character.
    EXPECT_TRUE(s.Decode(Hex("04 00 C8 02 00 00 00 C3 A9")).IsNull());
}

TEST_F(ObjectDecodeTest, UnknownClassIsNullAfterItsMembers) {
    sertest::FrameworkLog log;
    Ostrel::Serializer s;
    // Unlike a class name that is too short, an unknown class still has its member count and
    // members read. Without that, the second list item would start at the wrong byte.
    const Value v =
        s.Decode(Hex("04 00 0B 02 00 00 00 " +
                     Object("Nope.Thing", Member("a", "03 " + Int(1)), 1) + "03 " + Int(9)));
    ASSERT_EQ(v.AsList()->Count(), 2u);
    EXPECT_TRUE(v.AsList()->At(0).IsNull());
    EXPECT_EQ(v.AsList()->At(1), Value(9));
    EXPECT_TRUE(log.Has("(221)DecodeObject can't create Instance of Nope.Thing"));
}

TEST_F(ObjectDecodeTest, ClassWithoutFactoryIsNotCreated) {
    // The pure virtual function means that no instance can be made, so the name is registered but
    // creation fails with the same log line as for an unknown class.
    struct Abstract : core::Reflectable {
        virtual void f() = 0;
    };
    core::Reflect::Register<Abstract>("AbstractThing");
    sertest::FrameworkLog log;
    Ostrel::Serializer s;
    EXPECT_TRUE(s.Decode(Hex("04 00 " + Object("AbstractThing", "", 0))).IsNull());
    EXPECT_TRUE(log.Has("(221)DecodeObject can't create Instance of AbstractThing"));
}

TEST_F(ObjectDecodeTest, UnreadableClassNameIsNull) {
    sertest::FrameworkLog log;
    Ostrel::Serializer s;
    // A class name length of -1 gives null and a log line, whereas the same length in a plain text
    // value throws.
    EXPECT_TRUE(s.Decode(Hex("04 00 C8 FF FF FF FF")).IsNull());
    EXPECT_TRUE(log.Has("(209)DecodeObject can't decode class name. "));
}

TEST_F(ObjectDecodeTest, ClassNameMatchesIgnoringCaseAsALastResort) {
    Ostrel::Serializer s;
    // The name hERO in the message still finds the class Hero, and the members are then set as
    // usual.
    const auto hero = s.Decode(Hex("04 00 " + Object("hERO", Member("life", "03 " + Int(4)), 1)))
                          .AsObjectOf<sertest::Hero>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->life, 4);
}

}  // namespace
