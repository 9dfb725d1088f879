#pragma once

#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

// Placed in a scene that wants its pop-ups under a parent of its own: before its first frame it
// hands that parent to the pop-up manager.
class GamePopupSeter : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> popupParent;

    void Start() override;

    static void Register();
};
