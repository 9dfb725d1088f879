/*
 * Drives a new account through the tutorial: the first download, the choice of a mode, the steps
 * with their chest, the skip and the logged events. The commands answer with plain tables, so a
 * refusal shows as success = false. Nothing can be recorded until getAllData has been called once,
 * which is why most tests begin with Started. Tutorial downloads the data again after a command,
 * so the checks see the stored progress and not just what the command replied.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "server/commands/DataLoaderCommands.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::ServerFixture;
using servertest::WireReply;

// The server with the content, chest type 1 handed out when step 2 is reached, and the skip
// switch of each test.
class TutorialCommandsTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
        // Starts from the default rules and replaces two of them, so the tests do not depend on
        // the default chest rewards or the default skip setting.
        server::GameRules rules = server::GameRules::Defaults();
        rules.tutorialChestRewards = {{2, 1}};
        rules.tutorialSkipable = skipable;
        options.rules = rules;
    }

    // A new account that has had its start-up download.
    Account Started(const std::string& name) {
        // The account's first chest also arrives with this download, so chests must be counted
        // after Started, not before.
        const Account who = NewAccount(name);
        const WireReply reply = Call(who, "DataLoader", "getAllData");
        EXPECT_EQ(reply.value.AsTable()->Get("success"), Value(true));
        return who;
    }
    core::Table Tutorial(const Account& who) {
        const WireReply reply = Call(who, "DataLoader", "getAllData");
        // Returned as a copy, because the table belongs to the reply, which ends with this
        // function.
        return *reply.value.AsTable()->Get("data").AsTable()->Get("tutorial").AsTable();
    }
    // Calls a PlayerGateway command. A reply that is not a table fails the test with its body
    // shown and yields an empty table, so the caller still has something to read. Refusals are not
    // failures here: the caller compares "success" itself.
    core::Table Plain(const Account& who, const std::string& method, Value args = Value::Table()) {
        const WireReply reply = Call(who, "PlayerGateway", method, std::move(args));
        EXPECT_TRUE(reply.value.IsTable()) << reply.body;
        return reply.value.IsTable() ? *reply.value.AsTable() : core::Table();
    }
    int64_t Chests(const Account& who) {
        return Scalar("SELECT COUNT(*) FROM player_chests WHERE player_id = " +
                      std::to_string(who.id));
    }

    // Read by Configure, so a change to it counts only if made before the server is set up.
    bool skipable = false;
};

TEST_F(TutorialCommandsTest, ANewAccountStartsWithoutAModeAtStepOneAndItsChestIsTheGuidedOne) {
    const Account ann = NewAccount("ann");
    const WireReply reply = Call(ann, "DataLoader", "getAllData");
    const core::Table& data = *reply.value.AsTable()->Get("data").AsTable();
    EXPECT_EQ(data.Get("tutorial").AsTable()->Get("mode"), Value(0));
    EXPECT_EQ(data.Get("tutorial").AsTable()->Get("current_step"), Value(1));
    const core::List& chests = *data.Get("chests").AsTable()->Get("chest_list").AsList();
    // Must hold before chests[0] is read below.
    ASSERT_EQ(chests.Count(), 1u);
    EXPECT_EQ(chests[0].AsTable()->Get("tutorial_special_chest"), Value(true));
}

TEST_F(TutorialCommandsTest, TheModeIsChosenOnce) {
    const Account ann = Started("ann");
    EXPECT_EQ(Plain(ann, "selectTutorialMode", Args({{"mode", 1}})).Get("success"), Value(true));
    EXPECT_EQ(Tutorial(ann).Get("mode"), Value(1));
    // Asked again (a resend) it still succeeds; another mode is refused.
    EXPECT_EQ(Plain(ann, "selectTutorialMode", Args({{"mode", 1}})).Get("success"), Value(true));
    // Mode 2 is valid in itself; it is refused because mode 1 has already been stored, and the
    // next download still shows 1.
    const core::Table other = Plain(ann, "selectTutorialMode", Args({{"mode", 2}}));
    EXPECT_EQ(other.Get("success"), Value(false));
    EXPECT_EQ(Tutorial(ann).Get("mode"), Value(1));
    // Outside 1..2 the argument itself is refused.
    EXPECT_EQ(Plain(ann, "selectTutorialMode", Args({{"mode", 3}})).Get("success"), Value(false));
    // Text is refused where a number is expected, even though it begins with a valid mode.
    EXPECT_EQ(
        Plain(ann, "selectTutorialMode", Args({{"mode", "1; DROP TABLE players"}})).Get("success"),
        Value(false));
}

TEST_F(TutorialCommandsTest, ProgressMovesOneStepAtATimeAndItsChestIsHandedOutOnce) {
    const Account ann = Started("ann");
    // Counts the chest from the download, so only what the steps add is measured.
    const int64_t before = Chests(ann);

    const core::Table first = Plain(ann, "updatePlayerTutorial", Args({{"step", 2}}));
    EXPECT_EQ(first.Get("success"), Value(true));
    EXPECT_EQ(first.Get("chest_reward"), Value(1));
    EXPECT_EQ(Tutorial(ann).Get("current_step"), Value(2));
    EXPECT_EQ(Chests(ann), before + 1);
    // The highest id is the newest chest. The download's chest is already on the map, so this one
    // goes to slot 2.
    EXPECT_EQ(Scalar("SELECT slot FROM player_chests WHERE player_id = " + std::to_string(ann.id) +
                     " ORDER BY id DESC LIMIT 1"),
              2)
        << "the first free slot of the map";

    // The resend of an update whose reply was lost: the same answer, nothing more given.
    const core::Table again = Plain(ann, "updatePlayerTutorial", Args({{"step", 2}}));
    EXPECT_EQ(again.Get("success"), Value(true));
    EXPECT_EQ(again.Get("chest_reward"), Value(1));
    EXPECT_EQ(Chests(ann), before + 1);

    struct Case {
        int32_t step;
        bool accepted;
    };
    // The account is at step 2. Step 4 would jump over 3 and step 1 would go back, so both are
    // refused; 3 is next and is accepted. The order matters: once 3 is taken, 4 would be accepted
    // as well. Only step 2 has a reward in the rules, so none of these replies may contain
    // chest_reward.
    for (const Case& c : {Case{4, false}, Case{1, false}, Case{3, true}}) {
        const core::Table reply =
            Plain(ann, "updatePlayerTutorial", Args({{"step", c.step}, {"end_game_id", 7}}));
        EXPECT_EQ(reply.Get("success"), Value(c.accepted)) << "step " << c.step;
        EXPECT_FALSE(reply.Contains("chest_reward")) << "step " << c.step;
    }
    EXPECT_EQ(Tutorial(ann).Get("current_step"), Value(3));
    EXPECT_EQ(
        Plain(ann, "updatePlayerTutorial", Args({{"step", 4}, {"finished", true}})).Get("success"),
        Value(true));
    // Finishing leaves the number of the last step in place, unlike a skip, which stores -1.
    EXPECT_EQ(Tutorial(ann).Get("current_step"), Value(4));
}

TEST_F(TutorialCommandsTest, NothingIsRecordedBeforeTheFirstDownload) {
    // NewAccount and not Started: the same two requests succeed in the tests above once the
    // download has been made.
    const Account ann = NewAccount("ann");
    EXPECT_EQ(Plain(ann, "updatePlayerTutorial", Args({{"step", 2}})).Get("success"), Value(false));
    EXPECT_EQ(Plain(ann, "selectTutorialMode", Args({{"mode", 1}})).Get("success"), Value(false));
}

TEST_F(TutorialCommandsTest, TheServerRefusesASkipThatIsNotAllowed) {
    const Account ann = Started("ann");
    const core::Table refused = Plain(ann, "skipTutorial");
    EXPECT_EQ(refused.Get("success"), Value(false));
    // The refused skip leaves the account at its first step.
    EXPECT_EQ(Tutorial(ann).Get("current_step"), Value(1));

    // An administrator may skip whatever the switch says; the skip is final.
    const Account admin = Started("root");
    // The flag is written straight to the database, after the account was created and had its
    // download, and the next command already honours it.
    Store([&](server::Storage& s) {
        s.database().Prepare("UPDATE players SET admin = 1 WHERE id = ?").Bind(admin.id).Run();
        return 0;
    });
    EXPECT_EQ(Plain(admin, "skipTutorial").Get("success"), Value(true));
    // -1 marks a skipped tutorial. From there even step 2, the normal step after 1, is refused.
    EXPECT_EQ(Tutorial(admin).Get("current_step"), Value(-1));
    EXPECT_EQ(Plain(admin, "updatePlayerTutorial", Args({{"step", 2}})).Get("success"),
              Value(false));
}

class SkipableTutorialCommandsTest : public TutorialCommandsTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, so that the switch is already on when Configure copies
        // it into the rules.
        skipable = true;
        TutorialCommandsTest::SetUp();
    }
};

TEST_F(SkipableTutorialCommandsTest, AnyPlayerMaySkipWhenTheDefineAllowsIt) {
    // An ordinary account, without the admin flag: here the rule alone permits the skip.
    const Account ann = Started("ann");
    EXPECT_EQ(Plain(ann, "skipTutorial").Get("success"), Value(true));
    EXPECT_EQ(Tutorial(ann).Get("current_step"), Value(-1));
}

TEST_F(TutorialCommandsTest, TutorialEventsAreCheckedAndAcknowledged) {
    const Account ann = Started("ann");
    EXPECT_EQ(
        Plain(ann, "logPlayerTutorialEvent", Args({{"step", 1}, {"event", "CORE_DESTROYED_ENEMY"}}))
            .Get("success"),
        Value(true));
    // A line break in the event name is refused, while the capitals and underscores of the name
    // above are accepted.
    EXPECT_EQ(
        Plain(ann, "logPlayerTutorialEvent", Args({{"step", 1}, {"event", "a\nb"}})).Get("success"),
        Value(false));
}

}  // namespace
