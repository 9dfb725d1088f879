#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline with widths and colours along it.
class LineRenderer : public Renderer {
public:
    int32_t positionCount() const { return static_cast<int32_t>(positions_.size()); }
    // New points are at the origin; negative counts read as 0; at most kMaxPositions.
    void SetPositionCount(int32_t count);
    // Out-of-range indices log an error and do nothing (reads give zero).
    void SetPosition(int32_t index, const core::Vector3& position);
    core::Vector3 GetPosition(int32_t index) const;
    void SetPositions(std::vector<core::Vector3> positions);
    const std::vector<core::Vector3>& positions() const { return positions_; }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    core::Color startColor = core::Color::white();
    core::Color endColor = core::Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    int32_t numCapVertices = 0;
    int32_t numCornerVertices = 0;

    // Width at t in 0..1 along the line (start to end width, times the multiplier) and colour.
    float WidthAt(float t) const;
    core::Color ColorAt(float t) const;

    core::Bounds bounds() const override;

    static constexpr int32_t kMaxPositions = 65536;

private:
    std::vector<core::Vector3> positions_;
};

}  // namespace engine
