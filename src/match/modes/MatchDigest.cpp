#include "match/modes/MatchDigest.h"

#include <cmath>

#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Resources_Manager.h"

namespace MatchDigest {

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

// A structure's life while it stands, "down" once it has fallen.
std::string TowerLife(const TowerScript* tower) {
    return tower != nullptr && !tower->destroyed && tower->gameObject()->activeInHierarchy()
               ? std::to_string(tower->GetHp())
               : "down";
}

std::string CoreLife(const CoreScript* core) {
    return core != nullptr && !core->IsDestroyed() ? std::to_string(core->GetLife()) : "down";
}

std::string Gold(PLAYER_ID side) {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr) {
        return "-";
    }
    // Each purse as its side's last switch reported it: what every client of the match and
    // every replay knows alike. A purse as it stands is one client's own (a replay earns
    // nothing, the other client hears of a gain only at the next switch).
    return std::to_string(resources->SwitchPurse(static_cast<int32_t>(side)));
}
}  // namespace

const char* SideName(PLAYER_ID side) {
    switch (side) {
        case PLAYER_ID::PLAYER_1:
            return "PLAYER_1";
        case PLAYER_ID::PLAYER_2:
            return "PLAYER_2";
        default:
            return "NEUTRAL";
    }
}

std::string TurnLine(int32_t round, PLAYER_ID side) {
    std::string line = "turn " + std::to_string(round) + " " + SideName(side);
    line += " gold " + Gold(PLAYER_ID::PLAYER_1) + "/" + Gold(PLAYER_ID::PLAYER_2);
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return line;
    }
    line += " heroes";
    for (const auto& [id, hero] : control->heroesIDsDict) {
        if (!hero) {
            continue;
        }
        // Positions are the heroes' places on the arena, which this client lays out in side
        // 1's frame for both sides.
        const core::Vector3 at = hero->transform()->localPosition();
        // A hero set up without a roster row has no life to tell.
        const std::string life = hero->deadNbRound > 0 ? "dead"
                                 : hero->HP() > 0      ? std::to_string(hero->HP())
                                                       : "-";
        line += " " + std::to_string(id) + ":" + life + "/" + std::to_string(hero->level) + "@" +
                Whole(at.x) + "," + Whole(at.y);
    }
    line += " towers";
    for (const auto& tower : control->towerList) {
        line += " " + TowerLife(tower.get());
    }
    line += " cores " + CoreLife(control->corePlayer1.get()) + "/" +
            CoreLife(control->corePlayer2.get());
    return line;
}

}  // namespace MatchDigest
