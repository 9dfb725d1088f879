#pragma once

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

// On the match's orthographic camera: keeps the whole design rectangle (width x height canvas
// units) visible on any screen shape, and every late frame places the arena's canvas content
// for the local side, so that each player sees his own base at the same place.
class CameraResize : public engine::Behaviour {
public:
    float height = 1080.0f;
    float width = 1920.0f;
    float ratio = 0.0f;
    bool isAnimated = false;
    bool resize = false;
    engine::Ref<engine::RectTransform> GameCanvasContent;
    core::Vector3 RedTranslation{0.0f, 557.0f, 0.0f};
    core::Vector3 BlueTranslation{0.0f, -420.0f, 0.0f};
    core::Vector3 BlueRotation{0.0f, 0.0f, 90.0f};
    core::Vector3 RedRotation{180.0f, 180.0f, 90.0f};
    core::Vector3 scale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Camera> cam;

    // The start-up fit; other code calls it again to re-fit at once (it clears isAnimated).
    void Start() override;
    void LateUpdate() override;

    // Fits the camera to the screen (engine::Screen) and clears resize.
    void OnResize();
    // Places GameCanvasContent for the local side.
    void ResizeAssociatedCanvas();
};
