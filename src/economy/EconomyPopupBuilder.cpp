/*
 * Builds the objects of a pop-up in code and hands back pointers to the pieces that its component
 * needs. BuildPopupParts assembles the panel from AddText and AddButton, which other economy
 * screens can call for extra parts. The root stays inactive until BuildPopup has added the
 * component and filled its fields. LoadPicture and ShowCurrencyIcon fill in images afterwards and
 * accept null targets.
 */
#include "economy/EconomyPopupBuilder.h"

#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "app/pictures/SpriteManager.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace economy {

namespace {

// The cast is unchecked, so it holds only for objects made with CreateUI, as all callers here do.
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

// The Image is added along with the Button because callers fetch it with GetComponent to colour
// the button; without it that lookup would have nothing to return.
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

// Title, message and confirm caption get no text here; the caller fills them. Only the close
// button's cross is written.
PopupParts BuildPopupParts(const std::string& objectName) {
    PopupParts parts;
    parts.root = engine::GameObject::CreateUI(objectName);
    // Inactive until the pop-up component is added and wired, so that its Awake sees the fields.
    parts.root->SetActive(false);
    // With centred anchors the panel reaches 450 to the right and 300 up, so the 80 by 80 close
    // button at (410, 260) ends exactly in the top right corner.
    RectOf(parts.root)->SetSizeDelta({900.0f, 600.0f});
    // Dark texts on a light panel.
    parts.root->AddComponent<engine::Image>();
    const core::Color ink(0.12f, 0.15f, 0.2f);
    engine::Transform* t = parts.root->transform();
    parts.title = AddText("Title", t, {0.0f, 240.0f}, {800.0f, 80.0f});
    parts.title->color = ink;
    parts.title->fontSize = 40;
    parts.title->alignment = engine::TextAnchor::MiddleCenter;
    parts.title->raycastTarget = false;
    parts.message = AddText("Message", t, {0.0f, 40.0f}, {800.0f, 300.0f});
    parts.message->color = ink;
    parts.message->fontSize = 28;
    parts.message->alignment = engine::TextAnchor::UpperCenter;
    parts.message->raycastTarget = false;
    parts.confirm = AddButton("ConfirmButton", t, {0.0f, -220.0f}, {320.0f, 100.0f});
    parts.confirm->GetComponent<engine::Image>()->color = core::Color(0.85f, 0.45f, 0.1f);
    parts.confirmCaption =
        AddText("Text", parts.confirm->transform(), {0.0f, 0.0f}, {300.0f, 80.0f});
    parts.confirmCaption->fontSize = 32;
    parts.confirmCaption->alignment = engine::TextAnchor::MiddleCenter;
    parts.close = AddButton("CloseButton", t, {410.0f, 260.0f}, {80.0f, 80.0f});
    parts.close->GetComponent<engine::Image>()->color = core::Color(0.3f, 0.36f, 0.45f);
    engine::Text* cross = AddText("Text", parts.close->transform(), {0.0f, 0.0f}, {80.0f, 80.0f});
    cross->SetText("X");
    cross->fontSize = 36;
    cross->alignment = engine::TextAnchor::MiddleCenter;
    // The cross lies over the whole close button; as no raycast target it leaves the taps to the
    // button.
    cross->raycastTarget = false;
    return parts;
}

void ShowCurrencyIcon(engine::Image* icon, bool hard) {
    if (icon == nullptr) {
        return;
    }
    icon->sprite =
        hard ? SpriteManager::getHardCurrencySprite() : SpriteManager::getSoftCurrencySprite();
    // White leaves a sprite's own colours unchanged, as the tint multiplies them. The tint is set
    // on both paths, so an icon reused for the other currency keeps no old colour.
    icon->color = icon->sprite ? core::Color::white()
                  : hard       ? core::Color(0.31f, 0.76f, 0.97f)
                               : core::Color(0.95f, 0.76f, 0.19f);
}

}  // namespace economy
