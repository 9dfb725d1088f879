/*
 * Install and Required share one pointer through a named slot; while it is null, Required logs the
 * asker's name and returns null, which callers must handle.
 */
#include "match/items/ItemHost.h"

#include <string>

#include "core/InstalledSlot.h"
#include "core/Log.h"

namespace {

constexpr const char* kSlot = "ItemHost::installed";

}  // namespace

ItemHost* ItemHost::Required(const char* asker) {
    ItemHost* host = core::InstalledSlot<ItemHost>(kSlot);
    if (host == nullptr) {
        core::Log::Error("items", std::string(asker) + ": no item host is installed");
    }
    return host;
}

void ItemHost::Install(ItemHost* host) {
    core::InstalledSlot<ItemHost>(kSlot) = host;
}
