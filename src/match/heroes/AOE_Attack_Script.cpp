/*
 * Drives a shock wave from launch to its return to the pool. AOE_Attack_Init arms the object and
 * marks the owner as attacking, then Update widens the circle collider frame by frame, and the
 * contacts this causes arrive in OnTriggerEnter2D, which filters them by side and cone before it
 * heals or damages. When the time is up, Update gives the object back and, if no other wave of the
 * same hero is growing, clears the owner's mark and, in live play, asks for the check that the
 * heroes are at rest.
 */
#include "match/heroes/AOE_Attack_Script.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Mathf.h"
#include "core/Quaternion.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroRestHost.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

namespace {
constexpr const char* kShockWave = "ShockWave";
}  // namespace

// A straight blend from kStartRadius to kGrowth over three seconds, of which kLifetime uses the
// first two: 65 at t = 0, about 676.7 at t = 1 and 1288.3 at t = 2.
float AOE_Attack_Script::RadiusAt(float t) {
    return t * kGrowth / 3.0f + (1.0f - t / 3.0f) * kStartRadius;
}

void AOE_Attack_Script::SetRadius(float radius) {
    if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        circle->SetRadius(radius);
    }
}

void AOE_Attack_Script::ReturnToPool() {
    // isHeal picks the pool, so it must still hold the value given at launch when the wave is
    // released.
    const int32_t category =
        isHeal ? Prefabs_Container::PREFAB_AOE_ATTACK_HEAL : Prefabs_Container::PREFAB_AOE_ATTACK;
    if (Prefabs_Container* pool = Prefabs_Container::instance.get()) {
        pool->ReleaseGO(category, gameObject());
    }
}

void AOE_Attack_Script::AOE_Attack_Init(HeroScript* owner, engine::GameObject* exclude,
                                        int32_t damage, core::Vector2 line, bool replay,
                                        bool heal) {
    // Pooled objects come back with the state of their last wave, so each field that steers this
    // one is set again here.
    isParticleInitialized = false;
    heroOwner = engine::Ref<HeroScript>(owner);
    goToExclude = engine::Ref<engine::GameObject>(exclude);
    dmgValue = damage;
    isReplay = replay;
    isHeal = heal;
    isActivated = true;
    lifeTimer = 0.0f;
    direction = line.normalized();
    if (owner != nullptr) {
        // Keeps the end-of-motion check waiting while the wave grows.
        owner->bIsDoingAOEAttack = true;
    }
    // The child is turned so that its right vector lies along the strike, which Axis later reads
    // back: a direction of (0, 1) gives 90 degrees.
    if (engine::Transform* wave = transform()->Find(kShockWave)) {
        wave->SetRotation(core::Quaternion::Euler(
            0.0f, 0.0f, std::atan2(direction.y, direction.x) * core::Mathf::Rad2Deg));
    }
    // A wave without an owner is given up here, after isHeal is set, so that it goes back to the
    // right pool.
    if (owner == nullptr) {
        isActivated = false;
        ReturnToPool();
        return;
    }
    // The wave's two seconds are fresh motion of the move that struck: counted from the launch,
    // a wave begun late in the move outlasted the watchdog's bound and was forced closed.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance();
        !replay && sync != nullptr && sync->isSamplerActive) {
        sync->Start_Sampler("AOE attack");
    }
    gameObject()->SetActive(true);
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play("AudioS Shockwave");
    }
    // The collider may still be as wide as its last wave left it, so it is brought back to the
    // starting radius.
    SetRadius(kStartRadius);
}

engine::Routine AOE_Attack_Script::Init_LastStep(engine::Ref<engine::GameObject> goParticle) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // The particle may be destroyed during the two waits, so the reference is looked up again
    // here. The flag below is set even when the particle is gone.
    if (engine::GameObject* particle = goParticle.get()) {
        particle->transform()->SetParent(transform()->parent());
        if (auto* system = particle->GetComponent<engine::ParticleSystem>()) {
            system->Play();
        }
    }
    isParticleInitialized = true;
}

void AOE_Attack_Script::Update() {
    if (!isActivated) {
        return;
    }
    if (lifeTimer <= kLifetime) {
        // The radius is taken before the timer advances, so the first frame uses 65 and no radius
        // beyond the two-second one is applied.
        SetRadius(RadiusAt(lifeTimer));
        lifeTimer += engine::Time::deltaTime();
        return;
    }
    isActivated = false;
    gameObject()->SetActive(false);
    ReturnToPool();
    lifeTimer = 0.0f;
    HeroScript* owner = heroOwner.get();
    // A hero that struck again meanwhile has another wave still growing: the move stays open
    // until the last of them has ended, or what that wave hits would fall outside the record.
    const auto growing = engine::Object::FindObjectsOfType<AOE_Attack_Script>();
    // With waves of one hero launched at 0 s and 1 s, the first ends at about 2 s and leaves the
    // owner's flag set; the second clears it at about 3 s.
    const bool anotherGrows =
        std::any_of(growing.begin(), growing.end(), [this, owner](const AOE_Attack_Script* w) {
            return w != this && w->isActivated && w->heroOwner.get() == owner;
        });
    if (owner != nullptr && !anotherGrows) {
        owner->bIsDoingAOEAttack = false;
    }
    if (!isReplay && !anotherGrows) {
        if (HeroRestHost* host = HeroRestHost::Required("AOE_Attack_Script")) {
            host->CheckAllHeroesInactive("AOE attack", false);
        }
    }
}

core::Vector2 AOE_Attack_Script::Axis() const {
    if (const engine::Transform* wave = transform()->Find(kShockWave)) {
        return core::Vector2(wave->right());
    }
    return direction;
}

bool AOE_Attack_Script::InCone(core::Vector2 offset) const {
    const core::Vector2 axis = Axis();
    // With the default 20 degrees and an axis of (1, 0), an offset of (10, 3) lies at 16.7 degrees
    // and is inside, (10, 5) at 26.6 is outside, and (-10, 3) is inside through the reversed axis.
    return core::Vector2::Angle(axis, offset) <= AOE_CONE_ANGLE_DEGREE ||
           core::Vector2::Angle(axis * -1.0f, offset) <= AOE_CONE_ANGLE_DEGREE;
}

void AOE_Attack_Script::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isReplay || other == nullptr || !other->gameObject()->CompareTag("HERO")) {
        return;
    }
    HeroScript* owner = heroOwner.get();
    HeroScript* touched = other->gameObject()->GetComponent<HeroScript>();
    if (owner == nullptr || touched == nullptr || touched->GetOwner() == owner->GetOwner() ||
        touched->gameObject() == goToExclude.get()) {
        return;
    }
    const core::Vector2 offset = core::Vector2(touched->transform()->position()) -
                                 core::Vector2(owner->transform()->position());
    // The cone is tested only at the moment of contact: a hero touched outside it isn't tested
    // again while it stays within the circle.
    if (!InCone(offset)) {
        return;
    }
    touched->set_isMoving(true);
    // A negative amount becomes 0, so damage can't turn into healing or the reverse.
    dmgValue = std::max(dmgValue, 0);
    if (isHeal) {
        touched->HealHero(dmgValue, false, false);
        return;
    }
    touched->LoseHPRecorded(dmgValue, owner, "AOE_Attack_Script",
                            core::Vector2(touched->transform()->position()));
}

void AOE_Attack_Script::Register() {
    // Only the cone's half-angle is registered; launch values come through AOE_Attack_Init.
    engine::ComponentRegistry::Register<AOE_Attack_Script>("AOE_Attack_Script")
        .Member("AOE_CONE_ANGLE_DEGREE", &AOE_Attack_Script::AOE_CONE_ANGLE_DEGREE);
}
