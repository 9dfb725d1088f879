#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class AsyncImage;
namespace engine {
class Text;
}

// The panel of the hero-details screen that shows one spell's texts and icon from the spell
// catalogue.
class SpellDetails : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtDescriptionShort;
    engine::Ref<engine::Text> txtDuration;
    engine::Ref<engine::Text> txtValues;
    engine::Ref<engine::Text> txtRatio;
    engine::Ref<engine::Text> txtQTE;
    engine::Ref<AsyncImage> spellIcon;

    // The catalogue row of that server id; without one the panel stays as it was.
    void DisplaySpell(int32_t idSpell);
    // Greys the panel (a spell the hero has not unlocked), or gives it its colours back.
    void SetGrayScale(bool set);

    static void Register();
};
