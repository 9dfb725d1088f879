#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

#include "ServerTestSupport.h"
#include "SocketTestClient.h"
#include "core/Log.h"
#include "server/commands/DailyQuests.h"
#include "server/match/ReplayContainer.h"
#include "server/storage/ProgressStore.h"
#include "server/storage/QuestStore.h"

namespace {

using platform::SocketArray;
using platform::SocketObject;
using servertest::Args;
using servertest::ServerFixture;
using sockettest::SocketTestClient;

constexpr int32_t kHeroes1[] = {11, 12, 13, 14};
constexpr int32_t kHeroes2[] = {21, 22, 23, 24};
constexpr int32_t kZoneItem = 301;

class MatchZoneTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        for (const int32_t* heroes : {kHeroes1, kHeroes2}) {
            for (int i = 0; i < 4; ++i) {
                rules.SetEntity({heroes[i], true, {}, 1});
            }
        }
        rules.SetEntity({kZoneItem, false, {}, 1});
        options.rules = rules;
        options.match.firstPlayer = 1;
        options.match.seed = 7;
        options.match.teamSelectSeconds = kChooseSeconds;
    }
    // How long the rosters wait for a line-up that does not come.
    static constexpr double kChooseSeconds = 3.0;

    struct Player {
        Account account;
        std::unique_ptr<SocketTestClient> socket;
        int32_t room = -1;
        SocketObject found, rosters, start;
    };

    // An account with four heroes (and one item) in its deck and collection.
    Account WithDeck(const std::string& nickname, const int32_t (&heroes)[4]) {
        Account who = NewAccount(nickname);
        Store([&](server::Storage& s) {
            server::ProgressStore progress(s.database());
            for (int i = 0; i < 4; ++i) {
                s.collection().Grant(who.id, heroes[i], 1);
                progress.SetDeckSlot(who.id, {true, i + 1, heroes[i], 0});
            }
            s.collection().Grant(who.id, kZoneItem, 1);
            progress.SetDeckSlot(who.id, {false, 1, kZoneItem, 0});
            return 0;
        });
        return who;
    }

    Player Connect(const Account& who, SocketObject login = {}) {
        Player p;
        p.account = who;
        p.socket = std::make_unique<SocketTestClient>(server().matchPort());
        const core::Value token = Call(who, "PlayerGateway", "getToken").Section("token");
        p.socket->Enter(token.AsText(), login);
        return p;
    }

    static SocketObject Expect(Player& p, const std::string& cmd) {
        int32_t room = -1;
        auto got = p.socket->WaitResponse(cmd, 2.0, &room);
        EXPECT_TRUE(got) << "no \"" << cmd << "\"";
        if (got && room >= 0) {
            p.room = room;
        }
        return got.value_or(SocketObject());
    }

    // Two players through pairing to the rosters.
    void ToRosters(Player& a, Player& b) {
        a.found = Expect(a, "5");
        b.found = Expect(b, "5");
        a.socket->Extension("10", {}, a.room);
        b.socket->Extension("10", {}, b.room);
        a.socket->Extension("6", {}, a.room);  // the decks' line-ups
        b.socket->Extension("6", {}, b.room);
        a.rosters = Expect(a, "7");
        b.rosters = Expect(b, "7");
    }
    // Two players through pairing and the start, side 1 first.
    void Start(Player& a, Player& b) {
        ToRosters(a, b);
        a.socket->Extension("4", {}, a.room);
        b.socket->Extension("4", {}, b.room);
        a.start = Expect(a, "9");
        b.start = Expect(b, "9");
    }

    void Playing() {
        a_ = Connect(WithDeck("alice", kHeroes1));
        b_ = Connect(WithDeck("bob", kHeroes2));
        Start(a_, b_);
    }

    static SocketObject TurnParam(int32_t id, const char* param) {
        SocketObject m;
        m.PutUtfString("turn_param", param);
        m.PutInt("msgID", id);
        return m;
    }
    static SocketObject Switch(int32_t id, int32_t from) {
        SocketObject m;
        m.PutInt("player_turn", from == 1 ? 2 : 1);
        m.PutFloat("timer_bonus", 3.0f);
        m.PutInt("nblevelUp", 0);
        m.PutUtfString("turn_param", "0");
        m.PutInt(from == 1 ? "p1_gold" : "p2_gold", 12);
        m.PutInt("msgID", id);
        return m;
    }
    // A move as the client sends it: one sample time of one hero, no records, the gold.
    static SocketObject MoveWith(int32_t id, size_t sections) {
        SocketArray zipped;
        for (size_t s = 0; s < sections; ++s) {
            if (s == 6) {
                SocketObject gold;
                gold.PutInt("player_id", 1);
                gold.PutInt("value", 10);
                zipped.AddSocketObject(gold);
                continue;
            }
            SocketArray entries;
            if (s == 0) {
                SocketObject sample;
                sample.PutInt("id", 0);
                sample.PutFloat("x", 1.0f);
                sample.PutFloat("y", 2.0f);
                SocketArray at;
                at.AddSocketObject(sample);
                entries.AddSocketArray(at);
            }
            zipped.AddSocketArray(entries);
        }
        SocketObject m;
        m.PutSocketArray("zipped", zipped);
        m.PutInt("msgID", id);
        return m;
    }

    // Sync skips whatever comes back meanwhile: only for requests that the sender expects no
    // answer to.
    static void Send(Player& p, const std::string& cmd, const SocketObject& params = {}) {
        p.socket->Extension(cmd, params, p.room);
    }
    static void SendSynced(Player& p, const std::string& cmd, const SocketObject& params = {}) {
        p.socket->Extension(cmd, params, p.room);
        p.socket->Sync();
    }

    // The stored replay of the only game.
    SocketObject StoredReplay() {
        auto bytes = Store([](server::Storage& s) {
            return s.games().Replay(static_cast<int32_t>(1)).value_or(core::Bytes());
        });
        auto container = server::replay::Unpack(bytes);
        EXPECT_TRUE(container);
        return container.value_or(SocketObject());
    }

    Player a_, b_;
};

TEST_F(MatchZoneTest, ABotClientGetsItsOpponentsPowerAndEveryTuningKey) {
    SocketObject bot;
    bot.PutBool("BOT", true);
    const Account alice = WithDeck("alice", kHeroes1);
    Store([&](server::Storage& s) {
        s.players().SetScore(alice.id, 321);
        return 0;
    });
    a_ = Connect(alice);
    b_ = Connect(WithDeck("robot", kHeroes2), bot);
    a_.found = Expect(a_, "5");
    b_.found = Expect(b_, "5");
    EXPECT_FALSE(a_.found.ContainsKey("player_power"));
    EXPECT_EQ(b_.found.GetInt("player_power"), 321);
    const SocketObject tuning = b_.found.GetSocketObject("client_extra_data");
    EXPECT_EQ(tuning.GetKeys().size(), 14u);
    EXPECT_EQ(tuning.GetInt("NB_HERO_TO_MOVE_WHEN_WEAK"), 7);
    EXPECT_DOUBLE_EQ(tuning.GetDouble("MIN_TIME_TO_WAIT_BETWEEN_HEROES"), 0.5);
}

TEST_F(MatchZoneTest, PairsTwoSearchersAndStartsOnlyOnceBothAreReady) {
    a_ = Connect(WithDeck("alice", kHeroes1));
    const SocketObject joined = a_.socket->Expect(platform::SocketMessageKind::RoomJoined);
    EXPECT_EQ(joined.GetSocketObject("room").GetUtfString("name"), "MatchMaking_1");
    EXPECT_TRUE(a_.socket->Quiet(0.2));  // alone: no opponent yet
    b_ = Connect(WithDeck("bob", kHeroes2));
    a_.found = Expect(a_, "5");
    b_.found = Expect(b_, "5");
    EXPECT_EQ(a_.room, b_.room);
    EXPECT_EQ(a_.found.GetUtfString("opp_nickname"), "bob");
    EXPECT_EQ(b_.found.GetUtfString("opp_nickname"), "alice");
    EXPECT_EQ(b_.found.GetSocketObject("opp_hero_2").GetInt("id"), 12);
    EXPECT_FALSE(a_.found.ContainsKey("player_power"));  // for bot clients only
    // Each is told its own side, as its team selection shows it.
    EXPECT_EQ(a_.found.GetInt("user_id"), 1);
    EXPECT_EQ(b_.found.GetInt("user_id"), 2);

    a_.socket->Extension("10", {}, a_.room);
    a_.socket->Extension("10", {}, a_.room);  // a confirmation sent again changes nothing
    EXPECT_TRUE(a_.socket->Quiet(0.2));
    b_.socket->Extension("10", {}, b_.room);
    // The rosters wait for both line-ups.
    EXPECT_TRUE(a_.socket->Quiet(0.2));
    a_.socket->Extension("6", {}, a_.room);
    EXPECT_TRUE(a_.socket->Quiet(0.2));
    b_.socket->Extension("6", {}, b_.room);
    a_.rosters = Expect(a_, "7");
    b_.rosters = Expect(b_, "7");
    EXPECT_EQ(a_.rosters.GetInt("player_id"), 1);
    EXPECT_EQ(b_.rosters.GetInt("player_id"), 2);
    const SocketObject p2hero0 = a_.rosters.GetSocketObject("player2").GetSocketObject("hero0");
    EXPECT_EQ(p2hero0.GetInt("id"), 4);
    EXPECT_EQ(p2hero0.GetInt("heroid"), 21);
    EXPECT_EQ(p2hero0.GetInt("tier"), 1);
    const SocketArray items = a_.rosters.GetSocketObject("player1").GetSocketArray("items");
    ASSERT_EQ(items.Size(), 1u);
    EXPECT_EQ(items.GetSocketObject(0).GetInt("id"), kZoneItem);
    std::vector<std::string> octopus =
        a_.rosters.GetSocketObject("gd_defines").GetUtfStringArray("randomOctupusIndex");
    EXPECT_EQ(octopus,
              b_.rosters.GetSocketObject("gd_defines").GetUtfStringArray("randomOctupusIndex"));
    std::sort(octopus.begin(), octopus.end());
    EXPECT_EQ(octopus, (std::vector<std::string>{"0", "1", "2", "3"}));

    a_.socket->Extension("4", {}, a_.room);
    EXPECT_TRUE(a_.socket->Quiet(0.2));  // "9" waits for both
    b_.socket->Extension("4", {}, b_.room);
    a_.start = Expect(a_, "9");
    b_.start = Expect(b_, "9");
    EXPECT_EQ(a_.start.GetType("game_id"), platform::SocketDataType::Long);
    EXPECT_EQ(a_.start.GetLong("game_db_id"), 1);
    EXPECT_EQ(a_.start.GetInt("first_player"), 1);
    EXPECT_EQ(a_.start, b_.start);
    EXPECT_EQ(server().matchZone().StageOf(a_.account.id), server::MatchZone::Stage::Playing);
    // A game under way is in nobody's history yet.
    EXPECT_EQ(
        Ok(a_.account, "PlayerGateway", "getGamesHistory")->Get("games_history").AsList()->Count(),
        0u);
}

TEST_F(MatchZoneTest, ATeamSelectionBeforeTheRostersReplacesTheDecksHeroes) {
    a_ = Connect(WithDeck("alice", kHeroes1));
    b_ = Connect(WithDeck("bob", kHeroes2));
    Expect(a_, "5");
    Expect(b_, "5");
    const auto selection = [](std::initializer_list<int32_t> ids) {
        SocketObject heroes;
        int32_t slot = 1;
        for (int32_t id : ids) {
            heroes.PutInt("heroID" + std::to_string(slot++), id);
        }
        SocketObject p;
        p.PutSocketObject("heroes", heroes);
        return p;
    };
    {
        core::LogCapture out;
        SendSynced(a_, "6", selection({14, 13, 21, 11}));  // 21 is not alice's
        SendSynced(a_, "6", selection({14, 14, 12, 11}));  // twice the same
        EXPECT_EQ(out.Count(core::LogLevel::Warning), 2u);
    }
    SendSynced(a_, "6", selection({14, 13, 12, 11}));
    a_.socket->Extension("10", {}, a_.room);
    b_.socket->Extension("10", {}, b_.room);
    b_.socket->Extension("6", {}, b_.room);
    const SocketObject rosters = Expect(a_, "7");
    const SocketObject mine = rosters.GetSocketObject("player1");
    EXPECT_EQ(mine.GetSocketObject("hero0").GetInt("heroid"), 14);
    EXPECT_EQ(mine.GetSocketObject("hero3").GetInt("heroid"), 11);
    EXPECT_EQ(mine.GetSocketObject("hero3").GetInt("id"), 3);
    EXPECT_EQ(rosters.GetSocketObject("player2").GetSocketObject("hero0").GetInt("heroid"), 21);
    // After the rosters a selection changes nothing.
    SendSynced(a_, "6", selection({11, 12, 13, 14}));
    a_.socket->Extension("4", {}, a_.room);
    b_.socket->Extension("4", {}, b_.room);
    Expect(a_, "9");
    SocketObject swap;
    swap.PutIntArray("ids", {14, 13, 12, 11});
    SendSynced(a_, "RQ_PLAYER_SWAP", swap);
    EXPECT_EQ(Expect(b_, "RP_PLAYERS_SWAPPED").GetIntArray("ids"),
              (std::vector<int32_t>{14, 13, 12, 11}));
}

// A side whose line-up never comes (its player closed the game while choosing) does not hold
// the match: once the choosing time is over the rosters go out with its deck.
TEST_F(MatchZoneTest, TheRostersGoOutWithTheDeckWhenALineUpDoesNotComeInTime) {
    a_ = Connect(WithDeck("alice", kHeroes1));
    b_ = Connect(WithDeck("bob", kHeroes2));
    Expect(a_, "5");
    Expect(b_, "5");
    a_.socket->Extension("10", {}, a_.room);
    SocketObject heroes;
    for (int32_t slot = 1; slot <= 4; ++slot) {
        heroes.PutInt("heroID" + std::to_string(slot), kHeroes1[4 - slot]);
    }
    SocketObject lineUp;
    lineUp.PutSocketObject("heroes", heroes);
    SendSynced(a_, "6", lineUp);
    const auto confirmed = std::chrono::steady_clock::now();
    b_.socket->Extension("10", {}, b_.room);
    EXPECT_TRUE(a_.socket->Quiet(0.5));
    const auto rosters = a_.socket->WaitResponse("7", kChooseSeconds + 5.0);
    ASSERT_TRUE(rosters);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - confirmed).count(),
              kChooseSeconds - 0.1);
    EXPECT_EQ(rosters->GetSocketObject("player1").GetSocketObject("hero0").GetInt("heroid"), 14);
    EXPECT_EQ(rosters->GetSocketObject("player2").GetSocketObject("hero0").GetInt("heroid"), 21);
    EXPECT_EQ(Expect(b_, "7").GetInt("player_id"), 2);
    // A line-up after the rosters changes nothing.
    SendSynced(b_, "6", {});
    a_.socket->Extension("4", {}, a_.room);
    b_.socket->Extension("4", {}, b_.room);
    Expect(a_, "9");
}

TEST_F(MatchZoneTest, RelaysTheMovesOfTheSideOnTurnAsTheyCame) {
    Playing();
    Send(a_, "2", TurnParam(0, "3"));
    EXPECT_EQ(Expect(b_, "4"), TurnParam(0, "3"));
    {
        core::LogCapture out;
        SendSynced(b_, "2", TurnParam(0, "3"));  // side 2 is not on turn
        EXPECT_TRUE(a_.socket->Quiet(0.2));
        EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "out of its turn"));
    }
    Send(a_, "2", MoveWith(1, 7));
    EXPECT_EQ(Expect(b_, "4"), MoveWith(1, 7));
    Send(a_, "2", Switch(2, 1));
    EXPECT_EQ(Expect(b_, "4"), Switch(2, 1));
    // The turn has passed: side 2 plays now, side 1 waits.
    Send(b_, "2", TurnParam(0, "3"));
    EXPECT_EQ(Expect(a_, "4"), TurnParam(0, "3"));
    core::LogCapture out;
    SendSynced(a_, "2", TurnParam(3, "3"));
    EXPECT_TRUE(b_.socket->Quiet(0.2));
}

// An acknowledgement names the last message the client has taken for playback: -1 before the
// first, which is no fault; an id past what was relayed to it is.
TEST_F(MatchZoneTest, AcknowledgementsNameATakenMessageOrNoneYet) {
    Playing();
    Send(a_, "2", TurnParam(0, "3"));
    Expect(b_, "4");
    struct Case {
        int32_t id;
        bool warned;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{-2, true}}) {
        core::LogCapture out;
        SocketObject ack;
        ack.PutInt("receiveMsgID", c.id);
        SendSynced(b_, "8", ack);
        EXPECT_EQ(out.Contains(core::LogLevel::Warning, "acknowledgement of no message"), c.warned)
            << c.id;
    }
}

TEST_F(MatchZoneTest, DropsRelayedMessagesOfTheWrongShape) {
    Playing();
    SocketObject noId;
    noId.PutUtfString("turn_param", "3");
    SocketObject badParam = TurnParam(0, "7");
    SocketObject selfSwitch = Switch(0, 1);
    selfSwitch.PutInt("player_turn", 1);
    SocketObject otherGold = Switch(0, 1);
    otherGold.Remove("p1_gold");
    otherGold.PutInt("p2_gold", 5);
    // A collision record that is not an object, and a sample time that is not a list.
    SocketObject notObjects = MoveWith(0, 7);
    SocketArray zipped = notObjects.GetSocketArray("zipped");
    SocketArray records;
    records.AddInt(5);
    SocketArray rebuilt;
    for (size_t s = 0; s < zipped.Size(); ++s) {
        if (s == 1) {
            rebuilt.AddSocketArray(records);
        } else if (s == 6) {
            rebuilt.AddSocketObject(zipped.GetSocketObject(s));
        } else {
            rebuilt.AddSocketArray(zipped.GetSocketArray(s));
        }
    }
    notObjects.PutSocketArray("zipped", rebuilt);
    SocketObject flatSamples = MoveWith(0, 7);
    SocketArray flat;
    for (size_t s = 0; s < zipped.Size(); ++s) {
        if (s == 0) {
            SocketArray samples;
            samples.AddInt(1);
            flat.AddSocketArray(samples);
        } else if (s == 6) {
            flat.AddSocketObject(zipped.GetSocketObject(s));
        } else {
            flat.AddSocketArray(zipped.GetSocketArray(s));
        }
    }
    flatSamples.PutSocketArray("zipped", flat);
    SocketObject endGame = TurnParam(0, "3");
    endGame.PutUtfString("end_game", "surrender");
    SocketObject negative = TurnParam(-1, "3");
    const struct {
        const char* what;
        SocketObject message;
        const char* warning;
    } cases[] = {
        {"no msgID", noId, "msgID"},
        {"negative msgID", negative, "msgID"},
        {"six sections", MoveWith(0, 6), "6 sections"},
        {"a record not an object", notObjects, "not an object"},
        {"a sample time not a list", flatSamples, "not a list"},
        {"unknown turn parameter", badParam, "unknown turn parameter"},
        {"a switch to itself", selfSwitch, "other side"},
        {"the other side's gold", otherGold, "p1_gold"},
        {"an end of game", endGame, "only the server writes"},
    };
    for (const auto& c : cases) {
        core::LogCapture out;
        SendSynced(a_, "2", c.message);
        EXPECT_TRUE(out.Contains(core::LogLevel::Warning, c.warning)) << c.what;
        EXPECT_TRUE(b_.socket->Quiet(0.1)) << c.what;
    }
    // None of them was kept: the stream still starts at 0.
    Send(a_, "2", TurnParam(0, "3"));
    EXPECT_EQ(Expect(b_, "4").GetInt("msgID"), 0);
}

TEST_F(MatchZoneTest, APlayerActsOnlyInHisOwnMatch) {
    Playing();
    Player c = Connect(WithDeck("carol", kHeroes1));
    Player d = Connect(WithDeck("dave", kHeroes2));
    Start(c, d);
    ASSERT_NE(c.room, a_.room);
    core::LogCapture out;
    // Into the other match's room (the socket server refuses it), and at zone level.
    c.socket->Extension("7", {}, a_.room);
    c.socket->Extension("2", TurnParam(0, "3"), a_.room);
    c.socket->Extension("7", {});
    c.socket->Sync();
    EXPECT_TRUE(a_.socket->Quiet(0.2));
    EXPECT_TRUE(b_.socket->Quiet(0.1));
    EXPECT_TRUE(d.socket->Quiet(0.1));
    EXPECT_EQ(server().matchZone().StageOf(a_.account.id), server::MatchZone::Stage::Playing);
    EXPECT_EQ(server().matchZone().StageOf(c.account.id), server::MatchZone::Stage::Playing);
    EXPECT_GE(out.Count(core::LogLevel::Warning), 2u);
}

TEST_F(MatchZoneTest, AWinEndsTheMatchForBothWithRewardsAndItsReportIsTakenOnce) {
    Playing();
    Send(a_, "2", TurnParam(0, "3"));
    SocketObject tower;
    tower.PutBool("isPlayerTower", false);
    SendSynced(a_, "15", tower);
    SendSynced(b_, "15", tower);  // the waiting side's report of the same fall does not count
    SocketObject end;
    end.PutBool("winner", true);
    end.PutBool("opponentLeave", false);
    Send(a_, "5", end);
    const SocketObject toA = Expect(a_, "10");
    const SocketObject toB = Expect(b_, "10");
    EXPECT_EQ(toA.GetLong("gameId"), 1);
    EXPECT_TRUE(toA.GetBool("winner"));
    EXPECT_FALSE(toB.GetBool("winner"));
    EXPECT_FALSE(toA.GetBool("opponentLeave"));
    EXPECT_EQ(toA.GetSocketObject("rewards").GetInt("score"), 30);
    EXPECT_EQ(toB.GetSocketObject("rewards").GetInt("score"), 0);  // never below zero
    EXPECT_EQ(Scalar("SELECT score FROM players WHERE id = " + std::to_string(a_.account.id)), 30);
    EXPECT_EQ(Scalar("SELECT p1_win * 10 + p2_win FROM games WHERE id = 1"), 10);
    EXPECT_EQ(Scalar("SELECT nb_game + nb_victory FROM players WHERE id = " +
                     std::to_string(a_.account.id)),
              2);
    // Later requests of the finished match go nowhere.
    core::LogCapture out;
    SendSynced(b_, "5", end);
    EXPECT_TRUE(a_.socket->Quiet(0.2));

    const auto hero = [](int32_t towerHit) {
        return core::Value::Table({{"id", 12},
                                   {"tower_hit", towerHit},
                                   {"damage_given", 3},
                                   {"roaming", core::Value(12.5f)}});
    };
    const auto heroes = [&](int32_t towerHit) {
        core::Value list = core::Value::List();
        list.AsList()->Add(hero(towerHit));
        return list;
    };
    // A report of the wrong shape is refused and does not use up the player's report.
    const core::Value bad = Args({{"gameId", 1}, {"win", 1}, {"heroesList", heroes(-1)}});
    EXPECT_EQ(Call(a_.account, "GameGateway", "endGameReward", bad).Data(), nullptr);
    const core::Value report = Args({{"gameId", 1}, {"win", 1}, {"heroesList", heroes(2)}});
    const auto first = Ok(a_.account, "GameGateway", "endGameReward", report);
    EXPECT_EQ(first->Get("chest_reward").AsInt32(), 0);
    EXPECT_EQ(first->Get("destruction_count").AsInt32(), 1);
    EXPECT_FALSE(Call(a_.account, "GameGateway", "endGameReward", report).Errors().empty());
    const Account stranger = NewAccount("eve");
    EXPECT_FALSE(Call(stranger, "GameGateway", "endGameReward", report).Errors().empty());
}

// With the game content, the end of a match counts towards both players' daily quests.
class MatchZoneQuestsTest : public MatchZoneTest {
protected:
    void Configure(server::ServerOptions& options) override {
        MatchZoneTest::Configure(options);
        options.contentDir = ARENA_CONTENT_DIR;
    }
};

TEST_F(MatchZoneQuestsTest, BothPlayersHearOfTheirQuestsOnTheirNextReplyOnce) {
    Playing();
    const auto now = static_cast<int32_t>(kStart);
    std::map<int32_t, int32_t> quest;  // player -> his quest "play 3 matches"
    for (const Player* p : {&a_, &b_}) {
        quest[p->account.id] = Store([&](server::Storage& s) {
            server::QuestStore store(s.database());
            store.SetDay(p->account.id, {server::quests::DayOf(now), 0, 0});
            return store.Give(p->account.id, 1, now);
        });
    }
    SocketObject end;
    end.PutBool("winner", true);
    end.PutBool("opponentLeave", false);
    Send(a_, "5", end);
    Expect(a_, "10");
    Expect(b_, "10");
    for (const Player* p : {&a_, &b_}) {
        const auto reply =
            Call(p->account, "DataLoader", "getMainMenuDatas", Args({{"version", 1}}));
        const core::Value progress = reply.Section("progress_quest");
        ASSERT_TRUE(progress.IsList()) << reply.body;
        ASSERT_EQ(progress.AsList()->Count(), 1u);
        const core::Table& q = *progress.AsList()->At(0).AsTable();
        EXPECT_EQ(q.Get("id"), core::Value(quest[p->account.id]));
        EXPECT_EQ(q.Get("daily_quest_progress_value"), core::Value(1));
        EXPECT_TRUE(reply.Section("success_quest").IsNull());
        const auto again =
            Call(p->account, "DataLoader", "getMainMenuDatas", Args({{"version", 1}}));
        EXPECT_TRUE(again.Section("progress_quest").IsNull());
    }
}

TEST_F(MatchZoneTest, TwoReportsOfNoWinAreADraw) {
    Playing();
    SocketObject noWin;
    noWin.PutBool("winner", false);
    noWin.PutBool("opponentLeave", false);
    SendSynced(a_, "5", noWin);
    EXPECT_TRUE(a_.socket->Quiet(0.2));  // a loss or a draw: the other side's word decides
    Send(b_, "5", noWin);
    EXPECT_FALSE(Expect(a_, "10").GetBool("winner"));
    EXPECT_FALSE(Expect(b_, "10").GetBool("winner"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'draw' AND p1_win = 0 AND "
                     "p2_win = 0"),
              1);
}

TEST_F(MatchZoneTest, ASurrenderOrALeaveGivesTheMatchToTheOther) {
    Playing();
    Send(b_, "7");
    EXPECT_TRUE(Expect(a_, "6").Size() == 0);
    EXPECT_TRUE(Expect(a_, "10").GetBool("winner"));
    EXPECT_FALSE(Expect(b_, "10").GetBool("winner"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'surrender' AND p1_win = 1"), 1);

    Player c = Connect(WithDeck("carol", kHeroes1));
    Player d = Connect(WithDeck("dave", kHeroes2));
    Start(c, d);
    d.socket->Send(platform::SocketMessageKind::Bye);
    Expect(c, "2");
    const SocketObject end = Expect(c, "10");
    EXPECT_TRUE(end.GetBool("winner"));
    EXPECT_TRUE(end.GetBool("opponentLeave"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'leave'"), 1);
}

TEST_F(MatchZoneTest, ALeaveBeforeTheStartCallsTheMatchOff) {
    a_ = Connect(WithDeck("alice", kHeroes1));
    b_ = Connect(WithDeck("bob", kHeroes2));
    Expect(a_, "5");
    Expect(b_, "5");
    b_.socket->Send(platform::SocketMessageKind::Bye);
    Expect(a_, "2");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games"), 0);
    EXPECT_FALSE(server().matchZone().StageOf(a_.account.id));
    // Back in the queue by a new login, the player meets the next searcher.
    Player again = Connect(a_.account);
    Player carol = Connect(WithDeck("carol", kHeroes2));
    EXPECT_EQ(Expect(again, "5").GetUtfString("opp_nickname"), "carol");
}

TEST_F(MatchZoneTest, StoresBothStreamsAsAReplayThatTheHistoryHandsOut) {
    Playing();
    SendSynced(a_, "2", TurnParam(0, "3"));
    SendSynced(a_, "2", MoveWith(1, 7));
    SendSynced(a_, "2", Switch(2, 1));
    SendSynced(b_, "2", TurnParam(0, "3"));
    Send(a_, "7");  // side 1 surrenders during side 2's turn
    Expect(b_, "10");

    const SocketObject replay = StoredReplay();
    EXPECT_EQ(replay.GetInt("first_player"), 1);
    EXPECT_EQ(replay.GetSocketObject("players_heroes").GetInt("player_id"), 1);
    EXPECT_EQ(replay.GetSocketObject("players_heroes").GetSocketObject("player1"),
              a_.rosters.GetSocketObject("player1"));
    EXPECT_EQ(replay.GetSocketObject("player2_info").GetUtfString("nickname"), "bob");
    EXPECT_EQ(replay.GetSocketObject("player1_info").GetLong("player_db_id"), a_.account.id);
    const SocketArray one = replay.GetSocketArray("replay_player_1");
    ASSERT_EQ(one.Size(), 3u);
    EXPECT_EQ(one.GetSocketObject(1), MoveWith(1, 7));
    const SocketArray two = replay.GetSocketArray("replay_player_2");
    ASSERT_EQ(two.Size(), 2u);  // its start of turn, then where the match ended
    EXPECT_EQ(two.GetSocketObject(1).GetUtfString("end_game"), "surrender");
    EXPECT_EQ(two.GetSocketObject(1).GetInt("player_id"), 1);
    EXPECT_EQ(two.GetSocketObject(1).GetInt("msgID"), 1);

    const auto history = Ok(b_.account, "PlayerGateway", "getGamesHistory");
    ASSERT_EQ(history->Get("games_history").AsList()->Count(), 1u);
    const auto fetched =
        Ok(b_.account, "PlayerGateway", "getReplayFromHistory", Args({{"game_id", 1}}));
    EXPECT_FALSE(fetched->Get("replayBase64").AsText().empty());
}

TEST_F(MatchZoneTest, AfterAReconnectionTheClientsCatchUpWithoutDuplicates) {
    Playing();
    Send(a_, "2", TurnParam(0, "3"));
    Expect(b_, "4");
    // Side 2's connection drops; side 1 plays on.
    const std::string key = b_.socket->session();
    ASSERT_TRUE(server().matchZone().DropPlayer(b_.account.id));
    Send(a_, "2", MoveWith(1, 7));
    auto back = std::make_unique<SocketTestClient>(server().matchPort());
    ASSERT_TRUE(back->HelloReply(key).GetBool("resumed"));
    b_.socket = std::move(back);
    EXPECT_EQ(Expect(b_, "4").GetInt("msgID"), 1);  // held for it during the drop
    EXPECT_TRUE(b_.socket->WaitResponse("RP_RECONNECTION_SUCCESS"));

    // A start sent again after the reconnection is answered with the start, to it only.
    Send(b_, "4");
    EXPECT_EQ(Expect(b_, "9"), b_.start);
    EXPECT_TRUE(a_.socket->Quiet(0.1));

    // What it asks for again comes once more, from the asked id on.
    SocketObject retrieve;
    retrieve.PutInt("msgIDLast", 0);
    Send(b_, "9", retrieve);
    const SocketArray stack = Expect(b_, "11").GetSocketArray("retrieve_requests");
    ASSERT_EQ(stack.Size(), 1u);
    EXPECT_EQ(stack.GetSocketObject(0).GetInt("msgID"), 1);

    // Side 1 learns the last of its messages the server holds and resends from there: only the
    // new one reaches the other side.
    Send(a_, "12");
    EXPECT_EQ(Expect(a_, "13").GetInt("lastMsgId"), 1);
    SocketArray resend;
    resend.AddSocketObject(MoveWith(1, 7));
    resend.AddSocketObject(Switch(2, 1));
    SocketObject stackMsg;
    stackMsg.PutSocketArray("stack", resend);
    Send(a_, "11", stackMsg);
    EXPECT_EQ(Expect(b_, "4"), Switch(2, 1));
    EXPECT_TRUE(b_.socket->Quiet(0.2));
}

TEST_F(MatchZoneTest, SwapsAndHeroFiguresAreCheckedAgainstTheRoster) {
    Playing();
    SocketObject swap;
    swap.PutIntArray("ids", {13, 11, 12, 14});
    Send(a_, "RQ_PLAYER_SWAP", swap);
    EXPECT_EQ(Expect(b_, "RP_PLAYERS_SWAPPED").GetIntArray("ids"),
              (std::vector<int32_t>{13, 11, 12, 14}));
    {
        core::LogCapture out;
        SocketObject foreign;
        foreign.PutIntArray("ids", {21, 11});  // a hero of the other side
        SendSynced(a_, "RQ_PLAYER_SWAP", foreign);
        SocketObject twice;
        twice.PutIntArray("ids", {11, 11});
        SendSynced(a_, "RQ_PLAYER_SWAP", twice);
        EXPECT_TRUE(b_.socket->Quiet(0.2));
        EXPECT_EQ(out.Count(core::LogLevel::Warning), 2u);
    }
    const auto stat = [](bool owner, int32_t hero, int32_t distance) {
        SocketObject s;
        s.PutBool("is_owner", owner);
        s.PutInt("hero_id", hero);
        s.PutInt("distance", distance);
        s.PutInt("tower_hit", 1);
        return s;
    };
    SendSynced(a_, "RQ_HERO_STAT", stat(true, 12, 250));
    SendSynced(a_, "RQ_HERO_STAT", stat(true, 12, 100));
    SendSynced(b_, "RQ_HERO_STAT", stat(false, 12, 999));  // not the owner's figure
    {
        core::LogCapture out;
        SendSynced(a_, "RQ_HERO_STAT", stat(true, 12, -5));
        SendSynced(a_, "RQ_HERO_STAT", stat(true, 99, 5));
        EXPECT_EQ(out.Count(core::LogLevel::Warning), 2u);
    }
    Send(a_, "7");
    Expect(a_, "10");
    EXPECT_EQ(Scalar("SELECT distance * 100 + tower_hit FROM hero_stats WHERE player_id = " +
                     std::to_string(a_.account.id) + " AND hero_id = 12"),
              35002);
}

TEST_F(MatchZoneTest, AChallengeThatDoesNotExistIsRefused) {
    SocketObject login;
    login.PutInt("challenge_id", 42);
    Player p = Connect(WithDeck("alice", kHeroes1), login);
    Expect(p, "challenge_not_found");
    EXPECT_FALSE(server().matchZone().StageOf(p.account.id));
}

TEST(ReplayContainerTest, PacksAsGzipAndRefusesBrokenBytes) {
    SocketObject container;
    container.PutInt("first_player", 2);
    const core::Bytes packed = server::replay::Pack(container);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x1f);  // the gzip magic
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(server::replay::Unpack(packed), container);
    core::Bytes truncated(packed.begin(), packed.end() - 4);
    EXPECT_FALSE(server::replay::Unpack(truncated));
    EXPECT_FALSE(server::replay::Unpack(core::Bytes{1, 2, 3}));
}

}  // namespace

namespace {

class MatchZoneStorageTest : public MatchZoneTest {
protected:
    void Run(const std::string& sql) {
        Store([&](server::Storage& s) {
            s.database().Exec(sql);
            return 0;
        });
    }
};

// Stored ids go past 32 bits on a long-lived server: the start, the end and the stored result
// carry the whole id.
TEST_F(MatchZoneStorageTest, AGameIdPast32BitsStartsAndEndsTheMatch) {
    constexpr int64_t kBig = (int64_t{1} << 32) + 5;
    const Account alice = WithDeck("alice", kHeroes1);
    const Account bob = WithDeck("bob", kHeroes2);
    // An older game of theirs holds the id just below.
    Run("INSERT INTO games (id, type, date, pid1, pid2, p1_win, p2_win, condition) VALUES (" +
        std::to_string(kBig - 1) + ", 'classic', 1, " + std::to_string(alice.id) + ", " +
        std::to_string(bob.id) + ", 1, 0, 'victory')");
    a_ = Connect(alice);
    b_ = Connect(bob);
    Start(a_, b_);
    EXPECT_EQ(a_.start.GetLong("game_db_id"), kBig);
    EXPECT_EQ(b_.start.GetLong("game_db_id"), kBig);
    Send(b_, "7");
    EXPECT_EQ(Expect(a_, "10").GetLong("gameId"), kBig);
    EXPECT_EQ(Expect(b_, "10").GetLong("gameId"), kBig);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'surrender' AND id = " +
                     std::to_string(kBig)),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM match_results WHERE game_id = " + std::to_string(kBig)),
              2);
}

// A request whose storing fails leaves nothing half-stored and calls the match off for both
// (who would otherwise wait for a start forever); what they send after it goes nowhere.
TEST_F(MatchZoneStorageTest, AStartThatCannotBeStoredCallsTheMatchOffAndLeavesNoRow) {
    Run("CREATE TRIGGER refuse_results BEFORE INSERT ON match_results "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    a_ = Connect(WithDeck("alice", kHeroes1));
    b_ = Connect(WithDeck("bob", kHeroes2));
    ToRosters(a_, b_);
    core::LogCapture out;
    Send(a_, "4");
    Send(b_, "4");
    for (Player* p : {&a_, &b_}) {
        const SocketObject error = Expect(*p, "match_error");
        EXPECT_NE(error.GetUtfString("error"), "");
    }
    EXPECT_TRUE(out.Contains(core::LogLevel::Error, "\"4\" failed"));
    for (int i = 0; i < 3; ++i) {
        SendSynced(a_, "4");
        SendSynced(b_, "4");
    }
    SendSynced(a_, "7");
    EXPECT_TRUE(a_.socket->Quiet(0.1));
    EXPECT_TRUE(b_.socket->Quiet(0.1));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games"), 0);
    EXPECT_FALSE(server().matchZone().StageOf(a_.account.id));
    EXPECT_FALSE(server().matchZone().StageOf(b_.account.id));
}

// Once the rosters are out, a player who gives up before both starts calls the match off: the
// other hears of a leave, the one who gave up of an end without a stored game.
TEST_F(MatchZoneTest, ASurrenderBeforeTheStartCallsTheMatchOff) {
    a_ = Connect(WithDeck("alice", kHeroes1));
    b_ = Connect(WithDeck("bob", kHeroes2));
    ToRosters(a_, b_);
    Send(a_, "4");
    Send(b_, "7");
    Expect(a_, "2");
    const SocketObject end = Expect(b_, "10");
    EXPECT_EQ(end.GetLong("gameId"), 0);
    EXPECT_FALSE(end.GetBool("winner"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games"), 0);
    EXPECT_FALSE(server().matchZone().StageOf(a_.account.id));
    EXPECT_FALSE(server().matchZone().StageOf(b_.account.id));
}

// Without game content the server has no starter deck to give: a search with fewer than four
// heroes in the deck is refused, the player placed in no match.
TEST_F(MatchZoneTest, ASearchWithoutAFullTeamIsRefused) {
    const Account empty = NewAccount("empty");
    const Account three = NewAccount("three");
    Store([&](server::Storage& s) {
        server::ProgressStore progress(s.database());
        for (int i = 0; i < 3; ++i) {
            progress.SetDeckSlot(three.id, {true, i + 1, kHeroes1[i], 0});
        }
        return 0;
    });
    core::LogCapture out;
    for (const Account& who : {empty, three}) {
        Player p = Connect(who);
        const SocketObject error = Expect(p, "match_error");
        EXPECT_NE(error.GetUtfString("error").find("four heroes"), std::string::npos);
        EXPECT_TRUE(out.Contains("heroes in the deck: refused"));
        EXPECT_FALSE(server().matchZone().StageOf(who.id));
        EXPECT_TRUE(p.socket->Quiet(0.1));
    }
    // A searcher with a team is not paired with them.
    a_ = Connect(WithDeck("alice", kHeroes1));
    EXPECT_TRUE(a_.socket->WaitResponse("5", 0.2) == std::nullopt);
    EXPECT_EQ(server().matchZone().StageOf(a_.account.id), server::MatchZone::Stage::Waiting);
}

// A message the checks drop takes no place in what the other side receives: its playback waits
// for the ids 0, 1, 2... and would stop for good at a hole. A retrieval hands out the same ids.
TEST_F(MatchZoneTest, AMessageDroppedByTheChecksLeavesNoGapInTheRelayedIds) {
    Playing();
    core::LogCapture out;
    Send(a_, "2", TurnParam(0, "3"));
    EXPECT_EQ(Expect(b_, "4").GetInt("msgID"), 0);
    SendSynced(a_, "2", MoveWith(1, 6));  // six sections: dropped
    EXPECT_TRUE(b_.socket->Quiet(0.1));
    Send(a_, "2", MoveWith(2, 7));
    Send(a_, "2", Switch(3, 1));
    const SocketObject move = Expect(b_, "4");
    EXPECT_EQ(move.GetInt("msgID"), 1);
    EXPECT_TRUE(move.ContainsKey("zipped"));
    const SocketObject handOver = Expect(b_, "4");
    EXPECT_EQ(handOver.GetInt("msgID"), 2);
    EXPECT_EQ(handOver.GetUtfString("turn_param"), "0");

    SocketObject last;
    last.PutInt("msgIDLast", -1);
    Send(b_, "9", last);
    const SocketArray retrieved = Expect(b_, "11").GetSocketArray("retrieve_requests");
    ASSERT_EQ(retrieved.Size(), 3u);
    for (size_t i = 0; i < retrieved.Size(); ++i) {
        EXPECT_EQ(retrieved.GetSocketObject(i).GetInt("msgID"), static_cast<int32_t>(i));
    }
    // The sender is still answered in its own numbering, and its stored stream has no hole.
    Send(a_, "12");
    EXPECT_EQ(Expect(a_, "13").GetInt("lastMsgId"), 3);
    Send(b_, "7");
    Expect(a_, "10");
    const SocketArray stored = StoredReplay().GetSocketArray("replay_player_1");
    ASSERT_EQ(stored.Size(), 3u);
    for (size_t i = 0; i < stored.Size(); ++i) {
        EXPECT_EQ(stored.GetSocketObject(i).GetInt("msgID"), static_cast<int32_t>(i));
    }
}

// A server killed in mid-match leaves its game row "playing" (the matches live in memory; a stop
// writes nothing either). The next start closes it without a result, and each of its players
// hears of it once, at his next login to the match server.
class MatchZoneRestartTest : public MatchZoneTest {
protected:
    void Configure(server::ServerOptions& options) override {
        MatchZoneTest::Configure(options);
        // The process id keeps two runs at once (two build trees) off each other's file.
        path_ = ::testing::TempDir() + "match-restart-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
        Forget();
        options.databasePath = path_;
        options_ = options;
    }
    void TearDown() override {
        MatchZoneTest::TearDown();
        Forget();
    }
    void Forget() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::remove((path_ + suffix).c_str());
        }
    }
    std::string path_;
    server::ServerOptions options_;
};

TEST_F(MatchZoneRestartTest, AMatchCutShortByAStopIsClosedAtTheNextStartAndItsPlayersAreTold) {
    Playing();
    const int64_t game = a_.start.GetLong("game_db_id");
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'playing'"), 1);
    a_.socket.reset();
    b_.socket.reset();
    server().Stop();

    std::unique_ptr<server::LocalServer> again;
    {
        core::LogCapture out;
        again = std::make_unique<server::LocalServer>(options_);
        EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "closed without a result"));
    }
    again->Start("127.0.0.1", 0);
    const auto scalar = [&](const std::string& sql) {
        std::lock_guard lock(again->storage().database().mutex());
        auto q = again->storage().database().Prepare(sql);
        return q.Step() ? q.Int64(0) : -1;
    };
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM games WHERE condition = 'interrupted' AND p1_win = 0 "
                     "AND p2_win = 0 AND id = " +
                     std::to_string(game)),
              1);
    EXPECT_EQ(scalar("SELECT SUM(nb_game) FROM players"), 0);
    for (const Account* who : {&a_.account, &b_.account}) {
        for (int login = 0; login < 2; ++login) {
            SocketTestClient client(again->matchPort());
            client.Enter(again->socketTokens().Issue(who->id, "player"));
            const auto told = client.WaitResponse("match_interrupted", login == 0 ? 2.0 : 0.3);
            ASSERT_EQ(told.has_value(), login == 0) << "login " << login;
            if (told) {
                EXPECT_EQ(told->GetLong("game_id"), game);
            }
        }
    }
    again->Stop();
}

// With the shipped content, an account that never loaded its game data (no deck yet) searches
// with the starter deck its first download would give it, and its match has its heroes.
class MatchZoneContentTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
        options.match.firstPlayer = 1;
    }
};

TEST_F(MatchZoneContentTest, AnAccountWithoutADeckSearchesWithTheStarterDeck) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM deck_slots"), 0);
    std::vector<std::unique_ptr<SocketTestClient>> sockets;
    std::vector<int32_t> rooms;
    for (const Account* who : {&alice, &bob}) {
        sockets.push_back(std::make_unique<SocketTestClient>(server().matchPort()));
        sockets.back()->Enter(Call(*who, "PlayerGateway", "getToken").Section("token").AsText());
    }
    for (auto& socket : sockets) {
        int32_t room = -1;
        const auto found = socket->WaitResponse("5", 2.0, &room);
        ASSERT_TRUE(found);
        for (int h = 1; h <= 4; ++h) {
            EXPECT_NE(found->GetSocketObject("opp_hero_" + std::to_string(h)).GetInt("id"), 0);
        }
        rooms.push_back(room);
    }
    for (size_t i = 0; i < sockets.size(); ++i) {
        sockets[i]->Extension("10", {}, rooms[i]);
        sockets[i]->Extension("6", {}, rooms[i]);
    }
    const auto rosters = sockets[0]->WaitResponse("7");
    ASSERT_TRUE(rosters);
    for (const char* side : {"player1", "player2"}) {
        const SocketObject roster = rosters->GetSocketObject(side);
        for (int h = 0; h < 4; ++h) {
            EXPECT_TRUE(roster.ContainsKey("hero" + std::to_string(h))) << side << " hero " << h;
        }
    }
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT player_id) FROM deck_slots"), 2);
}
}  // namespace

// A match's move streams have a limit (`MatchZone::Settings::maxStreamBytes`), so that every
// match ends with a result and a replay a client can read.
class MatchZoneStreamLimitTest : public MatchZoneTest {
protected:
    static constexpr size_t kLimit = 64 * 1024;
    void Configure(server::ServerOptions& options) override {
        MatchZoneTest::Configure(options);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Past the socket's byte-form limit, which a stored container may not pass.
        options.match.maxStreamBytes = test == "AResultIsStoredWhenTheReplayCannotBe"
                                           ? 3 * platform::kMaxSocketBinaryBytes / 2
                                           : kLimit;
    }
    // A move whose one sample carries `bytes` of padding.
    static SocketObject PaddedMove(int32_t id, size_t bytes) {
        SocketObject m = MoveWith(id, 7);
        SocketArray zipped = m.GetSocketArray("zipped");
        SocketArray samples = zipped.GetSocketArray(0);
        SocketArray at = samples.GetSocketArray(0);
        SocketObject sample = at.GetSocketObject(0);
        sample.PutUtfString("pad", std::string(bytes, 'p'));
        SocketArray newAt;
        newAt.AddSocketObject(sample);
        SocketArray newSamples;
        newSamples.AddSocketArray(newAt);
        SocketArray newZipped;
        newZipped.AddSocketArray(newSamples);
        for (size_t s = 1; s < zipped.Size(); ++s) {
            if (zipped.GetType(s) == platform::SocketDataType::Object) {
                newZipped.AddSocketObject(zipped.GetSocketObject(s));
            } else {
                newZipped.AddSocketArray(zipped.GetSocketArray(s));
            }
        }
        m.PutSocketArray("zipped", newZipped);
        return m;
    }
};

// The side whose message would carry the streams past the limit loses, as by a surrender: the
// message goes nowhere, both hear the end, and the result and the replay up to it are stored.
TEST_F(MatchZoneStreamLimitTest, AMessagePastTheLimitLosesTheMatchForItsSender) {
    Playing();
    constexpr size_t kPad = 10 * 1024;
    int32_t sent = 0;
    size_t kept = 0;
    while (kept + PaddedMove(sent, kPad).ToBinary().size() <= kLimit) {
        kept += PaddedMove(sent, kPad).ToBinary().size();
        Send(a_, "2", PaddedMove(sent++, kPad));
        EXPECT_EQ(Expect(b_, "4").GetInt("msgID"), sent - 1);
    }
    ASSERT_GT(sent, 2);
    core::LogCapture out;
    Send(a_, "2", PaddedMove(sent, kPad));
    Expect(b_, "6");
    EXPECT_TRUE(Expect(b_, "10").GetBool("winner"));
    EXPECT_FALSE(Expect(a_, "10").GetBool("winner"));
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "past their limit"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'surrender' AND p2_win = 1 AND "
                     "replay IS NOT NULL"),
              1);
    const SocketObject replay = StoredReplay();
    const SocketArray one = replay.GetSocketArray("replay_player_1");
    ASSERT_EQ(one.Size(), static_cast<size_t>(sent) + 1);  // the moves kept, then the end
    EXPECT_EQ(one.GetSocketObject(1), PaddedMove(1, kPad));
    EXPECT_EQ(one.GetSocketObject(static_cast<size_t>(sent)).GetUtfString("end_game"), "surrender");
    EXPECT_EQ(one.GetSocketObject(static_cast<size_t>(sent)).GetInt("player_id"), 1);
}

// A container that would pass the socket's limit is not stored, but the result is: a surrender
// always counts.
TEST_F(MatchZoneStreamLimitTest, AResultIsStoredWhenTheReplayCannotBe) {
    Playing();
    // Each within a frame, eleven together past the socket's limit.
    constexpr size_t kPad = 800 * 1024;
    for (int32_t id = 0; id < 11; ++id) {
        Send(a_, "2", PaddedMove(id, kPad));
        int32_t room = -1;
        const auto relayed = b_.socket->WaitResponse("4", 20.0, &room);
        ASSERT_TRUE(relayed);
        EXPECT_EQ(relayed->GetInt("msgID"), id);
    }
    core::LogCapture out;
    Send(b_, "7");
    EXPECT_TRUE(Expect(a_, "10").GetBool("winner"));
    EXPECT_FALSE(Expect(b_, "10").GetBool("winner"));
    EXPECT_TRUE(out.Contains(core::LogLevel::Error, "without its replay"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE condition = 'surrender' AND p1_win = 1 AND "
                     "replay IS NULL"),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM match_results WHERE win = 1"), 1);
}
