#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/sync/record/ReplayContainer.h"

namespace inspect {

// What a set of recorded matches reached: every kind of thing a match can put in its move
// stream, counted over replay containers. Kinds are texts:
//   "spell:N"   a spell record of in-match spell id N
//   "power:N"   an entity (deck power) record of power id N
//   "item:N"    an item (per-turn item) record of item id N
//   "record:K"  a collision record of kind K (its name)
//   "message:M" a turn message: start-of-turn, switch-of-turn, end-of-game
//   "level-up"  a level-up record (all heroes or one)
//   "recall"    a hero put on a spawn point by a move without a launch
//   "loot"      a picked-up timer loot (its time injection)
//   "respawn"   a hero launched again after its death
//   "board:E"   what a match's board showed, from its log's "board" lines: "saved" (a hero saved
//               by the resurrection power back where it fell), "outpost" (a camp's spawn point
//               opened), "power:N" (an effect of power N: life raised, gold given, a hero
//               healed, hit harder, shielded ...): a record whose effect the board did not show
//               is not one of these
class Census {
public:
    struct Count {
        int64_t count = 0;
        int32_t files = 0;
    };

    // A hero's place jumping farther than this from one sample to the next, in a move without
    // a launch and without a death, is a recall (no launch moves a hero that far in one sample).
    static constexpr float kRecallJump = 250.0f;

    // Counts one replay; the move reader's warnings go to err, prefixed with the label.
    void AddReplay(const ReplayContainer& replay, const std::string& label, std::ostream& err);

    // Counts the "board" lines of one match's log.
    void AddBoardLog(std::istream& log);

    const std::map<std::string, Count>& Counts() const { return counts_; }
    int32_t Files() const { return files_; }

private:
    void Add(const std::string& kind, std::set<std::string>& seenInFile, int64_t n = 1);

    std::map<std::string, Count> counts_;
    int32_t files_ = 0;
};

// One line of an expectation list: "KIND NAME", optionally followed by "out REASON..." (the
// game is not meant to produce it in these matches) or "gap REASON..." (it should and does not
// yet). Blank lines and lines starting with "#" are skipped.
struct CensusExpectation {
    enum class Status { Expected, Out, Gap };
    std::string kind;
    std::string name;
    Status status = Status::Expected;
    std::string reason;
};

// Throws std::runtime_error naming the line of a malformed entry or a kind listed twice.
std::vector<CensusExpectation> ParseCensusExpectations(std::istream& in);

// "arena-inspect replay census [--expect FILE] FILE...": returns the exit status.
int RunCensus(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace inspect
