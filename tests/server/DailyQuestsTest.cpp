/*
 * Exercises the daily quest rules from two sides: through the client's commands for the lobby menu
 * and the reset, and through direct calls that count a match or build the menu section at a chosen
 * time. Asking for the menu is not a plain read: it hands out the quests that are due and uses up
 * the announcement of a new one, so the order of calls matters. The match tests first write quests
 * and the current day to the store, then compare the outcome's report with the rows and gold left.
 * Days are UTC days, and time starts 6400 s before a midnight.
 */
#include "server/commands/DailyQuests.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "core/TextForm.h"
#include "server/storage/ProgressStore.h"
#include "server/storage/QuestStore.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::ServerFixture;

using servertest::kNow;
// kStart falls 80 000 s into its UTC day.
constexpr int32_t kToNextDay = 86400 - 80000;

// The server runs on the full content folder, so tests that go through the commands draw from its
// real catalogue. Tests that need known goals and rewards pass their own content to the quest
// functions instead.
class DailyQuestsTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }

    // Counts as a lobby visit for the account: the first call may give quests and announce one,
    // and a second call no longer announces it. Keep the returned table when several checks
    // concern the same visit.
    core::Table MenuOf(const Account& who) {
        const auto reply = Call(who, "DataLoader", "getMainMenuDatas", Args({{"version", 1}}));
        EXPECT_TRUE(reply.value.IsTable()) << reply.body;
        return *reply.Section("daily_quest").AsTable();
    }
    // Keeps the order of the menu, which the tests rely on when they take the front or the back.
    // The shared pointers keep each quest alive after a temporary menu is gone, as in
    // QuestsOf(MenuOf(ann)).
    static std::vector<core::TablePtr> QuestsOf(const core::Table& menu) {
        std::vector<core::TablePtr> quests;
        for (const Value& q : *menu.Get("daily_quests").AsList()) {
            quests.push_back(q.AsTable());
        }
        return quests;
    }
    // A refusal also arrives as a table, with its reason under "error", so callers read either
    // outcome from the same result.
    core::Table Reset(const Account& who, int32_t questId) {
        const auto reply =
            Call(who, "DailyQuestGateway", "resetQuest", Args({{"quest_id", questId}}));
        EXPECT_TRUE(reply.value.IsTable()) << reply.body;
        return reply.value.IsTable() ? *reply.value.AsTable() : core::Table();
    }
    // An account that has finished a match: the quests start after the first one.
    Account Played(const std::string& nickname) {
        const Account who = NewAccount(nickname);
        // Raises the match count directly in the table, so no quest is given or advanced here; the
        // next menu or counted match does that. Store returns what its callback returns, and the 0
        // is only there to return something.
        Store([&](server::Storage& s) {
            s.database().Prepare("UPDATE players SET nb_game = 1 WHERE id = ?").Bind(who.id).Run();
            return 0;
        });
        return who;
    }
    int32_t Gold(const Account& who) {
        return Store([&](server::Storage& s) { return s.players().Find(who.id)->softCurrency; });
    }
};

TEST_F(DailyQuestsTest, ANewAccountGetsItsQuestsFromTheCatalogueAnnouncedOnce) {
    // Before its first match an account has none (its first lobby is the tutorial's).
    const Account fresh = NewAccount("fresh");
    // The section is present even without quests: an empty list, 0 for "nothing to announce" and
    // no reset, since there is nothing to replace.
    const core::Table none = MenuOf(fresh);
    EXPECT_EQ(none.Get("daily_quests").AsList()->Count(), 0u);
    EXPECT_EQ(none.Get("new_quest_id"), Value(0));
    EXPECT_EQ(none.Get("can_reset"), Value(false));

    const Account ann = Played("ann");
    const core::Table menu = MenuOf(ann);
    const auto quests = QuestsOf(menu);
    ASSERT_EQ(quests.size(), 3u);  // DAILY_QUEST_MAX_COUNT
    // A set drops repeated names, so its size equals the number of quests only if all three
    // differ.
    std::set<std::string> names;
    for (const auto& q : quests) {
        names.insert(q->Get("name").AsText());
        EXPECT_EQ(q->Get("daily_quest_progress_value"), Value(0));
        EXPECT_GT(q->Get("goal_value").AsInt32(), 0);
        EXPECT_TRUE(q->Get("description").IsText());
        EXPECT_TRUE(q->Get("image").IsText());
        const bool hero = q->Get("entity_type") == Value("hero");
        // Checks both directions at once: a quest about a hero carries a hero id, 111 or above,
        // and a quest about anything else carries a smaller value.
        EXPECT_EQ(hero, q->Get("daily_quest_type_params").AsInt32() >= 111);
    }
    EXPECT_EQ(names.size(), 3u) << "a player never holds the same quest twice";
    // Three quests arrive together but a single id is announced, that of the last one in the list.
    EXPECT_EQ(menu.Get("new_quest_id"), quests.back()->Get("id"));
    EXPECT_EQ(menu.Get("can_reset"), Value(true));
    EXPECT_EQ(menu.Get("next"), Value(kToNextDay));

    // The first menu used up the announcement. The list is also full now, so the second visit adds
    // nothing.
    const core::Table again = MenuOf(ann);
    EXPECT_EQ(again.Get("new_quest_id"), Value(0));
    EXPECT_EQ(QuestsOf(again).size(), 3u);
}

class DailyQuestsWithoutTutorialTest : public DailyQuestsTest {
protected:
    // The base call must stay: it sets the content folder, and the override only changes one
    // define on top of that content.
    void Configure(server::ServerOptions& options) override {
        DailyQuestsTest::Configure(options);
        options.defineOverrides = {{"TUTORIAL_ENABLED", "false"}};
    }
};

// Without the tutorial the first lobby is an ordinary one: its quests are there, unannounced
// (an announced quest opens its pop-up over the lobby).
TEST_F(DailyQuestsWithoutTutorialTest, ANewAccountHoldsItsQuestsAtItsFirstLobbyUnannounced) {
    const Account fresh = NewAccount("fresh");
    const core::Table menu = MenuOf(fresh);
    const auto quests = QuestsOf(menu);
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(menu.Get("new_quest_id"), Value(0));
    EXPECT_EQ(menu.Get("can_reset"), Value(true));
    // A second visit on the same day must not add to the three quests already held.
    EXPECT_EQ(QuestsOf(MenuOf(fresh)).size(), 3u);
}

TEST_F(DailyQuestsTest, AResetDrawsAnotherQuestOnceADayForItsOwnerOnly) {
    const Account ann = Played("ann");
    const Account bob = Played("bob");
    const auto quests = QuestsOf(MenuOf(ann));
    const int32_t bobsQuest = QuestsOf(MenuOf(bob)).front()->Get("id").AsInt32();
    const int32_t gold = Gold(ann);

    // Another player's quest gets the same answer as an id that does not exist. The refusal does
    // not use up the day's reset either, as the next call succeeds.
    EXPECT_EQ(Reset(ann, bobsQuest).Get("error"),
              Value("Unknown quest: " + std::to_string(bobsQuest)));
    const core::Table reset = Reset(ann, quests[0]->Get("id").AsInt32());
    ASSERT_EQ(reset.Get("success"), Value(true)) << core::ToText(reset.Get("error"));
    const core::Table& fresh = *reset.Get("new_quest").AsTable();
    // Only the two quests that stay are listed here. The one being replaced is compared separately
    // below, because the draw must avoid it too.
    std::set<std::string> held = {quests[1]->Get("name").AsText(), quests[2]->Get("name").AsText()};
    EXPECT_FALSE(held.count(fresh.Get("name").AsText()));
    EXPECT_NE(fresh.Get("name"), quests[0]->Get("name"));
    EXPECT_EQ(fresh.Get("daily_quest_progress_value"), Value(0));
    EXPECT_EQ(Gold(ann), gold) << "a reset is free";

    const core::Table menu = MenuOf(ann);
    EXPECT_EQ(menu.Get("can_reset"), Value(false));
    EXPECT_EQ(menu.Get("new_quest_id"), Value(0)) << "a replaced quest is no new quest";
    // The replacement goes to the end of the list, not into the place of the quest it replaced.
    EXPECT_EQ(QuestsOf(menu).back()->Get("id"), fresh.Get("id"));
    EXPECT_EQ(Reset(ann, fresh.Get("id").AsInt32()).Get("error"),
              Value("No quest reset left today"));
    // The replaced quest is gone, and its id is refused as unknown even though the reset is used
    // up too: whether the player holds the quest is checked before the day's allowance.
    EXPECT_EQ(Reset(ann, quests[0]->Get("id").AsInt32()).Get("error"),
              Value("Unknown quest: " + std::to_string(quests[0]->Get("id").AsInt32())));

    // The day's change gives the reset back; the list is full, so no quest comes.
    clock().Advance(kToNextDay);
    const core::Table tomorrow = MenuOf(ann);
    EXPECT_EQ(tomorrow.Get("can_reset"), Value(true));
    EXPECT_EQ(tomorrow.Get("new_quest_id"), Value(0));
    // The clock moved 6400 s and stands exactly on midnight, so a whole day remains; the new day
    // starts at that second, not after it.
    EXPECT_EQ(tomorrow.Get("next"), Value(86400));
    EXPECT_EQ(QuestsOf(tomorrow).size(), 3u);
}

// The catalogue of the progress cases: one quest of each kind, goal 2.
std::shared_ptr<server::StartupContent> WithQuests(std::vector<Value> quests) {
    // Only the quest list is replaced. Chests, defines and the rest still come from the content
    // folder, so limits such as the size of the daily stack apply.
    auto content = server::StartupContent::Load(ARENA_CONTENT_DIR);
    content->dailyQuests = Value(std::make_shared<core::List>(std::move(quests)));
    return content;
}

// The reward is ten times the id, which lets a test work out the gold from the ids of the
// completed quests: quests 1 and 3 would pay 10 + 30 = 40.
Value Quest(int32_t id, const char* type, int32_t heroId = 0, int32_t chest = 0) {
    Value q = Args({{"id", id},
                    {"type", type},
                    {"goal_value", 2},
                    {"gold_reward", 10 * id},
                    {"name", "quest"},
                    {"description", "text"},
                    {"image", "icon"}});
    // Zero means the key is left out altogether, so a quest has a hero or a chest only when the
    // caller asks for one.
    if (heroId) {
        q.AsTable()->Set("hero_id", heroId);
    }
    if (chest) {
        q.AsTable()->Set("chest_type_reward", chest);
    }
    return q;
}

TEST_F(DailyQuestsTest, AFinishedMatchAdvancesTheQuestsOfItsKindAndPaysTheCompletedOnes) {
    const auto content =
        WithQuests({Quest(1, "play_games"), Quest(2, "win_games"), Quest(3, "destroy_buildings"),
                    Quest(4, "play_hero", 111), Quest(5, "win_hero", 112, 1)});
    // The expected progress lists only quests that moved without reaching their goal; a completed
    // one appears in the other list alone. In the last case 5 destructions against a goal of 2
    // complete quest 3 at once, so its progress holds just {1, 1}.
    struct Case {
        const char* what;
        bool won;
        std::vector<int32_t> heroes;
        int32_t destroyed;
        std::vector<std::pair<int32_t, int32_t>> progress;  // catalogue quest, value
        std::vector<int32_t> completed;
    };
    const std::vector<Case> cases = {
        {"a lost match with another hero", false, {113}, 0, {{1, 1}}, {}},
        {"a won match with the quest's hero",
         true,
         {112, 120},
         1,
         {{1, 1}, {2, 1}, {3, 1}, {5, 1}},
         {}},
        {"a loss with the played hero", false, {111}, 0, {{1, 1}, {4, 1}}, {}},
        {"enough destructions at once", false, {}, 5, {{1, 1}}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Account who = NewAccount(std::string("p") + c.what[0] + c.what[2]);
        // The player holds the five quests, given today.
        Store([&](server::Storage& s) {
            // Given straight through the store, so the five quests are held at once, more than the
            // three a player gets from the menu. Recording today as the player's day goes with it.
            server::QuestStore store(s.database());
            for (int32_t id = 1; id <= 5; ++id) {
                store.Give(who.id, id, kNow);
            }
            store.SetDay(who.id, {server::quests::DayOf(kNow), 0, 0});
            return 0;
        });
        const int32_t gold = Gold(who);
        // A held quest has its own id, different in kind from the catalogue's. The map must be
        // read before the match is counted, because completing a quest deletes its row.
        std::map<int32_t, int32_t> catalogueOf;  // the player's quest -> its catalogue quest
        Store([&](server::Storage& s) {
            for (const auto& q : server::QuestStore(s.database()).Quests(who.id)) {
                catalogueOf[q.id] = q.questId;
            }
            return 0;
        });
        server::quests::MatchOutcome outcome;
        outcome.playerId = who.id;
        outcome.won = c.won;
        outcome.heroIds = c.heroes;
        outcome.destroyed = c.destroyed;
        const auto made = Store([&](server::Storage& s) {
            return server::quests::CountMatch(s, *content, outcome, kNow);
        });
        std::vector<std::pair<int32_t, int32_t>> progress;
        // The report is null, not an empty list, when no quest moved; the same holds for the
        // completed ones below.
        if (!made.progress.IsNull()) {
            for (const Value& q : *made.progress.AsList()) {
                EXPECT_FALSE(q.AsTable()->Contains("name")) << "the client keeps the texts";
                progress.emplace_back(catalogueOf[q.AsTable()->Get("id").AsInt32()],
                                      q.AsTable()->Get("daily_quest_progress_value").AsInt32());
            }
        }
        EXPECT_EQ(progress, c.progress);
        std::vector<int32_t> completed;
        int32_t paid = 0;
        if (!made.success.IsNull()) {
            for (const Value& q : *made.success.AsList()) {
                const int32_t rank = catalogueOf[q.AsTable()->Get("id").AsInt32()];
                completed.push_back(rank);
                paid += 10 * rank;
                // Progress stops at the goal: five destructions are reported as 2.
                EXPECT_EQ(q.AsTable()->Get("daily_quest_progress_value"), Value(2));
            }
        }
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(Gold(who), gold + paid);
        // Completed quests leave the table and unfinished ones stay, so the last case keeps 5 - 1
        // = 4 rows.
        EXPECT_EQ(
            Scalar("SELECT COUNT(*) FROM daily_quests WHERE player_id = " + std::to_string(who.id)),
            5 - static_cast<int64_t>(completed.size()));
    }
}

TEST_F(DailyQuestsTest, ACompletedQuestStacksItsChestWhileTheDailyStackHasRoom) {
    const auto content = WithQuests({Quest(1, "win_games", 0, 2), Quest(2, "play_games", 0, 2)});
    const Account ann = NewAccount("ann");
    Store([&](server::Storage& s) {
        server::QuestStore store(s.database());
        store.Give(ann.id, 1, kNow);
        store.Give(ann.id, 2, kNow);
        store.SetDay(ann.id, {server::quests::DayOf(kNow), 0, 0});
        server::ProgressStore progress(s.database());
        server::ChestRecord daily;
        daily.chestType = 1;
        daily.state = "daily_slot";
        progress.GrantChest(ann.id, daily, kNow);
        progress.GrantChest(ann.id, daily, kNow);  // CHEST_DAILY_NB_STACK_MAX is 3
        return 0;
    });
    // One won match, counted twice: the first brings both quests to 1 of 2, the second completes
    // both in the same call.
    const server::quests::MatchOutcome twoWins{ann.id, true, {}, 0};
    Store([&](server::Storage& s) {
        server::quests::CountMatch(s, *content, twoWins, kNow);
        return 0;
    });
    const auto made = Store(
        [&](server::Storage& s) { return server::quests::CountMatch(s, *content, twoWins, kNow); });
    ASSERT_EQ(made.success.AsList()->Count(), 2u);
    // The stack already holds two chests of three. The first completed quest takes the last place
    // and the second finds it full, so its chest is not given, though the quest still completes.
    EXPECT_EQ((*made.success.AsList())[0].AsTable()->Get("chest_reward"), Value(true));
    EXPECT_EQ((*made.success.AsList())[1].AsTable()->Get("chest_reward"), Value(false));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM player_chests WHERE state = 'daily_slot' AND "
                     "chest_type = 2"),
              1);
}

TEST_F(DailyQuestsTest, TheFirstMatchGivesTheQuestsWithoutCountingTowardsThem) {
    const auto content = WithQuests({Quest(1, "play_games"), Quest(2, "win_games"),
                                     Quest(3, "destroy_buildings"), Quest(4, "play_games")});
    const Account ann = Played("ann");  // the match has just been counted
    const auto made = Store([&](server::Storage& s) {
        // This outcome would have moved quests had it counted: a win, and 3 destructions against a
        // goal of 2. Null reports and three rows at 0 show that the quests were given after the
        // match was weighed.
        const server::quests::MatchOutcome first{ann.id, true, {}, 3};
        return server::quests::CountMatch(s, *content, first, kNow);
    });
    EXPECT_TRUE(made.progress.IsNull());
    EXPECT_TRUE(made.success.IsNull());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM daily_quests WHERE progress = 0"), 3);
}

TEST_F(DailyQuestsTest, EachNewDayBringsOneQuestUpToTheMost) {
    const auto content = WithQuests({Quest(1, "play_games"), Quest(2, "win_games"),
                                     Quest(3, "destroy_buildings"), Quest(4, "play_games")});
    server::RegisterQuestCommands(server().gateway(), content);
    const Account ann = NewAccount("ann");
    // Two held, both completed by two matches today.
    Store([&](server::Storage& s) {
        server::QuestStore store(s.database());
        store.Give(ann.id, 1, kNow);
        store.Give(ann.id, 3, kNow);
        store.SetDay(ann.id, {server::quests::DayOf(kNow), 1, 0});
        // Five destructions finish quest 3 in the first match, while quest 1 needs both matches to
        // reach 2.
        const server::quests::MatchOutcome match{ann.id, false, {}, 5};
        server::quests::CountMatch(s, *content, match, kNow);
        server::quests::CountMatch(s, *content, match, kNow);
        return 0;
    });
    auto section = [&](int32_t now) {
        return Store([&](server::Storage& s) {
            return server::quests::MenuSection(s, *content, ann.id, now);
        });
    };
    // Today is already recorded as the player's day, so the emptied list is not refilled before
    // midnight.
    const Value today = section(kNow);
    EXPECT_EQ(today.AsTable()->Get("daily_quests").AsList()->Count(), 0u);
    EXPECT_EQ(today.AsTable()->Get("can_reset"), Value(false)) << "nothing to replace";
    EXPECT_EQ(today.AsTable()->Get("next"), Value(kToNextDay));

    // Three days later: one quest per day passed, the last one announced.
    const Value later = section(kNow + kToNextDay + 2 * 86400 + 5);
    const core::List& quests = *later.AsTable()->Get("daily_quests").AsList();
    ASSERT_EQ(quests.Count(), 3u);
    EXPECT_EQ(later.AsTable()->Get("new_quest_id"), quests[2].AsTable()->Get("id"));
    EXPECT_EQ(later.AsTable()->Get("can_reset"), Value(true));
    // A clock set back to an earlier day changes nothing.
    const Value back = section(kNow);
    EXPECT_EQ(back.AsTable()->Get("daily_quests").AsList()->Count(), 3u);
    EXPECT_EQ(back.AsTable()->Get("new_quest_id"), Value(0));
}

TEST(DailyQuestDays, DaysChangeAtUtcMidnight) {
    using server::quests::DayOf;
    using server::quests::SecondsToNextDay;
    // Each row is a time, then its day and the seconds left in it. At 86399 one second of day 0
    // remains, and at 86400 day 1 has its full length. Time -1 belongs to day -1, so the division
    // must round down and not towards zero.
    const std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> cases = {
        {0, {0, 86400}}, {86399, {0, 1}}, {86400, {1, 86400}}, {kNow, {19675, kToNextDay}},
        {-1, {-1, 1}},
    };
    for (const auto& [now, expected] : cases) {
        EXPECT_EQ(DayOf(now), expected.first) << now;
        EXPECT_EQ(SecondsToNextDay(now), expected.second) << now;
    }
}

}  // namespace
