/*
 * Defines plain float vectors of two, three and four components, with the cheap arithmetic inline,
 * and declares the heavier operations that Vector.cpp implements. The operators are free functions
 * in the same namespace, so argument-dependent lookup finds them; they return new values, except
 * for the compound assignments, which write to the left operand. Vector2 and Vector3 refer to each
 * other, so the order of declarations matters here. Components are public and default to zero, and
 * no length or range is enforced on them.
 */
#pragma once

// Float vectors with the engine conventions game code expects: == is approximate (squared
// distance below 1e-10), angles in degrees, Vector2 and Vector3 convert into each other
// (z dropped or set to 0).

namespace core {

// Vector2's converting constructor names this type before it is defined; a reference parameter
// needs no more than this declaration.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Declared without a body because reading v.x needs the complete Vector3. The definition
    // follows further down, after both structs.
    constexpr Vector2(const Vector3& v);  // NOLINT: implicit like the engine's

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float& operator[](int i);  // throws std::out_of_range outside 0..1
    float operator[](int i) const;

    // Needs no root, so it suits comparisons with a squared limit. It is constexpr because
    // operator== builds on it and is constexpr as well.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    Vector2 normalized() const;  // zero when the length is below 1e-5
    // Works in place, so a vector too short to normalise becomes zero and its direction is lost.
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static float Angle(Vector2 from, Vector2 to);        // unsigned, degrees, 0..180
    static float SignedAngle(Vector2 from, Vector2 to);  // counter-clockwise positive
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    // A quarter turn counter-clockwise that keeps the length: (1, 0) becomes (0, 1), and (0, 1)
    // becomes (-1, 0).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b);
    static Vector2 Max(Vector2 a, Vector2 b);
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so Vector3(1, 2) is (1, 2, 0).
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Conversion is implicit in both directions, so an expression that mixes the two types, such
    // as a Vector2 + a Vector3, is ambiguous and does not compile. Convert one operand explicitly
    // to choose whether z takes part.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    // Forward is +z, which equals Cross(right(), up()).
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float& operator[](int i);  // throws std::out_of_range outside 0..2
    float operator[](int i) const;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const;
    Vector3 normalized() const;  // zero when the length is below 1e-5
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    static float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    // Vector3 has no component-wise operator* of its own; this is the product that keeps z.
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Explicit, unlike the conversions between Vector2 and Vector3, so a Vector3 does not turn
    // into a Vector4 unnoticed. w becomes 0.
    explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float& operator[](int i);  // throws std::out_of_range outside 0..3
    float operator[](int i) const;

    // w counts towards the length like the other components: (1, 1, 1, 1) gives 4. Normalising and
    // comparing therefore depend on w as well.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const;
    Vector4 normalized() const;
    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
};

// Vector3 is complete from here on, so its members can be read. constexpr makes the function
// implicitly inline, which lets several source files include this definition.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Vector2 operators.
constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
// Multiplies component by component, like Scale: (2, 3) * (4, 5) is (8, 15). Use Dot for the
// scalar product.
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, float d) {
    // There is no check for d == 0, which gives infinities or NaN with IEEE floats. Callers test
    // the divisor first, as normalized() does.
    return {a.x / d, a.y / d};
}
// Returns the left operand so that assignments can be chained. Not being constexpr, these
// functions need inline to be defined in a header.
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float d) {
    return a = a * d;
}
inline Vector2& operator/=(Vector2& a, float d) {
    return a = a / d;
}
constexpr bool operator==(Vector2 a, Vector2 b) {
    // The limit on the squared distance corresponds to a distance of about 1e-5: a gap of 6e-6
    // gives 3.6e-11 and counts as equal, a gap of 2e-5 gives 4e-10 and does not. A NaN component
    // makes the comparison false, so such a vector is not equal even to itself.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

// Vector3 operators.
constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
// b may refer to the same object as a: the sum is built completely before it is assigned, so v +=
// v doubles v.
inline Vector3& operator+=(Vector3& a, const Vector3& b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, const Vector3& b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float d) {
    return a = a * d;
}
inline Vector3& operator/=(Vector3& a, float d) {
    return a = a / d;
}
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // This equality is not transitive. Points at x = 0, 8e-6 and 1.6e-5 are equal to their
    // neighbours (6.4e-11), but the two ends are not equal (2.56e-10). Do not rely on it for
    // hashing or for grouping values.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

// Vector4 operators.
constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    // Forwards to the version above, so both operand orders give the same result.
    return a * d;
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // A difference in w alone is enough to make two vectors unequal.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

}  // namespace core
