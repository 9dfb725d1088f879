/*
 * Looks after the player's cards: one command raises a card's tier for copies and gold, the other
 * marks a card as seen. Both go through OwnedCard first, which refuses an entity the rules do not
 * know or the player does not have. The upgrade checks tier and copies before it debits gold, and
 * changes the card last.
 */
#include "server/commands/CommandHelpers.h"
#include "server/commands/Commands.h"

namespace server {

namespace {

CardRecord OwnedCard(CommandContext& c, int32_t entityId) {
    if (!c.rules().Entity(entityId)) {
        Refuse("Unknown entity: " + std::to_string(entityId));
    }
    auto card = c.store().collection().Find(c.playerId(), entityId);
    if (!card) {
        Refuse("Entity not owned: " + std::to_string(entityId));
    }
    return *card;
}

Reply IncrementTier(CommandContext& c) {
    const int32_t entityId = c.Id("entity_id");
    const CardRecord card = OwnedCard(c, entityId);
    const std::vector<TierRule>& tiers = c.rules().Entity(entityId)->tiers;
    if (card.tier >= static_cast<int32_t>(tiers.size())) {
        Refuse("Maximum tier reached");
    }
    // At tier 1, index 1 holds the rule for tier 2.
    const TierRule& next = tiers[static_cast<size_t>(card.tier)];  // tier records are 1-based
    if (card.quantity < next.numberRequired) {
        Refuse("Not enough cards");
    }
    if (!c.store().players().ChangeCurrencies(c.playerId(), -next.cost, 0)) {
        Refuse("Not enough gold");
    }
    c.store().collection().Upgrade(c.playerId(), entityId, next.numberRequired);
    c.PushPlayer();
    // The quantity comes from the card as read before the upgrade, so the copies used are
    // subtracted here.
    return Reply::Data(DataTable({{"entity_id", entityId},
                                  {"tier", next.tier},
                                  {"quantity", card.quantity - next.numberRequired}}));
}

}  // namespace

void RegisterCollectionCommands(Gateway& gateway) {
    gateway.Register("PlayerEntityCollectionGateway", "incrementEntityTier", IncrementTier);
    gateway.Register("PlayerEntityCollectionGateway", "setEntityAsSeen", [](CommandContext& c) {
        const int32_t entityId = c.Id("entity_id");
        OwnedCard(c, entityId);
        c.store().collection().MarkSeen(c.playerId(), entityId);
        return Reply::Data();
    });
}

}  // namespace server
