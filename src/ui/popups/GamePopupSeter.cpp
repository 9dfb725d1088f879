/*
 * Start copies this scene's popupParent into the PopupManager instance; when no manager exists at
 * that moment, nothing is handed over or retried.
 */
#include "ui/popups/GamePopupSeter.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/PopupManager.h"

void GamePopupSeter::Start() {
    if (engine::Ref<PopupManager> manager = PopupManager::instance()) {
        manager->popupParent = popupParent;
    }
}

void GamePopupSeter::Register() {
    engine::ComponentRegistry::Register<GamePopupSeter>("GamePopupSeter")
        .Member("popupParent", &GamePopupSeter::popupParent);
}
