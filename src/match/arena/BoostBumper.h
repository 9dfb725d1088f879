#pragma once

#include <cstdint>

#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace engine {
class Collider2D;
}
class HeroScript;

// A flat-bonus redirecting zone that grows stronger with each passage: level 1 at the start,
// then 2 and 3, each with its speed bonus ("BOOSTER_SPEED_LEVEL_n") and picture. The deciding
// client records every passage (HERO_BOOSTER); the other client and a replay raise the same
// level from the record. The zone on the same object does the speeding up.
class BoostBumper : public GoColliderIndexed {
public:
    static constexpr int32_t kMaxLevel = 3;

    int32_t currentLevel = 1;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // A passage, live or played back: tells the powers and the tutorial, then raises the level
    // up to the last one.
    void OnHitByHeroReplay(HeroScript* hero);
    // The playback of a HERO_BOOSTER record; false when it names no bumper or no hero.
    static bool Play(const MoveRecordFormat::CollisionInfo& record);

    static void Register();

private:
    void ShowLevel();
};
