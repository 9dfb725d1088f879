#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/BusEvent.h"
#include "core/Math.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityDatas.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AsyncImage;

// The card kinds of the deck (the match's numbers).
enum class EntityType : int32_t { HERO = 0, ITEMS = 1 };

// One card of the deck building screen: a deck slot (1..4), an owned card of the collection or
// a card not yet discovered. It shows the picture, level, copies and cost, and on a tap selects
// itself, opens its details or, while the screen places a card, takes the moving card. Deck
// changes are applied to the local deck and told to the server during the placement's
// animation: the moving copy flies to the waiting point and onto its slot, the slot's face
// flips, a burst marks the new card. A selected card pulses once, and the deck cards that can
// take the moving card wobble until the choice.
class BuildEntity : public engine::Behaviour {
public:
    // A card's copies changed (upgrade, chest, gift): the cards of that id redraw.
    static constexpr BusEvent<int> REFRESH_ENTITY_INFO{"SOCIAL_KARV_RT_REFRESH_ENTITY_INFO"};

    void Init(int32_t entityID, EntityType entityType, int32_t slotInDeck, bool isLegendaryHero);
    void InitEntityInCollectionOrDeck(bool setImageWithAsyncImage, bool updateEntityData);
    void InitEntityNotDiscoveredYet();
    void SetVisible(bool isVisible);
    void ReplaceCardBy(const BuildEntity& newEntity, int32_t slotInDeck, bool setImage);
    BuildEntity* SetInCollection(bool wasInDeck);

    void HighlightEntity(EntityType typeToHighlight, bool highlight, int32_t cost);
    // The wobble of a highlighted deck card, run on the screen: after a pause of 0.01 to 0.05 s
    // (real time) it turns about its depth axis 0 -> +1 degree in 0.1 s, pauses, +1 -> 0, pauses,
    // 0 -> -1, and starts over while the screen still waits for a choice (else it ends upright).
    engine::Routine HighlightEntityRoutine();
    // Shows the selected panel and scales the card 1 -> 1.075 -> 1 (x and y), 0.075 s each way.
    void ShowSelectedPanel();
    static constexpr float WOBBLE_DEGREES = 1.0f;
    static constexpr float WOBBLE_SECONDS = 0.1f;
    static constexpr float PULSE_SCALE = 1.075f;
    static constexpr float PULSE_SECONDS = 0.075f;
    // The flights of the moving card to the waiting point and back to its origin.
    static constexpr float FLIGHT_SECONDS = 0.2f;
    // Each step of a placement: the flight onto the slot, each quarter of the flip, the burst,
    // the badges' return.
    static constexpr float PLACE_SECONDS = 0.15f;
    static constexpr float FLIP_RISE = 100.0f;
    static constexpr float BURST_SCALE = 1.5f;
    // The list's scroll to a tapped card partly out of view.
    static constexpr float SCROLL_TO_CARD_SECONDS = 0.2f;
    void PlaceItemInDeck(int32_t idEntity, int32_t slotInDeck);
    void RefreshCounter(int32_t idEntityToRefresh);

    void OnEntityClick();
    void OnClickBtnUse();
    void OnClickBtnMove();
    // The placement of the moving collection card on this deck card (flight, flip, burst) and
    // the move of the moving deck card onto this one; run on this card.
    engine::Routine PlaceCardInDeck();
    engine::Routine SwitchCardInDeck();
    // A placement or move that the screen's hiding cut short ends at once, in its end state.
    void FinishPlacementNow();
    bool IsPlacing() const { return placement_.stage != Placement::NONE; }
    // Moves the card's world position linearly to finalPos in `time` seconds of game time; with
    // destroyOnDone the card was the moving card flying back: the selection and the editing end
    // and the card goes.
    engine::Routine MoveTo(core::Vector3 finalPos, float time, bool destroyOnDone);
    // Starts MoveTo on this card, in place of a flight still running.
    engine::Coroutine FlyTo(const core::Vector3& finalPos, float time, bool destroyOnDone);
    // After `delay` seconds of real time: the deck alone, and the deck cards that can take the
    // moving card highlighted (unless the choice was made meanwhile).
    engine::Routine ShowDeckAfterDelay(float delay, bool expandCollectionSeparator);
    // Scrolls the screen's list so that this card is in view.
    void MakeBuildMenuScrollToEntity(float timeToScroll);
    void ShowInfo();
    // The selection overlay's use and move buttons: the screen's actions.
    void UseSelected();
    void MoveSelected();
    // The cost badge (items) or role badge (heroes), hidden while the card is selected.
    void ShowBadges(bool show);

    void OnDestroy() override;
    const engine::MethodTable& Methods() const override;

    // The counter text and fill of a card: "3 / 5" and 0.6, or the quantity alone and 1 at the
    // top tier; upgradable when the copies reach the next tier's requirement.
    struct Counter {
        std::string text;
        float fill = 0.0f;
        bool maxed = false;
        bool upgradable = false;
    };
    static Counter CounterOf(const EntityDatas::EntityData& entity, int32_t tier, int32_t quantity);

    // ---- Scene settings (the card template) ----
    engine::Ref<engine::Button> button;
    engine::Ref<AsyncImage> entityImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> cardGO;
    engine::Ref<engine::GameObject> contentPanel;  // the front during the flip
    engine::Ref<engine::GameObject> backfaceCard;  // the back during the flip
    engine::Ref<engine::GameObject> emptySlot;
    engine::Ref<engine::Image> emptySlotImage;
    engine::Ref<engine::Text> entityName;  // the catalogue's name of the card
    engine::Ref<engine::Text> entityLevel;
    engine::Ref<engine::Text> entityRarity;
    engine::Ref<engine::Text> entityCounter;
    engine::Ref<engine::GameObject> entityCounterGO;
    engine::Ref<engine::Image> entityCounterBar;
    engine::Ref<engine::Text> entityCostInGame;
    engine::Ref<engine::GameObject> heroRole;
    engine::Ref<engine::Text> heroRoleTxt;
    engine::Ref<engine::Text> slotCostInGame;
    engine::Ref<engine::GameObject> cardOutline;
    engine::Ref<engine::Image> cardReplacedEffect;  // the burst after a placement
    engine::Ref<engine::GameObject> newEntityFeedBack;
    engine::Ref<engine::GameObject> isSelectedPanel;
    engine::Ref<engine::GameObject> btnInfo;
    engine::Ref<engine::GameObject> btnUpgrade;
    engine::Ref<engine::GameObject> btnUse;
    engine::Ref<engine::GameObject> btnMove;

    // ---- State ----
    EntityType type = EntityType::HERO;
    int32_t entityID = 0;  // 0: an empty slot
    bool isLegendaryHero = false;
    int32_t slotInDeck = 0;
    bool isInDeck = false;
    int32_t costCategory = -1;
    std::string imageName;
    std::shared_ptr<EntityCollectionDatas::EntityCollectionData> entityData;
    bool isPossessed = false;
    bool isNew = false;
    bool highlighted = false;
    engine::Coroutine highlightRoutine;  // on the screen

    static void Register();

private:
    // The face of a card of the catalogue's `entity` (its picture under `picturePrefix` +
    // its image name); none, the card as an empty slot: false.
    bool ShowFace(const EntityDatas::EntityData* entity, bool setImageWithAsyncImage,
                  const std::string& picturePrefix, int32_t tier);
    // The item's or hero's side of the face at `tier`; null when the card shows as an empty slot
    // (no catalogue entry, or an empty item slot).
    std::shared_ptr<EntityDatas::EntityData> ShowItemFace(bool setImageWithAsyncImage,
                                                          int32_t tier);
    std::shared_ptr<EntityDatas::EntityData> ShowHeroFace(bool setImageWithAsyncImage,
                                                          int32_t tier);

    // What a running placement has done, so that it can be finished at once.
    struct Placement {
        enum Stage { NONE, FLYING, ARRIVED, EXCHANGED };
        Stage stage = NONE;
        bool isSwitch = false;
        bool toEmptySlot = false;
        engine::Ref<BuildEntity> moving;
        engine::Ref<BuildEntity> selected;
        engine::Ref<BuildEntity> copy;  // a move's copy of this card flying to the origin
        int32_t origin = 0;
        core::Vector3 faceRest;
    };
    bool BeginPlacement(bool isSwitch);
    void PlaceArrived();
    void PlaceExchange();
    void SwitchArrived();
    void SwitchExchange();
    void EndPlacement();
    engine::GameObject* CostBadge() const;
    void SetBadgeScale(float scale);
    void SetFace(float degrees, float rise);
    Placement placement_;
    engine::Coroutine placementRoutine_;
    engine::Coroutine flight_;

    void StopWobble();
    static engine::Routine TurnRoutine(engine::Ref<BuildEntity> card, float from, float to);
    engine::Routine ScaleRoutine(float from, float to);
    engine::Routine PulseRoutine();
    void Subscribe();
    void Unsubscribe();
    bool subscribedDeck_ = false;
    bool subscribed_ = false;
};
