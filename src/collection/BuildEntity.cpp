/*
 * Draws a card from two records: the player's own, kept in entityData (tier, quantity, new flag),
 * and the catalogue's (name, picture, cost, tiers). Init chooses between the owned and the
 * not-discovered look and then subscribes to the bus. The owned look is drawn by
 * InitEntityInCollectionOrDeck, which resets the card, calls the item or hero face and finishes
 * with the counter. Replacements, placements and counter refreshes return to that same method, so
 * the identity fields must be set before it runs. BuildMenu::instance may be null and is tested
 * before use.
 */
#include "collection/BuildEntity.h"

#include <algorithm>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "collection/BuildEntitySteps.h"
#include "collection/BuildMenu.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/widgets/WidgetSteps.h"

// The card's face: what it shows of its record and the catalogue, its place in the lists and
// the bus events that redraw it. The selection is in BuildEntitySelection.cpp, the placement
// in the deck in BuildEntityPlacement.cpp.

namespace {

using buildentity::SetAlpha;
using buildentity::Shown;

// The parent of a text label: its badge.
engine::GameObject* BadgeOf(const engine::Ref<engine::Text>& label) {
    // Gives null for an unset label or for one without a parent.
    if (!label || label->transform()->parent() == nullptr) {
        return nullptr;
    }
    return label->transform()->parent()->gameObject();
}

// Takes text instead of a number so that one pattern serves both a tier and the word for the
// highest tier: "LVL {0}" gives "LVL 3" or "LVL MAX".
std::string LevelText(const std::string& value) {
    return TextManager::Tr("_TXT_LEVEL_SHORT", "LVL {0}", {core::Value(value)});
}

}  // namespace

// Measures the quantity owned against what the next tier requires. With 5 owned and 20 required
// the text is "5 / 20" and the bar is a quarter full; with 25 owned the text is "25 / 20", the bar
// is full and the card is upgradable.
BuildEntity::Counter BuildEntity::CounterOf(const EntityDatas::EntityData& entity, int32_t tier,
                                            int32_t quantity) {
    Counter counter;
    const EntityDatas::EntityTier* next = entity.tiers.Find(tier + 1);
    // A next tier that has no entry counts as maxed too, because next is dereferenced below.
    if (entity.GetMaxTier() < tier + 1 || next == nullptr) {
        counter.maxed = true;
        counter.text = std::to_string(quantity);
        counter.fill = 1.0f;
        return counter;
    }
    const int32_t required = next->quantityRequired;
    counter.text = std::to_string(quantity) + " / " + std::to_string(required);
    // A requirement of 0 or less fills the bar and avoids the division; the clamp keeps a surplus
    // from pushing it past 1.
    counter.fill =
        required > 0
            ? std::clamp(static_cast<float>(quantity) / static_cast<float>(required), 0.0f, 1.0f)
            : 1.0f;
    counter.upgradable = quantity >= required;
    return counter;
}

// Can run again on a card already in use, as SetInCollection does to empty a deck slot. A slot
// above 0 marks a deck card, and 0 a card in one of the lists.
void BuildEntity::Init(int32_t id, EntityType entityType, int32_t slot, bool legendary) {
    type = entityType;
    entityID = id;
    isLegendaryHero = legendary;
    slotInDeck = slot;
    isInDeck = slot > 0;
    // The picture name and cost of a previous occupant must not survive; -1 stands for no cost
    // category.
    imageName.clear();
    costCategory = -1;
    entityData = EntityCollectionDatas::instance().GetEntityCollection(id);
    isPossessed = entityData != nullptr;
    // A deck slot takes the owned path even without a player's record, so an empty item slot with
    // id 0 ends up in ShowFace, which draws it as empty.
    if (isPossessed || isInDeck) {
        InitEntityInCollectionOrDeck(true, false);
    } else {
        InitEntityNotDiscoveredYet();
    }
    Subscribe();
}

// Safe to repeat, since the flags keep a listener from being added twice. The deck events have a
// flag of their own because a card may join the deck after its first subscription, through
// ReplaceCardBy.
void BuildEntity::Subscribe() {
    if (!subscribed_) {
        Messenger::AddListener(REFRESH_ENTITY_INFO, this, &BuildEntity::RefreshCounter);
        subscribed_ = true;
    }
    if (isInDeck && !subscribedDeck_) {
        Messenger::AddListener(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, this,
                               &BuildEntity::HighlightEntity);
        Messenger::AddListener(BuildMenu::PLACE_ITEM_IN_DECK, this, &BuildEntity::PlaceItemInDeck);
        subscribedDeck_ = true;
    }
}

void BuildEntity::Unsubscribe() {
    // The bus is emptied at scene changes: only what is still listed is removed.
    const auto& events = Messenger::eventTable();
    if (subscribed_ && events.count(REFRESH_ENTITY_INFO.name) != 0) {
        Messenger::RemoveListener(REFRESH_ENTITY_INFO, this, &BuildEntity::RefreshCounter);
    }
    if (subscribedDeck_) {
        if (events.count(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE.name) != 0) {
            Messenger::RemoveListener(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, this,
                                      &BuildEntity::HighlightEntity);
        }
        if (events.count(BuildMenu::PLACE_ITEM_IN_DECK.name) != 0) {
            Messenger::RemoveListener(BuildMenu::PLACE_ITEM_IN_DECK, this,
                                      &BuildEntity::PlaceItemInDeck);
        }
    }
    // Cleared even when the bus was already empty, so that a later Subscribe registers the card
    // again.
    subscribed_ = subscribedDeck_ = false;
}

// The bus and the menu's newEntities list both refer to this card, so it is taken out of both as
// it goes away.
void BuildEntity::OnDestroy() {
    StopWobble();
    Unsubscribe();
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        std::erase_if(menu->newEntities,
                      [this](const engine::Ref<BuildEntity>& e) { return e.get() == this; });
    }
}

// The cost badge belongs to items and the role badge to heroes; an empty card with id 0 shows
// neither.
void BuildEntity::ShowBadges(bool show) {
    ui::SetShown(BadgeOf(entityCostInGame), show && type == EntityType::ITEMS && entityID != 0);
    ui::SetShown(heroRole.get(), show && type == EntityType::HERO && entityID != 0);
}

// The card and the empty slot are opposites: exactly one of the two is asked to show. The slot's
// image follows through its alpha, 0 under a visible card and 1 otherwise.
void BuildEntity::SetVisible(bool isVisible) {
    ui::SetShown(cardGO.get(), isVisible);
    ui::SetShown(emptySlot.get(), !isVisible);
    SetAlpha(emptySlotImage.get(), isVisible ? 0.0f : 1.0f);
}

// The part of the face shared by items and heroes. A null entity turns the card into an empty slot
// with its button disabled and returns false, and the caller must then stop, as it has no record
// to read.
bool BuildEntity::ShowFace(const EntityDatas::EntityData* entity, bool setImageWithAsyncImage,
                           const std::string& picturePrefix, int32_t tier) {
    if (entity == nullptr) {
        if (button) {
            button->SetInteractable(false);
        }
        SetVisible(false);
        return false;
    }
    SetVisible(true);
    imageName = entity->image_name.value_or("");
    ui::SetShown(btnUse.get(), !isInDeck);
    ui::SetShown(btnMove.get(), isInDeck);
    // Counter refreshes pass false here, which leaves the picture already on the card alone.
    if (setImageWithAsyncImage && entityImage) {
        entityImage->SetImage("entity/icon", picturePrefix + imageName);
    }
    ui::SetLabel(entityLevel.get(), LevelText(std::to_string(tier)));
    return true;
}

// The cost category of a deck card comes from its slot, that of any other card from the item
// itself.
std::shared_ptr<EntityDatas::EntityData> BuildEntity::ShowItemFace(bool setImageWithAsyncImage,
                                                                   int32_t tier) {
    if (isInDeck) {
        // Done before the item is looked up, so that an empty slot also shows which cost category
        // it accepts. If the slot is not found, costCategory keeps its earlier value.
        if (const auto slot = PlayerEntityDeck::instance().GetItemSlot(slotInDeck)) {
            costCategory = slot->cost_category;
        }
        ui::SetLabel(slotCostInGame.get(), std::to_string(costCategory));
        ui::SetShown(BadgeOf(slotCostInGame), true);
    }
    const auto item = EntityItemDatas::instance().GetItem(entityID);
    // A true result proves that item is not null, which the lines after this test rely on.
    if (!ShowFace(entityID == 0 ? nullptr : item.get(), setImageWithAsyncImage, "", tier)) {
        return nullptr;
    }
    if (entityRarity) {
        entityRarity->gameObject()->SetActive(true);
        const std::string rarity = std::to_string(item->rarity);
        // Rarity 3 looks up "_TXT_RARITY_3_SHORT" and passes "3" as the second argument.
        entityRarity->SetText(TextManager::Tr("_TXT_RARITY_" + rarity + "_SHORT", rarity));
    }
    if (!isInDeck) {
        costCategory = item->cost;
    }
    ui::SetLabel(entityCostInGame.get(), std::to_string(costCategory));
    ui::SetShown(BadgeOf(entityCostInGame), true);
    return item;
}

// Heroes carry no cost category, so it is set to -1, and the rarity label is blanked and hidden.
// The role badge shows the tier.
std::shared_ptr<EntityDatas::EntityData> BuildEntity::ShowHeroFace(bool setImageWithAsyncImage,
                                                                   int32_t tier) {
    costCategory = -1;
    const auto hero = EntityHeroDatas::instance().GetHero(entityID);
    if (!ShowFace(hero.get(), setImageWithAsyncImage, "B_", tier)) {
        return nullptr;
    }
    if (entityRarity) {
        entityRarity->SetText("");
        entityRarity->gameObject()->SetActive(false);
    }
    ui::SetLabel(heroRoleTxt.get(), std::to_string(tier));
    ui::SetShown(heroRole.get(), true);
    return hero;
}

// With updateEntityData the player's record is read again first. The calls from Init,
// ReplaceCardBy, PlaceItemInDeck and RefreshCounter pass false because entityData is already set
// by then.
void BuildEntity::InitEntityInCollectionOrDeck(bool setImageWithAsyncImage, bool updateEntityData) {
    if (updateEntityData) {
        entityData = EntityCollectionDatas::instance().GetEntityCollection(entityID);
        isPossessed = entityData != nullptr;
    }
    BuildMenu* menu = BuildMenu::instance.get();
    // All badges go off first, since the card may have held the other type or may now be empty.
    // The face method then turns on the ones its type needs.
    ui::SetShown(BadgeOf(entityCostInGame), false);
    ui::SetShown(heroRole.get(), false);
    ui::SetShown(BadgeOf(slotCostInGame), false);
    ui::SetShown(entityCounterGO.get(), true);
    // This and the material reset below undo the not-discovered look, which hides the level and
    // greys the picture.
    if (entityLevel) {
        entityLevel->gameObject()->SetActive(true);
    }
    if (entityImage) {
        if (auto* raw = entityImage->Element()) {
            raw->material = nullptr;
        }
    }
    // The new mark moves from the player's record to the card. Clearing it in the record keeps the
    // next redraw from adding the card to newEntities a second time.
    if (entityData && entityData->isNew) {
        isNew = true;
        if (menu != nullptr) {
            menu->newEntities.emplace_back(this);
        }
        ui::SetShown(newEntityFeedBack.get(), true);
        entityData->isNew = false;
    }
    if (button) {
        button->SetInteractable(true);
    }
    // A deck card without a player's record is drawn as tier 1 with quantity 0.
    const int32_t tier = entityData ? entityData->tier : 1;
    const int32_t quantity = entityData ? entityData->quantity : 0;
    const std::shared_ptr<EntityDatas::EntityData> catalogue =
        type == EntityType::ITEMS ? ShowItemFace(setImageWithAsyncImage, tier)
                                  : ShowHeroFace(setImageWithAsyncImage, tier);
    // The face method has already drawn the empty slot, so there is no name or counter to fill in.
    if (!catalogue) {
        return;
    }
    ui::SetLabel(entityName.get(), catalogue->name.value_or(""));
    const Counter counter = CounterOf(*catalogue, tier, quantity);
    ui::SetLabel(entityCounter.get(), counter.text);
    if (entityCounterBar) {
        entityCounterBar->SetFillAmount(counter.fill);
        // Assigned on each redraw, null included, so the highlight disappears once the card is no
        // longer upgradable.
        entityCounterBar->material =
            counter.upgradable && menu != nullptr ? menu->upgradeMaterial : nullptr;
    }
    // Replaces the tier text written by ShowFace, so it has to come after the face is drawn.
    if (counter.maxed) {
        ui::SetLabel(entityLevel.get(), LevelText(TextManager::Tr("_TXT_MAX", "MAX")));
    }
    // Exactly one of the two buttons is asked to show. ShowInfo later reads the state of
    // btnUpgrade to name the activity it logs.
    ui::SetShown(btnInfo.get(), !counter.upgradable);
    ui::SetShown(btnUpgrade.get(), counter.upgradable);
    if (emptySlotImage) {
        emptySlotImage->raycastTarget = entityID != 0;
    }
}

// Draws a card the player does not own: picture in the menu's grey material, no level, counter or
// cost, and the league written under the rarity. The button stays interactable. An entity missing
// from the catalogue gives an empty name and leaves the picture unchanged.
void BuildEntity::InitEntityNotDiscoveredYet() {
    ui::SetShown(btnUse.get(), false);
    ui::SetShown(btnMove.get(), false);
    ui::SetShown(BadgeOf(entityCostInGame), false);
    ui::SetShown(heroRole.get(), false);
    ui::SetLabel(entityCounter.get(), "");
    ui::SetShown(entityCounterGO.get(), false);
    if (button) {
        button->SetInteractable(true);
    }
    costCategory = -1;
    SetVisible(true);
    if (entityImage) {
        if (auto* raw = entityImage->Element()) {
            const BuildMenu* menu = BuildMenu::instance.get();
            raw->material = menu != nullptr ? menu->grayScaleMaterial : nullptr;
        }
    }
    if (entityLevel) {
        entityLevel->gameObject()->SetActive(false);
    }
    std::shared_ptr<EntityDatas::EntityData> entity;
    std::string rarityText;
    std::string file;
    if (type == EntityType::ITEMS) {
        const auto item = EntityItemDatas::instance().GetItem(entityID);
        entity = item;
        const std::string rarity = item ? std::to_string(item->rarity) : "0";
        rarityText = TextManager::Tr("_TXT_RARITY_" + rarity, rarity);
        file = item ? item->image_name.value_or("") : "";
    } else {
        const auto hero = EntityHeroDatas::instance().GetHero(entityID);
        entity = hero;
        // A hero's rarity is taken from isLegendaryHero, 4 when set and 1 otherwise, whereas an
        // item's comes from its catalogue record.
        rarityText = isLegendaryHero ? TextManager::Tr("_TXT_RARITY_4", "4")
                                     : TextManager::Tr("_TXT_RARITY_1", "1");
        file = hero ? "B_" + hero->image_name.value_or("") : "";
    }
    imageName = file;
    ui::SetLabel(entityName.get(), entity ? entity->name.value_or("") : std::string());
    if (entityRarity) {
        entityRarity->gameObject()->SetActive(true);
        const std::string league =
            entity ? LeagueDatas::instance().GetLeagueName(entity->league_id) : std::string();
        // The rarity takes the first line, and the league name follows on a second line at text
        // size 26.
        entityRarity->SetText(rarityText + "\n<size=26>" + league + "</size>");
    }
    if (entityImage && !file.empty()) {
        entityImage->SetImage("entity/icon", file);
    }
}

// Takes over the identity and player's record of another card but uses the slot given, leaving the
// other card untouched. costCategory is not copied, as the face method works it out again for the
// new slot.
void BuildEntity::ReplaceCardBy(const BuildEntity& newEntity, int32_t slot, bool /*setImage*/) {
    entityID = newEntity.entityID;
    type = newEntity.type;
    isLegendaryHero = newEntity.isLegendaryHero;
    imageName = newEntity.imageName;
    entityData = newEntity.entityData;
    isPossessed = newEntity.isPossessed;
    slotInDeck = slot;
    isInDeck = slot > 0;
    // A card that has just become a deck card still lacks the deck listeners, and this adds them.
    Subscribe();
    if (entityID != 0) {
        SetVisible(true);
        // The picture is asked again of the cache (it holds the other card's already).
        InitEntityInCollectionOrDeck(true, false);
    } else {
        if (button) {
            button->SetInteractable(false);
        }
        SetVisible(false);
    }
}

// Puts a copy of this card into the collection list and returns it. A card from the deck then
// becomes an empty slot, while one from elsewhere is destroyed. Null means that there was no menu,
// no list or no new card, and in that case the deck has not been changed.
BuildEntity* BuildEntity::SetInCollection(bool wasInDeck) {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->collectionContents) {
        return nullptr;
    }
    StopWobble();
    highlighted = false;
    ui::SetShown(menu->collectionPanel.get(), true);
    BuildEntity* copy =
        menu->MakeCard(menu->collectionContents.get(), entityID, type, 0, isLegendaryHero);
    if (copy == nullptr) {
        return nullptr;
    }
    if (wasInDeck) {
        copy->SetVisible(false);  // until the moving card reaches it
        // Must run before Init, which overwrites entityID and slotInDeck.
        PlayerEntityDeck::instance().removeItemFromSlot(entityID, slotInDeck);
        const int32_t slot = slotInDeck;
        // Id 0 with the old slot keeps this object as a deck card, so it still hears
        // PLACE_ITEM_IN_DECK and can be filled again.
        Init(0, type, slot, isLegendaryHero);
        SetVisible(false);
    } else {
        // The copy is marked as new by hand, because the new flag in the player's record may
        // already have been cleared by an earlier drawing.
        ui::SetShown(copy->newEntityFeedBack.get(), true);
        copy->isNew = true;
        menu->newEntities.emplace_back(copy);
        engine::Destroy(gameObject());
    }
    return copy;
}

// The event reaches every subscribed deck card, and the test lets only an empty one with the
// matching slot number fill itself.
void BuildEntity::PlaceItemInDeck(int32_t idEntity, int32_t slot) {
    if (!isInDeck || entityID != 0 || slotInDeck != slot) {
        return;
    }
    type = EntityType::ITEMS;
    entityID = idEntity;
    imageName.clear();
    costCategory = -1;
    entityData = EntityCollectionDatas::instance().GetEntityCollection(idEntity);
    isPossessed = entityData != nullptr;
    InitEntityInCollectionOrDeck(true, false);
    SetVisible(true);
}

// Answers a broadcast meant for one entity, so other cards and empty slots ignore it. An owned
// card redraws its counter; one that has just been obtained moves into a free deck slot or into
// the collection.
void BuildEntity::RefreshCounter(int32_t idEntityToRefresh) {
    if (idEntityToRefresh != entityID || entityID == 0) {
        return;
    }
    BuildMenu* menu = BuildMenu::instance.get();
    // Also redraws in place when there is no menu to move the card within, or when this is the
    // card held in entitySelectedGO. The picture is not loaded again.
    if (isPossessed || menu == nullptr || menu->entitySelectedGO.get() == this) {
        InitEntityInCollectionOrDeck(false, false);
        return;
    }
    // A card the player has just obtained leaves the not-discovered list.
    entityData = EntityCollectionDatas::instance().GetEntityCollection(entityID);
    isPossessed = entityData != nullptr;
    if (!isPossessed) {
        return;
    }
    // This card is still in the list while it is counted, so a count of 1 means that the list is
    // about to become empty.
    if (BuildMenu::CardsOf(menu->notDiscoveredContents.get()).size() <= 1) {
        ui::SetShown(menu->notDiscoveredSeparator.get(), false);
        ui::SetShown(menu->notDiscoveredPanel.get(), false);
    }
    if (type == EntityType::ITEMS) {
        const auto item = EntityItemDatas::instance().GetItem(entityID);
        // A new item goes to the first empty slot of its own cost category: an item of cost 3
        // passes over an empty slot of category 2 and over slots already filled.
        for (const auto& slot : PlayerEntityDeck::instance().GetItemSlots()) {
            if (item && slot->itemID == 0 && slot->cost_category == item->cost) {
                // The deck is updated before the broadcast because the card that answers it reads
                // its slot back from PlayerEntityDeck. The return after it limits the item to one
                // slot.
                PlayerEntityDeck::instance().replaceItem(0, entityID, slot->slot, -1);
                Messenger::Broadcast(BuildMenu::PLACE_ITEM_IN_DECK, entityID, slot->slot);
                engine::Destroy(gameObject());
                return;
            }
        }
    }
    // Reached by heroes and by items without a free slot. The card becomes the menu's current
    // selection before the menu is called to carry on.
    ui::SetShown(menu->collectionSeparator.get(), true);
    ui::SetShown(menu->collectionPanel.get(), true);
    menu->currentEntitySelected = this;
    menu->RemoveCurrentEntityFromDeck(false);
}

engine::GameObject* BuildEntity::CostBadge() const {
    return BadgeOf(entityCostInGame);
}

void BuildEntity::ShowInfo() {
    // The tutorial is told first, even when the card is empty or no menu exists.
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnShowEntityInfo(this);
    }
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || entityID == 0) {
        return;
    }
    if (type == EntityType::ITEMS) {
        menu->ShowItemEntityInfo(entityID);
    } else {
        menu->ShowHeroInfo(entityID);
    }
    // Not being owned takes precedence, then a visible upgrade button decides between the other
    // two names.
    const char* activity = !isPossessed        ? "ShowEntityNotDiscoveredInfo"
                           : Shown(btnUpgrade) ? "ShowEntityUpgradableInfo"
                                               : "ShowEntityInfo";
    QGAnalytics::LogActivity(activity, core::Value(entityID));
}

// Binds text names to the handlers on top of those of Behaviour. The table is built on the first
// call and shared by all cards.
const engine::MethodTable& BuildEntity::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("OnEntityClick", &BuildEntity::OnEntityClick)
                                                 .Add("ShowInfo", &BuildEntity::ShowInfo)
                                                 .Add("UseSelected", &BuildEntity::UseSelected)
                                                 .Add("MoveSelected", &BuildEntity::MoveSelected);
    return table;
}

// Pairs the component and its fields with the text names by which the registry knows them. A
// further field that has to be reachable by name needs its own Member entry.
void BuildEntity::Register() {
    engine::ComponentRegistry::Register<BuildEntity>("BuildEntity")
        .Member("button", &BuildEntity::button)
        .Member("entityImage", &BuildEntity::entityImage)
        .Member("backgroundImage", &BuildEntity::backgroundImage)
        .Member("cardGO", &BuildEntity::cardGO)
        .Member("contentPanel", &BuildEntity::contentPanel)
        .Member("backfaceCard", &BuildEntity::backfaceCard)
        .Member("cardReplacedEffect", &BuildEntity::cardReplacedEffect)
        .Member("emptySlot", &BuildEntity::emptySlot)
        .Member("emptySlotImage", &BuildEntity::emptySlotImage)
        .Member("entityName", &BuildEntity::entityName)
        .Member("entityLevel", &BuildEntity::entityLevel)
        .Member("entityRarity", &BuildEntity::entityRarity)
        .Member("entityCounter", &BuildEntity::entityCounter)
        .Member("entityCounterGO", &BuildEntity::entityCounterGO)
        .Member("entityCounterBar", &BuildEntity::entityCounterBar)
        .Member("entityCostInGame", &BuildEntity::entityCostInGame)
        .Member("heroRole", &BuildEntity::heroRole)
        .Member("heroRoleTxt", &BuildEntity::heroRoleTxt)
        .Member("slotCostInGame", &BuildEntity::slotCostInGame)
        .Member("cardOutline", &BuildEntity::cardOutline)
        .Member("newEntityFeedBack", &BuildEntity::newEntityFeedBack)
        .Member("isSelectedPanel", &BuildEntity::isSelectedPanel)
        .Member("btnInfo", &BuildEntity::btnInfo)
        .Member("btnUpgrade", &BuildEntity::btnUpgrade)
        .Member("btnUse", &BuildEntity::btnUse)
        .Member("btnMove", &BuildEntity::btnMove);
}
