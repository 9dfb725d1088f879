#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/Vector.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchEntry.h"

class Base_Manager;
class HeroScript;
class PlayerControl;
class SpwanScript;

// A whole match on one device with both sides played by a seeded script: each turn a random
// ready hero of the side on turn is flicked at a random angle and amplitude, then the turn is
// ended. Prints one digest line per turn; ends at the match's own end (a fallen core, or the
// round limit).
namespace LocalMatch {

// The scripted player of a side: each of its turns up to four launches of ready heroes, one
// move after the other, each aimed at one of the other side's standing structures (a seeded
// choice, a little off), then the end of the turn. It plays whichever side is on turn when that
// side is the local one (both sides on one device).
class Driver {
public:
    explicit Driver(uint32_t seed);
    // Called once a frame.
    void Step();
    // A side the computer player plays: the script leaves it alone.
    void LeaveSide(GameConstants::PLAYER_ID side) { leftSides_.push_back(side); }
    // The script also visits the item shop once a turn of its side (VisitItemShop).
    void PickItems() { pickItems_ = true; }

private:
    // The test arena's movable heroes a round.
    static constexpr int32_t kLaunchesPerTurn = 4;
    static constexpr float kDegrees = 57.29578f;
    static constexpr float kAimNoise = 12.0f;

    static std::vector<core::Vector3> Targets(const PlayerControl& control,
                                              GameConstants::PLAYER_ID side);
    static SpwanScript* RecallPoint(const PlayerControl& control, const HeroScript& hero);
    // The shop's next level when the gold covers it, then a choice that moves every slot on to
    // its next item, so that three visits carry all nine items.
    void VisitItemShop();

    core::Random random_;
    int32_t round_ = -1;
    int32_t launches_ = 0;
    bool bought_ = false;
    bool pickItems_ = false;
    int32_t itemVisits_ = 0;
    std::map<GameConstants::PLAYER_ID, size_t> nextPower_;
    std::map<GameConstants::PLAYER_ID, size_t> levelUps_;
    std::vector<GameConstants::PLAYER_ID> leftSides_;
};

// The match's defines at the test arena's values, for any the define table does not hold.
void SetDefaultDefines();
// The hero catalogue of the game's content, when no server has sent one, and the content's
// defines that the define table does not hold.
void LoadHeroCatalogue();
// "PLAYER_1 won (core destroyed)", "draw (round limit)": how the match ended.
std::string Outcome(const Base_Manager& base);

MatchEntry::HeadlessMatchResult Play(const MatchEntry::HeadlessMatchOptions& options,
                                     const std::function<void(const std::string&)>& printLine);

}  // namespace LocalMatch
