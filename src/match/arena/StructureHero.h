#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"

class HeroScript;
namespace engine {
class Transform;
}

// What the arena's structures ask of a hero, in one place.
namespace StructureHero {

// The hero on that object, or null.
HeroScript* FromObject(engine::GameObject* object);
bool IsDead(const HeroScript& hero);
// The attacker's structure damage: its impact force when percent is not 0, the fireball formula
// when it is 0; 30 % of it, truncated, for a "Sword" hero.
int32_t StructureDamage(HeroScript& attacker, float percent);
// Whether a hit takes life off the hero now (not while it is down or inactive).
bool CanLoseLife(const HeroScript& hero);
// Takes the value off the hero's life (nothing while it is dead or inactive).
void LoseHP(HeroScript& hero, int32_t value, const char* label);
bool HasJungleDot(const HeroScript& hero);

// The pose of a hero performing extra hits on a structure: its body held still (kinematic for
// a core), its graphics ("Animated_Graphics_Container") grown and shrunk once per hit, and the
// hero's multi-hit mark set. Release (or the end of the routine holding it, also when the hits
// are cut short) restores the scale, the body and its velocities, and clears the mark, so the
// mark never outlives the extra hits.
// The turn a hero's extra hits on a structure belong to, taken when the strike that begins
// them lands. A later hit lowers the structure's life (and writes its damage record) only on
// the client that decided that strike, while the same turn's move is still being recorded;
// otherwise the damage could reach no record and one client alone would keep it: a hit that
// lands after the move was closed or the turn handed over, or a hit of the client that
// replays the strike and has taken the turn meanwhile. A replaying client takes the hits'
// damage from the records.
class ExtraHitTurn {
public:
    // The turn as it stands now.
    ExtraHitTurn();

    // Whether this client applies a hit landing now.
    bool Decides() const;
    // Whether this client fires the structure back at the hero now: the same turn, its own.
    bool StrikesBack() const;

private:
    bool SameTurn() const;

    bool decides_ = false;
    bool localTurn_ = false;
    GameConstants::PLAYER_ID turn_ = GameConstants::PLAYER_ID::NEUTRAL;
    int32_t round_ = 0;
};

class ExtraHitPose {
public:
    // One half of a hit, scaled seconds.
    static constexpr float kHalf = 0.3f;

    ExtraHitPose(HeroScript& hero, bool kinematic);
    ~ExtraHitPose();
    ExtraHitPose(const ExtraHitPose&) = delete;
    ExtraHitPose& operator=(const ExtraHitPose&) = delete;

    // Grows to three times the size (or shrinks back) over kHalf, frame by frame.
    engine::Routine Half(bool grow);
    void Release();

private:
    engine::Ref<HeroScript> hero_;
    engine::Ref<engine::Transform> graphics_;
    core::Vector3 size_{1.0f, 1.0f, 1.0f};
    core::Vector2 velocity_;
    float angular_ = 0.0f;
    bool kinematic_ = false;
    bool released_ = false;
};

}  // namespace StructureHero
