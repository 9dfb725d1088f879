/*
 * Switches the hub's lock panels for the match steps, looking the hub up on each call and keeping
 * no state of its own.
 */
#include "tutorial/TutorialLobbyLocks.h"

#include "engine/GameObject.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/TutorialMainMenu.h"
#include "ui/widgets/WidgetSteps.h"

namespace TutorialLobbyLocks {

void ShowTop() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        ui::SetShown(hub->backgroundContentPaneLockTop, true);
    }
}

void HideAll() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        // The message lock is not touched here; only OnTabChanged sets it.
        ui::SetShown(hub->backgroundContentPaneLockTop, false);
        ui::SetShown(hub->backgroundContentPaneLock, false);
    }
}

void OnTabChanged(NavBarToggle* toggle, bool state) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    ui::SetShown(hub->backgroundContentPaneLockTop, true);
    // Switching a tab off gives false whichever tab it is, and each call overwrites the last
    // result.
    const bool locked =
        state && toggle != hub->baseToggle.get() && toggle != hub->buildToggle.get();
    ui::SetShown(hub->backgroundContentPaneLock, locked);
    ui::SetShown(hub->messagePanelLockUntilEndOfTtuto, locked);
}

}  // namespace TutorialLobbyLocks
