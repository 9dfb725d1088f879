#pragma once

#include <string>
#include <string_view>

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

// The label on a scene piece's own object (a child found by path, a button's caption).
engine::Text* LabelOf(const engine::Transform* piece);
// The label on the child of root at path ("a/b/c", as Transform::Find takes it); nothing when
// root is null, the child is missing or carries no label.
void SetChildLabel(const engine::Transform* root, std::string_view path, const std::string& text);
void SetChildLabel(const engine::GameObject* root, std::string_view path, const std::string& text);
// The same under the object that carries a component (a button's caption "Text").
template <class T>
void SetChildLabel(const engine::Ref<T>& component, std::string_view path,
                   const std::string& text) {
    if (T* held = component.get()) {
        SetChildLabel(held->gameObject(), path, text);
    }
}

void SetShown(engine::GameObject* object, bool shown);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
// Shows or hides the object that carries a component (a button, an image, a label).
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* held = component.get()) {
        held->gameObject()->SetActive(shown);
    }
}
// Shows or hides the child of root at path; nothing when root is null or the child is missing.
void SetChildShown(const engine::Transform* root, std::string_view path, bool shown);
void SetChildShown(const engine::GameObject* root, std::string_view path, bool shown);

}  // namespace ui
