#include "match/control/MatchPointer.h"

#include <cmath>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace MatchPointer {

core::Vector2 ScreenToWorld(core::Vector2 screen, float planeZ) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return screen;
    }
    // The camera looks down its +z: the plane lies that far in front of it.
    const engine::Transform* eye = camera->transform();
    const core::Vector3 forward = eye->rotation() * core::Vector3::forward();
    const core::Vector3 toPlane = core::Vector3{0.0f, 0.0f, planeZ} - eye->position();
    const float distance = core::Vector3::Dot(toPlane, forward);
    const core::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return {world.x, world.y};
}

core::Vector2 WorldToScreen(const core::Vector3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const core::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

core::Vector2 ScreenToLocal(engine::RectTransform& rect, core::Vector2 screen) {
    const core::Vector2 world = ScreenToWorld(screen, rect.position().z);
    return core::Vector2(rect.InverseTransformPoint({world.x, world.y, rect.position().z}));
}

void InstallSceneRaycaster() {
    engine::EventSystem::SetSceneRaycaster([](core::Vector2 screen) {
        std::vector<engine::RaycastResult> hits;
        const core::Vector2 world = ScreenToWorld(screen);
        for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(
                 world, engine::Physics2D::kDefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
            engine::RaycastResult hit;
            hit.gameObject = collider->gameObject();
            hit.screenPosition = screen;
            hit.worldPosition = {world.x, world.y, 0.0f};
            hits.push_back(hit);
        }
        return hits;
    });
}

void RemoveSceneRaycaster() {
    engine::EventSystem::SetSceneRaycaster(nullptr);
}

}  // namespace MatchPointer
