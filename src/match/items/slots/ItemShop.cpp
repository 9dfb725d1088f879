/*
 * Works out offers and prices from the slots' tables and counters, and takes gold after the checks
 * that can refuse a purchase. A purchase first pays, then raises the counter or level that sets
 * the next price, then stores the choice through OnCloseShop. The slots themselves are not touched
 * here; the stored choice waits there for the turn change.
 */
#include "match/items/slots/ItemShop.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "match/api/GameConstants.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Resources_Manager.h"

namespace ItemShop {
namespace {
constexpr const char* kLog = "items";

bool Offered(int32_t slot, int32_t itemID) {
    // None is a valid pick for any slot: it empties the slot.
    if (itemID == -1) {
        return true;
    }
    const std::vector<int32_t> offer = Offer(slot);
    return std::find(offer.begin(), offer.end(), itemID) != offer.end();
}

bool Pay(int32_t price) {
    Resources_Manager* resources = Resources_Manager::instance.get();
    // A price of 0 succeeds even without a resource manager, so a match without shop prices can
    // still change items.
    if (price <= 0) {
        return true;
    }
    if (resources == nullptr || Gold() < price) {
        return false;
    }
    resources->RemoveGold(price);
    return true;
}
}  // namespace

std::vector<int32_t> Offer(int32_t slot) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < Player_Items::kItemCount; ++id) {
        if (Player_Items::ITEMS_TYPES[static_cast<size_t>(id)] == slot) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<int32_t> CurrentChoice(const Player_Items& items) {
    std::vector<int32_t> choice = items.GetNextActiveItemIDs();
    if (choice.empty()) {
        choice = items.GetActivateItemIDs(Player_Items::LocalSide());
    }
    // Padded to one id per slot because choices are compared as whole vectors: a shorter one would
    // count as changed and be charged.
    choice.resize(Player_Items::kSlotCount, -1);
    return choice;
}

int32_t ChoicePrice(const Player_Items& items, const std::vector<int32_t>& choice) {
    return choice == CurrentChoice(items) ? 0 : items.GetNextKeysCost();
}

bool Confirm(Player_Items& items, const std::vector<int32_t>& choice) {
    if (choice.size() != static_cast<size_t>(Player_Items::kSlotCount)) {
        return false;
    }
    for (int32_t slot = 0; slot < Player_Items::kSlotCount; ++slot) {
        if (!Offered(slot, choice[static_cast<size_t>(slot)])) {
            core::Log::Warning(kLog, "item " + std::to_string(choice[static_cast<size_t>(slot)]) +
                                         " is not offered for slot " + std::to_string(slot));
            return false;
        }
    }
    if (choice == CurrentChoice(items)) {
        // Nothing changes: the kept items take the shop's level at the next own turn.
        items.OnCloseShop(choice);
        return true;
    }
    if (!Pay(items.GetNextKeysCost())) {
        return false;
    }
    // Raised after the payment, since GetNextKeysCost reads this counter: raising it first would
    // charge the price of the following opening.
    items.IncrementShopOpenedCounter();
    items.OnCloseShop(choice);
    return true;
}

bool BuyUpgrade(Player_Items& items) {
    // The level is tested first because the upgrade cost reads 0 at the top, which Pay would
    // accept.
    if (items.GetCurrentUpgrade() >= Player_Items::kMaxUpgrade ||
        !Pay(items.GetNextUpgradeCost())) {
        return false;
    }
    items.UpgradeShop();
    // The side's items take the new level at its next own turn, choice or none.
    items.OnCloseShop(CurrentChoice(items));
    return true;
}

int32_t Gold() {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) : 0;
}

}  // namespace ItemShop
