#pragma once

#include "match/control/ControlHost.h"

// What the player's control asks of the floors above it, answered from the match scene's
// single instances: the item slots, the deck powers (through the arena's map event hooks) and
// the arena's effects.
class MatchControlHost : public ControlHost {
public:
    static MatchControlHost& Shared();

    void OnLevelChanged(PLAYER_ID side) override;
    void OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) override;
    void OnSuccessQTE(PLAYER_ID side, SpellBase* spell) override;
    bool TeleportationActive(PLAYER_ID side) const override;
    bool HasTeleportList(PLAYER_ID side) const override;
    bool MayTeleport(PLAYER_ID side, const HeroScript& hero) const override;
    void ShowToolTipTeleport(engine::GameObject* spawnPoint) override;
    void HideToolTips() override;
    void SpawnEffect(int32_t particleKey, const core::Vector3& position) override;
};
