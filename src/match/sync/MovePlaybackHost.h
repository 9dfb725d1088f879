#pragma once

#include <cstdint>
#include <string>

#include "core/InstalledSlot.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "platform/socket/wire/SocketObject.h"

namespace engine {
class GameObject;
}

// What the playback of the opponent's (or a replay's) move stream needs from the match around
// it: the way out to the match server, the turn flow, the replay session and the components'
// replay hooks. The match implements it (MatchPlaybackHost); tests use a recording double.
// Every call is to be answered by the host. Without a host the playback places the heroes and
// fires nothing.
class MovePlaybackHost : public core::Installable<MovePlaybackHost> {
public:
    static constexpr const char* kInstalledName = "playback host";
    static constexpr const char* kLogDomain = "sync";

    using CollisionInfo = MoveRecordFormat::CollisionInfo;

    virtual ~MovePlaybackHost() = default;

    // Sends a request to the match server ("8" acknowledgement, "9" retrieval).
    virtual void SendRequestToServer(const std::string& rqName,
                                     const platform::SocketObject& args) = 0;
    // The local side, 1 or 2.
    virtual int32_t LocalSide() const = 0;

    // A stored match is being watched.
    virtual bool IsReplayMode() const = 0;
    // Replays: the replay session sees every message taken but the end of the game
    // (GameReplay::OnReceiveTurn), and tells whether the replayed match has ended.
    virtual void OnReceiveTurn(const platform::SocketObject& message) = 0;
    virtual bool IsReplayEnded() const = 0;
    // Replays: the end of the replayed match.
    virtual void EndGame(int32_t winner, bool opponentLeft, bool opponentSurrendered) = 0;
    // Replays: a move's gold record, shown as that side's gold.
    virtual void UpdatePlayerGolds(int32_t side, int32_t gold) = 0;

    // The opponent's turn begins ("3").
    virtual void OnLaunchRound() = 0;
    // A switch of turn that waited for the end of playback; opponentGold is -1 when the message
    // carries none.
    virtual void OnSwitchTurn(int32_t nextSide, float timerBonus, int32_t levelUps,
                              int32_t opponentGold) = 0;

    // A switch of turn has begun and its turn handlers have not run yet: the stream waits, so
    // that the new turn's records play after them, as they happened on the deciding client.
    virtual bool TurnSwitchUnderWay() const = 0;
    // A hero is still dying or on its way back from the move before (a death's shrink, a
    // respawn or a saved hero's return, finished over a few frames): the stream holds the next
    // switch of turn.
    virtual bool HeroesReturning() const = 0;
    // A move is taken for playing: the playback places the heroes itself from now on, so
    // nothing else may push them.
    virtual void OnMoveTaken() = 0;
    // The records of a move, fired when due (indices already checked against the lists).
    virtual void PlayCollision(const CollisionInfo& record) = 0;
    virtual void PlaySpell(const MoveRecordFormat::SpellInfo& record) = 0;
    virtual void PlayItem(const MoveRecordFormat::ItemInfo& record) = 0;
    virtual void PlayEntity(const MoveRecordFormat::EntityInfo& record) = 0;
    // STOP_SAMPLER: every hero stops waiting for the end of the move to be resurrected.
    virtual void ReleaseHeroesWaitingEndMove() = 0;
    // SELECTED_HERO: the launched hero is selected before its blink, and later its launch
    // effect plays (the record's position is the launch velocity).
    virtual void HeroSelected(int32_t objectIndex) = 0;
    virtual void HeroLaunchEffect(const CollisionInfo& record) = 0;
    // The blink of the selected hero: its colour for this frame, or hidden at the end. False
    // when the hero has no blink image (no blink then).
    virtual bool ShowHeroBlink(int32_t objectIndex, float mix) = 0;
    virtual void HideHeroBlink(int32_t objectIndex) = 0;
    // The end of a move: each hero shows its damage, then the selected hero is deselected.
    virtual void ShowDamage(engine::GameObject* hero) = 0;
    virtual void HeroDeselected(int32_t objectIndex) = 0;
};
