#pragma once

// The match seams of the move stream and the map's events answered with nothing (no replay,
// side 1, no power active), for tests whose own double answers a few calls: it derives from one
// of these and overrides those.

#include "match/arena/MapEventHooks.h"
#include "match/sync/MovePlaybackHost.h"
#include "match/sync/MoveSyncHost.h"

namespace testsupport {

class SilentSyncHost : public MoveSyncHost {
public:
    int32_t LocalSide() const override { return 1; }
    int32_t TurnSide() const override { return 1; }
    int32_t LocalGold() const override { return 0; }
    void SendRequestToServer(const std::string&, const platform::SocketObject&) override {}
    void ReleaseHeroesWaitingEndMove() override {}
    void ShowDamage(engine::GameObject*) override {}
    void ForceStopSampler() override {}
};

class SilentPlaybackHost : public MovePlaybackHost {
public:
    void SendRequestToServer(const std::string&, const platform::SocketObject&) override {}
    int32_t LocalSide() const override { return 1; }
    bool IsReplayMode() const override { return false; }
    void OnReceiveTurn(const platform::SocketObject&) override {}
    bool IsReplayEnded() const override { return false; }
    void EndGame(int32_t, bool, bool) override {}
    void UpdatePlayerGolds(int32_t, int32_t) override {}
    void OnLaunchRound() override {}
    void OnSwitchTurn(int32_t, float, int32_t, int32_t) override {}
    bool TurnSwitchUnderWay() const override { return false; }
    bool HeroesReturning() const override { return false; }
    void OnMoveTaken() override {}
    void PlayCollision(const CollisionInfo&) override {}
    void PlaySpell(const MoveRecordFormat::SpellInfo&) override {}
    void PlayItem(const MoveRecordFormat::ItemInfo&) override {}
    void PlayEntity(const MoveRecordFormat::EntityInfo&) override {}
    void ReleaseHeroesWaitingEndMove() override {}
    void HeroSelected(int32_t) override {}
    void HeroLaunchEffect(const CollisionInfo&) override {}
    bool ShowHeroBlink(int32_t, float) override { return false; }
    void HideHeroBlink(int32_t) override {}
    void ShowDamage(engine::GameObject*) override {}
    void HeroDeselected(int32_t) override {}
};

// No power active and no notice heard; the tooltips are the match HUD's, as the shipped hooks'.
using SilentMapEventHooks = NoMapEvents;

}  // namespace testsupport
