// The shock wave on the test arena: its growth, the cones it hits in, and what live play and
// playback record.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/AOE_Attack_Script.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroAOE.h"
#include "match/heroes/HeroArena.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using CollisionType = MoveRecordFormat::CollisionType;

// A wave as its template holds it: a circle trigger and the child "ShockWave".
AOE_Attack_Script* MakeWave() {
    engine::GameObject* object = engine::GameObject::Create("AOE_Attack");
    object->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    engine::GameObject::Create("ShockWave", object->transform());
    return object->AddComponent<AOE_Attack_Script>();
}

class AOE_Attack_ScriptTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster();  // lives that a wave does not exhaust
        LoadArena();
        matchtest::LaunchFirstTurn();
        game_->requests.clear();
        // Every hero out of the way, on the far rows.
        for (int32_t id = 0; id < 8; ++id) {
            Place(hero(id), {-450.0f + 120.0f * static_cast<float>(id), id < 4 ? -900.0f : 900.0f});
        }
        Place(hero(1), {0.0f, 0.0f});
        wave = MakeWave();
    }

    static void Place(HeroScript& h, core::Vector2 at) {
        h.transform()->SetPosition({at.x, at.y, 0.0f});
    }

    // Runs a live wave of hero 1 along +x and returns the HERO_DAMAGE records of the move.
    std::vector<MoveRecordFormat::CollisionInfo> LiveWave(int32_t damage,
                                                          engine::GameObject* exclude) {
        sync().Start_Sampler("test");
        wave->transform()->SetPosition(hero(1).transform()->position());
        wave->AOE_Attack_Init(&hero(1), exclude, damage, {1.0f, 0.0f}, false, false);
        RunSeconds(2.2f);
        sync().Stop_Sampler("test");
        std::vector<MoveRecordFormat::CollisionInfo> damages;
        for (const platform::SocketObject& message : Moves()) {
            std::vector<std::string> warnings;
            const std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
            if (!move.has_value()) {
                ADD_FAILURE() << "an unreadable move";
                continue;
            }
            for (const auto& record : move->collisions) {
                if (record.type == CollisionType::HERO_DAMAGE) {
                    damages.push_back(record);
                }
            }
        }
        return damages;
    }

    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }

    AOE_Attack_Script* wave = nullptr;
};

TEST_F(AOE_Attack_ScriptTest, TheWaveGrowsFrom65ToAbout1288InTwoSeconds) {
    EXPECT_FLOAT_EQ(AOE_Attack_Script::RadiusAt(0.0f), 65.0f);
    EXPECT_NEAR(AOE_Attack_Script::RadiusAt(1.0f), 676.667f, 0.01f);
    EXPECT_NEAR(AOE_Attack_Script::RadiusAt(2.0f), 1288.333f, 0.01f);

    wave->AOE_Attack_Init(&hero(1), nullptr, 10, {0.0f, 3.0f}, true, false);
    EXPECT_TRUE(hero(1).bIsDoingAOEAttack);
    EXPECT_FLOAT_EQ(wave->direction.y, 1.0f);
    // The "ShockWave" child's right axis lies along the strike.
    EXPECT_NEAR(wave->transform()->Find("ShockWave")->right().y, 1.0f, 1e-5f);
    auto* circle = wave->GetComponent<engine::CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->radius(), 65.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(circle->radius(), AOE_Attack_Script::RadiusAt(wave->lifeTimer), 40.0f);
    RunSeconds(1.1f);
    EXPECT_FALSE(wave->isActivated);
    EXPECT_FALSE(wave->gameObject()->activeSelf());
    EXPECT_FALSE(hero(1).bIsDoingAOEAttack);
}

TEST_F(AOE_Attack_ScriptTest, AHeroWithTwoWavesGrowingKeepsItsAttackUntilTheLastEnds) {
    // A second strike a second after the first: the first wave's end leaves the second growing,
    // and the move must stay open for what that one still hits.
    AOE_Attack_Script* second = MakeWave();
    wave->AOE_Attack_Init(&hero(1), nullptr, 10, {1.0f, 0.0f}, false, false);
    RunSeconds(1.0f);
    second->AOE_Attack_Init(&hero(1), nullptr, 10, {1.0f, 0.0f}, false, false);
    RunSeconds(1.2f);
    ASSERT_FALSE(wave->isActivated);
    ASSERT_TRUE(second->isActivated);
    EXPECT_TRUE(hero(1).bIsDoingAOEAttack);
    EXPECT_FALSE(PlayerControl::Instance()->CheckAllHeroesInactive("test", true));
    RunSeconds(1.0f);
    EXPECT_FALSE(second->isActivated);
    EXPECT_FALSE(hero(1).bIsDoingAOEAttack);
}

// A wave struck late in a recorded move grows for its two seconds past the watchdog's bound
// counted from the launch: the move stays open for it and ends by itself once it is over.
TEST_F(AOE_Attack_ScriptTest, AWaveStruckLateInAMoveEndsTheMoveByItselfWithoutTheWatchdog) {
    RunSeconds(1.5f);  // the turn start's own recording closed
    const core::LogCapture log;
    sync().Start_Sampler("test");
    ASSERT_EQ(sync().closingStops, 0);
    sync().TickWatchdog(2.0f);  // the launch's two seconds of motion
    wave->AOE_Attack_Init(&hero(1), nullptr, 10, {1.0f, 0.0f}, false, false);
    sync().TickWatchdog(AOE_Attack_Script::kLifetime + 0.2f);  // the wave's growth
    EXPECT_FALSE(log.Contains("forcing")) << "a move closed by the watchdog";
    RunSeconds(2.2f);
    EXPECT_FALSE(hero(1).bIsDoingAOEAttack);
}

TEST_F(AOE_Attack_ScriptTest, EnemiesAreHitOnlyInsideTheConeForwardsOrBackwards) {
    struct Case {
        float degrees;
        bool hit;
    };
    const Case cases[] = {{0.0f, true},   {19.0f, true},   {-19.0f, true}, {25.0f, false},
                          {90.0f, false}, {155.0f, false}, {180.0f, true}, {199.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        const float r = c.degrees * 3.14159265f / 180.0f;
        Place(hero(4), {400.0f * std::cos(r), 400.0f * std::sin(r)});
        const auto damages = LiveWave(12, nullptr);
        ASSERT_EQ(damages.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(damages[0].idSrc, 1);
            EXPECT_EQ(damages[0].idTarget, 4);
            EXPECT_EQ(*damages[0].args->Find("COL_KEY_DMG_VALUE"), "12");
        }
    }
}

TEST_F(AOE_Attack_ScriptTest, AlliesTheStruckHeroAndPlaybackAreNeverHit) {
    Place(hero(2), {300.0f, 0.0f});   // an ally on the line
    Place(hero(5), {-300.0f, 0.0f});  // the struck hero, excluded
    Place(hero(4), {500.0f, 0.0f});
    const auto damages = LiveWave(-5, hero(5).gameObject());
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].idTarget, 4);
    // A negative value is dealt as 0.
    EXPECT_EQ(*damages[0].args->Find("COL_KEY_DMG_VALUE"), "0");

    // The ended wave went back to the scene's pool; it is taken again as a hero takes it.
    Prefabs_Container& pool = matchtest::ScenePool();
    ASSERT_EQ(
        pool.GetGOWithoutSetActive(Prefabs_Container::PREFAB_AOE_ATTACK,
                                   hero(1).transform()->position(), core::Quaternion::identity()),
        wave->gameObject());
    wave->transform()->SetParent(nullptr, true);
    // In playback the wave grows and ends but records nothing.
    game_->requests.clear();
    sync().Start_Sampler("test");
    wave->gameObject()->SetActive(true);
    wave->AOE_Attack_Init(&hero(1), nullptr, 12, {1.0f, 0.0f}, true, false);
    RunSeconds(2.2f);
    EXPECT_FALSE(wave->isActivated);
    sync().Stop_Sampler("test");
    for (const platform::SocketObject& message : Moves()) {
        std::vector<std::string> warnings;
        const std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
        ASSERT_TRUE(move.has_value());
        for (const auto& record : move->collisions) {
            EXPECT_NE(record.type, CollisionType::HERO_DAMAGE);
        }
    }
}

TEST_F(AOE_Attack_ScriptTest, AWaveWithoutOwnerTouchesNothing) {
    wave->AOE_Attack_Init(nullptr, nullptr, 12, {1.0f, 0.0f}, false, false);
    EXPECT_FALSE(wave->isActivated);
    EXPECT_EQ(wave->GetComponent<engine::CircleCollider2D>()->radius(), 50.0f);
}

TEST_F(AOE_Attack_ScriptTest, AnAreaRelayCallsItsSpellBackWithItsHero) {
    engine::GameObject* area = engine::GameObject::Create("Area");
    area->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    area->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* relay = area->AddComponent<HeroAOE>();
    std::vector<std::pair<engine::Collider2D*, HeroScript*>> entered;
    std::vector<engine::Collider2D*> left;
    relay->SetCallback([&](engine::Collider2D* c, HeroScript* h) { entered.emplace_back(c, h); },
                       &hero(2), [&](engine::Collider2D* c, HeroScript*) { left.push_back(c); });
    Frames(3);
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered[0].second, &hero(2));
    Place(hero(1), {0.0f, 500.0f});
    Frames(3);
    EXPECT_FALSE(left.empty());
}

// With a roster: the damage dealt live, then the other client reaching the same lives from the
// records alone.
class AOE_Attack_ScriptPlaybackTest : public matchtest::HeroArenaTest {};

TEST_F(AOE_Attack_ScriptPlaybackTest, TheRecordsGiveTheOtherClientTheSameLives) {
    const auto arrange = [this] {
        StartFirstTurn();
        // Along the wave's line, up and down; the parked heroes stand far off it.
        Place(1, {250.0f, 0.0f});
        Place(4, {250.0f, 300.0f});
        Place(5, {270.0f, -300.0f});
    };
    arrange();
    const int32_t before4 = hero(4).HP();
    const int32_t before5 = hero(5).HP();
    sync().Start_Sampler("test");
    AOE_Attack_Script* live = MakeWave();
    live->transform()->SetPosition(hero(1).transform()->position());
    live->AOE_Attack_Init(&hero(1), nullptr, 12, {0.0f, 1.0f}, false, false);
    Frames(135);
    const std::vector<CollisionInfo> records = RecordsOf(CollisionType::HERO_DAMAGE);
    ASSERT_EQ(records.size(), 2u);
    const int32_t live4 = hero(4).HP();
    const int32_t live5 = hero(5).HP();
    EXPECT_EQ(live4, before4 - 12);
    EXPECT_EQ(live5, before5 - 12);

    arrange();
    // The other client's wave grows but deals nothing; the records deal the damage.
    AOE_Attack_Script* shown = MakeWave();
    shown->transform()->SetPosition(hero(1).transform()->position());
    shown->AOE_Attack_Init(&hero(1), nullptr, 12, {0.0f, 1.0f}, true, false);
    Frames(135);
    EXPECT_EQ(hero(4).HP(), before4);
    for (const CollisionInfo& record : records) {
        if (auto* source = dynamic_cast<HeroScript*>(sync().GetCollider(record.idSrc))) {
            source->OnReplaySimulation_CollisionEnter(record);
        }
    }
    EXPECT_EQ(hero(4).HP(), live4);
    EXPECT_EQ(hero(5).HP(), live5);
}

}  // namespace
