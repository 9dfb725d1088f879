#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

// An asset taken out of a bundle: an object template (kept as its root transform) or a
// material; monostate for nothing.
using BundleAsset =
    std::variant<std::monostate, engine::Ref<engine::Transform>, std::shared_ptr<engine::Material>>;

enum class BundleAssetKind { Prefab, Material };

// An asynchronous load of one asset out of a loaded bundle.
class AssetBundleAssetRequest {
public:
    virtual ~AssetBundleAssetRequest() = default;
    virtual bool isDone() const = 0;
    // The asset once done; monostate when the bundle has no asset of that name.
    virtual BundleAsset asset() const = 0;
};

// A bundle fetched through the cache.
class CachedAssetBundle {
public:
    virtual ~CachedAssetBundle() = default;
    virtual std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(const std::string& name,
                                                                    BundleAssetKind kind) = 0;
    // Frees the bundle; with false, assets already loaded out of it stay alive.
    virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

// A fetch of a bundle by address and version.
class AssetBundleFetch {
public:
    virtual ~AssetBundleFetch() = default;
    virtual bool isDone() const = 0;
    // Empty when the fetch succeeded.
    virtual std::string error() const = 0;
    // The bundle once done without error, else null.
    virtual std::shared_ptr<CachedAssetBundle> bundle() const = 0;
    // Gives back what the fetch holds (its download buffers).
    virtual void Dispose() = 0;
};

// The platform's versioned bundle cache: a bundle is downloaded unless the cache holds that
// address at that version. This platform stores no bundles and has no bundle server, so the
// default cache ends every fetch with an error; tests install their own.
class AssetBundleCache {
public:
    static constexpr const char* kNotAvailable = "asset bundles are not available on this platform";

    virtual ~AssetBundleCache() = default;
    virtual std::shared_ptr<AssetBundleFetch> GetAssetBundle(const std::string& url,
                                                             int32_t version) = 0;

    static AssetBundleCache& Current();
    // Null goes back to the unavailable cache. Reset with the statics.
    static void SetCurrent(std::shared_ptr<AssetBundleCache> cache);
};
