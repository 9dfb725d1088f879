/*
 * Spawns particle effects and reuses finished ones. Spawn takes a parked effect of the wanted
 * category or instantiates a new one, plays it and, unless it loops, starts a coroutine that hands
 * it to ReleaseParticle after its play time. Parked effects sit in one list per category, while
 * poolIndex records the categories in parking order across all lists and count holds the total.
 * These three must change together under the lock, because TrimOldest relies on them to find the
 * oldest parked effect once the limit is passed.
 */
#include "app/pools/Particles_Manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/Defines.h"
#include "app/LocalPlayerSide.h"
#include "core/Mathf.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"

engine::Ref<Particles_Manager> Particles_Manager::instance;

void Particles_Manager::Start() {
    static const bool registered = [] {
        core::Statics::Register("Particles_Manager::instance",
                                [] { Particles_Manager::instance.reset(); });
        return true;
    }();
    (void)registered;
    instance = this;
    count = 0;
    poolIndex.clear();
    // Both limits must exist; the second is the one kept.
    (void)Defines::GetInt("POOL_PARTICLES_MAX_OBJECTS");
    countMax = Defines::GetInt("POOL_PARTICLES_MAX_OBJECTS_ANDROID");
    // Template reads this copy, so a slot changed later has no effect until Start runs again.
    prefabs.assign(prefabSlots.begin(), prefabSlots.end());
}

void Particles_Manager::OnDestroy() {
    if (instance == this)
        instance.reset();
}

const std::string& Particles_Manager::Template(int32_t category) const {
    if (category < 0 || static_cast<size_t>(category) >= prefabs.size()) {
        throw std::out_of_range("Particles_Manager: no template for key " +
                                std::to_string(category));
    }
    return prefabs[static_cast<size_t>(category)];
}

// Removes one entry, not all of that category. The earliest one belongs to the front of the
// category's list, since both are filled at the back, so callers pair this with taking that front
// effect.
void Particles_Manager::RemoveFirstIndex(int32_t category) {
    const auto it = std::find(poolIndex.begin(), poolIndex.end(), category);
    if (it != poolIndex.end())
        poolIndex.erase(it);
}

// This form and the shorter ones that call it play for the effect's own duration and allow the
// turn for player 1.
engine::GameObject* Particles_Manager::SpawnParticle(int32_t category,
                                                     const core::Vector3& position,
                                                     const core::Quaternion& rotation, bool loop) {
    return Spawn(category, position, rotation, loop, true, std::nullopt);
}

engine::GameObject* Particles_Manager::SpawnParticle(int32_t category,
                                                     const core::Vector3& position) {
    return SpawnParticle(category, position, core::Quaternion::Identity(), false);
}

engine::GameObject* Particles_Manager::SpawnParticle(int32_t category) {
    return SpawnParticle(category, core::Vector3(0.0f, 0.0f, 0.0f), core::Quaternion::Identity(),
                         false);
}

// With an explicit duration the caller's rotation is kept on both sides, because the turn is
// switched off.
engine::GameObject* Particles_Manager::SpawnParticle(int32_t category, float duration,
                                                     const core::Vector3& position,
                                                     const core::Quaternion& rotation, bool loop) {
    return Spawn(category, position, rotation, loop, false, duration);
}

engine::GameObject* Particles_Manager::Spawn(int32_t category, const core::Vector3& position,
                                             core::Quaternion rotation, bool loop,
                                             bool turnForPlayer1, std::optional<float> duration) {
    engine::GameObject* effect = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(lockOject);
        // operator[] creates the category's list on first use, and ReleaseParticle later depends
        // on finding it.
        auto& list = pool[category];
        // The turn replaces the caller's rotation and is not added to it: a request for 90 degrees
        // about z also ends at 180.
        if (turnForPlayer1 && LocalPlayerSide::Get() == LocalPlayerSide::PLAYER_1)
            rotation = core::Quaternion::Euler(0.0f, 0.0f, 180.0f);
        if (!list.empty()) {
            // The front is the effect parked longest. Its pointer is read before pop_front removes
            // the entry that holds it.
            effect = list.front().get();
            list.pop_front();
            if (effect != nullptr) {
                effect->SetActive(true);
                effect->transform()->SetPosition(position);
                effect->transform()->SetRotation(rotation);
            }
            // A parked effect destroyed elsewhere still counts as taken.
            RemoveFirstIndex(category);
            --count;
        } else {
            effect = engine::Instantiate(Template(category), position, rotation);
        }
    }
    // Reached when the parked effect had already been destroyed. No new one is made in its place,
    // so callers must be ready for null.
    if (effect == nullptr)
        return nullptr;
    effect->transform()->SetParent(transform_ParticlesContainer.get(), true);
    const float playTime = duration ? *duration : PlayTime(*effect);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->Play();
    // A looping effect gets no timed release: it plays on until the caller passes it to
    // ReleaseParticle.
    if (!loop)
        StartCoroutine(ReleaseAfter(category, engine::Ref<engine::GameObject>(effect), playTime));
    return effect;
}

// An effect without a particle system on its own object gets 0 seconds, so a spawn that does not
// loop schedules its release with no play time.
float Particles_Manager::PlayTime(const engine::GameObject& effect) {
    // Our particle systems are their own emitters: the main module's duration is the play time.
    if (const auto* particles = effect.GetComponent<engine::ParticleSystem>())
        return particles->main.duration;
    return 0.0f;
}

// The parameters are taken by value because a coroutine keeps its own copies across the wait;
// references could outlive what they refer to. The Ref also makes it possible to notice that the
// effect was destroyed.
engine::Routine Particles_Manager::ReleaseAfter(int32_t category,
                                                engine::Ref<engine::GameObject> effect,
                                                float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Destroyed meanwhile (by its scene or by other code): nothing is left to park.
    if (effect)
        ReleaseParticle(category, effect.get());
}

void Particles_Manager::ReleaseParticle(int32_t category, engine::GameObject* particleToRelease) {
    if (particleToRelease == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(lockOject);
    // find is used instead of operator[] so that a category with no list is reported and not
    // silently created.
    const auto found = pool.find(category);
    if (found == pool.end()) {
        throw std::out_of_range("Particles_Manager: key " + std::to_string(category) +
                                " was never spawned");
    }
    // One entry in the list, one in poolIndex and one in count describe the same parked effect;
    // Spawn and TrimOldest undo all three.
    found->second.emplace_back(particleToRelease);
    poolIndex.push_back(category);
    ++count;
    if (auto* particles = particleToRelease->GetComponent<engine::ParticleSystem>())
        particles->Clear();
    // Parked effects stay active: the parking container keeps them out of view, and a spawn
    // activates what it takes anyway.
    particleToRelease->transform()->SetParent(transform_DesactivateParticlesContainer.get(), true);
    // A release adds one effect, so removing one is enough to get back to the limit.
    if (count > countMax)
        TrimOldest();
}

// Called with the lock held. With a limit of 2 and poolIndex 5, 3, 5, the front effect of list 5
// is destroyed and the first 5 removed, leaving 3, 5 and a count of 2.
void Particles_Manager::TrimOldest() {
    if (poolIndex.empty())
        return;
    const int32_t oldestKey = poolIndex.front();
    auto& list = pool[oldestKey];
    // The index entry and the count are dropped even if the list is empty, so the bookkeeping
    // still moves on.
    if (!list.empty()) {
        engine::Destroy(list.front().get());
        list.pop_front();
    }
    RemoveFirstIndex(oldestKey);
    --count;
}

// Takes degrees and stores radians: 90 becomes about 1.571. Only the lower bound of the start
// rotation is written, and an object without a particle system is left alone.
void Particles_Manager::Rotate(engine::GameObject* particle, float angle) {
    if (particle == nullptr)
        return;
    if (auto* particles = particle->GetComponent<engine::ParticleSystem>())
        particles->main.startRotation.min = angle * core::Mathf::Deg2Rad;
}
