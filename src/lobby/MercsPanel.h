#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The lobby's heroes panel (panel 2): every hero of the catalogue as a card with its face, name
// and role, and the tier the player holds it at (or that he does not hold it yet). The cards are
// made from the scene's card again each time the panel is shown, so they follow the collection.
class MercsPanel : public engine::Behaviour {
public:
    // Scene settings: where the cards go, and the card copied for each hero (inactive, with the
    // children "Face" (an AsyncImage), "Name", "Role" and "Tier" (texts)).
    engine::Ref<engine::Transform> list;
    engine::Ref<engine::GameObject> cardTemplate;

    void OnEnable() override;
    void Fill();

    static void Register();
};
