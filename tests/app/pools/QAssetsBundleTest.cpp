/*
 * Drives the bundle loader's request queue one frame at a time and checks which keys are reported,
 * in what order, and what ends up stored. The fixture sends both loader events into one list, so
 * the order of the keys and the closing "ALL" can be compared in a single assertion. Tests that
 * need assets install an in-memory cache first, queue their requests, step some frames and only
 * then look at the getters. The cache also counts unloads and disposals, which shows whether each
 * request cleaned up after itself.
 */
#include "app/pools/QAssetsBundle.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/PoolComponents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "support/EngineFixture.h"
#include "ui/effects/EffectComponents.h"

namespace {

using engine::GameObject;

// A bundle server in memory: bundles by address, each with its assets by name.
class FakeCache final : public AssetBundleCache {
public:
    struct Bundle final : CachedAssetBundle {
        std::map<std::string, BundleAsset> assets;
        int unloads = 0;
        struct Load final : AssetBundleAssetRequest {
            BundleAsset result;
            bool isDone() const override { return true; }
            BundleAsset asset() const override { return result; }
        };
        // The request is finished as soon as it is returned. An unknown name leaves the result
        // empty instead of failing. The kind is ignored, so a transform is handed over even when a
        // material was asked for, and turning it down is left to the loader.
        std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(const std::string& name,
                                                                BundleAssetKind) override {
            auto load = std::make_shared<Load>();
            const auto it = assets.find(name);
            if (it != assets.end())
                load->result = it->second;
            return load;
        }
        void Unload(bool unloadAll) override {
            EXPECT_FALSE(unloadAll) << "loaded assets must outlive their bundle";
            ++unloads;
        }
    };
    // Stands for a download that is already over: without a bundle it reports an error, with one
    // the error is empty. The counter it increments belongs to the cache, so the cache has to
    // outlive its fetches.
    struct Fetch final : AssetBundleFetch {
        std::shared_ptr<Bundle> found;
        int* disposed = nullptr;
        bool isDone() const override { return true; }
        std::string error() const override { return found ? "" : "404 Not Found"; }
        std::shared_ptr<CachedAssetBundle> bundle() const override { return found; }
        void Dispose() override { ++*disposed; }
    };

    // Looks bundles up by address alone; the version only shows in the record, as in "a/fx@1" for
    // address "a/fx" and version 1. An unknown address still returns a fetch, one that carries an
    // error, never null.
    std::shared_ptr<AssetBundleFetch> GetAssetBundle(const std::string& url,
                                                     int32_t version) override {
        asked.push_back(url + "@" + std::to_string(version));
        auto fetch = std::make_shared<Fetch>();
        const auto it = bundles.find(url);
        if (it != bundles.end())
            fetch->found = it->second;
        fetch->disposed = &disposed;
        return fetch;
    }

    std::map<std::string, std::shared_ptr<Bundle>> bundles;
    std::vector<std::string> asked;
    int disposed = 0;
};

class QAssetsBundleTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPoolAndSoundComponents();
        RegisterEffectComponents();  // the pools' trails and followers
        Messenger::AddListener(QAssetsBundleEvent::IS_LOADED,
                               [this](std::string key) { events.push_back(key); });
        Messenger::AddListener(QAssetsBundleEvent::ALL_IS_LOADED,
                               [this] { events.push_back("ALL"); });
    }
    // Call this before queueing requests. Bundles may be added to the returned cache afterwards,
    // because the address is looked up only when a fetch is asked for.
    std::shared_ptr<FakeCache> InstallCache() {
        auto cache = std::make_shared<FakeCache>();
        AssetBundleCache::SetCurrent(cache);
        return cache;
    }

    std::vector<std::string> events;
};

TEST_F(QAssetsBundleTest, WithoutABundleServiceEveryRequestEndsInOrderWithNothingStored) {
    QAssetsBundle::InitAssetsBundle("https://bundles.invalid/", "android/");
    QAssetsBundle::LoadPrefabInBundle("hero", "heroes", 3, "Hero");
    QAssetsBundle::LoadMaterialInBundle("glow", "fx", 1, "Glow");
    QAssetsBundle::LoadPrefabInBundle("tower", "heroes", 3, "Tower");
    EXPECT_TRUE(events.empty()) << "a fetch takes at least a frame";
    // Three requests were made, but the first has already left the queue to run, so two wait.
    EXPECT_EQ(QAssetsBundle::Instance().loadInWait.size(), 2u);

    Frames(5);
    // A request that fails still reports its key, and "ALL" comes once, after the last of them.
    EXPECT_EQ(events, (std::vector<std::string>{"hero", "glow", "tower", "ALL"}));
    EXPECT_EQ(QAssetsBundle::GetPrefab("hero"), nullptr);
    EXPECT_EQ(QAssetsBundle::GetMaterial("glow"), nullptr);
    EXPECT_FALSE(QAssetsBundle::Instance().loadInProgress);
    EXPECT_TRUE(QAssetsBundle::Instance().loadedAssets.empty());

    ASSERT_TRUE(QAssetsBundle::atlasManager);
    EXPECT_EQ(QAssetsBundle::atlasManager->gameObject()->name(), "QAssetsBundleMgr");
    // Being in the persistent scene lets the loader's object survive scene changes.
    EXPECT_EQ(QAssetsBundle::atlasManager->gameObject()->scene(), &runtime().persistentScene());
}

TEST_F(QAssetsBundleTest, AssetsAreKeptUnderTheirKeyAndOnlyAsTheKindAsked) {
    auto cache = InstallCache();
    auto bundle = std::make_shared<FakeCache::Bundle>();
    GameObject* hero = GameObject::Create("Hero");
    auto glow = std::make_shared<engine::Material>();
    bundle->assets["Hero"] = engine::Ref<engine::Transform>(hero->transform());
    bundle->assets["Glow"] = glow;
    cache->bundles["https://b.invalid/v2/art"] = bundle;

    QAssetsBundle::InitAssetsBundle("https://b.invalid/", "v2/");
    QAssetsBundle::LoadPrefabInBundle("p", "art", 7, "Hero");
    QAssetsBundle::LoadMaterialInBundle("m", "art", 7, "Glow");
    QAssetsBundle::LoadMaterialInBundle("wrongKind", "art", 7, "Hero");
    QAssetsBundle::LoadPrefabInBundle("missing", "art", 7, "Nobody");
    // Goes to the inner entry point directly, since the two public load calls cannot pass a kind
    // other than their own. The unknown kind "sound" stores nothing but still reports its key.
    QAssetsBundle::Instance()._LoadInBundle("odd", "art", 7, "sound", "Hero");
    Frames(8);

    EXPECT_EQ(events, (std::vector<std::string>{"p", "m", "wrongKind", "missing", "odd", "ALL"}));
    // Five requests for the same bundle and version make five fetches; an opened bundle is not
    // shared between requests.
    EXPECT_EQ(cache->asked, std::vector<std::string>(5, "https://b.invalid/v2/art@7"));
    EXPECT_EQ(QAssetsBundle::GetPrefab("p"), hero->transform());
    EXPECT_EQ(QAssetsBundle::GetMaterial("m"), glow);
    EXPECT_EQ(QAssetsBundle::GetPrefab("m"), nullptr) << "a material is not a template";
    EXPECT_EQ(QAssetsBundle::GetMaterial("p"), nullptr);
    EXPECT_EQ(QAssetsBundle::GetPrefab("Hero"), nullptr) << "getters take the key, not the name";
    EXPECT_EQ(QAssetsBundle::GetMaterial("wrongKind"), nullptr);
    EXPECT_EQ(QAssetsBundle::GetPrefab("missing"), nullptr);
    EXPECT_EQ(QAssetsBundle::GetPrefab("odd"), nullptr);
    // Only "p" and "m" are stored; the other three leave no empty entry behind.
    EXPECT_EQ(QAssetsBundle::Instance().loadedAssets.size(), 2u);
    // The bundle is unloaded once per request, including the three that stored nothing.
    EXPECT_EQ(bundle->unloads, 5);
    EXPECT_EQ(cache->disposed, 5);
}

TEST_F(QAssetsBundleTest, AFailedFetchStillReportsItsKeyAndLetsTheNextStart) {
    auto cache = InstallCache();
    auto bundle = std::make_shared<FakeCache::Bundle>();
    auto glow = std::make_shared<engine::Material>();
    bundle->assets["Glow"] = glow;
    // No base or folder is set in this test, so the address is the bare bundle name.
    cache->bundles["fx"] = bundle;

    QAssetsBundle::LoadMaterialInBundle("gone", "no-such-bundle", 1, "Glow");
    QAssetsBundle::LoadMaterialInBundle("ok", "fx", 1, "Glow");
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"gone", "ok", "ALL"}));
    EXPECT_EQ(QAssetsBundle::GetMaterial("gone"), nullptr);
    EXPECT_EQ(QAssetsBundle::GetMaterial("ok"), glow);
    // The failed fetch is disposed of as well as the good one.
    EXPECT_EQ(cache->disposed, 2);
}

TEST_F(QAssetsBundleTest, InitialisingAgainDropsTheWaitingRequestsButNotTheRunningOne) {
    auto cache = InstallCache();
    auto bundle = std::make_shared<FakeCache::Bundle>();
    auto glow = std::make_shared<engine::Material>();
    bundle->assets["Glow"] = glow;
    cache->bundles["a/fx"] = bundle;

    QAssetsBundle::InitAssetsBundle("a/", "");
    QAssetsBundle::LoadMaterialInBundle("running", "fx", 1, "Glow");
    QAssetsBundle::LoadMaterialInBundle("dropped", "fx", 1, "Glow");
    // By now "running" has been started with the base "a/", while "dropped" is still waiting. The
    // second call empties the queue, so "dropped" is never fetched and reports no event.
    QAssetsBundle::InitAssetsBundle("b/", "");
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"running", "ALL"}));
    EXPECT_EQ(QAssetsBundle::GetMaterial("running"), glow) << "stored into the new table";
    EXPECT_EQ(cache->asked, std::vector<std::string>{"a/fx@1"});
}

TEST_F(QAssetsBundleTest, ASecondLoadUnderAKeyReplacesTheFirst) {
    auto cache = InstallCache();
    auto bundle = std::make_shared<FakeCache::Bundle>();
    auto first = std::make_shared<engine::Material>();
    auto second = std::make_shared<engine::Material>();
    bundle->assets["A"] = first;
    bundle->assets["B"] = second;
    cache->bundles["fx"] = bundle;
    QAssetsBundle::LoadMaterialInBundle("k", "fx", 1, "A");
    // Requests run one after the other in the order made, so "B" is stored last and wins.
    QAssetsBundle::LoadMaterialInBundle("k", "fx", 1, "B");
    Frames(4);
    EXPECT_EQ(QAssetsBundle::GetMaterial("k"), second);
}

}  // namespace
