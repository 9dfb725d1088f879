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

// No power active and no notice heard; the tooltips are the HUD's.
class NoMapEvents : public MapEventHooks {
public:
    bool TeleportationActive(PLAYER_ID) const override { return false; }
    bool HasTeleportList(PLAYER_ID) const override { return false; }
    bool MayTeleport(PLAYER_ID, const HeroScript&) const override { return false; }
    void OnHeroRecall(HeroScript&, engine::GameObject*) override {}
    void OnHeroCollideBooster(HeroScript&, engine::GameObject*) override {}
    void ShowToolTipTeleport(engine::GameObject* spawnPoint) override {
        ShowHudToolTipTeleport(spawnPoint);
    }
    void HideToolTips() override { HideHudToolTips(); }
};

}  // namespace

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
