#pragma once

#include <cstdint>

#include "core/Random.h"

class Player_Items;

// The computer player's visit to the item shop, once a turn of its own side's shop: it fills
// every empty slot with an item the shop offers for it, now and then swaps one slot's item for
// another of the same slot, and buys the shop's next level when its gold covers the price. It
// plays through the shop's own rules (ItemShop), as a person's window does, so the choice waits
// for the side's next own turn and is paid like a person's. Weaker players (below the power
// from which purchases are made) never visit it.
struct PlayerAIItems {
    // One visit to the shop of the side playing on this device.
    void Run(Player_Items& items, int32_t power, int32_t useItemsPower);

    // Its own draws, apart from the computer player's aim and power purchases, so that what it
    // picks does not move their draws.
    core::Random random;

    // One chance in this many, each visit, of swapping one slot's item.
    static constexpr int kSwapChance = 4;
};
