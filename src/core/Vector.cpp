/*
 * Does the out-of-line arithmetic of the two-, three- and four-component vectors: lengths,
 * normalising, interpolation, stepping, angles, projection and reflection. Lengths build on
 * sqrMagnitude from the header, and lengths are compared as squares where possible, with a root
 * taken once a division needs it. Divisions by a length come after a test that excludes zero.
 * There is no shared mutable state, so the calls need no particular order.
 */
#include "core/Vector.h"

#include <cmath>
#include <stdexcept>

#include "core/Mathf.h"

namespace core {

namespace {

// Lengths up to and including this normalise to zero instead of being divided by: (3e-6, 4e-6) has
// length 5e-6 and gives the zero vector.
constexpr float kNormalizeEpsilon = 1e-5f;

// [[noreturn]] is what lets the default branches of the index operators end without returning a
// reference.
[[noreturn]] void BadIndex(const char* type, int i) {
    throw std::out_of_range(std::string(type) + " index out of range: " + std::to_string(i));
}

}  // namespace

// Vector2

float& Vector2::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            BadIndex("Vector2", i);
    }
}

float Vector2::operator[](int i) const {
    // Reuses the range check of the non-const overload. The cast is harmless because the element
    // is only read and returned by value.
    return const_cast<Vector2&>(*this)[i];
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison, so it gives
    // zero too.
    return m > kNormalizeEpsilon ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // t outside 0..1 extrapolates: from 2 to 10 with t = 1.5 gives 14.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // The sq == 0 test stands apart from the distance test because a negative step skips the
    // latter, and the division below must not see a zero length.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0) to (3, 4) with step 2: 25 > 4, so the result is (0.6, 0.8) * 2 = (1.2, 1.6). A
    // step of -2 moves away from the target, to (-1.2, -1.6).
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length argument has no direction; it yields 0 degrees instead of a division by zero.
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos would return
    // NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // This is the z component of the cross product: (1, 0) to (0, 1) gives 1 and so +90 degrees,
    // the swapped arguments -90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    // (6, 8) with limit 5: 100 > 25, so it is scaled to (3, 4). A vector within the limit comes
    // back unchanged, without a root.
    if (sq > maxLength * maxLength) {
        return v / std::sqrt(sq) * maxLength;
    }
    return v;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    // normal must have unit length, as nothing here divides by it. (1, -1) against (0, 1): the dot
    // product is -1, the factor 2 and the result (1, 1).
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    // fmin and fmax ignore a NaN when the other operand is a number.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}
Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

// Vector3

float& Vector3::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            BadIndex("Vector3", i);
    }
}

float Vector3::operator[](int i) const {
    return const_cast<Vector3&>(*this)[i];
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    // The order of the arguments matters, since swapping them negates the result: right x up = (0,
    // 0, 1), which is forward.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) {
        return v / std::sqrt(sq) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) {
        return zero();
    }
    // Dividing by the squared length means onNormal may have any length above the threshold: (3,
    // 4, 0) onto (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Unlike Project, this does not divide by the squared length, so normal has to be normalised
    // beforehand.
    return normal * (-2.0f * Dot(normal, direction)) + direction;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

// Vector4

float& Vector4::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            BadIndex("Vector4", i);
    }
}

float Vector4::operator[](int i) const {
    return const_cast<Vector4&>(*this)[i];
}

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    // t is a by-value parameter, so clamping it in place does not reach the caller.
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
}

}  // namespace core
