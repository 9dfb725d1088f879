/*
 * Drives one hero card of the team selection: its picture and name, the exchange of heroes by drag
 * and drop, and the tooltip shown on a long press. Init has to run first, since it stores the
 * screen and the state that the drop and tooltip code depend on. A drop arrives as a dragged
 * element, is traced through its HeroSelectImage to the card that owns it, and ends in a swap of
 * the two cards' data. Presses on the picture are forwarded to the same card, whose coroutine
 * opens the tooltip that the screen's cards share.
 */
#include "lobby/TeamSelect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/pictures/AsyncImage.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/dragdrop/DragAndDropContainer.h"
#include "ui/dragdrop/DragAndDropElement.h"

namespace {

constexpr const char* kFaces = "entity_hero/face_v2";

}  // namespace

// Rounds to the nearest whole percent where a plain cast would cut off: 1.256 gives "126%" and not
// "125%". In the default rounding mode a tie goes to the even number, so 0.125 gives "12%".
std::string HeroSelect::CoeffText(float coeff) {
    return std::to_string(static_cast<int64_t>(std::nearbyint(coeff * 100.0f))) + "%";
}

void HeroSelect::Init(State newState, TeamSelect* screen,
                      std::shared_ptr<EntityHeroDatas::HeroData> hero, float coeff,
                      engine::RectTransform* canvas) {
    state = newState;
    teamSelect = screen;
    SetData(std::move(hero));
    if (canvas != nullptr) {
        for (DragAndDropElement* picture :
             gameObject()->GetComponentsInChildren<DragAndDropElement>(true)) {
            picture->tempParent = canvas;
        }
    }
    if (engine::Text* label = txtUseCoeff.get()) {
        label->SetText(CoeffText(coeff));
    }
    // Opponent cards don't listen for drops. The flag keeps a second Init from adding the card
    // twice and tells OnDestroy whether there is anything to remove.
    if (state != State::Opponent && !listening_) {
        if (auto* container = GetComponent<DragAndDropContainer>()) {
            container->AddDropListener(this);
            listening_ = true;
        }
    }
}

bool HeroSelect::OnReceiveDrop(DragAndDropElement* element) {
    // An element that is null or carries no HeroSelectImage isn't a hero's picture and is refused;
    // one whose owner is gone is refused by the other overload.
    const HeroSelectImage* picture =
        element != nullptr ? element->GetComponent<HeroSelectImage>() : nullptr;
    return picture != nullptr && OnReceiveDrop(picture->owner.get());
}

void HeroSelect::OnDestroy() {
    if (listening_) {
        if (auto* container = GetComponent<DragAndDropContainer>()) {
            container->RemoveDropListener(this);
        }
        listening_ = false;
    }
}

// Takes over the hero and refreshes what the card shows; null stands for an empty card. An image
// name of "knight" gives the file "B_knight" and the picture "entity_hero/face_v2/B_knight".
void HeroSelect::SetData(std::shared_ptr<EntityHeroDatas::HeroData> hero) {
    data = std::move(hero);
    // The faces are stored by side colour; the selection shows the blue one.
    const std::string file = data ? "B_" + data->image_name.value_or("") : std::string();
    picture = data ? std::string(kFaces) + "/" + file : std::string();
    if (AsyncImage* face = image.get(); face != nullptr && data) {
        face->SetImage(kFaces, file, 1, "png");
    }
    if (engine::Text* name = txtName.get()) {
        name->SetText(data && data->name ? *data->name : std::string());
    }
}

// Swaps the heroes of two cards. Nothing moves once the screen is ready, when a card is dropped on
// itself, or when either card belongs to the opponent. The result is false in every case, after a
// swap too.
bool HeroSelect::OnReceiveDrop(HeroSelect* source) {
    TeamSelect* screen = teamSelect.get();
    if (!screen || screen->IsReady() || !source || source == this || state == State::Opponent ||
        source->state == State::Opponent) {
        return false;
    }
    // Both reports must come before the swap, because HeroId() still has to give the old heroes.
    // Dropping B on line-up card 1, which holds A, reports B for 1; if B came from line-up card 2,
    // A is then reported for 2.
    if (state == State::LineUp) {
        screen->OnHeroSelected(source->HeroId(), index);
    }
    if (source->state == State::LineUp) {
        screen->OnHeroSelected(HeroId(), source->index);
    }
    // Keeps this card's hero alive and reachable while SetData overwrites it with the other one.
    std::shared_ptr<EntityHeroDatas::HeroData> mine = data;
    SetData(source->data);
    source->SetData(std::move(mine));
    return false;
}

void HeroSelect::OnPointerDown(engine::PointerEventData&) {
    OnPointerDown();
}

void HeroSelect::OnPointerUp(engine::PointerEventData&) {
    OnPointerUp();
}

void HeroSelect::OnPointerDown() {
    // A wait still pending from an earlier press is stopped, so that only the latest press can
    // open the tooltip.
    if (toolTipRoutine_) {
        StopCoroutine(toolTipRoutine_);
    }
    HideToolTip();
    toolTipRoutine_ = StartCoroutine(ShowToolTipLater());
}

void HeroSelect::OnPointerUp() {
    // False means that no press is waiting or showing a tooltip, so there is nothing to take back.
    if (!canDisplayToolTip) {
        return;
    }
    if (toolTipRoutine_) {
        StopCoroutine(toolTipRoutine_);
    }
    HideToolTip();
    canDisplayToolTip = false;
}

void HeroSelect::HideToolTip() {
    const TeamSelect* screen = teamSelect.get();
    if (engine::GameObject* tip = screen != nullptr ? screen->toolTipHero.get() : nullptr) {
        tip->SetActive(false);
    }
}

engine::Routine HeroSelect::ShowToolTipLater() {
    canDisplayToolTip = true;
    co_await engine::WaitForSeconds(TOOLTIP_DELAY);
    // Looked up after the wait and not before it, since the screen may have gone in the meantime.
    // The finger may have been lifted too, or the card emptied, hence the test below.
    const TeamSelect* screen = teamSelect.get();
    engine::GameObject* tip = screen != nullptr ? screen->toolTipHero.get() : nullptr;
    if (!canDisplayToolTip || tip == nullptr || !data) {
        co_return;
    }
    tip->SetActive(true);
    // The function that fills the tooltip is set from elsewhere and may be empty; the tip is then
    // shown with the content it has.
    if (TeamSelect::FillToolTip()) {
        TeamSelect::FillToolTip()(tip, *data);
    }
    // Across the screen's width, at its top for a card in the lower half and at its bottom for
    // one in the upper half, so that it never covers the finger's card: its centre H / 2 - 250
    // below the screen's middle, or 225 above its bottom (H the screen's height).
    auto* place = dynamic_cast<engine::RectTransform*>(tip->transform());
    if (place == nullptr) {
        co_return;
    }
    // A card exactly level with the screen's own position counts as the lower half. With the card
    // at y 300 and the screen at 900 the difference is -600, so the tip goes to the top.
    const bool top = transform()->position().y - screen->transform()->position().y <= 0.0f;
    place->SetAnchorMin({0.0f, top ? 1.0f : 0.0f});
    place->SetAnchorMax({1.0f, top ? 1.0f : 0.0f});
    place->SetPivot({0.5f, 0.5f});
    place->SetAnchoredPosition({0.0f, top ? -250.0f : 225.0f});
    // With anchors from 0 to 1 across, a width delta of 0 makes the tip exactly as wide as its
    // parent; its height is kept.
    place->SetSizeDelta({0.0f, place->sizeDelta().y});
}

void HeroSelectImage::OnPointerDown(engine::PointerEventData&) {
    if (HeroSelect* card = owner.get()) {
        card->OnPointerDown();
    }
}

void HeroSelectImage::OnPointerUp(engine::PointerEventData&) {
    if (HeroSelect* card = owner.get()) {
        card->OnPointerUp();
    }
}

void HeroSelect::Register() {
    engine::ComponentRegistry::Register<HeroSelect>("HeroSelect")
        .Member("txtUseCoeff", &HeroSelect::txtUseCoeff)
        .Member("image", &HeroSelect::image)
        .Member("txtName", &HeroSelect::txtName);
    engine::ComponentRegistry::Register<HeroSelectImage>("HeroSelectImage")
        .Member("owner", &HeroSelectImage::owner);
}
