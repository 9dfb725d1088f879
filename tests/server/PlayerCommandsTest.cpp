/*
 * Checks the player commands and the replay commands of the game gateway, mixing calls over the
 * wire with direct access to the server's storage. Store runs a function on that storage and
 * returns its result, which lets a test plant games and scores, or read a column that no reply
 * shows. Calls then go out as a chosen account, so the same game can be asked for by a player of
 * it and by a stranger. Refusals by the rules are read from Errors(), malformed arguments from
 * Failure().
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "core/Base64.h"
#include "server/storage/Secrets.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

class PlayerCommandsTest : public ServerFixture {
protected:
    // Writes a finished game straight into the store, with no match played, and returns its id.
    // The first player is the winner, so the order of the accounts matters to the caller. The
    // default replay includes the byte 250, outside ASCII, so a reply that treated replays as
    // plain text would show up; passing std::nullopt records a game without a replay.
    int32_t RecordGame(const Account& p1, const Account& p2, int32_t date, bool featured,
                       std::optional<core::Bytes> replay = core::Bytes{1, 2, 3, 250}) {
        return Store([&](server::Storage& s) {
            server::GameStore::NewGame g;
            g.type = "ranked";
            g.date = date;
            g.pid1 = p1.id;
            g.pid2 = p2.id;
            g.p1Win = true;
            g.condition = "destruction";
            g.replay = replay;
            g.featured = featured;
            return s.games().Record(g);
        });
    }
};

TEST_F(PlayerCommandsTest, GameHistoryEntriesCarryEveryFieldTheClientReads) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    // An hour before the server's time, so that "date" and "server_time" cannot be mixed up
    // unnoticed.
    const int32_t date = static_cast<int32_t>(kStart) - 3600;
    const int32_t id = RecordGame(alice, bob, date, false);
    RecordGame(bob, NewAccount("carol"), date + 10, false);  // not alice's

    auto data = Ok(alice, "PlayerGateway", "getGamesHistory");
    const auto& games = *data->Get("games_history").AsList();
    ASSERT_EQ(games.Count(), 1u);
    const core::Table& g = *games[0].AsTable();
    EXPECT_EQ(g.Get("id"), core::Value(id));
    EXPECT_EQ(g.Get("type"), core::Value("ranked"));
    EXPECT_EQ(g.Get("date"), core::Value(date));
    EXPECT_EQ(g.Get("server_time"), core::Value(static_cast<int32_t>(kStart)));
    EXPECT_EQ(g.Get("pid1"), core::Value(alice.id));
    EXPECT_EQ(g.Get("p1_nickname"), core::Value("alice"));
    // The win marks travel as the texts "1" and "0", whereas "can_replay" below is a number; the
    // comparison covers the type as well as the value.
    EXPECT_EQ(g.Get("p1_win"), core::Value("1"));
    EXPECT_EQ(g.Get("p2_nickname"), core::Value("bob"));
    EXPECT_EQ(g.Get("p2_win"), core::Value("0"));
    EXPECT_EQ(g.Get("condition"), core::Value("destruction"));
    EXPECT_EQ(g.Get("can_replay"), core::Value(1));
}

TEST_F(PlayerCommandsTest, ReplaysGoOnlyToThoseAllowedToWatchThem) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    const Account eve = NewAccount("eve");
    // Three games cover the rules: one of alice's that is not featured, a featured one she did not
    // play, and a featured one of hers without a replay.
    const int32_t own = RecordGame(alice, bob, 1000, false);
    const int32_t featured = RecordGame(bob, NewAccount("carol"), 2000, true);
    const int32_t noReplay = RecordGame(alice, bob, 3000, true, std::nullopt);

    struct Case {
        const Account* who;
        const char* target;
        const char* method;
        int32_t game;
        bool allowed;
    };
    // The history command serves a player's own games even when they are not featured, and refuses
    // featured ones of others. The game gateway serves both own and featured games. The last two
    // rows show that being allowed to watch is not enough: the game must exist and have a replay.
    const std::vector<Case> cases = {
        {&alice, "PlayerGateway", "getReplayFromHistory", own, true},
        {&eve, "PlayerGateway", "getReplayFromHistory", own, false},
        {&eve, "PlayerGateway", "getReplayFromHistory", featured,
         false},  // history: own games only
        {&eve, "GameGateway", "getReplay", featured, true},
        {&eve, "GameGateway", "getReplay", own, false},
        {&alice, "GameGateway", "getReplay", own, true},
        {&alice, "GameGateway", "getReplay", noReplay, false},
        {&alice, "GameGateway", "getReplay", 99999, false},
    };
    for (const Case& c : cases) {
        const WireReply reply = Call(*c.who, c.target, c.method, Args({{"game_id", c.game}}));
        if (c.allowed) {
            // ASSERT leaves the whole test here, before a refused reply's data is dereferenced.
            ASSERT_TRUE(reply.Errors().empty()) << c.method << " " << c.game;
            EXPECT_EQ(core::DecodeBase64(reply.Data()->Get("replayBase64").AsText()),
                      (core::Bytes{1, 2, 3, 250}));
        } else {
            // A forbidden game, one without a replay and an unknown id all get the same text, so
            // the answer does not tell a stranger which of them it was.
            EXPECT_EQ(reply.Errors(), std::vector<std::string>{"Replay not found"})
                << c.method << " " << c.game;
        }
    }
    auto tv = Ok(eve, "GameGateway", "getLastGamesTV");
    ASSERT_EQ(tv->Get("games_history").AsList()->Count(), 2u);  // the featured ones, newest first
    // The game of date 3000 comes before that of 2000, and it is the one recorded without a
    // replay, hence 0. Featured games are listed even when there is nothing to watch.
    EXPECT_EQ(tv->Get("games_history").AsList()->At(0).AsTable()->Get("can_replay"),
              core::Value(0));
}

TEST_F(PlayerCommandsTest, RanksPlayersByScoreWithTheirTeam) {
    const Account alice = NewAccount("alice");
    const Account bob = NewAccount("bob");
    // Alice is created first but scores lower, so a list in order of creation would fail the
    // checks below.
    Store([&](server::Storage& s) {
        s.players().SetScore(alice.id, 50);
        s.players().SetScore(bob.id, 900);
    });
    Ok(bob, "TeamGateway", "createTeam",
       Args({{"team_name", "Wolves"},
             {"team_description", ""},
             {"team_type", "opened"},
             {"team_minimum_score_requirment", 0},
             {"team_location", "FR"}}));
    auto data = Ok(alice, "PlayerGateway", "findsTopPlayers");
    const auto& players = *data->Get("players").AsList();
    ASSERT_EQ(players.Count(), 2u);
    const core::Table& first = *players[0].AsTable();
    EXPECT_EQ(first.Get("nickname"), core::Value("bob"));
    EXPECT_EQ(first.Get("score"), core::Value(900));
    EXPECT_EQ(first.Get("level"), core::Value(1));
    EXPECT_EQ(first.Get("team_name"), core::Value("Wolves"));
    EXPECT_TRUE(first.Get("id_team").IsInteger());
    const core::Table& second = *players[1].AsTable();
    // A player without a team still gets the key, with a null value; Contains tells that apart
    // from a key left out.
    EXPECT_TRUE(second.Contains("id_team"));
    EXPECT_TRUE(second.Get("id_team").IsNull());
}

TEST_F(PlayerCommandsTest, PasswordsAreCheckedStoredAsDigestsAndReported) {
    const Account alice = NewAccount("alice");
    EXPECT_EQ(Ok(alice, "PlayerGateway", "getPasswordExist")->Get("exist"), core::Value(false));
    for (const char* bad : {"short", ""}) {
        EXPECT_NE(Call(alice, "PlayerGateway", "editPassword", Args({{"password", bad}}))
                      .Failure()
                      .find("length"),
                  std::string::npos);
    }
    const WireReply reply =
        Call(alice, "PlayerGateway", "editPassword", Args({{"password", "correct horse"}}));
    EXPECT_TRUE(reply.Errors().empty());
    // Besides its data, the reply brings a "player" section that already shows the new state, so
    // the client need not ask again.
    const core::Value player = reply.Section("player");
    ASSERT_TRUE(player.IsTable());
    EXPECT_EQ(player.AsTable()->Get("properties").AsTable()->Get("have_password"),
              core::Value(true));
    EXPECT_EQ(Ok(alice, "PlayerGateway", "getPasswordExist")->Get("exist"), core::Value(true));
    // The column is read directly because the replies checked here tell only whether a password
    // exists.
    const std::string stored = Store([&](server::Storage& s) {
        auto q = s.database().Prepare("SELECT password_hash FROM players WHERE id = ?");
        q.Bind(alice.id);
        return q.Step() ? q.Text(0) : std::string();
    });
    EXPECT_TRUE(server::secrets::VerifyPassword("correct horse", stored));
    // One letter differs in case, so the comparison must be exact. The malformed stored text after
    // it must give a plain false, not an exception, which would fail the test.
    EXPECT_FALSE(server::secrets::VerifyPassword("correct horsE", stored));
    EXPECT_FALSE(server::secrets::VerifyPassword("correct horse", "pbkdf2-sha256$x$y"));
}

TEST_F(PlayerCommandsTest, UnlocksSkillsOnlyOfOwnedHeroes) {
    const Account alice = NewAccount("alice");
    // The built-in rules know no card: unknown heroes are refused by id.
    EXPECT_EQ(Call(alice, "PlayerGateway", "unlockHeroSkills",
                   Args({{"hero_ids", core::Value::List({7})}}))
                  .Errors(),
              std::vector<std::string>{"Hero not owned: 7"});
    // One wrong entry spoils the whole list: the valid 1 is not answered with "Hero not owned: 1",
    // so the types are checked before ownership.
    EXPECT_NE(Call(alice, "PlayerGateway", "unlockHeroSkills",
                   Args({{"hero_ids", core::Value::List({1, "2"})}}))
                  .Failure()
                  .find("entries must be 32-bit integers"),
              std::string::npos);
    core::Value many = core::Value::List();
    // Counts to 65, one more than the limit of 64. Alice owns none of these heroes, so the size is
    // also checked before ownership.
    for (int i = 1; i <= 65; ++i) {
        many.AsList()->Add(i);
    }
    EXPECT_NE(Call(alice, "PlayerGateway", "unlockHeroSkills", Args({{"hero_ids", many}}))
                  .Failure()
                  .find("more than 64"),
              std::string::npos);
    // An empty list is no error: nothing is unlocked and the data comes back empty.
    EXPECT_TRUE(
        Ok(alice, "PlayerGateway", "unlockHeroSkills", Args({{"hero_ids", core::Value::List()}}))
            ->Empty());
}

}  // namespace
