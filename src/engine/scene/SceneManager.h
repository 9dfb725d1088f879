#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// What remains known of a scene once it is unloaded.
struct SceneInfo {
    std::string name;
    int32_t buildIndex = -1;
    int32_t handle = 0;
};

// A background scene load or unload. Besides progress and isDone it tells whether it failed
// (isDone is set either way, so a waiting routine always resumes) and which scene it loaded.
class SceneOperation : public AsyncOperation {
public:
    const std::string& sceneName() const { return sceneName_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // The loaded scene while it stays loaded (null for an unload, a failure or before the end).
    Scene* scene() const;

private:
    friend class SceneManager;
    std::string sceneName_;
    bool failed_ = false;
    std::string error_;
    int32_t sceneHandle_ = 0;
};

// Loads scenes from assets/scenes/<Name>.json by name or build index (scenes/build.json).
//  - LoadScene builds at once; outside a frame the scene is woken (Awake, OnEnable) and, in
//    Single mode, the other scenes unloaded before it returns; inside a frame that last part
//    waits for step 7 of the frame. Throws SceneLoadError, leaving the loaded scenes untouched.
//  - LoadSceneAsync reads one file (the scene, then each template it needs) per frame at step 7
//    with progress rising to 0.9, then builds and wakes the scene at the next step 7 once
//    allowSceneActivation is set. Operations run one after another in the order asked.
//  - Single mode unloads every loaded scene but the persistent one (DontDestroyOnLoad objects).
class SceneManager {
public:
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(
        int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) when no scene of that name is loaded.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    // The first loaded scene of that name or build index; null when none.
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int32_t buildIndex);
    static Scene* GetSceneAt(int32_t index);
    static int32_t sceneCount();
    static int32_t sceneCountInBuildSettings();
    // -1 when the name is not in the build list.
    static int32_t GetBuildIndexByName(std::string_view name);

    // After a scene has loaded and woken; after a scene has been unloaded.
    static core::Event<Scene&, LoadSceneMode>& sceneLoaded();
    static core::Event<const SceneInfo&>& sceneUnloaded();

private:
    class State;
    static State& Get();
};

}  // namespace engine
