/*
 * Tests and grows boxes by converting between the stored centre and half extents and the two
 * corners. Both tests count touching edges as inside, and growing to take in a point or a box ends
 * in SetMinMax.
 */
#include "core/Bounds.h"

namespace core {

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
}

// A default box already holds the origin, so growing one from scratch keeps the origin inside.
void Bounds::Encapsulate(const Vector3& p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
}

void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents = extents + Vector3(half, half, half);
}

}  // namespace core
