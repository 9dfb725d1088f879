#pragma once

#include "match/control/ControlHost.h"

// What the player's control asks of the floors above it, answered from the registry's towers
// and cores, the heroes' spell managers and the match scene's single instances: the item
// slots, the deck powers (through the arena's map event hooks) and the arena's effects.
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
    void GatherTowers(PlayerControl& control) override;
    std::vector<TowerScript*> SideTowers(const PlayerControl& control,
                                         PLAYER_ID side) const override;
    std::vector<engine::GameObject*> OpponentTowers(const PlayerControl& control,
                                                    PLAYER_ID side) const override;
    bool TowersIdle(PlayerControl& control) override;
    bool CoresIdle(const PlayerControl& control) const override;
    void DescribeFiringStructures(
        const PlayerControl& control,
        const std::function<void(const std::string&)>& add) const override;
    void ResetStructures(PlayerControl& control, bool fallenToo) override;
    void BeginTurnOfStructures(PlayerControl& control) override;
    void EndTurnOfStructures(PlayerControl& control) override;
    void OnSpellsSelected(HeroSpellsManager& spells) override;
    void OnSpellsDeselected(HeroSpellsManager& spells) override;
    std::vector<int32_t> ActivatedSpells(const HeroSpellsManager& spells) const override;
    void SpawnEffect(int32_t particleKey, const core::Vector3& position) override;
};
