#pragma once

#include <string>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

class ScreenLoading;

// The title screen's playful hero: pressed, then pulled back along the screen's x axis, it
// shows an aiming arrow that grows with the pull; released far enough it runs across the screen,
// otherwise it only jumps.
class TitleMenu_Hero : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr float MIN_AMPLITUDE_TO_MOVE = 400.0f;
    // Units per second of the run, and the local x where it ends.
    static constexpr float MOVE_SPEED = 25.0f;
    static constexpr float MOVE_END_X = 900.0f;

    void Update() override;

    // A press on the hero: shows the arrow and selects it (not while it runs, nor after).
    void OnPointerDown();
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // Scene settings.
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> goArrow;
    engine::Ref<engine::GameObject> graphicsContainer;  // carries the animator

    // State.
    core::Vector2 inputStartPosition;
    bool isSelected = false;
    bool canBeSelected = true;
    float arrowAmplitude = 0.0f;
    bool isMoving = false;

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    void Play(const char* state);
    core::Vector2 PointerInCanvas() const;
};

// The title screen: its button, or PreInit, takes the player to the lobby.
class Title : public engine::Behaviour {
public:
    static constexpr float PRE_INIT_SECONDS = 3.0f;

    // Loads the lobby (the name is not used).
    void MainMenuButton(const std::string& name);
    // Shows the loading screen filling over 3 seconds, waits them and loads the lobby.
    engine::Routine PreInit(float delay);

    engine::Ref<ScreenLoading> loadingScreen;
    engine::Ref<engine::Button> buttonMainMenu;

    static void Register();
    const engine::MethodTable& Methods() const override;
};

// The intro's slides: done once the slide was shown.
class Intro : public engine::Behaviour {
public:
    void ShowSlide() { isDone = true; }
    bool isDone = false;

    static void Register();
    const engine::MethodTable& Methods() const override;
};

// The developer scenes' menu: a match of each kind and the scenes of the developer flow. The back
// key, when no pop-up takes it, goes back to the lobby.
class Menuing : public engine::Behaviour {
public:
    static constexpr const char* WAITING_SCENE = "MenuOnline";

    void Update() override;

    void Load_GameOnline();
    void Load_GameLocal();
    void Load_LevelDesignScene();
    void Load_MainMenu();
    void Load_Menu();
    void Load_DeckBuild();

    engine::Ref<engine::Button> btn_pvp_local;
    engine::Ref<engine::Button> btn_pvp_online;

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    // In the waiting scene: the waiting label on, and with `lockButtons` both buttons off.
    void ShowWaiting(bool lockButtons);
};

// Loads a scene in place of the loaded ones: through the application shell when there is one.
void LoadDeveloperScene(const std::string& sceneName);
