// The queries of Physics2D: ray and circle casts, overlap tests.

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureWalk.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

using detail::PhysicsWorld;
using detail::ToMeters;
using detail::ToUnits;

// Which fixtures a query sees.
struct Filter {
    // Bit i set means layer i is seen. The signed mask is only reinterpreted, so -1 becomes
    // 0xFFFFFFFF and sees all 32 layers.
    uint32_t mask;
    bool triggers;

    // The trigger policy is settled once, here: UseGlobal reads queriesHitTriggers when the filter
    // is built, Collide and Ignore pass the setting by. Accept then tests one plain bool per
    // fixture.
    Filter(int32_t layerMask, QueryTriggers policy)
        : mask(static_cast<uint32_t>(layerMask)),
          triggers(policy == QueryTriggers::Collide ||
                   (policy == QueryTriggers::UseGlobal &&
                    detail::PhysicsSettings::Get().queriesHitTriggers)) {}

    // Returns the fixture's collider, or null when the query must not see it: no collider behind
    // the fixture, a sensor while triggers are off, or a layer outside the mask.
    Collider2D* Accept(const b2Fixture* f) const {
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        if (c == nullptr || (f->IsSensor() && !triggers)) {
            return nullptr;
        }
        // The layer is used as a shift count, so it must lie in 0..31. With mask 0b1000, layer 3
        // gives (8 >> 3) & 1 = 1 and is accepted; layer 2 gives 2 & 1 = 0 and is not.
        const int32_t layer = c->gameObject()->layer();
        return ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0 ? c : nullptr;
    }
};

// fn(collider, fixture) for each fixture the filter accepts whose proxy's box overlaps box, once
// per such proxy, in no particular order (by the lists of the filter's layers or by the tree:
// the same fixtures either way).
template <class F>
void QueryAccepted(PhysicsWorld& world, const b2AABB& box, const Filter& filter, F fn) {
    // The mask goes along so that the walk can choose its route by layer. Accept still has to run,
    // because it also settles sensors and finds the collider.
    detail::ForEachFixtureNear(world, box, filter.mask, [&](b2Fixture* f) {
        if (Collider2D* c = filter.Accept(f))
            fn(c, f);
    });
}

// A box reaching b2_linearSlop to each side of p, since the walk needs a box rather than a point.
// It only gathers candidates; callers decide with TestPoint.
b2AABB PointBox(const b2Vec2& p) {
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    return box;
}

// Every query gets its world here, so Sync runs before any fixture is looked at. The returned
// shared_ptr must be held for as long as the query uses the world.
std::shared_ptr<PhysicsWorld> Ready() {
    auto world = PhysicsWorld::Current();
    world->Sync();
    return world;
}

// Passes ok through, logging when it is false, so that callers can test and leave with an empty
// result in one statement.
bool CheckInput(bool ok, const char* query) {
    if (!ok) {
        core::Log::Error("physics", std::string(query) + ": the arguments must be finite");
    }
    return ok;
}

// Usable cast length in scene units: NaN, zero and negative give 0, infinity gives
// kMaxCastDistance. NaN is tested by name because it fails every comparison and std::min would
// hand it back.
float CastLength(float distance) {
    if (std::isnan(distance) || distance <= 0.0f)
        return 0.0f;
    return std::min(distance, Physics2D::kMaxCastDistance);
}

// Closest point of a fixture's shape to p (p itself when inside), in metres.
b2Vec2 ClosestPoint(const b2Fixture* f, const b2Vec2& p, float* distance) {
    return detail::ClosestPointOf(*f->GetShape(), f->GetBody()->GetTransform(), p, distance);
}

// Only the contact point arrives in metres and is converted here; centroid and distance must
// already be in scene units. The rigidbody is the one the collider is bound to at this moment.
RaycastHit2D MakeHit(Collider2D* c, const b2Vec2& point, core::Vector2 normal, float distance,
                     float fraction, core::Vector2 centroid) {
    RaycastHit2D hit;
    hit.point = ToUnits(point);
    hit.normal = normal;
    hit.centroid = centroid;
    hit.distance = distance;
    hit.fraction = fraction;
    hit.collider = Ref<Collider2D>(c);
    hit.rigidbody = Ref<Rigidbody2D>(c->physicsBinding().body);
    return hit;
}

// One hit per collider (its nearest), then nearest first; equal distances by creation order.
void Keep(std::vector<RaycastHit2D>& hits, RaycastHit2D hit) {
    // A collider may own several fixtures, each reporting its own hit. Distances 5, 3, 4 for one
    // collider leave the single entry 3. The comparison is strict, so of two equal distances the
    // first one met stays.
    for (RaycastHit2D& h : hits) {
        if (h.collider.get() == hit.collider.get()) {
            if (hit.distance < h.distance)
                h = std::move(hit);
            return;
        }
    }
    hits.push_back(std::move(hit));
}

// Relies on Keep having left one hit per collider: the ids then differ, and ties at equal distance
// always fall the same way, whatever order the fixtures were met in.
void SortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

// Gathers the fixtures that Box2D reports along a ray, in whatever order the tree yields them;
// Keep and SortHits bring order afterwards. The filter and the hit list are held by reference and
// must outlive the cast.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(const Filter& filter, std::vector<RaycastHit2D>& hits, float length)
        : filter_(filter), hits_(hits), length_(length) {}

    // Box2D gives the fraction of the way from p1 to p2, and length_ is that same way in scene
    // units: fraction 0.25 of a length of 10 is a distance of 2.5. A ray has no width, so its
    // centroid is the hit point.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (Collider2D* c = filter_.Accept(f)) {
            Keep(hits_, MakeHit(c, point, {normal.x, normal.y}, fraction * length_, fraction,
                                ToUnits(point)));
        }
        return 1.0f;  // keep going, the ray unclipped: every hit is wanted
    }

private:
    const Filter& filter_;
    std::vector<RaycastHit2D>& hits_;
    float length_;
};

// A collider an overlap query has met, with the distance in metres from the query's centre to its
// nearest fixture. The distance serves only to order the result.
struct Found {
    Collider2D* collider;
    float distance;
};

// The overlap queries' working list, kept between queries (nothing in a query calls out, so
// one query never runs inside another).
std::vector<Found>& FoundScratch() {
    // Clearing keeps the capacity, so repeated queries stop allocating once the list has grown.
    // The reference is good only until the next call, which empties the same list.
    static std::vector<Found> found;
    found.clear();
    return found;
}

// Nearest first, equal distances by instance id. Each collider is listed once and ids are
// unique, so no two entries compare equal and the order is the one a stable sort gives.
void Sorted(std::vector<Found>& found, std::vector<Collider2D*>& out) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    // The caller's vector is emptied but keeps its storage, so a vector passed again and again is
    // refilled without allocating.
    out.clear();
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(f.collider);
}

std::vector<Collider2D*> Sorted(std::vector<Found>& found) {
    std::vector<Collider2D*> out;
    Sorted(found, out);
    return out;
}

// Keeps the list at one entry per collider, which the ordering in Sorted depends on. Fixtures at
// 0.4 and then 0.1 of one collider leave a single entry at 0.1.
void KeepNearest(std::vector<Found>& found, Collider2D* c, float d) {
    for (Found& x : found) {
        if (x.collider == c) {
            x.distance = std::min(x.distance, d);
            return;
        }
    }
    found.push_back(Found{c, d});
}

// The distance is 0 when the centre lies inside the fixture, so colliders that contain the centre
// come first, ordered among themselves by id.
void AddFound(std::vector<Found>& found, Collider2D* c, const b2Fixture* f, const b2Vec2& center) {
    float d = 0.0f;
    ClosestPoint(f, center, &d);
    KeepNearest(found, c, d);
}

// Colliders overlapping any of the shapes (given in world metres), into found.
void OverlapShapes(const std::vector<std::unique_ptr<b2Shape>>& shapes, const b2Vec2& center,
                   const Filter& filter, std::vector<Found>& found) {
    auto world = Ready();
    // The shapes already stand in world coordinates, so their own transform is the identity; only
    // the fixture's shape needs its body's transform.
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    for (const auto& shape : shapes) {
        b2AABB box;
        shape->ComputeAABB(&box, identity, 0);
        QueryAccepted(*world, box, filter, [&](Collider2D* c, b2Fixture* f) {
            // The walk compares boxes only, so this exact test decides. A collider met through
            // several shapes or fixtures passes here repeatedly and is merged by KeepNearest.
            if (b2TestOverlap(shape.get(), 0, f->GetShape(), 0, identity,
                              f->GetBody()->GetTransform())) {
                AddFound(found, c, f, center);
            }
        });
    }
}

std::vector<Collider2D*> OverlapShapes(const std::vector<std::unique_ptr<b2Shape>>& shapes,
                                       const b2Vec2& center, const Filter& filter) {
    // The working list is shared, so it must be sorted into a vector of its own before another
    // overlap query starts.
    std::vector<Found>& found = FoundScratch();
    OverlapShapes(shapes, center, filter, found);
    return Sorted(found);
}

// Colliders overlapping the circle (world metres) into found. A circle fixture is met with the
// arithmetic Box2D's distance routine does for two circles, step for step, so that both the
// verdict and the distance are the very bits the general path gives; other shapes take that
// path.
void OverlapProbe(const b2Vec2& center, float radius, const Filter& filter,
                  std::vector<Found>& found) {
    auto world = Ready();
    b2CircleShape probe;
    probe.m_p = center;
    probe.m_radius = radius;
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    b2AABB box;
    probe.ComputeAABB(&box, identity, 0);
    QueryAccepted(*world, box, filter, [&](Collider2D* c, b2Fixture* f) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        // Anything but a circle goes the general way. The reach test comes first and spares
        // b2TestOverlap, the costlier step, for shapes it rules out.
        if (shape->GetType() != b2Shape::e_circle) {
            if (!detail::OutOfCircleReach(*shape, xf, center, radius) &&
                b2TestOverlap(&probe, 0, shape, 0, identity, xf))
                AddFound(found, c, f, center);
            return;
        }
        // The cast is valid because every other shape type has returned above.
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 at = detail::CircleCenter(*circle, xf);
        if (!detail::CirclesOverlap(center, radius, at, circle->m_radius))
            return;
        KeepNearest(found, c, detail::CircleDistanceFrom(at, circle->m_radius, center));
    });
}

// The lists come sorted, so the first entry is the nearest collider, with the lowest id on a tie;
// null when nothing was found.
Collider2D* First(const std::vector<Collider2D*>& all) {
    return all.empty() ? nullptr : all.front();
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(core::Vector2 origin, core::Vector2 direction,
                                                float distance, int32_t layerMask,
                                                QueryTriggers triggers) {
    // Only NaN is refused for the distance: infinity is a valid way to ask for the longest cast,
    // and CastLength cuts it down.
    if (!CheckInput(detail::Finite(origin) && detail::Finite(direction) && !std::isnan(distance),
                    "Raycast")) {
        return {};
    }
    auto world = Ready();
    const Filter filter(layerMask, triggers);
    const core::Vector2 dir = direction.normalized();
    const float length = CastLength(distance);
    const b2Vec2 p1 = ToMeters(origin);
    std::vector<RaycastHit2D> hits;
    // Box2D's ray cast does not report a shape that the ray starts inside, so those colliders are
    // looked for separately, by testing the origin as a point.
    if (detail::PhysicsSettings::Get().queriesStartInColliders) {
        // Every fixture of a collider gives it the same hit here, and the hits are sorted
        // afterwards, so the order they are met in does not show.
        QueryAccepted(*world, PointBox(p1), filter, [&](Collider2D* c, b2Fixture* f) {
            // Such a hit lies at distance 0 with the normal facing back along the ray. Keep
            // replaces only on a smaller distance, so a later ray hit on another fixture of this
            // collider cannot displace it.
            if (f->TestPoint(p1)) {
                Keep(hits, MakeHit(c, p1, -dir, 0.0f, 0.0f, origin));
            }
        });
    }
    const b2Vec2 p2 = ToMeters(origin + dir * length);
    // Box2D's tree asserts that a ray has length. Below 1e-6 m (1e-12 squared) the cast is left
    // out and only the hits at the origin remain.
    if (b2DistanceSquared(p1, p2) > 1.0e-12f) {
        RayCollector collector(filter, hits, length);
        world->world().RayCast(&collector, p1, p2);
    }
    SortHits(hits);
    return hits;
}

// Gathers and sorts all hits, then takes the nearest. A miss gives a default-constructed hit.
RaycastHit2D Physics2D::Raycast(core::Vector2 origin, core::Vector2 direction, float distance,
                                int32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(core::Vector2 origin, float radius,
                                                   core::Vector2 direction, float distance,
                                                   int32_t layerMask, QueryTriggers triggers) {
    // A negative or non-finite radius is refused along with non-finite vectors; as in a ray cast,
    // an infinite distance is allowed.
    if (!CheckInput(detail::Finite(origin) && detail::Finite(direction) && std::isfinite(radius) &&
                        radius >= 0.0f && !std::isnan(distance),
                    "CircleCast")) {
        return {};
    }
    auto world = Ready();
    const Filter filter(layerMask, triggers);
    const bool startIn = detail::PhysicsSettings::Get().queriesStartInColliders;
    const core::Vector2 dir = direction.normalized();
    // Without a direction there is no movement: the length becomes 0 and only colliders touching
    // the circle at its start can be hit.
    const float length = dir.sqrMagnitude() > 0.0f ? CastLength(distance) : 0.0f;
    const b2Vec2 start = ToMeters(origin);
    const b2Vec2 translation = ToMeters(dir * length);
    b2CircleShape probe;
    // A radius of 0 is accepted but raised to kMinRadius, so the probe never shrinks to a bare
    // point.
    probe.m_radius = std::max(ToMeters(radius), detail::kMinRadius);
    b2Transform xfStart(start, b2Rot(0.0f));

    b2AABB box;
    // The box covers the whole sweep, whichever way it goes. A start of (0, 0), translation (3,
    // -1) and radius 0.5 give (-0.5, -1.5) to (3.5, 0.5).
    box.lowerBound = b2Min(start, start + translation) - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = b2Max(start, start + translation) + b2Vec2(probe.m_radius, probe.m_radius);
    std::vector<RaycastHit2D> hits;
    // Of two fixtures of a collider that the circle starts in, the first met gives the hit (its
    // closest point): the tree's order shows, so the tree is walked whatever the layers.
    detail::WalkTree(world->world(), box, [&](b2Fixture* f) {
        Collider2D* c = filter.Accept(f);
        if (c == nullptr) {
            return;
        }
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        // Fixtures overlapped at the start never reach the shape cast. With startIn they give a
        // hit at distance 0, without it none, even if the circle would move deeper into them.
        if (b2TestOverlap(&probe, 0, shape, 0, xfStart, xf)) {
            if (startIn) {
                float d = 0.0f;
                const b2Vec2 p = ClosestPoint(f, start, &d);
                core::Vector2 normal = -dir;
                // With the centre outside the shape, the normal points from the closest point to
                // the centre. With the centre inside, both points coincide and give no direction,
                // so the reversed cast direction stands in.
                if (d > 0.0f) {
                    const b2Vec2 n = start - p;
                    normal = core::Vector2(n.x, n.y).normalized();
                }
                Keep(hits, MakeHit(c, p, normal, 0.0f, 0.0f, origin));
            }
            return;
        }
        if (length <= 0.0f) {
            return;
        }
        // The fixture is proxy A and stays put; the probe is proxy B and moves by the whole
        // translation. Lambda is therefore the fraction of the cast covered at first contact.
        b2ShapeCastInput in;
        in.proxyA.Set(shape, 0);
        in.proxyB.Set(&probe, 0);
        in.transformA = xf;
        in.transformB = xfStart;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) {
            return;
        }
        // Centre of the circle at contact. The contact point is then the fixture's closest point
        // to it, and the normal runs from that point to the centre.
        const b2Vec2 center = start + out.lambda * translation;
        float d = 0.0f;
        const b2Vec2 p = ClosestPoint(f, center, &d);
        const b2Vec2 n = center - p;
        core::Vector2 normal =
            n.LengthSquared() > 1.0e-12f ? core::Vector2(n.x, n.y).normalized() : -dir;
        // Lambda scales the length in scene units: 0.25 of a cast of 8 is a distance of 2. The
        // centroid is the circle's centre at contact, not the contact point.
        Keep(hits, MakeHit(c, p, normal, out.lambda * length, out.lambda, ToUnits(center)));
    });
    SortHits(hits);
    return hits;
}

RaycastHit2D Physics2D::CircleCast(core::Vector2 origin, float radius, core::Vector2 direction,
                                   float distance, int32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit2D> hits =
        CircleCastAll(origin, radius, direction, distance, layerMask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(core::Vector2 point, int32_t layerMask,
                                                    QueryTriggers triggers) {
    if (!CheckInput(detail::Finite(point), "OverlapPoint")) {
        return {};
    }
    auto world = Ready();
    const Filter filter(layerMask, triggers);
    const b2Vec2 p = ToMeters(point);
    std::vector<Found>& found = FoundScratch();
    QueryAccepted(*world, PointBox(p), filter, [&](Collider2D* c, b2Fixture* f) {
        // The exact test after the coarse box. Box2D's edge and chain shapes have no inside and
        // never contain a point, so they are not found here.
        if (f->TestPoint(p)) {
            AddFound(found, c, f, p);
        }
    });
    return Sorted(found);
}

Collider2D* Physics2D::OverlapPoint(core::Vector2 point, int32_t layerMask,
                                    QueryTriggers triggers) {
    return First(OverlapPointAll(point, layerMask, triggers));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(core::Vector2 point, float radius,
                                                     int32_t layerMask, QueryTriggers triggers) {
    if (!CheckInput(detail::Finite(point) && std::isfinite(radius) && radius >= 0.0f,
                    "OverlapCircle")) {
        return {};
    }
    // Sorts into a fresh vector through the overload below, which does the actual search.
    std::vector<Collider2D*> out;
    OverlapCircleAll(point, radius, out, layerMask, triggers);
    return out;
}

void Physics2D::OverlapCircleAll(core::Vector2 point, float radius, std::vector<Collider2D*>& out,
                                 int32_t layerMask, QueryTriggers triggers) {
    // Emptied before the check, so refused arguments leave an empty list and not the results of an
    // earlier query.
    out.clear();
    if (!CheckInput(detail::Finite(point) && std::isfinite(radius) && radius >= 0.0f,
                    "OverlapCircle")) {
        return;
    }
    std::vector<Found>& found = FoundScratch();
    // Radius 0 is raised to kMinRadius here too, so a circle without size still probes a tiny
    // disc.
    OverlapProbe(ToMeters(point), std::max(ToMeters(radius), detail::kMinRadius),
                 Filter(layerMask, triggers), found);
    Sorted(found, out);
}

Collider2D* Physics2D::OverlapCircle(core::Vector2 point, float radius, int32_t layerMask,
                                     QueryTriggers triggers) {
    return First(OverlapCircleAll(point, radius, layerMask, triggers));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(core::Vector2 point, core::Vector2 size,
                                                  float angle, int32_t layerMask,
                                                  QueryTriggers triggers) {
    if (!CheckInput(detail::Finite(point) && detail::Finite(size) && std::isfinite(angle),
                    "OverlapBox")) {
        return {};
    }
    // The angle comes in degrees and turns the box about its centre; the scale is 1, so size is
    // taken directly in scene units.
    const detail::ShapeFrame frame{
        detail::Affine2::TRS(point, angle * detail::kDegToRad, {1.0f, 1.0f}), 1.0f};
    // The sign of a size does not matter: (-4, 2) gives the half extents (2, 1). This also keeps
    // the corners below in counter-clockwise order.
    const core::Vector2 h(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
    detail::ShapeSink sink;
    if (!sink.AddConvex({frame.Point({-h.x, -h.y}), frame.Point({h.x, -h.y}),
                         frame.Point({h.x, h.y}), frame.Point({-h.x, h.y})})) {
        return OverlapPointAll(point, layerMask, triggers);  // a box without area is its centre
    }
    return OverlapShapes(sink.shapes(), ToMeters(point), Filter(layerMask, triggers));
}

Collider2D* Physics2D::OverlapBox(core::Vector2 point, core::Vector2 size, float angle,
                                  int32_t layerMask, QueryTriggers triggers) {
    return First(OverlapBoxAll(point, size, angle, layerMask, triggers));
}

std::vector<Collider2D*> Physics2D::OverlapCapsuleAll(core::Vector2 point, core::Vector2 size,
                                                      CapsuleDirection2D direction, float angle,
                                                      int32_t layerMask, QueryTriggers triggers) {
    if (!CheckInput(detail::Finite(point) && detail::Finite(size) && std::isfinite(angle),
                    "OverlapCapsule")) {
        return {};
    }
    const detail::ShapeFrame frame{
        detail::Affine2::TRS(point, angle * detail::kDegToRad, {1.0f, 1.0f}), 1.0f};
    detail::ShapeSink sink;
    // The shapes come from the capsule collider's own builder, with no offset and unit scale;
    // negative sizes count as positive. If it adds several shapes, OverlapShapes still lists each
    // collider once.
    CapsuleCollider2D::AddCapsule(sink, frame, core::Vector2::zero(),
                                  core::Vector2(std::fabs(size.x), std::fabs(size.y)), direction,
                                  {1.0f, 1.0f});
    return OverlapShapes(sink.shapes(), ToMeters(point), Filter(layerMask, triggers));
}

Collider2D* Physics2D::OverlapCapsule(core::Vector2 point, core::Vector2 size,
                                      CapsuleDirection2D direction, float angle, int32_t layerMask,
                                      QueryTriggers triggers) {
    return First(OverlapCapsuleAll(point, size, direction, angle, layerMask, triggers));
}

}  // namespace engine
