#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class ButtonScriptable;

// The settings button that signs in or out of the game services by hand. Hidden from its
// start; only DisplayButton(true) shows it.
class GameServicesLogButton : public engine::Behaviour {
public:
    std::shared_ptr<ButtonScriptable> buttonObject;
    std::shared_ptr<engine::Sprite> gameCenterImage;
    std::shared_ptr<engine::Sprite> googlePlayImage;
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> connectedText;

    // Hides its own object and the provider picture's.
    void Start() override;
    void Update() override {}

    // MobileGameServices::ConnectButtonPress().
    void OnClick();
    // Shows or hides the button, and stops listening to "DISPLAY_GAME_SERVICES_BUTTON".
    void DisplayButton(bool state);
    // The state's text and the button's normal, highlighted and pressed colours (active or
    // inactive colour of buttonObject); its other colours stay.
    void ChangeStateDisplay(bool state);
    void UpdateStateDisplay() {}

    const engine::MethodTable& Methods() const override;
    static void Register();
};
