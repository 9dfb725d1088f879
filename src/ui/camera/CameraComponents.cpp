/*
 * Gives the engine's cameras a function that reads the UI's screen size, then registers the two
 * camera components under the names scene files use.
 */
#include "ui/camera/CameraComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Screen.h"
#include "ui/camera/CameraResize.h"
#include "ui/camera/ScreenController.h"

namespace {

// Reads the size at the time of the call, so a camera that asks again after a window change gets
// the new one.
engine::Camera::ScreenSize UIScreen() {
    return {engine::Screen::width(), engine::Screen::height()};
}

}  // namespace

void RegisterCameraComponents() {
    engine::Camera::SetScreenSource(&UIScreen);
    // ratio and cam are not offered to scene files, since CameraResize sets them itself in
    // OnResize and Start.
    engine::ComponentRegistry::Register<CameraResize>("CameraResize")
        .Member("height", &CameraResize::height)
        .Member("width", &CameraResize::width)
        .Member("isAnimated", &CameraResize::isAnimated)
        .Member("resize", &CameraResize::resize)
        .Member("GameCanvasContent", &CameraResize::GameCanvasContent)
        .Member("RedTranslation", &CameraResize::RedTranslation)
        .Member("BlueTranslation", &CameraResize::BlueTranslation)
        .Member("BlueRotation", &CameraResize::BlueRotation)
        .Member("RedRotation", &CameraResize::RedRotation)
        .Member("scale", &CameraResize::scale);
    engine::ComponentRegistry::Register<ScreenController>("ScreenController")
        .Member("MainCamera", &ScreenController::MainCamera);
}
