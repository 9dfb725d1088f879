/*
 * Takes games played without a second account through the gateway, from "play" to "endGamePve",
 * and checks both the replies and the rows left in the games and player_chests tables. Play opens
 * a game and returns the id that the end report must carry. ChestsOf and Condition then read the
 * database directly, so a reply that claims something the server did not store fails the test. A
 * game's condition goes from "playing" to "victory" or "defeat" once, and a win may add a chest to
 * the map of the account that played.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "server/storage/GameStore.h"
#include "server/storage/ProgressStore.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::ServerFixture;

using servertest::kNow;

class TrainingCommandsTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }
    void SetUp() override {
        ServerFixture::SetUp();
        alice_ = NewAccount("alice");
    }

    // Starts a game against the computer and returns its id. Calling it again for the same account
    // removes that account's unfinished game, so a test that needs two stored games must end the
    // first one before starting the next.
    int32_t Play(const Account& who) {
        const auto data = Ok(who, "GameGateway", "play", Args({{"type", "ia"}}));
        EXPECT_TRUE(data->Get("success").AsBool());
        return data->Get("gameID").AsInt32();
    }
    // Takes slots 1 to slots, in order, with chests written straight to the store; 0 leaves the
    // map empty. They are of type 2 so that a query for type 1 finds only the chest won by a game.
    void FillMap(const Account& who, int32_t slots) {
        Store([&](server::Storage& s) {
            for (int32_t slot = 1; slot <= slots; ++slot) {
                server::ChestRecord chest;
                chest.chestType = 2;
                chest.slot = slot;
                chest.openTime = 60;
                server::ProgressStore(s.database()).GrantChest(who.id, chest, kNow);
            }
        });
    }
    // Counts rows whatever their type or slot, so chests placed by FillMap are included.
    int64_t ChestsOf(const Account& who) {
        return Scalar("SELECT COUNT(*) FROM player_chests WHERE player_id = " +
                      std::to_string(who.id));
    }
    // Reads the stored state of a game. "(none)" stands for a missing row, which lets a test tell
    // a deleted game from an ended one.
    std::string Condition(int32_t gameId) {
        return Store([&](server::Storage& s) {
            auto q = s.database().Prepare("SELECT condition FROM games WHERE id = ?");
            q.Bind(gameId);
            return q.Step() ? q.Text(0) : std::string("(none)");
        });
    }

    Account alice_;
};

TEST_F(TrainingCommandsTest, AGameIsStoredWithoutASecondAccountAndListedAsTheAccountsOwn) {
    const int32_t id = Play(alice_);
    EXPECT_GT(id, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE id = " + std::to_string(id) +
                     " AND type = 'ia' AND pid2 IS NULL AND condition = 'playing' AND pid1 = " +
                     std::to_string(alice_.id)),
              1);
    // Unfinished games stay out of the history.
    auto history = Ok(alice_, "PlayerGateway", "getGamesHistory");
    // The same query must give 0 rows now and 1 after the end report, which shows that ending the
    // game is what puts it in the history.
    EXPECT_EQ(history->Get("games_history").AsList()->Count(), 0u);

    Ok(alice_, "GameGateway", "endGamePve", Args({{"gameID", id}, {"win", true}}));
    history = Ok(alice_, "PlayerGateway", "getGamesHistory");
    // Must be an ASSERT: the next line dereferences row 0, which does not exist if the list is
    // empty.
    ASSERT_EQ(history->Get("games_history").AsList()->Count(), 1u);
    const core::Table& row = *history->Get("games_history").AsList()->At(0).AsTable();
    EXPECT_EQ(row.Get("id").AsInt32(), id);
    EXPECT_EQ(row.Get("pid1").AsInt32(), alice_.id);
    EXPECT_EQ(row.Get("p1_nickname").AsText(), "alice");
    EXPECT_EQ(row.Get("p1_win").AsText(), "1");
    // The stored pid2 is NULL, but the reply carries 0 and an empty nickname in its place.
    EXPECT_EQ(row.Get("pid2").AsInt32(), 0);
    EXPECT_EQ(row.Get("p2_nickname").AsText(), "");
    EXPECT_EQ(row.Get("condition").AsText(), "victory");
    EXPECT_EQ(row.Get("can_replay").AsInt32(), 0);
    // There is no replay of it to fetch, nor does it become a featured game.
    EXPECT_FALSE(Call(alice_, "PlayerGateway", "getReplayFromHistory", Args({{"game_id", id}}))
                     .Errors()
                     .empty());
    EXPECT_EQ(Ok(alice_, "GameGateway", "getLastGamesTV")->Get("games_history").AsList()->Count(),
              0u);
}

TEST_F(TrainingCommandsTest, TheEndIsTakenOnceAndAResentReportAnswersTheSame) {
    const int32_t id = Play(alice_);
    // The checks below compare with this count rather than with a fixed number, so they do not
    // depend on what a new account owns.
    const int64_t chestsBefore = ChestsOf(alice_);
    const Value report = Args({{"gameID", id}, {"win", true}});
    const auto first = Ok(alice_, "GameGateway", "endGamePve", report);
    EXPECT_TRUE(first->Get("success").AsBool());
    EXPECT_EQ(first->Get("chest_reward").AsInt32(), 1);  // the content's wooden chest
    EXPECT_EQ(ChestsOf(alice_), chestsBefore + 1);
    // The second resend contradicts the first report by claiming a defeat. The first result
    // stands: the answer still names chest 1, no second chest is added and the condition stays
    // "victory".
    for (const Value& again : {report, Args({{"gameID", id}, {"win", false}})}) {
        const auto resent = Ok(alice_, "GameGateway", "endGamePve", again);
        EXPECT_EQ(resent->Get("chest_reward").AsInt32(), 1);
        EXPECT_EQ(ChestsOf(alice_), chestsBefore + 1);
        EXPECT_EQ(Condition(id), "victory");
    }
}

TEST_F(TrainingCommandsTest, OnlyAWonGameWithRoomOnTheMapGivesAChest) {
    struct Case {
        const char* what;
        Value win;  // null: the report leaves "win" out
        int32_t chestsOnMap;
        int32_t chest;
        const char* condition;
    };
    // The map holds four chests. With three slots taken a win still earns one, with four it earns
    // none, yet the game is recorded as a victory either way. A report without a result counts as
    // a defeat.
    const Case cases[] = {
        {"won", Value(true), 0, 1, "victory"},
        {"won, three slots taken", Value(true), 3, 1, "victory"},
        {"won, the map full", Value(true), 4, 0, "victory"},
        {"lost", Value(false), 0, 0, "defeat"},
        {"no word on the result", Value(), 0, 0, "defeat"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The pointer difference is the index of the case, giving accounts p0 to p4. A fresh
        // account for each case keeps the chests of one case from filling the map of the next.
        const Account who = NewAccount(std::string("p") + std::to_string(&k - cases));
        FillMap(who, k.chestsOnMap);
        const int32_t id = Play(who);
        Value report = Args({{"gameID", id}});
        // The key is set only when there is a value, so the last case sends a report with no "win"
        // in it at all, not one holding null.
        if (!k.win.IsNull()) {
            report.AsTable()->Set("win", k.win);
        }
        const auto reply = Ok(who, "GameGateway", "endGamePve", report);
        EXPECT_EQ(reply->Get("chest_reward").AsInt32(), k.chest);
        // For the case with three slots taken this expects 3 + 1 = 4 chests; for the full map it
        // expects 4 + 0 = 4.
        EXPECT_EQ(ChestsOf(who), k.chestsOnMap + (k.chest != 0 ? 1 : 0));
        EXPECT_EQ(Condition(id), k.condition);
        if (k.chest != 0) {
            // The reward goes to the first free slot: slot 1 on an empty map, slot 4 when FillMap
            // has taken 1 to 3.
            EXPECT_EQ(Scalar("SELECT slot FROM player_chests WHERE player_id = " +
                             std::to_string(who.id) + " AND chest_type = 1"),
                      k.chestsOnMap + 1);
        }
    }
}

TEST_F(TrainingCommandsTest, OnlyTheAccountThatStartedTheGameMayEndIt) {
    const int32_t id = Play(alice_);
    const Account eve = NewAccount("eve");
    // Taken before the refused call, to show that the attempt earns eve nothing.
    const int64_t eveChests = ChestsOf(eve);
    EXPECT_FALSE(Call(eve, "GameGateway", "endGamePve", Args({{"gameID", id}, {"win", true}}))
                     .Errors()
                     .empty());
    EXPECT_EQ(ChestsOf(eve), eveChests);
    // A refused report must leave the game open, or the rightful owner could no longer end it
    // below.
    EXPECT_EQ(Condition(id), "playing");
    // Ids that name no training game: unknown, or a match of the match server.
    const int32_t pvp = Store([&](server::Storage& s) {
        server::GameStore::NewGame game;
        game.type = "classic";
        game.date = kNow;
        // alice is a player of this match, so its refusal must come from the kind of game and not
        // from who owns it.
        game.pid1 = alice_.id;
        game.pid2 = eve.id;
        game.condition = "victory";
        return s.games().Record(game);
    });
    for (int32_t other : {id + 100, pvp}) {
        EXPECT_FALSE(
            Call(alice_, "GameGateway", "endGamePve", Args({{"gameID", other}, {"win", true}}))
                .Errors()
                .empty());
    }
    // A bad argument is refused too.
    EXPECT_FALSE(
        Call(alice_, "GameGateway", "endGamePve", Args({{"gameID", "1"}})).Failure().empty());
    // The same game, still open after the refusals above, is ended by its owner, which shows that
    // those calls changed nothing.
    Ok(alice_, "GameGateway", "endGamePve", Args({{"gameID", id}, {"win", true}}));
    EXPECT_EQ(Condition(id), "victory");
}

TEST_F(TrainingCommandsTest, ANewGameDropsTheAccountsUnfinishedOneAndOtherTypesAreRefused) {
    const int32_t first = Play(alice_);
    // The first game is still "playing" at this point, so starting another deletes its row.
    const int32_t ended = Play(alice_);
    EXPECT_NE(first, ended);
    EXPECT_EQ(Condition(first), "(none)");
    Ok(alice_, "GameGateway", "endGamePve", Args({{"gameID", ended}}));
    const int32_t third = Play(alice_);
    EXPECT_EQ(Condition(ended), "defeat");  // ended games stay
    EXPECT_GT(third, ended);
    // The dropped id no longer names a game, so a late report for it is refused.
    EXPECT_FALSE(
        Call(alice_, "GameGateway", "endGamePve", Args({{"gameID", first}})).Errors().empty());
    EXPECT_FALSE(Call(alice_, "GameGateway", "play", Args({{"type", "classic"}})).Errors().empty());
    // Three games were started and one was dropped, which leaves the ended one and the third. The
    // refused "classic" request has neither added a row nor removed the open game.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM games WHERE pid1 = " + std::to_string(alice_.id)), 2);
}

// Every kind of game the client plays on the device registers: against the computer, both
// sides on the device and the tutorial's matches (whose steps then report the game id).
TEST_F(TrainingCommandsTest, EveryKindOfGamePlayedOnTheDeviceIsRegistered) {
    for (const char* type : {"ia", "training", "tutorial"}) {
        SCOPED_TRACE(type);
        const auto data = Ok(alice_, "GameGateway", "play", Args({{"type", type}}));
        ASSERT_TRUE(data->Get("success").AsBool());
        const int32_t id = data->Get("gameID").AsInt32();
        EXPECT_GT(id, 0);
        // Ending each game before the next type is tried means no round starts with an unfinished
        // game to drop.
        Ok(alice_, "GameGateway", "endGamePve", Args({{"gameID", id}, {"win", true}}));
        EXPECT_EQ(Condition(id), "victory");
    }
}

}  // namespace
