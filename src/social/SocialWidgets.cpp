#include "social/SocialWidgets.h"

#include "social/SocialBehaviour.h"

namespace socialui {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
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

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) {
        button->gameObject()->SetActive(shown);
    }
}

void SetLoading(bool shown) {
    SocialBehaviour* social = SocialBehaviour::instance().get();
    if (social != nullptr && social->loadingPopup) {
        social->loadingPopup->SetActive(shown);
    }
}

void OverlayList::Hide() const {
    SetShown(list, false);
    SetShown(catcher, false);
}

void OverlayList::Close() const {
    if (!IsShown()) {
        return;
    }
    BackButtonHandler::RemoveLastBackFunctionFromStack();
    Hide();
}

}  // namespace socialui
