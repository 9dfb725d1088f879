#include "lobby/MainMenu.h"

#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<MainMenu> MainMenu::instance;

MainMenu::MainMenu() {
    static const bool registered = [] {
        core::Statics::Register("MainMenu::instance", [] { MainMenu::instance.reset(); });
        return true;
    }();
    (void)registered;
}

MainMenu::~MainMenu() = default;

void MainMenu::Awake() {
    instance = this;
}

void MainMenu::Start() {
    if (const engine::Ref<App> app = App::Instance) {
        app->SetTargetSceneReady();
    } else {
        core::Log::Warning("lobby", "MainMenu: no App to report to");
    }
}

void MainMenu::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void MainMenu::Register() {
    engine::ComponentRegistry::Register<MainMenu>("MainMenu")
        .Member("mainCamera", &MainMenu::mainCamera);
}
