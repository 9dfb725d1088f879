#pragma once

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"

namespace engine {

// Base of the UI components and of game scripts that want the UI's hooks. The layout pass
// calls them after it placed the tree, on active and enabled behaviours only.
class UIBehaviour : public Behaviour {
public:
    // The rectangle's size changed (by layout, anchoring or code).
    virtual void OnRectTransformDimensionsChange() {}
    // A child was added, removed or re-ordered.
    virtual void OnTransformChildrenChanged() {}
    // The object moved under another parent.
    virtual void OnTransformParentChanged() {}
    // A canvas group above (or on) the object changed alpha, interactable or blocks-raycasts.
    virtual void OnCanvasGroupChanged() {}

    bool IsActive() const { return isActiveAndEnabled(); }
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
};

}  // namespace engine
