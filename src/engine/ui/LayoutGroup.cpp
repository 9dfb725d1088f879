/*
 * Measures and places the children of row, column and grid groups, with axis 0 for width and axis
 * 1 for height. The horizontal input pass gathers the children into a list that every later step
 * reads, so it has to run first. The input steps leave minimum, preferred and flexible totals per
 * axis; rows and columns read them back together with the group's current size to share out the
 * space. The grid instead works out its cells again from its settings and size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the early return, so a group without a RectTransform ends up with no children
    // rather than those of an earlier pass.
    children_.clear();
    RectTransform* self = rectTransform();
    if (self == nullptr)
        return;
    for (int32_t i = 0; i < self->childCount(); ++i) {
        auto* child = FastCast<RectTransform>(self->GetChild(i));
        if (child == nullptr || !child->gameObject()->activeInHierarchy())
            continue;
        if (LayoutUtility::IgnoresLayout(*child))
            continue;
        children_.emplace_back(child);
    }
}

// Builds a fresh vector on each call, so the caller can keep it while the layout steps go on
// refilling live_.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    out.reserve(children_.size());
    for (const Ref<RectTransform>& c : children_) {
        if (RectTransform* rt = c.get())
            out.push_back(rt);
    }
    return out;
}

// The returned reference is to live_, which the next call clears and refills: don't hold it across
// another call. Callers may reorder it, since children_ keeps the sibling order. Children whose
// Ref now gives null are skipped.
std::vector<RectTransform*>& LayoutGroup::LiveChildren() {
    live_.clear();
    for (const Ref<RectTransform>& c : children_) {
        if (RectTransform* rt = c.get())
            live_.push_back(rt);
    }
    return live_;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

core::Vector2 LayoutGroup::rectSize() const {
    const RectTransform* rt = rectTransform();
    return rt ? RectTransformUtility::GetSize(*rt) : core::Vector2{};
}

// Relies on TextAnchor counting left to right, then top to bottom, three to a row. Value 5 gives 5
// % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectSize()[axis];
    // With 200 available, padding of 10 on each side, 80 required and alignment 0.5, the surplus
    // is 100 and the offset 10 + 50 = 60. The surplus may be negative: centred content that is too
    // large then sticks out equally past both padded edges.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos,
                                             float scaleFactor) const {
    if (rect == nullptr)
        return;
    // With both anchors on the parent's top-left corner, sizeDelta is the child's real size and
    // anchoredPosition is measured from that corner.
    rect->SetAnchorMin(core::Vector2::up());
    rect->SetAnchorMax(core::Vector2::up());
    core::Vector2 position = rect->anchoredPosition();
    const float size = rect->sizeDelta()[axis];
    // anchoredPosition locates the pivot, so the distance from the child's edge to its pivot is
    // added. Layout positions grow downwards but y grows upwards, hence the negation and 1 -
    // pivot. For pos 10, size 100, scale 1 and pivot 0.25, x is 10 + 25 = 35 and y is -10 - 75 =
    // -85.
    position[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) const {
    if (rect == nullptr)
        return;
    rect->SetAnchorMin(core::Vector2::up());
    rect->SetAnchorMax(core::Vector2::up());
    // Only the given axis is replaced; the other component of the size and of the position is kept
    // for its own pass.
    core::Vector2 delta = rect->sizeDelta();
    delta[axis] = size;
    rect->SetSizeDelta(delta);
    core::Vector2 position = rect->anchoredPosition();
    position[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(position);
}

// --- rows and columns ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size the group does not control reports its size delta as both minimum and
    // preferred, so its share cannot shrink below that size.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Raises the weight to at least 1 and keeps larger ones. This also applies to uncontrolled
    // children: their cell grows while they keep their size and are aligned inside it.
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // Both totals start from the padding, so a group with no children still asks for that much.
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when measuring across the group's direction: the height of a row (false != true) or the
    // width of a column (true != false).
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*>& children = LiveChildren();
    for (RectTransform* child : children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // Across the direction the largest child decides; along it, sizes and spacing add up.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, one too many. Two children of 50 with spacing 10 and
    // padding 20 give 20 + 60 + 60 - 10 = 130. With no children there is no gap to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectSize()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    std::vector<RectTransform*>& children = LiveChildren();
    // Reverses only the working list. It is refilled in sibling order by the next LiveChildren
    // call, so the reversal does not carry over to the other axis.
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    const float axisPadding =
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

    if (alongOtherAxis) {
        const float innerSize = size - axisPadding;
        for (RectTransform* child : children) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With an inner size of 80, minimum 20 and preferred 50, a child gets 50, or the full
            // 80 if it is flexible. An inner size of 10 still gives the minimum of 20, and the
            // child overflows.
            const float required =
                core::Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    // Reads the totals stored by CalcAlongAxis for this same axis, which must therefore have run
    // before; those totals include the padding.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // No child can grow, so the whole block is shifted by the alignment. The padding is
            // taken off here because GetStartOffset adds it again.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - axisPadding);
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Size per unit of flexible weight: a surplus of 100 over weights 1 and 3 gives 25, so
            // the children grow by 25 and 75.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Places the group between its minimum and preferred totals: 150 between 100 and 200 gives
    // 0.5, and a child with minimum 20 and preferred 60 gets 40. Equal totals are left out to
    // avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = core::Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                          (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = core::Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // childSize is unscaled, so the step applies the scale, matching the scaled totals;
        // spacing is never scaled.
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call collects the children that CalcAlongAxis then measures, so it has to come
    // first. The vertical pass reuses the same list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// --- grid ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(LiveChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up, with 0.001 taken off so that float error cannot push an exact quotient to the
        // next integer: 6 children in 3 rows stay at 2 columns, while 7 need 3.
        minColumns = preferredColumns = static_cast<int>(std::ceil(
            static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = static_cast<float>(padding.horizontal());
    // Each column counts a gap and the last one is taken back: 3 columns of 100 with spacing 10
    // and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
        h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(LiveChildren().size());
    int minRows = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(
            static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        // The row count depends on the group's actual width, so the horizontal layout must already
        // have been applied.
        const float width = rectSize().x;
        // One extra gap is added to the width because n cells have only n - 1 gaps: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps float error
        // from dropping a column that just fits.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor(
                   (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                   (cellSize.x + spacing.x))));
        minRows =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.vertical()) +
                           (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = LiveChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and come with the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchorMin(core::Vector2::up());
            child->SetAnchorMax(core::Vector2::up());
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const core::Vector2 size = rectSize();
    int cellCountX = 1;
    int cellCountY = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cellCountX = fixed;
        // Integer division rounded up: 7 children in 3 columns take 2 + 1 = 3 rows.
        if (count > cellCountX)
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY)
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float available, float cell, float gap) {
            // Cells that take no room along the axis would fit without limit; the huge count
            // avoids a division by zero and is clamped to the number of children or lines below.
            if (cell + gap <= 0.0f)
                return 1 << 30;
            return std::max(
                1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(size.x - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = fit(size.y - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    // Splits the corner value into a right flag (remainder) and a bottom flag (quotient);
    // UpperLeft has to be 0 for the default to mirror neither axis.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // Upper bounds of at least 1, so that an empty group stays a valid clamp.
    const int atLeastOne = std::max(1, count);
    auto lines = [count](int perLine) {
        return std::max(1, static_cast<int>(
                               std::ceil(static_cast<float>(count) / static_cast<float>(perLine))));
    };
    if (startAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so the alignment applies to the visible block: 2 children
        // in a grid with room for 5 columns make a block 2 wide.
        actualX = std::clamp(cellCountX, 1, atLeastOne);
        actualY = std::clamp(cellCountY, 1, lines(cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, atLeastOne);
        actualX = std::clamp(cellCountX, 1, lines(cellsPerMainAxis));
    }
    const core::Vector2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const core::Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int posX = 0;
        int posY = 0;
        if (startAxis == GridAxis::Horizontal) {
            // With 3 cells per row, child 5 lands in column 2 of row 1.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors within the used block, not the full capacity: with 3 columns in use, column 0
        // becomes column 2.
        if (cornerX == 1)
            posX = actualX - 1 - posX;
        if (cornerY == 1)
            posY = actualY - 1 - posY;
        // Both axes are placed in this one pass, because a child's column and row come from the
        // same index and counts.
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(posX),
                          cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(posY),
                          cellSize.y);
    }
}

}  // namespace engine
