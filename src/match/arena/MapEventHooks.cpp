/*
 * Keeps one shared pointer to the installed hooks and falls back on an inert set when it is null.
 * Current reads the pointer at each call, so an Install takes effect from the next one. The inert
 * set still reaches the HUD through the static tooltip helpers, which do nothing while there is no
 * ToolTips_Manager.
 */
#include "match/arena/MapEventHooks.h"

#include "core/Statics.h"
#include "match/control/hud/ToolTips_Manager.h"

namespace {

MapEventHooks*& InstalledHooks() {
    // The initializer runs once, at first use, and registers the reset along with it. The reset
    // calls InstalledHooks itself, so it may only run after this initialization has finished.
    static MapEventHooks* installed = [] {
        core::Statics::Register("MapEventHooks::installed", [] { InstalledHooks() = nullptr; });
        return nullptr;
    }();
    return installed;
}

}  // namespace

bool NoMapEvents::TeleportationActive(PLAYER_ID) const {
    return false;
}

bool NoMapEvents::HasTeleportList(PLAYER_ID) const {
    return false;
}

bool NoMapEvents::MayTeleport(PLAYER_ID, const HeroScript&) const {
    return false;
}

void NoMapEvents::OnHeroRecall(HeroScript&, engine::GameObject*) {}

void NoMapEvents::OnHeroCollideBooster(HeroScript&, engine::GameObject*) {}

void NoMapEvents::ShowToolTipTeleport(engine::GameObject* spawnPoint) {
    ShowHudToolTipTeleport(spawnPoint);
}

void NoMapEvents::HideToolTips() {
    HideHudToolTips();
}

MapEventHooks* MapEventHooks::None() {
    static NoMapEvents none;
    return &none;
}

MapEventHooks& MapEventHooks::Current() {
    MapEventHooks* installed = InstalledHooks();
    return installed != nullptr ? *installed : *None();
}

void MapEventHooks::Install(MapEventHooks* hooks) {
    InstalledHooks() = hooks;
}

void MapEventHooks::ShowHudToolTipTeleport(engine::GameObject* spawnPoint) {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->ShowToolTipTeleport(spawnPoint);
    }
}

void MapEventHooks::HideHudToolTips() {
    if (ToolTips_Manager* tips = ToolTips_Manager::instance.get()) {
        tips->HideToolTips();
    }
}
