// The deck's hero and item slots, and buying gold with gems.

#include <cmath>
#include <optional>

#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

// Highest slot number a command may name, for heroes and items alike. Slots count from 1.
constexpr int32_t kSlots = 4;
// The most gold one conversion may buy: far above any price, far below the wallet's range.
constexpr int32_t kMaxGoldWanted = 10'000'000;

// Checks a card before the deck is touched: it must exist, be of the wanted kind and be in the
// caller's collection. A card of the other kind is refused as unknown. The code relies on Refuse
// not returning, since the pointer is dereferenced right after.
const EntityRule& OwnedOfKind(CommandContext& c, int32_t entityId, bool hero) {
    const EntityRule* entity = c.rules().Entity(entityId);
    if (!entity || entity->hero != hero) {
        Refuse(std::string(hero ? "Unknown hero: " : "Unknown item: ") + std::to_string(entityId));
    }
    if (!c.store().collection().Find(c.playerId(), entityId)) {
        Refuse("Entity not owned: " + std::to_string(entityId));
    }
    return *entity;
}

// A working copy of the hero or the item half of the deck. The pointers handed out point into the
// vector, so it must not grow while one is in use, and a change counts only once SetDeckSlot has
// stored it.
struct DeckSide {
    std::vector<DeckSlotRecord> slots;  // by slot
    DeckSlotRecord* At(int32_t slot) {
        for (DeckSlotRecord& s : slots) {
            if (s.slot == slot) {
                return &s;
            }
        }
        return nullptr;
    }
    // An emptied slot holds entity 0, so asking for 0 would find an empty slot rather than a card.
    DeckSlotRecord* Holding(int32_t entityId) {
        for (DeckSlotRecord& s : slots) {
            if (s.entityId == entityId) {
                return &s;
            }
        }
        return nullptr;
    }
};

DeckSide SideOf(ProgressStore& progress, int32_t playerId, bool hero) {
    DeckSide side;
    for (const DeckSlotRecord& slot : progress.Deck(playerId)) {
        if (slot.hero == hero) {
            side.slots.push_back(slot);
        }
    }
    return side;
}

// Puts the card into the target slot; when it already sits in another slot the two slots
// exchange their contents.
void Place(ProgressStore& progress, int32_t playerId, DeckSide& side, DeckSlotRecord& target,
           int32_t entityId) {
    // The source slot must take the target's card before that is overwritten. With hero 7 in slot
    // 1 and hero 9 in slot 3, placing 9 in slot 1 stores 7 in slot 3, then 9 in slot 1. If the
    // target is empty the source becomes empty, so the card simply moves and never sits in two
    // slots.
    if (DeckSlotRecord* source = side.Holding(entityId); source && source != &target) {
        source->entityId = target.entityId;
        progress.SetDeckSlot(playerId, *source);
    }
    target.entityId = entityId;
    progress.SetDeckSlot(playerId, target);
}

Reply ReplaceHero(CommandContext& c) {
    const int32_t heroId = c.Id("hero_id");
    const int32_t slot = c.Int("target_hero_slot", 1, kSlots);
    OwnedOfKind(c, heroId, true);
    ProgressStore progress(c.store().database());
    DeckSide side = SideOf(progress, c.playerId(), true);
    DeckSlotRecord* target = side.At(slot);
    // A number within the range may still have no slot in this account's deck; slots are changed
    // here, not created.
    if (!target) {
        Refuse("No hero slot " + std::to_string(slot));
    }
    Place(progress, c.playerId(), side, *target, heroId);
    return Reply::Data();
}

Reply ReplaceItem(CommandContext& c) {
    const int32_t itemId = c.Id("item_id");
    // Unlike for heroes, 0 is accepted: it takes the item out of the deck.
    const int32_t slot = c.Int("target_item_slot", 0, kSlots);
    const EntityRule& item = OwnedOfKind(c, itemId, false);
    ProgressStore progress(c.store().database());
    DeckSide side = SideOf(progress, c.playerId(), false);
    DeckSlotRecord* source = side.Holding(itemId);
    if (slot == 0) {  // out of the deck
        if (!source) {
            Refuse("Item not in the deck: " + std::to_string(itemId));
        }
        source->entityId = 0;
        progress.SetDeckSlot(c.playerId(), *source);
        return Reply::Data();
    }
    DeckSlotRecord* target = side.At(slot);
    if (!target) {
        Refuse("No item slot " + std::to_string(slot));
    }
    // The category belongs to the slot and stays with it: Place exchanges only the entity ids.
    if (target->costCategory != item.cost) {
        Refuse("Wrong cost category for slot " + std::to_string(slot));
    }
    // An exchange sends the target's item to the source slot: it must fit there too.
    if (source && source != target && target->entityId != 0) {
        const EntityRule* other = c.rules().Entity(target->entityId);
        if (!other || other->cost != source->costCategory) {
            Refuse("Wrong cost category for slot " + std::to_string(source->slot));
        }
    }
    Place(progress, c.playerId(), side, *target, itemId);
    return Reply::Data();
}

void Convert(CommandContext& c, int32_t gold, int32_t gems) {
    // Both currencies go through a single call, so gold is not added apart from the gems being
    // taken. The player is pushed only after it has succeeded.
    if (!c.store().players().ChangeCurrencies(c.playerId(), gold, -gems)) {
        Refuse("Not enough gems");
    }
    c.PushPlayer();
}

// {"amount": the gem price of one of the shop's gold packs}.
Reply ConvertHardToSoft(CommandContext& c) {
    const int32_t gems = c.Id("amount");
    // The client names only the price; the gold comes from the content's offer. If two packs cost
    // the same, the first one listed is sold.
    for (const GoldOffer& offer : c.rules().goldOffers) {
        if (offer.hard == gems) {
            Convert(c, offer.soft, gems);
            return Reply::Data(DataTable({{"soft", offer.soft}, {"hard", gems}}));
        }
    }
    Refuse("No gold pack costs " + std::to_string(gems) + " gems");
}

// {"amount": the gold wanted}, priced at the ratio rounded up, as the client shows it.
Reply ConvertHardToSoftRatio(CommandContext& c) {
    const int32_t gold = c.Int("amount", 1, kMaxGoldWanted);
    // The price is worked out here from the wanted gold, so the client cannot set it.
    const int32_t gems = GemsForGold(c.rules().softToHardRatio, gold);
    Convert(c, gold, gems);
    return Reply::Data(DataTable({{"soft", gold}, {"hard", gems}}));
}

}  // namespace

int32_t GemsForGold(float ratio, int32_t gold) {
    // Rounds up, so a fraction of a gem costs a whole one: at a ratio of 0.25, 8 gold cost 2 gems
    // and 10 gold cost 3. A float holds whole numbers exactly up to 16777216, which covers the
    // largest amount the command accepts.
    return static_cast<int32_t>(std::ceil(ratio * static_cast<float>(gold)));
}

void RegisterDeckCommands(Gateway& gateway) {
    gateway.Register("PlayerEntityDeckGateway", "replaceHero", ReplaceHero);
    gateway.Register("PlayerEntityDeckGateway", "replaceItem", ReplaceItem);
    gateway.Register("PlayerGateway", "convertHardToSoft", ConvertHardToSoft);
    gateway.Register("PlayerGateway", "convertHardToSoftRatio", ConvertHardToSoftRatio);
}

}  // namespace server
