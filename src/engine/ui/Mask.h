#pragma once

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips its children to its rectangle: a presenter draws only what lies inside, and pointer
// raycasts at points outside the rectangle pass through everything below it. showMaskGraphic
// says whether the graphic on the mask's own object is drawn.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    bool IsRaycastLocationValid(core::Vector2 screenPoint) override;
    // True when the screen point lies inside every enabled mask above obj (and on it).
    static bool IsVisibleThroughMasks(const GameObject* obj, core::Vector2 screenPoint);
};

}  // namespace engine
