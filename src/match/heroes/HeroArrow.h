#pragma once

#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Image;
}  // namespace engine

// The single aiming arrow (tag "HERO_ARROW"): shown over the selected hero while the player
// drags, turned along the drag and scaled by its strength. Its speed indicator is the image
// "MoveSpeedIndicator" under transformArrowBorders. The first-contact prediction and the
// highlight lists come with the arrow's own rules; here are its parts, the shaking request and
// the clean-up the player control calls.
class HeroArrow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transformArrowBorders;
    engine::Ref<engine::Transform> transformHeroProjection;
    // The images for a hero with one move left and with several.
    engine::Ref<engine::GameObject> singleMoveImage;
    engine::Ref<engine::GameObject> multipleMoveImage;
    core::Vector2 mousePosition;
    float EnemyArrowLengthMultiplier = 1.0f;
    // Colliders the prediction touches, in order of first contact.
    std::vector<engine::Ref<engine::Collider2D>> collidersInContactWithIndicationLine;
    // Keeps the projection circle shaking; the player control clears it directly.
    bool isShaking = false;

    // The image "MoveSpeedIndicator" under transformArrowBorders, or null.
    engine::Image* SpeedIndicator() const;

    void LaunchHeroArrow_ShakeProjectionCircle();
    void UpdateArrowImage(int32_t nbMove);
    // Releases what the arrow touches, clears its lists, stops the shaking and resets the
    // speed indicator.
    virtual void ToDoBeforeDesactivation();

    static void Register();
};
