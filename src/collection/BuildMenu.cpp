/*
 * Runs the deck and collection screen: it builds the cards, tracks the selected and the moving
 * card, and fades, scrolls and sorts the lists around them. Start builds the deck, and the other
 * lists follow at once or on a later showing. Shared state steers the rest: currentEntitySelected
 * is the tapped card, currentEntitySelectedToUseInBattleDeck the moving one, and
 * hasChooseACardToReplace blocks further choices. A move ends through UnselectCurrentEntity and
 * FinishReplaceCard; the selection goes at once, or after the card's flight back. Routines that
 * may outlast the screen prefer the GameManager as host.
 */
#include "collection/BuildMenu.h"

#include <exception>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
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
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "lobby/api/LobbyBadges.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/popups/BackButtonHandler.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

constexpr const char* kDomain = "collection";

// A hero the catalogue lacks counts as not legendary.
bool Legendary(int32_t heroID) {
    const auto hero = EntityHeroDatas::instance().GetHero(heroID);
    return hero && hero->rarity == EntityHeroDatas::LEGENDARY_HERO_RARITY;
}

}  // namespace

engine::Ref<BuildMenu> BuildMenu::instance;

BuildMenu::BuildMenu() {
    // The static local runs its initialiser once, so further menus do not register the reset
    // again.
    static const bool registered = [] {
        core::Statics::Register("BuildMenu::instance", [] { BuildMenu::instance.reset(); });
        return true;
    }();
    (void)registered;
}

BuildMenu::~BuildMenu() = default;

namespace {

// Adds the missing group, so that the fades can set an alpha on any list the scene provides. An
// unset object gives null, which is why the fades check each group.
engine::CanvasGroup* GroupOf(const engine::Ref<engine::GameObject>& go) {
    if (!go) {
        return nullptr;
    }
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
        return group;
    }
    return go->AddComponent<engine::CanvasGroup>();
}

}  // namespace

void BuildMenu::Awake() {
    instance = this;
    newEntities.clear();
    collectionGroup = GroupOf(collectionContents);
    collectionSeparatorGroup = GroupOf(collectionSeparator);
    notDiscoveredGroup = GroupOf(notDiscoveredContents);
    notDiscoveredSeparatorGroup = GroupOf(notDiscoveredSeparator);
}

void BuildMenu::Start() {
    SetupTrainingButton();
    StartCoroutine(LoadLists());
}

void BuildMenu::OnDestroy() {
    BackButtonHandler::RemoveBackFunctionsOf(this);
    // Another screen may have made itself the instance since; only the current one clears the
    // reference.
    if (instance == this) {
        instance.reset();
    }
}

// Gives null when there is no container, the template cannot be instantiated, or it lacks a
// BuildEntity. The list builders ignore the result, so one failed card does not stop the others.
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
        // The copy already sits in the container, so it is removed and does not stay as a blank
        // entry.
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

// Gives the cards in sibling order, which the sorting below relies on.
std::vector<BuildEntity*> BuildMenu::CardsOf(const engine::GameObject* container) {
    std::vector<BuildEntity*> cards;
    if (container == nullptr) {
        return cards;
    }
    engine::Transform* t = container->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // A destroyed object stays among the children for a while; counting it would make an
        // emptied list look filled.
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
        // Heroes and items differ here: an unknown hero gets no card at all, while an unknown item
        // becomes an empty slot below.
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
    // With deckOnlyFirst the other lists are left out and listsMade stays false, which tells
    // OnEnable to build them.
    if (!deckOnlyFirst) {
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitForEndOfFrame();
        co_await MakeLists(true);
    }
    isEditingDeck = false;
    // Set before the hiding, so that the OnDisable it causes passes its own check and fills in the
    // lobby badges.
    loaded = true;
    gameObject()->SetActive(false);
}

// Fills the collection from the owned cards outside the deck, then the undiscovered list from the
// leagues. The flag goes up before the first wait, so a showing in the middle of the work does not
// start a second build.
engine::Routine BuildMenu::MakeLists(bool paced) {
    listsMade = true;
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    int32_t made = 0;
    // Before each candidate: a full step waits two frame ends.
    const auto pace = [&made, paced]() -> bool {
        // Counts the cards made and not the records looked at. Were CARDS_PER_STEP 10, the wait
        // would come before the first candidate after the tenth card, however many were skipped.
        // Unpaced calls never wait.
        if (paced && made >= CARDS_PER_STEP) {
            made = 0;
            return true;
        }
        return false;
    };
    const auto collection = EntityCollectionDatas::instance().GetEntityCollections();
    // The records are walked twice, so that all heroes stand before the items; both sorting
    // methods expect this order.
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
    // Walks the leagues backwards, so the last one in the list comes first on the screen.
    for (auto league = leagues.rbegin(); league != leagues.rend(); ++league) {
        for (const auto& hero : EntityHeroDatas::instance().GetHeroesLeague(*league)) {
            if (pace()) {
                co_await engine::WaitForEndOfFrame();
                co_await engine::WaitForEndOfFrame();
            }
            // A hero the server never gives (the computer's training heroes) is no card to
            // discover.
            if (!owned.Contains(hero->id) && IsPlayableHero(hero->id) && hero->released != 0) {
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
    // Checked only after both lists are filled; a panel without cards is hidden.
    if (CardsOf(collectionContents.get()).empty()) {
        ui::SetShown(collectionPanel.get(), false);
    }
    if (CardsOf(notDiscoveredContents.get()).empty()) {
        ui::SetShown(notDiscoveredSeparator.get(), false);
        ui::SetShown(notDiscoveredPanel.get(), false);
    }
}

// Brings the screen back to a plain state on each showing: lists visible, nothing selected,
// nothing moving.
void BuildMenu::OnEnable() {
    if (!loaded) {
        return;
    }
    if (!listsMade) {
        // The first showing after a deck-only start: the lists in one go (a few milliseconds),
        // before the scroll below looks for the new cards among them. An unpaced routine ends
        // within its start.
        StartCoroutine(MakeLists(false));
    }
    if (LobbyBadges* badges = LobbyBadges::Current()) {
        badges->ShowEntityUpgradableNotif(false);
        badges->ShowNewEntityNotif(false);
    }
    if (buildListScroll) {
        buildListScroll->SetVerticalNormalizedPosition(1.0f);
    }
    // A placement still under way is completed first, before the moving card is destroyed below.
    if (BuildEntity* placing = placingCard.get()) {
        placing->FinishPlacementNow();
    }
    if (BuildEntity* moving = currentEntitySelectedToUseInBattleDeck.get()) {
        engine::Destroy(moving->gameObject());
    }
    // With the reference cleared, UnselectCurrentEntity finds no move to end and goes straight to
    // the selection.
    currentEntitySelectedToUseInBattleDeck.reset();
    isEditingDeck = false;
    StartLongLived(WaitBeforeScrollToNewEntity());
    // The selected card is made visible before the unselecting, which drops the reference to it.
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
    // A placement cut short by the hiding ends at once, so that no card is lost or shown twice.
    if (BuildEntity* placing = placingCard.get();
        placing != nullptr && !gameObject()->IsDestroyPending()) {
        placing->FinishPlacementNow();
    }
    if (LobbyBadges* badges = LobbyBadges::Current()) {
        // The count is taken anew on leaving, and the notification hidden by OnEnable is shown
        // again.
        badges->SetNbEntityUpgradableNotifValue(
            EntityCollectionDatas::instance().GetNbEntityUpgradable());
        badges->ShowNewEntityNotif(true);
    }
}

// The access text decides who sees the button: "all" means everybody, "admin" only a loaded player
// who is an admin, and other text hides it. A price of 50 shows as "50"; a missing or zero price
// hides the price block.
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
    ui::SetShown(trainingButton.get(), shown);
    if (price > 0 && priceText) {
        priceText->SetText(std::to_string(price));
    }
    ui::SetShown(priceContent.get(), price > 0);
}

// Prefers the GameManager, which does not depend on this screen being visible, and falls back on
// the screen itself. Returns false when neither is active; the routine then never runs and the
// caller must cope with that.
bool BuildMenu::StartLongLived(engine::Routine routine, engine::Coroutine* handle) {
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr || !host->isActiveAndEnabled()) {
        host = isActiveAndEnabled() ? this : nullptr;
    }
    if (host == nullptr) {
        return false;
    }
    const engine::Coroutine started = host->StartCoroutine(std::move(routine));
    if (handle != nullptr) {
        *handle = started;
    }
    return true;
}

namespace {

// The value at t in 0..1 of a linear change.
float Mix(float from, float to, float t) {
    // Does not limit t, so callers cap it at 1 first. Mix(1, 0, 0.25) gives 0.75.
    return from + (to - from) * t;
}

}  // namespace

// Without a layout element it answers the resting size, so FinishReplaceCard sees no expanded
// separator to shrink.
float BuildMenu::CollectionSeparatorHeight() const {
    const auto* layout =
        collectionSeparator ? collectionSeparator->GetComponent<engine::LayoutElement>() : nullptr;
    return layout != nullptr ? layout->minHeight() : static_cast<float>(separatorSize);
}

// Hides the lists around the deck for a move and brings them back afterwards. With the second
// argument, the collection separator changes its height instead of fading.
void BuildMenu::ShowDeckOnly(bool only, bool expandCollectionSeparator) {
    ui::SetShown(raycastCatcher.get(), only);
    // A fade still running gives way to this one.
    if (fadeRoutine_) {
        // The handle does not say which host took the routine in StartLongLived, so both are asked
        // to stop it.
        if (GameManager* manager = GameManager::instance().get()) {
            manager->StopCoroutine(fadeRoutine_);
        }
        StopCoroutine(fadeRoutine_);
    }
    if (!StartLongLived(FadeLists(!only, expandCollectionSeparator), &fadeRoutine_)) {
        // Nothing runs routines (the lobby is going): the lists as they end.
        const float alpha = only ? 0.0f : 1.0f;
        for (const auto& group : {collectionGroup, collectionSeparatorGroup, notDiscoveredGroup,
                                  notDiscoveredSeparatorGroup}) {
            if (group) {
                group->SetAlpha(alpha);
            }
        }
    }
}

// With fadeIn the lists return; without it they leave. The references are collected up front, so
// the loop does not read the menu's members after a wait.
engine::Routine BuildMenu::FadeLists(bool fadeIn, bool expand) {
    // Runs on the long-lived object: the screen may go meanwhile.
    const engine::Ref<BuildMenu> self(this);
    engine::Ref<engine::LayoutElement> header;
    if (collectionSeparator) {
        header = collectionSeparator->GetComponent<engine::LayoutElement>();
        if (expand) {
            if (auto* button = collectionSeparator->GetComponent<engine::Button>()) {
                // The separator works as a button only while it is expanded, so it goes dead as
                // soon as the lists start to return.
                button->SetInteractable(!fadeIn);
            }
        }
    }
    const float size = static_cast<float>(separatorSize);
    // The height runs opposite to the alpha. Were the sizes 60 and 200, a fade out would stand at
    // 130 halfway.
    const float fromHeight = fadeIn ? EXPANDED_SEPARATOR_SIZE : size;
    const float toHeight = fadeIn ? size : EXPANDED_SEPARATOR_SIZE;
    const float fromAlpha = fadeIn ? 0.0f : 1.0f;
    const float toAlpha = fadeIn ? 1.0f : 0.0f;
    std::vector<engine::Ref<engine::CanvasGroup>> groups{collectionGroup};
    // An expanding separator has to stay visible, so it is left out of the fade.
    if (!expand) {
        groups.push_back(collectionSeparatorGroup);
    }
    // An empty undiscovered list is already hidden with its separator and needs no fade.
    if (!CardsOf(notDiscoveredContents.get()).empty()) {
        groups.push_back(notDiscoveredSeparatorGroup);
        groups.push_back(notDiscoveredGroup);
    }
    float elapsed = 0.0f;
    while (self) {
        const float t = std::min(elapsed / FADE_SECONDS, 1.0f);
        if (expand && header) {
            header->SetMinHeight(Mix(fromHeight, toHeight, t));
        }
        for (const auto& group : groups) {
            if (group) {
                group->SetAlpha(Mix(fromAlpha, toAlpha, t));
            }
        }
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop also ends when the screen has gone, so it is checked again before its members are
    // used.
    BuildMenu* menu = self.get();
    if (menu == nullptr) {
        co_return;
    }
    if (expand && header) {
        header->SetMinHeight(toHeight);
    }
    // Touch follows sight: the collection takes touches when the lists are back, the separator
    // when only the deck shows.
    if (menu->collectionGroup) {
        menu->collectionGroup->SetBlocksRaycasts(fadeIn);
    }
    if (menu->collectionSeparatorGroup) {
        menu->collectionSeparatorGroup->SetBlocksRaycasts(!fadeIn);
    }
    if (menu->buildListScroll) {
        // The list jumps to the top before scrolling is switched off, so the deck stays in view
        // during the move.
        if (!fadeIn) {
            menu->buildListScroll->SetVerticalNormalizedPosition(1.0f);
        }
        menu->buildListScroll->SetEnabled(fadeIn);
    }
}

// The start is read before the delay, and the movement runs from there. From 1 to 0.4, half the
// time gives 0.7.
engine::Routine BuildMenu::ScrollToPosition(float finalPos, float timeToMove) {
    const engine::Ref<engine::ScrollRect> scroll = buildListScroll;
    if (!scroll) {
        co_return;
    }
    const float start = scroll->verticalNormalizedPosition();
    co_await engine::WaitForSecondsRealtime(SCROLL_DELAY_SECONDS);
    float elapsed = 0.0f;
    while (engine::ScrollRect* s = scroll.get()) {
        // A time of zero or less would divide by zero; it counts as finished, and the final
        // position is set below.
        const float t = timeToMove > 0.0f ? std::min(elapsed / timeToMove, 1.0f) : 1.0f;
        if (t >= 1.0f) {
            break;
        }
        s->SetVerticalNormalizedPosition(Mix(start, finalPos, t));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (engine::ScrollRect* s = scroll.get()) {
        s->SetVerticalNormalizedPosition(finalPos);
    }
}

void BuildMenu::StartScroll(float finalPos, float timeToMove) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // The newer scroll wins; two at once would each write their own position every frame.
    if (scrollRoutine_) {
        StopCoroutine(scrollRoutine_);
    }
    scrollRoutine_ = StartCoroutine(ScrollToPosition(finalPos, timeToMove));
}

// Looks the screen up through instance after the waits, because this may run on the GameManager
// and outlast the screen.
engine::Routine BuildMenu::WaitBeforeScrollToNewEntity() {
    const BuildMenu* menu = instance.get();
    // With no new card listed yet, eight frame ends pass before the list is looked at; a filled
    // list skips them.
    if (menu != nullptr && menu->newEntities.empty()) {
        for (int i = 0; i < 8; ++i) {
            co_await engine::WaitForEndOfFrame();
        }
    }
    co_await engine::NextFrame();
    BuildMenu* shown = instance.get();
    if (shown == nullptr || !shown->isActiveAndEnabled()) {
        co_return;
    }
    // References to destroyed cards are passed over; the first living card decides the scroll.
    // Without one the list goes to the top.
    for (const auto& card : shown->newEntities) {
        if (BuildEntity* first = card.get()) {
            first->MakeBuildMenuScrollToEntity(NEW_CARD_SCROLL_SECONDS);
            co_return;
        }
    }
    if (shown->buildListScroll) {
        shown->buildListScroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// Undoes what ShowHeroInfo and ShowItemEntityInfo do: both detail windows close and the list
// returns.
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

// Clears the selection only and leaves a running move alone; UnselectCurrentEntity is the call
// that handles both.
void BuildMenu::UnselectEntitySelected() {
    BuildEntity* selected = currentEntitySelected.get();
    if (selected == nullptr) {
        return;
    }
    ui::SetShown(selected->isSelectedPanel.get(), false);
    selected->ShowBadges(true);
    if (BuildEntity* overlay = entitySelectedGO.get()) {
        overlay->gameObject()->SetActive(false);
        // The overlay returns under the menu, so that it is not destroyed along with the card it
        // was shown on.
        overlay->transform()->SetParent(transform(), false);
    }
    currentEntitySelected.reset();
}

// Ends a move: turns the deck highlight off, sends the moving card back or destroys it, and brings
// the lists back. With no moving card it still does the first and the last.
void BuildMenu::FinishReplaceCard(bool animMoveCardBack) {
    BuildEntity* moving = currentEntitySelectedToUseInBattleDeck.get();
    const EntityType type = moving != nullptr ? moving->type : EntityType::HERO;
    Messenger::Broadcast(HIGHLIGHT_DECK_ENTITY_TYPE, type, false, 0);
    // Shrinks the separator only if it was expanded for an item; at its resting size it fades with
    // the lists.
    const bool expand = moving != nullptr && moving->type == EntityType::ITEMS &&
                        CollectionSeparatorHeight() != static_cast<float>(separatorSize);
    bool flying = false;
    if (moving != nullptr) {
        ui::SetShown(moving->isSelectedPanel.get(), false);
        BuildEntity* selected = currentEntitySelected.get();
        // A flight needs a selected card to fly to and an active card to fly; otherwise the moving
        // card is destroyed at once.
        if (animMoveCardBack && selected != nullptr && moving->isActiveAndEnabled()) {
            // Taps wait for the card's return.
            hasChooseACardToReplace = true;
            moving->FlyTo(selected->transform()->position(), BuildEntity::FLIGHT_SECONDS, true);
            flying = true;
        } else {
            engine::Destroy(moving->gameObject());
        }
    }
    ShowDeckOnly(false, expand);
    // During a flight the reference and the edit mode stay set, which is how UnselectCurrentEntity
    // knows that the move has not ended.
    if (!flying) {
        currentEntitySelectedToUseInBattleDeck.reset();
        isEditingDeck = false;
    }
}

void BuildMenu::UnselectCurrentEntity(bool animMoveCardBack) {
    if (BuildEntity* selected = currentEntitySelected.get()) {
        // The tutorial is told first, while the selected card is still known.
        if (TutorialMainMenuListener* tutorial = TutorialLobbyHooks::Raise()) {
            tutorial->OnUnselectCardInBuild(selected);
        }
    }
    // Kept aside because FinishReplaceCard may clear the reference. If it is still set after an
    // animated return, the card is flying and the selection waits; if it was cleared, the
    // selection goes now.
    const bool moving = static_cast<bool>(currentEntitySelectedToUseInBattleDeck);
    if (moving) {
        FinishReplaceCard(animMoveCardBack);
    }
    // A card flying back is unselected when it arrives.
    if (!(moving && animMoveCardBack && currentEntitySelectedToUseInBattleDeck)) {
        UnselectEntitySelected();
    }
}

// Accepts only an item taken from the deck, with no choice made yet. Heroes and cards moving in
// from the collection are ignored.
void BuildMenu::RemoveMovingItemFromDeck() {
    const BuildEntity* moving = currentEntitySelectedToUseInBattleDeck.get();
    const BuildEntity* selected = currentEntitySelected.get();
    if (!isEditingDeck || hasChooseACardToReplace || moving == nullptr || selected == nullptr ||
        !moving->isInDeck || moving->type != EntityType::ITEMS || !selected->isInDeck) {
        return;
    }
    RemoveCurrentEntityFromDeck(true);
}

void BuildMenu::RemoveCurrentEntityFromDeck(bool wasInDeck) {
    if (!currentEntitySelected) {
        return;
    }
    if (!StartLongLived(RemoveCurrentEntityFromDeckRoutine(wasInDeck))) {
        core::Log::Warning(kDomain, "BuildMenu: no object to run the move into the collection on");
    }
}

// Creates or fetches the collection card, sorts it in, then ends the move. The screen and the card
// are looked up again after each wait, as either may go in between.
engine::Routine BuildMenu::RemoveCurrentEntityFromDeckRoutine(bool wasInDeck) {
    BuildMenu* menu = instance.get();
    BuildEntity* selected = menu != nullptr ? menu->currentEntitySelected.get() : nullptr;
    if (selected == nullptr) {
        co_return;
    }
    if (wasInDeck) {
        // The choice is made: no deck card takes the item meanwhile.
        menu->hasChooseACardToReplace = true;
    }
    const engine::Ref<BuildEntity> card = selected->SetInCollection(wasInDeck);
    if (!card) {
        co_return;
    }
    // The selection passes to the collection card, so the moving card flies to its new place and
    // not to the old slot.
    menu->currentEntitySelected = card;
    co_await engine::WaitForEndOfFrame();
    menu = instance.get();
    if (menu == nullptr || !card) {
        co_return;
    }
    if (wasInDeck) {
        menu->SortSelected(card.get());
    } else {
        menu->UpdateEntitySelectedSiblingIndex(card.get());
    }
    // The flight reads the selected card's position, so the list gets a frame end between the
    // sorting and the unselecting.
    co_await engine::WaitForEndOfFrame();
    if (BuildMenu* m = instance.get()) {
        m->UnselectCurrentEntity(true);
    }
}

void BuildMenu::UpdateEntitySelectedSiblingIndex() {
    SortSelected(currentEntitySelected.get());
}

// Places the card by id within its type. Among items 3, 7 and 9, item 5 takes the index of 7. When
// no higher id follows, the card stays where it is.
void BuildMenu::SortSelected(BuildEntity* selected) {
    if (selected == nullptr) {
        return;
    }
    const std::vector<BuildEntity*> cards = CardsOf(collectionContents.get());
    // An item in front means the list has no heroes before it, so the hero goes first.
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

// Unlike SortSelected, this always finds a place: before the next higher id of the type, else
// behind the type's last card, else at the end.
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
            // Marks that the type's block has begun, so the first card of another type after it
            // shows where the block ends. With heroes 2 and 4 before item 11, hero 6 takes the
            // index of item 11.
            typeSeen = true;
        } else if (typeSeen) {
            entityToMove->transform()->SetSiblingIndex(card->transform()->GetSiblingIndex());
            return;
        }
    }
    entityToMove->transform()->SetAsLastSibling();
}

// The list is hidden while the details show, and the back button is given the window's own close
// method. Without a window nothing changes, so the list is not hidden for nothing.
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

// Works as ShowHeroInfo does, with the item window.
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

// Picks the window by the card's type and closes it only if it is open, as the action may start
// from the card as well as from its details.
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

// The common first step of both actions: the card keeps its selected look but loses its buttons,
// so no second action can be tapped on it meanwhile.
void PrepareAction(BuildEntity& selected) {
    CloseDetailsOf(selected);
    ui::SetShown(selected.isSelectedPanel.get(), true);
    for (auto* b : {selected.btnInfo.get(), selected.btnUpgrade.get(), selected.btnUse.get(),
                    selected.btnMove.get()}) {
        ui::SetShown(b, false);
    }
}

}  // namespace

// The overlay's button arrives here through UseSelected, and the action then runs on the selected
// card itself, not on the overlay.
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

// Makes these methods callable by name, on top of those of Behaviour. The table is static and
// built on the first call.
const engine::MethodTable& BuildMenu::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("OnClickButtonUse", &BuildMenu::OnClickButtonUse)
            .Add("OnClickButtonMove", &BuildMenu::OnClickButtonMove)
            .Add("RemoveMovingItemFromDeck", &BuildMenu::RemoveMovingItemFromDeck);
    return table;
}

// Ties names to the fields a scene can fill. The strings are looked up by text, so renaming one
// here without changing the scene data would leave its field unset.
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
        .Member("useHeroEntityPosition", &BuildMenu::useHeroEntityPosition)
        .Member("separatorSize", &BuildMenu::separatorSize)
        .Member("trainingButton", &BuildMenu::trainingButton)
        .Member("priceContent", &BuildMenu::priceContent)
        .Member("priceText", &BuildMenu::priceText)
        .Member("entitySelectedGO", &BuildMenu::entitySelectedGO)
        .Member("particleUpgrade", &BuildMenu::particleUpgrade);
}
