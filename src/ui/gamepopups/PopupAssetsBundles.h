#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/gamepopups/AssetBundleSource.h"
#include "ui/popups/Popup.h"

class QGScrollView;

// Shows the object held by a downloadable content bundle in a scrolling frame sized to it.
// Bundle names come from the server's bundle table (AssetsBundlesDatas); a name the table does
// not hold, one that is not a plain file name, or a bundle that cannot be loaded closes the
// pop-up. The back key does nothing to it.
class PopupAssetsBundles : public Popup {
public:
    static constexpr float kMinWidth = 1400.0f;
    static constexpr float kMinHeight = 732.0f;
    static constexpr float kMarginWidth = 100.0f;
    static constexpr float kMarginHeight = 200.0f;

    engine::Ref<engine::RectTransform> popup;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> loadAnim;
    engine::Ref<QGScrollView> scroller;

    void CloseWithBackButton() override {}

    void LoadAssetBundle(const std::string& assetBundleName);

    // The asset-bundle server's root address (ends with "/assetsbundles/"): the set value, else
    // the site root of GameManager's configuration.
    static std::string BundleServerRoot();
    static void SetBundleServerRoot(std::string root);
    // Where the bundles' versions are listed: the asset bundles' table installs its table here
    // (kept across resets of the statics). Null: no bundle is listed.
    using ListedTable = std::function<const core::TablePtr&()>;
    static void SetListedTable(ListedTable table);

    // OtherPopupTemplate::defaultAssetBundle, named "Popup Assets Bundles".
    static PopupAssetsBundles* Create();
    static PopupAssetsBundles* Show(const std::string& assetBundleName, bool force = false);
    static PopupAssetsBundles* Show(const std::string& assetBundleName,
                                    const PopupTemplate& popupTemplate, bool force = false);
    // Loads the bundle and, unless that closed the pop-up, shows it.
    static void Show(PopupAssetsBundles* popup, const std::string& assetBundleName, bool force);

    static void Register();

private:
    // Runs on GameManager when there is one: a viewer waiting behind another pop-up is
    // inactive, and its own routines would stop there and never finish the load.
    static engine::Routine LoadTestBundle(engine::Ref<PopupAssetsBundles> self, std::string name,
                                          int32_t version);
    // The routine only waits: the request and its outcome are handled in plain functions, so
    // that no object with a destructor lives in the routine's frame across its branches.
    static std::shared_ptr<AssetBundleRequest> RequestBundle(const std::string& name,
                                                             int32_t version);
    static void FinishBundleLoad(const engine::Ref<PopupAssetsBundles>& self,
                                 const std::string& name, const AssetBundleRequest* request);
    void ShowObject(engine::GameObject* shown);
};
