/*
 * Only raises a flag, so several changes before CameraResize's next LateUpdate cost one fit.
 */
#include "ui/camera/ScreenController.h"

void ScreenController::OnRectTransformDimensionsChange() {
    if (CameraResize* camera = MainCamera.get())
        camera->resize = true;
}
