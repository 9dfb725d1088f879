#pragma once

#include <cstdint>
#include <functional>

#include "match/sync/MovePlaybackHost.h"

// The playback's way into the match scene: the session for requests and the replay, the turn
// manager for turn messages, the end-of-match manager, and the replay hooks of the heroes,
// structures and turn timer that a record names.
class MatchPlaybackHost : public MovePlaybackHost {
public:
    static MatchPlaybackHost& Shared();

    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;
    int32_t LocalSide() const override;
    bool IsReplayMode() const override;
    void OnReceiveTurn(const platform::SocketObject& message) override;
    bool IsReplayEnded() const override;
    void EndGame(int32_t winner, bool opponentLeft, bool opponentSurrendered) override;
    void UpdatePlayerGolds(int32_t side, int32_t gold) override;
    void OnLaunchRound() override;
    void OnSwitchTurn(int32_t nextSide, float timerBonus, int32_t levelUps,
                      int32_t opponentGold) override;
    bool TurnSwitchUnderWay() const override;
    bool HeroesReturning() const override;
    void OnMoveTaken() override;
    // Every record kind goes through here, checked: one naming an object this match does not
    // have (or of the wrong kind) is dropped with a warning, and the stream goes on.
    void PlayCollision(const CollisionInfo& record) override;
    // The same, false when the record was dropped (without the warning).
    bool PlayCollisionRecord(const CollisionInfo& record);
    void PlaySpell(const MoveRecordFormat::SpellInfo& record) override;
    void PlayItem(const MoveRecordFormat::ItemInfo& record) override;
    void PlayEntity(const MoveRecordFormat::EntityInfo& record) override;
    void ReleaseHeroesWaitingEndMove() override;
    void HeroSelected(int32_t objectIndex) override;
    void HeroLaunchEffect(const CollisionInfo& record) override;
    bool ShowHeroBlink(int32_t objectIndex, float mix) override;
    void HideHeroBlink(int32_t objectIndex) override;
    void ShowDamage(engine::GameObject* hero) override;
    void HeroDeselected(int32_t objectIndex) override;

    // Told of each of the opponent's switches of turn as it is taken, before it applies: the
    // opponent's turn has played back whole here (its side is the one ending).
    std::function<void(int32_t endingSide)> onOpponentTurnPlayed;
};
