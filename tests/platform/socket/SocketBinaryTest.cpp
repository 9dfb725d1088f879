/*
 * Pins down the binary form of SocketObject from three sides: values that must survive a round
 * trip, fixed bytes that both encoder and decoder must agree with, and input or objects that must
 * be refused with SocketDataError. A round trip alone would miss an error made the same way in
 * both directions, which is what the golden table catches. The depth and size limits are checked
 * in both directions too, using bytes built without the encoder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocketTestData.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

using platform::SocketArray;
using platform::SocketDataError;
using platform::SocketObject;
using sockettest::Hex;

TEST(SocketBinaryTest, EveryTypeRoundTripsWithItsType) {
    const SocketObject original = sockettest::EveryType();
    const SocketObject back = SocketObject::FromBinary(original.ToBinary());
    EXPECT_TRUE(back == original);
    EXPECT_EQ(back.GetKeys(), original.GetKeys());
    // The float and double are compared with 0.1f and 0.1, which differ in value, so storing one
    // at the other's precision would show.
    EXPECT_EQ(back.GetFloat("float"), 0.1f);
    EXPECT_EQ(back.GetDouble("double"), 0.1);
    // This is 2^53 + 1, which a double cannot hold; a long that passed through one would come back
    // as 9007199254740992.
    EXPECT_EQ(back.GetLong("long"), 9007199254740993LL);
}

// Written by hand from the layout in docs/socket-protocol.md, not produced by the encoder.
struct Golden {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each call builds a
    // new object.
    SocketObject (*build)();
    const char* hex;
};

const Golden kGolden[] = {
    {"empty", [] { return SocketObject{}; }, "11 00000000"},
    {"int",
     [] {
         SocketObject o;
         // A negative value fixes the two's complement form: -2 ends the expected bytes as
         // FFFFFFFE.
         o.PutInt("i", -2);
         return o;
     },
     "11 00000001 01 69 04 FFFFFFFE"},
    {"float",
     [] {
         SocketObject o;
         o.PutFloat("f", 1.5f);
         return o;
     },
     "11 00000001 01 66 06 3FC00000"},
    {"double",
     [] {
         SocketObject o;
         o.PutDouble("d", 1.5);
         return o;
     },
     "11 00000001 01 64 07 3FF8000000000000"},
    {"text",
     [] {
         SocketObject o;
         // The length counts bytes, not characters: "h" takes one and the accented letter two,
         // giving 3.
         o.PutUtfString("s", "h\xc3\xa9");
         return o;
     },
     "11 00000001 01 73 08 00000003 68C3A9"},
    {"nested",
     [] {
         SocketObject in;
         in.PutBool("b", true);
         SocketObject o;
         o.PutSocketObject("o", in);
         return o;
     },
     "11 00000001 01 6F 11 00000001 01 62 01 01"},
    {"array",
     [] {
         SocketArray a;
         a.AddNull();
         // 258 is 1 * 256 + 2, so its bytes 01 and 02 differ and a swapped byte order would be
         // noticed.
         a.AddShort(258);
         SocketObject o;
         o.PutSocketArray("a", a);
         return o;
     },
     "11 00000001 01 61 12 00000002 00 03 0102"},
    {"longArray",
     [] {
         SocketObject o;
         o.PutLongArray("l", {1});
         return o;
     },
     "11 00000001 01 6C 0D 00000001 0000000000000001"},
    {"twoKeys",
     [] {
         SocketObject o;
         o.PutByte("b", 0x80);
         // An empty key is valid and distinct from having no entry. It comes second here, and the
         // expected bytes keep that order.
         o.PutNull("");
         return o;
     },
     "11 00000002 01 62 02 80 00 00"},
};

TEST(SocketBinaryTest, EncodingMatchesTheGoldenBytes) {
    for (const auto& g : kGolden) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.build().ToBinary(), Hex(g.hex));
        // Decoding the handwritten bytes tests the decoder without relying on the encoder.
        EXPECT_TRUE(SocketObject::FromBinary(Hex(g.hex)) == g.build());
    }
}

TEST(SocketBinaryTest, MalformedInputIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"empty input", ""},
        {"top level not an object", "04 00000001"},
        {"truncated count", "11 0000"},
        {"count beyond the input", "11 00000005"},
        {"truncated key", "11 00000001 05 6162"},
        {"truncated value", "11 00000001 01 69 04 FFFF"},
        {"unknown type tag", "11 00000001 01 69 13"},
        {"bool that is not 0 or 1", "11 00000001 01 62 01 02"},
        {"duplicate key", "11 00000002 01 61 00 01 61 00"},
        {"text not UTF-8", "11 00000001 01 73 08 00000001 FF"},
        {"overlong UTF-8", "11 00000001 01 73 08 00000002 C0AF"},
        {"UTF-8 surrogate", "11 00000001 01 73 08 00000003 EDA080"},
        {"key not UTF-8", "11 00000001 01 FF 00"},
        {"trailing bytes", "11 00000000 00"},
        {"huge int array count", "11 00000001 01 61 0C 7FFFFFFF 00000001"},
        {"huge text length", "11 00000001 01 73 08 FFFFFFFF 41"},
        {"huge nested array count", "11 00000001 01 61 12 10000000 00"},
        {"bool array with a 2", "11 00000001 01 61 09 00000002 01 02"},
    };
    for (const auto& [name, hex] : cases) {
        SCOPED_TRACE(name);
        // The exception type matters for the huge counts: reserving memory for a claimed
        // 0x7FFFFFFF ints before checking the remaining input could fail with another exception,
        // or take gigabytes.
        EXPECT_THROW(SocketObject::FromBinary(Hex(hex)), SocketDataError);
    }
}

// Objects nested `levels` deep (the top object is level 1), built byte by byte.
std::vector<uint8_t> NestedBytes(int levels) {
    std::vector<uint8_t> out;
    // Each round adds an object whose single entry opens the next level. For levels = 3 that is
    // two such openings and then the empty object below; for 1 it is the empty object alone.
    for (int level = 1; level < levels; ++level) {
        auto entry = Hex("11 00000001 01 6B");
        out.insert(out.end(), entry.begin(), entry.end());
    }
    auto last = Hex("11 00000000");
    out.insert(out.end(), last.begin(), last.end());
    return out;
}

SocketObject Nested(int levels) {
    SocketObject o;
    // Builds from the inside out, wrapping the object so far under "k". With levels = 3 the loop
    // runs twice around the empty innermost object.
    for (int level = 1; level < levels; ++level) {
        SocketObject outer;
        outer.PutSocketObject("k", o);
        o = outer;
    }
    return o;
}

TEST(SocketBinaryTest, NestingIsCappedBothWays) {
    const int cap = static_cast<int>(platform::kMaxSocketDepth);
    // Exactly the cap is accepted and one more is refused, so a limit that is off by one fails on
    // one of these two lines.
    EXPECT_NO_THROW(SocketObject::FromBinary(NestedBytes(cap)));
    EXPECT_THROW(SocketObject::FromBinary(NestedBytes(cap + 1)), SocketDataError);
    EXPECT_THROW(SocketObject::FromBinary(NestedBytes(100000)),
                 SocketDataError);  // no stack overflow
    EXPECT_EQ(Nested(cap).ToBinary(), NestedBytes(cap));
    EXPECT_THROW(Nested(cap + 1).ToBinary(), SocketDataError);

    // Arrays count as levels too.
    SocketArray a;
    // One object on top, one array and cap - 1 objects make cap + 1 levels. If arrays were not
    // counted there would be only cap, and encoding would succeed.
    SocketObject o = Nested(cap - 1);
    a.AddSocketObject(o);
    SocketObject top;
    top.PutSocketArray("a", a);  // top, array, then cap - 1 objects
    EXPECT_THROW(top.ToBinary(), SocketDataError);
}

TEST(SocketBinaryTest, SizeIsCappedBothWays) {
    std::vector<uint8_t> big(platform::kMaxSocketBinaryBytes + 1, 0);
    EXPECT_THROW(SocketObject::FromBinary(big), SocketDataError);
    SocketObject o;
    // The array contents alone fill the limit, so the key, tags and counts around them push the
    // encoded size over it.
    o.PutByteArray("b", std::vector<uint8_t>(platform::kMaxSocketBinaryBytes, 1));
    EXPECT_THROW(o.ToBinary(), SocketDataError);
}

TEST(SocketBinaryTest, TextThatIsNotUtf8IsNotEncoded) {
    SocketObject o;
    // The byte FF cannot occur in UTF-8. The put stands outside the expectation, so it has to
    // accept the text, and the refusal must come from ToBinary.
    o.PutUtfString("t", "\xff");
    EXPECT_THROW(o.ToBinary(), SocketDataError);
}

}  // namespace
