#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/api/GameConstants.h"
#include "match/arena/ArenaPowers.h"
#include "match/support/MatchArena.h"
#include "match/sync/record/MoveRecordFormat.h"

class CoreScript;
class HeroScript;
class TowerScript;

namespace matchtest {

// The structures' defines at the test arena's values.
void SetStructureDefines();

// The test arena with the structures' defines, at the launch of side 1's first turn, as side 1
// (or `local` when given) sees it.
class StructureFixture : public MatchFixture {
protected:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using CollisionType = MoveRecordFormat::CollisionType;
    using Record = MoveRecordFormat::CollisionInfo;

    void SetUp() override;
    void TearDown() override;

    void StartArena(PLAYER_ID local = PLAYER_ID::PLAYER_1);

    // The arena's structures by their scene names ("Tower_P2_Bottom", "Portal_P2", ...) and the
    // cores by side.
    TowerScript& tower(const std::string& name) const;
    CoreScript& core(PLAYER_ID side) const;
    // Whether the registry lists the tower, and whether the core lists the portal.
    bool InRegistry(const TowerScript& t) const;
    static bool HasPortal(const CoreScript& c, const TowerScript& portal);

    // What a hero's contact does: the contact record, then the defence's strike.
    void StrikeTower(int32_t heroId, TowerScript& structure);
    void StrikeCore(int32_t heroId, CoreScript& structure);

    // Frames until the recording has stopped, then every collision record sent so far.
    std::vector<Record> FinishMove(float maxSeconds = 8.0f);
    // The collision records of every move sent so far.
    std::vector<Record> SentCollisions() const;
    static int32_t CountKind(const std::vector<Record>& records, CollisionType kind);
    // The damage a record carries (-1 when none).
    static int32_t Damage(const Record& record);

    // Plays the records back in order on this registry, a frame between records of different
    // moments so that replayed strikes run as they would.
    void Replay(const std::vector<Record>& records);

    // The match-server requests with that code sent so far.
    std::vector<platform::SocketObject> Requests(const std::string& code) const;
    int32_t Gold() const;
};

// Deck powers as a test sets them.
class FakePowers : public NoArenaPowers {
public:
    PiercingTarget piercing = PiercingTarget::NONE;
    int32_t bombs = 0;
    int32_t missileLevel = 0;
    int32_t missiles = 0;
    int32_t catalyst = -1;
    int32_t bombsShot = 0;
    int32_t missilesShot = 0;

    PiercingTarget PiercingHit(const HeroScript&) const override { return piercing; }
    bool MinesActive(PLAYER_ID) const override { return bombs > 0; }
    int32_t ShootBombs(TowerScript&) override {
        bombsShot += bombs;
        return bombs;
    }
    int32_t MissilesLevel(PLAYER_ID) const override { return missileLevel; }
    int32_t ShootMissiles(TowerScript&, engine::GameObject*) override {
        missilesShot += missiles;
        return missiles;
    }
    int32_t CatalystUpgrade(PLAYER_ID) const override { return catalyst; }
};

}  // namespace matchtest
