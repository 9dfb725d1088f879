#include "serializer/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Ostrel::utf8 {

namespace {

// Length of the well-formed sequence starting at i, or 0 when it is ill-formed; `consumed`
// gets the length of the maximal ill-formed subpart (at least 1) in that case.
size_t SequenceAt(std::string_view s, size_t i, size_t& consumed) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    consumed = 1;
    if (b0 < 0x80) {
        return 1;
    }
    size_t need = 0;
    uint8_t lo = 0x80;
    uint8_t hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0)
            lo = 0xA0;
        if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0)
            lo = 0x90;
        if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) {
            return 0;
        }
        const auto b = static_cast<uint8_t>(s[i + k]);
        const uint8_t min = k == 1 ? lo : 0x80;
        const uint8_t max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) {
            return 0;
        }
        consumed = k + 1;
    }
    return need + 1;
}

}  // namespace

namespace {

// Whether every byte is below 0x80: the bytes are or-ed a word at a time with no early exit, so
// that the loop stays tight for the short keys and names that most texts are.
bool AllAscii(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t acc = 0;
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            acc |= word;
        }
        // The last eight bytes again, overlapping what was read: no byte loop for the rest.
        uint64_t tail;
        std::memcpy(&tail, p + n - 8, 8);
        acc |= tail;
    } else {
        for (size_t i = 0; i < n; ++i) {
            acc |= static_cast<uint8_t>(p[i]);
        }
    }
    return (acc & 0x8080808080808080ull) == 0;
}

}  // namespace

bool IsValid(std::string_view s) {
    if (AllAscii(s)) {
        return true;
    }
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        // Runs of ASCII: eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ull) {
                break;
            }
            i += 8;
        }
        while (i < n && static_cast<uint8_t>(s[i]) < 0x80) {
            ++i;
        }
        if (i == n) {
            break;
        }
        size_t consumed = 0;
        const size_t len = SequenceAt(s, i, consumed);
        if (len == 0) {
            return false;
        }
        i += len;
    }
    return true;
}

std::string Sanitize(std::string_view s) {
    if (IsValid(s)) {
        return std::string(s);
    }
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        size_t consumed = 0;
        const size_t len = SequenceAt(s, i, consumed);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            i += consumed;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace Ostrel::utf8
