/*
 * Fits the camera once at Start, then again in LateUpdate when the resize flag is up, and places
 * the canvas content there on each late frame.
 */
#include "ui/camera/CameraResize.h"

#include <algorithm>

#include "app/LocalPlayerSide.h"
#include "core/Log.h"
#include "engine/ui/Screen.h"

void CameraResize::Start() {
    cam = GetComponent<engine::Camera>();
    isAnimated = false;
    resize = false;
    OnResize();
}

void CameraResize::OnResize() {
    resize = false;
    engine::Camera* camera = cam.get();
    if (camera == nullptr) {
        core::Log::Warning("camera", "CameraResize on '" + name() + "' has no camera to fit");
        return;
    }
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    camera->SetAspect(aspect);
    // A screen wider than the design shows exactly the design height, a narrower one exactly
    // the design width.
    camera->orthographicSize = std::max(height * aspect, width) * 0.5f / aspect;
    // How much the width-bound size exceeds the design's half height. For 1920 x 1080 on a 4:3
    // screen, it is 720 / 540 = 1.33; at 2:1, 480 / 540 = 0.89.
    ratio = (width * 0.5f / aspect) / (height * 0.5f);
}

void CameraResize::LateUpdate() {
    if (resize)
        OnResize();
    // Scales the size in place, after any new fit has refreshed ratio. The animation must write
    // the size anew each frame, or the factor compounds.
    if (isAnimated) {
        if (engine::Camera* camera = cam.get())
            camera->orthographicSize *= ratio;
    }
    ResizeAssociatedCanvas();
}

void CameraResize::ResizeAssociatedCanvas() {
    engine::RectTransform* content = GameCanvasContent.get();
    if (content == nullptr)
        return;
    const bool red = LocalPlayerSide::Get() == LocalPlayerSide::PLAYER_1;
    content->SetLocalPosition(red ? RedTranslation : BlueTranslation);
    content->SetLocalRotation(core::Quaternion::Euler(red ? RedRotation : BlueRotation));
    content->SetLocalScale(scale);
}
