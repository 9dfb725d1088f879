#pragma once

// Physics-internal: scene units <-> Box2D metres, 2D affine placement of shapes on their body,
// and validated Box2D shapes (Box2D asserts on degenerate polygons, so nothing reaches it
// unchecked).

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Math.h"

namespace engine::detail {

inline constexpr float kUnitsPerMeter = 100.0f;

inline b2Vec2 ToMeters(core::Vector2 v) {
    return {v.x / kUnitsPerMeter, v.y / kUnitsPerMeter};
}
inline float ToMeters(float units) {
    return units / kUnitsPerMeter;
}
inline core::Vector2 ToUnits(const b2Vec2& v) {
    return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter};
}
inline float ToUnits(float meters) {
    return meters * kUnitsPerMeter;
}

inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 0.017453292f;

inline bool Finite(core::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Rotation about z of a quaternion, in radians (from where it sends the x axis).
float ZAngle(const core::Quaternion& q);

// p' = [a c; b d] p + t.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    static Affine2 TRS(core::Vector2 t, float angleRad, core::Vector2 s);
    core::Vector2 Apply(core::Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    core::Vector2 ApplyLinear(core::Vector2 p) const {
        return {a * p.x + c * p.y, b * p.x + d * p.y};
    }
    Affine2 operator*(const Affine2& o) const;  // this after o
    bool operator==(const Affine2&) const = default;
};

// Where a collider's shapes go: from collider-local scene units to body-local metres, and by
// how much radii grow (the larger absolute world scale of the collider's object).
struct ShapeFrame {
    Affine2 toBody;
    float radiusScale = 1.0f;

    b2Vec2 Point(core::Vector2 local) const { return ToMeters(toBody.Apply(local)); }
    float Radius(float local) const { return ToMeters(local * radiusScale); }
};

// The shapes a collider builds, handed to Box2D as fixtures.
class ShapeSink {
public:
    void AddCircle(b2Vec2 center, float radius);
    // A convex polygon from any points: welded, hulled, split when over Box2D's 8 vertices;
    // false (nothing added) when degenerate.
    bool AddConvex(std::vector<b2Vec2> points);
    // A simple polygon, concave allowed: split into triangles by ear clipping. False when
    // nothing usable remains.
    bool AddPolygon(std::vector<b2Vec2> points);
    void AddEdge(b2Vec2 a, b2Vec2 b, float radius);

    std::vector<std::unique_ptr<b2Shape>>& shapes() { return shapes_; }

private:
    std::vector<std::unique_ptr<b2Shape>> shapes_;
};

// Closest point of a shape placed by xf to p (p itself when inside), and its distance, in
// metres: Box2D's distance routine between the shape and a point.
b2Vec2 ClosestPointOf(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p,
                      float* distance);

// Two circles as Box2D's distance routine meets them (b2Distance with the radii, as
// b2TestOverlap and a closest-point query call it): for two one-point shapes its loop stops at
// once and its answer is the distance of the centres less the radii, worked out here with the
// same operations in the same order, so the results are Box2D's to the bit.

// Where a circle fixture's centre is in the world.
inline b2Vec2 CircleCenter(const b2CircleShape& circle, const b2Transform& xf) {
    return b2Mul(xf, circle.m_p);
}

// The distance between two circles as b2Distance gives it with the radii: the distance of the
// centres less the sum of the radii while that is positive (and the centres apart), else zero.
inline float CircleGap(const b2Vec2& centerA, float radiusA, const b2Vec2& centerB, float radiusB) {
    const float between = b2Distance(centerA, centerB);
    const float radii = radiusA + radiusB;
    return between > radii && between > b2_epsilon ? between - radii : 0.0f;
}

// b2TestOverlap of a query circle (in world metres, placed by the identity) with a circle
// fixture whose centre is at.
inline bool CirclesOverlap(const b2Vec2& center, float radius, const b2Vec2& at,
                           float fixtureRadius) {
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    return CircleGap(b2Mul(identity, center), radius, at, fixtureRadius) < 10.0f * b2_epsilon;
}

// The distance from a point to a circle fixture whose centre is at, as a closest-point query
// (the fixture first, a point shape of radius 0 placed at the point) gives it: 0 inside.
inline float CircleDistanceFrom(const b2Vec2& at, float fixtureRadius, const b2Vec2& point) {
    b2Transform pointPlace;
    pointPlace.Set(point, 0.0f);
    return CircleGap(at, fixtureRadius, b2Mul(pointPlace, b2Vec2_zero), 0.0f);
}

// True when Box2D's overlap test of a query circle (world metres, placed by the identity) with a
// polygon or an edge placed by xf is sure to say no, told from the shape's box alone: the box
// lies farther from the centre than the radius by a margin far beyond any float rounding.
// False tells nothing (and is the answer for other shapes and for anything not finite).
//
// The test reports an overlap when Box2D's distance routine answers under 10 * b2_epsilon, and
// that answer is the distance between the two witness points it settles on, less both radii
// (zero when the points nearly meet). The circle's witness is its centre; the shape's is a
// weighted mean of vertices placed by xf (weights >= 0 summing to one, up to rounding), so it
// lies in the box of those vertices up to a few ulps. The shape's box is that box grown by the
// shape's radius on every side, so each of the vertices' box is at least the radius of the
// shape farther from the centre than the shape's box is: the answer exceeds the margin less
// the rounding, which is far above 10 * b2_epsilon.
bool OutOfCircleReach(const b2Shape& shape, const b2Transform& xf, const b2Vec2& center,
                      float radius);

// b2TestOverlap(&a, 0, &b, 0, xfA, xfB), the same verdict for every input: two circles by the
// arithmetic above, a circle and a polygon or an edge clearly out of each other's reach turned
// down by OutOfCircleReach (its argument holds whichever shape comes first), the rest by Box2D.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB);

// Smallest sizes that Box2D handles well.
inline constexpr float kMinRadius = 0.0001f;            // metres
inline constexpr float kMinHalfExtent = b2_linearSlop;  // metres
inline constexpr float kMinArea = 1.0e-6f;              // square metres

}  // namespace engine::detail
