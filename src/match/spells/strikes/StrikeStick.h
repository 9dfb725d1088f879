#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class HeroScript;
namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

// The stick of a hammer-like strike: it stretches from the owner to the struck hero in 1 s
// (never shorter than 170), opens the hit zone at the struck hero's place as its head lands,
// fades from 1.3 s and goes back to its pool at 1.5 s. The head's landing stands in for the
// animation event that opens the zone.
class StrikeStickFeedback : public engine::Behaviour {
public:
    static constexpr float kMinimumDistance = 170.0f;
    static constexpr float kStretchSeconds = 1.0f;
    static constexpr float kLifeSeconds = 1.5f;

    bool bIsInit = false;
    float timer = 0.0f;
    float distance = kMinimumDistance;
    core::Vector3 targetPosition;

    core::Vector3 get_targetPosition() const { return targetPosition; }
    void InitStick(float _distance, core::Vector3 _targetPosition);
    // The head's animation event: the zone opens.
    virtual void OnAnimEventTrigger() = 0;

protected:
    void Update() override;
    virtual int32_t PoolKey() const = 0;

private:
    bool zoneOpened_ = false;
};

// The hit zone of a hammer-like strike: a box trigger that grows from the struck hero's place
// away from the owner for 0.8 s and closes at 1.0 s. Heroes entering from 0.25 s on are hit
// critically.
class StrikeStickHitbox : public engine::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kCriticalFrom = 0.25f;

    bool isInit = false;
    float lifeTimer = 0.0f;
    bool isCritical = false;
    engine::Ref<engine::BoxCollider2D> ballCollider;

    void Open();

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    virtual void OnHeroEnter(HeroScript* hero, bool critical) = 0;
    virtual void OnClosed() = 0;
    virtual int32_t PoolKey() const = 0;
    void SetBox(float t);

private:
    // Each hero is hit once per opening (a growing box may report a hero inside again).
    std::vector<engine::Ref<HeroScript>> heroesHit_;
};

namespace strikestick {

// Takes the stick from the pool at the owner, turned toward the struck hero, under the
// projectiles' container. Null without a pool.
engine::GameObject* PlaceStick(int32_t poolKey, const HeroScript& owner, const HeroScript& target,
                               const char* name);
// Takes the zone from the pool at the stick's target place, turned as the stick, as the first
// child of the map's elements. Null without a pool.
engine::GameObject* PlaceZone(int32_t poolKey, const engine::GameObject& stick, const char* name);
// The angle in degrees of the vector from `from` to `to`.
float AngleDegrees(const HeroScript& from, const HeroScript& to);

// The component of that type on the object, added when missing.
template <class T>
T* Ensure(engine::GameObject* go);

}  // namespace strikestick

#include "engine/GameObject.h"

template <class T>
T* strikestick::Ensure(engine::GameObject* go) {
    if (go == nullptr) {
        return nullptr;
    }
    if (T* found = go->GetComponent<T>()) {
        return found;
    }
    return go->AddComponent<T>();
}
