/*
 * Builds, combines, inverts and applies 4x4 transforms. Cells are addressed as m[row][column] and
 * vectors are columns on the right, so translation sits in the last column and in a product a * b
 * the right factor acts first. The builders feed TRS through operator*, and the Multiply functions
 * apply the result to points or directions. Access by caller-supplied index goes through
 * CheckIndex, which throws, whereas the internal loops use m directly. Comparisons are exact, with
 * no tolerance.
 */
#include "core/Matrix4x4.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace core {

namespace {

void CheckIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw std::out_of_range("Matrix4x4 index out of range: (" + std::to_string(row) + ", " +
                                std::to_string(column) + ")");
    }
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The doubled components fold the factor 2 of the rotation formula into the products below, so
    // xx is 2 * q.x * q.x. The formula expects a unit quaternion; nothing here normalizes it. A
    // quarter turn about z, (0, 0, 0.7071, 0.7071), gives zz and wz of about 1, so the x axis maps
    // to the y axis.
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r = identity();
    r.m[0][0] = 1.0f - (yy + zz);
    r.m[0][1] = xy - wz;
    r.m[0][2] = xz + wy;
    r.m[1][0] = xy + wz;
    r.m[1][1] = 1.0f - (xx + zz);
    r.m[1][2] = yz - wx;
    r.m[2][0] = xz - wy;
    r.m[2][1] = yz + wx;
    r.m[2][2] = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    // Only the diagonal is written below, so the other cells rely on the default constructor for
    // their zeros.
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // Read from right to left: scale, then rotate, then translate. With scale 2, a quarter turn
    // about z and translation (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and
    // finally (5, 2, 0).
    return Translate(t) * Rotate(q) * Scale(s);
}

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, column);
    return m[row][column];
}

float Matrix4x4::operator()(int row, int column) const {
    CheckIndex(row, column);
    return m[row][column];
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[j][i];
        }
    }
    return r;
}

// Expands over pairs of rows: s0 to s5 are the 2x2 minors of the top two rows, c0 to c5 those of
// the bottom two. Each s is multiplied by the c of the two columns it leaves out, so the indices
// add up to 5. A scale of (2, 3, 4) has s0 = 6 and c5 = 4, the other products vanish, and the
// result is 24.
float Matrix4x4::determinant() const {
    const auto& a = m;
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Divides the adjugate by the determinant, using the same minors as determinant(); a change to
// their layout has to be made in both.
Matrix4x4 Matrix4x4::inverse() const {
    const auto& a = m;
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A singular matrix, or one whose determinant overflows or is NaN, yields the zero matrix
    // instead of an exception, so callers have to check for it. The test is exact: a nearly
    // singular matrix still goes on and gets very large cells.
    if (det == 0.0f || !std::isfinite(det)) {
        return zero();
    }
    const float k = 1.0f / det;
    Matrix4x4 r;
    // Columns 0 and 1 of the result combine a top row with the c minors, columns 2 and 3 a bottom
    // row with the s minors. For a scale of (2, 3, 4) this cell is 3 * 4 / 24 = 0.5.
    r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    return r;
}

bool Matrix4x4::isIdentity() const {
    // Exact, so a product such as a matrix times its inverse may fail this through rounding alone.
    return *this == identity();
}

Vector4 Matrix4x4::GetRow(int row) const {
    // The 0 merely fills the unused index, so the exception text shows it as the column.
    CheckIndex(row, 0);
    return {m[row][0], m[row][1], m[row][2], m[row][3]};
}

Vector4 Matrix4x4::GetColumn(int column) const {
    CheckIndex(0, column);
    return {m[0][column], m[1][column], m[2][column], m[3][column]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector3 r = MultiplyPoint3x4(p);
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // Affine matrices give w = 1 and need no division. With w = 0 the point has no finite image,
    // and the undivided coordinates are returned rather than dividing by zero. A w of 2 halves
    // them.
    if (w != 0.0f && w != 1.0f) {
        r = r / w;
    }
    return r;
}

// Ignores the bottom row, so it equals MultiplyPoint only where that row is (0, 0, 0, 1), as TRS
// produces.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as a direction has no position. Scale still applies, so the
// length can change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Collected in a separate matrix, so the operands stay intact while they are still being read.
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[i][k] * b.m[k][j];
            }
            r.m[i][j] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    // Copied into an array so that components line up with column indices. Here v.w weighs the
    // translation: 1 applies it, 0 drops it.
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = a.m[i][0] * in[0] + a.m[i][1] * in[1] + a.m[i][2] * in[2] + a.m[i][3] * in[3];
    }
    return {out[0], out[1], out[2], out[3]};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // A NaN cell makes a matrix unequal even to itself, while 0 and -0 count as equal.
            if (a.m[i][j] != b.m[i][j]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace core
