#include "match/arena/MapEventHooks.h"

#include "core/Statics.h"
#include "match/control/hud/ToolTips_Manager.h"

namespace {

MapEventHooks*& InstalledHooks() {
    static MapEventHooks* installed = [] {
        core::Statics::Register("MapEventHooks::installed", [] { InstalledHooks() = nullptr; });
        return nullptr;
    }();
    return installed;
}

}  // namespace

MapEventHooks* MapEventHooks::None() {
    static MapEventHooks none;
    return &none;
}

MapEventHooks& MapEventHooks::Current() {
    MapEventHooks* installed = InstalledHooks();
    return installed != nullptr ? *installed : *None();
}

void MapEventHooks::Install(MapEventHooks* hooks) {
    InstalledHooks() = hooks;
}

void MapEventHooks::ShowToolTipTeleport(engine::GameObject* spawnPoint) {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->ShowToolTipTeleport(spawnPoint);
    }
}

void MapEventHooks::HideToolTips() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}
