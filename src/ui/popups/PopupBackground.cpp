/*
 * Turns a press on the background into a manager call followed by a broadcast, so bus listeners
 * run after the manager's handling.
 */
#include "ui/popups/PopupBackground.h"

#include "app/bus/Messenger.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/popups/PopupManager.h"

void PopupBackground::OnPointerDown(engine::PointerEventData& eventData) {
    PopupManager::OnBackgroundClick();
    Messenger::Broadcast(ON_POPUP_POINTER_DOWN, &eventData);
}

void PopupBackground::Register() {
    engine::ComponentRegistry::Register<PopupBackground>("PopupBackground");
}
