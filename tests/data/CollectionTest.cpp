/*
 * Checks the player's owned cards and hero progress. Cards are loaded from a list or added one at
 * a time, are found by entity id and are also offered as a sorted list that is cached until the
 * cards change. Counting upgradable cards joins the collection with the hero and item catalogues,
 * so those are loaded first, from the shared fixtures. Adding a card also announces it on the
 * message bus.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CatalogueFixtures.h"
#include "app/bus/Messenger.h"
#include "core/Json.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/HeroCollectionDatas.h"
#include "support/EngineFixture.h"

namespace {

// Every card starts with a used count of 2, so a test can tell a loaded count from the default of
// 0.
core::Value CollectionCard(int id, int tier, int quantity) {
    return core::Value::Table(
        {{"id_entity", id}, {"tier", tier}, {"quantity", quantity}, {"used_count", 2}});
}

class CollectionTest : public testsupport::EngineFixture {
protected:
    static EntityCollectionDatas& Cards() { return EntityCollectionDatas::instance(); }
};

TEST_F(CollectionTest, AReloadedCollectionIsListedAnew) {
    Cards().LoadExternal(core::Value::List({CollectionCard(203, 1, 1), CollectionCard(201, 1, 1)}));
    ASSERT_EQ(Cards().GetEntityCollections()->size(), 2u);
    // First a shorter list, then an empty one. The list was already read once above, so a cached
    // copy that outlived the load would show the wrong size.
    for (const core::Value& reload :
         {core::Value::List({CollectionCard(205, 2, 3)}), core::Value::List()}) {
        Cards().LoadExternal(reload);
        EXPECT_EQ(Cards().GetEntityCollections()->size(), reload.AsList()->Count());
    }
}

TEST_F(CollectionTest, NewMarkIsThePresenceOfTheKey) {
    core::Value marked = CollectionCard(201, 1, 1);
    // The value false still marks the card as new, since only the presence of the key counts; a
    // null, as on the next card, is treated as absent.
    marked.AsTable()->Set("isNew", false);
    core::Value nulled = CollectionCard(202, 1, 1);
    nulled.AsTable()->Set("isNew", core::Value());
    Cards().LoadExternal(core::Value::List({marked, nulled, CollectionCard(203, 1, 1)}));
    EXPECT_TRUE(Cards().GetEntityCollection(201)->isNew);
    EXPECT_FALSE(Cards().GetEntityCollection(202)->isNew);
    EXPECT_FALSE(Cards().GetEntityCollection(203)->isNew);
    EXPECT_EQ(Cards().GetNbNewEntity(), 1);
    EXPECT_EQ(Cards().GetEntityCollection(203)->usedCount, 2);
}

TEST_F(CollectionTest, UpgradableCountNeedsTheNextTiersCopiesAndSkipsTopAndUnknownCards) {
    // Hero 111: tiers 1 to 3 needing 5, 10, 15 copies; item 201: tiers 1 and 2 needing 1, 4.
    EntityHeroDatas::instance().LoadExternal(core::Value::List({datatest::HeroEntry(111)}));
    EntityItemDatas::instance().LoadExternal(core::Value::List({datatest::ItemEntry(201, 0)}));
    struct Case {
        std::vector<core::Value> cards;
        int expected;
    };
    // A card counts when its quantity reaches the number_required of the tier after its own. Hero
    // 111 at tier 1 is measured against tier 2, so 10 copies are enough and 9 are not.
    const Case cases[] = {
        {{CollectionCard(111, 1, 10)}, 1},    // exactly the copies of tier 2
        {{CollectionCard(111, 1, 9)}, 0},     // one short
        {{CollectionCard(111, 2, 15)}, 1},    // tier 3 needs 15
        {{CollectionCard(111, 3, 1000)}, 0},  // top tier
        {{CollectionCard(201, 1, 4)}, 1},
        {{CollectionCard(201, 2, 99)}, 0},  // top tier of the item
        {{CollectionCard(999, 1, 99)}, 0},  // not in the catalogue
        {{CollectionCard(111, 1, 10), CollectionCard(201, 1, 4), CollectionCard(201, 1, 3)},
         1},  // the later 201 replaces
        {{CollectionCard(111, 1, 10), CollectionCard(201, 1, 5), CollectionCard(999, 1, 5)}, 2},
    };
    for (const Case& c : cases) {
        core::Value list = core::Value::List();
        for (const core::Value& card : c.cards) {
            list.AsList()->Add(card);
        }
        // Empties the collection so that no card of the previous case can be counted.
        Cards().ResetTable();
        Cards().LoadExternal(list);
        // Prints the cards as JSON on failure, as the cases have no names.
        EXPECT_EQ(Cards().GetNbEntityUpgradable(), c.expected) << core::ToJson(list);
    }
}

TEST_F(CollectionTest, SortedListIsCachedUntilANewCardArrives) {
    // Loaded out of order on purpose; the list must come back by entity id as 111, 201, 205.
    Cards().LoadExternal(core::Value::List(
        {CollectionCard(205, 1, 1), CollectionCard(111, 1, 1), CollectionCard(201, 1, 1)}));
    const auto first = Cards().GetEntityCollections();
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[0]->entityID, 111);
    EXPECT_EQ((*first)[2]->entityID, 205);
    // Compares the pointers and not the content: a second call without changes must return the
    // same list.
    EXPECT_EQ(Cards().GetEntityCollections(), first);

    std::vector<std::pair<int, int>> events;
    Messenger::AddListener(EntityCollectionDatas::NEW_OWNED_CARD,
                           [&events](int id, int quantity) { events.emplace_back(id, quantity); });
    // Raises the tier on the stored card, so that the tier of 1 found later proves that adding 111
    // again replaced the card instead of only raising its quantity.
    Cards().GetEntityCollection(111)->tier = 3;
    Cards().AddNewEntityToCollection(150, 2);
    Cards().AddNewEntityToCollection(111, 4);  // already owned: replaced, and the event fires
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{150, 2}, {111, 4}}));
    const auto second = Cards().GetEntityCollections();
    EXPECT_NE(second, first);
    // Three cards plus 150; the repeated 111 adds none. Sorting puts 150 between 111 and 201, at
    // position 1.
    ASSERT_EQ(second->size(), 4u);
    EXPECT_EQ((*second)[1]->entityID, 150);
    // Fetched again after the replacement, since a card obtained earlier need not be the one now
    // stored.
    const auto replaced = Cards().GetEntityCollection(111);
    EXPECT_EQ(replaced->tier, 1);
    EXPECT_EQ(replaced->quantity, 4);
    EXPECT_EQ(replaced->usedCount, 0);
    EXPECT_TRUE(replaced->isNew);
}

TEST_F(CollectionTest, HeroProgressDefaultsAndOrder) {
    HeroCollectionDatas& heroes = HeroCollectionDatas::instance();
    // The second record leaves out distance and tower_hit, which must then read as 0.
    heroes.LoadExternal(core::Value::List(
        {core::Value::Table(
             {{"id_hero", 113}, {"unlocked_skills", 2}, {"distance", 5000}, {"tower_hit", 12}}),
         core::Value::Table({{"id_hero", 111}, {"unlocked_skills", 1}})}));
    heroes.AddNewHeroToCollection(112);
    const auto all = heroes.GetHeroCollection();
    ASSERT_EQ(all.size(), 3u);
    // Heroes keep the order in which they were loaded, 113 before 111, with added ones last;
    // unlike the cards they are not sorted by id.
    EXPECT_EQ(all[0]->heroID, 113);
    EXPECT_EQ(all[2]->heroID, 112);
    EXPECT_EQ(heroes.GetHeroCollectionHero(113)->towerHit, 12);
    EXPECT_EQ(heroes.GetHeroCollectionHero(111)->distance, 0);
    EXPECT_EQ(heroes.GetHeroCollectionHero(111)->towerHit, 0);
    EXPECT_EQ(heroes.GetHeroCollectionHero(114), nullptr);
    // A null section empties the hero collection and does not throw, unlike the chest sections,
    // which refuse it.
    heroes.LoadExternal(core::Value());
    EXPECT_TRUE(heroes.GetHeroCollection().empty());
}

}  // namespace
