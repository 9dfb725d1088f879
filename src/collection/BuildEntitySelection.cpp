// A card's selection: the tap, the selected card's pulse, the wobble of the deck cards that can
// take a moving card, and the list's scroll to the tapped card.
#include <algorithm>

#include "app/bus/Messenger.h"
#include "collection/BuildEntity.h"
#include "collection/BuildEntitySteps.h"
#include "collection/BuildMenu.h"
#include "core/Quaternion.h"
#include "core/Random.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/api/LobbyBadges.h"
#include "net/PlayerEntityCollectionGateway.h"
#include "tutorial/api/TutorialLobbyHooks.h"
#include "ui/widgets/WidgetSteps.h"

using buildentity::Shown;
using buildentity::SizeOf;

// Changes only deck cards, and not the overlay or the moving card themselves. A call with ITEMS,
// true and cost 2 lights the deck cards of type ITEMS whose costCategory is 2, while the other
// deck cards fall through to the reset below. The wobble stops first on every path, so a repeated
// call never leaves two routines turning one card.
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
        // The wobble is started on the menu and not on the card, so StopWobble has to stop it
        // there too.
        if (menu != nullptr && menu->isActiveAndEnabled()) {
            highlightRoutine = menu->StartCoroutine(HighlightEntityRoutine());
        }
        return;
    }
    highlighted = false;
    // A stopped routine never reaches its own last line, so the card is set upright here.
    transform()->SetLocalRotation(core::Quaternion::identity());
    ui::SetShown(cardOutline.get(), false);
    // An empty slot takes taps only while it is lit as a possible target; a filled slot keeps its
    // button.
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
    // The handle is cleared even when the menu has gone, so a later call does not try to stop a
    // dead routine.
    highlightRoutine = {};
}

// Takes the card as a Ref that is asked again after each frame, so the turn simply ends when the
// card is destroyed. Time is capped at 1, so the last step lands exactly on the target angle.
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
    // This is checked only between rounds: once a card is chosen, a running round finishes before
    // the card is set upright, unless StopWobble comes first.
    const auto waiting = [] {
        const BuildMenu* menu = BuildMenu::instance.get();
        return menu != nullptr && menu->isEditingDeck && !menu->hasChooseACardToReplace;
    };
    const auto pause = [] {
        // A random pause keeps the lit cards from turning in step.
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
    // The panel shows either way; the pulse needs an active card to run on.
    if (isActiveAndEnabled()) {
        StartCoroutine(PulseRoutine());
    }
}

// Changes x and y together and keeps z. From 1 to 1.2, half of PULSE_SECONDS gives a scale of 1.1.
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

// A tap means one of two things. While the deck is edited, it picks the deck card that the moving
// card should replace; otherwise it selects this card, or unselects it when it was selected
// already.
void BuildEntity::OnEntityClick() {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr) {
        return;
    }
    if (menu->isEditingDeck) {
        BuildEntity* moving = menu->currentEntitySelectedToUseInBattleDeck.get();
        // Taps are ignored when nothing is moving, a choice was already made, this card is outside
        // the deck, or this is the overlay.
        if (moving == nullptr || menu->hasChooseACardToReplace || !isInDeck ||
            menu->entitySelectedGO.get() == this) {
            return;
        }
        // Set before any routine starts, so a second tap cannot start a second placement; the
        // wobble loops end on it as well.
        menu->hasChooseACardToReplace = true;
        if (moving->entityID != entityID && moving->type == type &&
            moving->costCategory == costCategory) {
            // Read before the placement starts, because a routine runs up to its first wait inside
            // StartCoroutine and may change the moving card.
            const EntityType movingType = moving->type;
            placementRoutine_ =
                StartCoroutine(moving->isInDeck ? SwitchCardInDeck() : PlaceCardInDeck());
            Messenger::Broadcast(BuildMenu::HIGHLIGHT_DECK_ENTITY_TYPE, movingType, false,
                                 costCategory);
        } else {
            // The same card, another type or another cost category cannot be exchanged, so the
            // move is called off and the moving card returns.
            menu->FinishReplaceCard(true);
        }
        return;
    }
    if (BuildEntity* selected = menu->currentEntitySelected.get()) {
        // Compares ids and not objects, so a tap on the overlay, which carries the selected card's
        // id, also unselects.
        const bool same = selected->entityID == entityID;
        menu->UnselectCurrentEntity(false);
        if (same) {
            return;
        }
    }
    // By now an earlier selection has been cleared; a card the player does not own opens its
    // details without becoming selected.
    if (!isPossessed) {
        ShowInfo();
        return;
    }
    // The visible mark guards this block: once it is hidden, later taps neither report the card
    // again nor lower the badge count twice.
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
            // Slightly more than half the height, so a card close to the edge counts as partly
            // hidden. With a height of 210, reach is 120: in a view whose top is 400, a centre at
            // 290 gives 410 and scrolls.
            const float reach = SizeOf(transform()).y / 1.75f;
            const float centre = view->InverseTransformPoint(transform()->position()).y;
            const core::Rect visible = engine::RectTransformUtility::GetRect(*view);
            if (centre + reach > visible.y + visible.height || centre - reach < visible.y) {
                MakeBuildMenuScrollToEntity(SCROLL_TO_CARD_SECONDS);
            }
        }
    }
    ShowBadges(false);
    // One overlay serves all cards: it is filled with this card's values and moved under it,
    // instead of each card having its own.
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

// Turns the card's place in the content into a scroll position, where 1 is the top. With y -900,
// card height 200, view 800 and content 2000, the target is (-900 + 100 - 400 + 25) / 2000 + 1 =
// 0.4125.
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
    // An empty content would divide by zero.
    if (hContent <= 0.0f) {
        return;
    }
    const float target = (y + h * 0.5f - hView * 0.5f + 25.0f) / hContent + 1.0f;
    menu->StartScroll(target, timeToScroll);
}
