/*
 * Builds, combines, interpolates and reads back rotations held as quaternions. The rotation
 * formulas take unit length for granted, so the read-backs to Euler angles or to angle and axis
 * normalise first. q and -q are the same rotation, which is why interpolation flips one operand
 * when the dot product is negative and Angle ignores its sign. Products apply the right operand
 * first, and Euler and eulerAngles must keep the same order of axes to undo each other.
 */
#include "core/Quaternion.h"

#include <cmath>

#include "core/Mathf.h"

namespace core {

namespace {

// Rotation matrix elements, computed in double to keep the Euler read-back close.
struct Rotation3 {
    double m[3][3];
};

Rotation3 ToMatrix(const Quaternion& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    Rotation3 r{};
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

float WrapDegrees(double degrees) {
    // fmod keeps the sign, so -30 becomes 330. A tiny negative such as -1e-9 ends just under 360
    // and rounds to 360.0f in the cast, hence the second test.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    float dot = Quaternion::Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Above this dot sin(theta) nears zero and would spoil the divisions below, so a normalised
    // straight blend takes over.
    if (dot > 0.9995f) {
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t)
            .normalized();
    }
    const float theta = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion carries half the angle: Euler(0, 0, 90) gives qz = (0, 0, 0.7071, 0.7071).
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;  // z first, then x, then y
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return Identity();
    }
    const float dot = Vector3::Dot(a, b);
    // Near 180 degrees the cross product and 1 + dot both approach zero, leaving the formula below
    // nothing to normalise.
    if (dot < -0.999999f) {
        // Opposite: any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // When a lies along right() the first cross product vanishes, so up() is used.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // For an angle A between the directions, c has length sin A and w is 1 + cos A, which stand in
    // the ratio sin(A/2) to cos(A/2). From (1, 0, 0) to (0, 1, 0) this is (0, 0, 1, 1), normalised
    // to 90 degrees about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) {
        return Identity();
    }
    // Dividing by the squared length gives the true inverse for a q of any non-zero length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations within about 0.16 degrees read as exactly 0, which makes RotateTowards land on its
    // target.
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // At 90 degrees apart a step of 30 gives t = 1/3, and Min stops a larger step from
    // overshooting. The return above keeps the divisor from being zero.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    const Rotation3 r = ToMatrix(normalized());
    // In this axis order the element is -sin x. Both atan2 pairs in the general case share the
    // factor cos x, which cancels unless it is close to zero.
    const double sinX = -r.m[1][2];
    double x, y, z;
    if (std::fabs(sinX) > 0.9999995) {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        x = std::copysign(90.0, sinX);
        // With x at 90 this yields y - z, and with x at -90 it yields y + z.
        y = std::atan2(-r.m[2][0], r.m[0][0]) * 180.0 / 3.14159265358979323846;
        z = 0.0;
    } else {
        x = std::asin(sinX) * 180.0 / 3.14159265358979323846;
        y = std::atan2(r.m[0][2], r.m[2][2]) * 180.0 / 3.14159265358979323846;
        z = std::atan2(r.m[1][0], r.m[1][1]) * 180.0 / 3.14159265358979323846;
    }
    return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < Mathf::Epsilon) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    const float w1 = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = 2.0f * std::acos(w1) * Mathf::Rad2Deg;
    // This is the sine of half the angle; near zero the axis is undefined, so right() stands in
    // for it.
    const float s = std::sqrt(1.0f - w1 * w1);
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // The same matrix as ToMatrix, in float and without normalising, so a q not of unit length
    // distorts the vector.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

}  // namespace core
