/*
 * Passes the scroll content's layout sizes up as the group's own, then sizes that content. The
 * horizontal input pass refreshes scroll, which the later passes reach through Content(), so it
 * has to run first. Without a scroll view or content, they change nothing.
 */
#include "ui/layout/LayoutDynamicScrollerHelper.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

engine::RectTransform* LayoutDynamicScrollerHelper::Content() const {
    engine::ScrollRect* view = scroll.get();
    return view ? view->content.get() : nullptr;
}

void LayoutDynamicScrollerHelper::ReportContentSizes(int axis) {
    engine::RectTransform* content = Content();
    if (content == nullptr)
        return;
    const engine::LayoutUtility::Sizes sizes = engine::LayoutUtility::GetSizes(*content, axis);
    SetLayoutInputForAxis(sizes.min, sizes.preferred, sizes.flexible, axis);
}

void LayoutDynamicScrollerHelper::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    scroll = GetComponent<engine::ScrollRect>();
    ReportContentSizes(0);
}

void LayoutDynamicScrollerHelper::CalculateLayoutInputVertical() {
    ReportContentSizes(1);
}

void LayoutDynamicScrollerHelper::SetLayoutHorizontal() {
    engine::RectTransform* content = Content();
    if (content == nullptr)
        return;
    // The view's real width: equal to its size delta when its anchors meet, and still right
    // when the view is stretched by its anchors.
    SetChildAlongAxis(content, 0, 0.0f, rectSize().x);
}

void LayoutDynamicScrollerHelper::SetLayoutVertical() {
    engine::RectTransform* content = Content();
    if (content == nullptr)
        return;
    const float height = engine::LayoutUtility::GetPreferredHeight(*content);
    // The new height is set before the scroll position, so the jump to the top applies to the
    // resized content.
    content->SetSizeDelta(core::Vector2(content->sizeDelta().x, height));
    // previousHeight starts at 0, so the first placement with a non-zero height also scrolls to
    // the top.
    if (height != previousHeight) {
        if (engine::ScrollRect* view = scroll.get())
            view->SetVerticalNormalizedPosition(1.0f);
    }
    previousHeight = height;
}
