#pragma once

#include <array>
#include <functional>

#include "core/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

// The layout math of rectangles. A RectTransform holds anchors, pivot, anchored position and
// size delta; its rectangle follows from those and the parent's rectangle:
//   size     = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect     = (-pivot * size, size), relative to the object's pivot
//   position = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// An object whose parent is not a RectTransform (a root canvas) has size = sizeDelta.
//
// Screen points are pixels from the bottom left. Screen-space canvases place their rectangles
// in screen pixels, so world x/y there are screen pixels; world-space canvases map a screen
// point through the screen ray (straight into the screen unless a camera sets another).
class RectTransformUtility {
public:
    using Corners = std::array<core::Vector3, 4>;  // bottom-left, top-left, top-right, bottom-right

    // Size of the rectangle the anchors refer to: the parent's, or zero without a rect parent.
    static core::Vector2 ParentSize(const RectTransform& rt);
    static core::Rect GetRect(const RectTransform& rt);
    static core::Vector2 GetSize(const RectTransform& rt) { return GetRect(rt).size(); }

    // The local x/y the anchors put the pivot at, and back.
    static core::Vector2 AnchoredToLocal(const RectTransform& rt);
    static core::Vector2 LocalToAnchored(const RectTransform& rt, core::Vector2 local);

    // Size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    static void SetSizeWithCurrentAnchors(RectTransform& rt, RectAxis axis, float size);
    // Anchors both ends at one parent edge, inset from it, with that size.
    static void SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge, float inset,
                                              float size);

    static Corners GetLocalCorners(const RectTransform& rt);
    // World corners; the placement of the chain above is brought up to date first.
    static Corners GetWorldCorners(RectTransform& rt);

    // The point in the rectangle's plane under the screen point, in its local space; false
    // when the screen ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rt, core::Vector2 screenPoint,
                                                   core::Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rt, core::Vector2 screenPoint,
                                                   core::Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(RectTransform& rt, core::Vector2 screenPoint);
    // Screen point of a world point of a UI object (the inverse of the mapping above).
    static core::Vector2 WorldToScreenPoint(const RectTransform& rt, const core::Vector3& world);
    // Axis-aligned screen bounds of the world corners.
    static core::Rect ScreenRect(RectTransform& rt);
    static core::Vector2 ScreenCenter(RectTransform& rt) { return ScreenRect(rt).center(); }

    // The same for a known parent rectangle (walks that go top-down pass it along).
    static core::Rect GetRect(const RectTransform& rt, core::Vector2 parentSize);
    static core::Vector2 AnchoredToLocal(const RectTransform& rt, const core::Rect& parentRect);

    // Keeps local position and anchored position of one object in step: when code moved the
    // local position since the last call, the anchored position follows it; otherwise the
    // local position is recomputed from the anchors (the parent may have changed size).
    static void UpdatePlacement(RectTransform& rt);
    // True when the anchored position followed a move by code: a second call with the same
    // parent rectangle may then write other bits; otherwise it writes the same ones again.
    static bool UpdatePlacement(RectTransform& rt, const core::Rect& parentRect);
    // The same from the top-most rect ancestor down to rt.
    static void UpdatePlacementChain(RectTransform& rt);

    // How a camera maps screen points of world-space canvases to world rays. Without one the
    // ray runs straight into the screen (+z) from (x, y).
    using ScreenRay =
        std::function<void(core::Vector2 screen, core::Vector3& origin, core::Vector3& direction)>;
    using WorldToScreen = std::function<core::Vector2(const core::Vector3& world)>;
    static void SetCamera(ScreenRay ray, WorldToScreen project);
};

}  // namespace engine
