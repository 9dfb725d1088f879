/*
 * Builds the shipped pool, particle and sound objects with their component types registered, and
 * checks that the code's keys and names agree with that content. A key without a template or a
 * sound without a clip shows up here instead of in a match. The later tests follow two static
 * entry points, PopupSounds and EffectPool, first without the manager behind them and then with
 * it.
 */
#include "app/pools/PoolComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pictures/PictureComponents.h"
#include "app/pools/EffectPool.h"
#include "app/pools/Particles_Manager.h"
#include "app/pools/PoolTestSupport.h"
#include "app/pools/PopupSounds.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/MatchEntry.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"
#include "ui/effects/TrailParticles.h"

namespace {

using engine::GameObject;

// Registration has to come before the first Instantiate, because the templates are built from the
// component types known by then.
class PoolComponentsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPoolAndSoundComponents();
        // The tap circle and the flashes of the spells are UI images that follow an object.
        engine::RegisterUIComponents();
        RegisterEffectComponents();
        // The match's pooled objects (loot, souls, spikes, respawn checkers) carry its
        // components and triggers.
        engine::RegisterPhysicsComponents();
        RegisterMatchComponents();
        // The camouflage's disguise is a downloaded picture.
        RegisterPictureComponents();
        // The limits are far above what a test here parks, so no effect or object is discarded
        // while it is being checked.
        pooltest::LoadPoolDefines(500, 500);
    }
};

TEST_F(PoolComponentsTest, EveryKeyOfTheShippedPoolsHasATemplateThatBuilds) {
    GameObject* poolObject = engine::Instantiate("pools/Prefabs_Container");
    GameObject* particlesObject = engine::Instantiate("particles/Particles_Manager");
    // Both managers are started by this frame; the template list used below is filled at start-up.
    Frames(1);
    auto& pool = *poolObject->GetComponent<Prefabs_Container>();
    auto& particles = *particlesObject->GetComponent<Particles_Manager>();
    // Nothing is released inside the loop, so each key has to build its object from its own
    // template.
    for (int32_t key = 0; key < Prefabs_Container::kPrefabCount; ++key) {
        GameObject* go = pool.GetGO(key, {}, core::Quaternion::Identity());
        ASSERT_NE(go, nullptr) << key;
        // The path is the folder plus the slot name, so a slot called prefab_AOEAttack must give
        // pools/prefab_AOEAttack.
        EXPECT_EQ(pool.prefabs[static_cast<size_t>(key)],
                  "pools/" + std::string(Prefabs_Container::SlotNames()[static_cast<size_t>(key)]));
    }
    for (int32_t key = 0; key < Particles_Manager::kParticleCount; ++key) {
        // No frame passes between the spawns, so none of these effects is parked and handed out
        // for another key.
        GameObject* effect = particles.SpawnParticle(key);
        ASSERT_NE(effect, nullptr) << key;
        EXPECT_NE(effect->GetComponent<engine::ParticleSystem>(), nullptr) << key;
    }
    // The two trails move by themselves and go back to the template pool.
    GameObject* trail =
        pool.GetGO(Prefabs_Container::PARTICLE_HERO_RED_TRAIL, {}, core::Quaternion::Identity());
    EXPECT_NE(trail->GetComponent<TrailParticles>(), nullptr);
    // The loop above would also pass with two slot names swapped, since it checks that something
    // builds. These two entries tie a key to its exact name.
    EXPECT_EQ(Particles_Manager::SlotNames()[Particles_Manager::PARTICLE_SPARK], "prefab_Sparks");
    EXPECT_EQ(Particles_Manager::SlotNames()
                  [Particles_Manager::PARTICLE_SPELL_BOUNCY_HEALING_BALL_IMPACT],
              "pref_particleSpellBouncyHealingBallImpact");
}

TEST_F(PoolComponentsTest, TheShippedSoundsHoldEveryNamedSound) {
    // The returned object is not needed: FindSound is static and reaches the manager without it.
    engine::Instantiate("sounds/SoundManager");
    // The lookup goes by the exact text, spaces included, as in "AudioS Power Up".
    for (const char* name : {"AudioS Anchor",
                             "AudioS BigExplosion",
                             "AudioS Bomb",
                             "AudioS Boost",
                             "AudioS BuffToBase",
                             "AudioS ChampionSelect",
                             "AudioS ChestReward",
                             "AudioS Crystal",
                             "AudioS Death",
                             "AudioS EndTurn",
                             "AudioS EnemySelection",
                             "AudioS Fail",
                             "AudioS Fog",
                             "AudioS FriendHit",
                             "AudioS Gold",
                             "AudioS GoldDropped",
                             "AudioS GoldGathered",
                             "AudioS HeroCollision",
                             "AudioS HeroHitByMissile",
                             "AudioS HeroSelection",
                             "AudioS ItemEject",
                             "AudioS Keys",
                             "AudioS LoseJingle",
                             "AudioS MachineGun",
                             "AudioS MainMenu",
                             "AudioS Missile",
                             "AudioS Music",
                             "AudioS MusicRewards",
                             "AudioS NewReward",
                             "AudioS OctopusArrive",
                             "AudioS OctopusHit",
                             "AudioS Plop",
                             "AudioS Power Up",
                             "AudioS QTE",
                             "AudioS Respawn",
                             "AudioS RollingBall",
                             "AudioS Shockwave",
                             "AudioS SimpleReward",
                             "AudioS Skip",
                             "AudioS Skull",
                             "AudioS Slash",
                             "AudioS Slider",
                             "AudioS Small Explosion",
                             "AudioS Tap",
                             "AudioS Timer",
                             "AudioS TowerDestroy",
                             "AudioS TowerHit",
                             "AudioS TowerZap",
                             "AudioS UIExit",
                             "AudioS Whip",
                             "AudioS WinJingle"}) {
        engine::AudioSource* source = QGSoundManager::FindSound(name);
        // These two checks are ASSERTs because the lines after them go through source and its
        // clip; going on with a null would crash the whole run.
        ASSERT_NE(source, nullptr) << name;
        ASSERT_TRUE(source->clip) << name;
        EXPECT_GT(source->clip->length(), 0.0f) << name;
        // A source that plays on awake would sound as soon as the manager is created, without
        // anyone asking for it.
        EXPECT_FALSE(source->playOnAwake) << name;
    }
}

TEST_F(PoolComponentsTest, PopupSoundsPlayThroughTheSoundManager) {
    {
        // The inner block ends the capture before a manager exists. Without one, Play leaves a
        // note at Info level and does nothing worse, so popups can be used alone.
        core::LogCapture capture;
        PopupSounds::Current().Play("AudioS Tap");
        EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "no sound manager"));
    }
    engine::Instantiate("sounds/SoundManager");
    PopupSounds::Current().Play("AudioS Tap");
    // The count is 1 after two calls of Play, because the first had no manager to count it.
    EXPECT_EQ(QGSoundManager::instance()->audioCounters.at("AudioS Tap"), 1);
    EXPECT_TRUE(QGSoundManager::FindSound("AudioS Tap")->isPlaying());
}

TEST_F(PoolComponentsTest, PooledEffectsGoBackToTheTemplatePoolOfTheMatch) {
    // This part has to run before the pool is created: with a pool present, ReleaseGO parks the
    // object instead of switching it off.
    GameObject* loose = GameObject::Create("Loose");
    EffectPool::ReleaseGO(loose, Prefabs_Container::PARTICLE_HERO_BLUE_TRAIL);
    EXPECT_FALSE(loose->activeSelf()) << "without a match pool the object is switched off";

    GameObject* poolObject = engine::Instantiate("pools/Prefabs_Container");
    Frames(1);
    auto& pool = *poolObject->GetComponent<Prefabs_Container>();
    GameObject* trail =
        pool.GetGO(Prefabs_Container::PARTICLE_HERO_BLUE_TRAIL, {}, core::Quaternion::Identity());
    EffectPool::ReleaseGO(trail, Prefabs_Container::PARTICLE_HERO_BLUE_TRAIL);
    // The move to the parking container happens inside the release, without waiting for a frame.
    EXPECT_EQ(trail->transform()->parent(), pool.transform_DesactivatePrefabsContainer.get());
    // Filing follows at the end of the frame, and count rises with it.
    Frames(1);
    EXPECT_EQ(pool.count, 1);
    // Getting the same object back proves that it was filed under the key it was released with.
    EXPECT_EQ(
        pool.GetGO(Prefabs_Container::PARTICLE_HERO_BLUE_TRAIL, {}, core::Quaternion::Identity()),
        trail);
}

}  // namespace
