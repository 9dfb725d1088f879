#include "economy/EconomyPopupBuilder.h"

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace economy {

namespace {

engine::RectTransform* RectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

}  // namespace

engine::Text* AddText(const char* name, engine::Transform* parent, core::Vector2 position,
                      core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    RectOf(go)->SetAnchoredPosition(position);
    RectOf(go)->SetSizeDelta(size);
    return go->AddComponent<engine::Text>();
}

engine::Button* AddButton(const char* name, engine::Transform* parent, core::Vector2 position,
                          core::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    RectOf(go)->SetAnchoredPosition(position);
    RectOf(go)->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

void LoadPicture(AsyncImage* picture, const std::string& category, const std::string& file,
                 const std::string& format) {
    if (picture && ImageManager::GetInstance()) {
        picture->SetImage(category, file, 1, format);
    }
}

PopupParts BuildPopupParts(const std::string& objectName) {
    PopupParts parts;
    parts.root = engine::GameObject::CreateUI(objectName);
    // Inactive until the pop-up component is added and wired, so that its Awake sees the fields.
    parts.root->SetActive(false);
    RectOf(parts.root)->SetSizeDelta({900.0f, 600.0f});
    parts.root->AddComponent<engine::Image>();
    engine::Transform* t = parts.root->transform();
    parts.title = AddText("Title", t, {0.0f, 240.0f}, {800.0f, 80.0f});
    parts.message = AddText("Message", t, {0.0f, 40.0f}, {800.0f, 300.0f});
    parts.confirm = AddButton("ConfirmButton", t, {0.0f, -220.0f}, {320.0f, 100.0f});
    parts.confirmCaption =
        AddText("Text", parts.confirm->transform(), {0.0f, 0.0f}, {300.0f, 80.0f});
    parts.close = AddButton("CloseButton", t, {410.0f, 260.0f}, {80.0f, 80.0f});
    return parts;
}

}  // namespace economy
