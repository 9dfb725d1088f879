#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"

class HeroArrow;
class HeroScript;

// On the arrow's child "CloseCollisionDetector": a circle trigger reaching 1.5 units beyond
// the selected hero's rim. It remembers what already rests against the hero while it is aimed,
// because a body in contact raises no new contact when the hero starts to move; at the launch
// those contacts that lie within 90 degrees of the launch become collisions.
//
// Colliders are kept by category ("heroes", "towers", "tentacles", "core", "obstacle"), each
// admitted by its tag (and, where the class exists here, its component).
class HeroArrowCloseCollisionDetector : public engine::Behaviour {
public:
    static constexpr const char* kHeroes = "heroes";
    static constexpr const char* kTowers = "towers";
    static constexpr const char* kTentacles = "tentacles";
    static constexpr const char* kCore = "core";
    static constexpr const char* kObstacle = "obstacle";
    // How far beyond the hero's rim the circle reaches (scene units).
    static constexpr float kReach = 1.5f;
    // The greatest angle between the launch and a resting contact that collides.
    static constexpr float kMaxLaunchAngle = 90.0f;

    using ColliderList = std::vector<engine::Ref<engine::Collider2D>>;
    // The last contact the selected hero reported with each collider while resting on it.
    using StayList = std::vector<std::pair<engine::Ref<engine::Collider2D>, engine::Collision2D>>;

    // By category, in the order in which they are built (empty until the first frame).
    std::vector<std::pair<std::string, ColliderList>> collidersInContact;
    std::vector<std::pair<std::string, StayList>> dictCollisionStay2D;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The hero's contact-stay hook, for the selected hero in its side's turn: files the contact
    // under its category unless the collider is there already.
    void AddCollisionStay(const engine::Collision2D& collision);
    // At a player's launch, after the launch record is started and before the velocity is
    // set: every stored contact (heroes, towers, core, obstacle) within 90 degrees of the
    // launch runs the hero's collision-begin handling. Then everything is cleared.
    void OnHeroMove(HeroScript* heroToMove, core::Vector2 arrowDirection);
    void OnHeroArrowDesactivated();

    // The category's colliders in contact and stored contacts (null for an unknown key).
    const ColliderList* Contacts(const std::string& key) const;
    const StayList* Stays(const std::string& key) const;
    // The first category, in the order heroes, tentacles, towers, core, obstacle, that admits
    // the collider; null when none does.
    static const char* CategoryOf(const engine::Collider2D& collider);

    static void Register();

private:
    void BuildCategories();
    ColliderList* ContactsMutable(const std::string& key);
    StayList* StaysMutable(const std::string& key);

    engine::Ref<engine::CircleCollider2D> circle_;
};
