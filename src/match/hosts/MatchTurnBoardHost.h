#pragma once

#include "match/session/TurnBoardHost.h"

// What the turn manager asks of the board's pieces, answered from the player control's
// registry (towers, cores, spawn points, hero lists), the bases, the move stream's hero list
// and the tutorial's swap hint.
class MatchTurnBoardHost : public TurnBoardHost {
public:
    static MatchTurnBoardHost& Shared();

    void ShowTowerLinks() override;
    void ShowPortalShields(bool red, bool blue) override;
    void ShowCoreShields(bool red, bool blue) override;
    void OpenSpawnPoints() override;
    void RevealHeroes(bool ownSide, PLAYER_ID local,
                      const std::function<void(size_t)>& appearing) override;
    void HideInFog(PLAYER_ID other) override;
    void RevealFogAround(PLAYER_ID other) override;
    std::optional<PLAYER_ID> TowerOwner(const engine::GameObject& tower) const override;
    std::vector<engine::GameObject*> SpawnPoints(PLAYER_ID side) const override;
    std::vector<engine::GameObject*> PlayerHeroes() const override;
    int32_t SpawnIndexAt(core::Vector2 point, int32_t layers, PLAYER_ID local) const override;
    core::Vector2 ScreenToWorld(core::Vector2 screen) const override;
    PLAYER_ID HeroOwner(const engine::GameObject& hero) const override;
    int32_t HeroID(const engine::GameObject& hero) const override;
    void SetHeroPhysics(engine::GameObject& hero, bool activated) override;
    void ShowSwapHint(engine::GameObject* from, engine::GameObject* to) override;
    void HideSwapHint() override;
};
