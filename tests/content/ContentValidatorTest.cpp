/*
 * Validates the shipped game content as it stands, then breaks copies of it one way at a time and
 * checks that the fault is reported. The shipped content is read once and shared, so a test that
 * changes something works on a deep copy. The fault cases are rows of a table run by one
 * parameterized test, which looks for a problem with the expected file, entry and part of the
 * message. Many rows rely on ids and positions in the shipped files, so editing those files can
 * mean editing the rows too. The last test goes through real files in a temporary folder, to cover
 * the errors that arise while loading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "content/ContentValidator.h"
#include "content/GameContent.h"

namespace {

using content::GameContent;
using contenttest::EntryWithId;

using contenttest::Describe;
using contenttest::Shipped;

// The fault cases below build on this one: they start from content that has no problems, so what
// they find comes from their own change.
TEST(ContentValidatorTest, ShippedContentIsSound) {
    const std::vector<content::Problem> problems = content::Validate(Shipped());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    // The catalogue the issue asks for: at least 12 heroes, and every spell id the match knows.
    EXPECT_GE(Shipped().heroes.AsList()->Count(), 12u);
    // Spells are counted against the constant the code uses for the client ids, so adding a spell
    // to the content without raising the constant, or the other way round, fails here.
    EXPECT_EQ(Shipped().spells.AsList()->Count(), static_cast<size_t>(content::kSpellClientIds));
}

// The counterpart of the fault cases: it guards against a validator that is too strict. Each
// member is set alone on spell 301 and must raise no problem, neither as an unknown member nor for
// its value.
TEST(ContentValidatorTest, AcceptsEveryMemberOfASpellRow) {
    struct Member {
        const char* key;
        const char* value;
    };
    const Member members[] = {
        {"trigger_condition", "UPON_HITTING_AN_ENEMY"},
        {"youtube_video", "https://www.youtube.com/watch?v=abc"},
        {"youtube_video", ""},
        {"description_tooltip", "Deals #GD_SPELL_MINIGUN_RATIO# of the attack"},
        {"txt_duration", "2 turns"},
        {"txt_values", "10 damage"},
        {"txt_ratio", "50%"},
    };
    // A new copy for each member keeps the values apart, so a failure points at the one member
    // named in the message.
    for (const Member& member : members) {
        GameContent content = contenttest::CopyOf(Shipped());
        EntryWithId(content.spells, 301).Set(member.key, member.value);
        const std::vector<content::Problem> problems = content::Validate(content);
        EXPECT_TRUE(problems.empty()) << member.key << " = \"" << member.value << "\":\n"
                                      << Describe(problems);
    }
}

// One row of the fault table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest demands. The entry is the one expected
// after the change: when mutate gives item 201 the id 111, the problem is looked for under "item
// 111".
struct FaultCase {
    const char* name;
    std::function<void(GameContent&)> mutate;
    const char* file;
    const char* entry;
    const char* message;  // a part of the message
};

// TEST_P needs a fixture class that carries the parameter type. It has no state of its own, as
// each test makes its own copy of the content.
class ContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Runs once for each row of the table below. The change is made to a copy, since Shipped() is
// shared by the tests of this program and must stay as read.
TEST_P(ContentFaultTest, IsReportedWithFileAndEntry) {
    GameContent content = contenttest::CopyOf(Shipped());
    GetParam().mutate(content);
    const std::vector<content::Problem> problems = content::Validate(content);
    // Other problems may stand beside the expected one, because one change can upset several
    // checks. File, entry and message must all match on the same problem, so parts found on
    // different problems do not count.
    bool found = false;
    for (const auto& problem : problems) {
        found = found || (problem.file == GetParam().file && problem.entry == GetParam().entry &&
                          problem.message.find(GetParam().message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "got:\n" << Describe(problems);
}

// Gives the define's whole entry, with its "type" and "value", by reference, so that setting a
// member changes the content passed in. The key must exist, as the result is dereferenced without
// a check.
core::Table& Define(GameContent& c, const char* key) {
    return *c.defines.AsTable()->Get(key).AsTable();
}

// The hero's level rows by reference, counted from 0 while the levels count from 1. The case that
// sets row 4 to level 4 thus makes level 4 appear twice and level 5 vanish.
core::List& Levels(GameContent& c, int hero) {
    return *EntryWithId(c.heroes, hero).Get("levels").AsList();
}

// The rows need content that is sound apart from their own change. Numbers are mostly written as
// doubles, such as 999.0, yet appear in messages as whole numbers, as in "spell2_id" 999. The
// function at the end of the call names each test after its row, so a single fault can be run by a
// filter on its name.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        FaultCase{"MissingDefine",
                  [](GameContent& c) { c.defines.AsTable()->Remove("SOCKET_NO_RESPONSE_SECONDS"); },
                  "defines.json", "define SOCKET_NO_RESPONSE_SECONDS", "is missing"},
        FaultCase{"DefineOfTheWrongType",
                  [](GameContent& c) { Define(c, "REFRESH_STATUS_SECONDS").Set("type", "float"); },
                  "defines.json", "define REFRESH_STATUS_SECONDS", "must have the type \"number\""},
        FaultCase{"ValueNotFittingItsType",
                  [](GameContent& c) { Define(c, "CHEST_NB_SLOT_MAX").Set("value", 2.5); },
                  "defines.json", "define CHEST_NB_SLOT_MAX", "does not fit the type \"number\""},
        FaultCase{"PollPeriodOfZero",
                  [](GameContent& c) { Define(c, "REFRESH_EVENT_RATE_SECONDS").Set("value", 0.0); },
                  "defines.json", "define REFRESH_EVENT_RATE_SECONDS", "outside 1"},
        FaultCase{"UnknownDefineType",
                  [](GameContent& c) { Define(c, "HERO_MAX_LEVEL").Set("type", "integer"); },
                  "defines.json", "define HERO_MAX_LEVEL", "unknown type \"integer\""},
        FaultCase{"FallingRankThresholds",
                  [](GameContent& c) {
                      // Replaces the third threshold. For the list to fall, 50 must not be above
                      // the second one, so this value depends on the shipped thresholds.
                      Define(c, "PLAYER_RANK_POINTS").Get("value").AsList()->At(2) = 50.0;
                  },
                  "defines.json", "define PLAYER_RANK_POINTS", "thresholds must rise"},
        FaultCase{"HeroWithNineLevels", [](GameContent& c) { Levels(c, 113).RemoveAt(9); },
                  "heroes.json", "hero 113", "needs its ten level rows"},
        FaultCase{"HeroWithARepeatedLevel",
                  [](GameContent& c) { Levels(c, 113).At(4).AsTable()->Set("level", 4.0); },
                  "heroes.json", "hero 113", "level 4 is listed twice"},
        FaultCase{"HeroSpellThatDoesNotExist",
                  [](GameContent& c) { EntryWithId(c.heroes, 112).Set("spell2_id", 999.0); },
                  "heroes.json", "hero 112", "\"spell2_id\" 999 is no spell id"},
        FaultCase{"HeroLevelStatOfTheWrongKind",
                  [](GameContent& c) { Levels(c, 111).At(0).AsTable()->Set("hp", "many"); },
                  "heroes.json", "hero 111", "\"hp\" must be a whole number"},
        FaultCase{"HeroVariablesThatAreNotJson",
                  [](GameContent& c) { EntryWithId(c.heroes, 114).Set("Spell1_Variables", "{x"); },
                  "heroes.json", "hero 114", "\"Spell1_Variables\" is not JSON"},
        FaultCase{"HeroRoleNoneOfTheFour",
                  [](GameContent& c) { EntryWithId(c.heroes, 116).Set("role", "striker"); },
                  "heroes.json", "hero 116", "\"role\" \"striker\" is none of"},
        FaultCase{"MisspeltHeroKey",
                  [](GameContent& c) { EntryWithId(c.heroes, 115).Set("spel1_id", 301.0); },
                  "heroes.json", "hero 115", "unknown member \"spel1_id\""},
        FaultCase{
            "TierGap",
            [](GameContent& c) { EntryWithId(c.items, 203).Get("tiers").AsList()->RemoveAt(1); },
            "items.json", "item 203", "tiers must be numbered 1, 2"},
        FaultCase{"SpellClientIdOutsideTheFactory",
                  [](GameContent& c) { EntryWithId(c.spells, 301).Set("client_id", 39.0); },
                  "spells.json", "spell 301", "\"client_id\" is 39, outside 0 to 38"},
        FaultCase{"CardOfNoPower",
                  [](GameContent& c) { EntryWithId(c.items, 201).Set("client_id", 0.0); },
                  "items.json", "item 201", "\"client_id\" is 0, outside 1 to 36"},
        FaultCase{"CardCostingMoreThanTheShopsLastSlot",
                  [](GameContent& c) { EntryWithId(c.items, 201).Set("cost", 9.0); },
                  "items.json", "item 201", "\"cost\" is 9, outside 1 to 8"},
        FaultCase{"SpellVideoThatIsNotAWebAddress",
                  [](GameContent& c) {
                      // This is a well-formed address with a scheme, so it is the scheme that gets
                      // it refused: only http and https are taken.
                      EntryWithId(c.spells, 301).Set("youtube_video", "file:///etc/passwd");
                  },
                  "spells.json", "spell 301", "\"youtube_video\" must be an http or https"},
        FaultCase{"SpellConditionThatIsNoText",
                  [](GameContent& c) { EntryWithId(c.spells, 301).Set("trigger_condition", 3.0); },
                  "spells.json", "spell 301", "\"trigger_condition\" must be a text"},
        FaultCase{"CardIdSharedByAHeroAndAnItem",
                  [](GameContent& c) { EntryWithId(c.items, 201).Set("id", 111.0); }, "items.json",
                  "item 111", "is also a hero's"},
        FaultCase{"PlaceholderNamingNoDefine",
                  [](GameContent& c) {
                      // Placeholder problems are reported under "entry 302" and not "spell 302",
                      // unlike the checks on a spell's own members. This row tries the
                      // description, the next one the name.
                      EntryWithId(c.spells, 302).Set("description", "Lasts #GD_NO_SUCH_KEY# turns");
                  },
                  "spells.json", "entry 302", "#GD_NO_SUCH_KEY# names no define"},
        FaultCase{"IndexedPlaceholderPastTheList",
                  [](GameContent& c) {
                      // The define is a list here, and the index 7 reaches beyond its elements. A
                      // known key is therefore not enough: the element must exist as well.
                      EntryWithId(c.spells, 302).Set("name", "#GD_TEAM_RANK_POINTS[7]#");
                  },
                  "spells.json", "entry 302", "names no element of a list define"},
        FaultCase{"LeagueThatDoesNotExist",
                  [](GameContent& c) { EntryWithId(c.heroes, 116).Set("league_id", 9.0); },
                  "heroes.json", "hero 116", "\"league_id\" 9 names no league"},
        FaultCase{"LeagueEntryScoreRisingDownTheLadder",
                  [](GameContent& c) { EntryWithId(c.leagues, 3).Set("elo_in", 2000.0); },
                  "leagues.json", "league 3", "\"elo_in\" must fall"},
        FaultCase{"LeaguesNotNumberedFromTheTop",
                  [](GameContent& c) { EntryWithId(c.leagues, 1).Set("id", 7.0); },
                  "leagues.json", "league 7", "ids must be 1, 2, ... from the top league down"},
        FaultCase{"LowestLeagueLeavingLowScoresOut",
                  [](GameContent& c) { EntryWithId(c.leagues, 6).Set("elo_in", 10.0); },
                  "leagues.json", "league 6", "the lowest league must take every score"},
        FaultCase{"StarterCardLockedForANewAccount",
                  [](GameContent& c) { EntryWithId(c.heroes, 112).Set("league_id", 1.0); },
                  "starter.json", "card 112", "not of the lowest league 6"},
        FaultCase{"ChestDefineNamingNoChest",
                  [](GameContent& c) { Define(c, "SCHEDULED_CHEST_TYPE").Set("value", 42.0); },
                  "defines.json", "define SCHEDULED_CHEST_TYPE", "chest type 42"},
        FaultCase{"ShopPackOfNoChestType",
                  [](GameContent& c) {
                      // Packs are named by their position counted from 0, so changing the first
                      // pack is expected under "chest pack 0".
                      c.shop.AsTable()->Get("pack").AsList()->At(0).AsTable()->Set("type", 12.0);
                  },
                  "shop.json", "chest pack 0", "chest type 12 is not in chests.json"},
        FaultCase{"RegionOfNoContinent",
                  [](GameContent& c) {
                      // The row is picked by position but expected by its code: the ninth region
                      // must be DE. Inserting or moving regions before it in localizations.json
                      // makes this case fail.
                      c.localizations.AsList()->At(8).AsTable()->Set("continentCode", "FR");
                  },
                  "localizations.json", "region DE", "\"continentCode\" FR names no continent"},
        FaultCase{"StarterDeckHeroNotOwned",
                  [](GameContent& c) {
                      // Deck rows, too, are named by position. The starter must not own hero 120,
                      // or the deck would be valid.
                      c.starter.AsTable()
                          ->Get("hero_deck")
                          .AsList()
                          ->At(0)
                          .AsTable()
                          ->Set("id_hero", 120.0);
                  },
                  "starter.json", "hero_deck entry 0", "not a card of that kind"},
        FaultCase{"StarterItemInASlotOfAnotherCost",
                  [](GameContent& c) {
                      // The fourth deck row must hold an item of cost category 8 in the shipped
                      // starter. Claiming category 1 for it then contradicts the item, and the
                      // message gives the item's own category.
                      c.starter.AsTable()
                          ->Get("item_deck")
                          .AsList()
                          ->At(3)
                          .AsTable()
                          ->Set("cost_category", 1.0);
                  },
                  "starter.json", "item_deck entry 3", "the item's cost category is 8"},
        FaultCase{"StarterChestOfNoChestType",
                  [](GameContent& c) {
                      // Type 12 must stay unused in chests.json: the shop pack and daily quest
                      // cases rely on the same number.
                      c.starter.AsTable()->Get("chests").AsList()->At(0).AsTable()->Set(
                          "chest_type", 12.0);
                  },
                  "starter.json", "chest 0", "chest type 12 is not in chests.json"},
        FaultCase{"StarterChestsInOneSlot",
                  [](GameContent& c) {
                      // Adds a second chest to slot 1. The problem is expected at "chest 1", the
                      // row just added, so the starter must ship exactly one chest and have it in
                      // slot 1.
                      c.starter.AsTable()->Get("chests").AsList()->Add(
                          core::Value::Table({{"chest_type", 2.0}, {"slot", 1.0}}));
                  },
                  "starter.json", "chest 1", "slot 1 is listed twice"},
        FaultCase{"PlayerSpellsOutOfClientOrder",
                  [](GameContent& c) { EntryWithId(c.player_spells, 402).Set("client_id", 3.0); },
                  "player_spells.json", "player spell 402", "number the spells 0, 1"},
        FaultCase{"PlayerSpellSharingAHeroSpellsId",
                  [](GameContent& c) { EntryWithId(c.player_spells, 401).Set("id", 301.0); },
                  "player_spells.json", "player spell 301", "is a hero spell's or a card's"},
        FaultCase{"FreePlayerSpell",
                  [](GameContent& c) { EntryWithId(c.player_spells, 403).Set("cost", 0.0); },
                  "player_spells.json", "player spell 403", "\"cost\""},
        FaultCase{"QuestOfAnUnknownKind",
                  [](GameContent& c) { EntryWithId(c.daily_quests, 1).Set("type", "play_game"); },
                  "daily_quests.json", "quest 1", "unknown quest type \"play_game\""},
        FaultCase{"HeroQuestWithoutItsHero",
                  [](GameContent& c) { EntryWithId(c.daily_quests, 4).Remove("hero_id"); },
                  "daily_quests.json", "quest 4", "\"hero_id\""},
        FaultCase{"HeroQuestOfNoHero",
                  [](GameContent& c) { EntryWithId(c.daily_quests, 5).Set("hero_id", 999.0); },
                  "daily_quests.json", "quest 5", "hero 999 is not in heroes.json"},
        FaultCase{"HeroOnAQuestOfAnotherKind",
                  [](GameContent& c) { EntryWithId(c.daily_quests, 1).Set("hero_id", 111.0); },
                  "daily_quests.json", "quest 1", "belongs only to the hero quests"},
        FaultCase{
            "QuestChestOfNoChestType",
            [](GameContent& c) { EntryWithId(c.daily_quests, 2).Set("chest_type_reward", 12.0); },
            "daily_quests.json", "quest 2", "chest type 12 is not in chests.json"},
        FaultCase{"QuestGoalOfZero",
                  [](GameContent& c) { EntryWithId(c.daily_quests, 3).Set("goal_value", 0.0); },
                  "daily_quests.json", "quest 3", "\"goal_value\""},
        FaultCase{"QuestsTooFewToReset",
                  [](GameContent& c) { Define(c, "DAILY_QUEST_MAX_COUNT").Set("value", 7.0); },
                  "daily_quests.json", "", "needs more quests than DAILY_QUEST_MAX_COUNT (7)"},
        FaultCase{"NewsOpeningAPanelThatIsNotThere",
                  [](GameContent& c) {
                      // The action is JSON held inside a text, so its quotes are escaped. This one
                      // parses well and is refused for its menu number; text that does not parse
                      // has a case of its own below.
                      EntryWithId(c.news, 1).Set("click_function", "{\"menu\": 13}");
                  },
                  "news.json", "news 1", "\"menu\""},
        FaultCase{"NewsOpeningAnAddressThatIsNotAWebPage",
                  [](GameContent& c) {
                      // The address is checked inside the parsed action, by the same rule as a
                      // spell's video: http or https.
                      EntryWithId(c.news, 2).Set("click_function", "{\"url\": \"file:///etc\"}");
                  },
                  "news.json", "news 2", "only http or https"},
        FaultCase{"NewsActionThatIsNotJson",
                  [](GameContent& c) { EntryWithId(c.news, 1).Set("click_function", "{menu"); },
                  "news.json", "news 1", "is not JSON"},
        FaultCase{"NewsRepeatingWithoutItsPeriod",
                  [](GameContent& c) { EntryWithId(c.news, 3).Set("duration", 60.0); },
                  "news.json", "news 3", "both \"duration\" and \"loop_offset\""},
        FaultCase{"NewsEndingBeforeItStarts",
                  [](GameContent& c) {
                      // Both times are set, so the case does not depend on the shipped news: an
                      // end at 900 comes before a start at 1000.
                      EntryWithId(c.news, 2).Set("start_time", 1000.0);
                      EntryWithId(c.news, 2).Set("end_time", 900.0);
                  },
                  "news.json", "news 2", "\"end_time\" must come after"},
        FaultCase{"SectionOfTheWrongShape", [](GameContent& c) { c.heroes = core::Value::Table(); },
                  "heroes.json", "", "must be a list"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Takes one folder through three states in order: sound files, one file with broken JSON, and that
// file gone. Only the files listed by FileNames are copied, so there is no pictures folder and the
// pictures are not checked.
TEST(ContentValidatorTest, LoadContentRefusesFaultyContentListingEveryProblem) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arena_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const std::string& name : GameContent::FileNames()) {
        // Overwriting lets the test start from sound files even when a folder of that name was
        // left behind.
        std::filesystem::copy_file(contenttest::ShippedContentDir() / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Sound content loads.
    EXPECT_NO_THROW(content::LoadContent(dir));

    { std::ofstream(dir / "leagues.json") << "[{\"id\": 1, "; }
    // leagues.json now ends in the middle of an object, so it cannot be parsed at all. The failure
    // line after the call is reached only if LoadContent does not throw.
    try {
        content::LoadContent(dir);
        ADD_FAILURE() << "bad JSON was accepted";
    } catch (const content::ContentError& error) {
        // Exactly one problem is expected although heroes refer to leagues: an unreadable file
        // must not bring a run of follow-up complaints about leagues that do not exist. The
        // assertion also guards the access to the first problem below.
        ASSERT_EQ(error.problems().size(), 1u);
        EXPECT_EQ(error.problems()[0].file, "leagues.json");
        EXPECT_NE(std::string(error.what()).find("bad JSON"), std::string::npos);
    }

    // A file that is missing altogether must be refused with the same exception type as bad
    // content, so that a caller needs one handler for both.
    std::filesystem::remove(dir / "leagues.json");
    EXPECT_THROW(content::LoadContent(dir), content::ContentError);
    std::filesystem::remove_all(dir);
}

}  // namespace
