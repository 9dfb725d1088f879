#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/pools/AssetBundleCache.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

// The bus events of bundle loads.
struct QAssetsBundleEvent {
    // No argument: a request ended and none is waiting.
    static constexpr BusEvent<> ALL_IS_LOADED{"ALL_IS_LOADED"};
    // One text argument, the request's key: sent after every request, stored or not.
    static constexpr BusEvent<std::string> IS_LOADED{"IS_LOADED"};
};

// The host of the load routine: made on first use of QAssetsBundle, kept across scene loads.
class QAssetsBundleMgr : public engine::Behaviour {
public:
    void Awake() override;
    static void Register();
};

// Loads single assets (an object template or a material) out of bundles from a bundle server,
// one at a time in request order, keeping each under a key the caller chooses. A failed
// request (no bundle, no such asset, another kind, an unknown type) stores nothing; its
// IS_LOADED still comes and the queue goes on. A second load under a key replaces the first.
class QAssetsBundle {
public:
    static constexpr const char* TYPE_PREFAB = "prefab";
    static constexpr const char* TYPE_MATERIAL = "material";

    static QAssetsBundle& Instance();
    // The routine's host; null until the first use of the class.
    static engine::Ref<QAssetsBundleMgr> atlasManager;

    // path = host + folder, joined as given; forgets the loaded assets and the waiting requests.
    static void InitAssetsBundle(const std::string& host, const std::string& folder);
    static void LoadPrefabInBundle(const std::string& key, const std::string& bundleName,
                                   int32_t bundleVersion, const std::string& prefabName);
    static void LoadMaterialInBundle(const std::string& key, const std::string& bundleName,
                                     int32_t bundleVersion, const std::string& materialName);
    // By the key given at load time; null when the key holds nothing of that kind.
    static engine::Transform* GetPrefab(const std::string& prefabName);
    static std::shared_ptr<engine::Material> GetMaterial(const std::string& materialName);

    void _InitAssetsBundle(const std::string& host, const std::string& folder);
    void _LoadInBundle(const std::string& key, const std::string& bundleName, int32_t bundleVersion,
                       const std::string& type, const std::string& name);
    BundleAsset _Get(const std::string& type, const std::string& name) const;

    std::string path;
    std::map<std::string, BundleAsset> loadedAssets;
    bool loadInProgress = false;
    // Waiting requests, oldest first: {"key", "bundleName", "bundleVersion", "type", "name"}.
    std::deque<core::Value> loadInWait;

private:
    QAssetsBundle();
    void Start(const core::Value& request);
    engine::Routine LoadRoutine(std::string key, std::string bundleName, int32_t bundleVersion,
                                std::string type, std::string name);
    void LoadNext();
    static QAssetsBundleMgr& Host();
};
