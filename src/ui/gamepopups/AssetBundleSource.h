#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A downloaded content bundle: objects to instantiate by name.
class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // A new instance of the bundle's object of that name under parent (its local values kept);
    // null when the bundle holds no such object.
    virtual engine::GameObject* InstantiateObject(const std::string& name,
                                                  engine::Transform* parent) = 0;
    // Frees the bundle; with unloadAllLoadedObjects false the objects already taken stay.
    virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

// One bundle request: done once the download ended, with either a bundle or an error text.
struct AssetBundleRequest {
    bool isDone = false;
    std::string error;
    std::shared_ptr<AssetBundle> bundle;
};

// Where content bundles come from (a cache by address and version, else a download). This
// platform has no bundle format: the stand-in fails every request at once.
class AssetBundleSource {
public:
    virtual ~AssetBundleSource() = default;
    // "android" on phones, "windows" elsewhere: the folder of the platform's bundles.
    virtual std::string PlatformFolder() const = 0;
    // The file extension of the platform's bundle format (with its dot).
    virtual std::string FileExtension() const = 0;
    virtual std::shared_ptr<AssetBundleRequest> Load(const std::string& url, int32_t version) = 0;

    static AssetBundleSource& Current();
    // Null goes back to the stand-in.
    static void SetCurrent(std::shared_ptr<AssetBundleSource> source);
};
