// The match HUD's item shop window as the shipped HUD places it: opening, picking an item per
// slot, the prices shown and paid, and the choice reaching the slots at the next own turn.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/CachedImage.h"
#include "app/pictures/ImageManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/hud/HudFixture.h"
#include "match/items/slots/ItemShopPanel.h"
#include "match/items/slots/Player_Items.h"

namespace hudtest {
namespace {

using Items = Player_Items;
using Choice = std::vector<int32_t>;

class ItemShopPanelTest : public HudFixture {
protected:
    static constexpr const char* kItemsButton = "HUD/ItemShop/ButtonItems";
    static constexpr const char* kWindow = "HUD/ItemShop/Window";

    void SetUp() override {
        HudFixture::SetUp();
        Define("ITEMS_KEYS_COST_FORMULA_VARS", GDDefines::DEFINE_TYPE_JSON_ARRAY,
               core::Value::List({6, 0.8, 3.5}));
        Define("ITEMS_UPGRADE_COST_1", GDDefines::DEFINE_TYPE_INTEGER, 100);
        Define("ITEMS_UPGRADE_COST_2", GDDefines::DEFINE_TYPE_INTEGER, 200);
        for (const char* key : {"RAM_HEALTH_U1", "RAM_SPEED_U1"}) {
            Define(key, GDDefines::DEFINE_TYPE_FLOAT, 1.0);
        }
    }
    static void Define(const std::string& key, const char* type, core::Value value) {
        GDDefines::instance().AddValue(
            key, core::Value::Table({{"type", type}, {"value", std::move(value)}}));
    }
    static std::string ItemButton(int32_t id) {
        return std::string(kWindow) + "/Item" + std::to_string(id);
    }
    ItemShopPanel& panel() const { return *ui.Find("HUD/ItemShop")->GetComponent<ItemShopPanel>(); }
    bool WindowShown() const { return ui.Find(kWindow)->activeSelf(); }
    std::string TextOf(const char* path) const {
        return ui.TextOf(std::string(kWindow) + "/" + path);
    }
    bool Picked(int32_t id) const {
        return panel().itemImages[static_cast<size_t>(id)]->color == panel().pickedColor;
    }
};

// With a picture cache each item's button shows the item's icon, asked for by its name when
// the window first opens.
TEST_F(ItemShopPanelTest, EachItemsButtonShowsItsIcon) {
    // The arena's heroes ask for their faces before there is a cache.
    StartArena();
    core::LogCapture capture;  // no picture server here: the downloads fail
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>();
    ASSERT_EQ(panel().itemIcons.size(), 9u);
    for (const auto& icon : panel().itemIcons) {
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->GetCachedImageEntry());
    }
    ui.Press(kItemsButton);
    ASSERT_TRUE(WindowShown());
    // Each load fails and its icon gives the entry back: frames later, or within the opening
    // frame when a loader thread is done before the main thread first looks at it (a loaded
    // machine). So an entry still held is read, and every request is read from its failure.
    auto fileOf = [](int32_t id) { return Items::AnalyticsName(id) + ".png"; };
    auto failed = [&](int32_t id) {
        return capture.Contains("download of entity/icon/" + fileOf(id) + " failed");
    };
    for (int32_t id = 0; id < Items::kItemCount; ++id) {
        if (const auto entry = panel().itemIcons[static_cast<size_t>(id)]->GetCachedImageEntry()) {
            EXPECT_EQ(entry->GetFilename(), fileOf(id)) << id;
        } else {
            EXPECT_TRUE(failed(id)) << "icon " << id << " asked for nothing";
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto allFailed = [&] {
        for (int32_t id = 0; id < Items::kItemCount; ++id) {
            if (!failed(id)) {
                return false;
            }
        }
        return true;
    };
    while (!allFailed() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::yield();  // the loader threads run meanwhile
    }
    for (int32_t id = 0; id < Items::kItemCount; ++id) {
        EXPECT_TRUE(failed(id)) << fileOf(id) << " was never asked for";
        EXPECT_FALSE(panel().itemIcons[static_cast<size_t>(id)]->GetCachedImageEntry()) << id;
    }
}

TEST_F(ItemShopPanelTest, APersonPicksAnItemPerSlotPaysAndGetsThemAtHisNextTurn) {
    StartArena();
    SetGold(150);
    ASSERT_EQ(panel().itemImages.size(), 9u);
    EXPECT_FALSE(WindowShown());
    ui.Press(kItemsButton);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(TextOf("Confirm/Text"), "Keep these items");
    EXPECT_EQ(TextOf("Gold"), "150 gold");
    // A slot holds one item: a second pick in it replaces the first, the same pick again
    // empties it.
    ui.Press(ItemButton(Items::ITEM_BOMB));
    ui.Press(ItemButton(Items::ITEM_MISSILE));
    ui.Press(ItemButton(Items::ITEM_ARMOR));
    ui.Press(ItemButton(Items::ITEM_ARMOR));
    ui.Press(ItemButton(Items::ITEM_RAM));
    EXPECT_EQ(panel().choice, (Choice{-1, Items::ITEM_RAM, Items::ITEM_MISSILE}));
    Frames(1);
    EXPECT_TRUE(Picked(Items::ITEM_MISSILE));
    EXPECT_TRUE(Picked(Items::ITEM_RAM));
    EXPECT_FALSE(Picked(Items::ITEM_BOMB));
    EXPECT_FALSE(Picked(Items::ITEM_ARMOR));
    EXPECT_EQ(TextOf("Confirm/Text"), "Confirm: 1 gold");  // the first opening
    EXPECT_EQ(TextOf("Upgrade/Text"), "Level 1: level 2 for 100 gold");
    ui.Press(std::string(kWindow) + "/Upgrade");
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(TextOf("Upgrade/Text"), "Level 2: level 3 for 200 gold");
    ui.Press(std::string(kWindow) + "/Upgrade");  // not enough gold: nothing
    EXPECT_EQ(Gold(), 50);
    ui.Press(std::string(kWindow) + "/Confirm");
    EXPECT_EQ(Gold(), 49);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Player_Items::get_Instance()->GetNextActiveItemIDs(),
              (Choice{-1, Items::ITEM_RAM, Items::ITEM_MISSILE}));
    GiveTurn(PLAYER_ID::PLAYER_2);
    EXPECT_EQ(Player_Items::get_Instance()->HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_RAM),
              -1);
    GiveTurn(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(Player_Items::get_Instance()->HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_RAM), 1);
    EXPECT_EQ(Player_Items::get_Instance()->HasItemActive(PLAYER_ID::PLAYER_1, Items::ITEM_MISSILE),
              1);
}

TEST_F(ItemShopPanelTest, WithoutTheGoldTheWindowStaysOpenAndNothingChanges) {
    StartArena();
    SetGold(0);
    ui.Press(kItemsButton);
    ui.Press(ItemButton(Items::ITEM_HORN));
    ui.Press(std::string(kWindow) + "/Confirm");
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(Player_Items::get_Instance()->GetNextActiveItemIDs().empty());
    // Closing drops the choice shown; the items button opens it again on the side's choice.
    ui.Press(std::string(kWindow) + "/Close");
    EXPECT_FALSE(WindowShown());
    ui.Press(kItemsButton);
    EXPECT_EQ(panel().choice, (Choice{-1, -1, -1}));
    ui.Press(kItemsButton);
    EXPECT_FALSE(WindowShown());
}

}  // namespace
}  // namespace hudtest
