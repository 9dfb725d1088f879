#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class FixScale;
class HeroScript;
class HeroArrowCloseCollisionDetector;

// The single aiming arrow (tag "HERO_ARROW"). The player control shows it over the selected
// hero while the player drags, turns its up axis along the launch and stretches it with the
// strength; each frame the arrow then lays out its body, predicts the first body the hero
// would touch along the launch line (a circle cast of the hero's radius) and marks it with the
// projection circle, and feeds a shooter hero's aiming capsule. Arena objects put themselves on
// its lists from their own trigger callbacks while its box overlaps them. Lengths are scene
// units, angles degrees.
class HeroArrow : public engine::Behaviour {
public:
    // A predicted contact: the world point, the collider and the distance along the cast. An
    // empty record has no collider.
    struct PotentialCollision {
        core::Vector2 Point;
        engine::Ref<engine::Collider2D> Collider;
        float Distance = 0.0f;

        PotentialCollision() = default;
        PotentialCollision(core::Vector2 point, engine::Collider2D* collider, float distance)
            : Point(point), Collider(collider), Distance(distance) {}
    };

    // The greatest angle between the launch and a contact that the prediction keeps.
    static constexpr float kMaxContactAngle = 89.0f;
    // The arrow's box is at most this high (in the arrow's own units).
    static constexpr float kMaxBoxHeight = 117.85f;
    // The body rect's width and least height, and the speed indicator's rest and shaken sizes.
    static constexpr float kBodyWidth = 1024.0f;
    static constexpr float kBodyMinHeight = 256.0f;
    static constexpr core::Vector2 kIndicatorSize{1024.0f, 256.0f};
    static constexpr core::Vector2 kIndicatorShakenSize{1229.0f, 307.0f};
    // Shake cycles per second of scaled time.
    static constexpr float kShakeRate = 7.0f;

    // --- Scene settings ---
    // Arena colliders whose trigger the box overlaps (highlights, redirectors, sliders).
    std::vector<engine::Ref<engine::Collider2D>> collidersInContact;
    // At the arrow's tip: its world distance from the arrow's origin is the arrow's length.
    engine::Ref<engine::Transform> arrowHeadDummy;
    engine::Ref<engine::Transform> transformHeroProjection;
    // The arrow body, a rect with an image; holds "MoveSpeedIndicator".
    engine::Ref<engine::Transform> transformArrowBorders;
    // Where a single-shot shooter's aiming capsule is centred.
    engine::Ref<engine::Transform> Light;
    engine::Ref<engine::GameObject> indicationLine;
    std::vector<engine::Ref<engine::Collider2D>> collidersInContactWithIndicationLine;
    engine::Ref<engine::RectTransform> headArrowPosition;
    std::shared_ptr<engine::Sprite> imgSingleMoveArrow;
    std::shared_ptr<engine::Sprite> imgMultipleMoveArrow;
    float EnemyArrowLengthMultiplier = 1.0f;
    engine::Ref<engine::BoxCollider2D> arrowBoxCollider;

    // --- State ---
    bool isShakingCoroutineRunning = false;
    // The player control clears it when the drag is back within range.
    bool isShakingCoroutineMustBeRunning = false;
    // Written by the player control during the drag (game canvas coordinates).
    core::Vector2 mousePosition;
    core::Vector3 startBordersLocalScale{1.0f, 1.0f, 1.0f};
    // The current predicted first contact.
    PotentialCollision hitMiddle;
    std::vector<engine::Ref<engine::GameObject>> listBoostersColliding;
    // Jungle camps, terraforming obstacles, grown-forest triggers.
    std::vector<engine::Ref<engine::GameObject>> listOtherTriggersColliding;

    void Awake() override;
    void Start() override;
    // After the player control's input step has posed the arrow.
    void LateUpdate() override;

    // The image "MoveSpeedIndicator" under transformArrowBorders, or null.
    engine::Image* SpeedIndicator() const;
    // The gauge child "SpeedIndicator", or null.
    engine::GameObject* speedIndicator() const { return speedIndicator_.get(); }
    HeroArrowCloseCollisionDetector* closeCollisionDetector() const;

    void LaunchHeroArrow_ShakeProjectionCircle();
    void UpdateArrowImage(int32_t nbMove);
    // Before every hide: releases what the arrow touches, clears its lists, stops the shaking,
    // resets the speed indicator and clears the close-collision detector.
    virtual void ToDoBeforeDesactivation();
    void ChangeProjectionCircleColor(bool isAmplitudeMax);

    // Add only when absent, remove only when present.
    void AddColliderToList(engine::Collider2D* col);
    void RemoveColliderToList(engine::Collider2D* col);
    void AddColliderToInformationList(engine::Collider2D* col);
    void RemoveColliderFromInformationList(engine::Collider2D* col);
    void AddTriggerToList(engine::GameObject* obj);
    void RemoveTriggerFromList(engine::GameObject* obj);
    // A trigger of the board met a collider: when it is the aiming arrow's, shown, the arrow
    // lists the trigger; when the arrow's leaves, it unlists it.
    static void TriggerEnteredByArrow(engine::Collider2D& other, engine::GameObject* trigger);
    static void TriggerLeftByArrow(engine::Collider2D* other, engine::GameObject* trigger);
    void AddBoosterToList(engine::GameObject* obj);
    void RemoveBoosterFromList(engine::GameObject* obj);
    const std::vector<engine::Ref<engine::GameObject>>& GetListBoostersColliding() const {
        return listBoostersColliding;
    }
    const PotentialCollision& GetCurrentHit() const { return hitMiddle; }

    // The candidates of a prediction: one per overlapping collider (at the reference's rim
    // towards it, at distance `referenceRadius`), then one per cast hit, in input order. Empty
    // when both inputs are missing.
    static std::vector<PotentialCollision> BuildPotentialCollisions(
        core::Vector2 referencePosition, float referenceRadius,
        const std::vector<engine::Collider2D*>* overlapingColliders,
        const std::vector<engine::RaycastHit2D>* castHits);
    // The first candidate that lies within 89 degrees of `direction` (seen from the arrow) and
    // is not the selected hero itself nor an enemy hidden from the local player; else empty.
    PotentialCollision SelectRaycastHit_CloseAndValid(
        const std::vector<PotentialCollision>& potentialCollisions, core::Vector2 direction) const;

    // The selected hero's cast mask: every layer but 17 and the named layers its layer ignores.
    static int32_t HeroCastMask(const HeroScript& hero);

    static void Register();

private:
    void LayoutBody();
    void Predict(HeroScript& hero);
    void PlaceProjection();
    void FeedShooterVision(HeroScript& hero);
    void SetIndicatorSize(core::Vector2 size);
    engine::Routine ShakingHeroProjectionCircle();
    core::Vector2 Position2D() const;

    engine::Ref<engine::RectTransform> bodyRect_;
    engine::Ref<engine::GameObject> moveSpeedIndicator_;
    engine::Ref<engine::RectTransform> speedIndicatorRect_;
    engine::Ref<engine::GameObject> speedIndicator_;
    engine::Ref<FixScale> speedIndicatorFixScale_;
    engine::Ref<HeroArrowCloseCollisionDetector> detector_;
    engine::Coroutine shake_;
};
