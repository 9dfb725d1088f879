#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/Vector.h"

// The decisions of the computer player that do not need a scene: its tuning, its handicaps, its
// quick-time event chances, its waits, how it values a predicted contact and how it picks what
// to save for. PlayerAI feeds them what its arrow probes and the match registry show.
namespace PlayerAIRules {

// The computer player's thresholds and weights. Powers are integers, times seconds.
struct Tuning {
    int32_t playerPower_AIUpgradeStart = 50;
    int32_t playerPower_QteAlwaysSucceed = 400;
    int32_t playerPower_UseItems = 200;
    int32_t playerPower_MinTimeBetweenMoves = 600;
    int32_t playerPower_AI_IsWeak = 200;
    int32_t playerPower_NbHeroToMove_Weak = 7;
    int32_t playerPower_AI_IsVeryWeak = 90;
    int32_t playerPower_NbHeroToMove_VeryWeak = 5;
    float minQTESuccess = 60.0f;
    float minTimeToWaitBetweenHero = 0.5f;
    float maxTimeToWaitBetweenHero = 1.5f;
    float minTimeToWaitBetweenHeroTutorial = 0.1f;
    float maxTimeToWaitBetweenHeroTutorial = 0.2f;
    float carryFocusHeroWeight = 10.0f;
    float tankFocusHeroWeight = 10.0f;
    float supportFocusHeroWeight = 10.0f;
    float junglerFocusHeroWeight = 10.0f;
};

// Directions probed around a hero, 12 degrees apart from 0 (straight up).
constexpr int32_t kScanDirections = 30;
// Frames between posing the arrow and reading its predicted contact.
constexpr int32_t kFramesPerProbe = 2;
// Beyond this distance a candidate is worth nothing.
constexpr float kReach = 1920.0f;

// The probed direction i in degrees: i / 30 x 360.
float ScanDirection(int32_t i);
// 1920 at distance 0, falling linearly to 0 at 1920 and beyond.
float Closeness(float distance);

struct Handicap {
    bool isVeryWeak = false;
    bool isWeak = false;
};
// The game against the computer has no handicap; elsewhere the power decides.
Handicap HandicapFor(bool gameAgainstComputer, int32_t power, const Tuning& tuning);
// Launches allowed in one turn; unlimited without a handicap.
int32_t LaunchLimit(const Handicap& handicap, const Tuning& tuning);

// The chance in percent that a quick-time event succeeds; 0 below the upgrade start.
float QteChance(int32_t power, const Tuning& tuning);
// Draws whether the event succeeds (a draw in [0, 100] at most the chance).
bool QteSucceeds(int32_t power, const Tuning& tuning, core::Random& random);

// The wait in scaled seconds once a move has come to rest.
float WaitAfterMove(int32_t power, bool isWeak, bool firstMove, const Tuning& tuning,
                    core::Random& random);

// The value of a probe for the choice of the hero to move: the closeness of the contact to the
// enemy core, halved for a specialist.
float CoreValue(const std::string& role, core::Vector2 corePosition, core::Vector2 contact);

// What the aim knows of the board for one hero; positions are 2D.
struct Ally {
    core::Vector2 position;
    float lifeRatio = 1.0f;  // HP / baseHP
};
struct Structure {
    core::Vector2 position;
    int32_t hp = 0;
};
struct Board {
    std::string role;
    std::vector<core::Vector2> enemyHeroes;
    // The other playable heroes of the own side (the hero itself left out).
    std::vector<Ally> allies;
    // Towers and portals that may be aimed at (a portal behind a standing tower left out).
    std::vector<Structure> enemyTowers;
    std::vector<Structure> ownTowers;
    // The enemy core is a target while it has life and at most one portal.
    bool coreOpen = false;
    core::Vector2 corePosition;
};

enum class TargetKind { None, EnemyHero, Ally, EnemyTower, OwnTower, Core };

struct Best {
    float value = 0.0f;
    float direction = 0.0f;
    TargetKind kind = TargetKind::None;
    size_t index = 0;
};

// Scores the candidates near the contact of direction theta and keeps every goal value at least
// the best so far (a later candidate or direction wins a tie).
void ScoreDirection(const Board& board, float theta, core::Vector2 contact, const Tuning& tuning,
                    Best& best);

// The power to save for, as an index into the costs of the usable powers (shop order): among
// the cheaper half while fewer than three targets were chosen and at least two distinct costs
// exist, else any. -1 when there is none.
int32_t PurchaseTarget(const std::vector<int32_t>& usableCosts, int32_t nbTargets,
                       core::Random& random);

}  // namespace PlayerAIRules
