#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"

class TutorialManager;

// On the tutorial layer's click catcher: a press on the layer goes on to the hero under it
// (TutorialManager::OnPopupClose), so that a line waiting for a tap does not swallow the press
// that begins a hero's flick. The tap itself still hides the line (the catcher's button).
class TutorialLayerPress : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    engine::Ref<TutorialManager> manager;

    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Register();
};
