/*
 * Finds the wallet of a currency through the player data, which may be absent.
 */
#include "economy/PlayerWallets.h"

#include "data/PlayerData.h"

CurrencyBalance* PlayerWallets::Get(int32_t currencyType) {
    PlayerData* player = PlayerData::instance().get();
    return player != nullptr ? player->GetCurrencyBalance(currencyType) : nullptr;
}
