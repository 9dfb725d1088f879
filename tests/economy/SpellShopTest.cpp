/*
 * Buys spells through the spell shop screen and checks the counters, the total price, the wallet
 * and the command sent to the server. The fixture loads the limit per spell, the two spells and a
 * balance of 200 before it creates the screen. The tests then press the counters and read the
 * outgoing request back from the fake network, so the selection, the money spent and the data sent
 * are checked against each other.
 */
#include "economy/SpellShopMainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScreenFixture.h"
#include "data/CurrencyBalance.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "economy/PlayerWallets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using core::Value;

class SpellShopTest : public economytest::EconomyScreenFixture {
protected:
    // The order matters: the limit, the spells and the wallet are in place before the screen is
    // created, and one frame runs before a test touches its tiles.
    void SetUp() override {
        EconomyScreenFixture::SetUp();
        datatest::LoadDefines({{"MAX_COUNT_PER_SPELL", "number", 3}});
        PlayerSpellsDatas& spells = PlayerSpellsDatas::instance();
        spells.AddValue("31", Value::Table({{"id", 31},
                                            {"client_id", 0},
                                            {"cost", 30},
                                            {"name", "Haste"},
                                            {"description", "Faster"}}));
        spells.AddValue("32", Value::Table({{"id", 32},
                                            {"client_id", 1},
                                            {"cost", 50},
                                            {"name", "Shield"},
                                            {"description", "Safer"}}));
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT)->InitBalance(200);
        shop = SpellShopMainMenu::Create(canvas->transform());
        ui.Frame(1);
    }
    // Looks through the sent requests from the newest back and decodes the data of the first spell
    // purchase found. A null value means that no purchase was sent, which the tests use to show
    // that nothing went out.
    Value LastPurchase() const {
        for (auto it = fake->sent().rbegin(); it != fake->sent().rend(); ++it) {
            for (const auto& part : it->request.form.parts()) {
                if (part.name == "m" && part.text == "purchaseMultipleSpell") {
                    // Starts over from the first part, because the data may stand before or after
                    // the part that names the command.
                    for (const auto& p : it->request.form.parts()) {
                        if (p.name == "data") {
                            return nettest::Decode(std::string(p.data.begin(), p.data.end()));
                        }
                    }
                }
            }
        }
        return Value();
    }
    PlayerData* player = nullptr;
    SpellShopMainMenu* shop = nullptr;
};

TEST_F(SpellShopTest, TheSelectionTotalsItsCostsAndIsBoughtInOneCommand) {
    ASSERT_EQ(shop->spellItems.size(), 2u);
    shop->BuySelectedSpells();  // nothing chosen: nothing sent
    ui.Frame(2);
    EXPECT_TRUE(LastPurchase().IsNull());

    shop->IncrSpellCounter(0);
    shop->IncrSpellCounter(0);
    shop->IncrSpellCounter(1);
    // Two of the first spell and one of the second: 2 * 30 + 50 = 110.
    EXPECT_EQ(shop->totalPrice, 110);
    EXPECT_EQ(shop->spellItems[0]->txtCounter->text(), "2/3");
    EXPECT_TRUE(shop->buyArmed);
    shop->IncrSpellCounter(7);  // no such tile: nothing
    EXPECT_EQ(shop->totalPrice, 110);

    shop->BuySelectedSpells();
    ui.Frame(2);
    // The price leaves the wallet with the purchase: 200 - 110 = 90.
    EXPECT_EQ(PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_SOFT)->GetValidatedAmount(), 90);
    const Value sent = LastPurchase();
    ASSERT_TRUE(sent.IsTable());
    // The two lists run in parallel: spell 31 is bought twice and spell 32 once, each id being
    // listed once however many are bought.
    EXPECT_TRUE(core::DeepEquals(sent.AsTable()->Get("spells_id"), Value::List({31, 32})));
    EXPECT_TRUE(core::DeepEquals(sent.AsTable()->Get("count_spells"), Value::List({2, 1})));
    EXPECT_EQ(shop->totalPrice, 0);  // the selection starts over
    EXPECT_EQ(shop->spellPurchasedCounter, (std::vector<int32_t>{0, 0}));
}

TEST_F(SpellShopTest, ASpellStopsAtItsMaximumAndGoingBackToNoneRestoresTheTile) {
    // Five presses against a limit of 3: the last two must change neither the counter nor the
    // price, which stays at 3 * 50 = 150.
    for (int i = 0; i < 5; ++i) {
        shop->IncrSpellCounter(1);
    }
    EXPECT_EQ(shop->spellPurchasedCounter[1], 3);
    EXPECT_EQ(shop->totalPrice, 150);
    EXPECT_FALSE(shop->spellItems[1]->arrowPlus->interactable());
    // Four steps down from 3, one more than needed, so the counter has to stop at 0 and not go
    // negative.
    for (int i = 0; i < 4; ++i) {
        shop->DecrSpellCounter(1);
    }
    EXPECT_EQ(shop->spellPurchasedCounter[1], 0);
    EXPECT_EQ(shop->totalPrice, 0);
    EXPECT_FALSE(shop->buyArmed);
    EXPECT_EQ(shop->spellItems[1]->txtCounter->text(), "0");
    EXPECT_FALSE(shop->spellItems[1]->arrowMinus->interactable());
    EXPECT_TRUE(shop->spellItems[1]->arrowPlus->interactable());
    // A match at position 0 means that the text begins with these words: with nothing selected,
    // the general description is shown rather than that of the spell last touched.
    EXPECT_EQ(shop->descriptionText->text().rfind("Spells are in-game consumables", 0), 0u);
}

}  // namespace
