#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Camera;

// The root of a UI tree. A root canvas in screen space covers the screen: its rectangle is the
// screen size divided by the scale factor, scaled back up by it, centred on the screen (so its
// world x/y are screen pixels). A camera-space root with a `worldCamera` covers that camera's
// view instead: it stands planeDistance in front of the camera, turned with it, one canvas unit
// as many world units as a screen pixel shows times the scale factor, so its graphics are drawn
// and hit through the camera and a world point given to one of them shows over that point of
// the world. Without a camera (or with it gone) a camera-space root is placed like an overlay.
// World-space canvases keep the placement they were given.
// Draw and raycast order: world-space canvases under camera-space ones under overlay ones, then
// by sortingOrder; a nested canvas with overrideSorting sorts by its own order.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder = 0;
    bool overrideSorting = false;
    bool pixelPerfect = false;
    float planeDistance = 100.0f;
    float referencePixelsPerUnit = 100.0f;
    // The camera a camera-space root is placed in front of and seen through.
    Ref<Camera> worldCamera;

    // The camera this canvas's graphics are seen through: its root's worldCamera when the root
    // is in camera space and the camera is enabled, else null.
    Camera* viewCamera() const;

    float scaleFactor() const { return scaleFactor_; }
    // Positive values only (a scaler sets it on root canvases).
    void SetScaleFactor(float value);

    // No enabled canvas above on an active object.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas sorts by: its own when root or overriding, else its root's.
    int32_t effectiveSortingOrder() const;

    // The root canvas above obj (or on it), enabled ones only; null when there is none.
    static Canvas* RootCanvasOf(const GameObject* obj);
    // The nearest enabled canvas on obj or above it.
    static Canvas* NearestCanvasOf(const GameObject* obj);

    // Screen-space roots: rectangle and scale from the screen size and scale factor.
    void UpdateRootPlacement();

    // Runs the UI layout step now (sizes, layout, placement, change hooks).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
