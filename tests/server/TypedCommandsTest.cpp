/*
 * Runs one table of commands through three checks: a well-formed request gets an envelope, a bad
 * or missing argument is refused by name, and a request without an account is refused before
 * anything else. A further test compares the table with the list of commands the gateway has
 * registered. Commands() is the single source for these tests, so a command added there is covered
 * by each of them. The table pairs every command with arguments that must pass, and, where it
 * takes any, with one value that must not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "ServerTestSupport.h"
#include "core/Log.h"

namespace {

using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// Every typed command the client's command classes send: its wire name, arguments that are
// well-formed, and one argument given with the wrong kind.
struct CommandCase {
    // Target and method joined by an underscore form the name the gateway registers, for example
    // "GameGateway_getReplay".
    const char* target;
    const char* method;
    // A function rather than a value, so that each call builds new arguments. The refusal test
    // overwrites and removes keys, and the shared table must not change with it.
    std::function<core::Value()> args;
    const char* badKey;    // null: the command takes no argument
    // Not always a wrong type: some entries use a value of the right type that lies outside what
    // the command accepts.
    core::Value badValue;  // what replaces badKey's value
};

// Gives commands without arguments an empty table to send, so the tests can call args() on every
// entry without a special case.
core::Value NoArgs() {
    return Args({});
}

// The table is built on the first call and kept for the rest of the run. Callers get a reference
// to it, so it must stay unchanged.
const std::vector<CommandCase>& Commands() {
    static const std::vector<CommandCase> cases = {
        {"GameGateway", "getReplay",
         [] {
             return Args({{"game_id", 1}});
         },
         "game_id", "1"},
        {"GameGateway", "getLastGamesTV", NoArgs, nullptr, {}},
        {"PlayerGateway", "findsTopPlayers", NoArgs, nullptr, {}},
        {"PlayerGateway", "getGamesHistory", NoArgs, nullptr, {}},
        {"PlayerGateway", "getReplayFromHistory",
         [] {
             // The bad value 1.5 is a fraction, but whole floats are refused as well: see 2.0 for
             // findTeamWithMembersByTeamID.
             return Args({{"game_id", 1}});
         },
         "game_id", 1.5f},
        {"PlayerGateway", "getPasswordExist", NoArgs, nullptr, {}},
        {"PlayerGateway", "unlockHeroSkills",
         [] {
             // The ids must come as a list; a single bare id, even a valid one, is refused.
             return Args({{"hero_ids", core::Value::List({1})}});
         },
         "hero_ids", 1},
        {"PlayerGateway", "editPassword",
         [] {
             return Args({{"password", "secret-pass"}});
         },
         "password", 7},
        {"MessageGateway", "getLastMessages", NoArgs, nullptr, {}},
        {"MessageGateway", "sendMessageTextToTeamMembers",
         [] {
             return Args({{"message", "hi"}});
         },
         "message", core::Value::List({"hi"})},
        {"MessageGateway", "getUnreadsCount", NoArgs, nullptr, {}},
        {"PlayerEntityCollectionGateway", "incrementEntityTier",
         [] {
             return Args({{"entity_id", 1}});
         },
         "entity_id", "1"},
        {"PlayerEntityCollectionGateway", "setEntityAsSeen",
         [] {
             // The bad value is true, which must not be taken for the number 1.
             return Args({{"entity_id", 1}});
         },
         "entity_id", true},
        {"FarmGateway", "getMonsterInstance",
         [] {
             return Args({{"monster_type_id", 1}});
         },
         "monster_type_id", "1"},
        {"FarmGateway", "getMonsterInstances", NoArgs, nullptr, {}},
        {"FarmGateway", "hitMonster",
         [] {
             // An id of 1 passes and 0 is refused, although both are integers. For hitBush below,
             // -4 plays the same part.
             return Args({{"monster_type_id", 1}});
         },
         "monster_type_id", 0},
        {"FarmGateway", "hitBush",
         [] {
             return Args({{"bush_id", 1}});
         },
         "bush_id", -4},
        {"FarmGateway", "resyncBush",
         [] {
             return Args({{"bush_id", 1}});
         },
         "bush_id", "one"},
        {"TeamGateway", "createTeam",
         [] {
             return Args({{"team_name", "Wolves"},
                          {"team_description", "d"},
                          {"team_type", "opened"},
                          {"team_minimum_score_requirment", 0},
                          {"team_location", "FR"}});
         },
         "team_minimum_score_requirment", "0"},
        {"TeamGateway", "leaveTeam",
         [] {
             return Args({{"team_id", 1}});
         },
         "team_id", "1"},
        {"TeamGateway", "modifyTeam",
         [] {
             // Here the bad value has the right type: "secret" is text, but not a team type the
             // command accepts.
             return Args({{"team_id", 1},
                          {"team_description", "d"},
                          {"team_type", "closed"},
                          {"team_minimum_score_requirment", 10},
                          {"team_location", "FR"}});
         },
         "team_type", "secret"},
        {"TeamGateway", "findTeamWithMembersByTeamID",
         [] {
             return Args({{"team_id", 1}});
         },
         "team_id", 2.0f},
        {"TeamGateway", "findTeamsWithMembersByPlayerID",
         [] {
             return Args({{"player_id", 1}});
         },
         "player_id", "1"},
        {"TeamGateway", "findTeamByTeamID",
         [] {
             // The bad value is an empty Value, which must be reported as a bad argument just like
             // a wrong type.
             return Args({{"team_id", 1}});
         },
         "team_id", core::Value()},
        {"TeamGateway", "findsTopTeams", NoArgs, nullptr, {}},
        {"TeamGateway", "searchTeams",
         [] {
             // Empty texts and zeros are valid filters, so this request has to pass. The flag is
             // strict, though: 0 is not accepted for false.
             return Args({{"team_name", ""},
                          {"team_origin", ""},
                          {"team_member_min", 0},
                          {"team_member_max", 50},
                          {"team_min_score", 0},
                          {"team_only_match", false}});
         },
         "team_only_match", 0},
        {"TeamGateway", "joinOpenedTeam",
         [] {
             return Args({{"team_id", 1}});
         },
         "team_id", "1"},
        {"TeamGateway", "findMembersByPlayerID",
         [] {
             return Args({{"player_id", 1}});
         },
         "player_id", true},
        {"TeamGateway", "promoteMember",
         [] {
             return Args({{"member_id", 1}});
         },
         "member_id", "1"},
        {"TeamGateway", "demoteMember",
         [] {
             return Args({{"member_id", 1}});
         },
         "member_id", "1"},
        {"TeamGateway", "expulseMember",
         [] {
             // expulse_message may be left out, but if it is sent it must be text. The bad value
             // is aimed at it, so the check for missing arguments has to make an exception for
             // this entry.
             return Args({{"member_id", 1}, {"expulse_message", "bye"}});
         },
         "expulse_message", 3},
        {"TeamGateway", "sendTeamInvitationToPlayer",
         [] {
             return Args({{"target_player_id", 2}, {"team_id", 1}});
         },
         "target_player_id", "2"},
        {"TeamGateway", "sendRequestToTeam",
         [] {
             return Args({{"team_id", 1}, {"message", "me"}});
         },
         "team_id", "1"},
        {"TeamGateway", "acceptTeamInvitation",
         [] {
             return Args({{"invitation_id", 1}});
         },
         "invitation_id", "1"},
        {"TeamGateway", "rejectTeamInvitation",
         [] {
             return Args({{"invitation_id", 1}});
         },
         "invitation_id", 1.0f},
    };
    return cases;
}

class TypedCommandsTest : public ServerFixture {};

TEST_F(TypedCommandsTest, RegistersEveryTypedCommand) {
    // The gateway also serves commands with plain replies (texts, tokens, timers...); every
    // typed command must be among what it serves.
    std::vector<std::string> expected;
    for (const CommandCase& c : Commands()) {
        expected.push_back(std::string(c.target) + "_" + c.method);
    }
    // set_difference needs both ranges sorted in the same order; unsorted input could report
    // commands that are in fact registered.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> registered = server().gateway().Commands();
    std::sort(registered.begin(), registered.end());
    std::vector<std::string> missing;
    // Keeps what is expected but not registered. With a and c expected and a and b registered, the
    // result is c; the extra b is ignored.
    std::set_difference(expected.begin(), expected.end(), registered.begin(), registered.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "not registered: " << testing::PrintToString(missing);
}

TEST_F(TypedCommandsTest, EveryCommandAnswersAnEnvelopeToAWellFormedRequest) {
    const Account alice = NewAccount("alice");
    // All commands run on one account and one server, so an earlier entry such as createTeam can
    // affect what a later one finds. That does no harm, because only the form of the reply is
    // checked and not whether the command achieved anything.
    for (const CommandCase& c : Commands()) {
        const WireReply reply = Call(alice, c.target, c.method, c.args());
        EXPECT_TRUE(reply.IsEnvelope())
            << c.target << "_" << c.method << ": " << reply.Failure() << reply.ErrorMessage();
        EXPECT_EQ(reply.Section("className"), core::Value("GatewayMessage"));
        // An ASSERT ends the test at the first command without data, while the checks above let
        // the loop go on and report further commands.
        ASSERT_NE(reply.Data(), nullptr) << c.method;
    }
}

TEST_F(TypedCommandsTest, EveryCommandRefusesAWrongArgumentKind) {
    const Account alice = NewAccount("alice");
    for (const CommandCase& c : Commands()) {
        // Without an argument there is nothing to spoil, so these commands are skipped.
        if (!c.badKey) {
            continue;
        }
        core::Value args = c.args();
        // Only one argument is replaced and the others stay valid, so the refusal can be traced to
        // that key.
        args.AsTable()->Set(c.badKey, c.badValue);
        const WireReply reply = Call(alice, c.target, c.method, args);
        // The failure must name the argument, as in Bad argument "game_id". A refusal for some
        // other reason does not pass.
        EXPECT_NE(reply.Failure().find(std::string("Bad argument \"") + c.badKey + "\""),
                  std::string::npos)
            << c.target << "_" << c.method << ": " << reply.Failure() << reply.ErrorMessage();
        // A missing argument is refused the same way.
        args.AsTable()->Remove(c.badKey);
        const WireReply missing = Call(alice, c.target, c.method, args);
        const bool optionalText = std::string(c.badKey) == "expulse_message";
        // For the optional text the request is still sent, but its reply is not checked.
        if (!optionalText) {
            EXPECT_NE(missing.Failure().find("missing"), std::string::npos)
                << c.target << "_" << c.method << ": " << missing.Failure();
        }
    }
}

TEST_F(TypedCommandsTest, EveryCommandNeedsAnAccount) {
    for (const CommandCase& c : Commands()) {
        // The arguments are well-formed, so the missing account is the only reason to refuse. The
        // exact text is compared, which means each command must give the same answer.
        const WireReply reply = Call(Account{}, c.target, c.method, c.args());
        EXPECT_EQ(reply.Failure(), "Unknown device: log in first") << c.target << "_" << c.method;
    }
}

}  // namespace
