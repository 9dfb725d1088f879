#include "match/hosts/MatchControlHost.h"

#include "match/arena/ArenaSession.h"
#include "match/arena/MapEventHooks.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"

MatchControlHost& MatchControlHost::Shared() {
    static MatchControlHost host;
    return host;
}

void MatchControlHost::OnLevelChanged(PLAYER_ID side) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnLevelUp(side);
    }
}

void MatchControlHost::OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroRecall(&hero);
    }
    MapEventHooks::Current().OnHeroRecall(hero, spawnPoint);
}

void MatchControlHost::OnSuccessQTE(PLAYER_ID side, SpellBase* spell) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnSuccessQTE(side, spell);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnSuccessQTE(side, spell);
    }
}

bool MatchControlHost::TeleportationActive(PLAYER_ID side) const {
    return MapEventHooks::Current().TeleportationActive(side);
}

bool MatchControlHost::HasTeleportList(PLAYER_ID side) const {
    return MapEventHooks::Current().HasTeleportList(side);
}

bool MatchControlHost::MayTeleport(PLAYER_ID side, const HeroScript& hero) const {
    return MapEventHooks::Current().MayTeleport(side, hero);
}

void MatchControlHost::ShowToolTipTeleport(engine::GameObject* spawnPoint) {
    MapEventHooks::Current().ShowToolTipTeleport(spawnPoint);
}

void MatchControlHost::HideToolTips() {
    MapEventHooks::Current().HideToolTips();
}

void MatchControlHost::SpawnEffect(int32_t particleKey, const core::Vector3& position) {
    ArenaSession::SpawnEffect(particleKey, position);
}
