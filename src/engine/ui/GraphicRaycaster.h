#pragma once

#include <vector>

#include "core/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Makes the graphics of its canvas (and of canvases nested in it) hittable by pointer
// raycasts. A graphic is hit when it is active and enabled, a raycast target, faces the screen
// (with ignoreReversedGraphics), its rectangle holds the point and its Raycast hit test passes
// (masks, canvas groups, other filters).
class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics = true;

    // Every hit over all canvases, top-most first: overlay canvases over camera ones over world
    // ones, higher sorting order first, later in the hierarchy first, then the graphic drawn
    // last first.
    static std::vector<RaycastResult> RaycastAll(core::Vector2 screenPoint);
    // The same into a list the caller keeps (cleared first): per-frame callers reuse it.
    static void RaycastAll(core::Vector2 screenPoint, std::vector<RaycastResult>& hits);

    // The graphics of the enabled canvases in the order a presenter draws them (bottom first).
    static std::vector<Graphic*> DrawOrder();
    static void DrawOrder(std::vector<Graphic*>& out);
};

}  // namespace engine
