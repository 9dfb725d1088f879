/*
 * Defines a float colour and an 8-bit colour that convert to each other implicitly, with
 * arithmetic operators on the float one only. Those operators do not clamp, so channels may leave
 * [0, 1] until a conversion to Color32 brings them back. Float colours compare through Vector4,
 * 8-bit ones byte by byte.
 */
#pragma once

#include <cstdint>

#include "core/Vector.h"

namespace core {

// Declared ahead because each of the two types has a constructor that takes the other.
struct Color32;

// Linear colour, components nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha is 0 here but 1 in the constructor below: Color() is transparent, while Color(0, 0, 0)
    // is opaque black.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(const Color32& c);  // NOLINT: implicit like the engine's; each channel / 255

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // The colour channels are 0 too, so blending from clear to white passes through
    // half-transparent grey, not half-transparent white.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int i);  // throws std::out_of_range outside 0..3
    float operator[](int i) const;

    static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // The weights add up to 1, so white gives 1 and a grey keeps its level; alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Alpha is added like the other channels: the sum of two opaque colours has an alpha of 2.
constexpr Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
constexpr Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Scales alpha as well, so half of an opaque colour is also half transparent.
constexpr Color operator*(const Color& a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator*(float d, const Color& a) {
    return a * d;
}
constexpr Color operator/(const Color& a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
// Approximate, as vectors are.
constexpr bool operator==(const Color& a, const Color& b) {
    return Vector4(a.r, a.g, a.b, a.a) == Vector4(b.r, b.g, b.b, b.a);
}
constexpr bool operator!=(const Color& a, const Color& b) {
    return !(a == b);
}

// 8-bit colour; from Color each channel is clamped to [0, 1], scaled by 255 and rounded.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Because of the rounding, a Color32 turned into a Color and back keeps its bytes.
    Color32(const Color& c);  // NOLINT: implicit like the engine's

    static Color32 Lerp(const Color32& a, const Color32& b, float t);
};

constexpr bool operator==(const Color32& a, const Color32& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
constexpr bool operator!=(const Color32& a, const Color32& b) {
    return !(a == b);
}

}  // namespace core
