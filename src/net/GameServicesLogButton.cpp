/*
 * Shows, hides and recolours the game services button, and passes its clicks to
 * MobileGameServices. Start hides it, DisplayButton sets its visibility, and ChangeStateDisplay
 * updates text and colours independently of whether the button is visible.
 */
#include "net/GameServicesLogButton.h"

#include "app/bus/Messenger.h"
#include "app/pictures/Palette.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ConnectManager.h"
#include "net/MobileGameServices.h"

void GameServicesLogButton::Start() {
    gameObject()->SetActive(false);
    if (displayImage) {
        displayImage->gameObject()->SetActive(false);
    }
}

void GameServicesLogButton::OnClick() {
    MobileGameServices::ConnectButtonPress();
}

void GameServicesLogButton::DisplayButton(bool state) {
    gameObject()->SetActive(state);
    // Nothing subscribes it by default; a scene or a later screen may have.
    if (Messenger::eventTable().contains(ConnectManager::DISPLAY_GAME_SERVICES_BUTTON.name)) {
        Messenger::RemoveListener(ConnectManager::DISPLAY_GAME_SERVICES_BUTTON, this,
                                  &GameServicesLogButton::DisplayButton);
    }
}

// The text and the colours are guarded separately: without connectedText the colours still change,
// and without a Button component or buttonObject only the text does.
void GameServicesLogButton::ChangeStateDisplay(bool state) {
    if (connectedText) {
        connectedText->SetText(state ? TextManager::Tr("_TXT_CONNECTED", "Connected")
                                     : TextManager::Tr("_TXT_DISCONNECTED", "Disconnected"));
    }
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (button == nullptr || !buttonObject) {
        return;
    }
    const core::Color& color = state ? buttonObject->activeColor : buttonObject->inactiveColor;
    // Works on a copy of the whole block, so the fields not set here go back unchanged.
    engine::ColorBlock colors = button->colors;
    colors.normalColor = color;
    colors.highlightedColor = color;
    colors.pressedColor = color;
    button->colors = colors;
}

// The table is built once, on the first call, and shared by all instances. It is chained to the
// Behaviour table, so the base entries remain reachable beside "OnClick".
const engine::MethodTable& GameServicesLogButton::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&engine::Behaviour::Methods())
                                                 .Add("OnClick", &GameServicesLogButton::OnClick);
    return table;
}

void GameServicesLogButton::Register() {
    engine::ComponentRegistry::Register<GameServicesLogButton>("GameServicesLogButton")
        .Member("gameCenterImage", &GameServicesLogButton::gameCenterImage)
        .Member("googlePlayImage", &GameServicesLogButton::googlePlayImage)
        .Member("displayImage", &GameServicesLogButton::displayImage)
        .Member("connectedText", &GameServicesLogButton::connectedText);
}
