#pragma once

#include <vector>

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine {

// Base of the components that place their children. Each layout pass it runs, in order:
// CalculateLayoutInputHorizontal (this base collects the layout children: active children with
// a RectTransform that do not ignore layout, in sibling order), SetLayoutHorizontal,
// CalculateLayoutInputVertical, SetLayoutVertical. Subclasses report their own sizes with
// SetLayoutInputForAxis and place children with SetChildAlongAxis, measuring from the top-left
// corner inside the padding.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // The layout children found by the last horizontal input pass (still alive).
    std::vector<RectTransform*> rectChildren() const;

protected:
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // The padding before the axis plus the free space times the alignment fraction (0, 0.5, 1).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child at the top-left and puts its edge at pos from the group's edge.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos,
                                    float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                    float scaleFactor) const;

    // This group's own rectangle size.
    core::Vector2 rectSize() const;

    // What rectChildren() returns, in a list the group keeps (refilled by each call), for the
    // layout calls that run every frame.
    std::vector<RectTransform*>& LiveChildren();

private:
    std::vector<Ref<RectTransform>> children_;
    std::vector<RectTransform*> live_;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

// Children in a row (horizontal) or a column (vertical) with spacing between them. Along the
// group's axis children take their preferred sizes (between min and preferred when the group
// is short), share any surplus by their flexible sizes, or, with no flexible child, are aligned
// as a block by childAlignment. Across it each child fills the group (flexible) or takes its
// preferred size aligned by childAlignment. childControl* lets the group set the children's
// sizes (else their own size delta counts); childForceExpand* makes each child flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of cellSize with spacing, filling rows (startAxis Horizontal) or columns
// from startCorner; the column or row count is free (as many as fit), or fixed by constraint.
// The block of cells is aligned in the group by childAlignment.
class GridLayoutGroup : public LayoutGroup {
public:
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    core::Vector2 cellSize{100.0f, 100.0f};
    core::Vector2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int32_t constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
