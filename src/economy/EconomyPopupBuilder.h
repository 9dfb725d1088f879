#pragma once

#include <string>

#include "engine/GameObject.h"
#include "ui/popups/PopupAlert.h"

class AsyncImage;

// The economy pop-ups are built in code until their scene templates exist: a root with a title,
// a message, a confirm button and a close button, wired as an alert.
namespace economy {

// The parts of a built pop-up object; the object is inactive until the pop-up is added.
struct PopupParts {
    engine::GameObject* root = nullptr;
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Button* confirm = nullptr;
    engine::Text* confirmCaption = nullptr;
    engine::Button* close = nullptr;
};
PopupParts BuildPopupParts(const std::string& objectName);

// A text or a button (with its image) placed under a parent, for the parts of a pop-up.
engine::Text* AddText(const char* name, engine::Transform* parent, core::Vector2 position,
                      core::Vector2 size);
engine::Button* AddButton(const char* name, engine::Transform* parent, core::Vector2 position,
                          core::Vector2 size);

// Asks the picture cache for a picture (version 1) in the economy screens' pictures. Without a
// cache (a screen built on its own) the picture is left as it is.
void LoadPicture(AsyncImage* picture, const std::string& category, const std::string& file,
                 const std::string& format = "png");

// A price's currency icon: the currency's sprite of the lobby's sprites (the gold coin or the
// gem, in their own colours); without one, a patch of the currency's colour.
void ShowCurrencyIcon(engine::Image* icon, bool hard);

// A pop-up of kind T (a PopupAlert) on a new object named objectName, not yet shown.
template <class T>
T* BuildPopup(const std::string& objectName) {
    PopupParts parts = BuildPopupParts(objectName);
    T* popup = parts.root->AddComponent<T>();
    popup->titleText = parts.title;
    popup->messageText = parts.message;
    popup->confirmButton = parts.confirm;
    popup->confirmTitleButtonText = parts.confirmCaption;
    popup->closeButton = parts.close;
    // Awake runs now, with the fields set (the close and confirm buttons close the pop-up).
    parts.root->SetActive(true);
    return popup;
}

}  // namespace economy
