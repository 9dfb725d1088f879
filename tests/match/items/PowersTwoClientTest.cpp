// Each power family decided live on the client that owns the turn, then its records played on
// the other side's client (and a replay viewer), which must reach the same lives, alterations
// and power states without writing records or healing or counting anything itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "match/heroes/HeroScript.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/Entity_EnergyRecovery.h"
#include "match/items/powers/Entity_Resurrection.h"
#include "match/items/powers/Entity_Teleportation.h"
#include "match/session/Round_Manager.h"
#include "match/support/ReplayHarness.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using EntityManager = GamePlayEntity_Manager;

class PowersTwoClientTest : public matchtest::PowerFixture {
protected:
    // Both clients start from the same hurt side 1: hero 0 at half life (or `hero0Life`), hero 1
    // nearly full.
    void PrepareClient() override {
        PowerFixture::PrepareClient();
        hero(0).set_HP(hero0Life);
        hero(1).set_HP(950);
    }

    // Side 1 buys the power in side 2's turn; it starts at the switch to side 1's turn, while
    // hero 2 lies dead on the deciding client (back on its feet right after, so that both
    // clients' heroes compare alike).
    void BuyAndStart(int32_t id) {
        rounds().player_turn = PLAYER_ID::PLAYER_2;
        manager().ActivateEntity(PLAYER_ID::PLAYER_1, id, false);
        hero(2).set_deadNbRound(1);
        SwitchTo(PLAYER_ID::PLAYER_1);
        deadHeroLife = hero(2).get_baseHP();
        deadHeroHP = hero(2).HP();
        hero(2).set_deadNbRound(0);
    }
    int32_t hero0Life = 500;
    int32_t deadHeroLife = 0;
    int32_t deadHeroHP = 0;

    // Watches the moves as side 2's client and as a replay viewer, and checks both reach the
    // deciding client's state.
    void ExpectBothWatchersReach(const std::vector<MoveMessage>& moves,
                                 const matchtest::ClientState& live) {
        for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
            SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
            StartWatcher(mode);
            Replay(moves);
            EXPECT_EQ(matchtest::ReadClientState(), live);
            watcherChecks();
        }
    }
    std::function<void()> watcherChecks = [] {};
};

TEST_F(PowersTwoClientTest, AHealReachesTheOtherClientThroughItsHealRecordsOnly) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_HEAL, 1, R"({"args":[["ratio",0.1]]})"));
    StartDecider();
    const int32_t hurt = 400;
    hero(2).set_HP(1000 - hurt);
    BuyAndStart(EntityManager::ENTITY_HEAL);
    EXPECT_EQ(hero(0).HP(), 600);
    EXPECT_EQ(hero(1).HP(), 1000);       // capped by the hero
    EXPECT_EQ(deadHeroHP, 1000 - hurt);  // dead: not healed
    hero(2).set_HP(1000);                // as the other client has it
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_HEAL));
    const auto moves = FinishMove();
    EXPECT_FALSE(
        Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_HEAL));  // ended two frames later
    const matchtest::ClientState live = matchtest::ReadClientState();
    watcherChecks = [this] {
        EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_HEAL));
        EXPECT_EQ(hero(0).HP(), 600);  // not 700: the copy heals nothing itself
    };
    ExpectBothWatchersReach(moves, live);
}

TEST_F(PowersTwoClientTest, LifeAndAttackAlterTheSameHeroesOnBothClients) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["life",200]]})"));
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["attack",7]]})"));
    StartDecider();
    const int32_t attack = hero(3).get_heroAttack(false);
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE, false);
    BuyAndStart(EntityManager::ENTITY_ATTACK);
    EXPECT_EQ(hero(0).get_baseHP(), 1200);
    EXPECT_EQ(deadHeroLife, 1200);  // the dead hero gets the alteration too
    EXPECT_EQ(hero(4).get_baseHP(), 1000);
    EXPECT_EQ(hero(3).get_heroAttack(false), attack + 7);
    const auto moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    watcherChecks = [this, attack] {
        EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
        EXPECT_EQ(hero(3).get_heroAttack(false), attack + 7);
    };
    ExpectBothWatchersReach(moves, live);
}

TEST_F(PowersTwoClientTest, ASavedHeroUsesOneChargeOnBothClients) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_RESURRECTION, 1, R"({"args":[["rez",2]]})"));
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_RESURRECTION);
    auto* rez = dynamic_cast<Entity_Resurrection*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
    ASSERT_NE(rez, nullptr);
    EXPECT_EQ(rez->Get_DurationMaxValue(), 2);
    hero(0).LoseHP(5000, &hero(4), nullptr, 1);
    EXPECT_EQ(rez->Get_DurationMaxValue(), 1);
    const auto moves = FinishMove();
    const auto records = Entities(moves);
    ASSERT_EQ(records.size(), 2u);
    ASSERT_NE(records[1].args, nullptr);
    ASSERT_NE(records[1].args->Find("rez"), nullptr);
    EXPECT_EQ(*records[1].args->Find("rez"), hero(0).gameObject()->name());
    watcherChecks = [this] {
        auto* copy = dynamic_cast<Entity_Resurrection*>(
            Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
        ASSERT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
        EXPECT_EQ(copy->Get_DurationMaxValue(), 1);
    };
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        StartWatcher(mode);
        Replay(moves);
        watcherChecks();
    }
}

TEST_F(PowersTwoClientTest, TheLastChargeStillSavesItsHeroAndThenThePowerEnds) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_RESURRECTION, 1, R"({"args":[["rez",1]]})"));
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_RESURRECTION);
    EXPECT_TRUE(hero(0).IsResurrectionPowerActive());
    hero(0).LoseHP(5000, &hero(4), nullptr, 1);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
    // A second death in the same move finds no power any more.
    EXPECT_FALSE(hero(1).IsResurrectionPowerActive());
    const auto moves = FinishMove();
    StartWatcher();
    Replay(moves);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
}

// A hit records itself before it strikes, so on the other client the hero lies at no life when
// the charge's record (written inside the death) plays, and its death only comes after: the
// charge must still save it there, as on the deciding client, though it is the power's last.
TEST_F(PowersTwoClientTest, AHeroKilledByAHitIsSavedOnTheOtherClientToo) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_RESURRECTION, 1, R"({"args":[["rez",1]]})"));
    hero0Life = 1;
    row.tier = 3;
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_RESURRECTION);
    const std::string saved = "saved: hero " + std::to_string(hero(0).uniqueID) + " of side 1 back";
    {
        core::LogCapture log;
        hero(0).AddHeroDmg(&hero(4), 0.0f, {0.0f, 0.0f}, 1.0f);
        const auto moves = FinishMove();
        EXPECT_TRUE(log.Contains(saved));
        EXPECT_EQ(hero(0).deadNbRound, 0);
        Frames(150);  // the return's last step, as the watcher settles
        const matchtest::ClientState live = matchtest::ReadClientState();
        for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
            SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
            log.Clear();
            StartWatcher(mode);
            Replay(moves);
            EXPECT_TRUE(log.Contains(saved));
            EXPECT_EQ(hero(0).deadNbRound, 0);
            EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_RESURRECTION));
            EXPECT_EQ(matchtest::ReadClientState(), live);
        }
    }
}

// The deciding client brings the saved hero back over half a second; a hit that lands on it
// then is recorded in the next move, which the other client may play at once: the hero must
// be back there, its life restored, to take it.
TEST_F(PowersTwoClientTest, AHitOnASavedHeroJustBackPlaysOnTheOtherClient) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_RESURRECTION, 1, R"({"args":[["rez",1]]})"));
    hero0Life = 1;
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_RESURRECTION);
    hero(0).AddHeroDmg(&hero(4), 0.0f, {0.0f, 0.0f}, 1.0f);
    FinishMove();
    Frames(150);  // the return's half second
    const int32_t full = hero(0).HP();
    sync().Start_Sampler("a spell's hit");  // as a hit starts its own recording
    hero(0).AddHeroDmg(&hero(4), 0.0f, {0.0f, 0.0f}, 1.0f);
    const auto moves = FinishMove();
    ASSERT_GE(moves.size(), 2u);
    ASSERT_LT(hero(0).HP(), full);
    const matchtest::ClientState live = matchtest::ReadClientState();
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        Replay(moves);
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

TEST_F(PowersTwoClientTest, ExtraMovesAreCountedOnTheOtherClientFromTheirRecords) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_ENERGY_RECOVERY, 1, R"({"args":[["moves",2]]})"));
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_ENERGY_RECOVERY);
    auto* energy = dynamic_cast<Entity_EnergyRecovery*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ENERGY_RECOVERY));
    ASSERT_NE(energy, nullptr);
    // A hero never moved this turn has its own move and the extra one.
    hero(0).canBeActivated = true;
    EXPECT_EQ(hero(0).GetCountMove(), 2);
    // Hero 0 ends its move: it may move again; it ends the extra one: used.
    hero(0).canBeActivated = false;
    manager().OnCheckNextMove(&hero(0));
    EXPECT_TRUE(hero(0).canBeActivated);
    EXPECT_EQ(hero(0).GetCountMove(), 1);
    hero(0).canBeActivated = false;
    manager().OnCheckNextMove(&hero(0));
    EXPECT_EQ(hero(0).GetCountMove(), 0);
    EXPECT_EQ(energy->Get_DurationMaxValue(), 1);
    // Hero 1 moved and was granted its extra move; hero 3 uses the power's last one: every hero
    // moved this turn loses what it still had.
    hero(1).hasBeenMovedByPlayer = true;
    manager().OnCheckNextMove(&hero(1));
    EXPECT_TRUE(hero(1).canBeActivated);
    hero(3).hasBeenMovedByPlayer = true;
    manager().OnCheckNextMove(&hero(3));
    manager().OnCheckNextMove(&hero(3));
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ENERGY_RECOVERY));
    EXPECT_FALSE(hero(1).canBeActivated);
    const auto moves = FinishMove();
    int32_t used = 0;
    for (const auto& r : Entities(moves)) {
        used += r.args != nullptr && r.args->Find(Entity_EnergyRecovery::kUseKey) != nullptr;
    }
    EXPECT_EQ(used, 2);

    StartWatcher();
    auto* copy = dynamic_cast<Entity_EnergyRecovery*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ENERGY_RECOVERY));
    // A record naming no hero is refused and counts nothing.
    manager().EntityReplay(1, EntityManager::ENTITY_ENERGY_RECOVERY, nullptr);
    RecordArgs bad;
    bad.Set(Entity_EnergyRecovery::kUseKey, "9");
    core::Log::ExpectMessage(core::LogLevel::Warning, "not a hero id");
    manager().EntityReplay(1, EntityManager::ENTITY_ENERGY_RECOVERY, &bad);
    EXPECT_EQ(copy->Get_DurationMaxValue(), 2);
    Replay(moves);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ENERGY_RECOVERY));
}

TEST_F(PowersTwoClientTest, RecallsToTheBaseAreCountedOnTheOtherClientFromTheirRecords) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_TELEPORTATION, 1, R"({"args":[["uses",2]]})"));
    StartDecider();
    BuyAndStart(EntityManager::ENTITY_TELEPORTATION);
    auto* tp = dynamic_cast<Entity_Teleportation*>(
        Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_TELEPORTATION));
    ASSERT_NE(tp, nullptr);
    EXPECT_TRUE(tp->MayUseBase(&hero(0)));
    EXPECT_EQ(tp->Get_DurationMaxValue(), 2);
    tp->OnHeroRecallTo(&hero(0), false);  // another recall point: no use
    EXPECT_EQ(tp->Get_DurationMaxValue(), 2);
    tp->OnHeroRecallTo(&hero(0), true);
    EXPECT_FALSE(tp->MayUseBase(&hero(0)));
    tp->OnHeroRecallTo(&hero(0), true);  // once a turn
    EXPECT_EQ(tp->Get_DurationMaxValue(), 1);
    EXPECT_TRUE(tp->MayUseBase(&hero(1)));
    // The next own turn opens the base to hero 0 again.
    SwitchTo(PLAYER_ID::PLAYER_2);
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_TRUE(tp->MayUseBase(&hero(0)));
    tp->OnHeroRecallTo(&hero(0), true);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_TELEPORTATION));
    EXPECT_FALSE(tp->MayUseBase(&hero(1)));
    const auto moves = FinishMove();

    StartWatcher();
    Replay(moves);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_TELEPORTATION));
}

}  // namespace
