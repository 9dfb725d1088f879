#pragma once

#include <cstdint>

#include "data/CurrencyBalance.h"

// The player's two wallets, for code that credits or debits them outside a screen.
class PlayerWallets {
public:
    // The player data's wallet of that currency type (CurrencyBalance::TYPE_CURRENCY_*), or
    // null when there is no player data or the type is unknown.
    static CurrencyBalance* Get(int32_t currencyType);
};
