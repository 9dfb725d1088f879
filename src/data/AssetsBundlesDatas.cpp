/*
 * Stores bundle versions by name and, during static initialisation, gives the bundles' pop-up a
 * function through which it reaches this table.
 */
#include "data/AssetsBundlesDatas.h"

#include "app/util/HashtableExtensions.h"
#include "data/RecordReaders.h"
#include "data/SingleInstance.h"
#include "ui/gamepopups/PopupAssetsBundles.h"

namespace {

// The bundles' pop-up reads their versions from this table.
const bool kListedTableInstalled = [] {
    PopupAssetsBundles::SetListedTable(
        []() -> const core::TablePtr& { return AssetsBundlesDatas::instance().GetAllDatas(); });
    // The value has no meaning of its own; a variable needs an initialiser, and that runs the
    // registration.
    return true;
}();

}  // namespace

AssetsBundlesDatas& AssetsBundlesDatas::instance() {
    return SingleInstance<AssetsBundlesDatas>("AssetsBundlesDatas");
}

void AssetsBundlesDatas::AddValue(const std::string& key, const core::Value& value) {
    (void)key;
    const core::Table& entry = records::TableOf(value, "bundle entry");
    const auto name = HashtableExtensions::getString(entry, "name");
    // The name is the table key, so it is checked before it is dereferenced and before anything is
    // stored.
    if (!name) {
        throw MalformedRecord("bundle without a name");
    }
    datas->Set(core::Value(*name), core::Value(HashtableExtensions::getInt(entry, "version")));
}
