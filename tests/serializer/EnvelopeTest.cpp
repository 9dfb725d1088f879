/*
 * Checks the two envelopes a serialized message can be wrapped in: FE for bzip2 compression and FD
 * for Triple-DES. Each one wraps a whole message, header included, and Decode unwraps them, nested
 * ones too, up to a limit. The tests take envelopes apart by offset, edit their length fields and
 * compare the cipher with direct OpenSSL calls. Key and vector are static state shared by the
 * serializers, and Encrypt replaces them, so a test that needs them has to read them after its
 * Encrypt and before the next one.
 */
#include <openssl/evp.h>

#include <cstring>
#include <string>

#include "SerializerTestSupport.h"
#include "ValueCompare.h"
#include "serializer/Serializer.h"

namespace {

using core::Bytes;
using core::Value;
using Ostrel::Serializer;
using sertest::Hex;
using sertest::ToHex;

// Reads in the byte order of the host, which matches the little-endian message only on a
// little-endian machine. The copy avoids an unaligned read. The caller must make sure that four
// bytes exist from the offset on.
int32_t Int32At(const Bytes& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void PutInt32At(Bytes& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

// Builds a fresh tree on each call, so a decoded value is compared with one that never went
// through the serializer.
Value Reply() {
    return Value::Table(
        {{"success", true}, {"data", Value::List({Value::Table({{"id", 3}}), "text", 1.25f})}});
}

// Triple-DES EDE3-CBC straight from the library, without padding: an independent check of the
// envelope's mode, key use and layout.
Bytes Des3(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_des_ede3_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0);
    // With padding off, the input must be a multiple of 8 bytes, and the filler zeros stay visible
    // in the decrypted output.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // Leaves room for one block more than the input while the cipher runs; the size is cut to what
    // both calls really wrote at the end.
    Bytes out(in.size() + 8);
    int n = 0;
    int last = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + last));
    return out;
}

using CompressionEnvelopeTest = sertest::SerializerTest;

TEST_F(CompressionEnvelopeTest, RoundTripsWithTheSpecifiedLayout) {
    Serializer s;
    const Bytes message = s.Encode(Reply());
    const Bytes packed = Serializer::Compress(message);
    EXPECT_EQ(ToHex(Bytes(packed.begin(), packed.begin() + 3)), "04 00 FE");
    // The 11 bytes are the header (2), the tag (1), the compressed length at offset 3 and the
    // plain length at offset 7 (4 each).
    EXPECT_EQ(Int32At(packed, 3), static_cast<int32_t>(packed.size() - 11))
        << "11 bytes more than the stream";
    EXPECT_EQ(Int32At(packed, 7), static_cast<int32_t>(message.size()));
    EXPECT_EQ(std::string(packed.begin() + 11, packed.begin() + 15), "BZh9")
        << "bzip2, block size 9";
    size_t position = 0;
    // The position counts bytes of the outer buffer, so it must end right behind the envelope and
    // not at an offset inside the unpacked message.
    EXPECT_EQ(sertest::Difference(s.Decode(packed, position), Reply()), "");
    EXPECT_EQ(position, packed.size());
}

TEST_F(CompressionEnvelopeTest, LargeMessageShrinksAndRoundTrips) {
    auto list = core::List::Make();
    for (int i = 0; i < 4000; ++i)
        list->Add(Value::Table({{"id", i}, {"name", "hero"}}));
    Serializer s;
    const Bytes message = s.Encode(Value(list));
    const Bytes packed = Serializer::Compress(message);
    EXPECT_LT(packed.size(), message.size() / 4);
    EXPECT_EQ(s.Decode(packed).AsList()->Count(), 4000u);
}

TEST_F(CompressionEnvelopeTest, OnlyTheDeclaredPlainLengthIsProduced) {
    Serializer s;
    const Bytes message = s.Encode(Value(7));  // 04 00 03 07 00 00 00
    Bytes longer = Serializer::Compress(message);
    // Declares 12 bytes for a message of 7. The value ends before the five extra zeros, so it
    // still decodes.
    PutInt32At(longer, 7, static_cast<int32_t>(message.size()) + 5);  // the rest is zeros
    EXPECT_EQ(s.Decode(longer), Value(7));
    Bytes shorter = Serializer::Compress(message);
    PutInt32At(shorter, 7, 5);  // 04 00 03 07 00: the integer is cut
    EXPECT_THROW(s.Decode(shorter), Ostrel::DecodeError);
}

TEST_F(CompressionEnvelopeTest, TruncatedStreamFails) {
    Serializer s;
    Bytes packed = Serializer::Compress(s.Encode(Reply()));
    packed.resize(11 + (packed.size() - 11) / 2);  // half the stream
    // Makes the compressed length agree with the bytes that are left. Otherwise the length check
    // would reject the message and the cut bzip2 stream would not be tried.
    PutInt32At(packed, 3, static_cast<int32_t>(packed.size() - 11));
    EXPECT_THROW(s.Decode(packed), Ostrel::DecodeError);
}

TEST_F(CompressionEnvelopeTest, NestingOfEnvelopesIsBounded) {
    Serializer s;
    Bytes two = Serializer::Compress(Serializer::Encrypt(s.Encode(Value(3))));
    EXPECT_EQ(s.Decode(two), Value(3));
    // Two envelopes of different kinds pass above; the loop here adds kMaxEnvelopes + 1 layers,
    // one more than the limit.
    Bytes many = s.Encode(Value(3));
    for (int i = 0; i < Serializer::kMaxEnvelopes + 1; ++i)
        many = Serializer::Compress(many);
    EXPECT_THROW(s.Decode(many), Ostrel::DecodeError);
}

using CipherEnvelopeTest = sertest::SerializerTest;

TEST_F(CipherEnvelopeTest, RoundTripsWithTheHeldKeyOnly) {
    Serializer writer;
    const Bytes message = writer.Encode(Reply());
    const Bytes sealed = Serializer::Encrypt(message);
    EXPECT_EQ(ToHex(Bytes(sealed.begin(), sealed.begin() + 3)), "04 00 FD");
    // The sum rounds up to whole 8-byte blocks: 7 and 8 both give 8, and 9 gives 16. The three
    // bytes subtracted are the header and the tag.
    EXPECT_EQ(sealed.size() - 3, (message.size() + 7) / 8 * 8) << "zero padding to whole blocks";
    // Encrypt is static and sets the shared key, so another instance can read it, but only until
    // the next Encrypt.
    const Bytes key = writer.CryptoKey();
    const Bytes iv = writer.CryptoIv();

    Serializer reader;
    EXPECT_EQ(sertest::Difference(reader.Decode(sealed), Reply()), "");

    Serializer::Encrypt(message);  // a new Encrypt replaces the shared key
    EXPECT_NE(reader.CryptoKey(), key);
    // A fixed wrong key: a random one decrypts, once in a great while, to bytes that happen to
    // read as a value, which would make this check flaky.
    reader.CryptoKey(Bytes(key.size(), 0x5A));
    reader.CryptoIv(iv);
    EXPECT_THROW(reader.Decode(sealed), Ostrel::DecodeError) << "another key does not give it back";

    // Putting both back makes the same bytes readable again, which also shows that the failed
    // decode left the reader usable.
    reader.CryptoKey(key);
    reader.CryptoIv(iv);
    EXPECT_EQ(sertest::Difference(reader.Decode(sealed), Reply()), "");
}

TEST_F(CipherEnvelopeTest, IsTripleDesCbcWithZeroPadding) {
    Serializer s;
    const Bytes message = s.Encode(Value::Table({{"k", "v"}}));
    const Bytes sealed = Serializer::Encrypt(message);
    // Skips 04 00 FD, which stand in front of the cipher text and are not encrypted.
    Bytes plain = Des3(false, s.CryptoKey(), s.CryptoIv(), Bytes(sealed.begin() + 3, sealed.end()));
    Bytes padded = message;
    padded.resize((message.size() + 7) / 8 * 8, 0);
    EXPECT_EQ(ToHex(plain), ToHex(padded));

    // And the reader takes cipher text made elsewhere with a key it was given.
    const Bytes key =
        Hex("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10 0F 1E 2D 3C 4B 5A 69 78");
    const Bytes iv = Hex("A1 B2 C3 D4 E5 F6 07 18");
    Bytes foreign = Hex("04 00 FD");
    // The plain text is the int32 42 (2A) as a message of 7 bytes, plus one zero to fill the
    // block.
    const Bytes cipher = Des3(true, key, iv, Hex("04 00 03 2A 00 00 00 00"));
    foreign.insert(foreign.end(), cipher.begin(), cipher.end());
    s.CryptoKey(key);
    s.CryptoIv(iv);
    EXPECT_EQ(s.Decode(foreign), Value(42));
}

TEST_F(CipherEnvelopeTest, AWrongKeyIsCaughtByThePadding) {
    // Noise after the inner message (what a wrong key leaves) fails; zero padding does not.
    const Bytes key(24, 7);
    const Bytes iv(8, 9);
    Serializer s;
    s.CryptoKey(key);
    s.CryptoIv(iv);
    // The first message takes 7 bytes, so one zero fills its block. The second ends after 3 bytes
    // and needs 5 zeros, but 13 follow, so even zeros fail when they exceed the padding of one
    // block. In the third, the filler byte is 1 instead of 0.
    for (const auto& [plain, ok] :
         {std::pair{"04 00 03 2A 00 00 00 00", true},
          std::pair{"04 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00", false},
          std::pair{"04 00 03 2A 00 00 00 01", false}}) {
        Bytes sealed = Hex("04 00 FD");
        const Bytes cipher = Des3(true, key, iv, Hex(plain));
        sealed.insert(sealed.end(), cipher.begin(), cipher.end());
        if (ok) {
            EXPECT_EQ(s.Decode(sealed), Value(42)) << plain;
        } else {
            EXPECT_THROW(s.Decode(sealed), Ostrel::DecodeError) << plain;
        }
    }
}

// The key and vector are drawn when first needed rather than with the first serializer; they are
// still random, kept from one read to the next, and a key given alone keeps a random vector.
TEST_F(CipherEnvelopeTest, TheKeyIsDrawnOnceAndKeptUntilAnEncryptOrAReset) {
    Serializer s;
    const Bytes key = s.CryptoKey();
    const Bytes iv = s.CryptoIv();
    EXPECT_NE(key, Bytes(24, 0));
    EXPECT_NE(iv, Bytes(8, 0));
    // Another instance returns the same key because the key belongs to the class and not to the
    // object.
    EXPECT_EQ(Serializer().CryptoKey(), key);
    EXPECT_EQ(s.CryptoIv(), iv);

    core::Statics::ResetAll();
    EXPECT_NE(s.CryptoKey(), key) << "a reset draws a new key";

    core::Statics::ResetAll();
    const Bytes given(24, 0x33);
    // The key is set before anything has been read since the reset. The vector is then drawn by
    // the first CryptoIv call, which must leave the given key alone.
    s.CryptoKey(given);
    EXPECT_EQ(s.CryptoKey(), given) << "reading it does not draw over the key given";
    const Bytes drawnIv = s.CryptoIv();
    EXPECT_NE(drawnIv, Bytes(8, 0));
    EXPECT_EQ(s.CryptoIv(), drawnIv);
    EXPECT_EQ(s.CryptoKey(), given);
}

TEST_F(CipherEnvelopeTest, KeyAndVectorMustHaveTheirSizes) {
    Serializer s;
    // The key takes 24 bytes and the vector 8. A wrong size is refused when it is set, not later
    // when a message is decoded.
    EXPECT_THROW(s.CryptoKey(Bytes(16, 1)), std::invalid_argument);
    EXPECT_THROW(s.CryptoIv(Bytes(7, 1)), std::invalid_argument);
}

TEST_F(CipherEnvelopeTest, TheKeyIsNeverLogged) {
    sertest::FrameworkLog log;
    Serializer s;
    const Bytes sealed = Serializer::Encrypt(s.Encode(Reply()));
    s.Decode(sealed);
    const Bytes key = s.CryptoKey();
    const std::string raw(key.begin(), key.end());
    // The key is looked for both as printed text and as raw bytes. Searching for just the start of
    // each also finds a log line that holds only the first part of the key.
    std::string hex = Serializer::EncodeToString(key);
    for (const auto& m : log.capture.Messages()) {
        EXPECT_EQ(m.text.find(hex.substr(0, 11)), std::string::npos) << m.text;
        EXPECT_EQ(m.text.find(raw.substr(0, 4)), std::string::npos) << m.text;
    }
}

TEST_F(CipherEnvelopeTest, EnvelopeTestsLookAtTheThirdByte) {
    Serializer s;
    const Bytes message = s.Encode(Value(1));
    const Bytes packed = Serializer::Compress(message);
    const Bytes sealed = Serializer::Encrypt(message);
    // The byte at index 2 decides: FE means compressed and FD means encrypted. A plain message has
    // its value's tag there, and input shorter than three bytes throws instead of answering false.
    EXPECT_TRUE(Serializer::IsBytesComressed(packed));
    EXPECT_FALSE(Serializer::IsBytesEncrypted(packed));
    EXPECT_TRUE(Serializer::IsBytesEncrypted(sealed));
    EXPECT_FALSE(Serializer::IsBytesComressed(sealed));
    EXPECT_FALSE(Serializer::IsBytesComressed(message));
    EXPECT_THROW(Serializer::IsBytesEncrypted(Hex("04 00")), Ostrel::DecodeError);
    EXPECT_THROW(Serializer::IsBytesComressed(Hex("")), Ostrel::DecodeError);
}

}  // namespace
