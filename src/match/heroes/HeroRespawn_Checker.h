#pragma once

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

namespace engine {
class Collider2D;
}

// What a respawn checker brings back when its half second is over. Jungle camps and redirecting
// colliders implement it on their objects; a hero is brought back through its own last step.
class RespawnCheckerTarget {
public:
    virtual ~RespawnCheckerTarget() = default;
    virtual void OnRespawnCheckerDone() = 0;
};

// A short-lived trigger placed where something is about to reappear. For kLifeTime seconds of
// game time it pushes the heroes of other sides that touch it away from its base point, then
// it brings the object back and destroys itself.
class HeroRespawn_Checker : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // Seconds of game time before the object comes back.
    static constexpr float kLifeTime = 0.5f;
    // The default push centres (scene units) when no base position is given: the owner's side
    // for PLAYER_1, the other for every other owner (neutral included).
    static constexpr core::Vector2 kPlayer1Base{960.0f, 540.0f};
    static constexpr core::Vector2 kOtherBase{-960.0f, -540.0f};

    PLAYER_ID owner = PLAYER_ID::NEUTRAL;
    engine::Ref<engine::GameObject> objectToRespawn;
    // Speed (scene units / s) given to a pushed hero.
    float forceAmplitude = 0.0f;
    // The point pushed heroes move away from (scene units, world frame).
    core::Vector2 ownerBasePosition;
    float lifeTimer = 0.0f;  // seconds since the first frame
    bool isActive = false;

    // Moves the checker under "Map_Elements" (when the scene has one). A non-zero position is
    // the push centre and the checker is scaled 0.6; a zero one takes the side's default centre
    // and the scale 1.5.
    void InitRespawnChecker(PLAYER_ID owner, engine::GameObject* objectToRespawn,
                            float forceAmplitude, core::Vector3 position);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

private:
    void BringBack();
};
