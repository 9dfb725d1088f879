#include "collection/BuildEntity.h"

#include <algorithm>
#include <functional>

#include "app/bus/Messenger.h"
#include "app/pictures/AsyncImage.h"
#include "app/pools/QGSoundManager.h"
#include "app/services/QGAnalytics.h"
#include "app/texts/TextManager.h"
#include "collection/BuildMenu.h"
#include "core/Quaternion.h"
#include "core/Random.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/LeagueDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/api/LobbyBadges.h"
#include "net/PlayerEntityCollectionGateway.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image != nullptr) {
        image->color.a = alpha;
    }
}

// The parent of a text label: its badge.
engine::GameObject* BadgeOf(const engine::Ref<engine::Text>& label) {
    if (!label || label->transform()->parent() == nullptr) {
        return nullptr;
    }
    return label->transform()->parent()->gameObject();
}

std::string LevelText(const std::string& value) {
    return TextManager::Tr("_TXT_LEVEL_SHORT", "LVL {0}", {core::Value(value)});
}

// A change over `seconds` of game time, interpolated per frame: apply(t) with t from 0 (at
// once) to 1 (the last frame); it stops early when apply says false. A sliver of slack keeps
// the float sum of the frames' times from adding a frame. A lambda that captures anything with
// a destructor is passed as a named function, never as a temporary of the co_await expression
// (g++ 12 destroys those twice).
engine::Routine Over(float seconds, std::function<bool(float)> apply) {
    float elapsed = 0.0f;
    while (true) {
        const float t = seconds <= 0.0f || elapsed >= seconds - 1e-4f ? 1.0f : elapsed / seconds;
        if (!apply(t) || t >= 1.0f) {
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

core::Vector2 SizeOf(const engine::Transform* t) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    return rect != nullptr ? engine::RectTransformUtility::GetSize(*rect) : core::Vector2{};
}

// A copy of a card under the screen, at the card's place, size and scale 1.
BuildEntity* CopyUnderScreen(BuildMenu& menu, const BuildEntity& card, int32_t slot) {
    BuildEntity* copy =
        menu.MakeCard(menu.gameObject(), card.entityID, card.type, slot, card.isLegendaryHero);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
    const core::Vector2 size = SizeOf(card.transform());
    if (rect != nullptr && size.x > 0.0f && size.y > 0.0f) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->transform()->SetPosition(card.transform()->position());
    return copy;
}

}  // namespace

BuildEntity::Counter BuildEntity::CounterOf(const EntityDatas::EntityData& entity, int32_t tier,
                                            int32_t quantity) {
    Counter counter;
    const EntityDatas::EntityTier* next = entity.tiers.Find(tier + 1);
    if (entity.GetMaxTier() < tier + 1 || next == nullptr) {
        counter.maxed = true;
        counter.text = std::to_string(quantity);
        counter.fill = 1.0f;
        return counter;
    }
    const int32_t required = next->quantityRequired;
    counter.text = std::to_string(quantity) + " / " + std::to_string(required);
    counter.fill =
        required > 0
            ? std::clamp(static_cast<float>(quantity) / static_cast<float>(required), 0.0f, 1.0f)
            : 1.0f;
    counter.upgradable = quantity >= required;
    return counter;
}

void BuildEntity::Init(int32_t id, EntityType entityType, int32_t slot, bool legendary) {
    type = entityType;
    entityID = id;
    isLegendaryHero = legendary;
    slotInDeck = slot;
    isInDeck = slot > 0;
    imageName.clear();
    costCategory = -1;
    entityData = EntityCollectionDatas::instance().GetEntityCollection(id);
    isPossessed = entityData != nullptr;
    if (isPossessed || isInDeck) {
        InitEntityInCollectionOrDeck(true, false);
    } else {
        InitEntityNotDiscoveredYet();
    }
    Subscribe();
}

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
    subscribed_ = subscribedDeck_ = false;
}

void BuildEntity::OnDestroy() {
    StopWobble();
    Unsubscribe();
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        std::erase_if(menu->newEntities,
                      [this](const engine::Ref<BuildEntity>& e) { return e.get() == this; });
    }
}

void BuildEntity::ShowBadges(bool show) {
    ui::SetShown(BadgeOf(entityCostInGame), show && type == EntityType::ITEMS && entityID != 0);
    ui::SetShown(heroRole.get(), show && type == EntityType::HERO && entityID != 0);
}

void BuildEntity::SetVisible(bool isVisible) {
    ui::SetShown(cardGO.get(), isVisible);
    ui::SetShown(emptySlot.get(), !isVisible);
    SetAlpha(emptySlotImage.get(), isVisible ? 0.0f : 1.0f);
}

void BuildEntity::InitEntityInCollectionOrDeck(bool setImageWithAsyncImage, bool updateEntityData) {
    if (updateEntityData) {
        entityData = EntityCollectionDatas::instance().GetEntityCollection(entityID);
        isPossessed = entityData != nullptr;
    }
    BuildMenu* menu = BuildMenu::instance.get();
    ui::SetShown(BadgeOf(entityCostInGame), false);
    ui::SetShown(heroRole.get(), false);
    ui::SetShown(BadgeOf(slotCostInGame), false);
    ui::SetShown(entityCounterGO.get(), true);
    if (entityLevel) {
        entityLevel->gameObject()->SetActive(true);
    }
    if (entityImage) {
        if (auto* raw = entityImage->Element()) {
            raw->material = nullptr;
        }
    }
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
    const int32_t tier = entityData ? entityData->tier : 1;
    const int32_t quantity = entityData ? entityData->quantity : 0;
    std::shared_ptr<EntityDatas::EntityData> catalogue;
    if (type == EntityType::ITEMS) {
        if (isInDeck) {
            if (const auto slot = PlayerEntityDeck::instance().GetItemSlot(slotInDeck)) {
                costCategory = slot->cost_category;
            }
            ui::SetLabel(slotCostInGame.get(), std::to_string(costCategory));
            ui::SetShown(BadgeOf(slotCostInGame), true);
        }
        const auto item = EntityItemDatas::instance().GetItem(entityID);
        if (entityID == 0 || !item) {
            if (button) {
                button->SetInteractable(false);
            }
            SetVisible(false);
            return;
        }
        catalogue = item;
        SetVisible(true);
        imageName = item->image_name.value_or("");
        ui::SetShown(btnUse.get(), !isInDeck);
        ui::SetShown(btnMove.get(), isInDeck);
        if (setImageWithAsyncImage && entityImage) {
            entityImage->SetImage("entity/icon", imageName);
        }
        ui::SetLabel(entityLevel.get(), LevelText(std::to_string(tier)));
        if (entityRarity) {
            entityRarity->gameObject()->SetActive(true);
            const std::string rarity = std::to_string(item->rarity);
            entityRarity->SetText(TextManager::Tr("_TXT_RARITY_" + rarity + "_SHORT", rarity));
        }
        if (!isInDeck) {
            costCategory = item->cost;
        }
        ui::SetLabel(entityCostInGame.get(), std::to_string(costCategory));
        ui::SetShown(BadgeOf(entityCostInGame), true);
    } else {
        costCategory = -1;
        const auto hero = EntityHeroDatas::instance().GetHero(entityID);
        if (!hero) {
            if (button) {
                button->SetInteractable(false);
            }
            SetVisible(false);
            return;
        }
        catalogue = hero;
        SetVisible(true);
        imageName = hero->image_name.value_or("");
        ui::SetShown(btnUse.get(), !isInDeck);
        ui::SetShown(btnMove.get(), isInDeck);
        if (setImageWithAsyncImage && entityImage) {
            entityImage->SetImage("entity/icon", "B_" + imageName);
        }
        ui::SetLabel(entityLevel.get(), LevelText(std::to_string(tier)));
        if (entityRarity) {
            entityRarity->SetText("");
            entityRarity->gameObject()->SetActive(false);
        }
        ui::SetLabel(heroRoleTxt.get(), std::to_string(tier));
        ui::SetShown(heroRole.get(), true);
    }
    ui::SetLabel(entityName.get(), catalogue->name.value_or(""));
    const Counter counter = CounterOf(*catalogue, tier, quantity);
    ui::SetLabel(entityCounter.get(), counter.text);
    if (entityCounterBar) {
        entityCounterBar->SetFillAmount(counter.fill);
        entityCounterBar->material =
            counter.upgradable && menu != nullptr ? menu->upgradeMaterial : nullptr;
    }
    if (counter.maxed) {
        ui::SetLabel(entityLevel.get(), LevelText(TextManager::Tr("_TXT_MAX", "MAX")));
    }
    ui::SetShown(btnInfo.get(), !counter.upgradable);
    ui::SetShown(btnUpgrade.get(), counter.upgradable);
    if (emptySlotImage) {
        emptySlotImage->raycastTarget = entityID != 0;
    }
}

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
        entityRarity->SetText(rarityText + "\n<size=26>" + league + "</size>");
    }
    if (entityImage && !file.empty()) {
        entityImage->SetImage("entity/icon", file);
    }
}

void BuildEntity::ReplaceCardBy(const BuildEntity& newEntity, int32_t slot, bool /*setImage*/) {
    entityID = newEntity.entityID;
    type = newEntity.type;
    isLegendaryHero = newEntity.isLegendaryHero;
    imageName = newEntity.imageName;
    entityData = newEntity.entityData;
    isPossessed = newEntity.isPossessed;
    slotInDeck = slot;
    isInDeck = slot > 0;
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
        PlayerEntityDeck::instance().removeItemFromSlot(entityID, slotInDeck);
        const int32_t slot = slotInDeck;
        Init(0, type, slot, isLegendaryHero);
        SetVisible(false);
    } else {
        ui::SetShown(copy->newEntityFeedBack.get(), true);
        copy->isNew = true;
        menu->newEntities.emplace_back(copy);
        engine::Destroy(gameObject());
    }
    return copy;
}

void BuildEntity::HighlightEntity(EntityType typeToHighlight, bool highlight, int32_t cost) {
    StopWobble();
    BuildMenu* menu = BuildMenu::instance.get();
    if (!isInDeck ||
        (menu != nullptr && (menu->entitySelectedGO.get() == this ||
                             menu->currentEntitySelectedToUseInBattleDeck.get() == this))) {
        return;
    }
    if (highlight && typeToHighlight == type && cost == costCategory) {
        highlighted = true;
        ui::SetShown(cardOutline.get(), true);
        if (button) {
            button->SetInteractable(true);
        }
        if (emptySlotImage) {
            emptySlotImage->raycastTarget = true;
        }
        if (menu != nullptr && menu->isActiveAndEnabled()) {
            highlightRoutine = menu->StartCoroutine(HighlightEntityRoutine());
        }
        return;
    }
    highlighted = false;
    transform()->SetLocalRotation(core::Quaternion::identity());
    ui::SetShown(cardOutline.get(), false);
    if (entityID == 0) {
        if (button) {
            button->SetInteractable(false);
        }
        if (emptySlotImage) {
            emptySlotImage->raycastTarget = false;
        }
    }
}

void BuildEntity::StopWobble() {
    if (!highlightRoutine) {
        return;
    }
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        menu->StopCoroutine(highlightRoutine);
    }
    highlightRoutine = {};
}

engine::Routine BuildEntity::TurnRoutine(engine::Ref<BuildEntity> card, float from, float to) {
    float elapsed = 0.0f;
    while (BuildEntity* c = card.get()) {
        const float t = std::min(elapsed / WOBBLE_SECONDS, 1.0f);
        c->transform()->SetLocalRotation(
            core::Quaternion::Euler(0.0f, 0.0f, from + (to - from) * t));
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine BuildEntity::HighlightEntityRoutine() {
    // The routine runs on the screen: the card may go first.
    const engine::Ref<BuildEntity> self(this);
    const auto waiting = [] {
        const BuildMenu* menu = BuildMenu::instance.get();
        return menu != nullptr && menu->isEditingDeck && !menu->hasChooseACardToReplace;
    };
    const auto pause = [] {
        return engine::WaitForSecondsRealtime(core::Random::Visual().Range(0.01f, 0.05f));
    };
    while (self && waiting()) {
        co_await pause();
        co_await TurnRoutine(self, 0.0f, WOBBLE_DEGREES);
        co_await pause();
        co_await TurnRoutine(self, WOBBLE_DEGREES, 0.0f);
        co_await pause();
        co_await TurnRoutine(self, 0.0f, -WOBBLE_DEGREES);
    }
    if (BuildEntity* card = self.get()) {
        card->transform()->SetLocalRotation(core::Quaternion::identity());
    }
}

void BuildEntity::ShowSelectedPanel() {
    ui::SetShown(isSelectedPanel.get(), true);
    if (isActiveAndEnabled()) {
        StartCoroutine(PulseRoutine());
    }
}

engine::Routine BuildEntity::ScaleRoutine(float from, float to) {
    float elapsed = 0.0f;
    while (true) {
        const float t = std::min(elapsed / PULSE_SECONDS, 1.0f);
        const float k = from + (to - from) * t;
        transform()->SetLocalScale({k, k, transform()->localScale().z});
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine BuildEntity::PulseRoutine() {
    co_await ScaleRoutine(1.0f, PULSE_SCALE);
    co_await ScaleRoutine(PULSE_SCALE, 1.0f);
}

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

void BuildEntity::RefreshCounter(int32_t idEntityToRefresh) {
    if (idEntityToRefresh != entityID || entityID == 0) {
        return;
    }
    BuildMenu* menu = BuildMenu::instance.get();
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
    if (BuildMenu::CardsOf(menu->notDiscoveredContents.get()).size() <= 1) {
        ui::SetShown(menu->notDiscoveredSeparator.get(), false);
        ui::SetShown(menu->notDiscoveredPanel.get(), false);
    }
    if (type == EntityType::ITEMS) {
        const auto item = EntityItemDatas::instance().GetItem(entityID);
        for (const auto& slot : PlayerEntityDeck::instance().GetItemSlots()) {
            if (item && slot->itemID == 0 && slot->cost_category == item->cost) {
                PlayerEntityDeck::instance().replaceItem(0, entityID, slot->slot, -1);
                Messenger::Broadcast(BuildMenu::PLACE_ITEM_IN_DECK, entityID, slot->slot);
                engine::Destroy(gameObject());
                return;
            }
        }
    }
    ui::SetShown(menu->collectionSeparator.get(), true);
    ui::SetShown(menu->collectionPanel.get(), true);
    menu->currentEntitySelected = this;
    menu->RemoveCurrentEntityFromDeck(false);
}

void BuildEntity::OnEntityClick() {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr) {
        return;
    }
    if (menu->isEditingDeck) {
        BuildEntity* moving = menu->currentEntitySelectedToUseInBattleDeck.get();
        if (moving == nullptr || menu->hasChooseACardToReplace || !isInDeck ||
            menu->entitySelectedGO.get() == this) {
            return;
        }
        menu->hasChooseACardToReplace = true;
        if (moving->entityID != entityID && moving->type == type &&
            moving->costCategory == costCategory) {
            const EntityType movingType = moving->type;
            placementRoutine_ =
                StartCoroutine(moving->isInDeck ? SwitchCardInDeck() : PlaceCardInDeck());
            Messenger::Broadcast(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, movingType, false,
                                 costCategory);
        } else {
            menu->FinishReplaceCard(true);
        }
        return;
    }
    if (BuildEntity* selected = menu->currentEntitySelected.get()) {
        const bool same = selected->entityID == entityID;
        menu->UnselectCurrentEntity(false);
        if (same) {
            return;
        }
    }
    if (!isPossessed) {
        ShowInfo();
        return;
    }
    if (Shown(newEntityFeedBack)) {
        newEntityFeedBack->SetActive(false);
        std::erase_if(menu->newEntities,
                      [this](const engine::Ref<BuildEntity>& e) { return e.get() == this; });
        PlayerEntityCollectionGateway::SetEntityAsSeen(entityID, {});
        if (LobbyBadges* badges = LobbyBadges::Current()) {
            badges->DecrNbNewEntityNotifValue();
        }
    }
    menu->currentEntitySelected = this;
    // Partly out of view: the list brings the card in.
    if (menu->buildListScroll && menu->buildListScroll->content) {
        const engine::ScrollRect& scroll = *menu->buildListScroll;
        engine::RectTransform* view =
            scroll.viewport ? scroll.viewport.get()
                            : dynamic_cast<engine::RectTransform*>(scroll.transform());
        if (view != nullptr) {
            const float reach = SizeOf(transform()).y / 1.75f;
            const float centre = view->InverseTransformPoint(transform()->position()).y;
            const core::Rect visible = engine::RectTransformUtility::GetRect(*view);
            if (centre + reach > visible.y + visible.height || centre - reach < visible.y) {
                MakeBuildMenuScrollToEntity(SCROLL_TO_CARD_SECONDS);
            }
        }
    }
    ShowBadges(false);
    if (BuildEntity* overlay = menu->entitySelectedGO.get()) {
        overlay->Init(entityID, type, slotInDeck, isLegendaryHero);
        overlay->transform()->SetParent(transform(), false);
        overlay->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        overlay->gameObject()->SetActive(true);
        overlay->ShowSelectedPanel();
    }
    if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
        tutorial->OnSelectCardInBuild(this, menu->entitySelectedGO.get());
    }
}

void BuildEntity::UseSelected() {
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        menu->OnClickButtonUse();
    }
}

void BuildEntity::MoveSelected() {
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        menu->OnClickButtonMove();
    }
}

namespace {

// Use and move: a copy of the selected card flies to the waiting point while the player chooses
// a deck slot.
void StartPlacement(BuildEntity& card, bool move) {
    BuildMenu* menu = BuildMenu::instance.get();
    // One moving card at a time: a second press while one waits or flies does nothing.
    if (menu == nullptr || menu->placingCard || menu->currentEntitySelectedToUseInBattleDeck) {
        return;
    }
    BuildEntity* moving = CopyUnderScreen(*menu, card, card.slotInDeck);
    if (moving == nullptr) {
        return;
    }
    moving->costCategory = card.costCategory;
    ui::SetShown(moving->isSelectedPanel.get(), true);
    for (auto* b : {moving->btnInfo.get(), moving->btnUpgrade.get(), moving->btnUse.get(),
                    moving->btnMove.get()}) {
        ui::SetShown(b, false);
    }
    menu->currentEntitySelectedToUseInBattleDeck = moving;
    ui::SetShown(card.isSelectedPanel.get(), false);
    card.SetVisible(false);
    card.ShowBadges(true);
    if (BuildEntity* overlay = menu->entitySelectedGO.get()) {
        overlay->gameObject()->SetActive(false);
        overlay->transform()->SetParent(menu->transform(), false);
    }
    menu->isEditingDeck = true;
    menu->hasChooseACardToReplace = false;
    const core::Vector3 waiting = menu->useHeroEntityPosition
                                      ? menu->useHeroEntityPosition->transform()->position()
                                      : moving->transform()->position();
    moving->FlyTo(waiting, BuildEntity::FLIGHT_SECONDS, false);
    menu->StartScroll(1.0f, BuildEntity::FLIGHT_SECONDS);
    const bool expand = move && card.type == EntityType::ITEMS;
    if (card.isActiveAndEnabled()) {
        card.StartCoroutine(card.ShowDeckAfterDelay(BuildEntity::FLIGHT_SECONDS, expand));
    } else {
        menu->ShowDeckOnly(true, expand);
        Messenger::Broadcast(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, card.type, true,
                             card.costCategory);
    }
}

void PlaySound(const char* name) {
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->Play(name);
    }
}

}  // namespace

void BuildEntity::OnClickBtnUse() {
    StartPlacement(*this, false);
}

void BuildEntity::OnClickBtnMove() {
    StartPlacement(*this, true);
}

engine::Coroutine BuildEntity::FlyTo(const core::Vector3& finalPos, float time,
                                     bool destroyOnDone) {
    if (flight_) {
        StopCoroutine(flight_);
    }
    flight_ = isActiveAndEnabled() ? StartCoroutine(MoveTo(finalPos, time, destroyOnDone))
                                   : engine::Coroutine();
    return flight_;
}

engine::Routine BuildEntity::MoveTo(core::Vector3 finalPos, float time, bool destroyOnDone) {
    // Also awaited by a deck card's placement: this card may go first.
    const engine::Ref<BuildEntity> self(this);
    const core::Vector3 start = transform()->position();
    // Named, not a temporary of the co_await expression: g++ 12 destroys such a temporary
    // twice, and this one holds a handle.
    const std::function<bool(float)> step = [self, start, finalPos](float t) {
        BuildEntity* card = self.get();
        if (card != nullptr) {
            card->transform()->SetPosition(core::Vector3::Lerp(start, finalPos, t));
        }
        return card != nullptr;
    };
    co_await Over(time, step);
    BuildEntity* card = self.get();
    if (card == nullptr) {
        co_return;
    }
    card->transform()->SetPosition(finalPos);
    if (!destroyOnDone) {
        co_return;
    }
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        if (BuildEntity* selected = menu->currentEntitySelected.get()) {
            selected->SetVisible(true);
        }
        menu->UnselectEntitySelected();
        menu->isEditingDeck = false;
        if (menu->currentEntitySelectedToUseInBattleDeck.get() == card) {
            menu->currentEntitySelectedToUseInBattleDeck.reset();
        }
    }
    engine::Destroy(card->gameObject());
}

engine::Routine BuildEntity::ShowDeckAfterDelay(float delay, bool expandCollectionSeparator) {
    const BuildMenu* start = BuildMenu::instance.get();
    const engine::Ref<BuildEntity> moving = start != nullptr
                                                ? start->currentEntitySelectedToUseInBattleDeck
                                                : engine::Ref<BuildEntity>();
    co_await engine::WaitForSecondsRealtime(delay);
    BuildMenu* menu = BuildMenu::instance.get();
    // A choice made during the flight: the deck view and the highlights are not wanted any more.
    if (menu == nullptr || !moving || menu->currentEntitySelectedToUseInBattleDeck != moving ||
        !menu->isEditingDeck || menu->hasChooseACardToReplace) {
        co_return;
    }
    menu->ShowDeckOnly(true, expandCollectionSeparator);
    Messenger::Broadcast(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, moving->type, true, costCategory);
}

void BuildEntity::MakeBuildMenuScrollToEntity(float timeToScroll) {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->buildListScroll || !menu->buildListScroll->content) {
        return;
    }
    const engine::ScrollRect& scroll = *menu->buildListScroll;
    engine::RectTransform* content = scroll.content.get();
    const engine::Transform* view =
        scroll.viewport ? static_cast<const engine::Transform*>(scroll.viewport.get())
                        : scroll.transform();
    const float y = content->InverseTransformPoint(transform()->position()).y;
    const float h = SizeOf(transform()).y;
    const float hView = SizeOf(view).y;
    const float hContent = SizeOf(content).y;
    if (hContent <= 0.0f) {
        return;
    }
    const float target = (y + h * 0.5f - hView * 0.5f + 25.0f) / hContent + 1.0f;
    menu->StartScroll(target, timeToScroll);
}

engine::GameObject* BuildEntity::CostBadge() const {
    return BadgeOf(entityCostInGame);
}

void BuildEntity::SetBadgeScale(float scale) {
    for (engine::GameObject* badge : {CostBadge(), heroRole.get()}) {
        if (badge != nullptr) {
            badge->transform()->SetLocalScale({scale, scale, 1.0f});
        }
    }
}

void BuildEntity::SetFace(float degrees, float rise) {
    if (!cardGO) {
        return;
    }
    cardGO->transform()->SetLocalRotation(core::Quaternion::Euler(0.0f, degrees, 0.0f));
    cardGO->transform()->SetLocalPosition(placement_.faceRest + core::Vector3{0.0f, rise, 0.0f});
}

bool BuildEntity::BeginPlacement(bool isSwitch) {
    BuildMenu* menu = BuildMenu::instance.get();
    BuildEntity* moving =
        menu != nullptr ? menu->currentEntitySelectedToUseInBattleDeck.get() : nullptr;
    BuildEntity* selected = menu != nullptr ? menu->currentEntitySelected.get() : nullptr;
    if (moving == nullptr || selected == nullptr) {
        return false;
    }
    placement_ = Placement{};
    placement_.stage = Placement::FLYING;
    placement_.isSwitch = isSwitch;
    placement_.toEmptySlot = entityID == 0;
    placement_.moving = moving;
    placement_.selected = selected;
    placement_.origin = selected->slotInDeck;
    placement_.faceRest = cardGO ? cardGO->transform()->localPosition() : core::Vector3{};
    menu->placingCard = this;
    ui::SetShown(menu->raycastCatcher.get(), false);
    ui::SetShown(menu->raycastCatcherInList.get(), false);
    ui::SetShown(moving->isSelectedPanel.get(), false);
    return true;
}

void BuildEntity::PlaceArrived() {
    placement_.stage = Placement::ARRIVED;
    BuildEntity* moving = placement_.moving.get();
    if (moving != nullptr) {
        moving->gameObject()->SetActive(false);
    }
    if (placement_.toEmptySlot && moving != nullptr) {
        // Only item slots are ever empty: the item is written as the card arrives.
        PlayerEntityDeck::instance().replaceItem(0, moving->entityID, slotInDeck, -1);
        ReplaceCardBy(*moving, slotInDeck, true);
        ui::SetShown(cardGO.get(), true);
    }
    SetBadgeScale(0.0f);
    SetAlpha(emptySlotImage.get(), 1.0f);
}

void BuildEntity::PlaceExchange() {
    placement_.stage = Placement::EXCHANGED;
    BuildMenu* menu = BuildMenu::instance.get();
    BuildEntity* moving = placement_.moving.get();
    BuildEntity* selected = placement_.selected.get();
    if (menu == nullptr) {
        return;
    }
    if (placement_.toEmptySlot) {
        if (selected != nullptr) {
            if (menu->currentEntitySelected.get() == selected) {
                menu->UnselectEntitySelected();
            }
            engine::Destroy(selected->gameObject());
        }
        if (BuildMenu::CardsOf(menu->collectionContents.get()).empty()) {
            ui::SetShown(menu->collectionPanel.get(), false);
        }
        return;
    }
    if (moving == nullptr || selected == nullptr) {
        return;
    }
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    if (type == EntityType::ITEMS) {
        deck.replaceItem(entityID, moving->entityID, slotInDeck, -1);
    } else {
        deck.replaceHero(entityID, moving->entityID, slotInDeck, -1, true);
    }
    selected->ReplaceCardBy(*this, 0, false);
    ReplaceCardBy(*moving, slotInDeck, false);
    SetAlpha(emptySlotImage.get(), 1.0f);
    menu->UpdateEntitySelectedSiblingIndex();
}

void BuildEntity::SwitchArrived() {
    placement_.stage = Placement::ARRIVED;
    if (BuildEntity* copy = placement_.copy.get()) {
        engine::Destroy(copy->gameObject());
    }
    if (BuildEntity* moving = placement_.moving.get()) {
        moving->gameObject()->SetActive(false);
    }
    if (placement_.toEmptySlot) {
        if (BuildEntity* selected = placement_.selected.get()) {
            selected->SetVisible(false);
        }
    }
}

void BuildEntity::SwitchExchange() {
    placement_.stage = Placement::EXCHANGED;
    BuildEntity* moving = placement_.moving.get();
    BuildEntity* selected = placement_.selected.get();
    if (moving == nullptr || selected == nullptr) {
        return;
    }
    const int32_t origin = placement_.origin;
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    if (type == EntityType::ITEMS) {
        deck.replaceItem(entityID, moving->entityID, slotInDeck, origin);
    } else {
        deck.replaceHero(entityID, moving->entityID, slotInDeck, origin, true);
    }
    selected->ReplaceCardBy(*this, origin, true);
    ReplaceCardBy(*moving, slotInDeck, true);
}

void BuildEntity::EndPlacement() {
    const bool wasSwitch = placement_.isSwitch;
    if (!wasSwitch) {
        SetAlpha(emptySlotImage.get(), 0.0f);
        if (cardGO) {
            cardGO->transform()->SetLocalRotation(core::Quaternion::identity());
            cardGO->transform()->SetLocalPosition(placement_.faceRest);
        }
        ui::SetShown(backfaceCard.get(), false);
        ui::SetShown(contentPanel.get(), true);
        if (cardReplacedEffect) {
            cardReplacedEffect->gameObject()->SetActive(false);
        }
        SetBadgeScale(1.0f);
    }
    placement_ = Placement{};
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr) {
        return;
    }
    if (menu->placingCard.get() == this) {
        menu->placingCard.reset();
    }
    menu->UnselectCurrentEntity(false);
    ui::SetShown(menu->raycastCatcherInList.get(), true);
}

void BuildEntity::FinishPlacementNow() {
    if (placement_.stage == Placement::NONE) {
        return;
    }
    if (placementRoutine_) {
        StopCoroutine(placementRoutine_);
    }
    if (BuildEntity* moving = placement_.moving.get(); moving != nullptr && moving->flight_) {
        moving->StopCoroutine(moving->flight_);
    }
    if (placement_.isSwitch) {
        if (placement_.stage < Placement::ARRIVED) {
            SwitchArrived();
        }
        if (placement_.stage < Placement::EXCHANGED) {
            SwitchExchange();
        }
    } else {
        if (placement_.stage < Placement::ARRIVED) {
            PlaceArrived();
        }
        if (placement_.stage < Placement::EXCHANGED) {
            PlaceExchange();
        }
    }
    EndPlacement();
}

engine::Routine BuildEntity::PlaceCardInDeck() {
    if (!BeginPlacement(false)) {
        co_return;
    }
    constexpr float T = PLACE_SECONDS;
    // Hosted by this card: `this` lives as long as the routine.
    if (BuildEntity* moving = placement_.moving.get()) {
        co_await moving->FlyTo(transform()->position(), T, false);
    }
    PlaceArrived();
    // The flip: a quarter turn rising, the back for the middle half, a quarter turn coming down.
    co_await Over(T, [this](float t) {
        SetFace(Mix(0.0f, 90.0f, t), Mix(0.0f, FLIP_RISE, t));
        return true;
    });
    ui::SetShown(backfaceCard.get(), true);
    ui::SetShown(contentPanel.get(), false);
    co_await Over(T, [this](float t) {
        SetFace(Mix(90.0f, 180.0f, t), FLIP_RISE);
        return true;
    });
    co_await Over(T, [this](float t) {
        SetFace(Mix(180.0f, 270.0f, t), FLIP_RISE);
        return true;
    });
    ui::SetShown(backfaceCard.get(), false);
    ui::SetShown(contentPanel.get(), true);
    PlaceExchange();
    co_await Over(T, [this](float t) {
        SetFace(Mix(270.0f, 360.0f, t), Mix(FLIP_RISE, 0.0f, t));
        return true;
    });
    PlaySound("AudioS Bomb");
    if (engine::Image* burst = cardReplacedEffect.get()) {
        burst->gameObject()->SetActive(true);
        co_await Over(T, [burst](float t) {
            burst->color.a = Mix(1.0f, 0.0f, t);
            const float k = Mix(1.0f, BURST_SCALE, t);
            burst->transform()->SetLocalScale({k, k, 1.0f});
            return true;
        });
        burst->gameObject()->SetActive(false);
    }
    SetAlpha(emptySlotImage.get(), 0.0f);
    if (cardGO) {
        cardGO->transform()->SetLocalRotation(core::Quaternion::identity());
        cardGO->transform()->SetLocalPosition(placement_.faceRest);
    }
    co_await Over(T, [this](float t) {
        SetBadgeScale(t);
        return true;
    });
    EndPlacement();
}

engine::Routine BuildEntity::SwitchCardInDeck() {
    if (!BeginPlacement(true)) {
        co_return;
    }
    constexpr float T = PLACE_SECONDS;
    BuildMenu* menu = BuildMenu::instance.get();
    engine::Coroutine movingFlight;
    if (BuildEntity* moving = placement_.moving.get()) {
        movingFlight = moving->FlyTo(transform()->position(), T, false);
    }
    BuildEntity* selected = placement_.selected.get();
    if (entityID != 0 && menu != nullptr && selected != nullptr) {
        StopWobble();
        transform()->SetLocalRotation(core::Quaternion::identity());
        ui::SetShown(cardOutline.get(), false);
        // This card's copy flies to the origin slot meanwhile.
        placement_.copy = CopyUnderScreen(*menu, *this, 0);
        SetVisible(false);
        if (BuildEntity* copy = placement_.copy.get()) {
            co_await copy->MoveTo(selected->transform()->position(), T, false);
            engine::Destroy(copy->gameObject());
        }
    }
    co_await movingFlight;
    SwitchArrived();
    SwitchExchange();
    EndPlacement();
}

void BuildEntity::ShowInfo() {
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
    const char* activity = !isPossessed        ? "ShowEntityNotDiscoveredInfo"
                           : Shown(btnUpgrade) ? "ShowEntityUpgradableInfo"
                                               : "ShowEntityInfo";
    QGAnalytics::LogActivity(activity, core::Value(entityID));
}

const engine::MethodTable& BuildEntity::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&Behaviour::Methods())
                                                 .Add("OnEntityClick", &BuildEntity::OnEntityClick)
                                                 .Add("ShowInfo", &BuildEntity::ShowInfo)
                                                 .Add("UseSelected", &BuildEntity::UseSelected)
                                                 .Add("MoveSelected", &BuildEntity::MoveSelected);
    return table;
}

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
