/*
 * Turns outlines, circles and edges into Box2D shapes and answers distance and overlap questions
 * about them. AddPolygon welds close points, makes the ring counter-clockwise and clips a concave
 * one into triangles; its pieces go through AddConvex, which builds a hull and splits it to fit
 * Box2D's vertex limit. Input that is not finite or too small is dropped before it reaches Box2D,
 * and the bool results tell whether at least one shape was stored.
 */
#include "engine/physics/ShapeGeometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when collinear. For
// (0,0), (1,0), (0,1) it is 1.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order and zero for an empty list. The unit square
// taken counter-clockwise sums to 2 and returns 1.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % p.size()];
        area += u.x * v.y - v.x * u.y;
    }
    return 0.5f * area;
}

bool AllFinite(const std::vector<b2Vec2>& points) {
    return std::all_of(points.begin(), points.end(), [](const b2Vec2& v) { return v.IsValid(); });
}

// Drops points closer than Box2D's weld distance to one already kept (Box2D would merge them
// and might then find too few to make a polygon).
std::vector<b2Vec2> Weld(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> kept;
    for (const b2Vec2& p : points) {
        // Each point is compared with all kept ones, not just its neighbour; the first of a
        // cluster stays and the order is preserved.
        const bool near = std::any_of(kept.begin(), kept.end(), [&p](const b2Vec2& k) {
            return b2DistanceSquared(p, k) < kWeldDistanceSquared;
        });
        if (!near) {
            kept.push_back(p);
        }
    }
    return kept;
}

// Counter-clockwise hull without collinear points (monotone chain).
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
    std::sort(p.begin(), p.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (p.size() < 3) {
        return p;
    }
    std::vector<b2Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The <= also pops collinear points. Input lying on one line therefore shrinks to two
        // points, which AddConvex rejects by size.
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f)
            --k;
        h[k++] = p[i];
    }
    // Walks back for the upper chain; lower keeps it from popping points of the finished lower
    // chain.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0.0f)
            --k;
        h[k++] = p[i - 1];
    }
    // The walk ends on the starting point again, so the last entry is a duplicate.
    h.resize(k - 1);
    return h;
}

bool InsideTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    // Expects a counter-clockwise triangle. Points on an edge count as inside.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

// Angle of the rotated x axis seen in the xy plane, within -pi to pi. A quarter turn about z gives
// rx = 0, ry = 1 and so pi/2; a 270 degree turn comes back as -90 degrees.
float ZAngle(const core::Quaternion& q) {
    const float rx = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float ry = 2.0f * (q.x * q.y + q.w * q.z);
    return std::atan2(ry, rx);
}

// Scales first, then rotates, then translates: with s = (2,1), 90 degrees and t = (5,0), the point
// (1,0) ends at (5,2).
Affine2 Affine2::TRS(core::Vector2 t, float angleRad, core::Vector2 s) {
    const float cs = std::cos(angleRad);
    const float sn = std::sin(angleRad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand transform o is applied first, so a parent goes on the left of its child.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

void ShapeSink::AddCircle(b2Vec2 center, float radius) {
    if (!center.IsValid() || !std::isfinite(radius)) {
        return;
    }
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = center;
    circle->m_radius = std::max(radius, kMinRadius);
    shapes_.push_back(std::move(circle));
}

bool ShapeSink::AddConvex(std::vector<b2Vec2> points) {
    if (!AllFinite(points)) {
        return false;
    }
    const std::vector<b2Vec2> hull = Hull(Weld(points));
    if (hull.size() < 3 || SignedArea(hull) < kMinArea) {
        return false;
    }
    // Box2D takes at most 8 vertices: fan the hull out into convex pieces that share hull[0],
    // each next piece starting at the last vertex of the one before.
    bool added = false;
    for (size_t s = 1; s + 1 < hull.size();) {
        // A piece is hull[0] plus at most seven more points. Ten hull points give 0 with 1 to 7,
        // then 0 with 7 to 9. Since e is always greater than s, the loop ends.
        const size_t e = std::min(hull.size() - 1, s + b2_maxPolygonVertices - 2);
        std::vector<b2Vec2> piece{hull[0]};
        piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(s),
                     hull.begin() + static_cast<std::ptrdiff_t>(e) + 1);
        if (SignedArea(piece) >= kMinArea) {
            auto poly = std::make_unique<b2PolygonShape>();
            poly->Set(piece.data(), static_cast<int32>(piece.size()));
            shapes_.push_back(std::move(poly));
            added = true;
        }
        s = e;
    }
    return added;
}

bool ShapeSink::AddPolygon(std::vector<b2Vec2> points) {
    if (!AllFinite(points)) {
        return false;
    }
    std::vector<b2Vec2> ring = Weld(points);
    if (ring.size() < 3) {
        return false;
    }
    if (SignedArea(ring) < 0.0f) {
        // The turn and inside tests below hold only for counter-clockwise order.
        std::reverse(ring.begin(), ring.end());
    }
    const bool convex = [&ring] {
        for (size_t i = 0; i < ring.size(); ++i) {
            if (Cross(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]) < 0.0f) {
                return false;
            }
        }
        return true;
    }();
    if (convex) {
        return AddConvex(ring);
    }
    bool added = false;
    // Ear clipping: O(n^2) per ear, fine for authored outlines of a few dozen points.
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2& prev = ring[(i + n - 1) % n];
            const b2Vec2& cur = ring[i];
            const b2Vec2& next = ring[(i + 1) % n];
            const float turn = Cross(prev, cur, next);
            if (turn < 0.0f) {
                continue;  // reflex corner
            }
            // A corner is an ear if no other vertex lies in its triangle. In the L shape (0,0),
            // (2,0), (2,1), (1,1), (1,2), (0,2), corner (0,0) is blocked because (1,1) lies on the
            // triangle's edge, so (2,0) is cut first.
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n)
                    continue;
                empty = !InsideTriangle(ring[j], prev, cur, next);
            }
            if (!empty) {
                continue;
            }
            // A straight corner covers no area; it is removed without a triangle.
            if (turn > 0.0f) {
                // AddConvex stands on the left so that it still runs once added is true.
                added = AddConvex({prev, cur, next}) || added;
            }
            // prev, cur and next refer into ring and are invalid from here on, hence the break.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Not a simple polygon (it crosses itself): cover what is left by its hull.
            return AddConvex(ring) || added;
        }
    }
    return AddConvex(ring) || added;
}

void ShapeSink::AddEdge(b2Vec2 a, b2Vec2 b, float radius) {
    // An edge shorter than the slop has no usable direction and is skipped.
    if (!a.IsValid() || !b.IsValid() || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
        return;
    }
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(a, b);
    edge->m_radius = std::max(b2_polygonRadius, std::isfinite(radius) ? radius : 0.0f);
    shapes_.push_back(std::move(edge));
}

b2Vec2 ClosestPointOf(const b2Shape& shape, const b2Transform& xf, const b2Vec2& p,
                      float* distance) {
    b2CircleShape point;
    // The query point is a circle of radius zero. Distance zero means p touches or lies inside the
    // shape, and p itself is returned.
    point.m_radius = 0.0f;
    b2DistanceInput in;
    in.proxyA.Set(&shape, 0);
    in.proxyB.Set(&point, 0);
    in.transformA = xf;
    in.transformB.Set(p, 0.0f);
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (distance != nullptr)
        *distance = out.distance;
    return out.distance > 0.0f ? out.pointA : p;
}

// True is a proof that the circle cannot touch; false only means the exact test must decide.
bool OutOfCircleReach(const b2Shape& shape, const b2Transform& xf, const b2Vec2& center,
                      float radius) {
    if (shape.GetType() != b2Shape::e_polygon && shape.GetType() != b2Shape::e_edge) {
        return false;
    }
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    const b2Vec2& lo = box.lowerBound;
    const b2Vec2& hi = box.upperBound;
    if (!lo.IsValid() || !hi.IsValid() || !center.IsValid() || !std::isfinite(radius)) {
        return false;
    }
    const double scale =
        std::max({1.0f, std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y),
                  std::fabs(center.x), std::fabs(center.y), radius});
    // Doubles keep the squares of large float coordinates from overflowing.
    const double cx = center.x;
    const double cy = center.y;
    const double dx = std::max({lo.x - cx, cx - hi.x, 0.0});
    const double dy = std::max({lo.y - cy, cy - hi.y, 0.0});
    // The margin grows with the coordinates, as float error does. For a box from 0 to 2 and a
    // centre at (5,1), dx is 3: radius 2.9 reaches 2.905 and is rejected, 2.999 reaches 3.004 and
    // is not.
    const double reach = radius + 1.0e-3 * scale;
    return dx * dx + dy * dy > reach * reach;
}

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                   const b2Transform& xfB) {
    const bool aCircle = a.GetType() == b2Shape::e_circle;
    const bool bCircle = b.GetType() == b2Shape::e_circle;
    if (aCircle && bCircle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        // The same tolerance b2TestOverlap applies to its distance.
        return CircleGap(CircleCenter(ca, xfA), ca.m_radius, CircleCenter(cb, xfB), cb.m_radius) <
               10.0f * b2_epsilon;
    }
    if (aCircle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        if (OutOfCircleReach(b, xfB, CircleCenter(ca, xfA), ca.m_radius)) {
            return false;
        }
    } else if (bCircle) {
        const auto& cb = static_cast<const b2CircleShape&>(b);
        if (OutOfCircleReach(a, xfA, CircleCenter(cb, xfB), cb.m_radius)) {
            return false;
        }
    }
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

}  // namespace engine::detail
