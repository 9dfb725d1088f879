#pragma once

#include <cstdint>
#include <vector>

class Player_Items;

// The item shop's rules, shared by the shop window of the match HUD and the computer player:
// what it offers for each slot, what a choice costs and how it is paid. The shop is paid in the
// match's gold of the side playing on this device: a choice that changes the side's items costs
// the price of a shop opening (Player_Items::GetNextKeysCost, which rises with each paid opening),
// one that keeps them is free; each level of the shop costs its upgrade price. The choice itself
// waits in the slots until the side's next own turn starts.
namespace ItemShop {

// The items offered for a slot: the three items of that slot's type, in id order.
std::vector<int32_t> Offer(int32_t slot);

// The choice the shop starts from: the side's pending choice, else the items its slots hold.
std::vector<int32_t> CurrentChoice(const Player_Items& items);

// What confirming the choice costs: 0 when it keeps the items the shop starts from.
int32_t ChoicePrice(const Player_Items& items, const std::vector<int32_t>& choice);

// Pays for the choice and hands it to the slots (one id per slot, -1 for none). False, with
// nothing paid or changed, when the gold does not cover it or the choice is not one id per slot
// among the offers.
bool Confirm(Player_Items& items, const std::vector<int32_t>& choice);

// Buys the shop's next level; false (nothing paid) at the top level or without the gold. The
// items the side keeps take the new level at its next own turn.
bool BuyUpgrade(Player_Items& items);

// The gold the shop spends (the side playing on this device).
int32_t Gold();

}  // namespace ItemShop
