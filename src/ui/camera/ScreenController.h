#pragma once

#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/camera/CameraResize.h"

// On a full-screen interface rectangle: asks the match camera for a new fit whenever the
// rectangle changes size (a rotation, a window change).
class ScreenController : public engine::UIBehaviour {
public:
    engine::Ref<CameraResize> MainCamera;

    void OnRectTransformDimensionsChange() override;
};
