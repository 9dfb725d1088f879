// Prices against the wallets, and the player-spell commands.

#include <string>

#include "app/pictures/Palette.h"
#include "app/pictures/SpriteManager.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerSpellsDatas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/QGateway.h"
#include "ui/popups/PopupConfirm.h"

namespace {

constexpr const char* kLog = "data";

// Replies to the spell commands are not read.
void Send(const std::string& command, core::Value arguments) {
    QGateway::ExecuteWithCallback(command, std::move(arguments),
                                  Ostrel::RemoteCallback([](const core::Value&) {}));
}

}  // namespace

// Either widget may be null and is then left out. The number is written even when the wallet or
// the palette cannot be found; only the colouring needs both.
void PlayerData::SetCurrencyPrice(int32_t price, int32_t typeCurrency, engine::Text* txtPrice,
                                  engine::Image* imgCurrency) {
    CurrencyBalance* wallet = GetCurrencyBalance(typeCurrency);
    if (txtPrice) {
        txtPrice->SetText(std::to_string(price));
        const engine::Ref<GameManager> manager = GameManager::instance();
        const Palette* palette = manager ? manager->palette.get() : nullptr;
        if (palette && wallet) {
            // A validated amount equal to the price is enough, as in CheckCurrency: with a price
            // of 100, a wallet of 99 shows red and one of 100 keeps the colour of its currency.
            txtPrice->color = wallet->validatedAmount < price ? palette->Red
                              : typeCurrency == CurrencyBalance::TYPE_CURRENCY_SOFT
                                  ? palette->Yellow
                                  : palette->Purple;
        }
    }
    if (imgCurrency) {
        // Only the soft type is tested, so any other type value gets the hard currency's sprite.
        imgCurrency->sprite = typeCurrency == CurrencyBalance::TYPE_CURRENCY_SOFT
                                  ? SpriteManager::getSoftCurrencySprite()
                                  : SpriteManager::getHardCurrencySprite();
    }
}

// Returns true only when the wallet covers the price, and debits nothing. A soft shortfall is
// announced through news().goldLacking, a hard one by a pop-up; callback and source serve the soft
// case alone and are dropped in the others.
bool PlayerData::CheckCurrency(int32_t price, int32_t typeCurrency, std::function<void()> callback,
                               int32_t source, bool showPopup) {
    CurrencyBalance* wallet = GetCurrencyBalance(typeCurrency);
    if (!wallet) {
        core::Log::Error(kLog,
                         "PlayerData: no wallet of currency type " + std::to_string(typeCurrency));
        return false;
    }
    if (wallet->validatedAmount >= price) {
        return true;
    }
    // Every caller asks for the pop-up; the flag is kept for their sake.
    (void)showPopup;
    if (typeCurrency == CurrencyBalance::TYPE_CURRENCY_SOFT) {
        // The subtraction is done in 64 bits because a negative balance could overflow 32: a price
        // of 2,000,000,000 against -1,000,000,000 lacks 3,000,000,000, which is capped at
        // INT32_MAX.
        const int32_t missing = static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(price) - wallet->validatedAmount, INT32_MAX));
        Callback<> converted;
        // An empty function is not wrapped, so the listeners receive a default Callback rather
        // than one that would throw when called.
        if (callback) {
            converted = Callback<>(std::move(callback));
        }
        news().goldLacking.Invoke(missing, source, converted);
        return false;
    }
    // The current screens are looked up when the button is pressed, not captured here, since they
    // may be uninstalled while the pop-up is open.
    PopupConfirm::Show(
        TextManager::Tr("_NOT_ENOUGH_HARD", "Not enough gems!"),
        TextManager::Tr("_NOT_ENOUGH_HARD_STORE",
                        "You do not have enough gems. You can purchase at the store!"),
        TextManager::Tr("_GOTO_STORE", "Go to store"), "", Callback<>([] {
            if (PlayerDataScreens* screens = PlayerDataScreens::Current()) {
                screens->OpenGemsShop();
            }
        }),
        {}, false);
    return false;
}

// The client id only serves to find the record: the gateway is sent the record's own id. No wallet
// or spell count is touched here.
void PlayerData::OnSpellPurchase(int32_t spellClientID) {
    const auto spell = PlayerSpellsDatas::instance().GetSpellByClientId(spellClientID);
    if (!spell) {
        core::Log::Error(
            kLog, "PlayerData: no player spell of client id " + std::to_string(spellClientID));
        return;
    }
    QGAnalytics::LogEvent("SpellPurchase", "spell_purchase_" + spell->name.value_or(""), 1, 0);
    Send("PlayerGateway_purchaseSpell", core::Value::Table({{"spell_id", spell->id}}));
}

// The two lists are parallel: spellsCount[i] is the quantity of spellsID[i]. The ids are looked up
// with GetPlayerSpell, not by client id, and are sent unchanged.
void PlayerData::OnMultipleSpellPurchase(const std::vector<int32_t>& spellsID,
                                         const std::vector<int32_t>& spellsCount) {
    // Tested before the first event is logged, so a mismatch has no partial effect and the loop
    // can index both lists with i.
    if (spellsID.size() != spellsCount.size()) {
        core::Log::Error(kLog, "PlayerData: spell purchase lists of different lengths");
        return;
    }
    core::Value ids = core::Value::List();
    core::Value counts = core::Value::List();
    for (size_t i = 0; i < spellsID.size(); ++i) {
        const auto spell = PlayerSpellsDatas::instance().GetPlayerSpell(spellsID[i]);
        // An id without a record is still sent; its number replaces the name in the event, so an
        // unknown 12 is logged as "spell_purchase_12".
        const std::string name = spell ? spell->name.value_or("") : std::to_string(spellsID[i]);
        QGAnalytics::LogEvent("SpellPurchase", "spell_purchase_" + name, spellsCount[i], 0);
        ids.AsList()->Add(spellsID[i]);
        counts.AsList()->Add(spellsCount[i]);
    }
    Send("PlayerGateway_purchaseMultipleSpell",
         core::Value::Table({{"spells_id", ids}, {"count_spells", counts}}));
}

void PlayerData::OnSpellUse(int32_t spellClientID) {
    const auto spell = PlayerSpellsDatas::instance().GetSpellByClientId(spellClientID);
    if (!spell) {
        core::Log::Error(
            kLog, "PlayerData: no player spell of client id " + std::to_string(spellClientID));
        return;
    }
    // Uses share the first argument with purchases; the "spell_use_" prefix is what tells them
    // apart.
    QGAnalytics::LogEvent("SpellPurchase", "spell_use_" + spell->name.value_or(""), 1, 0);
    Send("PlayerGateway_useSpell", core::Value::Table({{"spell_id", spell->id}}));
}
