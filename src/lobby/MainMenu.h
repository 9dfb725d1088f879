#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

// The lobby scene's main component. For now the lobby is a placeholder: it reports itself
// ready to App as soon as it has started, and holds the lobby's camera, which App switches on
// when it shows the lobby. The lobby's data, panels and maintenance handling come later.
class MainMenu : public engine::Behaviour {
public:
    MainMenu();
    ~MainMenu() override;

    // The lobby's instance while the lobby scene is loaded.
    static engine::Ref<MainMenu> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Scene setting: the lobby's camera, off until the lobby is shown.
    engine::Ref<engine::Camera> mainCamera;

    static void Register();
};
