/*
 * Carries out the session's HUD requests on the shop, menu and control singletons of the scene.
 * Each request looks its target up anew and quietly does nothing when it is absent, so the session
 * can call at any stage of the scene's life.
 */
#include "match/hosts/MatchSessionHudHost.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudRules.h"
#include "match/control/hud/Menu_Manager.h"
#include "match/control/hud/SubMenuPanel.h"
#include "match/heroes/HeroArrow.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
// Switches the Image component and leaves the game object active. Any missing link, be it root,
// child or component, ends the call without effect.
void ShowImage(engine::Transform* under, const char* path, bool shown) {
    if (under == nullptr) {
        return;
    }
    if (engine::Transform* child = under->Find(path)) {
        if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
            image->SetEnabled(shown);
        }
    }
}
}  // namespace

MatchSessionHudHost& MatchSessionHudHost::Shared() {
    static MatchSessionHudHost host;
    return host;
}

SessionHudHost::PLAYER_ID MatchSessionHudHost::ViewSide() const {
    return HudRules::ViewSide();
}

void MatchSessionHudHost::ResetShop() {
    if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
        shop->Init();
    }
}

void MatchSessionHudHost::RefreshShop() {
    if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
        shop->RefreshButtons();
    }
}

void MatchSessionHudHost::HideShopItems() {
    if (SubMenuPanel* shop = SubMenuPanel::instance.get()) {
        shop->hideSubMenuItems();
    }
}

void MatchSessionHudHost::HideMenu() {
    if (Menu_Manager* menu = Menu_Manager::instance.get()) {
        ui::SetShown(menu->menuPanel, false);
        // The surrender popups are separate entries, so they are hidden one by one besides the
        // panel.
        for (const auto& popup : menu->surrendPopUp) {
            ui::SetShown(popup, false);
        }
    }
}

void MatchSessionHudHost::HideSpellTiming() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->HideCurrentSpellQTE();
    }
}

// The arrow's look is spread over a count label, two images and a light; each is optional and
// handled on its own, so one missing piece does not stop the rest.
void MatchSessionHudHost::ShowAimingArrow(bool shown) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    if (engine::Text* label = control->textHeroArrowCount.get()) {
        label->SetEnabled(shown);
    }
    HeroArrow* arrow = control->goHeroArrow.get();
    if (arrow != nullptr) {
        engine::Transform* root = arrow->transform();
        ShowImage(root, "Arrow_Borders", shown);
        // Named separately, because turning off the Image of Arrow_Borders does not turn off the
        // Image of its child.
        ShowImage(root, "Arrow_Borders/MoveSpeedIndicator", shown);
    }
    if (engine::GameObject* light = control->goHeroArrowLight.get()) {
        if (auto* image = light->GetComponent<engine::Image>()) {
            image->SetEnabled(shown);
        }
    }
    // Hiding also runs the arrow's own clean-up, after its images are off; showing has no matching
    // step.
    if (!shown && arrow != nullptr) {
        arrow->ToDoBeforeDesactivation();
    }
}
