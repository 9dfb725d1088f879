// The end of a season as the player meets it: the first lobby of a later season shows the
// league pop-up with his final league and its reward, which the server granted and the wallet
// shows once the pop-up is closed.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/CurrencyBalance.h"
#include "data/PlayerData.h"
#include "economy/PopupLeagueProcess.h"
#include "lobby/LobbyLinksRecorders.h"
#include "lobby/ShippedLobbyFixture.h"
#include "lobby/api/LobbyLinks.h"
#include "server/storage/LobbyStore.h"
#include "server/storage/Storage.h"
#include "ui/popups/PopupManager.h"

namespace {

// The season now, as the server counts them: months since January 1970, UTC.
int32_t SeasonNow() {
    using namespace std::chrono;
    const year_month_day date(floor<days>(system_clock::now()));
    return (int32_t(date.year()) - 1970) * 12 + int32_t(unsigned(date.month())) - 1;
}

class SeasonEndTest : public lobbytest::ShippedLobbyFixture {};

TEST_F(SeasonEndTest, TheFirstLobbyOfANewSeasonShowsTheLeagueAndCreditsItsRewardWhenClosed) {
    LobbyLinks::SetCurrent(std::make_shared<lobbytest::ShippedLobbyLinksBut>());
    const auto account = server_->CreateAccount("veteran");
    // Last told his league (Wood) in the season before this one.
    const int64_t goldBefore = Store([&](server::Storage& s) {
        server::LobbyStore lobby(s.database());
        lobby.SetReportedLeague(account.id, 6);
        lobby.SetReportedSeason(account.id, SeasonNow() - 1);
        return s.players().Find(account.id)->softCurrency;
    });
    ASSERT_TRUE(BootToLobby(account.token, [] {
        return dynamic_cast<PopupLeagueProcess*>(PopupManager::current().get()) != nullptr;
    }));
    auto* popup = dynamic_cast<PopupLeagueProcess*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetMessage().find("League Wood"), std::string::npos) << popup->GetMessage();
    // Granted with the report, once.
    EXPECT_EQ(Store([&](server::Storage& s) { return s.players().Find(account.id)->softCurrency; }),
              goldBefore + 100);
    const int32_t shown = PlayerData::instance()->GetSoftCurrencyBalance().GetDisplayedAmount();
    popup->Close(true);  // as its close button does
    ASSERT_TRUE(PumpUntil([&] {
        return PlayerData::instance()->GetSoftCurrencyBalance().GetDisplayedAmount() == shown + 100;
    }));
    EXPECT_EQ(PlayerData::instance()->GetSoftCurrencyBalance().GetValidatedAmount(),
              goldBefore + 100);
}

}  // namespace
