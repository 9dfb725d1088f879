#pragma once

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

// The fog camera's clearing: it starts by clearing to the fog colour; after each frame it
// keeps what it drew (depth only) while `persistent`, unless `NoClearAfterStart` asks for the
// solid colour again. Headless, the end of a frame is its late step.
class FogClear : public engine::Behaviour {
public:
    bool NoClearAfterStart = false;
    bool persistent = true;
    core::Color fogColor{1.0f, 1.0f, 1.0f, 0.25f};

    void Start() override;
    void LateUpdate() override;

    static void Register();

private:
    engine::Camera* FogCamera() const;
};

// The plane that shows the fog: one frame after it starts, the fog camera takes the 16:9
// aspect and the plane's renderer draws at sorting order 3.
class FogPlane : public engine::Behaviour {
public:
    static constexpr float kAspect = 1.7777778f;
    static constexpr int kSortingOrder = 3;

    engine::Ref<engine::Camera> fogCam;

    void Start() override;

    static void Register();

private:
    engine::Routine SetUpNextFrame();
};
