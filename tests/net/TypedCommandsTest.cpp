// The typed command classes: wire names and arguments, and what their callbacks receive.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/Base64.h"
#include "core/Json.h"
#include "core/Log.h"
#include "data/PlayerData.h"
#include "economy/FarmGateway.h"
#include "engine/GameObject.h"
#include "net/GameGateway.h"
#include "net/GatewayTestSupport.h"
#include "net/PlayerEntityCollectionGateway.h"
#include "net/PlayerGateway.h"
#include "serializer/OstrelExceptions.h"
#include "social/MessageGateway.h"
#include "social/TeamGateway.h"

namespace {

using V = core::Value;

// Adds builders for serialized team objects to the gateway fixture. The tests that look at replies
// follow one cycle: ReplyWith sets the answer, a typed command is called, Step(1.0 / 60) lets the
// callback run, and only then are the captured values compared. The locals that callbacks write to
// must therefore stay alive until after Step.
class TypedCommandsTest : public nettest::FakeGatewayFixture {
protected:
    // A team in the table form the readers take.
    static V TeamTable(const std::string& className, int32_t id, const std::string& name) {
        // A serialized object names its concrete class in "className" and keeps one sub-table for
        // each class level that has fields. Numbers may travel as strings: id 42 is written as
        // "42", and members_count "3" is expected back as the integer 3.
        V table = V::Table(
            {{"className", className},
             {"HeritablePersistentObject", V::Table({{"id", std::to_string(id)}})},
             {"Team", V::Table({{"name", name}, {"location", "FR"}, {"members_count", "3"}})}});
        // The concrete class needs its own sub-table even when it holds nothing. Without it the
        // reader throws, which TeamReadersRefuseTablesWithoutTheirParts relies on.
        if (className == "TeamKarvendo") {
            table.AsTable()->Set("TeamKarvendo", V::Table());
        }
        return table;
    }
    static V MemberProxyTable(int32_t playerID, const std::string& name) {
        // The proxy wraps a second complete object: "team_member" has its own className and its
        // own part. The player id goes in as a number and the score as a string, so reading the
        // table covers both forms.
        return V::Table(
            {{"className", "TeamMemberProxy"},
             {"TeamMemberProxy",
              V::Table({{"team_member", V::Table({{"className", "TeamMember"},
                                                  {"TeamMember", V::Table({{"player_id", playerID},
                                                                           {"team_id", 9},
                                                                           {"role_id", 1}})}})},
                        {"member_name", name},
                        {"player_score", "120"}})}});
    }
};

// Each case sends one command and then compares the latest recorded request with the expected
// class, method and arguments. A new command needs just one more row.
TEST_F(TypedCommandsTest, EveryCommandHasItsWireNameAndArguments) {
    // One team feeds three commands that pick different fields from it: createTeam sends the name
    // but no id, modifyTeam sends the id 12 but no name, and the LeaveTeam overload taking a team
    // sends the id alone.
    TeamKarvendo team;
    team.id = 12;
    team.name = "Lions";
    team.description = "roar";
    team.type = "open";
    team.minimumScoreRequirment = 300;
    team.location = "FR";
    struct Case {
        // Wrapping the call in a function without parameters lets commands with unrelated
        // signatures share one table. The call runs in the loop below, not while the table is
        // built.
        std::function<void()> send;
        std::string t, m;
        V args;  // without the gateway's device and version fields
    };
    // Generic parameters let one empty callback fit commands with different payload types, so that
    // only the number of parameters has to match.
    const auto none2 = [](bool, const auto&) {};
    const auto none3 = [](bool, const auto&, const auto&) {};
    const auto none4 = [](bool, const auto&, const auto&, const auto&) {};
    // Parameter order does not always follow the wire: SearchTeams takes the maximum before the
    // minimum, so 30, 10 must arrive as team_member_max 30 and team_member_min 10. The farm
    // monster commands take their callback first and the id last. Two rows list "version" because
    // those commands have it among their own arguments.
    const std::vector<Case> cases = {
        {[&] { GameGateway::GetReplay(42, none2); }, "GameGateway", "getReplay",
         V::Table({{"game_id", 42}})},
        {[&] { GameGateway::GetLastGamesTV(none2); }, "GameGateway", "getLastGamesTV",
         V::Table({{"version", kVersion}})},
        {[&] { PlayerGateway::FindsTopPlayers(none3); }, "PlayerGateway", "findsTopPlayers",
         V::Table()},
        {[&] { PlayerGateway::GetGamesHistory(none2); }, "PlayerGateway", "getGamesHistory",
         V::Table({{"version", kVersion}})},
        {[&] { PlayerGateway::GetReplay(7, none2); }, "PlayerGateway", "getReplayFromHistory",
         V::Table({{"game_id", 7}})},
        {[&] { PlayerGateway::GetPasswordExist([](bool, bool) {}); }, "PlayerGateway",
         "getPasswordExist", V::Table()},
        {[&] {
             // The list of hero ids must arrive as a list under one key, not as separate
             // arguments.
             PlayerGateway::UnlockHeroSkills(V::List({1, 2}), [](bool) {});
         },
         "PlayerGateway", "unlockHeroSkills", V::Table({{"hero_ids", V::List({1, 2})}})},
        {[&] { PlayerGateway::EditPassword("pw", [](bool) {}); }, "PlayerGateway", "editPassword",
         V::Table({{"password", "pw"}})},
        {[&] { MessageGateway::GetLastMessages(none3); }, "MessageGateway", "getLastMessages",
         V::Table()},
        {[&] { MessageGateway::SendMessageToTeamMembers("hi", none2); }, "MessageGateway",
         "sendMessageTextToTeamMembers", V::Table({{"message", "hi"}})},
        {[&] { MessageGateway::GetUnreadsCount(none3); }, "MessageGateway", "getUnreadsCount",
         V::Table()},
        {[&] { PlayerEntityCollectionGateway::IncrementEntityTier(5, none2); },
         "PlayerEntityCollectionGateway", "incrementEntityTier", V::Table({{"entity_id", 5}})},
        {[&] { PlayerEntityCollectionGateway::SetEntityAsSeen(6, nullptr); },
         "PlayerEntityCollectionGateway", "setEntityAsSeen", V::Table({{"entity_id", 6}})},
        {[&] { FarmGateway::GetMonsterInstance(none3, 3); }, "FarmGateway", "getMonsterInstance",
         V::Table({{"monster_type_id", 3}})},
        {[&] { FarmGateway::GetMonsterInstances(none3); }, "FarmGateway", "getMonsterInstances",
         V::Table()},
        {[&] { FarmGateway::HitMonster(none2, 4); }, "FarmGateway", "hitMonster",
         V::Table({{"monster_type_id", 4}})},
        {[&] { FarmGateway::HitBush(8, none2); }, "FarmGateway", "hitBush",
         V::Table({{"bush_id", 8}})},
        {[&] { FarmGateway::ResyncBush(9, none3); }, "FarmGateway", "resyncBush",
         V::Table({{"bush_id", 9}})},
        {[&] { TeamGateway::CreateTeam(team, none4); }, "TeamGateway", "createTeam",
         V::Table({{"team_name", "Lions"},
                   {"team_description", "roar"},
                   {"team_type", "open"},
                   {"team_minimum_score_requirment", 300},
                   {"team_location", "FR"}})},
        {[&] { TeamGateway::LeaveTeam(static_cast<const Team&>(team), none2); }, "TeamGateway",
         "leaveTeam", V::Table({{"team_id", 12}})},
        {[&] { TeamGateway::LeaveTeam(13, none2); }, "TeamGateway", "leaveTeam",
         V::Table({{"team_id", 13}})},
        {[&] { TeamGateway::UpdateTeam(team, none3); }, "TeamGateway", "modifyTeam",
         V::Table({{"team_id", 12},
                   {"team_description", "roar"},
                   {"team_type", "open"},
                   {"team_minimum_score_requirment", 300},
                   {"team_location", "FR"}})},
        {[&] { TeamGateway::FindTeamWithMembersByTeamID(14, none4); }, "TeamGateway",
         "findTeamWithMembersByTeamID", V::Table({{"team_id", 14}})},
        {[&] { TeamGateway::FindTeamsWithMembersByPlayerID(15, none3); }, "TeamGateway",
         "findTeamsWithMembersByPlayerID", V::Table({{"player_id", 15}})},
        {[&] { TeamGateway::FindTeamByTeamID(16, none3); }, "TeamGateway", "findTeamByTeamID",
         V::Table({{"team_id", 16}})},
        {[&] { TeamGateway::FindsTopTeams(none3); }, "TeamGateway", "findsTopTeams", V::Table()},
        {[&] { TeamGateway::SearchTeams("Li", "FR", 30, 10, 100, true, none3); }, "TeamGateway",
         "searchTeams",
         V::Table({{"team_name", "Li"},
                   {"team_origin", "FR"},
                   {"team_member_min", 10},
                   {"team_member_max", 30},
                   {"team_min_score", 100},
                   {"team_only_match", true}})},
        {[&] { TeamGateway::JoinTeam(17, none4); }, "TeamGateway", "joinOpenedTeam",
         V::Table({{"team_id", 17}})},
        {[&] { TeamGateway::FindMembersByPlayerID(18, none3); }, "TeamGateway",
         "findMembersByPlayerID", V::Table({{"player_id", 18}})},
        {[&] { TeamGateway::PromoteMember(19, none3); }, "TeamGateway", "promoteMember",
         V::Table({{"member_id", 19}})},
        {[&] { TeamGateway::DemoteMember(20, none3); }, "TeamGateway", "demoteMember",
         V::Table({{"member_id", 20}})},
        {[&] { TeamGateway::ExpulseMember(21, "bye", none2); }, "TeamGateway", "expulseMember",
         V::Table({{"member_id", 21}, {"expulse_message", "bye"}})},
        {[&] { TeamGateway::InvitePlayerToTeam(22, 23, none2); }, "TeamGateway",
         "sendTeamInvitationToPlayer", V::Table({{"target_player_id", 22}, {"team_id", 23}})},
        {[&] { TeamGateway::RequestTeam(24, "please", none2); }, "TeamGateway", "sendRequestToTeam",
         V::Table({{"team_id", 24}, {"message", "please"}})},
        {[&] { TeamGateway::AccepteTeamInvitation(25, none4); }, "TeamGateway",
         "acceptTeamInvitation", V::Table({{"invitation_id", 25}})},
        {[&] { TeamGateway::RejectTeamInvitation(26, none2); }, "TeamGateway",
         "rejectTeamInvitation", V::Table({{"invitation_id", 26}})},
    };
    fake_->Hold(true);  // only the requests matter here
    for (const Case& c : cases) {
        // Has to come before the checks, since LastField and LastArguments look at the most recent
        // request.
        c.send();
        // Used only in failure messages, to tell which row of the table went wrong.
        const std::string name = c.t + "_" + c.m;
        EXPECT_EQ(LastField("t"), c.t) << name;
        EXPECT_EQ(LastField("m"), c.m) << name;
        // The expected arguments are collected in a new table, so the common fields are not
        // written into the case's own one.
        V expected = V::Table();
        for (const auto& [key, value] : *c.args.AsTable()) {
            expected.AsTable()->Set(key, value);
        }
        // The gateway adds these fields to every command, so they are added here once instead of
        // in each row. For getReplay, {game_id: 42} grows to game_id, device, device_id and
        // version.
        expected.AsTable()->Set("device", "Linux");
        expected.AsTable()->Set("device_id", "-1");
        // Rows that name "version" themselves keep their own entry; the others get the one the
        // gateway supplies.
        if (!expected.AsTable()->Contains("version")) {
            expected.AsTable()->Set("version", kVersion);
        }
        const V sent = LastArguments();
        // Comparing whole tables also catches an argument that was sent but not expected, which a
        // check key by key would miss.
        EXPECT_TRUE(core::DeepEquals(sent, expected))
            << name << ": sent " << core::ToJson(sent) << ", expected " << core::ToJson(expected);
    }
    // This command throws straight from the call and sends nothing to compare, so it cannot be a
    // row in the table.
    EXPECT_THROW(FarmGateway::GetMonsterTypeInfo([](bool, const auto&, const auto&) {}, 1),
                 Ostrel::NotImplementedError);
    // The refusal comes from the call itself, before any reply. SetEntityAsSeen differs: its row
    // above passes nullptr and still sends its request.
    EXPECT_THROW(GameGateway::GetReplay(1, nullptr), std::invalid_argument)
        << "the callback is required";
}

// The commands take 64-bit ids while the wire accepts 32 bits. An id outside that range must end
// in a failed callback and a logged error, because a silently shortened id would name a different
// object.
TEST_F(TypedCommandsTest, IdsBeyond32BitsAreRefusedInsteadOfCut) {
    core::LogCapture capture;
    // The fixture may already have sent requests, so the check below compares with this count
    // rather than with zero.
    const size_t sent = fake_->sent().size();
    std::vector<std::string> results;
    // 2^31 is 2147483648, one more than the largest 32-bit value, 2147483647. The result text
    // would also show bytes if a failed call passed any.
    GameGateway::GetReplay(int64_t{1} << 31, [&](bool ok, const std::optional<core::Bytes>& bytes) {
        results.push_back(std::string(ok ? "ok" : "failed") + (bytes ? "+bytes" : ""));
    });
    // The same limit from the other side: -2147483649 is one below INT32_MIN.
    PlayerGateway::GetReplay(-(int64_t{1} << 31) - 1, [&](bool ok, const auto&) {
        results.push_back(ok ? "ok" : "failed");
    });
    // The first id, 5, fits and the second does not, so each id has to be checked by itself. Cut
    // to 32 bits, 2^32 would become 0. This kind of callback also gets one error text, hence
    // "failed:1".
    TeamGateway::InvitePlayerToTeam(5, int64_t{1} << 32,
                                    [&](bool ok, const std::vector<std::string>& errors) {
                                        results.push_back(std::string(ok ? "ok" : "failed") + ":" +
                                                          std::to_string(errors.size()));
                                    });
    // No Step comes before this check: the refusals call back before the command returns, in the
    // order of the calls.
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed", "failed:1"}));
    EXPECT_EQ(fake_->sent().size(), sent) << "nothing sent";
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "does not fit 32 bits"));

    // Leaves the request unanswered, since only its recorded arguments are of interest.
    fake_->Hold(true);
    PlayerGateway::GetReplay(INT32_MIN, [](bool, const auto&) {});
    EXPECT_EQ(LastArguments().AsTable()->Get("game_id"), V(INT32_MIN))
        << "the full 32-bit range still goes";
}

// A replay counts as received only if the reply has no errors and its "replayBase64" field can be
// decoded. In every other case the callback gets false and no bytes.
TEST_F(TypedCommandsTest, ReplaysAreBase64DecodedAndAnythingElseFails) {
    core::LogCapture capture;
    struct Case {
        V reply;
        bool ok;
        // Empty means that the callback must be given no bytes at all, which is not the same as a
        // replay of zero length.
        std::optional<std::string> bytes;
    };
    // The rows are a decodable replay, a reply without the field, a reply with both the field and
    // an error, and text that is not Base64.
    const std::vector<Case> cases = {
        {nettest::Envelope(
             V::Table({{"replayBase64", core::EncodeBase64(nettest::ToBytes("replay"))}})),
         true, "replay"},
        {nettest::Envelope(V::Table()), false, std::nullopt},
        {nettest::Envelope(V::Table({{"replayBase64", "x"}}), {"no such game"}), false,
         std::nullopt},
        {nettest::Envelope(V::Table({{"replayBase64", "%%%not base64"}})), false, std::nullopt},
    };
    for (const Case& c : cases) {
        ReplyWith(c.reply);
        // The outer optional tells whether the callback ran, the inner one whether it was given
        // bytes. Without the outer one, a command that never answers would look like a failed one.
        std::optional<std::pair<bool, std::optional<core::Bytes>>> got;
        GameGateway::GetReplay(
            1, [&](bool ok, const std::optional<core::Bytes>& b) { got.emplace(ok, b); });
        // The reply is delivered during this frame; before it, got is still empty.
        Step(1.0 / 60);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->first, c.ok);
        EXPECT_EQ(got->second.has_value(), c.bytes.has_value());
        // Both sides are tested because the check above does not stop the test, and reading an
        // empty optional would be undefined behaviour.
        if (c.bytes && got->second) {
            EXPECT_EQ(std::string(got->second->begin(), got->second->end()), *c.bytes);
        }
    }
}

// Dates come in server time, along with the server's own clock. The age, server_time minus date,
// is taken off the device clock, so a wrong device clock does not change how old a game appears.
TEST_F(TypedCommandsTest, GameListsCarryTheServerTimeOverToTheDeviceClock) {
    // The exact comparisons below hold because the device clock still reads this value when the
    // reply is handled.
    const double now = kWallClockStart;
    const auto entry = [](const std::string& date, const std::string& serverTime,
                          const std::string& canReplay) {
        // The id is larger than 32 bits can hold, so gameID has to be a 64-bit field. It is sent
        // as a string, like the other fields here.
        return V::Table({{"id", "9000000000"},
                         {"type", "ranked"},
                         {"date", date},
                         {"server_time", serverTime},
                         {"pid1", "1"},
                         {"p1_nickname", "a"},
                         {"p1_win", "1"},
                         {"p2_nickname", "b"},
                         {"p2_win", "0"},
                         {"condition", "core"},
                         {"can_replay", canReplay}});
    };
    // Both games have the date 1000. The first is 0 seconds old by a server clock of 1000, the
    // second 60 seconds old by a server clock of 1060.
    ReplyWith(nettest::Envelope(V::Table(
        {{"games_history", V::List({entry("1000", "1000", "0"), entry("1000", "1060", "2")})}})));
    std::optional<std::vector<GameHistory>> games;
    bool ok = false;
    PlayerGateway::GetGamesHistory(
        [&](bool success, const std::optional<std::vector<GameHistory>>& list) {
            ok = success;
            games = list;
        });
    Step(1.0 / 60);
    // Stops here on failure, because the lines below read the list without further checks.
    ASSERT_TRUE(ok);
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2u);
    EXPECT_DOUBLE_EQ((*games)[0].date.ToUnixSeconds(), now);
    // 1000 - 1060 = -60, so the game is placed one minute before the device's present time.
    EXPECT_DOUBLE_EQ((*games)[1].date.ToUnixSeconds(), now - 60);
    EXPECT_FALSE((*games)[0].canReplay);
    // The flag was sent as "2": values other than "1" can also mean yes, while the "0" of the
    // first game means no.
    EXPECT_TRUE((*games)[1].canReplay);
    EXPECT_EQ((*games)[0].gameID, 9000000000);
    EXPECT_EQ((*games)[0].nicknamePlayer2, "b");

    // Success and the presence of a list are separate. A missing "games_history", or a table in
    // its place, is a success without a list, while one unreadable entry fails the whole command.
    struct Case {
        V data;
        bool ok;
        bool list;
    };
    core::LogCapture capture;
    // Takes a single required field out of an otherwise good entry, so the failure can only come
    // from that gap.
    V broken = entry("1000", "1000", "1");
    broken.AsTable()->Remove("p2_win");
    // The temporary vector lives until the loop ends, so the callback may hold c by reference
    // while Step runs it.
    for (const Case& c : std::vector<Case>{
             {V::Table(), true, false},
             {V::Table({{"games_history", V::Table()}}), true, false},
             {V::Table({{"games_history", V::List({broken})}}), false, false},
             {V::Table({{"games_history", V::List({entry("x", "1", "1")})}}), false, false}}) {
        ReplyWith(nettest::Envelope(c.data));
        std::optional<bool> success;
        GameGateway::GetLastGamesTV(
            [&](bool s, const std::optional<std::vector<GameHistory>>& list) {
                success = s;
                // This check runs only if the callback does; the assertion on success after Step
                // makes sure that it did.
                EXPECT_EQ(list.has_value(), c.list);
            });
        Step(1.0 / 60);
        ASSERT_TRUE(success);
        EXPECT_EQ(*success, c.ok) << core::ToJson(c.data);
    }
}

// A player's team fields are read only if "id_team" has a value. Otherwise the id stays 0 and the
// name empty, even if the reply has a "team_name".
TEST_F(TypedCommandsTest, RankingsReadTheTeamOnlyWhenItIsThere) {
    // The first player has a null team id next to a team name, the second has both. The scores
    // come once as a number and once as a string, and neither form may make the command fail.
    ReplyWith(
        nettest::Envelope(V::Table({{"players", V::List({V::Table({{"id", "5000000000"},
                                                                   {"nickname", "ann"},
                                                                   {"level", "3"},
                                                                   {"score", 40},
                                                                   {"id_team", V()},
                                                                   {"team_name", "ignored"}}),
                                                         V::Table({{"id", "2"},
                                                                   {"nickname", "bob"},
                                                                   {"level", "4"},
                                                                   {"score", "50"},
                                                                   {"id_team", "77"},
                                                                   {"team_name", "Lions"}})})}})));
    std::optional<std::vector<PlayerGateway::PlayerWithMinimalInfo>> players;
    // Starts with a text, so the check for no error passes only if the callback really overwrote
    // it.
    GatewayAccessor::ErrorText error = "unset";
    PlayerGateway::FindsTopPlayers(
        [&](bool ok, const GatewayAccessor::ErrorText& e, const auto& list) {
            EXPECT_TRUE(ok);
            error = e;
            players = list;
        });
    Step(1.0 / 60);
    EXPECT_FALSE(error.has_value());
    // The size is looked at only when there is a list, and the assertion keeps the indexing below
    // within two entries.
    ASSERT_TRUE(players && players->size() == 2);
    // Five billion does not fit 32 bits, so player ids are read as 64-bit values too.
    EXPECT_EQ((*players)[0].ID, 5000000000);
    EXPECT_EQ((*players)[0].teamID, 0);
    EXPECT_EQ((*players)[0].teamName, "");
    EXPECT_EQ((*players)[1].teamID, 77);
    EXPECT_EQ((*players)[1].teamName, "Lions");
    EXPECT_EQ((*players)[1].level, 4);
}

// One failed transfer is reported through four callback shapes. Each must still be called once,
// with the failure and with an empty value for whatever it would have carried.
TEST_F(TypedCommandsTest, FailuresReachEveryKindOfCallback) {
    core::LogCapture capture;
    // Fails the transfer itself, so unlike an envelope with errors there is no reply to read.
    reply_ = [](const platform::HttpRequest&) {
        return platform::FakeHttpTransport::Failure("Connection refused");
    };
    // The four commands are sent before a single Step, so the order of the entries also shows that
    // the failures arrive in sending order.
    std::vector<std::string> got;
    PlayerGateway::FindsTopPlayers(
        [&](bool ok, const GatewayAccessor::ErrorText& e, const auto& list) {
            got.push_back(std::string(ok ? "ok" : "no") + "|" + e.value_or("null") + "|" +
                          (list ? "list" : "null"));
        });
    // There is no optional for the number here: a failed count arrives as 0, and only the flag
    // tells it from a true zero.
    MessageGateway::GetUnreadsCount([&](bool ok, const GatewayAccessor::ErrorText& e, int32_t n) {
        got.push_back(std::string(ok ? "ok" : "no") + "|" + e.value_or("null") + "|" +
                      std::to_string(n));
    });
    // This callback has no room for an error text, so the caller learns only that the command
    // failed.
    PlayerGateway::GetPasswordExist([&](bool ok, bool exist) {
        got.push_back(std::string(ok ? "ok" : "no") + (exist ? "|yes" : "|no"));
    });
    // at(0) throws if the list is empty, so a failure must come with at least one error.
    TeamGateway::FindTeamWithMembersByTeamID(3, [&](bool ok, const std::vector<std::string>& errors,
                                                    const auto& team, const auto& members) {
        got.push_back(std::string(ok ? "ok" : "no") + "|" + errors.at(0) +
                      (team ? "|team" : "|null") + (members ? "|list" : "|null"));
    });
    Step(1.0 / 60);
    // The single-text form ends each error with a line break, while the list form holds the bare
    // text. The transport's own "Connection refused" does not reach the callers.
    EXPECT_EQ(got, (std::vector<std::string>{"no|Bad server response\n|null",
                                             "no|Bad server response\n|0", "no|no",
                                             "no|Bad server response|null|null"}));
}

// Several commands run one after another, each with its own ReplyWith before the call and its own
// Step after it.
TEST_F(TypedCommandsTest, MessagesCountsAndPasswordsReadTheirData) {
    // Both errors must arrive as separate entries and in the order in which they were sent.
    ReplyWith(nettest::Envelope(V(), {"not in a team", "try later"}));
    std::vector<std::string> errors;
    // Starts as the opposite of the expected result, so a callback that never ran would be
    // noticed.
    bool ok = true;
    MessageGateway::SendMessageToTeamMembers("hi", [&](bool s, const std::vector<std::string>& e) {
        ok = s;
        errors = e;
    });
    Step(1.0 / 60);
    EXPECT_FALSE(ok);
    EXPECT_EQ(errors, (std::vector<std::string>{"not in a team", "try later"}));

    // An empty table is enough for success. The variables still hold the failure from before, so
    // this callback must replace both of them.
    ReplyWith(nettest::Envelope(V::Table()));
    MessageGateway::SendMessageToTeamMembers("hi", [&](bool s, const std::vector<std::string>& e) {
        ok = s;
        errors = e;
    });
    Step(1.0 / 60);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(errors.empty());

    // The count is sent as the string "7" and handed over as a number. The -1 below could not come
    // from this reply.
    ReplyWith(nettest::Envelope(V::Table({{"unreads_count", "7"}})));
    int32_t count = -1;
    MessageGateway::GetUnreadsCount([&](bool s, const auto&, int32_t n) {
        EXPECT_TRUE(s);
        count = n;
    });
    Step(1.0 / 60);
    EXPECT_EQ(count, 7);

    // Only one of the two fields is converted: the score "12" becomes the integer 12, while the
    // rank stays the string "2".
    ReplyWith(nettest::Envelope(V::Table(
        {{"messages", V::List({V::Table({{"className", "MessageProxy"},
                                         {"MessageProxy",
                                          V::Table({{"score", "12"}, {"team_rank", "2"}})}})})}})));
    MessageGateway::MessageList messages;
    MessageGateway::GetLastMessages(
        [&](bool s, const auto&, const MessageGateway::MessageList& list) {
            EXPECT_TRUE(s);
            messages = list;
        });
    Step(1.0 / 60);
    ASSERT_TRUE(messages && messages->size() == 1);
    EXPECT_EQ((*messages)[0]->score, 12);
    EXPECT_EQ((*messages)[0]->teamRank, "2");

    std::vector<std::string> order;
    // Takes the place of the player data here, so that the order of hook and callback can be
    // recorded.
    PlayerGateway::onPasswordSet = [&] { order.push_back("player data"); };
    ReplyWith(nettest::Envelope(V::Table()));
    PlayerGateway::EditPassword(
        "pw", [&](bool s) { order.push_back(s ? "callback ok" : "callback failed"); });
    Step(1.0 / 60);
    // The hook runs first, so a caller that reads the player's state in its callback already finds
    // the change there.
    EXPECT_EQ(order, (std::vector<std::string>{"player data", "callback ok"}));

    core::LogCapture capture;
    // Strings are turned into numbers for counts, but not into booleans here: "yes" fails the
    // command and reports false for both values.
    ReplyWith(nettest::Envelope(V::Table({{"exist", "yes"}})));
    std::optional<std::pair<bool, bool>> exist;
    PlayerGateway::GetPasswordExist([&](bool s, bool e) { exist.emplace(s, e); });
    Step(1.0 / 60);
    EXPECT_EQ(exist, std::make_optional(std::make_pair(false, false)))
        << "an \"exist\" that is not a boolean";
}

// The same order as in the recorded test above, but with a real PlayerData component and without
// setting the hook by hand.
TEST_F(TypedCommandsTest, AChangedPasswordReachesThePlayerRecordBeforeTheCaller) {
    // The component has to exist before the command is sent, since the change must reach it when
    // the reply arrives.
    auto* data = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    ASSERT_FALSE(data->HavePassword());

    // An error in the reply must leave the record as it was.
    ReplyWith(nettest::Envelope(V(), {"password too short"}));
    PlayerGateway::EditPassword("pw", [](bool) {});
    Step(1.0 / 60);
    EXPECT_FALSE(data->HavePassword()) << "a refused change";

    ReplyWith(nettest::Envelope(V::Table()));
    // Filled inside the callback, because reading the record after Step could not show whether it
    // changed before or after the caller was told.
    std::optional<bool> seenByCaller;
    PlayerGateway::EditPassword("pw2", [&](bool) { seenByCaller = data->HavePassword(); });
    Step(1.0 / 60);
    EXPECT_EQ(seenByCaller, std::optional<bool>(true));
}

// The farm replies describe times relative to the server, and the records keep them as moments on
// the device clock.
TEST_F(TypedCommandsTest, FarmRecordsMoveServerTimesToTheDeviceClock) {
    // Killed at 900 by a server clock of 1000 means 100 seconds ago, so the record holds the
    // device time minus 100.
    ReplyWith(nettest::Envelope(V::Table(
        {{"monster", V::Table({{"FarmSpawnableInstance", V::Table({{"type_id", "3"},
                                                                   {"last_killed_timestamp", "900"},
                                                                   {"server_time", "1000"},
                                                                   {"life", "50"}})}})}})));
    std::shared_ptr<FarmMonsterInstance> monster;
    FarmGateway::GetMonsterInstance(
        [&](bool ok, const auto&, const std::shared_ptr<FarmMonsterInstance>& m) {
            EXPECT_TRUE(ok);
            monster = m;
        },
        3);
    Step(1.0 / 60);
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->monsterTypeID, 3);
    EXPECT_EQ(monster->life, 50);
    EXPECT_DOUBLE_EQ(monster->lastMonsterKillTimeUTC.ToUnixSeconds(), kWallClockStart - 100);

    // With 30 seconds left of a 60 second reload, the reference time lies 30 seconds ahead of the
    // device clock. The string "none" stands where rewards would be and must become a null
    // pointer.
    ReplyWith(nettest::Envelope(V::Table(
        {{"bush",
          V::Table({{"FarmBushInstance", V::Table({{"id", "8"},
                                                   {"reload_time", "60"},
                                                   {"rewards", "none"},
                                                   {"remaining_time_for_loot", "30"}})}})}})));
    std::shared_ptr<FarmBushInstance> bush;
    FarmGateway::ResyncBush(8,
                            [&](bool ok, const auto&, const std::shared_ptr<FarmBushInstance>& b) {
                                EXPECT_TRUE(ok);
                                bush = b;
                            });
    Step(1.0 / 60);
    ASSERT_TRUE(bush);
    EXPECT_EQ(bush->ID, 8);
    // The reply has no state field, so the reader supplies this value itself.
    EXPECT_EQ(bush->state, 1);
    EXPECT_EQ(bush->rewards, nullptr);
    EXPECT_DOUBLE_EQ(bush->referenceTime.ToUnixSeconds(), kWallClockStart + 30);

    core::LogCapture capture;
    ReplyWith(nettest::Envelope(V::Table()));
    // An optional keeps a failed answer apart from no answer: the comparison with false below does
    // not hold while it is still empty.
    std::optional<bool> resynced;
    FarmGateway::ResyncBush(8, [&](bool ok, const GatewayAccessor::ErrorText& e, const auto& b) {
        resynced = ok;
        EXPECT_TRUE(e.has_value());
        EXPECT_FALSE(b);
    });
    Step(1.0 / 60);
    EXPECT_EQ(resynced, false)
        << "a reply without \"bush\" fails the command instead of leaving it unanswered";
}

TEST_F(TypedCommandsTest, TeamRepliesFollowTheirCommands) {
    // Found without a team: the command's own failure.
    ReplyWith(nettest::Envelope(V::Table()));
    std::vector<std::string> errors;
    bool ok = true;
    // The callback gets a null team and null members. The error names the id that was asked for,
    // since the reply itself holds none.
    TeamGateway::FindTeamWithMembersByTeamID(
        42, [&](bool s, const std::vector<std::string>& e, const auto& team, const auto& m) {
            ok = s;
            errors = e;
            EXPECT_FALSE(team);
            EXPECT_FALSE(m);
        });
    Step(1.0 / 60);
    EXPECT_FALSE(ok);
    EXPECT_EQ(errors, std::vector<std::string>{"Team not found for ID : 42"});

    // A team with its members.
    ReplyWith(nettest::Envelope(V::Table({{"team", TeamTable("TeamKarvendo", 42, "Lions")},
                                          {"members", V::List({MemberProxyTable(5, "ann")})}})));
    TeamGateway::TeamPtr found;
    TeamGateway::Members members;
    // The nested objects are read along with the outer ones: each proxy must come back with its
    // teamMember filled in.
    TeamGateway::FindTeamWithMembersByTeamID(
        42, [&](bool s, const auto&, const TeamGateway::TeamPtr& t, const TeamGateway::Members& m) {
            ok = s;
            found = t;
            members = m;
        });
    Step(1.0 / 60);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 42);
    EXPECT_EQ(found->name, "Lions");
    EXPECT_EQ(found->membersCount, 3);
    ASSERT_TRUE(members && members->size() == 1);
    EXPECT_EQ((*members)[0]->memberName, "ann");
    EXPECT_EQ((*members)[0]->playerScore, 120);
    EXPECT_EQ((*members)[0]->teamMember->playerID, 5);

    // A search answer with a plain Team and a TeamKarvendo: null, then the team.
    ReplyWith(nettest::Envelope(V::Table(
        {{"teams", V::List({TeamTable("Team", 1, "a"), TeamTable("TeamKarvendo", 2, "b")})}})));
    // An entry that is not a TeamKarvendo keeps its place as a null pointer, so the list still has
    // two entries. Callers have to test each pointer before using it.
    std::optional<std::vector<TeamGateway::TeamPtr>> teams;
    TeamGateway::SearchTeams("", "", 0, 0, 0, false, [&](bool s, const auto&, const auto& list) {
        ok = s;
        teams = list;
    });
    Step(1.0 / 60);
    ASSERT_TRUE(teams && teams->size() == 2);
    EXPECT_FALSE((*teams)[0]);
    ASSERT_TRUE((*teams)[1]);
    EXPECT_EQ((*teams)[1]->name, "b");

    // Top teams given as a table: success without a list.
    ReplyWith(nettest::Envelope(V::Table({{"teams", V::Table()}})));
    // Starts as true, so that false can only come from the callback.
    bool listed = true;
    TeamGateway::FindsTopTeams([&](bool s, const GatewayAccessor::ErrorText& e, const auto& list) {
        ok = s;
        listed = list.has_value();
        EXPECT_FALSE(e);
    });
    Step(1.0 / 60);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(listed);

    // Created with errors and no data.
    ReplyWith(nettest::Envelope(V(), {"name taken"}));
    // A refused creation must give neither a team nor a leader, and the server's error must reach
    // the caller unchanged.
    TeamGateway::CreateTeam(TeamKarvendo{}, [&](bool s, const std::vector<std::string>& e,
                                                const auto& t, const auto& leader) {
        ok = s;
        errors = e;
        EXPECT_FALSE(t);
        EXPECT_FALSE(leader);
    });
    Step(1.0 / 60);
    EXPECT_FALSE(ok);
    EXPECT_EQ(errors, std::vector<std::string>{"name taken"});
}

// An exception thrown by the callback is caught and reported to the same callback as a failure.
// One reply can therefore lead to two calls, first with success and then with the exception's
// text.
TEST_F(TypedCommandsTest, FindMembersByPlayerIdGuardsItsCallbackToo) {
    ReplyWith(nettest::Envelope(V::Table({{"members", V::List({MemberProxyTable(5, "ann")})}})));
    std::vector<std::string> calls;
    TeamGateway::FindMembersByPlayerID(5, [&](bool ok, const GatewayAccessor::ErrorText& e,
                                              const TeamGateway::Members& m) {
        calls.push_back(std::string(ok ? "ok" : "failed:") + e.value_or("") + (m ? "+list" : ""));
        // Throws only on success; otherwise the second call, which reports this very exception,
        // would throw as well.
        if (ok) {
            throw std::runtime_error("screen closed");
        }
    });
    Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok+list", "failed:screen closed"}));

    // A missing list is a failure for this command, unlike the top teams, where a reply without a
    // usable list still succeeds.
    ReplyWith(nettest::Envelope(V::Table()));
    calls.clear();
    TeamGateway::FindMembersByPlayerID(
        5, [&](bool ok, const GatewayAccessor::ErrorText& e, const auto&) {
            calls.push_back(std::string(ok ? "ok" : "failed:") + e.value_or(""));
        });
    Step(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"failed:the reply has no \"members\" list"}));
}

// The readers trust neither the class name nor the shape alone: the part that belongs to the named
// class must be there too.
TEST_F(TypedCommandsTest, TeamReadersRefuseTablesWithoutTheirParts) {
    struct Case {
        V table;
        std::string message;
    };
    // The class name stays while the matching part goes, so the reader picks the right class and
    // then finds nothing to read.
    V noPart = TeamTable("TeamKarvendo", 1, "x");
    noPart.AsTable()->Remove("TeamKarvendo");
    V noTeam = TeamTable("Team", 1, "x");
    noTeam.AsTable()->Remove("Team");
    for (const Case& c :
         std::vector<Case>{{noPart, "Serialized object is not a TeamKarvendo object"},
                           {noTeam, "Serialized object is not a Team object"}}) {
        // Caught by hand rather than with EXPECT_THROW, because the message has to match as well.
        // ADD_FAILURE is reached only if nothing was thrown.
        try {
            Team::UnserializeGeneric(c.table.AsTable());
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Neither a null table nor an unknown class name may yield a null team; both throw.
    EXPECT_THROW(Team::UnserializeGeneric(nullptr), std::invalid_argument);
    EXPECT_THROW(Team::UnserializeGeneric(V::Table({{"className", "Other"}}).AsTable()),
                 std::invalid_argument);
    V proxy = MemberProxyTable(1, "a");
    proxy.AsTable()->Remove("TeamMemberProxy");
    try {
        TeamMemberProxy::UnserializeGeneric(proxy.AsTable());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        // Both sides are C strings, so EXPECT_EQ would compare their addresses instead of their
        // text.
        EXPECT_STREQ(e.what(), "given object is not a TeamMemberProxy object");
    }
    // The list reader is milder than the one for single objects: a null value gives an empty
    // optional and no exception.
    EXPECT_FALSE(TeamMemberProxy::UnserializeGenericList(V()).has_value());

    // What the client writes reads back the same.
    TeamKarvendo team;
    team.id = 7;
    team.name = "n";
    team.minimumScoreRequirment = 9;
    // UnserializeGeneric hands back the base type. The cast succeeds only if Serialize wrote the
    // concrete class name, so it checks that as well.
    auto back = std::dynamic_pointer_cast<TeamKarvendo>(Team::UnserializeGeneric(team.Serialize()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(back->name, "n");
    EXPECT_EQ(back->minimumScoreRequirment, 9);
}

}  // namespace
