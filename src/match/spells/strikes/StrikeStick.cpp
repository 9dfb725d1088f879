/*
 * Runs the timed stick and hit zone of a hammer-like strike and takes both objects from the prefab
 * pool. PlaceStick sets the stick down, InitStick starts its clock, and its Update fires
 * OnAnimEventTrigger when the head lands. PlaceZone reads the target stored by InitStick, so it
 * has to come after it. Open then starts the zone, which passes heroes to OnHeroEnter and finishes
 * with OnClosed. Pooled objects come back with old state, so InitStick and Open reset the timers
 * and flags.
 */
#include "match/spells/strikes/StrikeStick.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/support/SpellTurn.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
constexpr const char* kMapElements = "GameCanvas/GameCanvasContent/Map/Map_Elements";

// A rotation about depth whose up axis points along `direction`.
core::Quaternion UpAlong(core::Vector2 direction) {
    // atan2 measures from the x axis while the up axis is already at 90 degrees, hence the
    // subtraction: direction (1, 0) gives 0 - 90 = -90, which turns up onto +x.
    const float angle = std::atan2(direction.y, direction.x) * kRadToDeg - 90.0f;
    return core::Quaternion::Euler(0.0f, 0.0f, angle);
}
}  // namespace

void StrikeStickFeedback::InitStick(float _distance, core::Vector3 _targetPosition) {
    targetPosition = _targetPosition;
    // Heroes standing close still get a full stick: 120 becomes 170, while 400 stays 400.
    distance = std::max(_distance, kMinimumDistance);
    timer = 0.0f;
    zoneOpened_ = false;
    bIsInit = true;
}

void StrikeStickFeedback::Update() {
    if (!bIsInit) {
        return;
    }
    timer += engine::Time::deltaTime();
    // Checked before the end of life, so one long frame that passes both 1.0 s and 1.5 s still
    // opens the zone before the stick is released. The flag keeps it to one opening per InitStick.
    if (!zoneOpened_ && timer >= kStretchSeconds) {
        zoneOpened_ = true;
        OnAnimEventTrigger();
    }
    if (timer >= kLifeSeconds) {
        // Cleared before the release, so a further Update cannot hand the same object back twice.
        bIsInit = false;
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(PoolKey(), gameObject());
        }
    }
}

void StrikeStickHitbox::Open() {
    lifeTimer = 0.0f;
    // A body of its own, dynamic and weightless: the physics reports contacts only where one
    // side is dynamic, and the heroes it must see are held kinematic.
    if (auto* body = strikestick::Ensure<engine::Rigidbody2D>(gameObject())) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(0.0f);
        body->SetVelocity(core::Vector2::zero());
    }
    ballCollider = engine::Ref<engine::BoxCollider2D>(
        strikestick::Ensure<engine::BoxCollider2D>(gameObject()));
    if (engine::BoxCollider2D* box = ballCollider.get()) {
        box->SetIsTrigger(true);
        // The box starts at its smallest height, 50, before it is enabled, so a size left from an
        // earlier use cannot catch heroes.
        SetBox(0.0f);
        box->SetEnabled(true);
    }
    isCritical = false;
    heroesHit_.clear();
    isInit = true;
}

void StrikeStickHitbox::SetBox(float t) {
    engine::BoxCollider2D* box = ballCollider.get();
    if (box == nullptr) {
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // The height runs from 50 to 420, and the offset of half the height keeps the near edge on the
    // object's origin, so the box grows one way only. At 0.4 s, t = 0.4 / 0.8 = 0.5, the height is
    // 235 and the offset 117.5.
    const float height = 50.0f + (420.0f - 50.0f) * t;
    box->SetSize({140.0f, height});
    box->SetOffset({0.0f, height / 2.0f});
}

void StrikeStickHitbox::Update() {
    if (!isInit) {
        return;
    }
    lifeTimer += engine::Time::deltaTime();
    if (lifeTimer < kGrowSeconds) {
        SetBox(lifeTimer / kGrowSeconds);
    }
    if (lifeTimer >= kCriticalFrom) {
        isCritical = true;
    }
    if (lifeTimer >= kOpenSeconds) {
        // From here OnTriggerEnter2D ignores contacts. OnClosed runs after the release, so an
        // override must not count on still holding the object.
        isInit = false;
        if (engine::BoxCollider2D* box = ballCollider.get()) {
            box->SetEnabled(false);
        }
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(PoolKey(), gameObject());
        }
        OnClosed();
    }
}

void StrikeStickHitbox::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!isInit || other == nullptr) {
        return;
    }
    engine::GameObject* go = other->gameObject();
    if (go == nullptr || !go->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = go->GetComponent<HeroScript>();
    if (hero == nullptr) {
        return;
    }
    for (const engine::Ref<HeroScript>& hit : heroesHit_) {
        if (hit.get() == hero) {
            return;
        }
    }
    // Recorded before the callback, so a repeated contact with this hero is dropped until Open
    // clears the list. Sides are not compared here; that choice is left to OnHeroEnter.
    heroesHit_.emplace_back(hero);
    OnHeroEnter(hero, isCritical);
}

namespace strikestick {

engine::GameObject* PlaceStick(int32_t poolKey, const HeroScript& owner, const HeroScript& target,
                               const char* name) {
    Prefabs_Container* pool = spellturn::Pool();
    if (pool == nullptr) {
        return nullptr;
    }
    const core::Vector2 d =
        core::Vector2(spellturn::Position(target)) - core::Vector2(spellturn::Position(owner));
    engine::GameObject* stick =
        pool->GetGO(poolKey, spellturn::Position(owner), UpAlong(d.normalized()));
    if (stick == nullptr) {
        return nullptr;
    }
    if (engine::GameObject* container = spellturn::SceneObject(kProjectiles)) {
        stick->transform()->SetParent(container->transform(), true);
    }
    stick->SetName(name);
    return stick;
}

engine::GameObject* PlaceZone(int32_t poolKey, const engine::GameObject& stick, const char* name) {
    Prefabs_Container* pool = spellturn::Pool();
    const auto* feedback = stick.GetComponent<StrikeStickFeedback>();
    if (pool == nullptr || feedback == nullptr) {
        return nullptr;
    }
    // Taking over the stick's rotation makes the box's upward growth continue the line from owner
    // to target.
    engine::GameObject* zone =
        pool->GetGO(poolKey, feedback->get_targetPosition(), stick.transform()->rotation());
    if (zone == nullptr) {
        return nullptr;
    }
    zone->SetName(name);
    if (engine::GameObject* container = spellturn::SceneObject(kMapElements)) {
        zone->transform()->SetParent(container->transform(), true);
        zone->transform()->SetAsFirstSibling();
    }
    return zone;
}

float AngleDegrees(const HeroScript& from, const HeroScript& to) {
    const core::Vector2 d =
        core::Vector2(spellturn::Position(to)) - core::Vector2(spellturn::Position(from));
    // Measured from the x axis, without the 90 degree shift of UpAlong: a hero straight above
    // gives 90 here and 0 there.
    return std::atan2(d.y, d.x) * kRadToDeg;
}

}  // namespace strikestick
