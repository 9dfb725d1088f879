// The shipped client restarted in full from its loaded lobby: the boot scene loaded again over
// the lobby (as skipping the tutorial does) and the lobby's own restart after a maintenance
// message. Each comes back to a working lobby, with no error logged and nothing of the first
// lobby left listening.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "app/shell/GameManager.h"
#include "core/Value.h"
#include "data/CurrencyBalance.h"
#include "economy/Shop.h"
#include "engine/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "lobby/MainMenu.h"
#include "lobby/ShippedLobbyFixture.h"
#include "net/ConnectManager.h"

namespace {

class FullRestartTest : public lobbytest::ShippedLobbyFixture {
protected:
    static std::size_t CurrencyListeners() {
        const auto& table = Messenger::eventTable();
        const auto it = table.find(CurrencyBalance::ON_CURRENCY_CHANGE.name);
        return it == table.end() || !it->second.listeners ? 0 : it->second.listeners->Count();
    }
    // Frames until the lobby that replaces `old` has loaded and shows (`old` gone, the new one
    // loaded, the start scene shown).
    bool PumpToNewLobby(const engine::Ref<MainMenu>& old) {
        return PumpUntil([&] {
            const App* app = App::Instance.get();
            return !old && app != nullptr && app->IsReady() && app->isDone && MainMenu::instance &&
                   MainMenu::instance->IsLoaded();
        });
    }
};

TEST_F(FullRestartTest, EachFullRestartFromTheLobbyReachesTheLobbyAgain) {
    const auto account = server_->CreateAccount("restarter");
    ASSERT_TRUE(BootToLobby(account.token));
    // A currency change reaches the shop's tiles (and whatever else shows a price).
    Messenger::Broadcast(CurrencyBalance::ON_CURRENCY_CHANGE);
    const std::size_t listening = CurrencyListeners();
    ASSERT_GT(listening, 0u);

    struct Restart {
        const char* what;
        std::function<void()> start;
    };
    const std::vector<Restart> restarts = {
        {"the boot scene loaded again, as after skipping the tutorial",
         [] {
             GameManager* manager = GameManager::instance().get();
             ASSERT_NE(manager, nullptr);
             manager->SetConnected(false);
             manager->connectManager->gameServicesConnection = true;
             engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
         }},
        {"the lobby's restart after a maintenance message",
         [] {
             core::TablePtr flags = core::Table::Make();
             flags->Set("mainmenu", true);
             MainMenu::instance->OnMaintenance(core::Value(flags));
         }},
    };
    for (const Restart& restart : restarts) {
        SCOPED_TRACE(restart.what);
        const engine::Ref<MainMenu> old = MainMenu::instance;
        const engine::Ref<Shop> oldShop = old->shop;
        ASSERT_TRUE(oldShop);
        restart.start();
        ASSERT_TRUE(PumpToNewLobby(old));
        EXPECT_FALSE(oldShop) << "the first lobby's shop is gone";

        // The new lobby's tiles show their prices from the account's wallet, and a currency
        // change reaches the new listeners alone.
        const Shop* shop = MainMenu::instance->shop.get();
        ASSERT_NE(shop, nullptr);
        ASSERT_FALSE(shop->packItems.empty());
        EXPECT_EQ(shop->packItems[0]->txtPrice->text(), "150");
        ASSERT_FALSE(shop->softItems.empty());
        ASSERT_TRUE(shop->softItems[0]);
        EXPECT_FALSE(shop->softItems[0]->txtPrice->text().empty());
        Messenger::Broadcast(CurrencyBalance::ON_CURRENCY_CHANGE);
        EXPECT_EQ(CurrencyListeners(), listening);
    }
}

}  // namespace
