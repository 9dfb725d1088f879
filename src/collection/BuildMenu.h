#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/BusEvent.h"
#include "collection/BuildEntity.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class HeroDetails;
class EntityItemDetails;

// The deck building screen (lobby panel 10): the battle deck (four hero and four item slots),
// the owned cards outside it and the cards not yet discovered, grouped by the league that
// unlocks them (the last league first). Built once when the home screen first shows the panel,
// then kept up to date by the cards; it opens the cards' details windows and runs the
// placement of a card in the deck.
class BuildMenu : public engine::Behaviour {
public:
    // (type, highlight, cost category): the matching deck cards show they can take the card.
    static constexpr BusEvent<EntityType, bool, int> HIGHLIGHT_DECK_ENTITY_TYPE{
        "BUILD_MENU_HIGHLIGHT_DECK_ENTITY_TYPE"};
    // (item id, slot): the empty deck card of that slot takes the item.
    static constexpr BusEvent<int, int> PLACE_ITEM_IN_DECK{"BUILD_MENU_PLACE_ITEM_IN_DECK"};
    // Cards are made this many at a time, two frame ends apart.
    static constexpr int32_t CARDS_PER_STEP = 7;
    static constexpr int32_t FIRST_PLAYABLE_HERO = 111;
    static constexpr int32_t LAST_PLAYABLE_HERO = 160;
    static bool IsPlayableHero(int32_t id) {
        return id >= FIRST_PLAYABLE_HERO && id <= LAST_PLAYABLE_HERO;
    }

    BuildMenu();
    ~BuildMenu() override;

    static engine::Ref<BuildMenu> instance;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The battle deck's cards, then (unless deckOnlyFirst) the lists paced CARDS_PER_STEP at a
    // time; then the screen hides itself.
    engine::Routine LoadLists();
    // The collection's and the not-discovered cards, paced or in one go.
    engine::Routine MakeLists(bool paced);
    bool IsLoaded() const { return loaded; }
    bool ListsMade() const { return listsMade; }
    // Set before the screen is first shown behind the loading screen (the lobby's start-up):
    // only the battle deck (which the lobby's tutorial steps look into) is built then, and the
    // lists in one go when the screen is next shown, so that the start-up does not pay for
    // cards nobody has asked to see.
    bool deckOnlyFirst = false;
    void SetupTrainingButton();
    // The deck alone (the lists fade out) or all the lists (they fade in); the fade runs on the
    // long-lived application object.
    void ShowDeckOnly(bool only, bool expandCollectionSeparator);
    // Over 0.2 s: the lists' opacity and, with expand, the collection header's height between
    // separatorSize and 200; then which of them take touches.
    engine::Routine FadeLists(bool fadeIn, bool expandCollectionSeparator);
    // Waits 0.15 s of real time, then moves the list's vertical position (1 = top) linearly to
    // finalPos in timeToMove seconds of game time.
    engine::Routine ScrollToPosition(float finalPos, float timeToMove);
    // Starts ScrollToPosition on the screen in place of a scroll still running.
    void StartScroll(float finalPos, float timeToMove);
    // Each time the screen shows: the list scrolls to the first new card, or goes to the top.
    static engine::Routine WaitBeforeScrollToNewEntity();
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float SCROLL_DELAY_SECONDS = 0.15f;
    static constexpr float NEW_CARD_SCROLL_SECONDS = 0.75f;
    static constexpr float EXPANDED_SEPARATOR_SIZE = 200.0f;
    // The collection header's current height (its layout element's minimum height).
    float CollectionSeparatorHeight() const;
    void UnselectCurrentEntity(bool animMoveCardBack);
    void UnselectEntitySelected();
    void FinishReplaceCard(bool animMoveCardBack);
    // Started on the long-lived application object (algorithm of the move into the collection).
    void RemoveCurrentEntityFromDeck(bool wasInDeck);
    static engine::Routine RemoveCurrentEntityFromDeckRoutine(bool wasInDeck);
    void UpdateEntitySelectedSiblingIndex();
    void UpdateEntitySelectedSiblingIndex(BuildEntity* entityToMove);
    void ShowHeroInfo(int32_t heroID);
    void ShowItemEntityInfo(int32_t entityID);
    void OnClickButtonUse();
    void OnClickButtonMove();
    // The collection header's button: the item being moved leaves the deck (only while a deck
    // item waits for its place).
    void RemoveMovingItemFromDeck();
    // The lists back after a details window.
    void ShowLists();

    // A new card of the template under the container, initialised.
    BuildEntity* MakeCard(engine::GameObject* container, int32_t id, EntityType type, int32_t slot,
                          bool legendary);
    // The cards of a container in sibling order.
    static std::vector<BuildEntity*> CardsOf(const engine::GameObject* container);

    const engine::MethodTable& Methods() const override;

    // ---- Scene settings ----
    engine::Ref<engine::GameObject> battleDeckContents;
    engine::Ref<engine::GameObject> collectionContents;
    engine::Ref<engine::GameObject> notDiscoveredContents;
    engine::Ref<engine::GameObject> collectionPanel;
    engine::Ref<engine::GameObject> notDiscoveredPanel;
    engine::Ref<engine::GameObject> collectionSeparator;
    engine::Ref<engine::GameObject> notDiscoveredSeparator;
    std::string buildItem = "collection/BuildEntity";  // the card template
    engine::Ref<engine::ScrollRect> buildListScroll;
    engine::Ref<HeroDetails> heroDetailsWindow;
    engine::Ref<EntityItemDetails> itemDetailsWindow;
    engine::Ref<engine::GameObject> raycastCatcher;
    engine::Ref<engine::GameObject> raycastCatcherInList;
    engine::Ref<engine::GameObject> useHeroEntityPosition;  // where the moving card waits
    int32_t separatorSize = 100;                            // the collection header's normal height
    engine::Ref<engine::GameObject> trainingButton;
    engine::Ref<engine::GameObject> priceContent;
    engine::Ref<engine::Text> priceText;
    engine::Ref<BuildEntity> entitySelectedGO;  // the selection overlay
    std::string particleUpgrade;                // the details windows' upgrade effect (a template)
    // Pictures drawn grey (cards not owned) and the counter bar of upgradable cards.
    std::shared_ptr<engine::Material> grayScaleMaterial = engine::Material::Create("GrayScale");
    std::shared_ptr<engine::Material> upgradeMaterial = engine::Material::Create("Upgrade");

    // ---- State ----
    engine::Ref<BuildEntity> currentEntitySelected;
    engine::Ref<BuildEntity> currentEntitySelectedToUseInBattleDeck;  // the moving card
    bool isEditingDeck = false;
    bool hasChooseACardToReplace = false;
    std::vector<engine::Ref<BuildEntity>> newEntities;
    bool loaded = false;
    bool listsMade = false;
    engine::Ref<BuildEntity> placingCard;  // the deck card running a placement or move

    // The opacity groups of the collection list and header and of the not-discovered list and
    // header (fetched, or added, when the screen is created).
    engine::Ref<engine::CanvasGroup> collectionGroup;
    engine::Ref<engine::CanvasGroup> collectionSeparatorGroup;
    engine::Ref<engine::CanvasGroup> notDiscoveredGroup;
    engine::Ref<engine::CanvasGroup> notDiscoveredSeparatorGroup;

    static void Register();

private:
    // Runs a routine on the long-lived application object (the screen when there is none).
    bool StartLongLived(engine::Routine routine, engine::Coroutine* handle = nullptr);
    void SortSelected(BuildEntity* selected);
    engine::Coroutine fadeRoutine_;
    engine::Coroutine scrollRoutine_;
};
