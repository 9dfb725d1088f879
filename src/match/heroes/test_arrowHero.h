#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/physics/Collider2D.h"
#include "ui/effects/test_highlight.h"

// A stripped aiming arrow for the highlight test scene: only the contact list that the
// obstacles' test highlighters fill.
class test_arrowHero : public engine::Behaviour, public ArrowContactList {
public:
    std::vector<engine::Ref<engine::Collider2D>> collidersInContact;

    void AddContact(engine::Collider2D* collider) override;
    void RemoveContact(engine::Collider2D* collider) override;
    // Paints every listed collider's picture white and empties the list.
    void ToDoBeforeDesactivation();

    static void Register();
};
