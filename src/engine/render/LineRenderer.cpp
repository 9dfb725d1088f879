/*
 * Keeps a line's points and works out its width, colour and world bounds from them.
 * SetPositionCount and SetPositions both hold the list to kMaxPositions. SetPosition never grows
 * it, so the count has to be set first.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Mathf.h"
#include "engine/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int32_t count) {
    // Clamping comes before the cast, since a negative count would turn into a huge size.
    // Shrinking drops points from the end.
    positions_.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPositions)));
}

void LineRenderer::SetPosition(int32_t index, const core::Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        core::Log::Error("render", "LineRenderer.SetPosition: index " + std::to_string(index) +
                                       " out of bounds (" + std::to_string(positionCount()) +
                                       " positions) on '" + name() + "'");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

core::Vector3 LineRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount())
        return {};
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<core::Vector3> positions) {
    if (positions.size() > static_cast<std::size_t>(kMaxPositions))
        positions.resize(kMaxPositions);
    positions_ = std::move(positions);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 to 3 with multiplier 2 give 1.5 * 2 = 3 at t 0.25.
    return core::Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

core::Color LineRenderer::ColorAt(float t) const {
    return core::Color::Lerp(startColor, endColor, t);
}

core::Bounds LineRenderer::bounds() const {
    if (positions_.empty())
        return Renderer::bounds();
    auto world = [&](const core::Vector3& p) {
        return useWorldSpace ? p : transform()->TransformPoint(p);
    };
    // Starts from a real point, as starting from zero would stretch the box to the origin. Points
    // at x 4 and 10 give centre 7 and size 6.
    core::Vector3 lo = world(positions_.front());
    core::Vector3 hi = lo;
    for (const core::Vector3& p : positions_) {
        lo = core::Vector3::Min(lo, world(p));
        hi = core::Vector3::Max(hi, world(p));
    }
    return core::Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace engine
