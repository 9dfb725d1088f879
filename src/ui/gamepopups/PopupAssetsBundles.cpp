/*
 * Looks a bundle name up in the installed version table, requests the bundle from the current
 * AssetBundleSource and puts the object it holds into a scrolling frame. LoadAssetBundle checks
 * the name and starts a routine that only waits; FinishBundleLoad then either hands the new object
 * to ShowObject or closes the viewer. The server root and the table accessor are shared by all
 * viewers, and the table has to be installed before a load, since without it each name counts as
 * unlisted.
 */
#include "ui/gamepopups/PopupAssetsBundles.h"

#include <algorithm>
#include <utility>

#include "app/pictures/AssetName.h"
#include "app/shell/ConfigSite.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "ui/gamepopups/AssetBundleSource.h"
#include "ui/popups/OtherPopupTemplate.h"
#include "ui/popups/PopupManager.h"
#include "ui/scroll/QGScrollView.h"

namespace {

constexpr const char* kLogDomain = "ui";

// The root set by hand, empty when none is set. The first call also registers the clearing of it,
// so a statics reset brings BundleServerRoot back to the configured site.
std::string& RootSetting() {
    static std::string root;
    static const bool registered = [] {
        core::Statics::Register("PopupAssetsBundles::root", [] { root.clear(); });
        return true;
    }();
    (void)registered;
    return root;
}

// The bundle's version from the server's table; false when the table does not list the name
// (or lists something that is not a version).
PopupAssetsBundles::ListedTable& TheListedTable() {
    // Not registered with Statics, unlike the root above, so the installed accessor outlives a
    // reset.
    static PopupAssetsBundles::ListedTable listed;
    return listed;
}

// Leaves version untouched when it returns false. A missing accessor, a null table, an absent name
// and a value that is not an integer all count as not listed.
bool ListedVersion(const std::string& name, int32_t& version) {
    const PopupAssetsBundles::ListedTable& listed = TheListedTable();
    if (!listed) {
        return false;
    }
    // The accessor is called for each lookup, so a table replaced after installation is picked up
    // by the next load.
    const core::TablePtr& table = listed();
    const core::Value* value = table ? table->Find(std::string_view(name)) : nullptr;
    if (value == nullptr || !value->IsInteger()) {
        return false;
    }
    version = value->ToInt32();
    return true;
}

void Relayout(engine::RectTransform* rt) {
    if (rt != nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

}  // namespace

void PopupAssetsBundles::SetListedTable(ListedTable table) {
    TheListedTable() = std::move(table);
}

void PopupAssetsBundles::LoadAssetBundle(const std::string& assetBundleName) {
    // The name becomes part of the request's URL, so it is checked before anything else; the
    // refused name is also kept out of the log message.
    if (!IsSafeAssetName(assetBundleName)) {
        core::Log::Warning(kLogDomain, "PopupAssetsBundles: bundle name refused: not a plain name");
        Close();
        return;
    }
    int32_t version = 0;
    if (!ListedVersion(assetBundleName, version)) {
        core::Log::Warning(kLogDomain,
                           "PopupAssetsBundles: no bundle '" + assetBundleName + "' in the table");
        Close();
        return;
    }
    engine::Behaviour* host = GameManager::instance().get();
    if (host == nullptr) {
        host = this;
    }
    // The routine gets a Ref and not a bare this, because on GameManager it can outlive the
    // viewer.
    host->StartCoroutine(
        LoadTestBundle(engine::Ref<PopupAssetsBundles>(this), assetBundleName, version));
}

engine::Routine PopupAssetsBundles::LoadTestBundle(engine::Ref<PopupAssetsBundles> self,
                                                   std::string name, int32_t version) {
    // Held by the routine until the end, since the wait and FinishBundleLoad both work on the
    // plain pointer taken from it.
    const std::shared_ptr<AssetBundleRequest> request = RequestBundle(name, version);
    const AssetBundleRequest* pending = request.get();  // `request` keeps it alive
    if (pending != nullptr && !pending->isDone) {
        // A named wait over a plain pointer: g++ 12 can destroy a temporary of a co_await
        // expression twice, which would drop an owning capture's count once too often.
        engine::WaitUntil loaded([pending] { return pending->isDone; });
        co_await loaded;
    }
    FinishBundleLoad(self, name, pending);
}

// Joins root, platform folder, name and extension: root "r/", folder "windows", name "gift" and
// extension ".bundle" give "r/windows/gift.bundle". A null request is logged here and passed on,
// and FinishBundleLoad treats it as a failed load.
std::shared_ptr<AssetBundleRequest> PopupAssetsBundles::RequestBundle(const std::string& name,
                                                                      int32_t version) {
    AssetBundleSource& source = AssetBundleSource::Current();
    const std::string url =
        BundleServerRoot() + source.PlatformFolder() + "/" + name + source.FileExtension();
    std::shared_ptr<AssetBundleRequest> request = source.Load(url, version);
    if (!request) {
        core::Log::Error(kLogDomain, "PopupAssetsBundles: no request for " + url);
    }
    return request;
}

// Settles every outcome of the wait. An error text outweighs a bundle in the same request, and a
// missing request, an error or an empty bundle all end in closing the viewer.
void PopupAssetsBundles::FinishBundleLoad(const engine::Ref<PopupAssetsBundles>& self,
                                          const std::string& name,
                                          const AssetBundleRequest* request) {
    std::shared_ptr<AssetBundle> bundle;
    if (request != nullptr) {
        if (!request->error.empty()) {
            core::Log::Error(kLogDomain, request->error);
        } else {
            bundle = request->bundle;
        }
    }
    PopupAssetsBundles* viewer = self.get();
    if (viewer == nullptr) {
        if (bundle) {
            bundle->Unload(true);  // the viewer went while the bundle came
        }
        return;
    }
    if (!bundle) {
        core::Log::Warning(kLogDomain, "Failed to load AssetBundle!");
        viewer->Close();
        return;
    }
    // The bundle must hold an object of its own name. It is instantiated before the unload, and
    // the false keeps that instance alive once the bundle is freed.
    engine::GameObject* shown = bundle->InstantiateObject(name, viewer->content.get());
    bundle->Unload(false);
    if (shown == nullptr) {
        core::Log::Warning(kLogDomain,
                           "PopupAssetsBundles: bundle '" + name + "' holds no '" + name + "'");
        viewer->Close();
        return;
    }
    viewer->ShowObject(shown);
}

// Places the object, then sizes the frame to it. The layout is rebuilt before measuring, because
// sizes read earlier could predate the new child and the hidden loading animation.
void PopupAssetsBundles::ShowObject(engine::GameObject* shown) {
    shown->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (loadAnim) {
        loadAnim->SetActive(false);
    }
    Relayout(popup.get());
    auto* shownRect = dynamic_cast<engine::RectTransform*>(shown->transform());
    if (shownRect == nullptr) {
        return;  // nothing to size the frame by
    }
    const core::Vector2 size = engine::RectTransformUtility::GetSize(*shownRect);
    engine::RectTransform* parentRect = nullptr;
    if (engine::Ref<PopupManager> manager = PopupManager::instance()) {
        parentRect = manager->popupParent.get();
    }
    // Without a manager or its pop-up parent, the viewer's own parent limits the size; if that is
    // no RectTransform either, the frame keeps its size.
    if (parentRect == nullptr) {
        parentRect = dynamic_cast<engine::RectTransform*>(transform()->parent());
    }
    if (popup && parentRect != nullptr) {
        const core::Vector2 room = engine::RectTransformUtility::GetSize(*parentRect);
        // The margin is added first, then the room caps the result, and the minimum wins last. An
        // object of 2000 by 500 in a room of 1920 by 1080 gives min(2100, 1920) = 1920 wide and
        // max(700, 732) = 732 high. In a room only 1280 wide the frame would still be 1400.
        const float width = std::max(std::min(size.x + kMarginWidth, room.x), kMinWidth);
        const float height = std::max(std::min(size.y + kMarginHeight, room.y), kMinHeight);
        engine::RectTransformUtility::SetSizeWithCurrentAnchors(
            *popup, engine::RectAxis::Horizontal, width);
        engine::RectTransformUtility::SetSizeWithCurrentAnchors(*popup, engine::RectAxis::Vertical,
                                                                height);
        Relayout(popup.get());
    }
    // Done after the frame has its final size, because whether the content needs scrolling depends
    // on both sizes.
    if (scroller && scroller->scrollRect) {
        scroller->scrollRect->content = shownRect;
        scroller->updateIsContentScrollable(1.0f);
        scroller->scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

// A root set by hand is returned exactly as given, so it needs its own final slash. Otherwise the
// slash is added when missing: url_root "site/a" and "site/a/" both give "site/a/assetsbundles/".
// Without a manager or configuration the result is empty.
std::string PopupAssetsBundles::BundleServerRoot() {
    const std::string& set = RootSetting();
    if (!set.empty()) {
        return set;
    }
    engine::Ref<GameManager> manager = GameManager::instance();
    if (!manager || !manager->GetCurrentConfig()) {
        return "";
    }
    std::string root = manager->GetCurrentConfig()->url_root;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    return root + "assetsbundles/";
}

void PopupAssetsBundles::SetBundleServerRoot(std::string root) {
    RootSetting() = std::move(root);
}

PopupAssetsBundles* PopupAssetsBundles::Create() {
    return InstantiateAs<PopupAssetsBundles>(
        OtherPopupTemplateBehaviour::Templates().defaultAssetBundle, "Popup Assets Bundles");
}

PopupAssetsBundles* PopupAssetsBundles::Show(const std::string& assetBundleName, bool force) {
    PopupAssetsBundles* popupInstance = Create();
    Show(popupInstance, assetBundleName, force);
    return popupInstance;
}

// The returned pop-up may already be closing, when its name was refused or not listed.
PopupAssetsBundles* PopupAssetsBundles::Show(const std::string& assetBundleName,
                                             const PopupTemplate& popupTemplate, bool force) {
    PopupAssetsBundles* popupInstance =
        InstantiateAs<PopupAssetsBundles>(popupTemplate, "Popup Assets Bundles");
    Show(popupInstance, assetBundleName, force);
    return popupInstance;
}

void PopupAssetsBundles::Show(PopupAssetsBundles* popupInstance, const std::string& assetBundleName,
                              bool force) {
    // Loading comes first because a bad name closes the pop-up inside this call, and a closing
    // pop-up must not be shown.
    popupInstance->LoadAssetBundle(assetBundleName);
    if (popupInstance->IsClosing()) {
        return;
    }
    popupInstance->forced = force;
    // The qualified name is needed: the static Show overloads of this class hide the base's Show.
    popupInstance->Popup::Show();
}

void PopupAssetsBundles::Register() {
    engine::ComponentRegistry::Register<PopupAssetsBundles>("PopupAssetsBundles")
        .Base<Popup>()
        .Member("popup", &PopupAssetsBundles::popup)
        .Member("content", &PopupAssetsBundles::content)
        .Member("loadAnim", &PopupAssetsBundles::loadAnim)
        .Member("scroller", &PopupAssetsBundles::scroller);
}
