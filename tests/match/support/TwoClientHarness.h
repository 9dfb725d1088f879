#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "match/api/GameConstants.h"
#include "match/support/MatchArena.h"
#include "match/sync/record/MoveMessage.h"
#include "match/sync/record/MoveRecordFormat.h"

// Two clients of one match, one after the other in the same process: the deciding client (the
// local side owns the turn) plays a move live and sends its records; the second client (the
// other side of a match against a person, or the viewer of a replay) is then started with the
// same roster and the same turn and plays those records back. Both must reach the same lives,
// spell effects and alterations, and the second must write no record of its own.
//
//   TEST_F(MySpellTest, TheReplayReachesTheSameState) {
//       SetSpells(0, HeroSpellsManager::SPELL_X, -1);
//       StartDecider();
//       ... trigger the spell on hero(0), run the move ...
//       const auto moves = FinishMove();
//       const ClientState live = ReadClientState();
//       StartWatcher();            // or StartWatcher(GameConstants::GAME_MODE::REPLAY)
//       Replay(moves);
//       EXPECT_EQ(ReadClientState(), live);
//   }
namespace matchtest {

// One hero as both clients must see it.
struct HeroState {
    int32_t uniqueID = -1;
    int32_t hp = 0;
    int32_t deadNbRound = 0;
    std::vector<int32_t> effects;                        // spell effect ids, in list order
    std::vector<int32_t> specials;                       // special alteration ids, in order
    std::vector<std::pair<std::string, float>> caracts;  // stat alterations, by key
    friend bool operator==(const HeroState&, const HeroState&) = default;
};

// What both clients must agree on after the same moves.
struct ClientState {
    std::vector<HeroState> heroes;
    std::vector<int32_t> structures;  // every tower's and portal's life, in registry order
    int32_t core1 = 0;
    int32_t core2 = 0;
    friend bool operator==(const ClientState&, const ClientState&) = default;
};
void PrintTo(const ClientState& state, std::ostream* os);

// Reads the state of the arena loaded now.
ClientState ReadClientState();

// How the second client plays each kind of record back. Collisions go to their source hero's
// playback (or the structures' for a tower's records), spells to their owner hero's spells;
// item, player-spell and entity records reach what the families install here (none: skipped).
struct RecordPlayers {
    std::function<void(const MoveRecordFormat::CollisionInfo&)> collision;
    std::function<void(const MoveRecordFormat::SpellInfo&)> spell;
    std::function<void(const MoveRecordFormat::ItemInfo&)> item;
    std::function<void(const MoveRecordFormat::PlayerSpellInfo&)> playerSpell;
    std::function<void(const MoveRecordFormat::EntityInfo&)> entity;

    // Collisions and spells as the match plays them; the rest left empty.
    static RecordPlayers Default();
};

// Plays the records of each move in the order of their time offsets (the record kinds in
// section order at equal times), running the frames between later moments, then lets
// `settleSeconds` of game time pass.
void PlayMoves(const std::vector<MoveMessage>& moves, const RecordPlayers& players,
               float settleSeconds = 2.0f);

// The spell record set of a list of moves, in order.
std::vector<MoveRecordFormat::SpellInfo> SpellRecords(const std::vector<MoveMessage>& moves);

class TwoClientFixture : public MatchFixture {
protected:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using GAME_MODE = GameConstants::GAME_MODE;

    void SetUp() override;
    void TearDown() override;

    // The spells the roster gives the hero of that uniqueID on both clients (-1: none).
    void SetSpells(int32_t uniqueID, int32_t spell1, int32_t spell2);
    // The roster row every slot gets (life, strength ...), on both clients.
    RosterRow row;

    // Loads the arena as the deciding client: side 1 is local and owns the first turn.
    void StartDecider(GAME_MODE mode = GAME_MODE::PVP);
    // Ends the deciding client's move: frames until its recording has stopped. Returns every
    // move sent so far, read back as the other client reads them.
    std::vector<MoveMessage> FinishMove(float maxSeconds = 8.0f);
    std::vector<MoveMessage> SentMoves() const;

    // Drops the deciding client and loads the second one at the same first turn of side 1:
    // side 2 in a match against a person, the viewer in a replay. It runs the fixture's
    // TearDown and SetUp again (keeping the roster and the players), so a fixture whose SetUp
    // starts a client does not use it.
    void StartWatcher(GAME_MODE mode = GAME_MODE::PVP);
    // Plays the moves on the second client and expects that it sent nothing itself.
    void Replay(const std::vector<MoveMessage>& moves, float settleSeconds = 2.0f);

    // The gameplay object pool (the scene's own, else one made here): spells that show
    // pictures need it. Call it on each client after starting it.
    void AddPool();

    // Called on both clients once the arena has loaded, before the first turn starts: the
    // set-up the two must share (alterations, strengths ...).
    virtual void PrepareClient() {}

    // How Replay plays the records (families install their item and power players here).
    RecordPlayers players = RecordPlayers::Default();

private:
    void StartClient(PLAYER_ID local, GAME_MODE mode);
    std::array<std::pair<int32_t, int32_t>, 8> spells_{};
};

}  // namespace matchtest
