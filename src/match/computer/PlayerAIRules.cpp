/*
 * Holds the computer player's decisions as free functions over plain values: the result depends on
 * the arguments and, where a generator is passed, on its draws. Aiming builds up over calls: the
 * caller passes one Best through ScoreDirection for each probed direction, and Keep overwrites it
 * whenever a candidate scores at least as much. Power turns into handicaps, quick-time chances and
 * waits by thresholds and clamped linear ramps from the tuning.
 */
#include "match/computer/PlayerAIRules.h"

#include <algorithm>

namespace PlayerAIRules {

namespace {
// The nearest of the positions to the contact, the first on ties; -1 when none.
template <class T, class Pos>
int32_t Nearest(const std::vector<T>& items, core::Vector2 contact, Pos position) {
    int32_t found = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < items.size(); ++i) {
        const float d = core::Vector2::Distance(position(items[i]), contact);
        if (d < nearest) {
            nearest = d;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

// The test is >= and not >, so with a fresh best of 0 even a worthless candidate records its
// direction and kind. It also means the order of the Keep calls decides ties.
void Keep(Best& best, float value, float theta, TargetKind kind, size_t index) {
    if (value >= best.value) {
        best.value = value;
        best.direction = theta;
        best.kind = kind;
        best.index = index;
    }
}

// The nearest wounded ally at or below the life ratio.
int32_t NearestWounded(const std::vector<Ally>& allies, core::Vector2 contact, float bound) {
    int32_t found = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < allies.size(); ++i) {
        if (allies[i].lifeRatio > bound) {
            continue;
        }
        const float d = core::Vector2::Distance(allies[i].position, contact);
        if (d < nearest) {
            nearest = d;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

// The nearest structure; at equal distance the one with less life, then the first.
int32_t NearestStructure(const std::vector<Structure>& structures, core::Vector2 contact) {
    int32_t found = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < structures.size(); ++i) {
        const float d = core::Vector2::Distance(structures[i].position, contact);
        if (d < nearest ||
            (found >= 0 && d == nearest && structures[i].hp < structures[found].hp)) {
            nearest = d;
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}
}  // namespace

float ScanDirection(int32_t i) {
    // Both operands are cast before dividing, since integer division would give 0 for every i
    // below 30. Direction 7 gives 7 / 30 x 360 = 84 degrees.
    return static_cast<float>(i) / static_cast<float>(kScanDirections) * 360.0f;
}

float Closeness(float distance) {
    // The ratio is capped at 1 so that far contacts give 0 and not a negative value. A distance of
    // 480 gives 1920 x (1 - 0.25) = 1440.
    return kReach * (1.0f - std::min(distance / kReach, 1.0f));
}

Handicap HandicapFor(bool gameAgainstComputer, int32_t power, const Tuning& tuning) {
    if (gameAgainstComputer) {
        return {};
    }
    // The flags overlap: with the default tuning a power of 80 sets both, 150 sets isWeak alone
    // and 200 sets neither.
    return {power < tuning.playerPower_AI_IsVeryWeak, power < tuning.playerPower_AI_IsWeak};
}

int32_t LaunchLimit(const Handicap& handicap, const Tuning& tuning) {
    // Starting from the largest integer lets the stricter limit win when both flags are set: with
    // the defaults, min(5, 7) = 5 launches.
    int32_t limit = std::numeric_limits<int32_t>::max();
    if (handicap.isVeryWeak) {
        limit = std::min(limit, tuning.playerPower_NbHeroToMove_VeryWeak);
    }
    if (handicap.isWeak) {
        limit = std::min(limit, tuning.playerPower_NbHeroToMove_Weak);
    }
    return limit;
}

float QteChance(int32_t power, const Tuning& tuning) {
    if (power < tuning.playerPower_AIUpgradeStart) {
        return 0.0f;
    }
    const float span =
        static_cast<float>(tuning.playerPower_QteAlwaysSucceed - tuning.playerPower_AIUpgradeStart);
    // A span of 0 or less counts as the top of the ramp, which avoids dividing by zero and keeps
    // the clamp's input finite.
    const float t =
        span <= 0.0f
            ? 1.0f
            : std::clamp(static_cast<float>(power - tuning.playerPower_AIUpgradeStart) / span, 0.0f,
                         1.0f);
    // The floor lifts the low part of the ramp. With the defaults, power 225 reaches 175 / 350 =
    // 50 percent and is raised to 60, while 330 gives 80.
    return std::clamp(100.0f * t, tuning.minQTESuccess, 100.0f);
}

bool QteSucceeds(int32_t power, const Tuning& tuning, core::Random& random) {
    // Returns before drawing, so a power below the start takes nothing from the random sequence; a
    // chance of 0 alone would still let a draw of exactly 0 succeed.
    if (power < tuning.playerPower_AIUpgradeStart) {
        return false;
    }
    return random.Range(0.0f, 100.0f) <= QteChance(power, tuning);
}

float WaitAfterMove(int32_t power, bool isWeak, bool firstMove, const Tuning& tuning,
                    core::Random& random) {
    // The first move is tested ahead of the weak handicap, so its short wait applies to weak
    // players too.
    if (firstMove) {
        return random.Range(0.1f, 0.3f);
    }
    if (isWeak) {
        return random.Range(tuning.minTimeToWaitBetweenHeroTutorial,
                            tuning.maxTimeToWaitBetweenHeroTutorial) +
               tuning.minTimeToWaitBetweenHero;
    }
    const float span = static_cast<float>(tuning.playerPower_MinTimeBetweenMoves -
                                          tuning.playerPower_AIUpgradeStart);
    const float u =
        span <= 0.0f
            ? 1.0f
            : std::clamp(static_cast<float>(power - tuning.playerPower_AIUpgradeStart) / span, 0.0f,
                         1.0f);
    // This branch draws nothing. With the defaults the wait falls from 1.5 s at power 50 to 0.5 s
    // at 600; power 325 gives u = 0.5 and so 1 s.
    return tuning.minTimeToWaitBetweenHero +
           (1.0f - u) * (tuning.maxTimeToWaitBetweenHero - tuning.minTimeToWaitBetweenHero);
}

float CoreValue(const std::string& role, core::Vector2 corePosition, core::Vector2 contact) {
    const float value = Closeness(core::Vector2::Distance(corePosition, contact));
    return role == "specialist" ? value / 2.0f : value;
}

void ScoreDirection(const Board& board, float theta, core::Vector2 contact, const Tuning& tuning,
                    Best& best) {
    const bool specialist = board.role == "specialist";
    const auto closeness = [contact](core::Vector2 p) {
        return Closeness(core::Vector2::Distance(p, contact));
    };
    // The emptiness check is needed because Nearest gives -1 for an empty list and i is then used
    // as an index unchecked.
    if ((board.role == "carry" || specialist) && !board.enemyHeroes.empty()) {
        const int32_t i = Nearest(board.enemyHeroes, contact, [](core::Vector2 p) { return p; });
        Keep(best,
             closeness(board.enemyHeroes[static_cast<size_t>(i)]) * tuning.carryFocusHeroWeight,
             theta, TargetKind::EnemyHero, static_cast<size_t>(i));
    }
    const bool tank = board.role == "tank";
    if (tank || board.role == "support") {
        const int32_t i = NearestWounded(board.allies, contact, tank ? 0.5f : 0.8f);
        if (i >= 0) {
            const float weight = tank ? tuning.tankFocusHeroWeight : tuning.supportFocusHeroWeight;
            Keep(best, closeness(board.allies[static_cast<size_t>(i)].position) * weight, theta,
                 TargetKind::Ally, static_cast<size_t>(i));
        }
    }
    // With the default weights this puts structures ahead of heroes for a specialist: a tower 1900
    // from the contact scores 20 x 1000 = 20000, a hero right at the contact 1920 x 10 = 19200.
    const float factor = specialist ? 1000.0f : 1.0f;
    if (const int32_t i = NearestStructure(board.enemyTowers, contact); i >= 0) {
        Keep(best, factor * closeness(board.enemyTowers[static_cast<size_t>(i)].position), theta,
             TargetKind::EnemyTower, static_cast<size_t>(i));
    }
    if (const int32_t i =
            Nearest(board.ownTowers, contact, [](const Structure& s) { return s.position; });
        i >= 0) {
        // A tank with nothing better to do falls back towards its own structures.
        const float own = tank && best.value == 0.0f ? 1000.0f : 0.0f;
        Keep(best, own * closeness(board.ownTowers[static_cast<size_t>(i)].position), theta,
             TargetKind::OwnTower, static_cast<size_t>(i));
    }
    if (board.coreOpen) {
        // Scored last, so the core wins ties within a direction. For roles other than the
        // specialist, a core 960 from the contact is worth 960 x 100 = 96000.
        Keep(best, factor * closeness(board.corePosition) * 100.0f, theta, TargetKind::Core, 0);
    }
}

int32_t PurchaseTarget(const std::vector<int32_t>& usableCosts, int32_t nbTargets,
                       core::Random& random) {
    if (usableCosts.empty()) {
        return -1;
    }
    std::vector<int32_t> slotCosts;
    for (int32_t cost : usableCosts) {
        if (std::find(slotCosts.begin(), slotCosts.end(), cost) == slotCosts.end()) {
            slotCosts.push_back(cost);
        }
    }
    // With a single distinct cost there is no cheaper half, so any usable power may be drawn.
    if (nbTargets > 2 || slotCosts.size() < 2) {
        return random.Range(0, static_cast<int>(usableCosts.size()));
    }
    std::sort(slotCosts.begin(), slotCosts.end());
    // The median is taken over distinct costs and rounds up: 100, 200, 300 and 400 give index 2,
    // so 300. As it is itself one of the costs, cheap cannot end up empty.
    const int32_t median = slotCosts[slotCosts.size() / 2];
    std::vector<int32_t> cheap;
    for (size_t i = 0; i < usableCosts.size(); ++i) {
        if (usableCosts[i] <= median) {
            // Stores the position in usableCosts rather than the cost, because the caller needs an
            // index in shop order; powers sharing a cost each get their own chance.
            cheap.push_back(static_cast<int32_t>(i));
        }
    }
    return cheap[static_cast<size_t>(random.Range(0, static_cast<int>(cheap.size())))];
}

}  // namespace PlayerAIRules
