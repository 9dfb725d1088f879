/*
 * Records where a moving object has been, as a list of timed points, oldest first. StepTrail,
 * called with the current time, first drops old points, then may destroy the object, then may add
 * a point; bounds and GetPosition read what is left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ActiveSet.h"

namespace engine {

core::Vector3 TrailRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount())
        return {};
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::AddPosition(const core::Vector3& position) {
    if (points_.size() >= kMaxPoints)
        points_.erase(points_.begin());
    points_.push_back(Point{position, Time::time()});
    hadPoints_ = true;
}

core::Bounds TrailRenderer::bounds() const {
    if (points_.empty())
        return Renderer::bounds();
    core::Vector3 lo = points_.front().position;
    core::Vector3 hi = lo;
    for (const Point& p : points_) {
        lo = core::Vector3::Min(lo, p.position);
        hi = core::Vector3::Max(hi, p.position);
    }
    // Corners (0,0,0) and (4,2,0) give centre (2,1,0) and size (4,2,0).
    return core::Bounds((lo + hi) * 0.5f, hi - lo);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    ActiveSet<TrailRenderer>::Add(this);
}

void TrailRenderer::OnDisable() {
    ActiveSet<TrailRenderer>::Remove(this);
    Renderer::OnDisable();
}

void TrailRenderer::StepTrail(float now) {
    // With now 12 and time 5, a point born at 6.9 goes and one born at 7 stays. The search stops
    // at the first point young enough, so points must stay in order of birth.
    const float oldest = now - time;
    points_.erase(points_.begin(),
                  std::find_if(points_.begin(), points_.end(),
                               [oldest](const Point& p) { return p.born >= oldest; }));
    // Idle for `time` seconds: every point has dropped off.
    if (autodestruct && hadPoints_ && points_.empty()) {
        // Tested before emitting, which could put a point back into the empty list in the same
        // step.
        Object::Destroy(gameObject());
        return;
    }
    if (emitting) {
        const core::Vector3 here = transform()->position();
        if (points_.empty() ||
            core::Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
            if (points_.size() >= kMaxPoints)
                points_.erase(points_.begin());
            points_.push_back(Point{here, now});
            hadPoints_ = true;
        }
    }
}

}  // namespace engine
