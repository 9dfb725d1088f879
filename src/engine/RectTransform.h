#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/Transform.h"

namespace engine {

// What the layout pass remembers of one rectangle from its last pass: the local position it
// wrote (a different one was moved by code), and the size, children and parent it saw (for the
// change hooks). A copy starts afresh: the memory is of this rectangle, not of its values.
struct RectLayoutMemory {
    core::Vector2 writtenLocal;
    bool hasWritten = false;
    core::Vector2 size;
    bool hasSize = false;
    uint64_t children = 0;
    bool hasChildren = false;
    int32_t parentId = 0;
    bool hasParent = false;

    RectLayoutMemory() = default;
    RectLayoutMemory(const RectLayoutMemory&) {}
    RectLayoutMemory& operator=(const RectLayoutMemory&) { return *this; }
};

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

    // The layout pass's memory of this rectangle (engine::UISystem's).
    RectLayoutMemory& layoutMemory() const { return layoutMemory_; }

private:
    mutable RectLayoutMemory layoutMemory_;
    core::Vector2 anchorMin_{0.5f, 0.5f};
    core::Vector2 anchorMax_{0.5f, 0.5f};
    core::Vector2 pivot_{0.5f, 0.5f};
    core::Vector2 anchoredPosition_{0.0f, 0.0f};
    core::Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
