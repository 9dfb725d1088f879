#include "match/arena/MapEventHooks.h"

#include "core/Statics.h"

namespace {

MapEventHooks*& InstalledHooks() {
    static MapEventHooks* installed = [] {
        core::Statics::Register("MapEventHooks::installed", [] { InstalledHooks() = nullptr; });
        return nullptr;
    }();
    return installed;
}

}  // namespace

MapEventHooks& MapEventHooks::Current() {
    static MapEventHooks none;
    MapEventHooks* installed = InstalledHooks();
    return installed != nullptr ? *installed : none;
}

void MapEventHooks::Install(MapEventHooks* hooks) {
    InstalledHooks() = hooks;
}
