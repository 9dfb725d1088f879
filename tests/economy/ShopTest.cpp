#include "economy/Shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityItemDatas.h"
#include "data/ShopDatas.h"
#include "economy/PopupPack.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

class ShopTest : public popuptest::PopupFixture {};

TEST_F(ShopTest, TheShopListsItsOffersAndAPackOfANewItemGoesOnceAllAreOwned) {
    ShopDatas::instance().LoadExternal(Value::Table(
        {{"soft", Value::List({Value::Table({{"soft", 500}, {"hard", 50}}),
                               Value::Table({{"soft", 1200}, {"hard", 100}})})},
         {"pack", Value::List({Value::Table({{"type", 1}, {"currency", "soft"}, {"cost", 150}}),
                               Value::Table({{"type", 5},
                                             {"currency", "hard"},
                                             {"cost", 250},
                                             {"probability_new_item", 100}})})}}));
    EntityItemDatas::instance().AddValue("201", Value::Table({{"id", 201},
                                                              {"name", "Bolt"},
                                                              {"league_id", 1},
                                                              {"released", 1},
                                                              {"rarity", 1},
                                                              {"client_id", 1},
                                                              {"cost", 1},
                                                              {"tiers", Value::List()}}));
    Shop* shop = Shop::Create(canvas->transform());
    shop->Init();
    ASSERT_EQ(shop->softOffers.size(), 2u);
    EXPECT_EQ(shop->softOffers[1]->Get("index"), Value(1));
    ASSERT_EQ(shop->packItems.size(), 2u);
    EXPECT_EQ(shop->packItems[0]->txtPrice->text(), "150");
    EXPECT_TRUE(shop->packItems[1]->gameObject()->activeSelf());

    // With the whole item catalogue owned, the chest of a new item is not offered any more.
    EntityCollectionDatas::instance().AddNewEntityToCollection(201, 1);
    EXPECT_FALSE(shop->packItems[1]->gameObject()->activeSelf());
    EXPECT_TRUE(shop->packItems[0]->gameObject()->activeSelf());

    shop->packItems[0]->OnClick();
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->panelSoft->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtSoftAmount->text(), "150");
}

TEST_F(ShopTest, OpeningAtAPanelBringsItsSeparatorToTheTop) {
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -50.0f, 2000.0f), 1.0f);
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -1050.0f, 2000.0f), 0.5f);
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -5000.0f, 2000.0f), 0.0f);

    Shop* shop = Shop::Create(canvas->transform());
    shop->packScrollerContent->SetSizeDelta({1000.0f, 2000.0f});
    shop->packSeparator->SetSizeDelta({1000.0f, 100.0f});
    shop->packSeparator->SetAnchoredPosition({0.0f, -1050.0f});
    core::Log::ExpectMessage(core::LogLevel::Warning, "shop: no section 1");
    shop->SwithShopPanel(Shop::PANEL_HARD, 4);
    EXPECT_EQ(shop->currentIndex, Shop::PANEL_PACKS);
    EXPECT_EQ(shop->source, 4);
    ui.Frame(3);
    EXPECT_NEAR(shop->packScroller->verticalNormalizedPosition(), 0.5f, 0.05f);
    shop->OnClose();
    EXPECT_EQ(shop->source, -1);
}

}  // namespace
