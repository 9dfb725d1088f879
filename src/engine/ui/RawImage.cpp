/*
 * Sizes a raw image to the texture pixels its uvRect covers.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !texture)
        return;
    // Equal anchors make the size delta the whole size, whatever the parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({std::round(static_cast<float>(texture->width()) * uvRect.width),
                      std::round(static_cast<float>(texture->height()) * uvRect.height)});
}

}  // namespace engine
