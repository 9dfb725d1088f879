/*
 * Runs one item shop visit: it tries the next shop level first, then edits a local copy of the
 * item choice and confirms it as a whole. Players below the power threshold leave before any draw.
 */
#include "match/computer/PlayerAIItems.h"

#include <vector>

#include "match/items/slots/ItemShop.h"
#include "match/items/slots/Player_Items.h"

void PlayerAIItems::Run(Player_Items& items, int32_t power, int32_t useItemsPower) {
    if (power < useItemsPower) {
        return;
    }
    if (items.GetCurrentUpgrade() < Player_Items::kMaxUpgrade &&
        ItemShop::Gold() >= items.GetNextUpgradeCost()) {
        ItemShop::BuyUpgrade(items);
    }
    const std::vector<int32_t> start = ItemShop::CurrentChoice(items);
    std::vector<int32_t> choice = start;
    // Records whether the slots were all taken at the start, so a visit that fills a slot does not
    // also swap one.
    bool full = true;
    for (int32_t slot = 0; slot < Player_Items::kSlotCount; ++slot) {
        int32_t& id = choice[static_cast<size_t>(slot)];
        if (id == -1) {
            full = false;
            const std::vector<int32_t> offer = ItemShop::Offer(slot);
            id = offer[static_cast<size_t>(random.Range(0, static_cast<int>(offer.size())))];
        }
    }
    if (full && kSwapChance > 0 && random.Range(0, kSwapChance) == 0) {
        const int32_t slot = random.Range(0, Player_Items::kSlotCount);
        const std::vector<int32_t> offer = ItemShop::Offer(slot);
        // Another item of the slot: one of the other offers.
        int32_t& id = choice[static_cast<size_t>(slot)];
        // A step of 1 to size - 1 cannot return to the same index: with 4 offers, index 3 and step
        // 2 give (3 + 2) % 4 = 1.
        const int step = random.Range(1, static_cast<int>(offer.size()));
        for (size_t i = 0; i < offer.size(); ++i) {
            if (offer[i] == id) {
                id = offer[(i + static_cast<size_t>(step)) % offer.size()];
                break;
            }
        }
    }
    // Gold is read again, after any upgrade; if it falls short of the price, no slot changes.
    if (choice != start && ItemShop::Gold() >= ItemShop::ChoicePrice(items, choice)) {
        ItemShop::Confirm(items, choice);
    }
}
