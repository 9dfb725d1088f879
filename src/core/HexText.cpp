/*
 * Turns hexadecimal text into bytes and back. Parse keeps the first digit of a pair in pending
 * until the second completes the byte, and what Format writes can be read by Parse again.
 */
#include "core/HexText.h"

#include <stdexcept>

namespace core::hextext {

int Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::vector<uint8_t> Parse(std::string_view text) {
    std::vector<uint8_t> out;
    int pending = -1;
    bool comment = false;
    for (char c : text) {
        if (comment) {
            comment = c != '\n';
            continue;
        }
        if (c == '#') {
            comment = true;
            continue;
        }
        // A dash is a separator only between pairs; after a lone first digit it goes on to Digit
        // and throws.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c == '-' && pending < 0)) {
            continue;
        }
        const int d = Digit(c);
        if (d < 0) {
            throw std::invalid_argument(std::string("not a hexadecimal digit: '") + c + "'");
        }
        if (pending < 0) {
            pending = d;
        } else {
            out.push_back(static_cast<uint8_t>(pending * 16 + d));
            pending = -1;
        }
    }
    if (pending >= 0) {
        throw std::invalid_argument("odd number of hexadecimal digits");
    }
    return out;
}

std::string Format(const std::vector<uint8_t>& bytes, size_t perLine) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            // The separator goes before each byte but the first, so the text has no trailing
            // blank. A perLine of 0 puts everything on one line, and testing it first avoids a
            // division by zero.
            s += (perLine > 0 && i % perLine == 0) ? '\n' : ' ';
        }
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

}  // namespace core::hextext
