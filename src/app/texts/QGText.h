#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

// Translates the label on its object once the client is connected: the label's text becomes
// TextManager::Tr(keyText, <the text written in the scene>), so the scene's text is the
// default. The wait runs on GameManager, so switching the label off does not cancel it. A label
// whose text the code has changed since the object woke is the code's: it is left as it is.
class QGText : public engine::Behaviour {
public:
    // The text key (scene setting).
    std::string keyText;
    // The plain label on the same object.
    engine::Ref<engine::Text> targetText;

    void Awake() override;
    void Start() override;

    // Registers QGText and the TextManager component type.
    static void Register();

private:
    static engine::Routine TranslateWhenConnected(engine::Ref<engine::Text> label, std::string key,
                                                  std::string sceneText);

    std::string sceneText_;
};
