/*
 * Shows and hides the windows, tabs and panels of the social screen by switching their scene
 * objects on and off. A window reaches its tabs and panels through its two lists, and they reach
 * it through a back reference, so selecting a tab or showing a panel first resets the siblings.
 */
#include "social/SocialWindow.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/WidgetSteps.h"

void SocialWindow::Show() {
    ui::SetShown(socialWindowVisibleUI, true);
}

void SocialWindow::Hide() {
    for (const auto& tab : socialTabs) {
        if (tab) {
            tab->SetToggle(false);
        }
    }
    if (socialWindowVisibleUI) {
        socialWindowVisibleUI->SetActive(false);
    }
}

void SocialWindow::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void SocialWindow::HideAllTabs() {
    for (const auto& tab : socialTabs) {
        if (tab) {
            tab->Hide();
        }
    }
}

void SocialWindow::HideAllPanels() {
    for (const auto& panel : socialPanels) {
        if (panel) {
            panel->Hide();
        }
    }
}

bool SocialWindow::IsVisible() const {
    // Looks at the object's own flag, so a window under an inactive parent still counts as visible
    // and ToggleVisible would hide it.
    return socialWindowVisibleUI && socialWindowVisibleUI->activeSelf();
}

void SocialWindowTab::Show() {
    gameObject()->SetActive(true);
}

void SocialWindowTab::Hide() {
    gameObject()->SetActive(false);
}

void SocialWindowTab::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

void SocialWindowTab::SetToggle(bool on) {
    if (toggle) {
        toggle->SetIsOn(on);
    }
}

void SocialWindowTab::Select() {
    if (window) {
        for (const auto& tab : window->socialTabs) {
            // This tab is left out because its own toggle is cycled below, after the others are
            // off.
            if (tab && tab.get() != this) {
                tab->SetToggle(false);
            }
        }
    }
    SetToggle(false);
    SetToggle(true);
}

void SocialWindowTab::Unselect() {
    SetToggle(false);
}

void SocialWindowTab::SetSelected(bool selected) {
    if (selected) {
        Select();
    } else {
        Unselect();
    }
}

void SocialWindowTab::SetTitle(const std::string& title) {
    ui::SetLabel(titleText, title);
}

std::string SocialWindowTab::Title() const {
    return titleText ? titleText->text() : std::string();
}

void SocialWindowPanel::Show() {
    // Hiding the siblings hides this panel too when it is listed, so the activation has to come
    // afterwards. A panel without a window just shows itself.
    if (socialWindow) {
        socialWindow->HideAllPanels();
    }
    gameObject()->SetActive(true);
}

void SocialWindowPanel::Hide() {
    gameObject()->SetActive(false);
}

void SocialWindowPanel::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

// The strings name the members separately from the C++ fields, so renaming a field does not rename
// its entry here.
void RegisterSocialWindowComponents() {
    engine::ComponentRegistry::Register<SocialWindow>("SocialWindow")
        .Member("socialWindowVisibleUI", &SocialWindow::socialWindowVisibleUI)
        .Member("socialTabs", &SocialWindow::socialTabs)
        .Member("socialPanels", &SocialWindow::socialPanels);
    engine::ComponentRegistry::Register<SocialWindowTab>("SocialWindowTab")
        .Member("window", &SocialWindowTab::window)
        .Member("titleText", &SocialWindowTab::titleText)
        .Member("toggle", &SocialWindowTab::toggle);
    engine::ComponentRegistry::Register<SocialWindowPanel>("SocialWindowPanel")
        .Member("socialWindow", &SocialWindowPanel::socialWindow);
    engine::ComponentRegistry::Register<FavorsPanel>("FavorsPanel")
        .Member("socialWindow", &FavorsPanel::socialWindow);
}
