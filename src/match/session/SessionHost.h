#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace platform {
class SocketObject;
}

// What the match session asks of the local controls and the heroes, which stand on the floors
// above it: the side the controls play, the heroes' tallies for the end-of-match reports, the
// hand-over of the controls on one device, the opponent's line-up after his swap and the decks
// of a start message. The match's hosts implement it (MatchSessionHost).
class SessionHost : public core::Installable<SessionHost> {
public:
    static constexpr const char* kInstalledName = "session host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    // The lists of heroes the session reads: the controls' list of both sides, the controls'
    // list of the side they play, and the move stream's list of every hero.
    enum class Roster { Everyone, ControlSide, Synced };
    // A hero's counters as the match reports them.
    struct HeroTally {
        PLAYER_ID owner = PLAYER_ID::NEUTRAL;
        int32_t heroID = 0;
        int32_t kills = 0;
        int32_t deaths = 0;
        int32_t assists = 0;
        int32_t towerHit = 0;
        int32_t damageGiven = 0;
        float distance = 0.0f;
    };

    virtual ~SessionHost() = default;

    // The side the local controls play; none while the match scene has no controls.
    virtual std::optional<PLAYER_ID> ControlSide() const = 0;
    // The heroes of a roster in its order (none without its list).
    virtual std::vector<HeroTally> Heroes(Roster roster) const = 0;
    // The heroes the controls moved this round; none without controls.
    virtual std::optional<int32_t> HeroesMovedThisRound() const = 0;
    // On one device: the controls' lists change sides and the controls play that side.
    virtual void SwitchControlsTo(PLAYER_ID side) = 0;
    // The controls' opponent heroes stand on that side's spawn points in the order of their
    // hero ids (an id that names none of them is left out).
    virtual void StandOpponentsOnSpawnPoints(PLAYER_ID side,
                                             const std::vector<int32_t>& heroIds) = 0;
    // The item decks of a start message, as the match's item catalogue takes them.
    virtual void FillDecks(const platform::SocketObject& start, const char* source) = 0;
    // The match's defines of a tutorial match that the start-up download did not bring.
    virtual void FillTutorialMatchDefines() = 0;
};
