#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What the hero and item details panels share: the card counter, the upgrade and use buttons
// with the price, the upgrade's payment and local update, and closing.
class CardDetails : public engine::Behaviour {
public:
    // The figures of an upgrade that went through (payment made, command sent, collection
    // updated).
    struct Upgrade {
        int32_t oldTier = 0;
        int32_t newTier = 0;
        int32_t oldQuantity = 0;
        int32_t newQuantity = 0;
        int32_t oldRequired = 0;
        int32_t nextRequired = 0;  // 0 at the top tier
    };

    // The upgrade up to its local effects: nothing at the top tier or without the copies; the
    // gold checked (the conversion pop-up retries with `retry`) and debited before
    // "PlayerEntityCollectionGateway_incrementEntityTier" {"entity_id"} is sent; then the
    // collection record is raised, the screen's selected card redrawn and the card's copies
    // announced (BuildEntity::REFRESH_ENTITY_INFO).
    static std::optional<Upgrade> UpgradeCard(int32_t entityID, std::function<void()> retry);

    // The back key: the deck list again, this panel hidden.
    void CloseWithBackButton();
    // The panel's own close: its back entry popped and run.
    virtual void Close();

    // ---- Scene settings ----
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtCounter;
    engine::Ref<engine::Image> counterImage;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Text> txtBtnUpgrade;
    engine::Ref<engine::GameObject> priceContent;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgPrice;
    engine::Ref<engine::Button> btnUse;
    engine::Ref<engine::Text> txtBtnUse;

protected:
    // Counter, price and the upgrade and use buttons for the card and the player's record of it
    // (none: not owned). `inDeck`: the use button moves the card instead.
    void UpdateCardControls(const EntityDatas::EntityData& entity,
                            const EntityCollectionDatas::EntityCollectionData* record, bool inDeck);
    virtual void OnClickButtonUpgrade() = 0;
    // The name with the owned level: name + " - LEVEL {0}".
    static std::string NameWithLevel(const std::string& name, int32_t tier);

private:
    // The upgrade button and the next tier's price for a card with `quantity` copies: grey with
    // the "Not enough cards" alert until the copies reach the next tier's requirement.
    void ShowUpgradeOffer(const EntityDatas::EntityTier& next, int32_t quantity, bool upgradable);
};
