#include "match/control/MatchPointer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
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
    return core::Vector2(world);
}

core::Vector2 WorldToScreen(const core::Vector3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return core::Vector2(world);
    }
    return core::Vector2(camera->WorldToScreenPoint(world));
}

core::Vector2 ScreenToLocal(engine::RectTransform& rect, core::Vector2 screen) {
    const core::Vector2 world = ScreenToWorld(screen, rect.position().z);
    return core::Vector2(rect.InverseTransformPoint({world.x, world.y, rect.position().z}));
}

namespace {

// A trigger takes a press only when a behaviour of its object handles presses (a spawn point, a
// camp): the triggers that only sense bodies (vision, shot ranges, hero visibility) let it through.
bool TakesPress(const engine::Collider2D& trigger) {
    for (const engine::Behaviour* b : trigger.gameObject()->GetComponents<engine::Behaviour>()) {
        if (b->isActiveAndEnabled() && b->HandlesPress()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void InstallSceneRaycaster() {
    engine::EventSystem::SetSceneRaycaster([](core::Vector2 screen) {
        const core::Vector2 world = ScreenToWorld(screen);
        // Solid bodies (heroes, structures) first, so that a hero standing on a spawn point or in
        // a camp is the one pressed; the pressable triggers under the point after them.
        std::vector<engine::Collider2D*> solid;
        std::vector<engine::Collider2D*> triggers;
        for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(
                 world, engine::Physics2D::kDefaultRaycastLayers, engine::QueryTriggers::Collide)) {
            if (!collider->isTrigger()) {
                solid.push_back(collider);
            } else if (TakesPress(*collider)) {
                triggers.push_back(collider);
            }
        }
        // Of the solid ones, a body that moves (a hero) before the fixed ones it may stand over
        // (its own side's towers, portals and core let it through): a hero resting on its
        // tower was not pressed, the tower's tooltip was.
        std::stable_partition(solid.begin(), solid.end(), [](const engine::Collider2D* c) {
            const engine::Rigidbody2D* body = c->attachedRigidbody();
            return body != nullptr && body->bodyType() == engine::RigidbodyType2D::Dynamic;
        });
        solid.insert(solid.end(), triggers.begin(), triggers.end());
        std::vector<engine::RaycastResult> hits;
        for (engine::Collider2D* collider : solid) {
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
