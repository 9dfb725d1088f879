/*
 * Checks that a balance counter follows the wallet its soft flag selects and keeps two amounts
 * apart: the displayed one and the server's. Both wallets are filled with different amounts, so a
 * counter reading the wrong one is noticed.
 */
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "economy/CurrencyBalanceUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using CurrencyBalanceUITest = testsupport::EngineFixture;

TEST_F(CurrencyBalanceUITest, EachCounterShowsItsOwnWalletsDisplayedAndServerAmounts) {
    PlayerData* player = datatest::MakePlayerData();
    // Builds a counter with its flag and both texts assigned by hand, which must be done before
    // Update writes to them.
    auto counter = [](bool soft) {
        CurrencyBalanceUI* ui =
            engine::GameObject::Create(soft ? "Gold" : "Gems")->AddComponent<CurrencyBalanceUI>();
        ui->IsSoftCurrency = soft;
        ui->currencyText = engine::GameObject::Create("Shown")->AddComponent<engine::Text>();
        ui->serverCurrencyText = engine::GameObject::Create("Server")->AddComponent<engine::Text>();
        return ui;
    };
    CurrencyBalanceUI* gold = counter(true);
    CurrencyBalanceUI* gems = counter(false);
    // Updated by hand: the player data's start (which needs its defines) plays no part here.
    auto frame = [&] {
        gold->Update();
        gems->Update();
    };
    player->GetSoftCurrencyBalance().InitBalance(100);
    player->GetHardCurrencyBalance().InitBalance(7);
    // The transaction counts in the server amount at once, 100 + 50 = 150, while the displayed
    // amount stays at 100 until DisplayInBalance is called on it.
    const auto coin = player->GetSoftCurrencyBalance().CreateTransaction(50, false);
    frame();
    EXPECT_EQ(gold->currencyText->text(), "100");  // the coin is still flying
    EXPECT_EQ(gold->serverCurrencyText->text(), "150");
    EXPECT_EQ(gems->currencyText->text(), "7");
    EXPECT_EQ(gems->serverCurrencyText->text(), "7");
    coin->DisplayInBalance();
    frame();
    EXPECT_EQ(gold->currencyText->text(), "150");
}

}  // namespace
