#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/ui/LayoutGroup.h"

// Square cells sized so that every child fits the group, with the column count whose
// columns-to-rows ratio best matches the group's aspect ratio. The group reports no size.
class GridBestFitLayout : public engine::LayoutGroup {
public:
    // A wider search only happens for a degenerate rectangle (almost no height); beyond this
    // many columns the cells are too small to matter.
    static constexpr int32_t kMaxColumns = 10000;

    core::Vector2 spacing{0.0f, 0.0f};  // between columns (x) and between rows (y)

    // Computed by the horizontal placement.
    float cellSize = 0.0f;
    int32_t currentNbColumns = 0;
    int32_t currentNbRows = 0;

    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};
