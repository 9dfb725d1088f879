/*
 * Gathers stateless float and int math as static members of one struct. The templates choose int
 * or float from their argument types, short functions are defined in place, and the longer ones
 * build on them in the source file. Trigonometric functions take and return radians as in the
 * standard library, while the angle helpers such as DeltaAngle work in degrees, so callers convert
 * with Deg2Rad and Rad2Deg.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace core {

// Single-precision helpers with the engine conventions: degrees, Round/RoundToInt round halves
// to even, Sign(0) is 1, Clamp/Min/Max stay integral only when every argument is integral.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive denormal, not the gap between 1 and the next float: adding it to 1
    // changes nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // Removes the templates below from overload resolution for arguments that are not numbers.
    template <class T>
    using Arith = std::enable_if_t<std::is_arithmetic_v<T>, int>;
    // float unless every argument is an integer.
    template <class... T>
    using Common = std::conditional_t<(std::is_integral_v<T> && ...), int, float>;

    // Converts before comparing, so Clamp(7, 0, 5) is the int 5 and Clamp(7, 0, 2.5f) the float
    // 2.5. Integral arguments become int whatever their width, so 64-bit values must fit one. The
    // lower bound is tested first and wins if the bounds are crossed. A NaN value fails both tests
    // and is returned as it is.
    template <class A, class B, class C, Arith<A> = 0, Arith<B> = 0, Arith<C> = 0>
    static constexpr Common<A, B, C> Clamp(A value, B min, C max) {
        using R = Common<A, B, C>;
        R v = static_cast<R>(value), lo = static_cast<R>(min), hi = static_cast<R>(max);
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    template <class A, class B, Arith<A> = 0, Arith<B> = 0>
    static constexpr Common<A, B> Min(A a, B b) {
        using R = Common<A, B>;
        // With a NaN on either side the comparison is false and b is returned; Max behaves alike.
        return static_cast<R>(a) < static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    template <class A, class B, Arith<A> = 0, Arith<B> = 0>
    static constexpr Common<A, B> Max(A a, B b) {
        using R = Common<A, B>;
        return static_cast<R>(a) > static_cast<R>(b) ? static_cast<R>(a) : static_cast<R>(b);
    }
    static float Min(std::initializer_list<float> values);  // 0 when empty
    static float Max(std::initializer_list<float> values);  // 0 when empty

    static float Abs(float v) { return std::fabs(v); }
    // v must be above the lowest int, whose negation does not fit.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // Negative zero also gives 1, since it compares equal to zero.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    // t outside 0 to 1 stops at an end: Lerp(2, 6, 1.5) is 6, where LerpUnclamped gives 8.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float value);  // 0 when a == b
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float DeltaAngle(float current, float target);  // in (-180, 180]
    static float SmoothStep(float from, float to, float t);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static bool Approximately(float a, float b);

    static float Round(float v);  // halves to even
    // Like the other ToInt functions, it needs a result within int range, as the cast is undefined
    // beyond it.
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // The cast alone would truncate towards zero: -1.5 must give -2, not -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // v & (v - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 is 4. Testing v > 0 first
    // rejects 0, which would pass the bit test, and keeps v - 1 from overflowing at the lowest
    // int.
    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    static int NextPowerOfTwo(int v);
    static int ClosestPowerOfTwo(int v);
};

}  // namespace core
