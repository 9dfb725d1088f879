#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// The small steps every screen and the match's HUD take with their scene objects; each does
// nothing when the scene left the reference unset, so a screen built without an optional piece
// still runs.
namespace ui {

void SetLabel(engine::Text* label, const std::string& text);
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
// A label that shows a player's own text (names, descriptions, messages): as given, markup off.
void SetUserLabel(const engine::Ref<engine::Text>& label, const std::string& text);

void SetShown(engine::GameObject* object, bool shown);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
// Shows or hides the object that carries a component (a button, an image, a label).
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* held = component.get()) {
        held->gameObject()->SetActive(shown);
    }
}

}  // namespace ui
