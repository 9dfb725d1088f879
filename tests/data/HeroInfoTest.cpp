/*
 * Checks HeroInfo, the per-hero battle record, and the HeroInfo_Manager roster that holds it. The
 * fixture fills the spell and hero catalogues; InitFromHeroData then combines a catalogue hero,
 * its level 1 row, a tier and the client ids of its spells into one record. Records also travel as
 * JSON, which the roster uses to save a hero's state by its id. The roster is a singleton with
 * separate live, level-up and saved records, and clearing it empties only the live ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "CatalogueFixtures.h"
#include "app/util/FormatException.h"
#include "data/EntityHeroDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/SpellsDatas.h"
#include "support/EngineFixture.h"

namespace {

using HeroInfo = HeroInfo_Manager::HeroInfo;

class HeroInfoTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Spell 301 has client id 12 and spell 305 has client id 4. The two numberings differ, so
        // a test can tell which one a field holds.
        SpellsDatas::instance().LoadExternal(
            core::Value::List({datatest::SpellEntry(301, 12), datatest::SpellEntry(305, 4)}));
        core::Value hero = datatest::HeroEntry(111, "{}", 2);
        hero.AsTable()->Set("spell2_id", 399);  // not in the spell catalogue
        EntityHeroDatas::instance().LoadExternal(core::Value::List({hero}));
    }
    static std::shared_ptr<EntityHeroDatas::HeroData> Hero() {
        return EntityHeroDatas::instance().GetHero(111);
    }
};

TEST_F(HeroInfoTest, SpellCatalogueKeysRecordsByServerId) {
    const SpellsDatas& spells = SpellsDatas::instance();
    ASSERT_TRUE(spells.GetSpell(305));
    EXPECT_EQ(spells.GetSpell(305)->client_id, 4);
    EXPECT_EQ(spells.GetSpell(305)->slug, "spell_4");
    // 4 is the client id of spell 305. Lookups go by server id, so it finds nothing.
    EXPECT_EQ(spells.GetSpell(4), nullptr);
    const auto all = spells.GetSpells();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, 301);
    EXPECT_EQ(all[1]->id, 305);
}

TEST_F(HeroInfoTest, InitFromHeroDataTakesLevelOneSpellsTierAndSlug) {
    HeroInfo info;
    // The arguments are the unique id 5, the hero, tier 2 and one unlocked skill. Current hp
    // starts at the base value, 110.
    info.InitFromHeroData(5, *Hero(), 2, 1);
    EXPECT_EQ(info.uniqueID, 5);
    EXPECT_EQ(info.heroID, 111);
    EXPECT_EQ(info.tier, 2);
    EXPECT_EQ(info.skillsUnlocked, 1);
    EXPECT_EQ(info.base_HP, 110);
    EXPECT_EQ(info.current_hp, 110);
    EXPECT_EQ(info.base_heroAttack, 21);
    EXPECT_EQ(info.base_speed, 6.0f);
    EXPECT_EQ(info.base_visionRange, 300);
    EXPECT_EQ(info.role, "tank");
    EXPECT_EQ(info.image_name, "face_111");
    EXPECT_EQ(info.spell1_id, 12);  // the spell's client id
    EXPECT_EQ(info.spell2_id, -1);  // not in the catalogue
    EXPECT_EQ(info.spell1_unlock_value, 1000);
    EXPECT_EQ(info.recallQuantity, 3);
    EXPECT_EQ(info.resurrectionQuantity, 2);
    EXPECT_EQ(info.impactForce, 20);
    EXPECT_EQ(info.slug, "hero_111");
}

TEST_F(HeroInfoTest, TierMissingFromTheHeroGivesOnes) {
    HeroInfo info;
    // The hero has no tier 4. The three tier quantities then fall back to 1, not 0, and the call
    // does not fail.
    info.InitFromHeroData(0, *Hero(), 4, 0);
    EXPECT_EQ(info.recallQuantity, 1);
    EXPECT_EQ(info.resurrectionQuantity, 1);
    EXPECT_EQ(info.impactForce, 1);
}

TEST_F(HeroInfoTest, HeroWithoutLevelOneCannotBeBuilt) {
    // A default-built hero has no level rows, and with no level 1 to take the base values from,
    // the call throws.
    EntityHeroDatas::HeroData hero;
    hero.id = 9;
    HeroInfo info;
    EXPECT_THROW(info.InitFromHeroData(0, hero, 1, 0), std::invalid_argument);
}

TEST_F(HeroInfoTest, JsonFormRoundTripsFieldByField) {
    HeroInfo info;
    info.InitFromHeroData(6, *Hero(), 2, 1);
    // Puts the level 4 values over those of level 1: attack goes from 21 to 24.
    info.InitFromLevelUpData(111, *Hero()->Level(4));
    // Differs from the base hp, so a reader that confused the two members would fail the final
    // comparison.
    info.current_hp = 77;
    info.jsonExtras = "{\"x\":1}";
    info.base_speed = 0.1f;  // a float with no short double form
    const JsonNode json = info.ToJSON();
    // The members must come out in exactly this order. Sorted by name they would start with
    // current_hp, so the JSON type has to keep insertion order.
    const std::vector<std::string> order = {"h_atk",
                                            "hp",
                                            "current_hp",
                                            "speed",
                                            "img",
                                            "id",
                                            "vision",
                                            "role",
                                            "heroid",
                                            "spell1",
                                            "spell2",
                                            "spell1_unlock_value",
                                            "spell2_unlock_value",
                                            "tier",
                                            "recall_quantity",
                                            "resurrection_quantity",
                                            "impact_force",
                                            "json_extras",
                                            "unlocked_skills",
                                            "slug"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, order);
    EXPECT_EQ(json["h_atk"], 24);
    EXPECT_EQ(json["img"], "face_111");

    HeroInfo back;
    // Going through text makes 0.1f survive being written as digits and read back; the comparison
    // then needs the exact same float.
    back.InitFromJSON(JsonNode::parse(json.dump()));  // through the text form
    EXPECT_EQ(back, info);
}

TEST_F(HeroInfoTest, JsonWithoutCurrentHpTakesHpAndMissingMembersReadZero) {
    HeroInfo info;
    // With no current_hp sent, the hero counts as unhurt and takes hp, 250. An absent number reads
    // 0 and an absent image name stays unset, not empty.
    info.InitFromJSON(JsonNode::parse(R"({"hp": 250, "speed": 4.5, "role": "support"})"));
    EXPECT_EQ(info.base_HP, 250);
    EXPECT_EQ(info.current_hp, 250);
    EXPECT_EQ(info.base_speed, 4.5f);
    EXPECT_EQ(info.role, "support");
    EXPECT_EQ(info.heroID, 0);
    EXPECT_EQ(info.image_name, std::nullopt);
    // A missing member is tolerated, but one of the wrong kind is not.
    EXPECT_THROW(info.InitFromJSON(JsonNode::parse(R"({"hp": "lots"})")), FormatException);
}

TEST_F(HeroInfoTest, HeroInfoWithIdPicksTheSideBySlot) {
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    // Ids 0 to 3 are player 1's slots and 4 to 7 are player 2's, so id 5 is player 2's slot 1. Ids
    // outside 0 to 7 give null.
    for (int slot = 0; slot < 4; ++slot) {
        roster.player1HeroesInfo[slot] = std::make_shared<HeroInfo>();
        roster.player1HeroesInfo[slot]->uniqueID = slot;
        roster.player2HeroesInfo[slot] = std::make_shared<HeroInfo>();
        roster.player2HeroesInfo[slot]->uniqueID = 4 + slot;
    }
    for (int id = 0; id < 8; ++id) {
        ASSERT_TRUE(roster.HeroInfoWithID(id)) << id;
        EXPECT_EQ(roster.HeroInfoWithID(id)->uniqueID, id);
    }
    EXPECT_EQ(roster.HeroInfoWithID(5), roster.player2HeroesInfo[1]);
    EXPECT_EQ(roster.HeroInfoWithID(3), roster.player1HeroesInfo[3]);
    EXPECT_EQ(roster.HeroInfoWithID(8), nullptr);
    EXPECT_EQ(roster.HeroInfoWithID(-1), nullptr);

    roster.player1LevelUpInfo[0][9] = std::make_shared<HeroInfo>();
    // Only hp is sent, so the saved record's current hp is 10 through the same fallback as in
    // InitFromJSON.
    ASSERT_TRUE(roster.SaveHeroInfo(JsonNode::parse(R"({"hp": 10, "id": 0})")));
    roster.Clear();
    EXPECT_EQ(roster.HeroInfoWithID(0), nullptr);
    EXPECT_EQ(roster.HeroInfoWithID(7), nullptr);
    EXPECT_TRUE(roster.player1LevelUpInfo[0][9]);  // level rows and the saved copy stay
    ASSERT_TRUE(roster.GetSaveHeroInfo(0));
    EXPECT_EQ(roster.GetSaveHeroInfo(0)->current_hp, 10);
}

TEST_F(HeroInfoTest, EachHeroKeepsItsOwnSavedRecord) {
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    // Two heroes transformed one after the other: the second save leaves the first alone.
    ASSERT_TRUE(roster.SaveHeroInfo(JsonNode::parse(R"({"current_hp": 40, "id": 2})")));
    ASSERT_TRUE(roster.SaveHeroInfo(JsonNode::parse(R"({"current_hp": 75, "id": 6})")));
    ASSERT_TRUE(roster.GetSaveHeroInfo(2));
    EXPECT_EQ(roster.GetSaveHeroInfo(2)->current_hp, 40);
    EXPECT_EQ(roster.GetSaveHeroInfo(6)->current_hp, 75);
    EXPECT_EQ(roster.GetSaveHeroInfo(3), nullptr);
    // The ids just outside 0 to 7 are refused: saving returns false and stores nothing, so callers
    // should check the result.
    for (int32_t id : {-1, 8}) {
        EXPECT_FALSE(roster.SaveHeroInfo(
            JsonNode::parse(R"({"current_hp": 1, "id": )" + std::to_string(id) + "}")));
        EXPECT_EQ(roster.GetSaveHeroInfo(id), nullptr);
    }
}

}  // namespace
