// A card's placement in the deck: the use and move buttons start a moving copy's flight to the
// waiting point; a tap on a deck card that takes it runs the flight onto the slot, the flip and
// the burst (a collection card), or the exchange of two deck slots (a deck card).
#include <functional>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "collection/BuildEntity.h"
#include "collection/BuildEntitySteps.h"
#include "collection/BuildMenu.h"
#include "core/Quaternion.h"
#include "data/PlayerEntityDeck.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using buildentity::SetAlpha;
using buildentity::SizeOf;

// A change over `seconds` of game time, interpolated per frame: apply(t) with t from 0 (at
// once) to 1 (the last frame); it stops early when apply says false. A sliver of slack keeps
// the float sum of the frames' times from adding a frame. A lambda that captures anything with
// a destructor is passed as a named function, never as a temporary of the co_await expression
// (g++ 12 destroys those twice).
engine::Routine Over(float seconds, std::function<bool(float)> apply) {
    // The time starts at 0 and grows only after a frame has passed, so the first call gets t = 0.
    // For 0.15 s at 0.05 s a frame, apply sees 0, 1/3, 2/3 and 1.
    float elapsed = 0.0f;
    while (true) {
        // A zero or negative duration goes straight to t = 1: one call of apply and no frame
        // waited, with no division by zero.
        const float t = seconds <= 0.0f || elapsed >= seconds - 1e-4f ? 1.0f : elapsed / seconds;
        // apply runs before the end test, so a change that isn't stopped early is left at exactly
        // t = 1 and callers needn't set the end value again.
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

// A copy of a card under the screen, at the card's place, size and scale 1.
BuildEntity* CopyUnderScreen(BuildMenu& menu, const BuildEntity& card, int32_t slot) {
    BuildEntity* copy =
        menu.MakeCard(menu.gameObject(), card.entityID, card.type, slot, card.isLegendaryHero);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
    const core::Vector2 size = SizeOf(card.transform());
    // A card without a measured size keeps the size MakeCard gave it. Otherwise both anchors go to
    // one point first, so that the size delta stands for the whole size and not for a margin
    // around a stretched rect.
    if (rect != nullptr && size.x > 0.0f && size.y > 0.0f) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The world position comes last, so the changes of anchors, size and scale above can't leave
    // the copy off the card's place.
    copy->transform()->SetPosition(card.transform()->position());
    return copy;
}

// Use and move: a copy of the selected card flies to the waiting point while the player chooses
// a deck slot.
void StartPlacement(BuildEntity& card, bool move) {
    BuildMenu* menu = BuildMenu::instance.get();
    // One moving card at a time: a second press while one waits or flies does nothing.
    if (menu == nullptr || menu->placingCard || menu->currentEntitySelectedToUseInBattleDeck) {
        return;
    }
    // The copy is made before anything on the screen changes, so a failure here leaves the
    // selection and the deck view as they were.
    BuildEntity* moving = CopyUnderScreen(*menu, card, card.slotInDeck);
    if (moving == nullptr) {
        return;
    }
    // MakeCard isn't passed the cost category, so it is carried over by hand.
    moving->costCategory = card.costCategory;
    ui::SetShown(moving->isSelectedPanel.get(), true);
    for (auto* b : {moving->btnInfo.get(), moving->btnUpgrade.get(), moving->btnUse.get(),
                    moving->btnMove.get()}) {
        ui::SetShown(b, false);
    }
    // Must be set before ShowDeckAfterDelay starts: that routine notes the moving card at its
    // start and gives up if there is none. It also makes the guard above reject a second press.
    menu->currentEntitySelectedToUseInBattleDeck = moving;
    ui::SetShown(card.isSelectedPanel.get(), false);
    // The selected card is hidden, not destroyed: BeginPlacement needs it for the origin slot, and
    // a flight back shows it again.
    card.SetVisible(false);
    card.ShowBadges(true);
    if (BuildEntity* overlay = menu->entitySelectedGO.get()) {
        overlay->gameObject()->SetActive(false);
        // The overlay goes back under the screen so that it doesn't hang on a card, which
        // PlaceExchange may destroy.
        overlay->transform()->SetParent(menu->transform(), false);
    }
    // ShowDeckAfterDelay tests both flags after its wait: editing still on and no card chosen yet.
    menu->isEditingDeck = true;
    menu->hasChooseACardToReplace = false;
    // Without a waiting point the target is the copy's own position, so it stays where it was
    // made.
    const core::Vector3 waiting = menu->useHeroEntityPosition
                                      ? menu->useHeroEntityPosition->transform()->position()
                                      : moving->transform()->position();
    moving->FlyTo(waiting, BuildEntity::FLIGHT_SECONDS, false);
    menu->StartScroll(1.0f, BuildEntity::FLIGHT_SECONDS);
    const bool expand = move && card.type == EntityType::ITEMS;
    // An inactive card can't host the delay routine, so the deck view and the highlights then come
    // at once instead of after 0.2 s.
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

// Use and move differ here only in the flag that expands the collection separator, and that counts
// for items alone; for a hero both buttons do the same.
void BuildEntity::OnClickBtnUse() {
    StartPlacement(*this, false);
}

void BuildEntity::OnClickBtnMove() {
    StartPlacement(*this, true);
}

engine::Coroutine BuildEntity::FlyTo(const core::Vector3& finalPos, float time,
                                     bool destroyOnDone) {
    // Two flights at once would both write the position each frame. A stopped flight also skips
    // its ending, so a flight back that is replaced neither destroys the card nor ends the
    // editing.
    if (flight_) {
        StopCoroutine(flight_);
    }
    // An inactive card doesn't move at all: the handle returned is empty and the position stays as
    // it was.
    flight_ = isActiveAndEnabled() ? StartCoroutine(MoveTo(finalPos, time, destroyOnDone))
                                   : engine::Coroutine();
    return flight_;
}

engine::Routine BuildEntity::MoveTo(core::Vector3 finalPos, float time, bool destroyOnDone) {
    // Also awaited by a deck card's placement: this card may go first.
    const engine::Ref<BuildEntity> self(this);
    // Read once, when the flight begins, so a flight that replaces another goes on from wherever
    // the card has got to.
    const core::Vector3 start = transform()->position();
    // Named, not a temporary of the co_await expression: g++ 12 destroys such a temporary
    // twice, and this one holds a handle.
    const std::function<bool(float)> step = [self, start, finalPos](float t) {
        // The handle is looked up again each frame; once the card is gone, false ends the
        // interpolation.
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
    // The end of a flight back. The selected card is shown before the unselect call, while the
    // screen still refers to it.
    if (BuildMenu* menu = BuildMenu::instance.get()) {
        if (BuildEntity* selected = menu->currentEntitySelected.get()) {
            selected->SetVisible(true);
        }
        menu->UnselectEntitySelected();
        menu->isEditingDeck = false;
        // Cleared only if it still names this card, so that another moving card isn't forgotten.
        if (menu->currentEntitySelectedToUseInBattleDeck.get() == card) {
            menu->currentEntitySelectedToUseInBattleDeck.reset();
        }
    }
    engine::Destroy(card->gameObject());
}

engine::Routine BuildEntity::ShowDeckAfterDelay(float delay, bool expandCollectionSeparator) {
    const BuildMenu* start = BuildMenu::instance.get();
    // Noted before the wait and compared after it: if the moving card was cancelled or another
    // took its place meanwhile, this routine ends without touching the view.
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
    // The rise is added to the rest position and not to the current one, so repeated calls don't
    // add up: a rise of 50 gives the rest height plus 50 whatever came before. faceRest must have
    // been set by BeginPlacement.
    cardGO->transform()->SetLocalPosition(placement_.faceRest + core::Vector3{0.0f, rise, 0.0f});
}

// Fills the record that the later steps and FinishPlacementNow work from. False means there is no
// moving or no selected card, and then nothing has been changed.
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
    // Recorded now because ReplaceCardBy gives this card a new identity on arrival, while
    // PlaceExchange still has to know that the slot began empty.
    placement_.toEmptySlot = entityID == 0;
    placement_.moving = moving;
    placement_.selected = selected;
    // The deck slot the selected card comes from; SwitchExchange sends the replaced card there.
    placement_.origin = selected->slotInDeck;
    placement_.faceRest = cardGO ? cardGO->transform()->localPosition() : core::Vector3{};
    // While this is set, StartPlacement refuses to make another moving card.
    menu->placingCard = this;
    ui::SetShown(menu->raycastCatcher.get(), false);
    ui::SetShown(menu->raycastCatcherInList.get(), false);
    ui::SetShown(moving->isSelectedPanel.get(), false);
    return true;
}

void BuildEntity::PlaceArrived() {
    // The stage is advanced by the step itself, so FinishPlacementNow can tell which steps are
    // left and doesn't run one twice.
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
    // The badges shrink to nothing for the flip and grow back in the last step; EndPlacement sets
    // them to full scale in any case.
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
    // The deck was already written on arrival, so what remains is to remove the card from the
    // collection.
    if (placement_.toEmptySlot) {
        if (selected != nullptr) {
            // The selection is dropped before its card is destroyed, so the screen doesn't keep a
            // destroyed card selected.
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
    // If either card has gone, the deck is left unchanged as well, so the data and the slot still
    // agree.
    if (moving == nullptr || selected == nullptr) {
        return;
    }
    PlayerEntityDeck& deck = PlayerEntityDeck::instance();
    // The deck call comes first because it needs this card's old id. If this card is 12 in slot 3
    // and the moving one is 7, the call is replaceItem(12, 7, 3, -1).
    if (type == EntityType::ITEMS) {
        deck.replaceItem(entityID, moving->entityID, slotInDeck, -1);
    } else {
        deck.replaceHero(entityID, moving->entityID, slotInDeck, -1, true);
    }
    // The order matters: the selected card takes over this card's identity while it is still the
    // old one. This card then copies from the moving card, since the selected one no longer holds
    // the new identity.
    selected->ReplaceCardBy(*this, 0, false);
    ReplaceCardBy(*moving, slotInDeck, false);
    SetAlpha(emptySlotImage.get(), 1.0f);
    menu->UpdateEntitySelectedSiblingIndex();
}

void BuildEntity::SwitchArrived() {
    placement_.stage = Placement::ARRIVED;
    // When a move is cut short, the copy may still be on its way to the origin slot.
    if (BuildEntity* copy = placement_.copy.get()) {
        engine::Destroy(copy->gameObject());
    }
    if (BuildEntity* moving = placement_.moving.get()) {
        moving->gameObject()->SetActive(false);
    }
    // With an empty target nothing flies to the origin, so its card is hidden until the exchange.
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
    // Both slots are written in one call. Moving 7 from slot 1 onto 12 in slot 3 gives (12, 7, 3,
    // 1): 7 goes to slot 3 and 12 to slot 1. An empty target passes 0 as the old id, and the
    // origin card then takes over the empty state.
    if (type == EntityType::ITEMS) {
        deck.replaceItem(entityID, moving->entityID, slotInDeck, origin);
    } else {
        deck.replaceHero(entityID, moving->entityID, slotInDeck, origin, true);
    }
    selected->ReplaceCardBy(*this, origin, true);
    ReplaceCardBy(*moving, slotInDeck, true);
}

void BuildEntity::EndPlacement() {
    // Kept aside because the record is reset below. A move doesn't turn the face, scale the badges
    // or raise the slot image, so it has none of these to restore.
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
    // From here IsPlacing is false. The reset must follow the use of faceRest above.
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
    // The routine and the moving card's flight are stopped first, so neither can go on after the
    // remaining steps have been done here.
    if (placementRoutine_) {
        StopCoroutine(placementRoutine_);
    }
    if (BuildEntity* moving = placement_.moving.get(); moving != nullptr && moving->flight_) {
        moving->StopCoroutine(moving->flight_);
    }
    // The stages are compared in the order of the enum. Cut short in the first half of the flip, a
    // placement is at ARRIVED and only the exchange and the end are run; during the burst it is at
    // EXCHANGED and only the end is left.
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

// Seven steps of 0.15 s when there is a burst image: the flight, four quarters of the flip, the
// burst and the badges, about 1.05 s in all.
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
    // At 90 degrees the card is edge-on, so the change from front to back isn't seen; the same
    // holds for the change back at 270.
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
    // Done while the card is still edge-on, so the front comes down already showing the new card.
    // For an empty slot the face was set on arrival.
    PlaceExchange();
    co_await Over(T, [this](float t) {
        SetFace(Mix(270.0f, 360.0f, t), Mix(FLIP_RISE, 0.0f, t));
        return true;
    });
    PlaySound("AudioS Bomb");
    if (engine::Image* burst = cardReplacedEffect.get()) {
        burst->gameObject()->SetActive(true);
        // The burst fades as it grows: halfway, alpha is 0.5 and the scale 1.25.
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
        // Started but not awaited, so that this flight and the one of the copy below run side by
        // side.
        movingFlight = moving->FlyTo(transform()->position(), T, false);
    }
    BuildEntity* selected = placement_.selected.get();
    // An empty slot has no card to send back, so only the moving card flies.
    if (entityID != 0 && menu != nullptr && selected != nullptr) {
        // The wobble is stopped and the card set upright before it is copied and hidden, so it
        // doesn't stay tilted.
        StopWobble();
        transform()->SetLocalRotation(core::Quaternion::identity());
        ui::SetShown(cardOutline.get(), false);
        // This card's copy flies to the origin slot meanwhile.
        placement_.copy = CopyUnderScreen(*menu, *this, 0);
        // Hidden only after the copy stands in its place, so the card seems to leave its slot. If
        // no copy could be made, the exchange still takes place, without this flight.
        SetVisible(false);
        if (BuildEntity* copy = placement_.copy.get()) {
            co_await copy->MoveTo(selected->transform()->position(), T, false);
            engine::Destroy(copy->gameObject());
        }
    }
    co_await movingFlight;
    // A move has no flip or burst, so the three steps follow each other with no wait between them.
    SwitchArrived();
    SwitchExchange();
    EndPlacement();
}
