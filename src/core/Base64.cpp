/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time through
 * a 24-bit number. Decoding is strict: a wrong length, a foreign character (line breaks included),
 * or stray bits before the padding raise FormatError, so each byte sequence has exactly one
 * accepted text. Empty input gives empty output both ways.
 */
#include "core/Base64.h"

#include "core/TextForm.h"

namespace core {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet. '=' gives -1 like any foreign character, so padding in a wrong place
// is refused by the same test.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: four bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The single byte 0x4D becomes 0x4D0000, whose top two groups are 19 and 16, giving
        // "TQ==".
        const uint32_t n = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw FormatError("base64: length is not a multiple of 4");
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group, and a third '=' only when the fourth is one too:
        // "TQ==" has pad 2, while "TQ=A" has pad 0 and fails at its '='.
        const int pad =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        int s[4];
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            s[k] = (k >= 4 - pad) ? 0 : Sextet(c);
            if (s[k] < 0) {
                throw FormatError("base64: bad character at " + std::to_string(i + k));
            }
        }
        const uint32_t n = (uint32_t(s[0]) << 18) | (uint32_t(s[1]) << 12) | (uint32_t(s[2]) << 6) |
                           uint32_t(s[3]);
        // "TR==" gives 0x4D1000: its first byte is the 0x4D of "TQ==", but bits remain in the low
        // 16, so it is refused.
        if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) {
            // Bits past the last byte: another spelling of a shorter text, refused.
            throw FormatError("base64: stray bits before the padding at " + std::to_string(i));
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) {
            out.push_back(static_cast<uint8_t>(n >> 8));
        }
        if (pad < 1) {
            out.push_back(static_cast<uint8_t>(n));
        }
    }
    return out;
}

}  // namespace core
