#pragma once

#include <cstdint>
#include <string>

#include "app/shell/AppListener.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/sync/PlayerAIRules.h"

class App;

// The unattended bot client. It plays nothing yet: it is the switch that the boot scene's App
// turns on when the scene sets App::ai, and the observer of App's scene flow that the bot's
// play will hang on. A scene component; the first one to wake is the instance.
class AI : public engine::Behaviour, public AppListener {
public:
    AI();
    ~AI() override;

    static engine::Ref<AI> instance;

    void Awake() override;
    void OnDestroy() override;

    // Switching on registers the instance with App as an observer and shows its canvas;
    // switching off removes it and hides the canvas. Only a change of the flag does anything.
    // Without an instance it logs a warning.
    static void SetActive(bool active);

    void OnShowStartScene() override {}
    void OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) override;
    void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) override;

    // The flag of the last SetActive.
    bool active = false;
    // The computer player's thresholds and weights (the defaults unless a server sent others).
    PlayerAIRules::Tuning tuning;
    // The bot client's own canvas (scene setting; may be unset).
    engine::Ref<engine::GameObject> canvas;

    static void Register();

private:
    void Apply(bool on);
    // The App it registered with (a restart brings a new one).
    engine::Ref<App> listenedApp_;
};
