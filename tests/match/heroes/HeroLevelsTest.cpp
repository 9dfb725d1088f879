/*
 * Checks how a hero's level changes its life, attack, speed, vision and level-up effect. The
 * fixture loads the pools and the particle prefab, then each test fills one roster slot with level
 * rows and builds a hero that reads them. Level changes write back into the hero's own roster row,
 * so the tests check both the hero and that shared row. Roster runs before MakeHero, and frames
 * are advanced only where the effect's timing matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/PoolComponents.h"
#include "app/pools/PoolTestSupport.h"
#include "app/pools/Prefabs_Container.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/MatchEntry.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/support/HeroChildren.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"

using PLAYER_ID = GameConstants::PLAYER_ID;
using HeroInfo = HeroInfo_Manager::HeroInfo;

namespace {

class HeroLevelsTest : public lifecycletest::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        // The component types are registered before the particle prefab is instantiated, since the
        // prefab's components are created from them.
        RegisterPoolAndSoundComponents();
        RegisterEffectComponents();  // the pools' trails and followers
        engine::Assets::SetRoot({});
        pooltest::LoadPoolDefines(500, 500);
        particles_ = engine::Instantiate("particles/Particles_Manager");
        Frames(1);
    }

    // A side-2 hero in roster slot 1 (uniqueID 5) with a vision collider and a fog revealer.
    HeroScript* MakeHero() {
        engine::GameObject* go = engine::GameObject::Create("Hero5");
        go->SetTag("HERO");
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>();
        engine::GameObject* vision =
            engine::GameObject::Create("pref_VisionCollider", go->transform());
        vision->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        engine::GameObject::Create("FOGRevealer", go->transform());
        matchtest::AddHeroTemplateChildren(go);
        auto* hero = go->AddComponent<HeroScript>();
        hero->owner = PLAYER_ID::PLAYER_2;
        // Ids 4 to 7 belong to side 2, so id 5 is its slot 1, the slot Roster fills.
        hero->uniqueID = 5;
        hero->_textHeroLevel = engine::Ref<engine::Text>(
            engine::GameObject::CreateUI("Level", go->transform())->AddComponent<engine::Text>());
        return hero;
    }

    // The hero's own row and its level rows: level L has attack 10 L, life `lifeOf(L)`, speed
    // 1 + L / 10 and vision 300 + 10 L.
    static std::shared_ptr<HeroInfo> Roster(int32_t ownLife) {
        // The roster is a singleton that outlives a test, and level changes modify the own row.
        // Each call therefore puts fresh rows in the slot, so no test starts from values left by
        // another.
        auto& roster = HeroInfo_Manager::instance();
        auto own = std::make_shared<HeroInfo>();
        own->base_HP = ownLife;
        roster.player2HeroesInfo[1] = own;
        for (int32_t level = 1; level <= 10; ++level) {
            auto row = std::make_shared<HeroInfo>();
            row->base_heroAttack = 10 * level;
            // Gives 350 at level 1, 450 at level 3 and 500 at level 4, the maximums the tests
            // expect.
            row->base_HP = 300 + 50 * level;
            row->base_speed = 1.0f + static_cast<float>(level) / 10.0f;
            row->base_visionRange = 300 + 10 * level;
            // Rows are indexed from zero: level 1 is at index 0 and level 10 at index 9.
            roster.player2LevelUpInfo[1][static_cast<size_t>(level - 1)] = row;
        }
        // This is the same object the roster holds, so a test sees through it what the hero
        // writes.
        return own;
    }

    // Counts over the whole scene by object name, so other particle systems are left out and a
    // stopped effect that still exists is not counted.
    static int32_t LevelUpEffectsPlaying() {
        int32_t playing = 0;
        for (auto* system : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
            if (system->gameObject()->name().find("HeroLevelup") != std::string::npos &&
                system->isPlaying()) {
                ++playing;
            }
        }
        return playing;
    }

    engine::GameObject* particles_ = nullptr;
};

TEST_F(HeroLevelsTest, ALevelUpKeepsTheDamageTakenAndALevelDownCapsTheLife) {
    std::shared_ptr<HeroInfo> own = Roster(400);
    HeroScript* hero = MakeHero();
    hero->set_HP(300);           // 300 of 400
    // The damage taken is 400 - 300 = 100, and the new maximum less that damage is 450 - 100 =
    // 350.
    hero->LevelUpHero(3, true);  // the row of level 3 says 450
    EXPECT_EQ(hero->HP(), 350);
    EXPECT_EQ(own->base_HP, 450);
    EXPECT_EQ(hero->level, 3);
    EXPECT_EQ(hero->_textHeroLevel->text(), "3");
    EXPECT_EQ(hero->heroAttack, 30);
    EXPECT_EQ(own->base_heroAttack, 30);
    EXPECT_FLOAT_EQ(hero->speed, 1.3f);
    EXPECT_EQ(own->base_visionRange, 330);
    EXPECT_EQ(hero->transform()
                  ->Find("pref_VisionCollider")
                  ->gameObject()
                  ->GetComponent<engine::CircleCollider2D>()
                  ->radius(),
              330.0f);
    // The revealer is scaled by the diameter, twice the vision range of 330, while the collider
    // takes the range as its radius.
    EXPECT_EQ(hero->transform()->Find("FOGRevealer")->localScale(),
              (core::Vector3{660.0f, 660.0f, 2.0f}));

    // Level 1 has 350 life: both fall to it.
    hero->LevelDownHero(1);
    // The life is already 350 after the level up, so it just meets the new maximum, which drops
    // from 450.
    EXPECT_EQ(hero->HP(), 350);
    EXPECT_EQ(own->base_HP, 350);
    // A life under the maximum is left alone: going down neither refills it nor subtracts
    // anything.
    hero->set_HP(200);
    hero->LevelDownHero(1);
    EXPECT_EQ(hero->HP(), 200);
    EXPECT_EQ(own->base_HP, 350);
}

TEST_F(HeroLevelsTest, ALevelDownOutsideOneToTenChangesNothing) {
    std::shared_ptr<HeroInfo> own = Roster(400);
    HeroScript* hero = MakeHero();
    hero->LevelUpHero(4, true);
    // 380 lies above level 1's maximum of 350, so treating level 0 as level 1 would show in the
    // life. Treating 11 as level 10 would show in the maximum, 800 instead of 500.
    hero->set_HP(380);
    for (int32_t level : {0, 11, -1}) {
        hero->LevelDownHero(level);
        EXPECT_EQ(hero->level, 4);
        EXPECT_EQ(hero->HP(), 380);
        EXPECT_EQ(own->base_HP, 500);
    }
    // Levels without a spikes prefab give -1, so a caller has to check the key before using it.
    EXPECT_EQ(HeroScript::GetPrefabKey_LevelSpikes(0), -1);
    EXPECT_EQ(HeroScript::GetPrefabKey_LevelSpikes(11), -1);
    EXPECT_EQ(HeroScript::GetPrefabKey_LevelSpikes(1), Prefabs_Container::PREFAB_LEVEL_1_SPIKES);
    EXPECT_EQ(HeroScript::GetPrefabKey_LevelSpikes(10), Prefabs_Container::PREFAB_LEVEL_10_SPIKES);
}

TEST_F(HeroLevelsTest, ABurstOfLevelUpsPlaysTheEffectTwiceAtMostAndTheFirstLevelNone) {
    Roster(400);
    HeroScript* hero = MakeHero();
    hero->LevelUpHero(1, true);  // the set-up's level: no effect
    EXPECT_EQ(hero->levelUpAnimCount, 0);
    EXPECT_EQ(LevelUpEffectsPlaying(), 0);

    // The three level ups come within one frame. Each raises the count, but they share a single
    // effect, parented to the hero so that it moves with it.
    hero->LevelUpHero(2, false);
    hero->LevelUpHero(3, false);
    hero->LevelUpHero(4, false);
    EXPECT_EQ(hero->levelUpAnimCount, 3);
    ASSERT_TRUE(hero->levelUpEffect);
    EXPECT_EQ(hero->levelUpEffect->transform()->parent(), hero->transform());
    engine::Ref<engine::GameObject> first = hero->levelUpEffect;
    Frames(1);
    EXPECT_EQ(LevelUpEffectsPlaying(), 1);
    // Just over one second ends the first run. All the waiting requests are folded into one
    // replay, so three level ups play the effect twice, not three times.
    Advance(1.05);  // the effect's second second: it plays once more, the count is back to 0
    EXPECT_EQ(hero->levelUpAnimCount, 0);
    EXPECT_EQ(LevelUpEffectsPlaying(), 1);
    // With the count at 0 nothing is waiting, so the end of the second run starts no other.
    Advance(1.05);
    EXPECT_EQ(hero->levelUpAnimCount, 0);
    EXPECT_EQ(LevelUpEffectsPlaying(), 0);
}

TEST_F(HeroLevelsTest, AHeroTheViewerCannotSeeLevelsUpWithoutTheEffect) {
    Roster(400);
    HeroScript* hero = MakeHero();
    hero->isInBush = true;  // hidden in a bush: the local viewer does not see it
    // The second argument is false, as in the burst that does play the effect, so it is the bush
    // that holds it back. The level itself still changes, and neither a count nor an effect object
    // is left behind.
    hero->LevelUpHero(2, false);
    EXPECT_EQ(hero->level, 2);
    EXPECT_EQ(hero->levelUpAnimCount, 0);
    EXPECT_FALSE(hero->levelUpEffect);
    Frames(1);
    EXPECT_EQ(LevelUpEffectsPlaying(), 0);
}

}  // namespace
