/*
 * Polls one player wallet, gold or gems by IsSoftCurrency, and copies its displayed and validated
 * amounts into two optional labels.
 */
#include "economy/CurrencyBalanceUI.h"

#include <string>

#include "economy/PlayerWallets.h"
#include "engine/scene/ComponentRegistry.h"

void CurrencyBalanceUI::Update() {
    const CurrencyBalance* balance = PlayerWallets::Get(
        IsSoftCurrency ? CurrencyBalance::TYPE_CURRENCY_SOFT : CurrencyBalance::TYPE_CURRENCY_HARD);
    // Without a wallet the labels keep the text they last had.
    if (balance == nullptr) {
        return;
    }
    if (currencyText) {
        currencyText->SetText(std::to_string(balance->GetDisplayedAmount()));
    }
    if (serverCurrencyText) {
        serverCurrencyText->SetText(std::to_string(balance->GetValidatedAmount()));
    }
}

void CurrencyBalanceUI::Register() {
    // The strings are the names the fields are registered under, separate from the C++ names.
    engine::ComponentRegistry::Register<CurrencyBalanceUI>("CurrencyBalanceUI")
        .Member("currencyText", &CurrencyBalanceUI::currencyText)
        .Member("serverCurrencyText", &CurrencyBalanceUI::serverCurrencyText)
        .Member("iconTransform", &CurrencyBalanceUI::iconTransform)
        .Member("IsSoftCurrency", &CurrencyBalanceUI::IsSoftCurrency);
}
