#pragma once

#include <functional>

#include "engine/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Reads the layout sizes of an object from its enabled ILayoutElement components: among those
// that set a value (>= 0) the highest layoutPriority wins, and within one priority the largest
// value. Unset sizes fall back to 0 (min, flexible) or the min size (preferred never goes below
// min). Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    static float GetMinWidth(const RectTransform& rt) { return GetMinSize(rt, 0); }
    static float GetPreferredWidth(const RectTransform& rt) { return GetPreferredSize(rt, 0); }
    static float GetFlexibleWidth(const RectTransform& rt) { return GetFlexibleSize(rt, 0); }
    static float GetMinHeight(const RectTransform& rt) { return GetMinSize(rt, 1); }
    static float GetPreferredHeight(const RectTransform& rt) { return GetPreferredSize(rt, 1); }
    static float GetFlexibleHeight(const RectTransform& rt) { return GetFlexibleSize(rt, 1); }

    static float GetLayoutProperty(const RectTransform& rt,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // Min, preferred and flexible size along an axis in one walk over the components.
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    static Sizes GetSizes(const RectTransform& rt, int axis);
    // True when an enabled ILayoutIgnorer on the object ignores layout.
    static bool IgnoresLayout(const RectTransform& rt);
};

// The layout is computed every frame; these exist for code that needs sizes at once.
class LayoutRebuilder {
public:
    // Lays out the subtree under rt now (input bottom-up, placement top-down).
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Nothing to do: the next layout pass covers every canvas.
    static void MarkLayoutForRebuild(RectTransform* rt) { (void)rt; }
};

}  // namespace engine
