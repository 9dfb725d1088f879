/*
 * Resizes the object's own rectangle along one axis per call, using the size LayoutUtility
 * reports, and leaves unconstrained axes as they are.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    // Axis 0 is horizontal; any other value counts as vertical.
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    RectTransformUtility::SetSizeWithCurrentAnchors(
        *rt, axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
