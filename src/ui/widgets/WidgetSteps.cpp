/*
 * Null-tolerant helpers that set label texts and show or hide scene objects. Most overloads unwrap
 * a reference or step from a GameObject to its transform, then forward to a raw-pointer version
 * that holds the null check.
 */
#include "ui/widgets/WidgetSteps.h"

#include "engine/Transform.h"

namespace ui {

void SetLabel(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    SetLabel(label.get(), text);
}

// Turns markup off before the text goes in, so tags typed by a player are shown as characters. The
// flag is not restored, so later SetLabel calls on this label are shown without markup too.
void SetUserLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->supportRichText = false;
        label->SetText(text);
    }
}

engine::Text* LabelOf(const engine::Transform* piece) {
    return piece != nullptr ? piece->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void SetChildLabel(const engine::Transform* root, std::string_view path, const std::string& text) {
    if (root != nullptr) {
        // A path that finds nothing gives null, which LabelOf and then SetLabel both let through
        // without effect.
        SetLabel(LabelOf(root->Find(path)), text);
    }
}

void SetChildLabel(const engine::GameObject* root, std::string_view path, const std::string& text) {
    if (root != nullptr) {
        SetChildLabel(root->transform(), path, text);
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    SetShown(object.get(), shown);
}

void SetChildShown(const engine::Transform* root, std::string_view path, bool shown) {
    if (const engine::Transform* child = root != nullptr ? root->Find(path) : nullptr) {
        child->gameObject()->SetActive(shown);
    }
}

void SetChildShown(const engine::GameObject* root, std::string_view path, bool shown) {
    if (root != nullptr) {
        SetChildShown(root->transform(), path, shown);
    }
}

}  // namespace ui
