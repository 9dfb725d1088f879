/*
 * Gives structures their view of a hero and manages the extra hits a hero lands on them. The free
 * functions wrap queries and damage calls on HeroScript. ExtraHitTurn remembers the turn in which
 * a strike began and compares it with the present one at each later hit. ExtraHitPose freezes the
 * hero on construction, animates its graphics through Half and puts everything back in Release,
 * which its destructor also calls.
 */
#include "match/arena/StructureHero.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/ArenaSession.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace StructureHero {

HeroScript* FromObject(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<HeroScript>() : nullptr;
}

bool IsDead(const HeroScript& hero) {
    return hero.deadNbRound > 0;
}

int32_t StructureDamage(HeroScript& attacker, float percent) {
    float damage = 0.0f;
    attacker.CalculateDamages(damage, &attacker, percent);
    // The cast drops the fraction: 31.5 becomes 31.
    return static_cast<int32_t>(HeroScript::WeaponDamage(damage, attacker.FireballWeapon));
}

bool CanLoseLife(const HeroScript& hero) {
    return hero.CanLoseLife();
}

void LoseHP(HeroScript& hero, int32_t value, const char* label) {
    hero.LoseHP(value, nullptr, label, 1);
}

bool HasJungleDot(const HeroScript& hero) {
    return hero.heroAlterationMgr.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_JUNGLE_DOT);
}

namespace {
int32_t RoundNow() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Without a round manager the round reads as 0, so SameTurn then rests on the side alone.
    return rounds != nullptr ? rounds->roundCounter : 0;
}
}  // namespace

ExtraHitTurn::ExtraHitTurn()
    : decides_(ArenaSession::DecidesTurn()),
      localTurn_(ArenaSession::IsLocalTurn()),
      turn_(ArenaSession::TurnSide()),
      round_(RoundNow()) {}

bool ExtraHitTurn::SameTurn() const {
    // The side alone is not enough, since the same side moves again in a later round.
    return ArenaSession::TurnSide() == turn_ && RoundNow() == round_;
}

bool ExtraHitTurn::Decides() const {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // With no synchronizer there is no recording to wait for, so the hit may count.
    const bool recording = sync == nullptr || sync->isSamplerActive;
    return decides_ && recording && SameTurn() && ArenaSession::DecidesTurn();
}

bool ExtraHitTurn::StrikesBack() const {
    return localTurn_ && SameTurn() && ArenaSession::IsLocalTurn();
}

ExtraHitPose::ExtraHitPose(HeroScript& hero, bool kinematic)
    : hero_(&hero),
      graphics_(hero.transform()->Find("Animated_Graphics_Container")),
      kinematic_(kinematic) {
    hero.bIsDoingMultiHitOnBuilding = true;
    if (graphics_) {
        size_ = graphics_->localScale();
    }
    if (engine::Rigidbody2D* body = hero.RigidbodyHero()) {
        // Both velocities must be read before they are zeroed below, because Release writes them
        // back.
        velocity_ = body->velocity();
        angular_ = body->angularVelocity();
        if (kinematic_) {
            body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        }
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

ExtraHitPose::~ExtraHitPose() {
    Release();
}

// The routine uses the pose's members after every wait, so the pose must outlive it. Halfway
// through growing, at 0.15 s, the scale is twice the original; the last frame stops just short of
// the end value, and Release sets the exact size.
engine::Routine ExtraHitPose::Half(bool grow) {
    const core::Vector3 big = size_ * 3.0f;
    for (float t = 0.0f; t < kHalf; t += engine::Time::deltaTime()) {
        if (graphics_) {
            graphics_->SetLocalScale(grow ? core::Vector3::Lerp(size_, big, t / kHalf)
                                          : core::Vector3::Lerp(big, size_, t / kHalf));
        }
        co_await engine::NextFrame{};
        if (!hero_) {
            co_return;
        }
    }
}

void ExtraHitPose::Release() {
    // An explicit call followed by the destructor must not restore old velocities a second time.
    if (released_) {
        return;
    }
    released_ = true;
    if (graphics_) {
        graphics_->SetLocalScale(size_);
    }
    if (!hero_) {
        return;
    }
    if (engine::Rigidbody2D* body = hero_->RigidbodyHero()) {
        // The earlier body type is not saved, so a kinematic pose expects a body that was Dynamic
        // before.
        if (kinematic_) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
        body->SetVelocity(velocity_);
        body->SetAngularVelocity(angular_);
    }
    hero_->bIsDoingMultiHitOnBuilding = false;
}

}  // namespace StructureHero
