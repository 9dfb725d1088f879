/*
 * Turns colours into hexadecimal text and back, and replaces the alpha of a colour. Parsing goes
 * channel by channel through HexPair, so a bad digit anywhere in the pairs read raises
 * FormatException quoting the whole text.
 */
#include "app/util/ColorUtils.h"

#include <cstdint>

#include "app/util/FormatException.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Needs at + 1 to lie inside text, which the length tests in HexToColor ensure. "1F" gives 1 * 16
// + 15 = 31.
uint8_t HexPair(std::string_view text, size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        throw FormatException("ColorUtils: \"" + std::string(text) +
                              "\" is not a hexadecimal colour");
    }
    return static_cast<uint8_t>(high * 16 + low);
}

}  // namespace

std::string ColorUtils::ColorToHex(const core::Color32& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(8);
    for (uint8_t channel : {color.r, color.g, color.b, color.a}) {
        hex += kDigits[channel >> 4];
        hex += kDigits[channel & 0x0F];
    }
    return hex;
}

core::Color ColorUtils::HexToColor(std::string_view text) {
    if (text.size() < 6) {
        throw FormatException("ColorUtils: \"" + std::string(text) +
                              "\" is too short for a colour (RRGGBB or RRGGBBAA)");
    }
    // A text of seven, nine or more characters keeps alpha 255, and what follows its sixth
    // character is not read.
    const uint8_t alpha = text.size() == 8 ? HexPair(text, 6) : 255;
    return core::Color32(HexPair(text, 0), HexPair(text, 2), HexPair(text, 4), alpha);
}

core::Color ColorUtils::SetAlpha(const core::Color& color, float alpha) {
    return core::Color(color.r, color.g, color.b, alpha);
}
