/*
 * Runs a structure's attack from charge to damage and plays recorded attacks back.
 * LaunchProjectile counts the shot and starts the charge; after it, mines, missiles or an item may
 * take the shot, otherwise a cannon ball flies and ShootEnnemy applies the damage on arrival. Each
 * path must give back what it added to nbAttackInProgress, because OnDead reads that counter to
 * decide when the object can go. Live hits are recorded with their damage, and the replay methods
 * apply that number instead of computing it again.
 */
#include "match/arena/TowerScript.h"

#include <algorithm>
#include <cmath>

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "core/TextForm.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/arena/ArenaHost.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerShot.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

// The role ratio table of a kind of structure; null when the server sent none.
core::TablePtr RatioTable(bool portal) {
    // A missing define and one that is not a table both give null, which callers treat as a ratio
    // of 1 or as no range.
    const char* key = portal ? "PORTAL_ATTACK_RATIO_BY_ROLE" : "TOWER_ATTACK_RATIO_BY_ROLE";
    GDDefine define;
    if (!GDDefines::instance().GetDefine(key, define) || !define.value.IsTable()) {
        return nullptr;
    }
    return GDDefines::GetHashtable(key);
}

// A ratio entry, written as text or as a number; false when it is neither.
bool ReadRatio(const core::Value& value, float& ratio) {
    if (value.IsText()) {
        return core::TryParseFloat(value.AsText(), ratio);
    }
    if (value.IsNumber()) {
        // Whole ratios (1, 2) arrive as integers, the others as floats or doubles.
        ratio = static_cast<float>(value.ToDouble());
        return true;
    }
    return false;
}

// Drops the fraction toward zero: a ratio of 1.5 on an attack of 25 gives 37, not 38.
int32_t Truncated(float ratio, int32_t attack) {
    return static_cast<int32_t>(std::trunc(ratio * static_cast<float>(attack)));
}

const GoColliderIndexed* Indexed(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<GoColliderIndexed>() : nullptr;
}

core::Vector2 Position2D(engine::GameObject* object) {
    return core::Vector2(object->transform()->position());
}

}  // namespace

void TowerScript::LaunchProjectile(engine::GameObject* hero) {
    // Leaves before the counters are raised, since no routine would be started to lower them
    // again.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // Raised before the charge begins, so a structure that falls while charging is already seen as
    // attacking. nbAttackInProgress also covers projectiles of powers and items; ownShots_ covers
    // just the shots this structure ends itself.
    ++nbAttackInProgress;
    ++ownShots_;
    // Held as a reference because the hero may be destroyed during the charge, which the routine
    // tests before firing.
    StartCoroutine(OnLaunchProjectile(engine::Ref<engine::GameObject>(hero)));
}

engine::Routine TowerScript::OnLaunchProjectile(engine::Ref<engine::GameObject> hero) {
    const float delay = MatchDefines::Float("TOWER_ATTACK_DELAY", 0.5f);
    if (auto particles = Particles_Manager::Instance()) {
        core::Vector3 at = transform()->position();
        at.y += kShotHeight;
        particles->SpawnParticle(Particles_Manager::PREF_PARTICLE_CHARGING_SHOT, delay, at,
                                 core::Quaternion::identity(), false);
    }
    // Waits frame by frame until the delay has passed; a delay of zero fires without waiting a
    // frame.
    for (float elapsed = 0.0f; elapsed < delay;) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // One unit of the counter per projectile in flight, each given back by its own end: the
    // shot's unit covers the first projectile, every further one adds its own.
    ArenaPowers& powers = ArenaPowers::Current();
    // Read once after the charge, so the three choices below agree on whose turn it is. Outside
    // the local turn no power or item fires and the shot falls through to the cannon ball.
    const bool localTurn = ArenaSession::IsLocalTurn();
    int32_t projectiles = 0;
    if (localTurn && powers.MinesActive(owner)) {
        // Mines and missiles can both fire in one shot and their counts add up. A negative count
        // is taken as none.
        projectiles += std::max(powers.ShootBombs(*this), 0);
    }
    if (localTurn && powers.MissilesLevel(owner) > 0) {
        projectiles += std::max(powers.ShootMissiles(*this, hero.get()), 0);
    }
    // Without those powers the side's bomb or missile item takes the shot.
    if (localTurn && !powers.MinesActive(owner) && powers.MissilesLevel(owner) <= 0) {
        if (ArenaHost* host = ArenaHost::Required("TowerScript")) {
            projectiles += std::max(host->ShootWithStructureItem(*this, hero.get()), 0);
        }
    }
    // From here the shot's unit is the first projectile's, or this tower's own to give back.
    --ownShots_;
    if (projectiles > 0) {
        // The shot already holds one unit, so three projectiles add two and their three ends bring
        // the counter back to where it was.
        nbAttackInProgress += projectiles - 1;
        co_return;
    }
    // The hero must still be in range after the charge; one that left or vanished costs the
    // structure its shot, and the unit is given back at once.
    if (hero && IsNearby(hero.get())) {
        // Shows the ball only. It may decline to show one, for example for a hidden hero, while
        // the hit in ShootEnnemy still follows.
        SpawnBullet(hero.get());
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            sync->AddCollisionInfo_Sampler(this, Indexed(hero.get()), Position2D(hero.get()),
                                           MoveRecordFormat::CollisionType::TOWERTARGETING_HERO);
        }
        // Taken again for the flight; the delayed end inside ShootEnnemy gives it back.
        ++ownShots_;
        StartCoroutine(ShootEnnemy(hero));
    } else {
        OnEndAttack();
    }
}

engine::Routine TowerScript::ShootEnnemy(engine::Ref<engine::GameObject> hero) {
    co_await engine::WaitForSeconds(MatchDefines::Float("TOWER_ATTACK_DURATION", 1.0f));
    // Started before the target is checked, so the attack ends and the counters come down even
    // when the hero is gone and the routine returns early.
    StartCoroutine([](engine::Ref<TowerScript> self) -> engine::Routine {
        co_await engine::WaitForSeconds(kEndAttackDelay);
        if (self) {
            --self->ownShots_;
            self->OnEndAttack();
        }
    }(engine::Ref<TowerScript>(this)));
    HeroScript* target = hero ? StructureHero::FromObject(hero.get()) : nullptr;
    // A hero that fell during the flight loses nothing here; recorded, the hit would land in
    // playback, which gives a returning hero its life back at once.
    if (target == nullptr || !StructureHero::CanLoseLife(*target)) {
        co_return;
    }
    // Computed once and used for both the life loss and the record, so playback takes exactly the
    // same amount.
    const int32_t d = Attack(target);
    if (auto particles = Particles_Manager::Instance()) {
        particles->SpawnParticle(Particles_Manager::PARTICLE_CANNON_BALL_BLAST,
                                 hero->transform()->position());
    }
    StructureHero::LoseHP(*target, d, "ShootEnnemy");
    ArenaSession::PlaySound("AudioS HeroHitByMissile");
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->AddCollisionInfo_Sampler(this, target, Position2D(hero.get()),
                                       MoveRecordFormat::CollisionType::TOWERSHOOT_HERO,
                                       ArenaSession::DamageArgs(d));
    }
}

void TowerScript::SpawnBullet(engine::GameObject* heroObject) {
    HeroScript* hero = StructureHero::FromObject(heroObject);
    // A hero of the other side hidden in a bush gets no visible ball, which would give its
    // position away.
    if (hero == nullptr || StructureHero::IsDead(*hero) ||
        (hero->isInBush && hero->owner != ArenaSession::LocalSide())) {
        return;
    }
    auto particles = Particles_Manager::Instance();
    if (!particles) {
        return;
    }
    core::Vector3 start = transform()->position();
    // Towers fire from their Image child, portals from their own position; both are raised by
    // kShotHeight.
    if (!IsPortal()) {
        if (engine::Transform* image = transform()->Find("Image")) {
            start = image->position();
        }
    }
    start.y += kShotHeight;
    engine::GameObject* ball = particles->SpawnParticle(
        Particles_Manager::PARTICLE_TOWER_CANNON_BALL, start, core::Quaternion::identity(), true);
    if (ball != nullptr) {
        if (auto* bullet = ball->GetComponent<Tower_Bullet>()) {
            bullet->InitBullet(heroObject);
        }
    }
    ArenaSession::PlaySound("AudioS Missile");
}

void TowerScript::OnEndAttack() {
    // Kept at zero or above, so an extra end cannot make the counter negative and cancel out a
    // later shot.
    nbAttackInProgress = std::max(0, nbAttackInProgress - 1);
    if (PlayerControl* control = PlayerControl::Instance()) {
        // Asked after every ended attack, even if others are still running.
        control->CheckAllHeroesInactive("Tower - OnEndAttack", false);
    }
}

int32_t TowerScript::Attack(HeroScript* hero) const {
    // Without a hero the tower table is used with the role named default, even for a portal.
    const core::TablePtr table = RatioTable(hero != nullptr && IsPortal());
    float ratio = 1.0f;
    if (table) {
        const std::string role = hero != nullptr ? hero->role : std::string("default");
        const core::Value* entry = table->Find(std::string_view(role));
        if (entry == nullptr || !ReadRatio(*entry, ratio)) {
            // A missing role or an unreadable entry falls back to the plain base attack.
            ratio = 1.0f;
        }
    }
    int32_t result = Truncated(ratio, baseAttack);
    if (ArenaPowers::Current().CatalystUpgrade(owner) >= 1) {
        // Added after the ratio, so the bonus is the same for every role: with a base of 25 and a
        // ratio of 1.5, the total is 37 plus the bonus.
        result += AttackGrantedByCatalyst;
    }
    return result;
}

// Sets the base and derives the lowest and highest damage over all roles, without the catalyst
// bonus. With a base of 10, ratios of 0.5, 1 and 2 would give a range of 5 to 20. Without a table
// the range is left as it was.
void TowerScript::SetAttack() {
    baseAttack = kBaseAttack;
    const core::TablePtr table = RatioTable(IsPortal());
    if (!table) {
        return;
    }
    for (const auto& [key, value] : *table) {
        float ratio = 0.0f;
        if (!ReadRatio(value, ratio)) {
            continue;
        }
        const int32_t x = Truncated(ratio, kBaseAttack);
        // -1 means not set yet, so the first readable entry fills both ends.
        if (minAttack == -1 || minAttack > x) {
            minAttack = x;
        }
        if (maxAttack == -1 || maxAttack < x) {
            maxAttack = x;
        }
    }
}

bool TowerScript::IsNearby(const engine::GameObject* hero) const {
    return std::any_of(
        nearbyEnemyColliders.begin(), nearbyEnemyColliders.end(),
        [hero](const engine::Ref<engine::GameObject>& h) { return h.get() == hero; });
}

void TowerScript::AddAtNearbyList(engine::GameObject* hero) {
    // A hero with several colliders can enter more than once, so it is listed once.
    if (hero != nullptr && !IsNearby(hero)) {
        nearbyEnemyColliders.emplace_back(hero);
    }
}

void TowerScript::RemoveAtNearbyList(engine::GameObject* hero) {
    auto& list = nearbyEnemyColliders;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [hero](const engine::Ref<engine::GameObject>& h) {
                                  // References whose hero has been destroyed are swept out along
                                  // with the one that leaves.
                                  return !h || h.get() == hero;
                              }),
               list.end());
}

namespace {

// Null when there is no synchronizer or when no collider is known under the recorded id.
engine::GameObject* RecordTarget(const MoveRecordFormat::CollisionInfo& record) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    GoColliderIndexed* target = sync != nullptr ? sync->GetCollider(record.idTarget) : nullptr;
    return target != nullptr ? target->gameObject() : nullptr;
}

}  // namespace

// Plays the ball alone; the life loss comes from its own record through
// OnReplaySimulation_ShootEnnemy.
void TowerScript::OnReplaySimulation_LaunchProjectile(
    const MoveRecordFormat::CollisionInfo& record) {
    if (engine::GameObject* target = RecordTarget(record)) {
        SpawnBullet(target);
    }
}

void TowerScript::OnReplaySimulation_ShootEnnemy(const MoveRecordFormat::CollisionInfo& record) {
    engine::GameObject* target = RecordTarget(record);
    HeroScript* hero = StructureHero::FromObject(target);
    int32_t damage = 0;
    // A record without readable damage is dropped whole, with no blast, sound or loss.
    if (hero == nullptr || !ArenaSession::RecordedDamage(record, damage)) {
        return;
    }
    if (auto particles = Particles_Manager::Instance()) {
        particles->SpawnParticle(Particles_Manager::PARTICLE_CANNON_BALL_BLAST,
                                 target->transform()->position());
    }
    StructureHero::LoseHP(*hero, damage, "OnReplaySimulation_ShootEnnemy");
    ArenaSession::PlaySound("AudioS HeroHitByMissile");
}

void TowerScript::OnReplayDamageToHero(const MoveRecordFormat::CollisionInfo& record) {
    // Accepts this one record type and ignores others, so it can be handed a record without
    // sorting first.
    if (record.type != MoveRecordFormat::CollisionType::TOWER_DAMAGE_TO_HERO) {
        return;
    }
    HeroScript* hero = StructureHero::FromObject(RecordTarget(record));
    int32_t damage = 0;
    if (hero == nullptr || !ArenaSession::RecordedDamage(record, damage)) {
        return;
    }
    StructureHero::LoseHP(*hero, damage, "TOWER_DAMAGE_TO_HERO");
    ArenaSession::PlaySound("AudioS HeroHitByMissile");
}
