/*
 * Wraps serialized messages in an envelope, either bzip2-compressed or Triple-DES-encrypted, and
 * opens them again. An envelope starts with the version byte, a zero and a tag byte; a compressed
 * one then holds two lengths and the stream, while an encrypted one holds cipher text up to its
 * end. The key and vector live in one shared state under keyLock, and every Encrypt call draws a
 * new pair. A reader with another state therefore has to be given the pair, read after that
 * Encrypt call, before it can decrypt.
 */
#include <bzlib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/Statics.h"
#include "serializer/Serializer.h"
#include "serializer/SerializerState.h"

namespace Ostrel {

using core::Bytes;

namespace detail {

// The static bool makes the registration run once, on the first call. The registered callback can
// use the state without capturing it because it is static. It clears keyDrawn and leaves the key
// bytes alone, which is enough for the next EnsureKey to draw a new pair.
SerializerShared& Shared() {
    static SerializerShared shared;
    static const bool registered = [] {
        core::Statics::Register("Ostrel::Serializer", [] {
            shared.codecs = Serializer::CodecTables{};
            shared.debug = false;
            std::lock_guard lock(shared.keyLock);
            shared.keyDrawn = false;
        });
        return true;
    }();
    (void)registered;
    return shared;
}

// The caller holds keyLock, since key and vector must change together.
void RandomizeKey(SerializerShared& shared) {
    if (RAND_bytes(shared.key.data(), static_cast<int>(shared.key.size())) != 1 ||
        RAND_bytes(shared.iv.data(), static_cast<int>(shared.iv.size())) != 1) {
        throw EncodeError("Serializer: no random bytes for the cipher key");
    }
    // Set only after both draws succeed, so a failed first draw is tried again by the next
    // EnsureKey.
    shared.keyDrawn = true;
}

// Draws a pair only when none is held. The caller holds keyLock so that two threads cannot both
// find the flag clear and draw over each other.
void EnsureKey(SerializerShared& shared) {
    if (!shared.keyDrawn) {
        RandomizeKey(shared);
    }
}

}  // namespace detail

namespace {

// Frees the context on every return path of RunCipher. Freeing a null context is allowed, so a
// failed allocation needs no special case.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Triple-DES EDE3 in CBC mode without padding (the caller pads with zeros).
bool RunCipher(bool encrypt, const uint8_t* key, const uint8_t* iv, ByteView in, Bytes& out) {
    CipherContext c;
    // EVP_CipherUpdate takes its length as an int, so a larger input would be cut by the cast
    // below.
    if (!c.ctx || in.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    if (EVP_CipherInit_ex(c.ctx, EVP_des_ede3_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(c.ctx, 0) != 1) {
        return false;
    }
    // OpenSSL may write up to one block more than it is given, so there is room for 8 extra bytes.
    // With padding off, an input that is not a multiple of 8 fails in the final step.
    out.resize(in.size() + 8);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(c.ctx, out.data(), &written, in.data(), static_cast<int>(in.size())) !=
            1 ||
        EVP_CipherFinal_ex(c.ctx, out.data() + written, &last) != 1) {
        return false;
    }
    // Cuts the spare room off again: 16 bytes in give a 24-byte buffer, 16 bytes written and a
    // 16-byte result.
    out.resize(static_cast<size_t>(written + last));
    return true;
}

// Decompresses one bzip2 stream into exactly `plainLength` bytes: output past that is not
// produced, a stream that ends early leaves zeros. Truncated or corrupt input fails. The buffer
// grows with the output, so a large declared length over bad data allocates little.
Bytes Bunzip(ByteView in, size_t plainLength) {
    // The zeroed stream has null allocator pointers, which makes bzip2 use malloc and free.
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) {
        throw DecodeError("Serializer: the decompressor cannot start");
    }
    // Declared after the successful start, so the decompressor is also released when one of the
    // throws below leaves the function.
    struct End {
        bz_stream* s;
        ~End() { BZ2_bzDecompressEnd(s); }
    } end{&stream};
    stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
    stream.avail_in = static_cast<unsigned>(in.size());
    Bytes plain;
    size_t produced = 0;
    // For a plain length of 200000 the buffer grows to 65536, 131072 and then 200000 bytes. A
    // plain length of 0 skips the loop, so the stream is not looked at.
    while (produced < plainLength) {
        if (produced == plain.size()) {
            plain.resize(std::min(plainLength, std::max<size_t>(64 * 1024, plain.size() * 2)));
        }
        // Set again on each pass because the resize may have moved the buffer.
        stream.next_out = reinterpret_cast<char*>(plain.data() + produced);
        stream.avail_out = static_cast<unsigned>(plain.size() - produced);
        const int rc = BZ2_bzDecompress(&stream);
        produced = plain.size() - stream.avail_out;
        if (rc == BZ_STREAM_END) {
            break;
        }
        if (rc != BZ_OK) {
            throw DecodeError("Serializer: the compressed data does not decompress (bzip2 error " +
                              std::to_string(rc) + ")");
        }
        // With no input left and room still in the output, further calls would make no progress
        // and the loop would not end. A full buffer is different: more output may be waiting, so
        // the loop goes round again.
        if (stream.avail_in == 0 && stream.avail_out > 0) {
            throw DecodeError("Serializer: the compressed data ends before its stream does");
        }
    }
    plain.resize(plainLength, 0);
    return plain;
}

Bytes EnvelopeHeader(WireTag tag) {
    return Bytes{static_cast<uint8_t>(Serializer::kVersion), 0, TagByte(tag)};
}

// The compressed stream after the compressed tag: its lengths checked, its plain bytes produced.
Bytes Unzip(ByteView bytes, size_t& position) {
    const int32_t compressedLength = wire::GetCount(bytes, position, 1, "a compressed length");
    // Kept for the error text, because reading the length moves the position on.
    const size_t plainAt = position;
    const int32_t plainLength = wire::GetInt32(bytes, position, "a plain length");
    if (plainLength < 0 || plainLength > Serializer::kMaxPlainLength) {
        throw DecodeError("Serializer: a declared plain length of " + std::to_string(plainLength) +
                          " at offset " + std::to_string(plainAt) + " is outside 0 to " +
                          std::to_string(Serializer::kMaxPlainLength));
    }
    // Must come before the subspan, which does not check its range.
    wire::Need(bytes, position, static_cast<size_t>(compressedLength), "the compressed data");
    Bytes plain = Bunzip(bytes.subspan(position, static_cast<size_t>(compressedLength)),
                         static_cast<size_t>(plainLength));
    // Moves by the declared length, not by what the decompressor used, so the reader lands behind
    // the data even if the stream ended early.
    position += static_cast<size_t>(compressedLength);
    return plain;
}

// Every byte after the encrypted tag, decrypted with the held key.
Bytes Decipher(ByteView bytes, size_t& position) {
    // The min keeps the subspan offset in range when the position is already past the end.
    const ByteView cipher = bytes.subspan(std::min(position, bytes.size()));
    position = bytes.size();
    if (cipher.size() % 8 != 0) {
        throw DecodeError("Serializer: cipher text of " + std::to_string(cipher.size()) +
                          " bytes is not a whole number of 8-byte blocks");
    }
    detail::SerializerShared& shared = detail::Shared();
    Bytes plain;
    bool ok = false;
    {
        // The lock spans the draw and the decryption, so key and vector come from the same pair.
        // If no pair was held, a random one is used and the result is noise, which Decrypt has to
        // recognise.
        std::lock_guard lock(shared.keyLock);
        detail::EnsureKey(shared);
        ok = RunCipher(false, shared.key.data(), shared.iv.data(), cipher, plain);
    }
    if (!ok) {
        throw DecodeError("Serializer: the cipher text does not decrypt");
    }
    return plain;
}

}  // namespace

core::Value Serializer::UnzipBytes(ByteView bytes, size_t& position) {
    return DecodeInner(Unzip(bytes, position));
}

core::Value Serializer::Decrypt(ByteView bytes, size_t& position) {
    const Bytes plain = Decipher(bytes, position);
    // The format carries no check of its own; the zero padding is the one thing a wrong key
    // cannot keep, so whatever follows the inner message must be fewer than 8 zero bytes.
    size_t end = 0;
    core::Value value = Decode(ByteView(plain), end);
    _bytesList.clear();
    // A message written by Encode starts with the header 04 00: two more bytes a wrong key keeps
    // only once in 65536 (a wrong key can also end on an unknown tag that reads to the end).
    const bool headed = plain.size() >= 2 && plain[0] == Serializer::kVersion && plain[1] == 0;
    // With 24 plain bytes and a message ending at 19, the 5 bytes left must be zero. If it ended
    // at 16, the 8 bytes left would be refused, as Encrypt adds at most 7.
    const bool padded = headed && plain.size() - end < 8 &&
                        std::all_of(plain.begin() + static_cast<std::ptrdiff_t>(end), plain.end(),
                                    [](uint8_t b) { return b == 0; });
    if (!padded) {
        throw DecodeError("Serializer: the cipher text does not decrypt with the key held");
    }
    return value;
}

// Returns the inner bytes without decoding them. Bytes from an encrypted envelope still carry
// their zero padding.
Bytes Serializer::OpenEnvelope(ByteView message) {
    wire::Need(message, 0, 3, "the envelope tag");
    size_t position = 3;
    switch (message[2]) {
        case TagByte(WireTag::Compressed):
            return Unzip(message, position);
        case TagByte(WireTag::Encrypted):
            return Decipher(message, position);
        default:
            throw DecodeError("Serializer: the message is not in an envelope (tag " +
                              std::to_string(message[2]) + ")");
    }
}

Bytes Serializer::Compress(ByteView message) {
    // The same limit that Unzip applies to the declared plain length, so no envelope written here
    // is refused for its size.
    if (message.size() > static_cast<size_t>(kMaxPlainLength)) {
        throw EncodeError("Serializer: a message of " + std::to_string(message.size()) +
                          " bytes is too large to compress");
    }
    // bzip2 asks for room of the input plus 1% plus 600 bytes: 1000 bytes get 1610. The call below
    // replaces capacity with the length really written.
    auto capacity = static_cast<unsigned>(message.size() + message.size() / 100 + 600);
    Bytes compressed(capacity);
    const int rc =
        BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(compressed.data()), &capacity,
                                 const_cast<char*>(reinterpret_cast<const char*>(message.data())),
                                 static_cast<unsigned>(message.size()), 9, 0, 0);
    if (rc != BZ_OK) {
        throw EncodeError("Serializer: compression failed (bzip2 error " + std::to_string(rc) +
                          ")");
    }
    Bytes out = EnvelopeHeader(WireTag::Compressed);
    // 11 is the 3-byte header plus two 4-byte lengths.
    out.reserve(11 + capacity);
    wire::PutInt32(out, static_cast<int32_t>(capacity));
    wire::PutInt32(out, static_cast<int32_t>(message.size()));
    wire::PutBytes(out, compressed.data(), capacity);
    return out;
}

Bytes Serializer::Encrypt(ByteView message) {
    Bytes padded(message.begin(), message.end());
    // Rounds up to whole 8-byte blocks: 13 bytes become 16, while 16 stay 16.
    padded.resize((padded.size() + 7) / 8 * 8, 0);
    detail::SerializerShared& shared = detail::Shared();
    Bytes cipher;
    {
        std::lock_guard lock(shared.keyLock);
        // Replaces the held pair, including one given through the setters. To read an earlier
        // message afterwards, its own pair must be set again.
        detail::RandomizeKey(shared);
        if (!RunCipher(true, shared.key.data(), shared.iv.data(), padded, cipher)) {
            throw EncodeError("Serializer: encryption failed");
        }
    }
    Bytes out = EnvelopeHeader(WireTag::Encrypted);
    wire::PutBytes(out, cipher.data(), cipher.size());
    return out;
}

bool Serializer::IsBytesEncrypted(ByteView bytes) {
    wire::Need(bytes, 0, 3, "the envelope tag");
    return bytes[2] == TagByte(WireTag::Encrypted);
}

// Looks at the tag alone; true does not mean that the stream will decompress.
bool Serializer::IsBytesComressed(ByteView bytes) {
    wire::Need(bytes, 0, 3, "the envelope tag");
    return bytes[2] == TagByte(WireTag::Compressed);
}

// Returns a copy, so the caller's bytes outlast the next Encrypt, which changes the held key.
Bytes Serializer::CryptoKey() const {
    detail::SerializerShared& shared = detail::Shared();
    std::lock_guard lock(shared.keyLock);
    detail::EnsureKey(shared);
    return Bytes(shared.key.begin(), shared.key.end());
}

void Serializer::CryptoKey(ByteView key) {
    if (key.size() != 24) {
        throw std::invalid_argument("Serializer: the cipher key must be 24 bytes, not " +
                                    std::to_string(key.size()));
    }
    detail::SerializerShared& shared = detail::Shared();
    std::lock_guard lock(shared.keyLock);
    detail::EnsureKey(shared);  // the vector stays a random one until it is given too
    std::copy(key.begin(), key.end(), shared.key.begin());
}

Bytes Serializer::CryptoIv() const {
    detail::SerializerShared& shared = detail::Shared();
    std::lock_guard lock(shared.keyLock);
    detail::EnsureKey(shared);
    return Bytes(shared.iv.begin(), shared.iv.end());
}

void Serializer::CryptoIv(ByteView iv) {
    if (iv.size() != 8) {
        throw std::invalid_argument("Serializer: the initialisation vector must be 8 bytes, not " +
                                    std::to_string(iv.size()));
    }
    detail::SerializerShared& shared = detail::Shared();
    std::lock_guard lock(shared.keyLock);
    // Marks a pair as drawn before the copy; otherwise the next EnsureKey would draw over the
    // vector given here.
    detail::EnsureKey(shared);
    std::copy(iv.begin(), iv.end(), shared.iv.begin());
}

bool Serializer::debug() {
    return detail::Shared().debug;
}
void Serializer::debug(bool on) {
    detail::Shared().debug = on;
}

// Refers to the live tables, so plug-ins added or removed later show through it.
const Serializer::CodecTables& Serializer::Codecs() {
    return detail::Shared().codecs;
}

}  // namespace Ostrel
