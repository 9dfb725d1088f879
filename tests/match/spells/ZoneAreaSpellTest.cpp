// The healing spot and territory areas: placing, what allies and enemies inside get, the ids
// that name an area in the records of both clients, the retire of the oldest and the end of an
// area's life.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchEvents.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/zones/SpellHealingSpot.h"
#include "match/spells/zones/SpellTerritory.h"
#include "match/spells/zones/ZoneArea.h"
#include "match/support/MatchDefines.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using Effects = HeroSpellsEffectManager;

using matchtest::SetDefine;

// A contact of `self` with `other` at `point`, as the physics hands it to self.
engine::Collision2D Contact(HeroScript& other, core::Vector2 point) {
    engine::Collision2D c;
    std::vector<engine::ContactPoint2D> contacts(1);
    contacts[0].point = point;
    c.Set(nullptr, nullptr, nullptr, nullptr, other.gameObject(), {}, contacts);
    return c;
}

core::Vector2 At(HeroScript& hero) {
    const core::Vector3 p = hero.transform()->position();
    return {p.x, p.y};
}

class ZoneAreaSpellTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        for (const char* prefix : {"SPELL_HEALING_SPOT", "SPELL_TERRITORY"}) {
            const std::string p = prefix;
            SetDefine(p + "_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2");
            SetDefine(p + "_SIZE", GDDefines::DEFINE_TYPE_INTEGER, "300");
            SetDefine(p + "_SPEED_BUFF", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
            SetDefine(p + "_BASE_HEAL", GDDefines::DEFINE_TYPE_INTEGER, "10");
            SetDefine(p + "_RATIO_HEAL", GDDefines::DEFINE_TYPE_FLOAT, "0.0255");
        }
    }

    // Hero 1 starts wounded on both clients, so that its heal shows.
    void PrepareClient() override { hero(1).setHP(500); }

    // Far from where the heroes start, so that only the heroes moved there are inside.
    static constexpr core::Vector2 kSpot{3000.0f, 3000.0f};

    SpellHealingSpot& Spot() {
        return *static_cast<SpellHealingSpot*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_HEALING_SPOT));
    }

    // Hero 0 (side 1), launched, touches its ally hero 1 where hero 1 stands; hero 5 (side 2)
    // is moved onto the same spot. Returns the moves and the state reached.
    std::vector<MoveMessage> DecideSpot(matchtest::ClientState& live) {
        SetSpells(0, HeroSpellsManager::SPELL_HEALING_SPOT, -1);
        StartDecider();
        AddPool();
        const core::Vector2 spot = kSpot;
        hero(1).transform()->SetPosition({spot.x, spot.y, 0.0f});
        hero(5).transform()->SetPosition({spot.x + 40.0f, spot.y + 100.0f, 0.0f});
        hero(0).playing = true;
        Spot().OnMove();
        Spot().OnCollide(Contact(hero(1), spot), false);
        // A second ally touched in the same move places nothing more.
        Spot().OnCollide(Contact(hero(2), At(hero(2))), false);
        Frames(3);
        EXPECT_EQ(Spot().areas.Areas().size(), 1u);
        std::vector<MoveMessage> moves = FinishMove();
        live = matchtest::ReadClientState();
        return moves;
    }
};

TEST_F(ZoneAreaSpellTest, AnAllyInsideIsHealedAndBuffedAndAnEnemyRevealedOnBothClients) {
    matchtest::ClientState live;
    const std::vector<MoveMessage> moves = DecideSpot(live);
    // 10 + trunc(0.0255 x 1000) from the roster's base life.
    EXPECT_EQ(live.heroes[1].hp, 535);
    EXPECT_EQ(live.heroes[1].effects, (std::vector<int32_t>{Effects::SPELL_EFFECT_TERRITORY}));
    EXPECT_EQ(live.heroes[5].effects,
              (std::vector<int32_t>{Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH}));
    std::vector<std::string> keys;
    for (const auto& record : matchtest::SpellRecords(moves)) {
        if (record.args != nullptr && !record.args->Empty()) {
            keys.push_back(record.args->Entries().front().first);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"x", "buff", "opp_forcevision"}));

    // The watcher's area counter has moved on (an earlier match of the run); the ids in the
    // records must still name its area.
    SpellHealingSpotArea::nextIDAvailable += 5;
    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(ZoneAreaSpellTest, AReplayViewerReachesTheSameState) {
    matchtest::ClientState live;
    const std::vector<MoveMessage> moves = DecideSpot(live);
    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(ZoneAreaSpellTest, AThirdAreaRetiresTheOldestAndUndoesWhatItGave) {
    matchtest::ClientState live;
    DecideSpot(live);
    ASSERT_TRUE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TERRITORY));
    ASSERT_NE(hero(1).heroAlterationMgr.GetCaractAlterationsValue("speed"), 0.0f);
    Spot().areas.Spawn({5000.0f, 5000.0f, 0.0f});
    Spot().areas.Spawn({6000.0f, 5000.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(Spot().areas.Areas().size(), 2u);
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TERRITORY));
    EXPECT_EQ(hero(1).heroAlterationMgr.GetCaractAlterationsValue("speed"), 0.0f);
    EXPECT_FALSE(hero(5).spellEffectMgr.HasSpellEffect(
        Effects::SPELL_EFFECT_TERRITORY_OPPONENT_VISION_IN_BUSH));
    // Free again, the ally is buffed by the next area it enters.
    const core::Vector3 far{5000.0f, 5000.0f, 0.0f};
    hero(1).transform()->SetPosition(far);
    Frames(3);
    EXPECT_TRUE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TERRITORY));
}

TEST_F(ZoneAreaSpellTest, AnAllyEnteringBetweenMovesIsHealedInARecordSentAtOnce) {
    matchtest::ClientState live;
    DecideSpot(live);
    // A third area retires the first: hero 1 is free to be buffed again.
    Spot().areas.Spawn({5000.0f, 5000.0f, 0.0f});
    Spot().areas.Spawn({6000.0f, 5000.0f, 0.0f});
    Frames(2);
    game_->requests.clear();
    ASSERT_FALSE(sync().isSamplerActive);
    const int32_t before = hero(1).HP();
    hero(1).transform()->SetPosition({5000.0f, 5000.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(hero(1).HP(), before + 35);
    int heals = 0;
    for (const MoveMessage& move : FinishMove()) {
        for (const auto& record : move.collisions) {
            if (record.type == MoveRecordFormat::CollisionType::HERO_HEAL && record.idSrc == 1) {
                ++heals;
            }
        }
    }
    EXPECT_EQ(heals, 1);
}

TEST_F(ZoneAreaSpellTest, AnAreaGoesAtTheStartOfItsLastSwitchOfTurnUndoingItsBuffs) {
    matchtest::ClientState live;
    DecideSpot(live);
    ASSERT_EQ(Spot().areas.Areas().size(), 1u);
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 1);
    EXPECT_EQ(Spot().areas.Areas().size(), 1u);
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, 2);
    EXPECT_TRUE(Spot().areas.Areas().empty());
    EXPECT_FALSE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TERRITORY));
    EXPECT_EQ(hero(1).heroAlterationMgr.GetCaractAlterationsValue("speed"), 0.0f);
}

TEST_F(ZoneAreaSpellTest, AnAllyBuffedByOneKindOfAreaIsNotBuffedByTheOther) {
    SetSpells(0, HeroSpellsManager::SPELL_HEALING_SPOT, HeroSpellsManager::SPELL_TERRITORY);
    StartDecider();
    AddPool();
    auto& territory = *static_cast<SpellTerritory*>(
        hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_TERRITORY));
    const core::Vector2 spot = kSpot;
    hero(1).transform()->SetPosition({spot.x, spot.y, 0.0f});
    territory.areas.Spawn({spot.x, spot.y, 0.0f});
    Frames(3);
    const int32_t hp = hero(1).HP();
    ASSERT_TRUE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_TERRITORY));
    Spot().areas.Spawn({spot.x, spot.y, 0.0f});
    Frames(3);
    EXPECT_EQ(hero(1).HP(), hp);
    EXPECT_EQ(hero(1).heroAlterationMgr.GetCaractAlterationsValue("speed"), 0.5f);
}

TEST(ZoneAreaPoolTest, BothKindsOfAreaArePersistentInThePool) {
    EXPECT_TRUE(Prefabs_Container::IsPersistent(Prefabs_Container::PREFAB_SPELL_HEALING_SPOT_AREA));
    EXPECT_TRUE(Prefabs_Container::IsPersistent(Prefabs_Container::PREFAB_SPELL_TERRITORY_AREA));
}

}  // namespace

namespace {

class TerritoryTest : public ZoneAreaSpellTest {};

TEST_F(TerritoryTest, TheFirstObstacleHitIsKeptUntilTheEventEndsAndATapPlacesTheAreaThere) {
    SetSpells(0, HeroSpellsManager::SPELL_TERRITORY, -1);
    StartDecider();
    AddPool();
    auto& territory = *static_cast<SpellTerritory*>(
        hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_TERRITORY));
    engine::GameObject* first = engine::GameObject::Create("Rock");
    first->SetTag("OBSTACLE");
    engine::GameObject* second = engine::GameObject::Create("Rock2");
    second->SetTag("OBSTACLE");
    const auto hit = [](engine::GameObject* obstacle, core::Vector2 point) {
        engine::Collision2D c;
        std::vector<engine::ContactPoint2D> contacts(1);
        contacts[0].point = point;
        c.Set(nullptr, nullptr, nullptr, nullptr, obstacle, {}, contacts);
        return c;
    };
    // The hero was not launched by its player: the event is refused, the obstacle still kept.
    territory.OnCollide(hit(first, kSpot), false);
    EXPECT_EQ(territory.goObstacleHit.get(), first);
    territory.OnCollide(hit(second, {0.0f, 0.0f}), false);
    EXPECT_EQ(territory.goObstacleHit.get(), first);
    territory.OnExecution(nullptr, nullptr);  // the tap
    ASSERT_EQ(territory.areas.Areas().size(), 1u);
    const core::Vector3 at = territory.areas.Areas().front()->transform()->position();
    EXPECT_FLOAT_EQ(at.x, kSpot.x);
    EXPECT_FLOAT_EQ(at.y, kSpot.y);
    // The tap's forced hide forgot the obstacle: the next one offers the event again.
    EXPECT_FALSE(territory.goObstacleHit);
    territory.OnCollide(hit(second, {0.0f, 0.0f}), false);
    EXPECT_EQ(territory.goObstacleHit.get(), second);
}

}  // namespace
