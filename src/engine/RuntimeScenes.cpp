// The scene registry of the Runtime.

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

Scene& Runtime::CreateScene(std::string name, int32_t buildIndex) {
    auto scene =
        std::shared_ptr<Scene>(new Scene(std::move(name), buildIndex, nextSceneHandle_++, false));
    scenes_.push_back(scene);
    // This also applies after the last loaded scene was unloaded, since UnloadScene leaves active_
    // null then.
    if (active_ == nullptr) {
        active_ = scene.get();
    }
    return *scene;
}

bool Runtime::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || scene.isPersistent()) {
        core::Log::Error("engine", "the scene '" + scene.name() + "' cannot be made active");
        return false;
    }
    active_ = &scene;
    return true;
}

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> all;
    all.reserve(scenes_.size());
    for (const auto& s : scenes_) {
        all.push_back(s.get());
    }
    return all;
}

// Compares addresses without reading through the pointer, so null simply gives -1.
int32_t Runtime::SceneIndex(const Scene* scene) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == scene) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Scene names need not be unique: the earliest loaded match wins. The persistent scene is not
// searched, unlike in FindSceneByHandle.
Scene* Runtime::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene* Runtime::FindSceneByHandle(int32_t handle) const {
    if (persistent_->handle() == handle) {
        return persistent_;
    }
    for (const auto& s : scenes_) {
        if (s->handle() == handle) {
            return s.get();
        }
    }
    return nullptr;
}

void Runtime::MoveGameObjectToScene(GameObject* go, Scene& scene) {
    if (go == nullptr || go->IsDestroyed()) {
        return;
    }
    // roots_ holds root objects only, and children share the scene of their root, so moving a
    // child alone would split its tree across two scenes.
    if (go->transform()->parent() != nullptr) {
        core::Log::Error("engine",
                         "only a root object can move to another scene ('" + go->name() + "')");
        return;
    }
    if (!scene.isLoaded()) {
        core::Log::Error("engine", "cannot move '" + go->name() + "' to the unloaded scene '" +
                                       scene.name() + "'");
        return;
    }
    Scene* from = go->scene_;
    // Returning here keeps the object's place among the roots; going on would move it to the end.
    if (from == &scene) {
        return;
    }
    if (from != nullptr) {
        auto& roots = from->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    scene.roots_.push_back(go);
    // Every object stores its own scene_, so the whole subtree has to be updated along with the
    // root.
    for (GameObject* o : detail::Lifecycle::Subtree(*go)) {
        o->scene_ = &scene;
    }
}

void Runtime::UnloadScene(Scene& scene) {
    if (scene.isPersistent()) {
        core::Log::Error("engine", "the persistent scene cannot be unloaded");
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&scene](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Erasing the entry drops the list's reference; this copy keeps the scene that the caller's
    // reference points to alive until unloaded_ takes it over.
    std::shared_ptr<Scene> owned = *it;
    scenes_.erase(it);
    // Marked unloaded and replaced as the active scene before anything is destroyed, so OnDestroy
    // code can neither make it active again nor move objects into it.
    scene.loaded_ = false;
    if (active_ == &scene) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
    // OnDestroy may make objects in this scene; those go too.
    for (int round = 0; !scene.roots_.empty(); ++round) {
        // Rounds 0 to 63 each destroy the roots present at their start. Whatever is left after
        // that changes scene, so the loop ends even if each OnDestroy makes another object.
        if (round == 64) {
            core::Log::Error("engine", "objects keep appearing in the unloading scene '" +
                                           scene.name() + "'; moving them to the persistent scene");
            for (GameObject* go : scene.GetRootGameObjects()) {
                persistent_->roots_.push_back(go);
                for (GameObject* o : detail::Lifecycle::Subtree(*go)) {
                    o->scene_ = persistent_;
                }
            }
            scene.roots_.clear();
            break;
        }
        // Destroying one root can change roots_ or take other roots with it, so the loop walks a
        // copy of Refs and skips those that have become null.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* go : scene.roots_) {
            roots.emplace_back(go);
        }
        for (const Ref<GameObject>& r : roots) {
            if (GameObject* go = r.get()) {
                registry_->DestroyNow(*go);
            }
        }
    }
    unloaded_.push_back(std::move(owned));
}

}  // namespace engine
