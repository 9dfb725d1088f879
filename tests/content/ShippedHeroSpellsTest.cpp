// The shipped hero table and spell rows as the match's rules read them: lucky day's heroes
// carry the two-face spell its hits need, and every spell a released hero plays has the texts
// of its tooltips, its details panel and the aiming line's bubble.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "content/ContentTestSupport.h"
#include "core/Value.h"

namespace {

using contenttest::Shipped;

// By that rule these two are 19 and 20 within the match.
constexpr int32_t kTwoFace = 320;  // server ids: 301 + the in-match id
constexpr int32_t kLuckyDay = 321;

int32_t Int(const core::Table& row, const char* key) {
    return static_cast<int32_t>(row.Get(key).ToDouble());
}

std::string Text(const core::Table& row, const char* key) {
    const core::Value& v = row.Get(key);
    // A value that isn't text comes back as "", so a caller can't tell it from an empty text;
    // checks that care ask IsText themselves.
    return v.IsText() ? v.AsText() : std::string();
}

// Indexes the spell rows by id. The pointers are borrowed from the shipped content and hold only
// as long as it does; if two rows share an id, the later one wins.
std::map<int32_t, const core::Table*> SpellRows() {
    std::map<int32_t, const core::Table*> rows;
    for (const core::Value& spell : *Shipped().spells.AsList()) {
        rows[Int(*spell.AsTable(), "id")] = spell.AsTable().get();
    }
    return rows;
}

TEST(ShippedHeroSpellsTest, EveryHeroWithLuckyDayCarriesTheTwoFaceSpellItsHitsNeed) {
    int32_t released = 0;
    int32_t luckyHeroes = 0;
    for (const core::Value& hero : *Shipped().heroes.AsList()) {
        const core::Table& row = *hero.AsTable();
        const int32_t s1 = Int(row, "spell1_id");
        const int32_t s2 = Int(row, "spell2_id");
        if (s1 != kLuckyDay && s2 != kLuckyDay) {
            continue;
        }
        ++luckyHeroes;
        SCOPED_TRACE(Text(row, "name"));
        // Whichever slot holds lucky day, the other must hold the two-face spell. A hero with 321
        // in both slots fails too, since the second slot is then compared with 320.
        EXPECT_EQ(s1 == kLuckyDay ? s2 : s1, kTwoFace);
        released += Int(row, "released") != 0 ? 1 : 0;
    }
    // Without these floors the test would pass on a table where no hero has lucky day, as the loop
    // would check nothing.
    EXPECT_GE(luckyHeroes, 2);
    EXPECT_GE(released, 1);
}

TEST(ShippedHeroSpellsTest, EverySpellOfAReleasedHeroShipsItsTriggerAndTooltipTexts) {
    std::ifstream file(contenttest::ShippedContentDir() / "texts" / "us.xml");
    std::stringstream xml;
    // If the file can't be read the text stays empty, and each trigger lookup below then fails.
    xml << file.rdbuf();
    const std::map<int32_t, const core::Table*> rows = SpellRows();
    // The contacts the bubble tells apart, and the spells shown with one of them.
    const std::set<std::string> contacts = {"UPON_HITTING_AN_ENEMY",
                                            "UPON_HITTING_AN_ALLY",
                                            "UPON_HITTING_AN_ALLY_OR_AN_ENEMY",
                                            "UPON_HITTING_AN_OBSTACLE",
                                            "UPON_HITTING_A_JUNGLE_CAMP",
                                            "UPON_HITTING_A_BUSH"};
    // Keyed by slug: these spells must name exactly this contact, while the others only need a
    // trigger that has a text.
    const std::map<std::string, std::string> contactOf = {
        {"lucky_day", "UPON_HITTING_AN_ENEMY"},
        {"terraforming", "UPON_HITTING_AN_OBSTACLE"},
        {"outpost", "UPON_HITTING_A_JUNGLE_CAMP"},
        {"grow_forest", "UPON_HITTING_A_BUSH"},
        {"knowledge_transfer", "UPON_HITTING_AN_ALLY"},
        {"swap_position", "UPON_HITTING_AN_ALLY_OR_AN_ENEMY"}};
    int32_t withContact = 0;
    for (const core::Value& hero : *Shipped().heroes.AsList()) {
        const core::Table& h = *hero.AsTable();
        if (Int(h, "released") == 0) {
            continue;
        }
        for (const char* slot : {"spell1_id", "spell2_id"}) {
            const auto found = rows.find(Int(h, slot));
            // This has to be an ASSERT: the next line dereferences the iterator, which is not
            // allowed at end().
            ASSERT_NE(found, rows.end()) << Text(h, "name");
            const core::Table& spell = *found->second;
            const std::string slug = Text(spell, "slug");
            SCOPED_TRACE(slug);
            for (const char* key : {"description_tooltip", "trigger_condition"}) {
                EXPECT_FALSE(Text(spell, key).empty()) << key;
            }
            // These may be empty but must be present as text, unlike the two above, which need
            // content.
            for (const char* key : {"txt_duration", "txt_values", "txt_ratio", "youtube_video"}) {
                EXPECT_TRUE(spell.Get(key).IsText()) << key;
            }
            const std::string trigger = Text(spell, "trigger_condition");
            // The closing quote is part of the search, so an entry for
            // "UPON_HITTING_AN_ALLY_OR_AN_ENEMY" can't stand in for a missing
            // "UPON_HITTING_AN_ALLY".
            EXPECT_NE(xml.str().find("key=\"" + trigger + "\""), std::string::npos)
                << "no English text for " << trigger;
            if (const auto expected = contactOf.find(slug); expected != contactOf.end()) {
                EXPECT_EQ(trigger, expected->second);
            }
            // Counts hero slots, not distinct spells: a spell carried by two released heroes adds
            // two.
            withContact += contacts.count(trigger) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(withContact, 10);
}

}  // namespace
