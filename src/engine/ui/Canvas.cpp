/*
 * Finds the canvas that governs an object by walking up its transforms, and places screen-space
 * roots from the screen size and scale factor. The lookups run afresh on each call, so no cached
 * root has to be kept in step when canvases are switched or reparented. Enabling registers the
 * canvas with UISystem and then places it; disabling unregisters it.
 */
#include "engine/ui/Canvas.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

bool IsLiveCanvas(const Canvas* c) {
    return c != nullptr && c->enabled() && !c->IsDestroyed();
}

}  // namespace

void Canvas::SetScaleFactor(float value) {
    // The negated test refuses NaN as well as zero and below; UpdateRootPlacement divides by this
    // factor.
    if (!(value > 0.0f)) {
        core::Log::Error("ui", "canvas scale factor must be positive");
        return;
    }
    scaleFactor_ = value;
}

Canvas* Canvas::NearestCanvasOf(const GameObject* obj) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        Canvas* found = nullptr;
        ForEachComponentOf<Canvas>(t->gameObject(), [&found](Canvas& c) {
            if (found == nullptr && IsLiveCanvas(&c))
                found = &c;
        });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Canvas* Canvas::RootCanvasOf(const GameObject* obj) {
    Canvas* root = nullptr;
    for (const Transform* t = obj ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        ForEachComponentOf<Canvas>(t->gameObject(), [&root](Canvas& c) {
            // Each live canvas further up overwrites the last, so the topmost one remains when the
            // walk ends.
            if (IsLiveCanvas(&c))
                root = &c;
        });
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return RootCanvasOf(gameObject()) == this;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = RootCanvasOf(gameObject());
    // With no live canvas here or above, as when this one is disabled, it stands as its own root,
    // so callers never get null.
    return root ? root : const_cast<Canvas*>(this);
}

int32_t Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas())
        return sortingOrder;
    // A nested canvas with order 5 and no override, under a root with order 2, sorts as 2.
    return rootCanvas()->sortingOrder;
}

namespace {

// The camera a root in camera space is seen through, when it is given and on.
Camera* OwnViewCamera(const Canvas& root) {
    if (root.renderMode != RenderMode::ScreenSpaceCamera)
        return nullptr;
    Camera* camera = root.worldCamera.get();
    return camera != nullptr && camera->isActiveAndEnabled() ? camera : nullptr;
}

}  // namespace

Camera* Canvas::viewCamera() const {
    return OwnViewCamera(*rootCanvas());
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || renderMode == RenderMode::WorldSpace || !isRootCanvas())
        return;
    const float scale = scaleFactor_;
    const core::Vector2 screen(static_cast<float>(Screen::width()),
                               static_cast<float>(Screen::height()));
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with scale 2 this gives 960x540 units, which a local scale of 2 brings
    // back to the full screen.
    rt->SetSizeDelta(screen / scale);
    rt->SetAnchoredPosition(screen * 0.5f);
    // A root's own camera (its object may be taking a component just now: no walk over it).
    if (const Camera* camera = OwnViewCamera(*this)) {
        // The view's centre at planeDistance, and the world length one screen pixel spans there.
        const core::Vector3 centre =
            camera->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f, planeDistance});
        // One pixel above the centre at the same depth. If the two points lie 0.1 apart and the
        // scale is 2, one canvas unit spans 0.2 world units.
        const core::Vector3 above =
            camera->ScreenToWorldPoint({screen.x * 0.5f, screen.y * 0.5f + 1.0f, planeDistance});
        const float perPixel = (above - centre).magnitude() * scale;
        rt->SetLocalScale({perPixel, perPixel, perPixel});
        rt->SetRotation(camera->transform()->rotation());
        rt->SetPosition(centre);
        return;
    }
    rt->SetLocalScale({scale, scale, scale});
    rt->SetLocalRotation(core::Quaternion::Identity());
    if (rt->parent() == nullptr) {
        rt->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    } else {
        // Under a parent a local position would be shifted by that parent, so the world position
        // is set.
        rt->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    }
}

void Canvas::ForceUpdateCanvases() {
    UISystem::UpdateCanvases();
}

void Canvas::Awake() {
    UISystem::EnsureInstalled();
}

void Canvas::OnEnable() {
    UISystem::EnsureInstalled();
    UISystem::RegisterCanvas(this);
    UpdateRootPlacement();
}

void Canvas::OnDisable() {
    UISystem::UnregisterCanvas(this);
}

}  // namespace engine
