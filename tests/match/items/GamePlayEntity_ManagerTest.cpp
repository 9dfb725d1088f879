// The power registry: which cards give powers, when a purchase becomes active, what the
// activation records say, and which records from outside are refused.
#include <gtest/gtest.h>

#include "app/bus/Messenger.h"

#include <memory>
#include <set>
#include <vector>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "match/control/hud/HudPowers.h"
#include "match/heroes/HeroScript.h"
#include "match/items/PowerArena.h"
#include "match/items/powers/Entity_Attack.h"
#include "match/items/powers/Entity_Life.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using Duration = GamePlay_Entity::GamePlayEntity_DurationType;
using matchtest::RecordingShop;
using EntityManager = GamePlayEntity_Manager;

// Adds nothing to PowerFixture but the suite's name. The HUD test in the second unnamed namespace
// can use it because both blocks are the same namespace within one source file.
class GamePlayEntity_ManagerTest : public matchtest::PowerFixture {};

TEST_F(GamePlayEntity_ManagerTest, EveryIdWithAClassGivesItsPowerAndTheOthersNone) {
    // The 18 ids that have a class, each with the duration type its power must report.
    const struct {
        int32_t id;
        Duration duration;
    } classes[] = {
        {EntityManager::ENTITY_PIERCING_HIT, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_MISSILES, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_CHAIN_LIGHTNING, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_HEAL, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_CAMOUFLAGE, Duration::GPE_LIMITED_TIME},
        {EntityManager::ENTITY_CRITICAL_SUPERIORITY, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_ENERGY_RECOVERY, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_RAMPART, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_ATTACK, Duration::GPE_LIMITED_TIME},
        {EntityManager::ENTITY_BOUNTY_KILL, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_MINES, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_REDIRECTION, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_LIFE, Duration::GPE_LIMITED_TIME},
        {EntityManager::ENTITY_STATUE, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_BUFF_EFFICIENCY, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_ELECTRICITY, Duration::GPE_PERMANENT},
        {EntityManager::ENTITY_TELEPORTATION, Duration::GPE_CONSUMABLE},
        {EntityManager::ENTITY_RESURRECTION, Duration::GPE_CONSUMABLE},
    };
    // The cards below are dealt without arguments, which makes some powers warn about missing
    // entries. The expectation has to stand before StartDecider builds them.
    core::Log::ExpectMessage(core::LogLevel::Warning, "extras lack entry");
    // Deals 39 cards, running past both ends of the range: records with id 0 or 37 are refused as
    // out of range further down, so -1, 0 and 37 must simply give no power.
    for (int32_t id = -1; id <= 37; ++id) {
        Deck(PLAYER_ID::PLAYER_2, Card(id));
    }
    StartDecider();
    std::set<int32_t> built;
    for (const auto& power : manager().get_AvailableEntities_WithOwner(PLAYER_ID::PLAYER_2)) {
        built.insert(power->Get_clientID());
        EXPECT_EQ(power->Get_owner(), PLAYER_ID::PLAYER_2);
    }
    // Together with the lookup of each row below, the equal count proves that no id outside the
    // table gave a power.
    EXPECT_EQ(built.size(), std::size(classes));
    for (const auto& c : classes) {
        SCOPED_TRACE(c.id);
        const GamePlay_Entity* power = Power(PLAYER_ID::PLAYER_2, c.id);
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->Get_durationType(), c.duration);
        EXPECT_EQ(power->Get_imageName(), "power_" + std::to_string(c.id));
    }
    // Perception and transaction cards name no power: the side simply has none.
    EXPECT_FALSE(manager().HasEntityAvailable_WithOwner(EntityManager::ENTITY_PERCEPTION,
                                                        PLAYER_ID::PLAYER_2));
    EXPECT_FALSE(manager().HasEntityAvailable_WithOwner(EntityManager::ENTITY_TRANSACTION,
                                                        PLAYER_ID::PLAYER_2));
    // Side 1 was dealt nothing, and NEUTRAL is not a playing side; both get an empty list.
    EXPECT_TRUE(manager().get_AvailableEntities_WithOwner(PLAYER_ID::PLAYER_1).empty());
    EXPECT_TRUE(manager().get_ActiveEntities_WithOwner(PLAYER_ID::NEUTRAL).empty());
}

TEST_F(GamePlayEntity_ManagerTest, APurchaseWaitsForTheBuyersTurnAndIsRecordedThen) {
    // The argument a is the attack the power adds to the side's heroes, 4 here.
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",4]]})"));
    StartDecider();
    // Bought during the opponent's turn.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK, false);
    EXPECT_TRUE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    // Hero 4, on the other side, serves as the yardstick: both heroes start with the same attack,
    // so the test needs no absolute value. Once the power is active, hero 0 is exactly 4 ahead.
    EXPECT_EQ(hero(0).get_heroAttack(false), hero(4).get_heroAttack(false));
    // The switch to the opponent's next turn leaves it pending; the buyer's turn activates it.
    SwitchTo(PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_EQ(hero(0).get_heroAttack(false), hero(4).get_heroAttack(false) + 4);
    // The shop hears of the start with the buyer's side number and the power's id.
    EXPECT_EQ(shop.calls.back(), (RecordingShop::Call{"on", 1, EntityManager::ENTITY_ATTACK}));

    // A single record in the finished move means that the purchase itself wrote none; only the
    // start on the buyer's turn did.
    const auto records = Entities(FinishMove());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].owner, 1);
    EXPECT_EQ(records[0].idEntity, EntityManager::ENTITY_ATTACK);
    EXPECT_EQ(records[0].args, nullptr);  // an activation
}

TEST_F(GamePlayEntity_ManagerTest, TheSwitchCountsActivePowersBeforeThePendingOnesStart) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["l",50]]})"));
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",1]]})"));
    StartDecider();
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE,
                             false);  // own turn: at once
    // Both pointers are used after their power has ended. That works because an ended power stays
    // among the side's available ones.
    auto* life = dynamic_cast<Entity_Life*>(Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    auto* attack =
        dynamic_cast<Entity_Attack*>(Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    ASSERT_TRUE(life && attack);
    // The value counts down while the power runs. Life goes from 2 to 1 at the switch to side 2,
    // ends at the switch back to side 1, and then reads 2 again, ready for another purchase.
    EXPECT_EQ(life->Get_DurationMaxValue(), 2);
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK, false);
    SwitchTo(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(life->Get_DurationMaxValue(), 1);
    SwitchTo(PLAYER_ID::PLAYER_1);
    // Life ended at its second switch; attack, started by that switch, has not counted it.
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    EXPECT_EQ(life->Get_DurationMaxValue(), 2);
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    // Still the full 2: the switch counted the active powers first and started attack afterwards.
    // Started before the count, it would already be at 1 and lose half its time.
    EXPECT_EQ(attack->Get_DurationMaxValue(), 2);
    SwitchTo(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(attack->Get_DurationMaxValue(), 1);
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    // The attack bonus went away with the power, so the two heroes are level again.
    EXPECT_EQ(hero(0).get_heroAttack(false), hero(4).get_heroAttack(false));
}

// The buyer's switch starts the powers bought for the turn once its turn handlers (a respawn,
// the alterations' counts) are done: the other client and a replay start them from their
// records, which play after those handlers.
TEST_F(GamePlayEntity_ManagerTest, APowerBoughtForTheTurnStartsOnceTheSwitchsHandlersHaveRun) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["l",50]]})"));
    StartDecider();
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE, false);
    ASSERT_TRUE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    // Starts as true so that a handler that is never called fails the test instead of passing it.
    bool activeDuringHandlers = true;
    const core::Callback<int> handler([&](int) {
        activeDuringHandlers = Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE);
    });
    // The callback is kept in a variable because removal needs the same one. It refers to locals
    // of this test, so it must be taken off before they go out of scope.
    Messenger::AddListener<int>(MatchEvents::ON_SWITCH_TURN, handler);
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    // The switch is run to its end in this one call: the handler sees the power still waiting, and
    // right after the call it is active and no switch is under way.
    rounds().OnChangeRound();
    Messenger::RemoveListener<int>(MatchEvents::ON_SWITCH_TURN, handler);
    EXPECT_FALSE(activeDuringHandlers);
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    EXPECT_FALSE(rounds().SwitchUnderWay());
}

TEST_F(GamePlayEntity_ManagerTest, PendingPowersStartInPurchaseOrderAndTheOtherSidesWait) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK));
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_BOUNTY_KILL));
    Deck(PLAYER_ID::PLAYER_2, Card(EntityManager::ENTITY_BOUNTY_KILL));
    core::Log::ExpectMessage(core::LogLevel::Warning, "extras lack entry");
    StartDecider();
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    // Bought in the reverse of the deck's order, so the order checked below can only come from the
    // purchases.
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_BOUNTY_KILL, false);
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK, false);
    // The opponent's purchase on this client (as the computer's would be) waits for its turn,
    // which this client never starts.
    manager().ActivateEntity(PLAYER_ID::PLAYER_2, EntityManager::ENTITY_BOUNTY_KILL, false);
    SwitchTo(PLAYER_ID::PLAYER_1);
    const auto& active = manager().get_ActiveEntities_WithOwner(PLAYER_ID::PLAYER_1);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->Get_clientID(), EntityManager::ENTITY_BOUNTY_KILL);
    EXPECT_EQ(active[1]->Get_clientID(), EntityManager::ENTITY_ATTACK);
    EXPECT_TRUE(Pending(PLAYER_ID::PLAYER_2, EntityManager::ENTITY_BOUNTY_KILL));
    // The records follow the order of the starts, and side 2's power, which is still waiting,
    // leaves none.
    const auto records = Entities(FinishMove());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].idEntity, EntityManager::ENTITY_BOUNTY_KILL);
    EXPECT_EQ(records[1].idEntity, EntityManager::ENTITY_ATTACK);
}

TEST_F(GamePlayEntity_ManagerTest, OnOneDeviceEveryPurchaseWaitsAndNothingIsRecorded) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",2]]})"));
    StartDecider(GAME_MODE::LOCAL);
    EXPECT_EQ(shop.calls.size(), 0u);  // the shop was filled before the test's deck
    // With two clients a purchase in the buyer's own turn starts at once; in LOCAL mode it is
    // pending until the next switch to the buyer.
    manager().ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK, false);
    EXPECT_TRUE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    SwitchTo(PLAYER_ID::PLAYER_1);
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_TRUE(Entities(SentMoves()).empty());
}

TEST_F(GamePlayEntity_ManagerTest, EndingAPowerThatIsNotActiveStillEndsItAndTellsTheShop) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["l",5]]})"));
    StartDecider();
    auto* life = dynamic_cast<Entity_Life*>(Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    ASSERT_NE(life, nullptr);
    // Set by hand as a marker: the power was never started, so finding 0 afterwards proves that
    // its ending code ran.
    life->roundCounter = 1;
    // Life belongs to side 1 although side 2 is passed. The shop is told about side 1, so the side
    // comes from the power itself.
    manager().DesactivateEntity(PLAYER_ID::PLAYER_2, life);  // the side argument plays no part
    EXPECT_EQ(life->roundCounter, 0);
    EXPECT_EQ(shop.calls.back(), (RecordingShop::Call{"off", 1, EntityManager::ENTITY_LIFE}));
    EXPECT_TRUE(
        manager().HasEntityAvailable_WithOwner(EntityManager::ENTITY_LIFE, PLAYER_ID::PLAYER_1));
}

TEST_F(GamePlayEntity_ManagerTest, RecordsFromOutsideAreCheckedBeforeTheyReachAPower) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["l",5]]})"));
    Deck(PLAYER_ID::PLAYER_2, Card(EntityManager::ENTITY_LIFE, 1, R"({"args":[["l",5]]})"));
    StartWatcher();  // side 2's client, side 1's move playing
    // Owners other than 1 and 2 are refused, and so are ids on either side of 1 to 36. The last
    // row has a valid owner and id and fails only because side 2's move is not the one playing.
    const struct {
        int32_t owner;
        int32_t id;
        const char* log;
    } dropped[] = {
        {3, EntityManager::ENTITY_LIFE, "out of range"},
        {0, EntityManager::ENTITY_LIFE, "out of range"},
        {1, 0, "out of range"},
        {1, 37, "out of range"},
        {1, -5, "out of range"},
        // The peer cannot start the local side's powers during its own move.
        {2, EntityManager::ENTITY_LIFE, "that side's move is not playing"},
    };
    for (const auto& d : dropped) {
        SCOPED_TRACE(d.id);
        // Each refusal must leave its own warning, so a record dropped for the wrong reason fails
        // as well.
        core::Log::ExpectMessage(core::LogLevel::Warning, d.log);
        // Null arguments mark the record as an activation; a record with arguments is a message to
        // a power that is already running.
        manager().EntityReplay(d.owner, d.id, nullptr);
        EXPECT_FALSE(Active(PLAYER_ID::PLAYER_2, EntityManager::ENTITY_LIFE));
        EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    }
    // Arguments reach only a power active for the recorded side.
    const RecordArgs args;
    // Side 1's move is playing, so this record passes the side check, but the power is not active.
    // The arguments are ignored and do not start it.
    manager().EntityReplay(1, EntityManager::ENTITY_LIFE, &args);
    EXPECT_FALSE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    // The side whose move is playing is accepted, and a second activation starts it afresh.
    manager().EntityReplay(1, EntityManager::ENTITY_LIFE, nullptr);
    ASSERT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    auto* life = dynamic_cast<Entity_Life*>(Power(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_LIFE));
    // Marks the running power as one round old. The second activation must bring the counter back
    // to 0 without listing the power twice.
    life->roundCounter = 1;
    manager().EntityReplay(1, EntityManager::ENTITY_LIFE, nullptr);
    EXPECT_EQ(life->roundCounter, 0);
    EXPECT_EQ(manager().get_ActiveEntities_WithOwner(PLAYER_ID::PLAYER_1).size(), 1u);
    // Starting a power from a record writes no new record, so the activation is not sent back.
    EXPECT_TRUE(Entities(SentMoves()).empty());
}

TEST_F(GamePlayEntity_ManagerTest, AReplayViewerAcceptsBothSidesActivations) {
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",1]]})"));
    Deck(PLAYER_ID::PLAYER_2, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",1]]})"));
    // A viewer has no side of its own to protect. The activation for side 2, which a watching
    // player's client refuses during side 1's move, is accepted here.
    StartWatcher(GAME_MODE::REPLAY);
    manager().EntityReplay(1, EntityManager::ENTITY_ATTACK, nullptr);
    manager().EntityReplay(2, EntityManager::ENTITY_ATTACK, nullptr);
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_TRUE(Active(PLAYER_ID::PLAYER_2, EntityManager::ENTITY_ATTACK));
}

}  // namespace

namespace {

// The match HUD reads the sides' powers and buys through its own interface; the manager
// answers it.
TEST_F(GamePlayEntity_ManagerTest, TheHudSeesTheSidesPowersAndBuysAndRefundsThroughThem) {
    Deck(PLAYER_ID::PLAYER_1,
         Card(EntityManager::ENTITY_HEAL, 1, R"({"args":[["heal_ratio",0.25]]})"));
    Deck(PLAYER_ID::PLAYER_1, Card(EntityManager::ENTITY_ATTACK, 1, R"({"args":[["a",4]]})"));
    StartDecider();
    HudPowers& hud = HudPowers::Current();
    // Makes sure the HUD is talking to an installed implementation before anything is read through
    // it.
    ASSERT_EQ(HudPowers::Installed(), &hud);
    // The views come in deck order, heal before attack. They are pointers, and the last check
    // compares them by address, so a view fetched once can be used for later calls.
    std::vector<HudPower*> powers = hud.AvailableEntities(PLAYER_ID::PLAYER_1);
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0]->clientID, EntityManager::ENTITY_HEAL);
    EXPECT_EQ(powers[0]->owner, PLAYER_ID::PLAYER_1);
    EXPECT_EQ(powers[0]->durationType, GamePlayEntity_DurationType::GPE_CONSUMABLE);
    EXPECT_EQ(powers[1]->clientID, EntityManager::ENTITY_ATTACK);
    EXPECT_EQ(powers[1]->durationType, GamePlayEntity_DurationType::GPE_LIMITED_TIME);
    EXPECT_TRUE(hud.AvailableEntities(PLAYER_ID::PLAYER_2).empty());

    // Bought outside the buyer's turn: pending, and a second tap takes it back.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    hud.ActivateEntity(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK, false);
    EXPECT_TRUE(hud.IsPending(PLAYER_ID::PLAYER_1, powers[1]));
    EXPECT_FALSE(hud.IsPending(PLAYER_ID::PLAYER_1, powers[0]));
    // The result tells whether something was taken back: true for the waiting purchase, then false
    // for the same call once nothing is pending.
    EXPECT_TRUE(hud.RemovePending(PLAYER_ID::PLAYER_1, powers[1]));
    EXPECT_FALSE(Pending(PLAYER_ID::PLAYER_1, EntityManager::ENTITY_ATTACK));
    EXPECT_FALSE(hud.RemovePending(PLAYER_ID::PLAYER_1, powers[1]));
    // The same views come back on the next read.
    EXPECT_EQ(hud.AvailableEntities(PLAYER_ID::PLAYER_1), powers);
}

}  // namespace
