#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
namespace detail {
class ObjectRegistry;
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

// A loaded scene as the runtime keeps it: a name, a build index and its root objects in order.
// Scenes are made and unloaded through the Runtime; a Scene* stays valid while the scene is
// loaded (keep its handle() to look it up later).
class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    int32_t buildIndex() const { return buildIndex_; }
    // Unique for the run; never reused.
    int32_t handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // The scene of objects kept across scene changes.
    bool isPersistent() const { return persistent_; }

    int32_t rootCount() const { return static_cast<int32_t>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const { return roots_; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend class detail::ObjectRegistry;
    friend class detail::Lifecycle;
    friend class detail::RoutineScheduler;

    Scene(std::string name, int32_t buildIndex, int32_t handle, bool persistent)
        : name_(std::move(name)),
          buildIndex_(buildIndex),
          handle_(handle),
          persistent_(persistent) {}

    std::string name_;
    std::string path_;
    int32_t buildIndex_;
    int32_t handle_;
    bool persistent_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
