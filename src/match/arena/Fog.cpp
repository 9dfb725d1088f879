/*
 * Sets how the fog camera clears and, one frame after the plane starts, fits that camera's aspect
 * and the plane's drawing order.
 */
#include "match/arena/Fog.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

// Looked up on the component's own object at each call; null when it has no camera, which both
// callers check.
engine::Camera* FogClear::FogCamera() const {
    return gameObject()->GetComponent<engine::Camera>();
}

void FogClear::Start() {
    if (engine::Camera* camera = FogCamera()) {
        camera->backgroundColor = fogColor;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
    }
}

void FogClear::LateUpdate() {
    engine::Camera* camera = FogCamera();
    if (camera == nullptr) {
        return;
    }
    // Chosen again each frame, so a change of either flag takes effect at the next late step.
    // Solid colour wipes the fog drawn so far, while depth alone leaves it standing.
    if (NoClearAfterStart || !persistent) {
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
    } else {
        camera->clearFlags = engine::CameraClearFlags::Depth;
    }
}

void FogClear::Register() {
    engine::ComponentRegistry::Register<FogClear>("FogClear")
        .Member("NoClearAfterStart", &FogClear::NoClearAfterStart)
        .Member("persistent", &FogClear::persistent)
        .Member("fogColor", &FogClear::fogColor);
}

void FogPlane::Start() {
    StartCoroutine(SetUpNextFrame());
}

engine::Routine FogPlane::SetUpNextFrame() {
    // The wait puts these settings after whatever else runs in the frame of Start.
    co_await engine::NextFrame{};
    if (engine::Camera* camera = fogCam.get()) {
        camera->SetAspect(kAspect);
    }
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) {
        renderer->sortingOrder = kSortingOrder;
    }
}

void FogPlane::Register() {
    engine::ComponentRegistry::Register<FogPlane>("FogPlane").Member("fogCam", &FogPlane::fogCam);
}
