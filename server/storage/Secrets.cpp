/*
 * Makes random tokens and turns tokens and passwords into text that can be stored. Tokens get one
 * plain SHA-256, so equal tokens give equal keys, while passwords get PBKDF2 with a fresh salt.
 * HashPassword writes its settings into the result, and VerifyPassword reads them back to repeat
 * the computation.
 */
#include "server/storage/Secrets.h"

#include <nettle/sha2.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace server::secrets {

namespace {

// Applies to new hashes only: VerifyPassword uses the count stored in each record, so changing
// this leaves older passwords valid.
constexpr int kIterations = 20000;
constexpr size_t kSaltBytes = 16;
constexpr size_t kDigestBytes = 32;

std::string Hex(const unsigned char* data, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half first: the byte 0xAF becomes "af".
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0F]);
    }
    return out;
}

// The salt is used as the characters it is stored in, not decoded from hexadecimal. Both callers
// pass that same text; decoding it in one of them would make every check fail.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations) {
    unsigned char out[kDigestBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out,
                          out) != 1) {
        throw std::runtime_error("secrets: password digest failed");
    }
    return Hex(out, sizeof out);
}

}  // namespace

// From the kernel's generator rather than OpenSSL's: the same quality, without setting up
// OpenSSL's generator (some millions of instructions) in a server that starts with the client.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what is already filled.
    while (filled < buffer.size()) {
        const ssize_t got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw std::runtime_error("secrets: the random generator failed");
        }
        filled += static_cast<size_t>(got);
    }
    return Hex(buffer.data(), buffer.size());
}

// Nettle's SHA-256 rather than an OpenSSL digest: OpenSSL's first fetch of an algorithm sets up
// its provider's store (some millions of instructions), and a token is digested at every start.
std::string TokenDigest(std::string_view token) {
    // No salt goes in, which is what lets PlayerStore find an account by comparing token_hash for
    // equality.
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, token.size(), reinterpret_cast<const uint8_t*>(token.data()));
    uint8_t out[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof out, out);
    return Hex(out, sizeof out);
}

std::string HashPassword(std::string_view password) {
    const std::string salt = RandomHex(kSaltBytes);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + salt + "$" +
           Pbkdf2(password, salt, kIterations);
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    // pbkdf2-sha256$<iterations>$<salt>$<digest>
    const size_t a = stored.find('$');
    // A missing separator passes npos along, so testing c alone covers all three. In
    // "pbkdf2-sha256$20000$ab$cd" they are at 13, 19 and 22.
    const size_t b = a == std::string_view::npos ? a : stored.find('$', a + 1);
    const size_t c = b == std::string_view::npos ? b : stored.find('$', b + 1);
    if (c == std::string_view::npos || stored.substr(0, a) != "pbkdf2-sha256") {
        return false;
    }
    int iterations = 0;
    for (char ch : stored.substr(a + 1, b - a - 1)) {
        // The bound is tested before each digit is added, so the value cannot pass 100,000,009 and
        // int does not overflow. An empty count leaves 0 and is refused below.
        if (ch < '0' || ch > '9' || iterations > 10'000'000) {
            return false;
        }
        iterations = iterations * 10 + (ch - '0');
    }
    if (iterations <= 0) {
        return false;
    }
    const std::string expected(stored.substr(c + 1));
    const std::string actual = Pbkdf2(password, stored.substr(b + 1, c - b - 1), iterations);
    // The sizes must match first, because CRYPTO_memcmp reads the same length from both. Its
    // running time does not depend on where the texts differ.
    return expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

}  // namespace server::secrets
