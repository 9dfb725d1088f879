/*
 * Builds the shop from offer lists loaded into ShopDatas and checks its tiles, its scrolling and
 * the popups its tiles open. Offers have to be loaded before Init, which makes the gold and chest
 * tiles from them. The shop also follows the player's collection, and a click on a tile hands the
 * offer to a popup that the tests fetch from PopupManager a frame later.
 */
#include "economy/Shop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityItemDatas.h"
#include "data/ShopDatas.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupPack.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/LaunchMenu.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

class ShopTest : public popuptest::PopupFixture {};

TEST_F(ShopTest, TheShopListsItsOffersAndAPackOfANewItemGoesOnceAllAreOwned) {
    // The second pack promises a new item with a probability of 100, so it makes sense only while
    // there is an item the player lacks; the first has no such promise and serves as the control.
    ShopDatas::instance().LoadExternal(Value::Table(
        {{"soft", Value::List({Value::Table({{"soft", 500}, {"hard", 50}}),
                               Value::Table({{"soft", 1200}, {"hard", 100}})})},
         {"pack", Value::List({Value::Table({{"type", 1}, {"currency", "soft"}, {"cost", 150}}),
                               Value::Table({{"type", 5},
                                             {"currency", "hard"},
                                             {"cost", 250},
                                             {"probability_new_item", 100}})})}}));
    // The catalogue holds this one item, so adding 201 to the collection is enough to own
    // everything.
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
    // The loaded offers have no "index"; the shop adds each one's place in the list, here 1 for
    // the second.
    EXPECT_EQ(shop->softOffers[1]->Get("index"), Value(1));
    ASSERT_EQ(shop->packItems.size(), 2u);
    EXPECT_EQ(shop->packItems[0]->txtPrice->text(), "150");
    EXPECT_TRUE(shop->packItems[1]->gameObject()->activeSelf());

    // With the whole item catalogue owned, the chest of a new item is not offered any more.
    EntityCollectionDatas::instance().AddNewEntityToCollection(201, 1);
    // Init isn't called again: the shop reacts to the change in the collection by itself. The tile
    // is hidden but keeps its place in packItems, so the indexes still match.
    EXPECT_FALSE(shop->packItems[1]->gameObject()->activeSelf());
    EXPECT_TRUE(shop->packItems[0]->gameObject()->activeSelf());

    shop->packItems[0]->OnClick();
    ui.Frame(1);
    // The manager hands out its popup by a general type; the cast gives null if another kind of
    // popup was opened, and the assertion below catches that.
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->panelSoft->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtSoftAmount->text(), "150");
}

TEST_F(ShopTest, OpeningAtAPanelBringsItsSeparatorToTheTop) {
    // The arguments are the separator's height, its position and the content's height; the result
    // is a scroll position, 1 at the top and 0 at the bottom. The numbers fit a separator placed
    // by its centre: its top edge is at -1050 + 50 = -1000, and 1 - 1000 / 2000 = 0.5. At -5000
    // the sum would fall below zero, so it is held at 0.
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -50.0f, 2000.0f), 1.0f);
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -1050.0f, 2000.0f), 0.5f);
    EXPECT_FLOAT_EQ(Shop::SeparatorPosition(100.0f, -5000.0f, 2000.0f), 0.0f);

    Shop* shop = Shop::Create(canvas->transform());
    // Gives the real widgets the sizes of the middle case above, so the scroller should come to
    // rest near 0.5.
    shop->packScrollerContent->SetSizeDelta({1000.0f, 2000.0f});
    shop->packSeparator->SetSizeDelta({1000.0f, 100.0f});
    shop->packSeparator->SetAnchoredPosition({0.0f, -1050.0f});
    // The warning has to be announced before the call that logs it.
    core::Log::ExpectMessage(core::LogLevel::Warning, "shop: no section 1");
    // The shop has no section for this panel, so it warns and falls back to the packs, while the
    // source given by the caller, 4, is still kept.
    shop->SwithShopPanel(Shop::PANEL_HARD, 4);
    EXPECT_EQ(shop->currentIndex, Shop::PANEL_PACKS);
    EXPECT_EQ(shop->source, 4);
    ui.Frame(3);
    EXPECT_NEAR(shop->packScroller->verticalNormalizedPosition(), 0.5f, 0.05f);
    // Closing resets the source to -1, so the next opening doesn't inherit where this one came
    // from.
    shop->OnClose();
    EXPECT_EQ(shop->source, -1);
}

// The tiles of both panels: each gold pack with its gold, its gem price, its picture and its
// promotion mark; each chest pack with its chest and its title's colour.
TEST_F(ShopTest, TheShopBuildsATileForEveryOfferOfBothPanels) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // With no threads allowed to the image manager, the checks look at which picture a tile asks
    // for, not at a loaded picture.
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    struct Case {
        const char* what;
        Value soft;
        Value packs;
        std::vector<std::string> goldTiles;  // "gold/gems/picture/promo"
        size_t packTiles;
    };
    // The colour text is read as red, green, blue and alpha, two hex digits each, so FF0000FF is
    // opaque red and must give (1, 0, 0, 1).
    const Value pack =
        Value::Table({{"type", 4}, {"currency", "hard"}, {"cost", 80}, {"color_text", "FF0000FF"}});
    // The picture number is the offer's place in the list plus one, so the third offer shows
    // SoftCurrencyPack3.png. An offer without "display_promo" counts as one without a promotion,
    // like the explicit false.
    const std::vector<Case> cases = {
        {"both lists",
         Value::List({Value::Table({{"soft", 500}, {"hard", 50}, {"display_promo", true}}),
                      Value::Table({{"soft", 1200}, {"hard", 100}, {"display_promo", false}}),
                      Value::Table({{"soft", 3000}, {"hard", 200}})}),
         Value::List({pack}),
         {"500/50/SoftCurrencyPack1.png/promo", "1200/100/SoftCurrencyPack2.png/-",
          "3000/200/SoftCurrencyPack3.png/-"},
         1},
        {"no gold offers", Value::List(), Value::List({pack}), {}, 1},
        {"no packs",
         Value::List({Value::Table({{"soft", 500}, {"hard", 50}})}),
         Value(),
         {"500/50/SoftCurrencyPack1.png/-"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::TablePtr lists = core::Table::Make();
        lists->Set("soft", c.soft);
        // A null leaves the "pack" key out, so the last case covers a missing list, whereas "no
        // gold offers" covers a list that is present but empty.
        if (!c.packs.IsNull()) {
            lists->Set("pack", c.packs);
        }
        ShopDatas::instance().LoadExternal(Value(lists));
        Shop* shop = Shop::Create(canvas->transform());
        shop->Init();
        std::vector<std::string> tiles;
        for (const auto& tile : shop->softItems) {
            // Joins what a tile shows into one string, so a mismatch prints the whole tile. A tile
            // that has no file name gives an empty part instead of failing on the access.
            tiles.push_back(tile->txtTitle->text() + "/" + tile->txtPrice->text() + "/" +
                            tile->image->GetFileName().value_or("") + "/" +
                            (tile->promoFlag->activeSelf() ? "promo" : "-"));
            EXPECT_EQ(tile->image->GetCategoryName(), "shop/soft_packs");
        }
        EXPECT_EQ(tiles, c.goldTiles);
        ASSERT_EQ(shop->packItems.size(), c.packTiles);
        for (const auto& tile : shop->packItems) {
            EXPECT_EQ(tile->image->GetCategoryName(), "shop/chest_packs/close");
            // The chest picture is chosen by the pack's type, here 4, and not by its place in the
            // list.
            EXPECT_EQ(tile->image->GetFileName(), std::optional<std::string>("Runes_pack_4.png"));
            EXPECT_EQ(tile->txtTitle->color, core::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
        // The frame lets the destruction take effect, so the next case starts without the old shop
        // on the canvas.
        engine::Object::Destroy(shop->gameObject());
        ui.Frame(1);
    }
}

TEST_F(ShopTest, AGoldTileAsksToConvertItsGemsAndTheShopStartsAtTheTop) {
    ShopDatas::instance().LoadExternal(
        Value::Table({{"soft", Value::List({Value::Table({{"soft", 500}, {"hard", 50}}),
                                            Value::Table({{"soft", 1200}, {"hard", 100}})})}}));
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    Shop* shop = Shop::Create(canvas->transform());
    // The content is made tall so that there is a distance to scroll and 0.3 differs from the top.
    shop->packScrollerContent->SetSizeDelta({1000.0f, 4000.0f});
    ui.Frame(1);
    shop->packScroller->SetVerticalNormalizedPosition(0.3f);
    shop->Init();
    // Init leaves the scroller where it is; the jump comes only at the end of the frame, so code
    // that reads the position right after Init still gets the old one.
    EXPECT_FLOAT_EQ(shop->packScroller->verticalNormalizedPosition(), 0.3f);
    ui.Frame(1);  // at the end of the frame: back to the top
    EXPECT_FLOAT_EQ(shop->packScroller->verticalNormalizedPosition(), 1.0f);

    // The second offer gives 1200 gold for 100 gems. The popup's amount is the price in gems, not
    // the gold received, and its image name carries no file extension.
    shop->softItems[1]->OnClick();
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupPurchaseGold*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageText->text(), "Convert 100 gems to 1200 gold");
    EXPECT_EQ(popup->imageName, "SoftCurrencyPack2");
    EXPECT_EQ(popup->amount, 100);
    EXPECT_EQ(popup->source, LaunchMenu::SHOP_PANEL);
}

}  // namespace
