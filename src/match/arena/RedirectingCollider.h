#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "match/heroes/HeroRespawn_Checker.h"

namespace engine {
class Collider2D;
}
class HeroScript;

// A trigger zone that changes a hero's motion as he passes: a funnel that takes heroes only
// from a range of directions, a repositioning point that puts the hero on it and sends him
// along its up direction, a speed multiplier and a flat speed bonus (a boost bumper is such a
// zone). Both clients run it; nothing is recorded, as the move's samples carry its effect.
// While the local player aims, a zone under the arrow pulses, and so does a zone a hero passes:
// only its picture (the child "Picture") grows and shrinks, never the zone, whose trigger keeps
// its size (a trigger that grew would take in heroes lying beside it as fresh passages). Speeds
// are scene units per second.
class GenericRedirectingCollider : public engine::Behaviour, public RespawnCheckerTarget {
public:
    bool useFunel = false;
    bool useRepositioning = false;
    bool showGraphicsCollider = true;
    bool showGraphicsFunels = true;
    bool showGraphicsRepositioningPoint = true;
    // Mirrored: every direction is reversed.
    bool isNegativeParentScale = false;
    bool useSpeedMultiplier = false;
    float speedMultiplier = 1.0f;
    bool useSpeedFlatBonus = true;
    float speedFlatBonus = 200.0f;
    bool useMinimumVelocityRequired = false;
    // A hero must be faster than this to be affected.
    float minimumVelocityRequired = 150.0f;
    bool useScaleFeedback = true;
    // Pulses per second under the aiming arrow.
    float scaleVariationSpeed = 4.0f;
    bool scaleVariationActive = false;
    bool useSoundFeedback = true;
    // Above 0 the zone belongs to a slider, which takes the hero and gives him a trail.
    float heroRotationSpikesRate = 4.0f;
    engine::Ref<engine::Transform> Funel1;
    engine::Ref<engine::Transform> Funel2;
    engine::Ref<engine::Transform> RepositioningPoint;
    // What pulses; Width_Height_Image is its size at rest (its local scale).
    engine::Ref<engine::Transform> picture;
    core::Vector3 refVector;
    core::Vector3 Width_Height_Image{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> particleBumper;
    // The cap of every speed the zone gives: this many times "MOVE_MAX_AMPLITUDE".
    static constexpr float kMaxAmplitudes = 6.0f;
    // The pulse rate of a passage, per second.
    static constexpr float kCollideScaleRate = 15.0f;
    // Seconds a slider's trail stays on the hero.
    static constexpr float kSliderTrailTime = 0.5f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void CheckGraphics();
    // What a hero's entry does to him (the trigger's entry calls it); false when the zone
    // leaves him as he is (too slow, outside the funnel).
    bool RedirectHero(HeroScript& hero);
    // The funnel's rule for an entry velocity.
    bool AcceptsFunnel(core::Vector2 velocity) const;
    void HeroArrowDesactivated_CallBack();
    void ActivateCollider();
    // The push-back checker's end: the zone's collider comes back.
    void OnRespawnCheckerDone() override { ActivateCollider(); }
    engine::Routine ScaleVariation_HeroArrow();
    engine::Routine ScaleVariation_OnCollide();
    engine::Routine PushBackBeforeActivating();

    static void Register();

private:
    core::Vector3 Up(const engine::Ref<engine::Transform>& t) const;
    void SetSize(float factor);
    void GiveSliderTrail(HeroScript& hero);
};

class RedirectingCollider;

// One of the four box triggers of a redirector, horizontal or vertical.
class RedirectingColliderEdge : public engine::Behaviour {
public:
    enum class RedirectingColliderEdge_Type : int32_t { rce_Horizontal = 0, rce_Vertical = 1 };

    bool isCollidingHero = false;
    RedirectingColliderEdge_Type type = RedirectingColliderEdge_Type::rce_Horizontal;

    bool isCollidingArrow() const { return isCollidingArrow_; }
    // Ignored while the arrow is hidden; false re-checks the redirector's pulse.
    void set_isCollidingArrow(bool value);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();

private:
    RedirectingCollider* Parent() const;
    bool isCollidingArrow_ = false;
};

// A four-edged redirector: a hero that enters one edge while still touching another edge of
// the same type leaves along the redirector's up direction with bonus_speed more speed. Every
// redirector hears every edge's entry on the bus and checks only its own edges (its first four
// children). Its pulses scale its picture (the child "Picture"), never the edges.
class RedirectingCollider : public engine::Behaviour {
public:
    static constexpr const char* ON_ENTER_EDGE = "ON_ENTER_EDGE";

    float bonus_speed = 500.0f;
    float ScaleVariationSpeed = 8.0f;
    std::vector<engine::Ref<RedirectingColliderEdge>> edges;
    engine::Ref<engine::Transform> picture;
    bool scaleVariationActive = false;

    void Start() override;
    void OnDestroy() override;

    void OnEnterEdge(RedirectingColliderEdge* edge, engine::GameObject* entering);
    void RedirectHero(HeroScript& hero);
    void CheckScaleVariation(RedirectingColliderEdge* edge);
    engine::Routine ScaleVariation_HeroArrow();
    engine::Routine ScaleVariation_OnCollide();

    static void Register();

private:
    bool OwnsEdge(const RedirectingColliderEdge* edge) const;
    void SetSize(float factor);
    bool subscribed_ = false;
};
