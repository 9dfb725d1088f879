/*
 * Runs asset loads one at a time behind static calls that go to a single lazily made instance. A
 * request either starts a coroutine on the host behaviour or waits in loadInWait. The coroutine
 * fetches the bundle, takes the asset out, stores it if its kind fits, broadcasts the key and
 * calls LoadNext, which starts the next request. loadInProgress keeps two routines from
 * overlapping, so each path through the routine has to end in LoadNext. The getters read
 * loadedAssets and never start a load.
 */
#include "app/pools/QAssetsBundle.h"

#include <utility>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<QAssetsBundleMgr> QAssetsBundle::atlasManager;

namespace {

// Holds the instance in a function-local static, made on first call. The second static runs its
// lambda once, so the reset callback is registered a single time; that callback drops the instance
// and the host reference together, and the next Instance() call builds both again.
std::unique_ptr<QAssetsBundle>& Slot() {
    static std::unique_ptr<QAssetsBundle> instance;
    static const bool registered = [] {
        core::Statics::Register("QAssetsBundle", [] {
            instance.reset();
            QAssetsBundle::atlasManager.reset();
        });
        return true;
    }();
    (void)registered;
    return instance;
}

}  // namespace

void QAssetsBundleMgr::Awake() {
    // Only a root object is marked to outlive a scene load; a parented one shares the fate of its
    // parent.
    if (transform()->parent() == nullptr)
        engine::DontDestroyOnLoad(gameObject());
}

void QAssetsBundleMgr::Register() {
    engine::ComponentRegistry::Register<QAssetsBundleMgr>("QAssetsBundleMgr");
}

QAssetsBundle::QAssetsBundle() = default;

QAssetsBundle& QAssetsBundle::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new QAssetsBundle());
        Host();
    }
    return *slot;
}

QAssetsBundleMgr& QAssetsBundle::Host() {
    // Made again if something destroyed it: the queue must never be left without its routine.
    if (!atlasManager) {
        engine::GameObject* go = engine::GameObject::Create("QAssetsBundleMgr");
        atlasManager = go->AddComponent<QAssetsBundleMgr>();
    }
    return *atlasManager;
}

void QAssetsBundle::InitAssetsBundle(const std::string& host, const std::string& folder) {
    Instance()._InitAssetsBundle(host, folder);
}

void QAssetsBundle::LoadPrefabInBundle(const std::string& key, const std::string& bundleName,
                                       int32_t bundleVersion, const std::string& prefabName) {
    Instance()._LoadInBundle(key, bundleName, bundleVersion, TYPE_PREFAB, prefabName);
}

void QAssetsBundle::LoadMaterialInBundle(const std::string& key, const std::string& bundleName,
                                         int32_t bundleVersion, const std::string& materialName) {
    Instance()._LoadInBundle(key, bundleName, bundleVersion, TYPE_MATERIAL, materialName);
}

// Works on a copy of the stored variant. get_if yields null when the variant holds another kind,
// so a key loaded as a material answers null here.
engine::Transform* QAssetsBundle::GetPrefab(const std::string& prefabName) {
    const BundleAsset asset = Instance()._Get(TYPE_PREFAB, prefabName);
    const auto* prefab = std::get_if<engine::Ref<engine::Transform>>(&asset);
    return prefab != nullptr ? prefab->get() : nullptr;
}

std::shared_ptr<engine::Material> QAssetsBundle::GetMaterial(const std::string& materialName) {
    const BundleAsset asset = Instance()._Get(TYPE_MATERIAL, materialName);
    const auto* material = std::get_if<std::shared_ptr<engine::Material>>(&asset);
    return material != nullptr ? *material : nullptr;
}

// Leaves loadInProgress alone: a request already running carries on and still ends through
// LoadNext, which then finds only what was queued after this call.
void QAssetsBundle::_InitAssetsBundle(const std::string& host, const std::string& folder) {
    path = host + folder;
    loadedAssets.clear();
    loadInWait.clear();
}

void QAssetsBundle::_LoadInBundle(const std::string& key, const std::string& bundleName,
                                  int32_t bundleVersion, const std::string& type,
                                  const std::string& name) {
    core::Value request = core::Value::Table({{"key", key},
                                              {"bundleName", bundleName},
                                              {"bundleVersion", bundleVersion},
                                              {"type", type},
                                              {"name", name}});
    // With a routine running, the request is only queued; LoadNext takes it up when its turn
    // comes.
    if (loadInProgress) {
        loadInWait.push_back(std::move(request));
        return;
    }
    Start(request);
}

void QAssetsBundle::Start(const core::Value& request) {
    // Set before the routine is started, so a request arriving from here on is queued instead of
    // starting a second routine.
    loadInProgress = true;
    const core::Table& r = *request.AsTable();
    Host().StartCoroutine(LoadRoutine(r.Get("key").AsText(), r.Get("bundleName").AsText(),
                                      r.Get("bundleVersion").AsInt32(), r.Get("type").AsText(),
                                      r.Get("name").AsText()));
}

// The strings are taken by value because the coroutine outlives the request it was started from:
// in LoadNext that request is a local that is gone after the call.
engine::Routine QAssetsBundle::LoadRoutine(std::string key, std::string bundleName,
                                           int32_t bundleVersion, std::string type,
                                           std::string name) {
    const std::shared_ptr<AssetBundleFetch> fetch =
        AssetBundleCache::Current().GetAssetBundle(path + bundleName, bundleVersion);
    // A fetch always takes at least a frame, as a download would.
    do {
        co_await engine::NextFrame();
    } while (!fetch->isDone());

    // Stays null after a failed fetch. A fetch with neither error nor bundle skips both branches
    // below and is still disposed and announced.
    const std::shared_ptr<CachedAssetBundle> bundle =
        fetch->error().empty() ? fetch->bundle() : nullptr;
    if (!fetch->error().empty()) {
        core::Log::Info("bundles", "bundle '" + bundleName + "' not loaded: " + fetch->error());
    } else if (bundle != nullptr) {
        const bool prefab = type == TYPE_PREFAB;
        // An unknown type loads nothing, yet the bundle is still unloaded below.
        if (prefab || type == TYPE_MATERIAL) {
            const auto load = bundle->LoadAssetAsync(
                name, prefab ? BundleAssetKind::Prefab : BundleAssetKind::Material);
            while (load != nullptr && !load->isDone())
                co_await engine::NextFrame();
            const BundleAsset asset = load != nullptr ? load->asset() : BundleAsset{};
            const bool right =
                prefab ? std::holds_alternative<engine::Ref<engine::Transform>>(asset)
                       : std::holds_alternative<std::shared_ptr<engine::Material>>(asset);
            // An asset of the wrong kind is dropped, and an earlier asset stored under the same
            // key stays in place.
            if (right)
                loadedAssets[key] = asset;
        }
        bundle->Unload(false);
    }
    fetch->Dispose();
    // Sent while loadInProgress is still true, so a request made during this broadcast joins the
    // queue and LoadNext picks it up.
    Messenger::Broadcast(QAssetsBundleEvent::IS_LOADED, key);
    LoadNext();
}

void QAssetsBundle::LoadNext() {
    // Cleared before ALL_IS_LOADED goes out, so a request made during that broadcast starts at
    // once instead of waiting in a queue that nothing would drain.
    loadInProgress = false;
    if (loadInWait.empty()) {
        Messenger::Broadcast(QAssetsBundleEvent::ALL_IS_LOADED);
        return;
    }
    // Moved out before pop_front, which destroys the front element.
    core::Value next = std::move(loadInWait.front());
    loadInWait.pop_front();
    Start(next);
}

// The kind must match as well as the key; a mismatch gives the same empty value as an unknown key.
BundleAsset QAssetsBundle::_Get(const std::string& type, const std::string& name) const {
    const auto found = loadedAssets.find(name);
    if (found == loadedAssets.end())
        return {};
    if (type == TYPE_PREFAB &&
        std::holds_alternative<engine::Ref<engine::Transform>>(found->second))
        return found->second;
    if (type == TYPE_MATERIAL &&
        std::holds_alternative<std::shared_ptr<engine::Material>>(found->second))
        return found->second;
    return {};
}
