// The spell catalogue: its rows, their localised trigger texts and the look-up by in-match id.
#include "data/SpellsDatas.h"

#include <gtest/gtest.h>

#include "app/texts/TextManager.h"
#include "core/Value.h"
#include "support/EngineFixture.h"

namespace {

// Prepares the text dictionary and builds catalogue rows. The tests load those rows into the
// shared catalogue and check what it keeps of them.
class SpellsDatasTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only these two keys get a text, so any other trigger condition in the tests has none to
        // show. They are set before a test loads its rows, because a row carries the localised
        // text itself.
        TextManager::dictionaryUI["UPON_HITTING_AN_ENEMY"] = "When it hits an enemy";
        TextManager::dictionaryUI["TAP_KEY"] = "TAP to cast";
    }
    // Only the ids and the condition vary. The name and slug follow from the id, so Row(301, 11,
    // ...) is called "Spell 301" with the slug "slug_301", and the trigger type is TAP_KEY in each
    // row.
    static core::Value Row(int id, int clientId, const char* condition) {
        return core::Value::Table({{"id", id},
                                   {"client_id", clientId},
                                   {"name", "Spell " + std::to_string(id)},
                                   {"description", "long"},
                                   {"description_short", "short"},
                                   {"description_tooltip", "tip"},
                                   {"txt_duration", "2 turns"},
                                   {"txt_values", "10"},
                                   {"txt_ratio", "0.5"},
                                   {"youtube_video", "v1"},
                                   {"trigger_type", "TAP_KEY"},
                                   {"trigger_condition", condition},
                                   {"slug", "slug_" + std::to_string(id)}});
    }
    SpellsDatas& spells() { return SpellsDatas::instance(); }
};

TEST_F(SpellsDatasTest, ARowKeepsItsTextsWithTheTriggerTextsLocalisedAndTheConditionKey) {
    spells().LoadExternal(core::Value::List({Row(301, 11, "UPON_HITTING_AN_ENEMY")}));
    const auto row = spells().GetSpell(301);
    // ASSERT ends the test if the row is missing, because the checks below read through the
    // pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->client_id, 11);
    EXPECT_EQ(row->description, "long");
    EXPECT_EQ(row->description_tooltip, "tip");
    EXPECT_EQ(row->txt_duration, "2 turns");
    EXPECT_EQ(row->txt_values, "10");
    EXPECT_EQ(row->txt_ratio, "0.5");
    EXPECT_EQ(row->youtube_video, "v1");
    EXPECT_EQ(row->slug, "slug_301");
    EXPECT_EQ(row->trigger_type, "TAP to cast");
    // The catalogue's word stays for the code that tells a tap-triggered skill.
    EXPECT_EQ(row->trigger_type_key, "TAP_KEY");
    // Both forms are kept: the text for display, and the key next to it for code that compares
    // conditions.
    EXPECT_EQ(row->trigger_condition, "When it hits an enemy");
    EXPECT_EQ(row->trigger_condition_key, "UPON_HITTING_AN_ENEMY");
}

TEST_F(SpellsDatasTest, AConditionWithoutTextShowsItsKeyAndMissingTextsReadNone) {
    // The second row has nothing but its id, to show what each absent member turns into.
    spells().LoadExternal(
        core::Value::List({Row(302, 3, "UPON_HITTING_A_BUSH"), core::Value::Table({{"id", 303}})}));
    // The dictionary has no entry for this key, so the key itself stands in for the text.
    EXPECT_EQ(spells().GetSpell(302)->trigger_condition, "UPON_HITTING_A_BUSH");
    const auto bare = spells().GetSpell(303);
    ASSERT_NE(bare, nullptr);
    // An absent number reads 0, while absent texts stay without a value and do not become empty
    // strings.
    EXPECT_EQ(bare->client_id, 0);
    EXPECT_EQ(bare->name, std::nullopt);
    EXPECT_EQ(bare->trigger_type, std::nullopt);
    EXPECT_EQ(bare->trigger_condition_key, std::nullopt);
}

TEST_F(SpellsDatasTest, TheInMatchIdFindsTheFirstRowInTableOrderAndALaterRowReplaces) {
    // Id 310 comes twice. Its first row has in-match id 7, but the later one replaces it with 9,
    // so only row 305 still answers to 7.
    spells().LoadExternal(core::Value::List(
        {Row(310, 7, "X"), Row(305, 7, "X"), Row(320, 8, "X"), Row(310, 9, "X")}));
    ASSERT_NE(spells().GetSpellByClientId(7), nullptr);
    EXPECT_EQ(spells().GetSpellByClientId(7)->id, 305);
    EXPECT_EQ(spells().GetSpell(310)->client_id, 9);
    // An in-match id that no row has gives null, so callers must check before they read the row.
    EXPECT_EQ(spells().GetSpellByClientId(38), nullptr);
    // Four rows were loaded, but the two with id 310 count once.
    EXPECT_EQ(spells().GetSpells().size(), 3u);
}

}  // namespace
