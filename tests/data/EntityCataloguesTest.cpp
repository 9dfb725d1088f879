/*
 * Feeds small hand-built hero, item and slug tables to the singleton catalogues through
 * LoadExternal and checks the records that come back. An accepted hero or item can be reached both
 * from its own catalogue and from the shared EntityDatas registry, and several tests compare the
 * two views. A new load replaces a catalogue's records but leaves the registry's earlier entities
 * in place. Text fields can refer to defines, so a test that uses one loads the defines before the
 * entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueFixtures.h"
#include "GDDefinesTestSupport.h"
#include "core/Log.h"
#include "data/AggregatsData.h"
#include "data/EntityDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "support/EngineFixture.h"

namespace {

using datatest::HeroEntry;
using datatest::ItemEntry;

class EntityCataloguesTest : public testsupport::EngineFixture {
protected:
    static EntityHeroDatas& Heroes() { return EntityHeroDatas::instance(); }
    static EntityItemDatas& Items() { return EntityItemDatas::instance(); }
};

TEST_F(EntityCataloguesTest, HeroWithEmptyVariablesGetsTheDefaults) {
    // Defaults apply key by key, not to the object as a whole: hero 112 sends only ScaleFactor,
    // gets 2 for it, and still has the default radius 40 and drop number 5.
    Heroes().LoadExternal(
        core::Value::List({HeroEntry(111, "{}"), HeroEntry(112, R"({"ScaleFactor": 2})")}));
    const auto hero = Heroes().GetHero(111);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->collisionRadius, 40.0f);
    EXPECT_EQ(hero->FireballTourDamage, 1.0f);
    EXPECT_EQ(hero->FireballHeroesDamage, 1.0f);
    EXPECT_EQ(hero->scaleFactor, 1.3f);
    EXPECT_EQ(hero->bounciness, 0.4f);
    EXPECT_EQ(hero->framerate, 0.04f);
    EXPECT_EQ(hero->place, "Ground");
    EXPECT_EQ(hero->fireballWeapon, "Fireball");
    EXPECT_EQ(hero->dropDistance, 100.0f);
    EXPECT_EQ(hero->dropNumber, 5);

    const auto scaled = Heroes().GetHero(112);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->scaleFactor, 2.0f);
    EXPECT_EQ(scaled->collisionRadius, 40.0f);
    EXPECT_EQ(scaled->bounciness, 0.4f);
    EXPECT_EQ(scaled->dropNumber, 5);
}

TEST_F(EntityCataloguesTest, HeroVariablesAreReadFromTheFirstSpellsObject) {
    // The keys sent are not spelled like the fields they fill: "FireBall" ends up in
    // fireballWeapon. A number may also come as text, so "0.05" is read as the float 0.05.
    Heroes().LoadExternal(core::Value::List({HeroEntry(
        111, R"({"CollisionRadius": 48, "Place": "Air", "FireBall": "Ice", "DropNumber": 7,
                "Framerate": "0.05"})")}));
    const auto hero = Heroes().GetHero(111);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->collisionRadius, 48.0f);
    EXPECT_EQ(hero->place, "Air");
    EXPECT_EQ(hero->fireballWeapon, "Ice");
    EXPECT_EQ(hero->dropNumber, 7);
    EXPECT_EQ(hero->framerate, 0.05f);
}

TEST_F(EntityCataloguesTest, LevelSpeedIsOneAndAHalfTimesTheReceivedSpeed) {
    Heroes().LoadExternal(core::Value::List({HeroEntry(111)}));
    const auto hero = Heroes().GetHero(111);
    ASSERT_TRUE(hero);
    ASSERT_EQ(hero->levels.Count(), 10u);
    EXPECT_EQ(hero->Level(1)->speed, 6.0f);  // 4 x 1.5
    // The factor holds at the last level too: a received 13 x 1.5 gives 19.5.
    EXPECT_EQ(hero->Level(10)->speed, 19.5f);
    EXPECT_EQ(hero->Level(3)->hp, 130);
    EXPECT_EQ(hero->heroTiers.Find(2)->recallQuantity, 3);
    EXPECT_EQ(hero->GetMaxTier(), 3);
}

TEST_F(EntityCataloguesTest, MissingRelationsAreMinusOneButMissingSpellsZero) {
    core::Value entry = HeroEntry(111);
    // A relation can be missing in two ways, by an absent key or by a key that holds null.
    // Relations read -1 in both cases, while an absent spell id reads 0, so code that tests for
    // "none" has to use the right value for the field.
    entry.AsTable()->Remove("spell1_id");
    entry.AsTable()->Set("work_with_hero2", core::Value());
    entry.AsTable()->Set("weak_against_hero", 114);
    Heroes().LoadExternal(core::Value::List({entry}));
    const auto hero = Heroes().GetHero(111);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->work_with_hero1, -1);
    EXPECT_EQ(hero->work_with_hero2, -1);
    EXPECT_EQ(hero->weak_against_hero, 114);
    EXPECT_EQ(hero->spell1ID, 0);
    EXPECT_EQ(hero->spell2ID, 302);
}

TEST_F(EntityCataloguesTest, RecordsGoUnderTheirOwnIdAndIntoTheEntityRegistry) {
    // The define has to be known before the hero is loaded, because #GD_KEEP# in the name becomes
    // 3 in the finished record.
    datatest::LoadDefines({{"KEEP", "number", 3}});
    core::Value hero = HeroEntry(115);
    hero.AsTable()->Set("name", "Lasts #GD_KEEP# turns");
    // The outer key "whatever" plays no part in the lookup; the id inside the record, 115, decides
    // where it is filed.
    Heroes().LoadExternal(core::Value::Table({{"whatever", hero}}));
    ASSERT_TRUE(Heroes().Contains(115));
    EXPECT_TRUE(Heroes().GetAllDatas()->Contains("115"));
    EXPECT_FALSE(Heroes().Contains(116));
    EXPECT_EQ(Heroes().GetHero(115)->name, "Lasts 3 turns");
    // Both lookups give the same object, so a change made through one view shows in the other.
    EXPECT_EQ(EntityDatas::instance().GetEntity(115), Heroes().GetHero(115));
    EXPECT_EQ(EntityDatas::instance().GetEntity(115)->slug, "hero_115");

    // A later load keeps the registry: an entity no longer sent stays reachable there.
    Items().LoadExternal(core::Value::List({ItemEntry(201, 0)}));
    // An empty list is a valid load and leaves the hero catalogue without hero 115.
    Heroes().LoadExternal(core::Value::List());
    EXPECT_FALSE(Heroes().Contains(115));
    EXPECT_TRUE(EntityDatas::instance().GetEntity(115));
    EXPECT_EQ(EntityDatas::instance().GetEntity(201)->GetMaxTier(), 2);
    EXPECT_EQ(Items().GetItem(201)->descriptionShop, "#GD_KEEP#");  // not expanded
    EXPECT_EQ(Items().GetItem(201)->description_shop, "3");         // expanded
}

TEST_F(EntityCataloguesTest, CachedListsAreSharedUntilReset) {
    Heroes().LoadExternal(core::Value::List({HeroEntry(111), HeroEntry(112)}));
    const auto first = Heroes().GetHeroes();
    // Two calls with no load between them return the same list object, so whoever holds it shares
    // it with later callers.
    EXPECT_EQ(Heroes().GetHeroes(), first);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[1]->id, 112);

    // After the reset and the new load a different list is handed out, with hero 120 alone in it;
    // nothing of 111 and 112 is carried over.
    Heroes().ResetTable();
    Heroes().LoadExternal(core::Value::List({HeroEntry(120)}));
    const auto second = Heroes().GetHeroes();
    EXPECT_NE(second, first);
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ((*second)[0]->id, 120);
}

TEST_F(EntityCataloguesTest, LeagueAndClientIdLookups) {
    // The arguments are id, client id and league. Items 202 and 203 share client id 7, and 201 and
    // 203 share league 1, which covers duplicates in both lookups.
    Items().LoadExternal(
        core::Value::List({ItemEntry(201, 4, 1), ItemEntry(202, 7, 2), ItemEntry(203, 7, 1)}));
    EXPECT_EQ(Items().GetItemByClientId(7)->id, 202);  // the first in table order
    EXPECT_EQ(Items().GetItemByClientId(8), nullptr);
    const auto league1 = Items().GetItemsLeague(1);
    ASSERT_EQ(league1.size(), 2u);
    EXPECT_EQ(league1[0]->id, 201);
    EXPECT_EQ(league1[1]->id, 203);
    // The registry filters by league as well; the single league 2 entity is item 202.
    EXPECT_EQ(EntityDatas::instance().GetEntitiesLeague(2).size(), 1u);
}

TEST_F(EntityCataloguesTest, MalformedHeroesAreSkippedNamingTheHero) {
    core::Value repeatedLevel = HeroEntry(112);
    // Index 3 is the fourth row, so giving it level 3 makes it clash with the row before it.
    repeatedLevel.AsTable()->Get("levels").AsList()->At(3).AsTable()->Set("level", 3);
    core::Value badNumber = HeroEntry(113);
    badNumber.AsTable()->Set("rarity", "legendary");
    core::Value noLevels = HeroEntry(114);
    noLevels.AsTable()->Set("levels", "none");
    core::Value badVariables = HeroEntry(115, "{not json");

    // The capture has to exist before the load, since the warnings are written while the records
    // are read.
    core::LogCapture log;
    // Good heroes stand at both ends of the list: 116 is found only if loading goes on after the
    // four bad entries.
    Heroes().LoadExternal(core::Value::List(
        {HeroEntry(111), repeatedLevel, badNumber, noLevels, badVariables, HeroEntry(116)}));
    EXPECT_TRUE(Heroes().Contains(111));
    EXPECT_TRUE(Heroes().Contains(116));
    for (int skipped : {112, 113, 114, 115}) {
        EXPECT_FALSE(Heroes().Contains(skipped)) << skipped;
        // A refused hero must be absent from the registry too, or other code could reach a
        // half-read record.
        EXPECT_FALSE(EntityDatas::instance().GetEntity(skipped)) << skipped;
        EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "hero " + std::to_string(skipped)))
            << skipped;
    }
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "level 3 is repeated"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "levels is not a list"));
    EXPECT_EQ(Heroes().GetState(), DatasFromServerState::Loaded);
}

TEST_F(EntityCataloguesTest, OlderSlugTableOrdersByNumericId) {
    AggregatsData& slugs = AggregatsData::instance();
    // Ids come as text and as numbers. Ordered as text they would run 10, 100, 9; the expected
    // order is 9, 10, 100.
    slugs.LoadExternal(core::Value::List({core::Value::Table({{"id", "10"}, {"slug", "ten"}}),
                                          core::Value::Table({{"id", 9}, {"slug", "nine"}}),
                                          core::Value::Table({{"id", "100"}, {"slug", "cent"}})}));
    EXPECT_EQ(slugs.getAllSlugs(), (std::vector<std::string>{"nine", "ten", "cent"}));
}

}  // namespace
