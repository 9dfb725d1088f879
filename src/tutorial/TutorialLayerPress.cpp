/*
 * Passes a pointer press, with its event data unchanged, to the manager it refers to; without a
 * manager the press goes no further.
 */
#include "tutorial/TutorialLayerPress.h"

#include "engine/scene/ComponentRegistry.h"
#include "tutorial/TutorialManager.h"

void TutorialLayerPress::OnPointerDown(engine::PointerEventData& eventData) {
    if (TutorialManager* target = manager.get()) {
        target->OnPopupClose(eventData);
    }
}

void TutorialLayerPress::Register() {
    engine::ComponentRegistry::Register<TutorialLayerPress>("TutorialLayerPress")
        .Member("manager", &TutorialLayerPress::manager);
}
