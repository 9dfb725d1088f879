#pragma once

#include "core/Math.h"
#include "engine/Transform.h"

namespace engine {

// A Transform with the UI's anchoring values. It only holds them: layout reads and writes
// them.
class RectTransform : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    const core::Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const core::Vector2& v) { anchorMin_ = v; }
    const core::Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const core::Vector2& v) { anchorMax_ = v; }
    const core::Vector2& pivot() const { return pivot_; }
    void SetPivot(const core::Vector2& v) { pivot_ = v; }
    const core::Vector2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const core::Vector2& v) { anchoredPosition_ = v; }
    const core::Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const core::Vector2& v) { sizeDelta_ = v; }

private:
    core::Vector2 anchorMin_{0.5f, 0.5f};
    core::Vector2 anchorMax_{0.5f, 0.5f};
    core::Vector2 pivot_{0.5f, 0.5f};
    core::Vector2 anchoredPosition_{0.0f, 0.0f};
    core::Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
