/*
 * Builds a closed social menu under a given canvas and reads back the labels of the actions it
 * shows. MakeSocialPopup wires the objects it creates into the popup's fields, and ActionLabels
 * later walks the popup's buttonContainer, so it relies on that wiring and on the object name
 * "Action".
 */
#pragma once

// The social screen's action menu built in code as the lobby scene lays it out: a layer over
// the canvas with its background catcher, the menu column, its title and the action template.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "social/SocialPopup.h"

namespace socialtest {

inline SocialPopup* MakeSocialPopup(engine::GameObject* canvas) {
    const uitest::RectSpec full{{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}};
    engine::GameObject* layer = uitest::MakeRect("Social", canvas, full);
    auto* popup = layer->AddComponent<SocialPopup>();
    engine::GameObject* catcher = uitest::MakeImage("Catcher", layer, full);
    catcher->SetActive(false);
    popup->catcher = catcher->AddComponent<PopupPlayerBackgroundCatcher>();
    engine::GameObject* menuObject =
        uitest::MakeImage("Menu", layer, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {300, 100}});
    menuObject->SetActive(false);
    auto* column = menuObject->AddComponent<engine::VerticalLayoutGroup>();
    // With both height flags off the column leaves its children's heights alone, so the 60 set on
    // the template below stands.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    popup->uiPanel = uitest::RectOf(menuObject);
    // The container is the menu itself, so the title and the template sit among the action buttons
    // as its children.
    popup->buttonContainer = menuObject->transform();
    popup->titleText = uitest::MakeRect("MenuTitle", menuObject)->AddComponent<engine::Text>();
    engine::GameObject* templ = uitest::MakeImage("Action", menuObject);
    uitest::RectOf(templ)->SetSizeDelta({280, 60});
    // Inactive, the template is not counted by ActionLabels, though it bears the name that is
    // looked for.
    templ->SetActive(false);
    auto* button = templ->AddComponent<SocialPopupButton>();
    button->button = templ->AddComponent<engine::Button>();
    button->buttonLabel = uitest::MakeRect("ActionLabel", templ)->AddComponent<engine::Text>();
    popup->socialButtonTemplate = button;
    return popup;
}

// The actions the menu shows, by label.
inline std::vector<std::string> ActionLabels(const SocialPopup& popup) {
    std::vector<std::string> labels;
    for (int32_t i = 0; i < popup.buttonContainer->childCount(); ++i) {
        engine::GameObject* child = popup.buttonContainer->GetChild(i)->gameObject();
        // The name rules out the title, activeSelf the template, and the last check buttons
        // already marked for destruction but still attached.
        if (child->name() == "Action" && child->activeSelf() && !child->IsDestroyPending()) {
            labels.push_back(child->GetComponent<SocialPopupButton>()->buttonLabel->text());
        }
    }
    return labels;
}

}  // namespace socialtest
