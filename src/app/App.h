#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppListener.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

// Progress of the start-up.
enum class AppState : int32_t {
    Unloaded = 0,
    Loading = 1,
    Loaded = 2,
};

// The boot scene's component that starts the client and changes scenes. Each load of the boot
// scene brings a new App, which replaces the instance (no duplicate check, unlike the other
// long-lived components). Listeners are held without ownership: an observer removes itself
// before it goes.
class App : public engine::Behaviour {
public:
    App();
    ~App() override;

    // The instance; null before the first App is created and once it is destroyed.
    static engine::Ref<App> Instance;
    static engine::Ref<App> GetInstance() { return Instance; }

    void Awake() override;
    void OnDestroy() override;

    // Name of the scene loaded on top of the boot scene; "" before the first load.
    std::string current;
    // The start scene has been shown.
    bool isDone = false;
    // True from creation until the second scene load starts.
    bool loadFromApp = true;
    AppState state = AppState::Unloaded;
    std::vector<AppListener*> listeners;
    // The scene being loaded has reported that it is ready.
    bool targetSceneReady = false;

    // Append, and removal of the first occurrence (no duplicate check).
    void AddListener(AppListener* listener);
    void RemoveListener(AppListener* listener);

    bool IsReady() const { return targetSceneReady && state == AppState::Loaded; }
    AppState GetState() const { return state; }
    bool IsLoadedFromApp() const { return loadFromApp; }

    // Tell every observer, over a copy of the list, so that an observer may add or remove
    // observers while it is called.
    void NotifyShowStartScene();
    void NotifyStartLoadLevel(int32_t buildIndex, const std::string& sceneName);
    void NotifyLevelLoaded(int32_t buildIndex, const std::string& sceneName);

    // Registers the component for scene files (and core::Reflect) as "App".
    static void Register();
};
