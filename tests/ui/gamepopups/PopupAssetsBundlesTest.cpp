/*
 * Opens the content-bundle viewer against a scripted bundle source and checks the request address,
 * the fitted frame, the queueing and the release of the bundle. The viewer looks the bundle's name
 * up in the data table for its version, asks the current source for it, places the object from the
 * bundle in its scroller and then unloads the bundle. The source and its bundles write to one log,
 * which fixes the order of these steps. A test either lets a request finish at once or holds it
 * open and completes it later by setting its done flag.
 */
#include "ui/gamepopups/PopupAssetsBundles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/AssetsBundlesDatas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "ui/gamepopups/AssetBundleSource.h"
#include "ui/gamepopups/GamePopupFixture.h"
#include "ui/popups/PopupAlert.h"
#include "ui/scroll/QGScrollView.h"

namespace {

using gamepopuptest::GamePopupFixture;

// A bundle whose one object is a rectangle of a chosen size.
struct SizedBundle : AssetBundle {
    core::Vector2 size;
    // Borrowed from the source that made the bundle. It must be set before the bundle is used, and
    // the source must outlive the bundle.
    std::vector<std::string>* log = nullptr;
    engine::GameObject* InstantiateObject(const std::string& name,
                                          engine::Transform* parent) override {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = uitest::RectOf(go);
        // The object starts off-centre on purpose, so that finding it at zero later shows that the
        // viewer moved it there.
        rt->SetLocalPosition({33.0f, 44.0f, 0.0f});
        rt->SetAnchorMin({0.5f, 1.0f});
        rt->SetAnchorMax({0.5f, 1.0f});
        rt->SetPivot({0.5f, 1.0f});
        rt->SetSizeDelta(size);
        log->push_back("instantiate " + name);
        return go;
    }
    void Unload(bool all) override { log->push_back(all ? "unload all" : "unload"); }
};

// Answers every request with a sized bundle, at once or when told.
struct ScriptedSource : AssetBundleSource {
    core::Vector2 size{800.0f, 400.0f};
    // When false, a request stays open until the test sets pending->isDone.
    bool immediate = true;
    std::vector<std::string> log;
    // The latest request only; a further Load replaces it.
    std::shared_ptr<AssetBundleRequest> pending;
    std::string PlatformFolder() const override { return "windows"; }
    std::string FileExtension() const override { return ".bundle"; }
    std::shared_ptr<AssetBundleRequest> Load(const std::string& url, int32_t version) override {
        log.push_back("load " + url + " v" + std::to_string(version));
        auto bundle = std::make_shared<SizedBundle>();
        bundle->size = size;
        bundle->log = &log;
        pending = std::make_shared<AssetBundleRequest>();
        // The bundle is attached even to an open request, so setting isDone is all a test needs to
        // do to deliver it.
        pending->bundle = bundle;
        pending->isDone = immediate;
        return pending;
    }
};

class PopupAssetsBundlesTest : public GamePopupFixture {
protected:
    void SetUp() override {
        GamePopupFixture::SetUp();
        // The one known bundle; its version 3 is the "v3" expected in the addresses and log
        // entries below.
        AssetsBundlesDatas::instance().LoadExternal(
            core::Value::List({core::Value::Table({{"name", "arena_common"}, {"version", 3}})}));
        PopupAssetsBundles::SetBundleServerRoot("https://content.example/assetsbundles/");
    }
    // Call this before Show, as the viewer asks for its bundle while it is being opened. The
    // returned handle shares the installed source, so changes to it take effect on the next
    // request.
    std::shared_ptr<ScriptedSource> UseScriptedSource() {
        auto source = std::make_shared<ScriptedSource>();
        AssetBundleSource::SetCurrent(source);
        return source;
    }
};

TEST_F(PopupAssetsBundlesTest, ABundleThatCannotBeShownClosesTheViewer) {
    struct FailCase {
        const char* name;
        const char* bundle;
        const char* warning;  // nullptr: closes without a word
        const char* error;
    };
    const FailCase cases[] = {
        {"not in the table", "unknown_pack", "no bundle 'unknown_pack'", nullptr},
        {"a path for a name", "../arena_common", "not a plain name", nullptr},
        {"an address part", "arena_common?x=1", "not a plain name", nullptr},
        {"no bundle format here", "arena_common", "Failed to load AssetBundle!",
         "content bundles are not available on this platform "
         "(https://content.example/assetsbundles/windows/arena_common.bundle, v3)"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count of exactly one warning from including
        // earlier cases.
        core::LogCapture log;
        PopupAssetsBundles* viewer = PopupAssetsBundles::Show(c.bundle);
        // The failure is settled inside Show, yet the returned viewer can still be read here
        // because its object goes only with the next frame.
        EXPECT_TRUE(viewer->IsClosing());
        EXPECT_EQ(Current(), nullptr);
        EXPECT_TRUE(PopupManager::popupStack().empty());
        EXPECT_EQ(log.Count(core::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(core::LogLevel::Warning, c.warning));
        if (c.error != nullptr) {
            EXPECT_TRUE(log.Contains(core::LogLevel::Error, c.error));
        }
        Frames(1);
        EXPECT_EQ(ui_.TryFind("Canvas/Popup Assets Bundles"), nullptr);
    }
}

TEST_F(PopupAssetsBundlesTest, TheFrameFitsTheObjectBetweenItsMinimumAndTheParent) {
    struct SizeCase {
        core::Vector2 object;
        core::Vector2 frame;
    };
    // The frame is the object plus 100 x 200, held between 1400 x 732 and the parent's 1920 x
    // 1080, each side separately. For 1350 x 500 that gives 1450 x 700, and only the height is
    // raised, to 732. For 2000 x 1000 it gives 2100 x 1200, and both sides are cut to the parent.
    const SizeCase cases[] = {
        {{800, 400}, {1400, 732}},     // small: the minimum
        {{1500, 700}, {1600, 900}},    // grows by 100 x 200
        {{2000, 1000}, {1920, 1080}},  // up to the parent
        {{1350, 500}, {1450, 732}},    // each side on its own
    };
    auto source = UseScriptedSource();
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.object.x);
        source->size = c.object;
        source->log.clear();
        PopupAssetsBundles* viewer = PopupAssetsBundles::Show("arena_common");
        ASSERT_EQ(Current(), viewer);
        // The address is the server root, platform folder, bundle name and file extension in turn.
        // The plain "unload" comes after the object is made and must leave that object alive,
        // since it is looked up below.
        EXPECT_EQ(source->log,
                  (std::vector<std::string>{
                      "load https://content.example/assetsbundles/windows/arena_common.bundle v3",
                      "instantiate arena_common", "unload"}));
        const core::Vector2 frame = engine::RectTransformUtility::GetSize(*viewer->popup);
        EXPECT_FLOAT_EQ(frame.x, c.frame.x);
        EXPECT_FLOAT_EQ(frame.y, c.frame.y);
        engine::Transform* shown = viewer->content->Find("arena_common");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->localPosition(), core::Vector3(0, 0, 0));
        EXPECT_FALSE(viewer->loadAnim->activeSelf());
        EXPECT_EQ(viewer->scroller->scrollRect->content.get(), shown);
        // The viewer has to be gone before the next pass, or the next one would wait behind it
        // instead of becoming current.
        viewer->Close();
        Frames(1);
    }
}

TEST_F(PopupAssetsBundlesTest, TheBackKeyLeavesTheViewerAlone) {
    auto source = UseScriptedSource();
    source->immediate = false;
    PopupAssetsBundles* viewer = PopupAssetsBundles::Show("arena_common");
    Frames(1);
    ui_.Back();
    Frames(1);
    EXPECT_EQ(Current(), viewer);
    EXPECT_TRUE(viewer->loadAnim->activeSelf());  // still loading
    source->pending->isDone = true;
    // The open request is noticed while frames run, so the loading animation stops only after some
    // have passed.
    Frames(2);
    EXPECT_FALSE(viewer->loadAnim->activeSelf());
}

TEST_F(PopupAssetsBundlesTest, AViewerWaitingBehindAnotherPopupStillFinishesItsLoad) {
    auto source = UseScriptedSource();
    source->immediate = false;
    PopupAlert* alert = PopupAlert::Show("Hello", "First");
    PopupAssetsBundles* viewer = PopupAssetsBundles::Show("arena_common");
    EXPECT_EQ(Current(), alert);
    // The waiting viewer is inactive, so its load must be able to go on without the viewer's own
    // object being active.
    EXPECT_FALSE(viewer->gameObject()->activeSelf());
    source->pending->isDone = true;
    Frames(2);
    EXPECT_NE(viewer->content->Find("arena_common"), nullptr);
    alert->Close();
    Frames(1);
    EXPECT_EQ(Current(), viewer);
}

TEST_F(PopupAssetsBundlesTest, ABundleArrivingAfterTheViewerClosedIsFreed) {
    auto source = UseScriptedSource();
    source->immediate = false;
    PopupAssetsBundles* viewer = PopupAssetsBundles::Show("arena_common");
    // The request is still open at this point, so the bundle arrives with no viewer left to show
    // it.
    viewer->Close();
    Frames(1);
    source->pending->isDone = true;
    Frames(2);
    // No object was made from this bundle, so everything in it is released, unlike the plain
    // "unload" after a normal showing.
    EXPECT_EQ(source->log.back(), "unload all");
}

}  // namespace
