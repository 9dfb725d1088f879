/*
 * Tracks the current App and passes start-up and scene loading events to its listeners. Awake
 * publishes the component as the shared Instance, OnDestroy withdraws it, and a reset registered
 * with core::Statics clears it along with the other statics.
 */
#include "app/App.h"

#include <algorithm>

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<App> App::Instance;

namespace {

void RegisterInstanceReset() {
    // The static local runs the lambda once, however many Apps are constructed, so the reset is
    // registered a single time.
    static const bool registered = [] {
        core::Statics::Register("App::Instance", [] { App::Instance.reset(); });
        return true;
    }();
    (void)registered;
}

}  // namespace

App::App() {
    RegisterInstanceReset();
}

App::~App() = default;

void App::Awake() {
    Instance = this;
}

void App::OnDestroy() {
    // When a newer App has already taken over, the older one must not clear the reference on its
    // way out.
    if (Instance == this) {
        Instance.reset();
    }
}

void App::AddListener(AppListener* listener) {
    listeners.push_back(listener);
}

void App::RemoveListener(AppListener* listener) {
    auto it = std::find(listeners.begin(), listeners.end(), listener);
    if (it != listeners.end()) {
        listeners.erase(it);
    }
}

void App::NotifyShowStartScene() {
    // An observer removed during the round is still called in it, so it must stay alive until the
    // round ends; one added waits for the next.
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnShowStartScene();
        }
    }
}

void App::NotifyStartLoadLevel(int32_t buildIndex, const std::string& sceneName) {
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnStartLoadLevel(buildIndex, sceneName);
        }
    }
}

void App::NotifyLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    const std::vector<AppListener*> observers = listeners;
    for (AppListener* observer : observers) {
        if (observer != nullptr) {
            observer->OnLevelLoaded(buildIndex, sceneName);
        }
    }
}

void App::Register() {
    engine::ComponentRegistry::Register<App>("App");
}
