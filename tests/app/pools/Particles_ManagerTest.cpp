/*
 * Drives the shipped Particles_Manager through spawning, parking, reuse and eviction on a manual
 * clock. A spawn takes a parked effect of its key, or builds one when none is parked, and puts it
 * under the active container. Parking moves the effect to the other container, raises count and
 * appends its key to poolIndex, so the index lists parked keys from oldest to newest. The tests
 * read these fields directly and keep the limit at 2, so that a third parked effect already passes
 * it.
 */
#include "app/pools/Particles_Manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/LocalPlayerSide.h"
#include "app/pools/PoolTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"

namespace {

using engine::GameObject;
using engine::Ref;
using M = Particles_Manager;

const core::Vector3 kPos{1.0f, 2.0f, 0.0f};
const core::Quaternion kRot = core::Quaternion::Euler(0.0f, 0.0f, 30.0f);

class Particles_ManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPoolAndSoundComponents();
        RegisterEffectComponents();  // the pools' trails and followers
        pooltest::LoadPoolDefines(2, 2);
        // Player 2 is the default because the main spawn replaces the rotation for player 1, which
        // would hide the kRot a test passes in.
        SetSide(LocalPlayerSide::PLAYER_2);
    }
    static void SetSide(int32_t side) {
        // The lambda holds its own copy of side, so the answer stays the same until the next
        // SetSide.
        LocalPlayerSide::SetSource([side] { return side; });
    }
    M& MakeManager() {
        GameObject* go = engine::Instantiate("particles/Particles_Manager");
        // The frame gives the component its start-up before a test uses it.
        Frames(1);
        return *go->GetComponent<M>();
    }
    // The last argument marks the effect as looping: no timer parks it, so the test decides when
    // it is released.
    GameObject* Looping(M& m, int32_t key) { return m.SpawnParticle(key, kPos, kRot, true); }
};

TEST_F(Particles_ManagerTest, ASpawnFromAnEmptyPoolInstantiatesAndPlays) {
    M& m = MakeManager();
    EXPECT_EQ(M::Instance(), &m);
    EXPECT_EQ(m.countMax, 2);
    GameObject* effect = m.SpawnParticle(M::PARTICLE_HIT, kPos, kRot, false);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "pref_particleHit");
    EXPECT_EQ(effect->transform()->parent(), m.transform_ParticlesContainer.get());
    EXPECT_EQ(effect->transform()->position(), kPos);
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    // Both count and poolIndex describe parked effects, so one that is in play leaves them
    // untouched.
    EXPECT_EQ(m.count, 0);
    EXPECT_TRUE(m.poolIndex.empty());
}

TEST_F(Particles_ManagerTest, AOneShotParksItselfAfterItsPlayTimeInGameTime) {
    M& m = MakeManager();
    GameObject* effect = m.SpawnParticle(M::PARTICLE_HIT, kPos);  // the template plays 1 s
    // At half speed the play time of 1 s takes 2 s of the clock: after 1.9 s only 0.95 s of game
    // time have passed, after 2.1 s it is 1.05 s and the effect is parked.
    engine::Time::SetTimeScale(0.5f);
    Advance(1.9);
    EXPECT_EQ(effect->transform()->parent(), m.transform_ParticlesContainer.get());
    Advance(0.2);
    EXPECT_EQ(effect->transform()->parent(), m.transform_DesactivateParticlesContainer.get());
    EXPECT_EQ(effect->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    EXPECT_EQ(m.count, 1);
    EXPECT_EQ(m.poolIndex, std::vector<int32_t>{M::PARTICLE_HIT});
}

TEST_F(Particles_ManagerTest, APlayTimeOfZeroParksAtTheNextFrame) {
    M& m = MakeManager();
    // Even a duration of zero does not park inside the call, so the caller can still use the
    // returned effect during this frame.
    GameObject* effect = m.SpawnParticle(M::PARTICLE_HIT, 0.0f, kPos, kRot, false);
    EXPECT_EQ(m.count, 0);
    Frames(1);
    EXPECT_EQ(effect->transform()->parent(), m.transform_DesactivateParticlesContainer.get());
    EXPECT_EQ(m.count, 1);
}

TEST_F(Particles_ManagerTest, OnlyTheMainSpawnTurnsEffectsForPlayerOne) {
    // For player 1 the main spawn sets z to 180 instead of adding a half turn to the 30 degrees
    // passed in, which would give 210. The overload with a duration keeps 30 for both sides.
    struct Case {
        int32_t side;
        bool explicitDuration;
        float expectedZ;
    };
    for (const Case c : {Case{LocalPlayerSide::PLAYER_1, false, 180.0f},
                         Case{LocalPlayerSide::PLAYER_2, false, 30.0f},
                         Case{LocalPlayerSide::PLAYER_1, true, 30.0f},
                         Case{LocalPlayerSide::PLAYER_2, true, 30.0f}}) {
        SCOPED_TRACE(::testing::Message()
                     << "side " << c.side << " duration " << c.explicitDuration);
        SetSide(c.side);
        M& m = MakeManager();
        GameObject* effect = c.explicitDuration
                                 ? m.SpawnParticle(M::PARTICLE_SPARK, 1.0f, kPos, kRot, true)
                                 : m.SpawnParticle(M::PARTICLE_SPARK, kPos, kRot, true);
        const core::Vector3 euler = effect->transform()->eulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, c.expectedZ, 1e-3f);
        // Removed at once, so that the next case starts with no earlier manager alive.
        engine::DestroyImmediate(m.gameObject());
    }
}

TEST_F(Particles_ManagerTest, PastTheLimitTheOldestParkedEffectOfAnyKeyGoes) {
    M& m = MakeManager();
    // Refs are needed here because e1 gets destroyed: a Ref then reads as empty, whereas a raw
    // pointer would dangle.
    Ref<GameObject> e1 = Looping(m, 14);
    Ref<GameObject> e2 = Looping(m, 15);
    Ref<GameObject> e3 = Looping(m, 14);
    m.ReleaseParticle(14, e1);
    m.ReleaseParticle(15, e2);
    // The index now reads 14, 15, 14 with a limit of 2. Its first entry names key 14, whose oldest
    // parked effect is e1, so e1 goes and 15, 14 remain.
    m.ReleaseParticle(14, e3);
    Frames(1);
    EXPECT_FALSE(e1);
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.poolIndex, (std::vector<int32_t>{15, 14}));
    ASSERT_EQ(m.pool.at(14).size(), 1u);
    EXPECT_EQ(m.pool.at(14).front(), e3.get());
    ASSERT_EQ(m.pool.at(15).size(), 1u);
    EXPECT_EQ(m.pool.at(15).front(), e2.get());
}

TEST_F(Particles_ManagerTest, ASpawnTakesTheOldestOfItsKeyAndItsFirstIndexEntry) {
    M& m = MakeManager();
    GameObject* e1 = Looping(m, 14);
    GameObject* e2 = Looping(m, 15);
    m.ReleaseParticle(14, e1);
    m.ReleaseParticle(15, e2);
    // The take removes the first 14 from the index 14, 15 and gives the reused effect its new
    // pose, parent and a fresh start.
    GameObject* again = m.SpawnParticle(14, {5.0f, 5.0f, 0.0f}, kRot, true);
    EXPECT_EQ(again, e1);
    EXPECT_EQ(again->transform()->parent(), m.transform_ParticlesContainer.get());
    EXPECT_EQ(again->transform()->position(), core::Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_TRUE(again->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(m.poolIndex, std::vector<int32_t>{15});
    EXPECT_EQ(m.count, 1);
}

TEST_F(Particles_ManagerTest, ALoopingEffectStaysUntilItsOwnerReleasesIt) {
    M& m = MakeManager();
    GameObject* effect = Looping(m, M::PARTICLE_HERO_TRAIL);
    Advance(10.0);
    EXPECT_EQ(effect->transform()->parent(), m.transform_ParticlesContainer.get());
    EXPECT_EQ(m.count, 0);
    m.ReleaseParticle(M::PARTICLE_HERO_TRAIL, effect);
    EXPECT_EQ(effect->transform()->parent(), m.transform_DesactivateParticlesContainer.get());
}

TEST_F(Particles_ManagerTest, AParkedEffectDestroyedElsewhereMakesTheSpawnReturnNull) {
    M& m = MakeManager();
    GameObject* effect = Looping(m, 14);
    m.ReleaseParticle(14, effect);
    // The pool still lists the destroyed effect. The next spawn uses up that entry, lowers count
    // and returns null, so callers must be ready for null even with a valid key.
    engine::DestroyImmediate(effect);
    EXPECT_EQ(Looping(m, 14), nullptr);
    EXPECT_EQ(m.count, 0);
    EXPECT_TRUE(m.poolIndex.empty());
    EXPECT_NE(Looping(m, 14), nullptr) << "the next spawn instantiates again";
}

TEST_F(Particles_ManagerTest, CallerErrorsAreRefusedWithoutChangingThePool) {
    M& m = MakeManager();
    GameObject* stray = GameObject::Create("Stray");
    // Nothing was spawned under this key. The refusal comes before the object is moved or counted,
    // as the checks below show.
    EXPECT_THROW(m.ReleaseParticle(M::PARTICLE_BOMB, stray), std::out_of_range);
    EXPECT_EQ(m.count, 0);
    EXPECT_TRUE(m.poolIndex.empty());
    EXPECT_EQ(stray->transform()->parent(), nullptr);
    // Valid keys run from 0 to kParticleCount - 1.
    EXPECT_THROW(m.SpawnParticle(M::kParticleCount), std::out_of_range);
    EXPECT_THROW(m.SpawnParticle(-1), std::out_of_range);
    m.ReleaseParticle(M::PARTICLE_BOMB, nullptr);  // ignored
}

TEST_F(Particles_ManagerTest, RotateSetsTheSmallestStartRotationAndPlayTimeReadsTheDuration) {
    M& m = MakeManager();
    GameObject* effect = Looping(m, M::PARTICLE_HIT);
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    particles->main.startRotation = engine::MinMax(0.0f, 6.0f);
    // Rotate takes degrees and stores radians: 90 becomes 1.5707964, half of pi. It changes the
    // lower bound and leaves the upper one at 6.
    M::Rotate(effect, 90.0f);
    EXPECT_NEAR(particles->main.startRotation.min, 1.5707964f, 1e-6f);
    EXPECT_FLOAT_EQ(particles->main.startRotation.max, 6.0f);
    M::Rotate(nullptr, 10.0f);

    particles->main.duration = 2.5f;
    EXPECT_FLOAT_EQ(M::PlayTime(*effect), 2.5f);
    // An object without a particle system has a play time of 0 rather than being an error.
    EXPECT_FLOAT_EQ(M::PlayTime(*GameObject::Create("No particles")), 0.0f);
}

}  // namespace
