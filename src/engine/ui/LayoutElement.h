/*
 * Keeps layout sizes that were set by hand and hands them back unchanged through the layout
 * interfaces. The setters only store, and the getters read the stored values, so a new value shows
 * up the next time a getter is called.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes set by hand for the layout (a negative value leaves the size to other elements), or
// ignoreLayout to take the object out of its parent's layout group.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { minHeight_ = v; }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }

    // Nothing is measured from children or content, so both input passes stay empty and the
    // getters are valid before either has run.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

private:
    bool ignoreLayout_ = false;
    // All six sizes start at -1, the negative "not set" value, so a fresh element imposes no size;
    // 0 would be a real size.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // Starts one above the 0 that LayoutGroup reports.
    int layoutPriority_ = 1;
};

}  // namespace engine
