#include "social/SocialWidgets.h"

#include "app/pictures/SpriteManager.h"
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

void PaintRow(const engine::Ref<engine::Image>& background, int32_t rank, bool own) {
    if (!background) {
        return;
    }
    const int32_t sprite = rank >= 1 && rank <= 3 ? rank - 1 : (own ? 3 : 4);
    background->sprite = SpriteManager::getTopTeamsAndPlayersSprite(sprite);
    background->color = own ? core::Color{0x71 / 255.0f, 1.0f, 0.0f, 1.0f} : core::Color::white();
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
