#include "match/heroes/test_arrowHero.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

void test_arrowHero::AddContact(engine::Collider2D* collider) {
    const bool listed =
        std::any_of(collidersInContact.begin(), collidersInContact.end(),
                    [collider](const auto& held) { return held.get() == collider; });
    // Null is refused, and a collider already held is not added again, so one removal ends a
    // contact reported twice.
    if (collider != nullptr && !listed) {
        collidersInContact.emplace_back(collider);
    }
}

void test_arrowHero::RemoveContact(engine::Collider2D* collider) {
    std::erase_if(collidersInContact,
                  [collider](const auto& held) { return held.get() == collider; });
}

void test_arrowHero::ToDoBeforeDesactivation() {
    for (const auto& held : collidersInContact) {
        // Colliders that are gone or carry no image are passed over, but their entries are still
        // cleared below.
        if (engine::Collider2D* collider = held.get()) {
            if (auto* image = collider->gameObject()->GetComponent<engine::Image>()) {
                image->color = core::Color::white();
            }
        }
    }
    collidersInContact.clear();
}

void test_arrowHero::Register() {
    engine::ComponentRegistry::Register<test_arrowHero>("test_arrowHero");
}
