#include "collection/BuildMenu.h"

#include <exception>

#include "app/bus/Messenger.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "lobby/BackButtonHandler.h"
#include "lobby/NotificationManager.h"
#include "tutorial/TutorialMainMenu.h"

namespace {

constexpr const char* kDomain = "collection";

void SetShown(engine::GameObject* go, bool shown) {
    if (go != nullptr) {
        go->SetActive(shown);
    }
}

bool Legendary(int32_t heroID) {
    const auto hero = EntityHeroDatas::instance().GetHero(heroID);
    return hero && hero->rarity == EntityHeroDatas::LEGENDARY_HERO_RARITY;
}

}  // namespace

engine::Ref<BuildMenu> BuildMenu::instance;

BuildMenu::BuildMenu() {
    static const bool registered = [] {
        core::Statics::Register("BuildMenu::instance", [] { BuildMenu::instance.reset(); });
        return true;
    }();
    (void)registered;
}

BuildMenu::~BuildMenu() = default;

void BuildMenu::Awake() {
    instance = this;
    newEntities.clear();
}

void BuildMenu::Start() {
    SetupTrainingButton();
    StartCoroutine(LoadLists());
}

void BuildMenu::OnDestroy() {
    BackButtonHandler::RemoveBackFunctionsOf(this);
    if (instance == this) {
        instance.reset();
    }
}

BuildEntity* BuildMenu::MakeCard(engine::GameObject* container, int32_t id, EntityType type,
                                 int32_t slot, bool legendary) {
    if (container == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    try {
        go = engine::Instantiate(buildItem, container->transform());
    } catch (const std::exception& error) {
        core::Log::Error(kDomain, std::string("BuildMenu: no card template: ") + error.what());
        return nullptr;
    }
    auto* card = go->GetComponent<BuildEntity>();
    if (card == nullptr) {
        core::Log::Error(kDomain, "BuildMenu: the card template has no BuildEntity");
        engine::Destroy(go);
        return nullptr;
    }
    // Named for what it shows, so that paths tell the cards of a list apart.
    go->SetName(id != 0 ? "Card " + std::to_string(id) : "Empty slot " + std::to_string(slot));
    go->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    card->Init(id, type, slot, legendary);
    return card;
}

std::vector<BuildEntity*> BuildMenu::CardsOf(const engine::GameObject* container) {
    std::vector<BuildEntity*> cards;
    if (container == nullptr) {
        return cards;
    }
    engine::Transform* t = container->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (child->IsDestroyPending()) {
            continue;
        }
        if (auto* card = child->GetComponent<BuildEntity>()) {
            cards.push_back(card);
        }
    }
    return cards;
}

engine::Routine BuildMenu::LoadLists() {
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    for (const auto& slot : deck.GetHeroSlots()) {
        if (EntityHeroDatas::instance().Contains(slot->heroID)) {
            MakeCard(battleDeckContents.get(), slot->heroID, EntityType::HERO, slot->slot,
                     Legendary(slot->heroID));
        }
    }
    for (const auto& slot : deck.GetItemSlots()) {
        // A deck item the catalogue lacks shows as an empty slot (the server is not told).
        if (slot->itemID != 0 && !EntityItemDatas::instance().Contains(slot->itemID)) {
            slot->itemID = 0;
        }
        MakeCard(battleDeckContents.get(), slot->itemID, EntityType::ITEMS, slot->slot, false);
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();

    int32_t made = 0;
    // Before each candidate: a full step waits two frame ends.
    const auto pace = [&made]() -> bool {
        if (made >= CARDS_PER_STEP) {
            made = 0;
            return true;
        }
        return false;
    };
    const auto collection = EntityCollectionDatas::instance().GetEntityCollections();
    for (const auto& record : *collection) {
        if (pace()) {
            co_await engine::WaitForEndOfFrame();
            co_await engine::WaitForEndOfFrame();
        }
        const int32_t id = record->entityID;
        if (EntityHeroDatas::instance().Contains(id) && !deck.containHero(id) &&
            IsPlayableHero(id)) {
            MakeCard(collectionContents.get(), id, EntityType::HERO, 0, Legendary(id));
            ++made;
        }
    }
    for (const auto& record : *collection) {
        if (pace()) {
            co_await engine::WaitForEndOfFrame();
            co_await engine::WaitForEndOfFrame();
        }
        const int32_t id = record->entityID;
        if (EntityItemDatas::instance().Contains(id) && !deck.containItem(id)) {
            MakeCard(collectionContents.get(), id, EntityType::ITEMS, 0, false);
            ++made;
        }
    }
    const std::vector<int32_t> leagues = LeagueDatas::instance().GetIdLeagues();
    EntityCollectionDatas& owned = EntityCollectionDatas::instance();
    for (auto league = leagues.rbegin(); league != leagues.rend(); ++league) {
        for (const auto& hero : EntityHeroDatas::instance().GetHeroesLeague(*league)) {
            if (pace()) {
                co_await engine::WaitForEndOfFrame();
                co_await engine::WaitForEndOfFrame();
            }
            if (!owned.Contains(hero->id) && IsPlayableHero(hero->id)) {
                MakeCard(notDiscoveredContents.get(), hero->id, EntityType::HERO, 0,
                         hero->rarity == EntityHeroDatas::LEGENDARY_HERO_RARITY);
                ++made;
            }
        }
        for (const auto& item : EntityItemDatas::instance().GetItemsLeague(*league)) {
            if (pace()) {
                co_await engine::WaitForEndOfFrame();
                co_await engine::WaitForEndOfFrame();
            }
            if (!owned.Contains(item->id)) {
                MakeCard(notDiscoveredContents.get(), item->id, EntityType::ITEMS, 0, false);
                ++made;
            }
        }
    }
    if (CardsOf(collectionContents.get()).empty()) {
        SetShown(collectionPanel.get(), false);
    }
    if (CardsOf(notDiscoveredContents.get()).empty()) {
        SetShown(notDiscoveredSeparator.get(), false);
        SetShown(notDiscoveredPanel.get(), false);
    }
    isEditingDeck = false;
    loaded = true;
    gameObject()->SetActive(false);
}

void BuildMenu::OnEnable() {
    if (!loaded) {
        return;
    }
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->ShowEntityUpgradableNotif(false);
        badges->ShowNewEntityNotif(false);
    }
    if (buildListScroll) {
        buildListScroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (BuildEntity* moving = currentEntitySelectedToUseInBattleDeck.get()) {
        engine::Destroy(moving->gameObject());
    }
    currentEntitySelectedToUseInBattleDeck.reset();
    isEditingDeck = false;
    if (BuildEntity* selected = currentEntitySelected.get()) {
        selected->SetVisible(true);
    }
    UnselectCurrentEntity(false);
    ShowLists();
}

void BuildMenu::OnDisable() {
    if (!loaded) {
        return;
    }
    if (NotificationManager* badges = NotificationManager::getInstance()) {
        badges->SetNbEntityUpgradableNotifValue(
            EntityCollectionDatas::instance().GetNbEntityUpgradable());
        badges->ShowNewEntityNotif(true);
    }
}

void BuildMenu::SetupTrainingButton() {
    std::string access;
    int32_t price = 0;
    try {
        access = GDDefines::GetString("TRAINING_BUTTON_ACCESS");
    } catch (const std::exception&) {
        access.clear();  // a missing define hides the button
    }
    try {
        price = GDDefines::GetInt("GAME_MODE_SANDBOX_PRICE");
    } catch (const std::exception&) {
        price = 0;
    }
    const PlayerData* player = PlayerData::instance().get();
    const bool shown =
        access == "all" || (access == "admin" && player != nullptr && player->IsAdmin());
    SetShown(trainingButton.get(), shown);
    if (price > 0 && priceText) {
        priceText->SetText(std::to_string(price));
    }
    SetShown(priceContent.get(), price > 0);
}

void BuildMenu::SetListsShown(bool shown) {
    SetShown(collectionPanel.get(), shown && !CardsOf(collectionContents.get()).empty());
    const bool undiscovered = shown && !CardsOf(notDiscoveredContents.get()).empty();
    SetShown(notDiscoveredSeparator.get(), undiscovered);
    SetShown(notDiscoveredPanel.get(), undiscovered);
}

void BuildMenu::ShowDeckOnly(bool only, bool expandCollectionSeparator) {
    SetShown(raycastCatcher.get(), only);
    SetListsShown(!only);
    // While a deck item moves, the enlarged collection header takes it out of the deck.
    SetShown(collectionSeparator.get(), !only || expandCollectionSeparator);
    if (only && buildListScroll) {
        buildListScroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void BuildMenu::ShowLists() {
    if (heroDetailsWindow) {
        heroDetailsWindow->gameObject()->SetActive(false);
    }
    if (itemDetailsWindow) {
        itemDetailsWindow->gameObject()->SetActive(false);
    }
    if (buildListScroll) {
        buildListScroll->gameObject()->SetActive(true);
    }
}

void BuildMenu::UnselectEntitySelected() {
    BuildEntity* selected = currentEntitySelected.get();
    if (selected == nullptr) {
        return;
    }
    SetShown(selected->isSelectedPanel.get(), false);
    selected->ShowBadges(true);
    if (BuildEntity* overlay = entitySelectedGO.get()) {
        overlay->gameObject()->SetActive(false);
        overlay->transform()->SetParent(transform(), false);
    }
    currentEntitySelected.reset();
}

void BuildMenu::FinishReplaceCard(bool animMoveCardBack) {
    BuildEntity* moving = currentEntitySelectedToUseInBattleDeck.get();
    const EntityType type = moving != nullptr ? moving->type : EntityType::HERO;
    Messenger::Broadcast(HIGHLIGHT_DECK_ENTITY_TYPE, type, false, 0);
    if (moving != nullptr) {
        SetShown(moving->isSelectedPanel.get(), false);
        engine::Destroy(moving->gameObject());
    }
    if (animMoveCardBack) {
        // The card is back where it was taken from.
        if (BuildEntity* selected = currentEntitySelected.get()) {
            selected->SetVisible(true);
        }
        UnselectEntitySelected();
    }
    currentEntitySelectedToUseInBattleDeck.reset();
    isEditingDeck = false;
    ShowDeckOnly(false, false);
}

void BuildMenu::UnselectCurrentEntity(bool animMoveCardBack) {
    if (BuildEntity* selected = currentEntitySelected.get()) {
        if (TutorialMainMenu* tutorial = TutorialMainMenu::Raise()) {
            tutorial->OnUnselectCardInBuild(selected);
        }
    }
    const bool moving = static_cast<bool>(currentEntitySelectedToUseInBattleDeck);
    if (moving) {
        FinishReplaceCard(animMoveCardBack);
    }
    UnselectEntitySelected();
}

void BuildMenu::RemoveCurrentEntityFromDeck(bool wasInDeck) {
    BuildEntity* selected = currentEntitySelected.get();
    if (selected == nullptr) {
        return;
    }
    BuildEntity* card = selected->SetInCollection(wasInDeck);
    if (card == nullptr) {
        return;
    }
    currentEntitySelected = card;
    if (wasInDeck) {
        UpdateEntitySelectedSiblingIndex();
    } else {
        UpdateEntitySelectedSiblingIndex(card);
    }
    UnselectCurrentEntity(true);
}

void BuildMenu::UpdateEntitySelectedSiblingIndex() {
    BuildEntity* selected = currentEntitySelected.get();
    if (selected == nullptr) {
        return;
    }
    const std::vector<BuildEntity*> cards = CardsOf(collectionContents.get());
    if (selected->type == EntityType::HERO && !cards.empty() &&
        cards.front()->type == EntityType::ITEMS) {
        selected->transform()->SetAsFirstSibling();
        return;
    }
    for (BuildEntity* card : cards) {
        if (card != selected && card->type == selected->type &&
            card->entityID > selected->entityID) {
            selected->transform()->SetSiblingIndex(card->transform()->GetSiblingIndex());
            return;
        }
    }
}

void BuildMenu::UpdateEntitySelectedSiblingIndex(BuildEntity* entityToMove) {
    if (entityToMove == nullptr) {
        return;
    }
    const std::vector<BuildEntity*> cards = CardsOf(collectionContents.get());
    if (entityToMove->type == EntityType::HERO && !cards.empty() &&
        cards.front()->type == EntityType::ITEMS) {
        entityToMove->transform()->SetAsFirstSibling();
        return;
    }
    bool typeSeen = false;
    for (BuildEntity* card : cards) {
        if (card == entityToMove) {
            continue;
        }
        if (card->type == entityToMove->type) {
            if (card->entityID > entityToMove->entityID) {
                entityToMove->transform()->SetSiblingIndex(card->transform()->GetSiblingIndex());
                return;
            }
            typeSeen = true;
        } else if (typeSeen) {
            entityToMove->transform()->SetSiblingIndex(card->transform()->GetSiblingIndex());
            return;
        }
    }
    entityToMove->transform()->SetAsLastSibling();
}

void BuildMenu::ShowHeroInfo(int32_t heroID) {
    if (!heroDetailsWindow) {
        return;
    }
    if (buildListScroll) {
        buildListScroll->gameObject()->SetActive(false);
    }
    heroDetailsWindow->gameObject()->SetActive(true);
    heroDetailsWindow->DisplayHero(heroID);
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(
        heroDetailsWindow.get(), &HeroDetails::CloseWithBackButton));
}

void BuildMenu::ShowItemEntityInfo(int32_t entityID) {
    if (!itemDetailsWindow) {
        return;
    }
    if (buildListScroll) {
        buildListScroll->gameObject()->SetActive(false);
    }
    itemDetailsWindow->gameObject()->SetActive(true);
    itemDetailsWindow->DisplayItemEntity(entityID);
    BackButtonHandler::AddBackFunctionToStack(BackButtonHandler::BackFunction(
        itemDetailsWindow.get(), &EntityItemDetails::CloseWithBackButton));
}

namespace {

void CloseDetailsOf(BuildEntity& selected) {
    const BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr) {
        return;
    }
    if (selected.type == EntityType::ITEMS) {
        if (menu->itemDetailsWindow && menu->itemDetailsWindow->gameObject()->activeSelf()) {
            menu->itemDetailsWindow->Close();
        }
    } else if (menu->heroDetailsWindow && menu->heroDetailsWindow->gameObject()->activeSelf()) {
        menu->heroDetailsWindow->Close();
    }
}

void PrepareAction(BuildEntity& selected) {
    CloseDetailsOf(selected);
    SetShown(selected.isSelectedPanel.get(), true);
    for (auto* b : {selected.btnInfo.get(), selected.btnUpgrade.get(), selected.btnUse.get(),
                    selected.btnMove.get()}) {
        SetShown(b, false);
    }
}

}  // namespace

void BuildMenu::OnClickButtonUse() {
    if (BuildEntity* selected = currentEntitySelected.get()) {
        PrepareAction(*selected);
        selected->OnClickBtnUse();
    }
}

void BuildMenu::OnClickButtonMove() {
    if (BuildEntity* selected = currentEntitySelected.get()) {
        PrepareAction(*selected);
        selected->OnClickBtnMove();
    }
}

const engine::MethodTable& BuildMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickButtonUse", &BuildMenu::OnClickButtonUse)
            .Add("OnClickButtonMove", &BuildMenu::OnClickButtonMove)
            .Add("RemoveMovingItemFromDeck", &BuildMenu::RemoveMovingItemFromDeck);
    return table;
}

void BuildMenu::Register() {
    engine::ComponentRegistry::Register<BuildMenu>("BuildMenu")
        .Member("battleDeckContents", &BuildMenu::battleDeckContents)
        .Member("collectionContents", &BuildMenu::collectionContents)
        .Member("notDiscoveredContents", &BuildMenu::notDiscoveredContents)
        .Member("collectionPanel", &BuildMenu::collectionPanel)
        .Member("notDiscoveredPanel", &BuildMenu::notDiscoveredPanel)
        .Member("collectionSeparator", &BuildMenu::collectionSeparator)
        .Member("notDiscoveredSeparator", &BuildMenu::notDiscoveredSeparator)
        .Member("buildItem", &BuildMenu::buildItem)
        .Member("buildListScroll", &BuildMenu::buildListScroll)
        .Member("heroDetailsWindow", &BuildMenu::heroDetailsWindow)
        .Member("itemDetailsWindow", &BuildMenu::itemDetailsWindow)
        .Member("raycastCatcher", &BuildMenu::raycastCatcher)
        .Member("raycastCatcherInList", &BuildMenu::raycastCatcherInList)
        .Member("trainingButton", &BuildMenu::trainingButton)
        .Member("priceContent", &BuildMenu::priceContent)
        .Member("priceText", &BuildMenu::priceText)
        .Member("entitySelectedGO", &BuildMenu::entitySelectedGO);
}
