/*
 * Converts colours between float and 8-bit channels, gives access to channels by index, and
 * blends. The clamped float blend goes through LerpUnclamped, while the 8-bit one mixes the bytes
 * directly.
 */
#include "core/Color.h"

#include <stdexcept>
#include <string>

#include "core/Mathf.h"

namespace core {

namespace {

// Clamping comes first, so a channel of 1.5 gives 255 instead of a value that does not fit the
// byte.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float& Color::operator[](int i) {
    switch (i) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index out of range: " + std::to_string(i));
    }
}

float Color::operator[](int i) const {
    return const_cast<Color&>(*this)[i];
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](uint8_t x, uint8_t y) {
        // y - x is computed as int, so a falling channel gets a negative step. The cast truncates:
        // 0 to 255 at t = 0.5 is 127.5 and gives 127.
        return static_cast<uint8_t>(static_cast<float>(x) + static_cast<float>(y - x) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace core
