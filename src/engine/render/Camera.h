#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/anim/AnimatedProperties.h"

namespace engine {

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Where a camera looks from and how much it sees. Headless, nothing is rendered: the camera
// keeps its projection so that game code can fit it to the screen and map points through it.
// It looks down its object's +z axis, +y up. Clips and tweens may drive "orthographicSize",
// "fieldOfView", "depth" and "backgroundColor.r|g|b|a".
class Camera : public Behaviour, public AnimatedProperties {
public:
    // The pixel size of the screen the camera draws to.
    struct ScreenSize {
        int32_t width = 1920;
        int32_t height = 1080;
    };
    using ScreenSource = ScreenSize (*)();

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height, in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    core::Color backgroundColor{0.192157f, 0.301961f, 0.474510f, 0.0f};

    // Width over height: the value given to SetAspect, else the screen's (followed as it
    // changes). Values that are not positive and finite are refused (logged).
    float aspect() const;
    void SetAspect(float value);
    // Back to following the screen.
    void ResetAspect();
    bool hasFixedAspect() const { return fixedAspect_ > 0.0f; }

    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    // World point to screen pixels (origin bottom-left; z = distance in front of the camera)
    // and back. A perspective camera maps a point at z 0 or behind to the centre's ray.
    core::Vector3 WorldToScreenPoint(const core::Vector3& world) const;
    core::Vector3 ScreenToWorldPoint(const core::Vector3& screen) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // The enabled cameras by depth (stable for equal depths: enable order).
    static std::vector<Camera*> allCameras();

    // The screen layer tells cameras its size (the engine's own layers sit below the UI's
    // Screen). Kept across runtime resets, like other registrations; null puts back the
    // default 1920 x 1080.
    static void SetScreenSource(ScreenSource source);
    static ScreenSize CurrentScreen();

    void OnEnable() override;
    void OnDisable() override;

    bool TryGetAnimated(std::string_view property, float& value) const override;
    bool TrySetAnimated(std::string_view property, float value) override;

private:
    // Half extents of the view at distance 1 (perspective) or overall (orthographic).
    core::Vector2 HalfExtents(float distance) const;

    float fixedAspect_ = 0.0f;
};

// Scene-file registration ("Camera" and its fields); RegisterMediaComponents calls it.
void RegisterCameraComponent();

}  // namespace engine
