#pragma once

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

// Sits on a scroll view's own object: the scroll view reports its content's layout sizes as its
// own, the content is stretched to the view's width and sized to its own preferred height, and
// the view goes back to the top whenever that height changes (new rows were loaded).
class LayoutDynamicScrollerHelper : public engine::LayoutGroup {
public:
    engine::Ref<engine::ScrollRect> scroll;  // found again at each horizontal input pass
    float previousHeight = 0.0f;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    engine::RectTransform* Content() const;
    void ReportContentSizes(int axis);
};
