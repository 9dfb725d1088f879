#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/anim/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

// The path its object left over the last `time` seconds (scaled time): a point is added when
// the object has moved at least minVertexDistance from the last one, and points older than
// `time` drop off. Trails step in Hook::Present, before the presenter.
class TrailRenderer : public Renderer {
public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    bool emitting = true;
    // Destroys the object once its trail has emptied after having points.
    bool autodestruct = false;

    int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
    core::Vector3 GetPosition(int32_t index) const;  // oldest first; zero out of range
    void AddPosition(const core::Vector3& position);
    void Clear() { points_.clear(); }

    core::Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the frame hook with the scaled time now.
    void StepTrail(float now);

    static constexpr std::size_t kMaxPoints = 4096;

private:
    struct Point {
        core::Vector3 position;
        float born = 0.0f;
    };
    std::vector<Point> points_;
    bool hadPoints_ = false;
};

}  // namespace engine
