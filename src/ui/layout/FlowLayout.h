#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ReflectTraits.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutGroup.h"

// Children at their preferred sizes, left to right, wrapped into lines when the next one would
// not fit the group's width. Each line is aligned by the group's child alignment; inside its
// line a child sits at the top, middle or bottom (cellAlignement). Lines follow each other with
// no gap. The group reports its own width and the sum of its line heights.
class FlowLayout : public engine::LayoutGroup {
public:
    enum class CellAlignement { Upper = 0, Center = 1, Lower = 2 };
    using Line = std::vector<engine::Ref<engine::RectTransform>>;

    CellAlignement cellAlignement = CellAlignement::Center;
    int32_t spacingX = 0;  // between neighbours in a line
    int32_t spacingY = 0;  // kept for scenes; not applied

    // Built by the horizontal input pass; lines and lineHeights are dropped after the vertical
    // placement, lineWidth stays until the next pass.
    std::optional<std::vector<Line>> lines;
    std::optional<std::vector<float>> lineHeights;
    std::optional<std::vector<float>> lineWidth;

    // Drops lines and lineHeights.
    void Free();

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override;

private:
    float CellFraction() const;
};

namespace core {
CORE_DECLARE_REFLECT_TRAITS(FlowLayout::CellAlignement);
}  // namespace core
