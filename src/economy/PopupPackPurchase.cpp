// The pop-up's purchase: a shop pack bought, a map chest's unlock started or paid with gems.
#include "app/bus/Messenger.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "data/CurrencyBalance.h"
#include "data/PlayerData.h"
#include "economy/ChestCommandResender.h"
#include "economy/MapChest.h"
#include "economy/PlayerWallets.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupPack.h"
#include "economy/ReplySuccess.h"
#include "economy/Shop.h"
#include "ui/popups/PopupManager.h"

namespace {

using HT = HashtableExtensions;

// Gives 0 while no game manager exists, so the requests below can still carry a "version" field.
int32_t AppVersion() {
    const GameManager* manager = GameManager::instance().get();
    return manager != nullptr ? manager->GetAppVersion() : 0;
}

// The player sees the general message. The server's "error" text is added for an admin, and then
// just when the reply is a table that holds "success"; a reply without that key, such as a bare
// transport error, adds nothing.
void ShowPackError(const core::Value& reply) {
    std::string message = TextManager::Tr(
        "_AN_ERROR_OCCURRED_POPUP_PACK_OPEN_CHEST_CONTENT",
        "Une erreur est survenue lors de l'ouverture de ce coffre veuillez réessayer plus tard");
    const PlayerData* player = PlayerData::instance().get();
    if (player && player->IsAdmin() && reply.IsTable() && HT::isSet(reply, "success")) {
        message += "\n Code d'erreur : \n  " + HT::getString(reply, "error").value_or("");
    }
    PopupAlert::Show(
        TextManager::Tr("_AN_ERROR_OCCURRED_POPUP_PACK_OPEN_CHEST_TITLE", "Erreur d'ouverture"),
        message);
}

}  // namespace

void PopupPack::OpenPack() {
    const int32_t price = Cost();
    const int32_t type =
        IsSoft() ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD;
    PlayerData* player = PlayerData::instance().get();
    const engine::Ref<PopupPack> self(this);
    // The callback handed to CheckCurrency runs OpenPack again from the start, so price and
    // currency are read afresh. It goes through the Ref and does nothing once the pop-up is gone.
    if (!player || !player->CheckCurrency(
                       price, type,
                       [self] {
                           if (PopupPack* p = self.get()) {
                               p->OpenPack();
                           }
                       },
                       Shop::PANEL_PACKS, true)) {
        Close();
        return;
    }
    // Both price panels and the close button go before the request leaves, so a second tap cannot
    // buy the pack again while the first reply is awaited.
    panelHard->gameObject()->SetActive(false);
    panelSoft->gameObject()->SetActive(false);
    closeButton->gameObject()->SetActive(false);
    const int32_t packType = HT::getInt(datas, "type");
    PopupChestOpenning::Show(packType, {}, {}, false);
    // Copied now because the reply may come after the pop-up is destroyed; the handler then has no
    // object to ask for its currency or cost.
    const bool soft = IsSoft();
    const int32_t cost = Cost();
    // Never resent: each purchase pays. Without a reply the resender ends it as a failure. The
    // outcome is applied whether or not this pop-up is still there.
    ChestCommandResender::Get().Send(
        "ChestGateway_openChest",
        core::Value::Table({{"type", packType}, {"version", AppVersion()}}),
        [self, soft, cost](const core::Value& reply) {
            if (PopupPack* p = self.get()) {
                p->Close();
            }
            ApplyPackOutcome(reply, soft, cost);
        },
        false);
}

// Ends a purchase as the handler in OpenPack does, but reads currency and cost from this pop-up
// instead of from values copied at sending.
void PopupPack::OpenPackCB(const core::Value& reply) {
    Close();
    ApplyPackOutcome(reply, IsSoft(), Cost());
}

// Uses its arguments and no member, since OpenPack's handler calls it even when the pop-up no
// longer exists. With a cost of 100, a success without "player" changes the wallet by -100, and
// one with "player" leaves it as it stands.
void PopupPack::ApplyPackOutcome(const core::Value& reply, bool soft, int32_t cost) {
    const bool ok = economy::Succeeded(reply);
    if (ok) {
        // A reply that carries the "player" section has set the wallet to the server's figure
        // already (sections reach their listeners first): taking the cost again would count it
        // twice.
        if (!HT::isSet(reply, "player")) {
            CurrencyBalance* wallet = PlayerWallets::Get(
                soft ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD);
            if (wallet) {
                wallet->ForceChangeBalance(-cost);
            }
        }
        return;
    }
    // OpenPack showed the opening pop-up before the answer was known, so a failure has to take it
    // back. The cast leaves a current pop-up of another kind alone, and the error is shown after
    // that.
    if (auto* opening = dynamic_cast<PopupChestOpenning*>(PopupManager::current().get())) {
        opening->CloseAfterFailure();
    }
    ShowPackError(reply);
}

void PopupPack::OnTimerClick() {
    const int32_t id = HT::getInt(datas, "id");
    // Listeners hear of the unlock before the server does, and the reply is ignored: the map
    // reacts to the tap without waiting for an answer.
    Messenger::Broadcast(MapChest::START_UNLOCK, id);
    ChestCommandResender::Get().Send("ChestGateway_activeChest", core::Value::Table({{"id", id}}),
                                     [](const core::Value&) {});
    Close();
}

void PopupPack::OnUnlockClick() {
    // A chest without "chest_type" counts as type 0, in the activity log as well as in the opening
    // pop-up.
    const int32_t type = HT::isSet(datas, "chest_type") ? HT::getInt(datas, "chest_type") : 0;
    QGAnalytics::LogActivity("Tuto_OnUnlockClick", core::Value(std::to_string(type)));
    const int32_t gems = UnlockPrice(*datas);
    PlayerData* player = PlayerData::instance().get();
    CurrencyBalance* wallet = PlayerWallets::Get(CurrencyBalance::TYPE_CURRENCY_HARD);
    // The order of these tests matters: the balance changes last, after the player and wallet are
    // known to exist and CheckCurrency has agreed. A price of 12 changes the wallet by -12; if
    // that change is refused, no request is sent.
    if (!player || !wallet ||
        !player->CheckCurrency(gems, CurrencyBalance::TYPE_CURRENCY_HARD, {}, Shop::PANEL_PACKS,
                               true) ||
        !wallet->ForceChangeBalance(-gems)) {
        Close();
        return;
    }
    PopupChestOpenning::Show(type, {}, {}, false);
    Close();
    // The gems have been taken by now and the reply is not read. The final false is the one a pack
    // purchase passes too, as this request also pays.
    ChestCommandResender::Get().Send(
        "ChestGateway_unlockChest",
        core::Value::Table({{"id", HT::getInt(datas, "id")}, {"version", AppVersion()}}),
        [](const core::Value&) {}, false);
}
