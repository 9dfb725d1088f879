#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace matchtest {

// The test arena with a roster, at the launch of side 1's first turn, and what the hero tests
// do with it: place heroes, push them, step the physics one fixed step at a time and read the
// records of the move being recorded.
class HeroArenaTest : public MatchFixture {
protected:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using ALT = GameConstants::ALTERATION_TYPES;
    using CollisionType = MoveRecordFormat::CollisionType;
    using CollisionInfo = MoveRecordFormat::CollisionInfo;
    static constexpr double kStep = 0.02;

    // Loads the arena with SetRoster(row) and plays up to side 1's first launch.
    void StartFirstTurn(const RosterRow& row = {});
    // Puts the hero at a world position, at rest. Heroes not placed by a test stand apart
    // along the left border (ParkAll), out of every path the tests use.
    void Place(int32_t id, core::Vector2 world);
    void ParkAll();
    // A recorded move begins and the hero runs at `velocity` (launched when `launched`).
    void Push(int32_t id, core::Vector2 velocity, bool launched);
    // Frames of exactly one physics step each.
    void Steps(int n);
    // The collision records of the recording in progress (or the last one), in order.
    std::vector<CollisionInfo> Records() const;
    std::vector<CollisionInfo> RecordsOf(CollisionType type) const;
    // The text of a record argument ("" when absent).
    static std::string Arg(const CollisionInfo& record,
                           MoveRecordFormat::CollisionKeyArgsAdditional key);
    core::Vector2 WorldOf(int32_t id) const;
    // Effects of that template playing in the particle pool's container.
    std::vector<engine::GameObject*> Playing(const std::string& templateName) const;
    // The child of that name under the hero's spell-effect container, or null.
    engine::GameObject* OnSpellEffect(int32_t id, const std::string& name) const;
};

}  // namespace matchtest
