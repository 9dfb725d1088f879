#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

class Canvas;

// The UI's share of the frame: in the Input hook the polled input state advances and the event
// system dispatches this frame's events; in the UILayout hook every enabled root canvas takes
// the screen size, lays out its tree (every frame, the layout calls on the objects that hold a
// controller: layout is idempotent, so nothing depends on a dirty flag being raised), keeps
// local and anchored positions in step and calls the rect-size-changed and children-changed
// hooks of UIBehaviours.
// The hooks are added to the current runtime on first use (a canvas or an event system waking,
// input being queued) and go with it.
class UISystem {
public:
    static void EnsureInstalled();

    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
    // Enabled canvases on active objects that have no enabled canvas above, bottom-most first
    // (world-space, then camera, then overlay; by sorting order; then scene and hierarchy order).
    static std::vector<Canvas*> RootCanvases();
    // The same into a list the caller keeps (cleared first), for per-frame callers.
    static void RootCanvases(std::vector<Canvas*>& out);

    // The UILayout step, run at once (Canvas::ForceUpdateCanvases).
    static void UpdateCanvases();
    // Lays out the subtree under rt at once (layout input bottom-up, then placement top-down,
    // horizontal before vertical), then brings placement up to date.
    static void LayoutSubtree(RectTransform& rt);
    // The Input step.
    static void ProcessInput();

    // What the placement sync and the change hooks remember of one rectangle (kept on it).
    using RectRecord = RectLayoutMemory;
    static RectRecord& Record(const RectTransform& rt) { return rt.layoutMemory(); }

    // Camera mapping for world-space canvases (see RectTransformUtility::SetCamera).
    static const RectTransformUtility::ScreenRay& screenRay();
    static const RectTransformUtility::WorldToScreen& worldToScreen();
    static void SetCamera(RectTransformUtility::ScreenRay ray,
                          RectTransformUtility::WorldToScreen project);
};

}  // namespace engine
