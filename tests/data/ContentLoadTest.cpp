/*
 * Loads the real content directory, passes it through the serializer as a start-up reply and feeds
 * the decoded sections to the client's singleton tables, then checks what those tables hold. SetUp
 * does all of this before each test, so the test bodies only read. The loaded content stays in
 * game as the reference, while data holds the decoded copy that the tables were filled from. The
 * load order matters, because hero texts are expanded with defines that must already be present.
 * The tests compare record counts, call the getters and check a few known values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ContentValidator.h"
#include "content/GameContent.h"
#include "content/RequiredDefines.h"
#include "content/StartupSections.h"
#include "content/WireForm.h"
#include "data/AssetsBundlesDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerEntityDeck.h"
#include "data/PlayerRewards.h"
#include "data/ShopDatas.h"
#include "data/SpellsDatas.h"
#include "engine/scene/Assets.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"

namespace {

// The whole game content goes through the wire as the local server sends it and into the
// client's tables; the fixture's strict log fails the test on any warning on the way.
class ContentLoadTest : public testsupport::EngineFixture {
protected:
    // The starter collection and decks are added to the start-up sections by hand, since they come
    // from game.starter. They have to be in the table before the reply is built and encoded, or
    // the decoded data would lack them.
    void SetUp() override {
        EngineFixture::SetUp();
        game = content::LoadContent(engine::Assets::SourceDir() / "content");
        core::Value sections = content::StartupSections(game);
        const core::Table& starter = *game.starter.AsTable();
        // An empty list stands for a player with no rewards waiting, so the rewards receiver still
        // gets a section to read.
        sections.AsTable()->Set("player_rewards", core::Value::List());
        sections.AsTable()->Set("entity_collection", content::ToWire(starter.Get("collection")));
        sections.AsTable()->Set(
            "entity_deck",
            content::ToWire(core::Value::Table({{"hero_deck", starter.Get("hero_deck")},
                                                {"item_deck", starter.Get("item_deck")}})));
        const core::Value reply = core::Value::Table({{"success", true}, {"data", sections}});
        // Encoding and decoding makes the tables read what the serializer yields, so a value that
        // does not survive the wire fails here and not only in a running client.
        const core::Bytes bytes = Ostrel::Serializer().Encode(reply);
        const core::Value received = Ostrel::Serializer().Decode(bytes);
        // Keeping the table pointer in a member keeps the decoded sections alive after the local
        // reply is gone.
        data = received.AsTable()->Get("data").AsTable();
        LoadInStartupOrder();
    }

    // The receivers of the start-up download that these tables are, in its order.
    void LoadInStartupOrder() {
        // Defines go first: the hero load expands its descriptions with them, and loading heroes
        // earlier would leave the markers in the texts.
        GDDefines::instance().LoadExternal(Section("gddefines"));
        PlayerRewards::LoadExternal(Section("player_rewards"));
        EntityHeroDatas::instance().ResetTable();
        EntityHeroDatas::instance().LoadExternal(Section("heroes"));
        SpellsDatas::instance().LoadExternal(Section("spells"));
        EntityItemDatas::instance().ResetTable();
        EntityItemDatas::instance().LoadExternal(Section("items"));
        ShopDatas::instance().LoadExternal(Section("shop"));
        AssetsBundlesDatas::instance().LoadExternal(Section("assets_bundles"));
        LocalizationDatas::instance().LoadExternal(Section("localizations"));
        EntityCollectionDatas::instance().ResetTable();
        EntityCollectionDatas::instance().LoadExternal(Section("entity_collection"));
        PlayerEntityDeck::instance().LoadExternal(Section("entity_deck"));
    }

    // Returns a reference into data, so it may be used only after SetUp has stored the decoded
    // reply.
    const core::Value& Section(const char* key) const { return data->Get(key); }
    size_t Count(const core::Value& list) const { return list.AsList()->Count(); }

    content::GameContent game;
    core::TablePtr data;
};

// Each count is compared with the source content and not with a fixed number, so adding content
// needs no change here. A record dropped on the way makes the table's count the smaller one.
TEST_F(ContentLoadTest, EveryTableHoldsEveryRecordOfTheContent) {
    EXPECT_EQ(GDDefines::instance().GetAllDatas()->Count(), game.defines.AsTable()->Count());
    EXPECT_EQ(EntityHeroDatas::instance().GetHeroes()->size(), Count(game.heroes));
    EXPECT_EQ(SpellsDatas::instance().GetSpells().size(), Count(game.spells));
    EXPECT_EQ(EntityItemDatas::instance().GetItems()->size(), Count(game.items));
    EXPECT_EQ(LocalizationDatas::instance().getAllRegions().size(), Count(game.localizations));
    EXPECT_EQ(AssetsBundlesDatas::instance().GetAllDatas()->Count(), Count(game.assets_bundles));
    // The shop is compared through its "pack" list alone.
    EXPECT_EQ(ShopDatas::instance().GetShopDatas("pack")->Count(),
              Count(game.shop.AsTable()->Get("pack")));
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollections()->size(),
              Count(game.starter.AsTable()->Get("collection")));
    EXPECT_EQ(EntityHeroDatas::instance().GetState(), DatasFromServerState::Loaded);
    EXPECT_EQ(GDDefines::instance().GetState(), DatasFromServerState::Loaded);
}

TEST_F(ContentLoadTest, EveryDefineTheClientReadsAnswersItsGetter) {
    // The declared type picks the getter, so a define that is absent or of another type shows up
    // as a throw, reported with its key.
    for (const content::RequiredDefine& define : content::RequiredDefines()) {
        const std::string type = define.type;
        EXPECT_NO_THROW({
            if (type == "number") {
                GDDefines::GetInt(define.key);
            } else if (type == "array") {
                GDDefines::GetArray(define.key);
            } else if (type == "string") {
                GDDefines::GetString(define.key);
            }
        }) << define.key;
    }
    // Two known values are pinned as well, because a getter that does not throw could still return
    // the wrong thing.
    EXPECT_EQ(GDDefines::GetInt("REFRESH_STATUS_SECONDS"), 30);
    EXPECT_EQ(GDDefines::GetArray("PLAYER_RANK_POINTS")->At(0), core::Value(int32_t{100}));
}

TEST_F(ContentLoadTest, EveryHeroBuildsAMatchRosterEntryWithBothSpells) {
    for (const auto& hero : *EntityHeroDatas::instance().GetHeroes()) {
        // An ASSERT leaves the whole test at the first hero that fails, whereas the EXPECT lines
        // below go on to the next check.
        ASSERT_EQ(hero->levels.Count(), 10u) << hero->id;
        HeroInfo_Manager::HeroInfo info;
        info.InitFromHeroData(0, *hero, 1, 0);
        EXPECT_GE(info.spell1_id, 0) << hero->id;
        // Spell ids must lie in the half-open range from 0 up to, but not including,
        // kSpellClientIds.
        EXPECT_LT(info.spell1_id, content::kSpellClientIds) << hero->id;
        EXPECT_GE(info.spell2_id, 0) << hero->id;
        EXPECT_LT(info.spell2_id, content::kSpellClientIds) << hero->id;
        EXPECT_EQ(info.slug, hero->slug);
        EXPECT_GT(info.base_speed, 0.0f);
        // The texts were expanded with the defines loaded first.
        ASSERT_TRUE(hero->description_shop);
        EXPECT_EQ(hero->description_shop->find('#'), std::string::npos) << *hero->description_shop;
    }
    const auto brutus = EntityHeroDatas::instance().GetHero(111);
    ASSERT_TRUE(brutus);
    EXPECT_EQ(brutus->description_shop, "Brutus the tank. Grows to level 10.");
    // The exact comparison holds because 7.5 has an exact float form.
    EXPECT_EQ(brutus->Level(1)->speed, 7.5f);  // 5 x 1.5
    EXPECT_EQ(brutus->collisionRadius, 48.0f);
}

// A hero's strike on a tower, a portal or a core takes its impact force off the structure's
// life. The guided tutorial's matches give the computer's towers 300 to 600 of life and its
// core 600 to 1500: a new player's heroes (tier 1) must bring a tower down in a few strikes,
// and a higher tier strikes harder.
TEST_F(ContentLoadTest, EveryHeroStrikesStructuresOnTheScaleOfTheirLives) {
    // This is the low end of the tower range, so a tier 1 impact force of 100 just passes (100 x 3
    // = 300) and 99 fails (99 x 3 = 297).
    constexpr int32_t kTutorialTowerLife = 300;
    constexpr int32_t kStrikesForATower = 3;
    for (const auto& hero : *EntityHeroDatas::instance().GetHeroes()) {
        const auto* first = hero->heroTiers.Find(1);
        ASSERT_NE(first, nullptr) << hero->id;
        EXPECT_GE(first->impactForce * kStrikesForATower, kTutorialTowerLife) << hero->id;
        int32_t previous = 0;
        // Tiers are walked from 1 up to the first number that has no entry. Each must be strictly
        // stronger than the one before, and as previous starts at 0, tier 1 must be above zero.
        for (int32_t tier = 1; hero->heroTiers.Find(tier) != nullptr; ++tier) {
            EXPECT_GT(hero->heroTiers.Find(tier)->impactForce, previous)
                << hero->id << " tier " << tier;
            previous = hero->heroTiers.Find(tier)->impactForce;
        }
    }
}

// Checks the starter data across tables: each deck slot must name an item that exists and whose
// cost equals the slot's cost category.
TEST_F(ContentLoadTest, StarterDeckAndCollectionReadBack) {
    const PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    EXPECT_EQ(deck.GetHeroesID(), (std::vector<int32_t>{111, 112, 113, 114}));
    for (const auto& slot : deck.GetItemSlots()) {
        const auto item = EntityItemDatas::instance().GetItem(slot->itemID);
        ASSERT_TRUE(item) << slot->slot;
        EXPECT_EQ(item->cost, slot->cost_category);
        // Looking the item up by its client id must lead back to the item found by its own id.
        EXPECT_EQ(EntityItemDatas::instance().GetItemByClientId(item->client_id), item);
    }
    // Brutus, whose five copies the tutorial's first upgrade spends.
    EXPECT_EQ(EntityCollectionDatas::instance().GetNbEntityUpgradable(), 1);
    // Being first matters here as well as being present: the list must open with the region coded
    // "W".
    EXPECT_EQ(LocalizationDatas::instance().getAllRegions().front()->code, "W");
    EXPECT_EQ(LocalizationDatas::instance().getNameFromCode("fr"), "France");
}

}  // namespace
