#include "tutorial/TutorialLobbyLocks.h"

#include "engine/GameObject.h"
#include "lobby/LaunchMenu.h"
#include "tutorial/TutorialMainMenu.h"

namespace {

void SetLockActive(const engine::Ref<engine::GameObject>& lock, bool active) {
    if (engine::GameObject* panel = lock.get()) {
        panel->SetActive(active);
    }
}

}  // namespace

namespace TutorialLobbyLocks {

void ShowTop() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        SetLockActive(hub->backgroundContentPaneLockTop, true);
    }
}

void HideAll() {
    if (TutorialMainMenu* hub = TutorialMainMenu::instance.get()) {
        SetLockActive(hub->backgroundContentPaneLockTop, false);
        SetLockActive(hub->backgroundContentPaneLock, false);
    }
}

void OnTabChanged(NavBarToggle* toggle, bool state) {
    TutorialMainMenu* hub = TutorialMainMenu::instance.get();
    if (hub == nullptr) {
        return;
    }
    SetLockActive(hub->backgroundContentPaneLockTop, true);
    const bool locked =
        state && toggle != hub->baseToggle.get() && toggle != hub->buildToggle.get();
    SetLockActive(hub->backgroundContentPaneLock, locked);
    SetLockActive(hub->messagePanelLockUntilEndOfTtuto, locked);
}

}  // namespace TutorialLobbyLocks
