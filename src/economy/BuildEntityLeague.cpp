/*
 * Draws one card slot of a league list and opens the collection's detail window when it is tapped.
 * Create builds the slot and its button, Init fills it and greys the picture of a locked card, and
 * OnClick picks the hero or the item window. ShowDetails swaps the list for the BuildMenu screen
 * and puts OnCloseInfo on the back-button stack to undo the swap, so a change to one needs its
 * counterpart in the other.
 */
#include "economy/PopupLeagueList.h"

#include <cmath>

#include "app/pictures/AsyncImage.h"
#include "collection/BuildMenu.h"
#include "collection/CardDetails.h"
#include "collection/EntityItemDetails.h"
#include "collection/HeroDetails.h"
#include "data/EntityDatas.h"
#include "economy/EconomyPopupBuilder.h"
#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "ui/popups/BackButtonHandler.h"

BuildEntityLeague* BuildEntityLeague::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("BuildEntityLeague", parent);
    auto* card = go->AddComponent<BuildEntityLeague>();
    card->emptySlotImage = go->AddComponent<engine::Image>();
    card->button = go->AddComponent<engine::Button>();
    card->button->onClick.AddListener(
        engine::UIEvent<>::Listener(card, &BuildEntityLeague::OnClick));
    card->cardGO = engine::GameObject::CreateUI("Card", go->transform());
    card->entityImage = card->cardGO->AddComponent<engine::Image>();
    // Clicks pass through the picture to the root's image, which sits on the same object as the
    // button.
    card->entityImage->raycastTarget = false;
    return card;
}

void BuildEntityLeague::SetVisible(bool isVisible) {
    if (cardGO) {
        cardGO->SetActive(isVisible);
    }
    if (engine::Image* empty = emptySlotImage.get()) {
        // Only the alpha changes, so the image keeps its tint and stays enabled on the button's
        // object.
        core::Color c = empty->color;
        c.a = isVisible ? 0.0f : 1.0f;
        empty->color = c;
    }
}

void BuildEntityLeague::Init(PopupLeagueList* owner, int32_t id, EntityType entityType,
                             bool legendary, int32_t maxPlayerLeague) {
    goOwnerPopUp = owner;
    entityID = id;
    // The id -1 marks an empty slot. The other fields keep their old values, and OnClick ignores
    // the slot because it refuses ids of 0 and below.
    if (id == -1) {
        SetVisible(false);
        return;
    }
    type = entityType;
    isLegendaryHero = legendary;
    const auto entity = EntityDatas::instance().GetEntity(id);
    // An unknown entity counts as locked. With maxPlayerLeague 5, a card of league 7 is unlocked
    // and one of league 3 is locked.
    isUnlocked = entity && entity->league_id >= maxPlayerLeague;
    if (button) {
        button->SetInteractable(true);
    }
    SetVisible(true);
    if (engine::Graphic* picture = entityImage.get()) {
        const BuildMenu* menu = BuildMenu::instance.get();
        // A null material draws the picture in its normal colours; that also happens for a locked
        // card while no BuildMenu exists to lend the grey one.
        picture->material = isUnlocked || menu == nullptr ? nullptr : menu->grayScaleMaterial;
        if (entity) {
            // A hero's icon is his blue face.
            const std::string name = entity->image_name.value_or("");
            economy::LoadPicture(picture->GetComponent<AsyncImage>(), "entity/icon",
                                 type == EntityType::HERO ? "B_" + name : name);
        }
    }
}

void BuildEntityLeague::OnClick() {
    if (entityID <= 0) {
        return;
    }
    if (type == EntityType::ITEMS) {
        ShowItemEntityInfo(entityID);
    } else {
        // Types other than ITEMS are shown as heroes.
        ShowHeroInfo(entityID);
    }
}

void BuildEntityLeague::ShowHeroInfo(int32_t heroID) {
    BuildMenu* menu = BuildMenu::instance.get();
    // Leaving here, before ShowDetails, keeps the back-button stack and the list as they were.
    if (menu == nullptr || !menu->heroDetailsWindow) {
        return;
    }
    ShowDetails(menu->heroDetailsWindow->gameObject());
    menu->heroDetailsWindow->DisplayHero(heroID);
    CardDetails& details = *menu->heroDetailsWindow;
    // The details are for viewing only here: upgrade and use are hidden after the window is
    // filled, and OnCloseInfo shows them again.
    for (engine::Button* b : {details.btnUpgrade.get(), details.btnUse.get()}) {
        if (b != nullptr) {
            b->gameObject()->SetActive(false);
        }
    }
}

void BuildEntityLeague::ShowItemEntityInfo(int32_t id) {
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu == nullptr || !menu->itemDetailsWindow) {
        return;
    }
    ShowDetails(menu->itemDetailsWindow->gameObject());
    menu->itemDetailsWindow->DisplayItemEntity(id);
    CardDetails& details = *menu->itemDetailsWindow;
    for (engine::Button* b : {details.btnUpgrade.get(), details.btnUse.get()}) {
        if (b != nullptr) {
            b->gameObject()->SetActive(false);
        }
    }
}

void BuildEntityLeague::ShowDetails(engine::GameObject* window) {
    BuildMenu* menu = BuildMenu::instance.get();
    // The list's back entry gives way to the details' (the list withdraws it once).
    BackButtonHandler::RemoveLastPopupBackFunctionFromStack();
    BackButtonHandler::AddBackFunctionToStack(
        BackButtonHandler::BackFunction(this, &BuildEntityLeague::OnCloseInfo));
    PopupLeagueList* list = goOwnerPopUp.get();
    if (engine::Image* background = window->GetComponent<engine::Image>()) {
        // Saved before the list's colour goes in, so that OnCloseInfo can put it back.
        backgroundColorSave = background->color;
        if (list != nullptr) {
            background->color = list->backgroundColor;
        }
    }
    // The screen's enabling shows its lists again: they are hidden after it.
    menu->gameObject()->SetActive(true);
    if (menu->buildListScroll) {
        menu->buildListScroll->gameObject()->SetActive(false);
    }
    window->SetActive(true);
    if (list != nullptr) {
        // Parent and list are both switched off, so OnCloseInfo has to switch both on again.
        if (engine::Transform* parent = list->transform()->parent()) {
            parent->gameObject()->SetActive(false);
        }
        list->gameObject()->SetActive(false);
    }
}

void BuildEntityLeague::OnCloseInfo() {
    PopupLeagueList* list = goOwnerPopUp.get();
    if (list != nullptr) {
        list->PopupHaveBeenActivated();
    }
    BuildMenu* menu = BuildMenu::instance.get();
    if (menu != nullptr) {
        // The card does not record which window it opened, so both are restored. The casts give
        // the braced list a single element type.
        for (CardDetails* details : {static_cast<CardDetails*>(menu->heroDetailsWindow.get()),
                                     static_cast<CardDetails*>(menu->itemDetailsWindow.get())}) {
            if (details == nullptr) {
                continue;
            }
            for (engine::Button* b : {details->btnUpgrade.get(), details->btnUse.get()}) {
                if (b != nullptr) {
                    b->gameObject()->SetActive(true);
                }
            }
        }
        menu->gameObject()->SetActive(false);
        // The scroll is switched back on only after the screen itself is off, undoing what
        // ShowDetails did to it.
        if (menu->buildListScroll) {
            menu->buildListScroll->gameObject()->SetActive(true);
        }
        for (CardDetails* details : {static_cast<CardDetails*>(menu->heroDetailsWindow.get()),
                                     static_cast<CardDetails*>(menu->itemDetailsWindow.get())}) {
            if (details == nullptr) {
                continue;
            }
            details->gameObject()->SetActive(false);
            if (engine::Image* background = details->GetComponent<engine::Image>()) {
                background->color = backgroundColorSave;
            }
        }
    }
    if (list != nullptr) {
        if (engine::Transform* parent = list->transform()->parent()) {
            parent->gameObject()->SetActive(true);
        }
        list->gameObject()->SetActive(true);
    }
}

const engine::MethodTable& BuildEntityLeague::Methods() const {
    // The table is built on the first call and chains to Behaviour's, so inherited methods stay
    // reachable.
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods()).Add("OnClick", &BuildEntityLeague::OnClick);
    return table;
}

void BuildEntityLeague::Register() {
    engine::ComponentRegistry::Register<BuildEntityLeague>("BuildEntityLeague")
        .Member("entityImage", &BuildEntityLeague::entityImage)
        .Member("emptySlotImage", &BuildEntityLeague::emptySlotImage)
        .Member("cardGO", &BuildEntityLeague::cardGO)
        .Member("button", &BuildEntityLeague::button);
}
