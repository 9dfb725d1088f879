// The match's own playback host, the one path every record of the other client (and of a
// replay) takes: level records, deaths with the levels they took, heals, and hostile records
// dropped with a warning while the stream goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "match/control/LevelPlayback.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFixture.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/replays/MatchPlaybackHost.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/sync/NetSync_ReceiveAndPlay.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"
#include "platform/socket/wire/SocketObject.h"

namespace hudtest {
namespace {

using Kind = MoveRecordFormat::CollisionType;
using Record = MoveRecordFormat::CollisionInfo;

class MatchPlaybackHostTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        StartArena();
    }
    MatchPlaybackHost& host() const { return MatchPlaybackHost::Shared(); }
    // The other side's heroes (unique ids 4 to 7) at these levels and tiers.
    void SetOtherSide(const std::vector<std::pair<int32_t, int32_t>>& levelsAndTiers) {
        for (size_t i = 0; i < levelsAndTiers.size(); ++i) {
            HeroScript& h = hero(4 + static_cast<int32_t>(i));
            h.level = levelsAndTiers[i].first;
            h.heroEntityTier = levelsAndTiers[i].second;
        }
    }
    std::vector<int32_t> OtherLevels() const {
        std::vector<int32_t> levels;
        for (int32_t id = 4; id < 8; ++id) {
            levels.push_back(hero(id).level);
        }
        return levels;
    }
    static Record Of(Kind kind, int32_t source = -1, int32_t target = -1) {
        Record r;
        r.type = kind;
        r.idSrc = source;
        r.idTarget = target;
        return r;
    }
    static Record Heal(int32_t source, int32_t points) {
        Record r = Of(Kind::HERO_HEAL, source, source);
        auto args = std::make_shared<RecordArgs>();
        args->SetInt(std::string(MoveRecordFormat::Name(
                         MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_HEAL_VALUE)),
                     points)
            .SetBool(
                std::string(MoveRecordFormat::Name(
                    MoveRecordFormat::CollisionKeyArgsAdditional::COL_KEY_HEAL_FEEDBACK_FORCED)),
                false);
        r.args = args;
        return r;
    }
};

TEST_F(MatchPlaybackHostTest, TeamAndSingleLevelRecordsRaiseAndLowerTheOtherSide) {
    SetOtherSide({{1, 2}, {2, 2}, {3, 5}, {1, 4}});
    const int32_t counter = Resources_Manager::instance->currentLevelOpponent;
    host().PlayCollision(Of(Kind::HEROES_LEVEL_UP));
    EXPECT_EQ(OtherLevels(), (std::vector<int32_t>{2, 2, 4, 2}));
    EXPECT_EQ(Resources_Manager::instance->currentLevelOpponent, counter + 1);
    host().PlayCollision(Of(Kind::SINGLE_HERO_LEVEL_UP, hero(7).GetIndex()));
    EXPECT_EQ(hero(7).level, 3);
    host().PlayCollision(Of(Kind::SINGLE_HERO_LEVEL_DOWN, hero(6).GetIndex()));
    EXPECT_EQ(hero(6).level, 3);
    // Played back, nothing is recorded again.
    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_TRUE(Moves().empty());
}

TEST_F(MatchPlaybackHostTest, ASwitchHandingOverLevelUpsWhoseRecordsDidNotPlayAppliesThem) {
    SetOtherSide({{1, 5}, {1, 5}, {1, 5}, {1, 5}});
    host().PlayCollision(Of(Kind::HEROES_LEVEL_UP));
    // Three handed over, one played: two more now, then the count starts anew.
    core::Log::ExpectMessage(core::LogLevel::Warning, "handed over without their record");
    LevelPlayback::OnTurnHandedOver(3);
    EXPECT_EQ(OtherLevels(), (std::vector<int32_t>{4, 4, 4, 4}));
    EXPECT_TRUE(core::Log::UnmetExpectations().empty());
    LevelPlayback::OnTurnHandedOver(0);
    host().PlayCollision(Of(Kind::HEROES_LEVEL_UP));
    LevelPlayback::OnTurnHandedOver(1);
    EXPECT_EQ(OtherLevels(), (std::vector<int32_t>{5, 5, 5, 5}));
    // A hostile count is bounded by the side's ten level-ups.
    SetOtherSide({{1, 30}, {1, 30}, {1, 30}, {1, 30}});
    LevelPlayback::OnTurnHandedOver(1000000);
    EXPECT_EQ(Resources_Manager::instance->currentLevelOpponent, 10);
}

TEST_F(MatchPlaybackHostTest, TheSwitchOfTurnCarriesTheTeamLevelUpsTheTurnApplied) {
    for (int32_t id = 0; id < 4; ++id) {
        hero(id).level = 1;
        hero(id).heroEntityTier = 5;
    }
    control().ApplyLevelUp();
    control().ApplyLevelUp();
    matchtest::RunUntilMoveSent();
    rounds().SwitchTurn();
    std::vector<int32_t> handedOver;
    for (const auto& request : game_->requests) {
        if (request.args.ContainsKey("nblevelUp")) {
            handedOver.push_back(request.args.GetInt("nblevelUp"));
        }
    }
    ASSERT_FALSE(handedOver.empty());
    EXPECT_EQ(handedOver.back(), 2);
    EXPECT_EQ(rounds().nblevelUpToSend, 0);
}

TEST_F(MatchPlaybackHostTest, ADeathTakesTheLevelsItsRecordCarries) {
    SetOtherSide({{3, 3}, {3, 3}});
    // Round 1 takes no level live; the deciding client counted one, and that is what holds.
    Record death = Of(Kind::HERO_DEATH, hero(4).GetIndex(), hero(0).GetIndex());
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(HeroScript::kDeathLevelsArg, 1);
    death.args = args;
    host().PlayCollision(death);
    EXPECT_GE(hero(4).deadNbRound, 1);
    EXPECT_EQ(hero(4).level, 2);
    // A record without the count (an older replay) counts as the round's rule says.
    host().PlayCollision(Of(Kind::HERO_DEATH, hero(5).GetIndex(), -1));
    EXPECT_EQ(hero(5).level, 3 - HeroScript::LevelsLostAt(rounds().roundCounter));
}

TEST_F(MatchPlaybackHostTest, AHealRecordHealsALivingHeroOnceAndADeadOneNot) {
    HeroScript& living = hero(4);
    living.set_HP(living.get_baseHP() - 30);
    host().PlayCollision(Heal(living.GetIndex(), 10));
    EXPECT_EQ(living.HP(), living.get_baseHP() - 20);

    HeroScript& dead = hero(5);
    host().PlayCollision(Of(Kind::HERO_DEATH, dead.GetIndex(), -1));
    ASSERT_GE(dead.deadNbRound, 1);
    const int32_t before = dead.HP();
    host().PlayCollision(Heal(dead.GetIndex(), 10));
    EXPECT_EQ(dead.HP(), before);
}

// The opponent's first move (a power bought as its first turn began) may come while this
// client still opens the match: the stream waits until its first turn is set, where the
// activation would be taken for the wrong side's and dropped. A replay waits as well: fed
// before the opening's first switch, its first turn's records were counted down by that switch
// (a shield of two turns given in the first turn gone before the second).
TEST_F(MatchPlaybackHostTest, TheStreamWaitsUntilThisClientHasSetItsFirstTurn) {
    Round_Manager& rounds = *Round_Manager::instance;
    const bool started = rounds.isStarted;
    const GameConstants::GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    struct Case {
        GameConstants::GAME_MODE mode;
        bool started;
        bool waits;
    };
    const Case cases[] = {
        {GameConstants::GAME_MODE::PVP, false, true},
        {GameConstants::GAME_MODE::PVP, true, false},
        {GameConstants::GAME_MODE::REPLAY, false, true},
        {GameConstants::GAME_MODE::REPLAY, true, false},
    };
    for (const Case& c : cases) {
        GameConstants::GAME_MODE_CURRENT = c.mode;
        rounds.isStarted = c.started;
        EXPECT_EQ(host().TurnSwitchUnderWay(), c.waits)
            << static_cast<int>(c.mode) << " started " << c.started;
    }
    rounds.isStarted = started;
    GameConstants::GAME_MODE_CURRENT = mode;
}

// The records past a full table follow in a move of their own, whose two samples play them
// at once: a death among them is still shrinking when the switch of turn comes. The deciding
// client's move went on over the shrink and the hero's return, and it switched only then, so
// its turn shows the hero back with its life; here the switch waits for the same.
TEST_F(MatchPlaybackHostTest, ASwitchOfTurnWaitsForAHeroKilledJustBeforeItToComeBack) {
    // The kill's gold, which this client pays as the death's shrink ends.
    GDDefines::instance().AddValue("GOLD_POP_BASE_HERO_KILL",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({0, 0, 0})}}));
    GiveTurn(PLAYER_ID::PLAYER_2);
    HeroScript& killed = hero(4);
    ASSERT_FALSE(host().HeroesReturning());
    struct AtSwitch {
        int32_t deadNbRound = -1;
        bool dying = true;
        int32_t hp = 0;
    };
    std::vector<AtSwitch> seen;
    host().onOpponentTurnPlayed = [&](int32_t) {
        seen.push_back({killed.deadNbRound, killed.isDying, killed.HP()});
    };
    NetSync_ReceiveAndPlay& receiver = *sync().netSync_ReceivePlay;
    const int32_t first = receiver.receiveMsgID + 1;
    MoveMessage spilled;
    spilled.samples = {{}, {}};
    Record death = Of(Kind::HERO_DEATH, killed.GetIndex(), -1);
    Record stop = Of(Kind::STOP_SAMPLER);
    stop.timeOffset = 1e-6f;
    spilled.collisions = {death, stop};
    spilled.gold = MoveMessage::Gold{2, 0};
    platform::SocketObject move = spilled.ToSocketObject();
    move.PutInt("msgID", first);
    platform::SocketObject handOver;
    handOver.PutUtfString("turn_param", "0");
    handOver.PutInt("player_turn", 1);
    handOver.PutInt("msgID", first + 1);
    sync().RouteJSONToReceiver(move);
    sync().RouteJSONToReceiver(handOver);
    for (int frame = 0; frame < 600 && seen.empty(); ++frame) {
        Frames(1);
        if (frame == 10) {
            EXPECT_TRUE(killed.isDying);
            EXPECT_TRUE(host().HeroesReturning());
        }
    }
    host().onOpponentTurnPlayed = nullptr;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].deadNbRound, 0);
    EXPECT_FALSE(seen[0].dying);
    EXPECT_EQ(seen[0].hp, killed.get_baseHP());
}

TEST_F(MatchPlaybackHostTest, HostileRecordsAreDroppedWithAWarningAndTheStreamGoesOn) {
    const int32_t objects = static_cast<int32_t>(sync().goList.size());
    const int32_t heroIndex = hero(4).GetIndex();
    int32_t notAHero = -1;
    for (int32_t i = 0; i < objects && notAHero < 0; ++i) {
        if (sync().GetCollider(i) != nullptr &&
            dynamic_cast<HeroScript*>(sync().GetCollider(i)) == nullptr) {
            notAHero = i;
        }
    }
    ASSERT_GE(notAHero, 0);
    const struct {
        const char* name;
        Record record;
    } cases[] = {
        {"damage from past the list", Of(Kind::HERO_DAMAGE, objects + 4, heroIndex)},
        {"heal of no object", Of(Kind::HERO_HEAL, -7, -7)},
        {"death of an object that is no hero", Of(Kind::HERO_DEATH, notAHero, -1)},
        {"death by a killer past the list", Of(Kind::HERO_DEATH, heroIndex, objects + 1)},
        {"single level-up of no hero", Of(Kind::SINGLE_HERO_LEVEL_UP, objects)},
        {"single level-down of an object that is no hero",
         Of(Kind::SINGLE_HERO_LEVEL_DOWN, notAHero)},
        {"round of death of no hero", Of(Kind::HERO_REMOVE_DEATH_ROUND, -3)},
        {"tower shot from a hero", Of(Kind::TOWERSHOOT_HERO, heroIndex, heroIndex)},
        {"bush entry of no bush", Of(Kind::BUSH_COLLIDER_ENTER, heroIndex, heroIndex)},
        {"obstacle hit of no obstacle", Of(Kind::HERO_OBSTACLE, objects + 2, heroIndex)},
    };
    for (const auto& c : cases) {
        core::Log::ExpectMessage(core::LogLevel::Warning, "record dropped");
        host().PlayCollision(c.record);
        EXPECT_TRUE(core::Log::UnmetExpectations().empty()) << c.name;
        core::Log::ClearExpectations();
    }
    EXPECT_EQ(hero(4).deadNbRound, 0);

    // A spell the match does not have, and a power not in the side's deck.
    MoveRecordFormat::SpellInfo spell;
    spell.idSrc = heroIndex;
    spell.idSpell = HeroSpellsManager::kSpellCount + 3;
    spell.idTarget = -1;
    core::Log::ExpectMessage(core::LogLevel::Warning, "no such spell id");
    host().PlaySpell(spell);
    EXPECT_TRUE(core::Log::UnmetExpectations().empty());
    core::Log::ClearExpectations();
    if (GamePlayEntity_Manager::Get_Instance() != nullptr) {
        MoveRecordFormat::EntityInfo power;
        power.owner = 2;
        power.idEntity = GamePlayEntity_Manager::ENTITY_RESURRECTION;
        core::Log::ExpectMessage(core::LogLevel::Warning, "has no power");
        host().PlayEntity(power);
        EXPECT_TRUE(core::Log::UnmetExpectations().empty());
        core::Log::ClearExpectations();
    }

    // The stream goes on: the next good record plays.
    HeroScript& living = hero(4);
    living.set_HP(living.get_baseHP() - 30);
    host().PlayCollision(Heal(heroIndex, 10));
    EXPECT_EQ(living.HP(), living.get_baseHP() - 20);
}

}  // namespace
}  // namespace hudtest
