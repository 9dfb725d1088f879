// The texts the lobby's item screens read from the shipped content: each released item tells
// what its next level brings (its description holds "#VALUE", or each of its tiers has a
// description of its own), and the guides' items page has each of its texts in every shipped
// language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/ContentTestSupport.h"
#include "core/Value.h"

namespace {

using contenttest::Shipped;

std::string ItemText(const core::Table& row, const char* key) {
    const core::Value& v = row.Get(key);
    return v.IsText() ? v.AsText() : std::string();
}

TEST(ShippedItemTextsTest, EveryReleasedItemTellsWhatEachLevelBrings) {
    int32_t released = 0;
    for (const core::Value& item : *Shipped().items.AsList()) {
        const core::Table& row = *item.AsTable();
        if (row.Get("released").ToDouble() == 0) {
            continue;
        }
        ++released;
        SCOPED_TRACE(ItemText(row, "name"));
        if (ItemText(row, "description").find("#VALUE") != std::string::npos) {
            continue;
        }
        // Otherwise "Next level : " is followed by the next tier's own description.
        for (const core::Value& tier : *row.Get("tiers").AsList()) {
            EXPECT_FALSE(ItemText(*tier.AsTable(), "description").empty())
                << "tier " << tier.AsTable()->Get("tier").ToDouble() << " has no description";
        }
    }
    EXPECT_GE(released, 9);  // the guides' items page shows nine
}

TEST(ShippedItemTextsTest, TheGuidesItemsPageHasEachOfItsTextsInEveryLanguage) {
    const char* keys[] = {"_GUIDE_ITEMS_TEXT",
                          "_GUIDE_ITEMS_FIGHT_TITLE",
                          "_GUIDE_ITEMS_PUSH_TITLE",
                          "_GUIDE_ITEMS_DEFENSE_TITLE",
                          "_GUIDE_ITEMS_FIGHT_TEXT",
                          "_GUIDE_ITEMS_PUSH_TEXT",
                          "_GUIDE_ITEMS_DEFENSE_TEXT",
                          "_GUIDE_ITEMS_KEYSANDSTARS_P1_TEXT",
                          "_GUIDE_ITEMS_KEYSANDSTARS_P2_TEXT"};
    for (const char* language : {"us.xml", "fr.xml"}) {
        std::ifstream file(contenttest::ShippedContentDir() / "texts" / language);
        std::stringstream xml;
        xml << file.rdbuf();
        for (const char* key : keys) {
            const std::string open = std::string("key=\"") + key + "\">";
            const size_t at = xml.str().find(open);
            ASSERT_NE(at, std::string::npos) << language << " has no " << key;
            // Not an empty text: the page would show a blank block.
            EXPECT_NE(xml.str().compare(at + open.size(), 9, "</string>"), 0)
                << language << ": " << key << " is empty";
        }
    }
}

}  // namespace
