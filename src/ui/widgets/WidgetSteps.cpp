#include "ui/widgets/WidgetSteps.h"

namespace ui {

void SetLabel(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    SetLabel(label.get(), text);
}

void SetUserLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->supportRichText = false;
        label->SetText(text);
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

}  // namespace ui
