/*
 * Follows pooled objects through Prefabs_Container: take, release, filing at the end of the frame,
 * reuse and purge. A release parks the object at once but makes it available only when the frame
 * ends, so most tests step a frame before they look at count or pool. Counted keys share one
 * limit, and passing it purges their parked objects; persistent keys stay outside both the count
 * and the purge. PooledRef handles add a check per use, so that an old holder cannot reach an
 * object that has gone to someone else.
 */
#include "app/pools/Prefabs_Container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/pools/PoolTestSupport.h"
#include "app/pools/SynchronizedObjects.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Instantiate.h"
#include "match/api/MatchEntry.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"

namespace {

using engine::GameObject;
using engine::Ref;
using P = Prefabs_Container;

// Both values differ from the origin and the identity, so a take that fails to place its object is
// noticed.
const core::Vector3 kSpawnPos{3.0f, -2.0f, 0.0f};
const core::Quaternion kSpawnRot = core::Quaternion::Euler(0.0f, 0.0f, 45.0f);

class Prefabs_ContainerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPoolAndSoundComponents();
        RegisterEffectComponents();  // the pools' trails and followers
        // The match's pooled objects (loot, souls, spikes, respawn checkers) carry its
        // components and triggers.
        engine::RegisterPhysicsComponents();
        RegisterMatchComponents();
        // Must come before MakePool, as the pool reads its limit once it starts. With 2, the third
        // counted release triggers a purge.
        pooltest::LoadPoolDefines(2, 2);
    }

    // The shipped pool object, started.
    P& MakePool() {
        GameObject* go = engine::Instantiate("pools/Prefabs_Container");
        Frames(1);
        return *go->GetComponent<P>();
    }
    // Releases and lets the frame end, which files the object.
    void ReleaseNow(P& pool, int32_t category, GameObject* go) {
        pool.ReleaseGO(category, go);
        Frames(1);
    }
    GameObject* Fresh(P& pool, int32_t category) {
        return pool.GetGO(category, kSpawnPos, kSpawnRot);
    }
    engine::Transform* Parking(P& pool) { return pool.transform_DesactivatePrefabsContainer; }
};

TEST_F(Prefabs_ContainerTest, StartReadsTheKeptLimitAndBuildsTheTemplateList) {
    P& pool = MakePool();
    EXPECT_EQ(P::Instance(), &pool);
    EXPECT_EQ(pool.countMax, 2);
    EXPECT_EQ(pool.count, 0);
    // One template for each key, so the last valid key is 154.
    ASSERT_EQ(pool.prefabs.size(), 155u);
    EXPECT_EQ(pool.GetPrefab(P::PREFAB_AOE_ATTACK), "pools/prefab_AOEAttack");
    EXPECT_EQ(pool.GetPrefab(P::PREFAB_SPELL_FIREBALL_BULLET), "pools/pref_SpellFireballBullet");
    ASSERT_NE(Parking(pool), nullptr);
    EXPECT_EQ(Parking(pool)->gameObject()->name(), "PrefabsDesactivateContainer");
}

TEST_F(Prefabs_ContainerTest, TakeFromAnEmptyPoolInstantiatesAtThePoseAndLeavesTheCount) {
    P& pool = MakePool();
    GameObject* go = Fresh(pool, P::PREFAB_SPELL_BOMB);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "prefab_SpellBomb");
    // A newly built object has no parent, unlike a reused one, which is still under the parking
    // container when it is handed out.
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->position(), kSpawnPos);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(pool.count, 0);
    EXPECT_TRUE(pool.pool.at(P::PREFAB_SPELL_BOMB).empty());
}

TEST_F(Prefabs_ContainerTest, AReleaseIsFiledAtTheEndOfItsFrameOnly) {
    P& pool = MakePool();
    GameObject* first = Fresh(pool, P::PREFAB_SPELL_BOMB);
    // Moved away from the spawn point, so that the test can tell a pose kept by the release from
    // one set by the next take.
    first->transform()->SetPosition({7.0f, 7.0f, 0.0f});

    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, first);
    // Out of play at once, world pose kept, but not yet available.
    EXPECT_EQ(first->transform()->parent(), Parking(pool));
    EXPECT_EQ(first->transform()->position(), core::Vector3(7.0f, 7.0f, 0.0f));
    // The first object is parked but not yet filed, so this take has to build another.
    GameObject* second = Fresh(pool, P::PREFAB_SPELL_BOMB);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.count, 0);

    Frames(1);
    EXPECT_EQ(pool.count, 1);
    // Now the filed object comes back: it is active, stands at the spawn pose again, and count
    // drops from 1 to 0.
    GameObject* again = Fresh(pool, P::PREFAB_SPELL_BOMB);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), kSpawnPos);
    EXPECT_EQ(again->transform()->parent(), Parking(pool));  // the caller re-parents it
    EXPECT_EQ(pool.count, 0);
}

TEST_F(Prefabs_ContainerTest, PassingTheLimitPurgesEveryCountedParkedObjectButKeepsPersistentOnes) {
    P& pool = MakePool();
    Ref<GameObject> soul = Fresh(pool, P::PREFAB_HERO_SOUL);
    // All three are taken before any release; otherwise the second bomb would be the first one,
    // reused.
    std::vector<Ref<GameObject>> counted = {Fresh(pool, P::PREFAB_SPELL_BOMB),
                                            Fresh(pool, P::PREFAB_SPELL_SEED),
                                            Fresh(pool, P::PREFAB_SPELL_BOMB)};
    ReleaseNow(pool, P::PREFAB_HERO_SOUL, soul);
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, counted[0]);
    ReleaseNow(pool, P::PREFAB_SPELL_SEED, counted[1]);
    EXPECT_EQ(pool.count, 2);
    EXPECT_TRUE(counted[0] && counted[1]);

    // Counted releases bring count to 1, then 2, which still fits. The third passes the limit, and
    // the purge takes each counted object of both keys, the newest one included, and sets count
    // back to 0.
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, counted[2]);
    EXPECT_EQ(pool.count, 0);
    for (const auto& go : counted)
        EXPECT_FALSE(go) << "a counted parked object survived the purge";
    EXPECT_TRUE(pool.pool.at(P::PREFAB_SPELL_BOMB).empty());
    EXPECT_TRUE(pool.pool.at(P::PREFAB_SPELL_SEED).empty());
    ASSERT_TRUE(soul);
    ASSERT_EQ(pool.pool.at(P::PREFAB_HERO_SOUL).size(), 1u);
    EXPECT_EQ(Fresh(pool, P::PREFAB_HERO_SOUL), soul.get());
}

TEST_F(Prefabs_ContainerTest, PersistentCategoriesNeitherRaiseNorLowerTheCount) {
    P& pool = MakePool();
    std::vector<Ref<GameObject>> flags;
    // Four flags are twice the limit, yet they cause no purge because their key is not counted.
    for (int i = 0; i < 4; ++i)
        flags.emplace_back(Fresh(pool, P::PREFAB_SPELL_FLAG_FLAG));
    for (const auto& flag : flags)
        ReleaseNow(pool, P::PREFAB_SPELL_FLAG_FLAG, flag);
    EXPECT_EQ(pool.count, 0);
    for (const auto& flag : flags)
        EXPECT_TRUE(flag) << "persistent objects are never purged";

    // Handing them out again must not drive the count below zero: the limit would then let
    // the counted pools grow past it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Fresh(pool, P::PREFAB_SPELL_FLAG_FLAG), flags[static_cast<size_t>(i)].get());
    EXPECT_EQ(pool.count, 0);

    GameObject* a = Fresh(pool, P::PREFAB_SPELL_BOMB);
    GameObject* b = Fresh(pool, P::PREFAB_SPELL_BOMB);
    GameObject* c = Fresh(pool, P::PREFAB_SPELL_BOMB);
    // The releases take count to 1, 2 and 3, and 3 passes the limit. Had the four flags lowered it
    // to -4, it would stand at -1 here and nothing would be purged.
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, a);
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, b);
    // The purge destroys the object, so its fate is read through a Ref and not through the raw
    // pointer.
    Ref<GameObject> third = c;
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, c);
    EXPECT_FALSE(third) << "the third counted release passes the limit of 2";
}

TEST_F(Prefabs_ContainerTest, AnObjectTakenOutOfTheParkingIsDroppedByTheNextTake) {
    P& pool = MakePool();
    GameObject* stolen = Fresh(pool, P::PREFAB_SPELL_BOMB);
    GameObject* parked = Fresh(pool, P::PREFAB_SPELL_BOMB);
    // Released first, stolen is at the front of the list, where the next take meets it before
    // parked.
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, stolen);
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, parked);
    Frames(1);
    // The list still names the object, but it no longer sits under the parking container. The take
    // compares the parent, drops the entry and goes on to parked.
    stolen->transform()->SetParent(nullptr);

    EXPECT_EQ(Fresh(pool, P::PREFAB_SPELL_BOMB), parked);
    EXPECT_TRUE(pool.pool.at(P::PREFAB_SPELL_BOMB).empty());
    // Both entries are gone by now, so a new object is built.
    GameObject* next = Fresh(pool, P::PREFAB_SPELL_BOMB);
    EXPECT_NE(next, stolen);
    EXPECT_NE(next, parked);
}

TEST_F(Prefabs_ContainerTest, DestroyedEntriesAreSkippedAndOnlyTheQuietTakeKeepsSilent) {
    // Each case picks one of the two takes: setActive stands for GetGO, and logs tells whether the
    // skipped entry is reported as an error.
    struct Case {
        bool setActive;
        bool logs;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.setActive ? "GetGO" : "GetGOWithoutSetActive");
        P& pool = MakePool();
        GameObject* doomed = Fresh(pool, P::PREFAB_SPELL_BOMB);
        GameObject* kept = Fresh(pool, P::PREFAB_SPELL_BOMB);
        // With the object switched off beforehand, activeSelf shows afterwards whether the take
        // switched it on.
        kept->SetActive(false);  // as a caller hides what it releases
        pool.ReleaseGO(P::PREFAB_SPELL_BOMB, doomed);
        pool.ReleaseGO(P::PREFAB_SPELL_BOMB, kept);
        Frames(1);
        // Destroyed after filing, doomed leaves an empty entry at the front of the list, which
        // both takes must step over to reach kept.
        engine::DestroyImmediate(doomed);

        core::LogCapture capture;
        GameObject* got =
            c.setActive ? pool.GetGO(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot)
                        : pool.GetGOWithoutSetActive(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot);
        EXPECT_EQ(got, kept);
        EXPECT_EQ(got->activeSelf(), c.setActive);
        EXPECT_EQ(got->transform()->position(), kSpawnPos);
        EXPECT_EQ(
            capture.Contains(core::LogLevel::Error, "Prefabs_Container - GO null in pool : 11"),
            c.logs);
        // The next case makes its own pool and must not find this one still alive.
        engine::DestroyImmediate(pool.gameObject());
    }
}

TEST_F(Prefabs_ContainerTest, PreplacedMissilesArePooledAndFoundBySynchronisationIndex) {
    // MakePool does not fit here: the missiles have to be under the parking container before the
    // first frame, in which the start-up collects the children with the missile name.
    GameObject* root = engine::Instantiate("pools/Prefabs_Container");
    engine::Transform* parking = root->transform()->Find(P::kParkingName);
    GameObject* m1 = GameObject::Create(P::kPreplacedMissileName, parking);
    GameObject::Create("Something else", parking);
    GameObject* m2 = GameObject::Create(P::kPreplacedMissileName, parking);
    GameObject* hero = GameObject::Create("Hero");
    Frames(1);
    P& pool = *root->GetComponent<P>();
    ASSERT_EQ(pool.pool.at(P::PREFAB_ITEM_MISSILE_ENTITY).size(), 2u);

    // The synchronisation indices are hero 0, m2 1 and m1 2, the reverse of the order in which the
    // two missiles were parked.
    std::vector<engine::Transform*> indexed = {hero->transform(), m2->transform(), m1->transform()};
    SynchronizedObjects::SetSource([&] { return static_cast<int32_t>(indexed.size()); },
                                   [&](int32_t i) { return indexed[static_cast<size_t>(i)]; });

    const int32_t missile = P::PREFAB_ITEM_MISSILE_ENTITY;
    // Index 3 lies just past the end, and index 0 is the hero, which is not parked under this key.
    // Both give null.
    EXPECT_EQ(pool.GetColliderIndexedGoWithIndex(missile, kSpawnPos, kSpawnRot, 3), nullptr);
    EXPECT_EQ(pool.GetColliderIndexedGoWithIndex(missile, kSpawnPos, kSpawnRot, 0), nullptr);
    EXPECT_EQ(pool.pool.at(missile).size(), 2u) << "a miss leaves the pool as it was";

    // The index decides, not the place in the list: m2 is returned although m1 was parked before
    // it.
    GameObject* byIndex = pool.GetColliderIndexedGoWithIndex(missile, kSpawnPos, kSpawnRot, 1);
    EXPECT_EQ(byIndex, m2);
    EXPECT_EQ(byIndex->transform()->position(), kSpawnPos);
    // Index 1 still names m2, but m2 has left the pool, so the same request now misses.
    EXPECT_EQ(pool.GetColliderIndexedGoWithIndex(missile, kSpawnPos, kSpawnRot, 1), nullptr);
    EXPECT_EQ(Fresh(pool, missile), m1);
    EXPECT_EQ(pool.count, 0) << "missiles are persistent: handing them out leaves the count";
    GameObject* made = Fresh(pool, missile);
    EXPECT_NE(made, m1);
    // A missile built from the template has the same name as the preplaced ones.
    EXPECT_EQ(made->name(), P::kPreplacedMissileName);
    // Index 1 is a missile, not a parked bomb, so a search under the bomb key finds nothing.
    EXPECT_EQ(pool.GetColliderIndexedGoWithIndex(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot, 1),
              nullptr);
}

TEST_F(Prefabs_ContainerTest, KeysWithoutATemplateAreOutOfRange) {
    P& pool = MakePool();
    // Keys 0 to 154 have a template. The neighbours on both sides throw instead of returning null.
    EXPECT_THROW(pool.GetGO(P::kPrefabCount, kSpawnPos, kSpawnRot), std::out_of_range);
    EXPECT_THROW(pool.GetGO(-1, kSpawnPos, kSpawnRot), std::out_of_range);
    EXPECT_THROW((void)pool.GetPrefab(155), std::out_of_range);
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, nullptr);  // ignored
    Frames(1);
    EXPECT_EQ(pool.count, 0);
}

TEST_F(Prefabs_ContainerTest, AMissingLimitDefineStopsTheStartUp) {
    // Leaves out the define that the pool reads. The similar one without the suffix is present,
    // but it is not used as a substitute.
    datatest::LoadDefines({{"POOL_PREFAB_MAX_OBJECTS", "number", 10}});
    // The expectation is set before the frame in which the start-up logs the error.
    core::Log::ExpectMessage(core::LogLevel::Error, "POOL_PREFAB_MAX_OBJECTS_ANDROID");
    GameObject* go = engine::Instantiate("pools/Prefabs_Container");
    Frames(1);
    P* pool = go->GetComponent<P>();
    // The instance is set even though the start-up stopped early, so a caller can find a pool that
    // has no templates.
    EXPECT_EQ(P::Instance(), pool);
    EXPECT_TRUE(pool->prefabs.empty());
}

TEST_F(Prefabs_ContainerTest, TheInstanceGoesWithItsComponent) {
    P& pool = MakePool();
    // Destroy takes effect at the end of the frame, so the instance is checked after one has
    // passed.
    engine::Destroy(pool.gameObject());
    Frames(1);
    EXPECT_FALSE(P::Instance());
}

TEST_F(Prefabs_ContainerTest, AHandleReadsNoneOnceItsObjectIsReleasedEvenWhenHandedOutAgain) {
    P& pool = MakePool();
    // The handle stands for this one use of the object, not for the object itself, so it ends with
    // the release.
    PooledRef first = pool.GetPooled(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot);
    ASSERT_TRUE(first);
    GameObject* go = first.get();
    // Hold makes a handle for an object that is already out; for one that has been released it
    // gives an empty handle, as checked below.
    EXPECT_EQ(pool.Hold(go).get(), go);

    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, go);
    EXPECT_FALSE(first);  // at once, before the pool files it
    EXPECT_FALSE(pool.Hold(go));
    Frames(1);
    PooledRef second = pool.GetPooled(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot);
    ASSERT_EQ(second.get(), go);  // the same object, for a new user
    // The old handle stays empty although its object is in play again. Comparing pointers alone
    // could not tell the two users apart.
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);

    // Releasing through a handle clears it; a stale handle releases nothing.
    pool.Release(P::PREFAB_SPELL_BOMB, second);
    EXPECT_FALSE(second);
    // Here first is long out of date. Were its release carried out, the object would be filed
    // twice and the size below would be 2.
    pool.Release(P::PREFAB_SPELL_BOMB, first);
    Frames(1);
    EXPECT_EQ(pool.pool.at(P::PREFAB_SPELL_BOMB).size(), 1u);

    // Destroying the object without a release empties the handle as well.
    PooledRef destroyed = pool.GetPooled(P::PREFAB_SPELL_BOMB, kSpawnPos, kSpawnRot);
    engine::DestroyImmediate(destroyed.get());
    EXPECT_FALSE(destroyed);
}

TEST_F(Prefabs_ContainerTest, ASecondReleaseIsRefusedWithAWarningAndTheObjectFiledOnce) {
    P& pool = MakePool();
    GameObject* go = Fresh(pool, P::PREFAB_SPELL_BOMB);
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, go);
    core::Log::ExpectMessage(core::LogLevel::Warning, "refused a second release");
    // The object is parked but not yet filed at this point, so looking through the pool's list
    // alone would not reveal the repeat.
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, go);  // same frame
    Frames(1);
    pool.ReleaseGO(P::PREFAB_SPELL_BOMB, go);  // once filed
    Frames(1);
    // A double entry would let two later takes receive the same object, and would count it twice
    // towards the limit.
    EXPECT_EQ(pool.pool.at(P::PREFAB_SPELL_BOMB).size(), 1u);
    EXPECT_EQ(pool.count, 1);
    // Handed out again, it may be released again.
    EXPECT_EQ(Fresh(pool, P::PREFAB_SPELL_BOMB), go);
    // Taking the object out ends the refusal, so this release is filed like a first one and gives
    // no second entry.
    ReleaseNow(pool, P::PREFAB_SPELL_BOMB, go);
    EXPECT_EQ(pool.pool.at(P::PREFAB_SPELL_BOMB).size(), 1u);
}

}  // namespace
