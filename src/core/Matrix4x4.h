#pragma once

#include "core/Quaternion.h"
#include "core/Vector.h"

namespace core {

// 4 by 4 float matrix, element (row, column); column vectors (p' = M * p).
struct Matrix4x4 {
    float m[4][4] = {};

    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);

    float& operator()(int row, int column);  // throws std::out_of_range outside 0..3
    float operator()(int row, int column) const;

    Matrix4x4 transpose() const;
    Matrix4x4 inverse() const;  // zero when the matrix is singular
    float determinant() const;
    bool isIdentity() const;

    Vector4 GetRow(int row) const;
    Vector4 GetColumn(int column) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the projective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Exact, element by element.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

}  // namespace core
