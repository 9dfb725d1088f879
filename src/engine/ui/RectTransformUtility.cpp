/*
 * Turns anchors, pivot and size delta into rectangles and local positions, and maps points between
 * the screen and a rectangle's plane. Sizes depend on the parent's rectangle, so the plain GetRect
 * climbs to the topmost rect ancestor, while top-down walks hand the parent's rectangle to the
 * overloads. World corners and screen hits first run UpdatePlacementChain, because an object's
 * world transform is current only after its ancestors have been placed. The last position written
 * for an object is kept in UISystem's record, which is how a later call tells a move by code from
 * a stale placement.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

RectTransform* RectParent(const RectTransform& rt) {
    return FastCast<RectTransform>(rt.parent());
}

int Index(RectAxis axis) {
    return axis == RectAxis::Horizontal ? 0 : 1;
}

// A world-space root without a screen ray set counts as having no camera.
bool UsesCamera(const RectTransform& rt) {
    const Canvas* root = Canvas::RootCanvasOf(rt.gameObject());
    return root != nullptr && root->renderMode == RenderMode::WorldSpace &&
           UISystem::screenRay() != nullptr;
}

// The camera of a camera-space root the object is under, else null.
const Camera* ViewCamera(const RectTransform& rt) {
    const Canvas* root = Canvas::RootCanvasOf(rt.gameObject());
    return root != nullptr ? root->viewCamera() : nullptr;
}

}  // namespace

core::Vector2 RectTransformUtility::ParentSize(const RectTransform& rt) {
    const RectTransform* parent = RectParent(rt);
    return parent ? GetRect(*parent).size() : core::Vector2{};
}

core::Rect RectTransformUtility::GetRect(const RectTransform& rt) {
    return GetRect(rt, ParentSize(rt));
}

core::Rect RectTransformUtility::GetRect(const RectTransform& rt, core::Vector2 parentSize) {
    const core::Vector2 span = rt.anchorMax() - rt.anchorMin();
    // Parent width 800, anchors 0.25 to 0.75 and delta -20 give 800 * 0.5 - 20 = 380; with pivot
    // 0.5 the rectangle runs from -190 to 190 around the pivot.
    const core::Vector2 size = parentSize * span + rt.sizeDelta();
    return core::Rect(-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y);
}

core::Vector2 RectTransformUtility::AnchoredToLocal(const RectTransform& rt) {
    const RectTransform* parent = RectParent(rt);
    if (parent == nullptr)
        return rt.anchoredPosition();
    return AnchoredToLocal(rt, GetRect(*parent));
}

core::Vector2 RectTransformUtility::AnchoredToLocal(const RectTransform& rt,
                                                    const core::Rect& parentRect) {
    // The pivot picks a point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 refer to 0.4
    // of the parent, x = -80 in a parent running from -400 to 400.
    const core::Vector2 reference = rt.anchorMin() + (rt.anchorMax() - rt.anchorMin()) * rt.pivot();
    return parentRect.position() + parentRect.size() * reference + rt.anchoredPosition();
}

core::Vector2 RectTransformUtility::LocalToAnchored(const RectTransform& rt, core::Vector2 local) {
    // Taking the anchored position off again leaves the anchor reference point alone, from which
    // local is measured.
    const core::Vector2 base = AnchoredToLocal(rt) - rt.anchoredPosition();
    return local - base;
}

void RectTransformUtility::SetSizeWithCurrentAnchors(RectTransform& rt, RectAxis axis, float size) {
    const int i = Index(axis);
    const core::Vector2 parent = ParentSize(rt);
    core::Vector2 delta = rt.sizeDelta();
    // With parent width 800 and anchors 0 to 1, a wanted size of 300 needs a delta of -500.
    delta[i] = size - parent[i] * (rt.anchorMax()[i] - rt.anchorMin()[i]);
    rt.SetSizeDelta(delta);
}

void RectTransformUtility::SetInsetAndSizeFromParentEdge(RectTransform& rt, RectEdge edge,
                                                         float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    core::Vector2 anchorMin = rt.anchorMin();
    core::Vector2 anchorMax = rt.anchorMax();
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    rt.SetAnchorMin(anchorMin);
    rt.SetAnchorMax(anchorMax);
    core::Vector2 delta = rt.sizeDelta();
    // With both anchors equal the span is zero, so the delta is the whole size.
    delta[axis] = size;
    rt.SetSizeDelta(delta);
    core::Vector2 position = rt.anchoredPosition();
    // For inset 10, size 100 and pivot 0.5 the left edge gives 10 + 50 = 60 and the right edge -10
    // - 50 = -60, as the pivot lies inward from the anchor.
    position[axis] =
        fromEnd ? -inset - size * (1.0f - rt.pivot()[axis]) : inset + size * rt.pivot()[axis];
    rt.SetAnchoredPosition(position);
}

RectTransformUtility::Corners RectTransformUtility::GetLocalCorners(const RectTransform& rt) {
    const core::Rect r = GetRect(rt);
    return {core::Vector3(r.xMin(), r.yMin(), 0.0f), core::Vector3(r.xMin(), r.yMax(), 0.0f),
            core::Vector3(r.xMax(), r.yMax(), 0.0f), core::Vector3(r.xMax(), r.yMin(), 0.0f)};
}

RectTransformUtility::Corners RectTransformUtility::GetWorldCorners(RectTransform& rt) {
    UpdatePlacementChain(rt);
    Corners corners = GetLocalCorners(rt);
    for (core::Vector3& c : corners)
        c = rt.TransformPoint(c);
    return corners;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rt,
                                                              core::Vector2 screenPoint,
                                                              core::Vector3& worldPoint) {
    UpdatePlacementChain(rt);
    const Camera* view = ViewCamera(rt);
    const bool camera = view != nullptr || UsesCamera(rt);
    core::Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    core::Vector3 direction = core::Vector3::forward();
    if (view != nullptr) {
        origin = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        // The points at depths 0 and 1 span the ray; the direction need not have unit length,
        // since t below is measured in it.
        direction = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - origin;
    } else if (camera) {
        UISystem::screenRay()(screenPoint, origin, direction);
    }
    const core::Vector3 normal = rt.rotation() * core::Vector3::forward();
    const float denom = core::Vector3::Dot(direction, normal);
    // A ray parallel to the plane would divide by almost zero.
    if (std::fabs(denom) < 1e-6f)
        return false;
    const float t = core::Vector3::Dot(rt.position() - origin, normal) / denom;
    // A plane behind the camera is no hit. Without a camera the ray starts at z = 0 merely as a
    // base, so rectangles at negative z are reached with a negative t.
    if (camera && t < 0.0f)
        return false;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rt,
                                                              core::Vector2 screenPoint,
                                                              core::Vector2& localPoint) {
    core::Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screenPoint, world))
        return false;
    localPoint = core::Vector2(rt.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rt,
                                                        core::Vector2 screenPoint) {
    core::Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, local))
        return false;
    const core::Rect r = GetRect(rt);
    // Both edges count: a point on the border of two touching rectangles hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

core::Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform& rt,
                                                       const core::Vector3& world) {
    if (const Camera* view = ViewCamera(rt))
        return core::Vector2(view->WorldToScreenPoint(world));
    if (UsesCamera(rt) && UISystem::worldToScreen())
        return UISystem::worldToScreen()(world);
    return core::Vector2(world);
}

core::Rect RectTransformUtility::ScreenRect(RectTransform& rt) {
    const Corners corners = GetWorldCorners(rt);
    core::Vector2 lo(INFINITY, INFINITY);
    core::Vector2 hi(-INFINITY, -INFINITY);
    for (const core::Vector3& c : corners) {
        const core::Vector2 s = WorldToScreenPoint(rt, c);
        lo = core::Vector2::Min(lo, s);
        hi = core::Vector2::Max(hi, s);
    }
    return core::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void RectTransformUtility::UpdatePlacement(RectTransform& rt) {
    const RectTransform* parent = RectParent(rt);
    if (parent == nullptr)
        return;  // a root: its canvas places it
    UpdatePlacement(rt, GetRect(*parent));
}

bool RectTransformUtility::UpdatePlacement(RectTransform& rt, const core::Rect& parentRect) {
    UISystem::RectRecord& record = UISystem::Record(rt);
    core::Vector3 local = rt.localPosition();
    const core::Vector2 current(local.x, local.y);
    // Exact comparison works because writtenLocal is read back from the transform after each
    // placement. If 50 was written and x is now 70, code moved it. On first sight a zero anchored
    // position with a non-zero local one means the same; if both are set, the anchors win.
    const bool movedByCode =
        record.hasWritten
            ? (current.x != record.writtenLocal.x || current.y != record.writtenLocal.y)
            // First sight: an object placed by its local position only.
            : (rt.anchoredPosition().x == 0.0f && rt.anchoredPosition().y == 0.0f &&
               (current.x != 0.0f || current.y != 0.0f));
    if (movedByCode) {
        // The base is where the anchors alone put the pivot; with base 20 and local 70 the
        // anchored position becomes 50.
        const core::Vector2 base = AnchoredToLocal(rt, parentRect) - rt.anchoredPosition();
        rt.SetAnchoredPosition(current - base);
    } else {
        const core::Vector2 expected = AnchoredToLocal(rt, parentRect);
        // Only x and y follow the anchors; z keeps the value read above.
        local.x = expected.x;
        local.y = expected.y;
        rt.SetLocalPosition(local);
    }
    // Read back from the transform in both cases, so the next call does not take this placement
    // for a move.
    record.writtenLocal = core::Vector2(rt.localPosition());
    record.hasWritten = true;
    return movedByCode;
}

namespace {

// Places rt's ancestors from the top down, then rt, each with its parent's rectangle, and
// returns rt's rectangle. Recursive rather than through a list of the chain: world-space reads
// (scroll positions, raycasts) run this many times a frame and must not allocate.
core::Rect PlaceFromTop(RectTransform& rt) {
    RectTransform* parent = RectParent(rt);
    // The topmost rectangle is measured but not moved.
    if (parent == nullptr)
        return RectTransformUtility::GetRect(rt);
    // The parent must be placed first, and its rectangle is passed on, which spares GetRect from
    // climbing the whole chain again at each level.
    const core::Rect parentRect = PlaceFromTop(*parent);
    RectTransformUtility::UpdatePlacement(rt, parentRect);
    return RectTransformUtility::GetRect(rt, parentRect.size());
}

}  // namespace

void RectTransformUtility::UpdatePlacementChain(RectTransform& rt) {
    PlaceFromTop(rt);
}

void RectTransformUtility::SetCamera(ScreenRay ray, WorldToScreen project) {
    UISystem::SetCamera(std::move(ray), std::move(project));
}

}  // namespace engine
