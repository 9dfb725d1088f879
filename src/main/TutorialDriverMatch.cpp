// The driver in a match: the quick-time circle of its own heroes, and on its turn the flick of
// a movable hero at the structure that opens the way soonest, or the end of a turn in which
// nothing can act.
#include <cmath>
#include <string>
#include <vector>

#include "main/TutorialDriver.h"
#include "main/TutorialDriverTaps.h"
#include "match/api/GameConstants.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/ScriptedInput.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellBase.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using tutorialdriver::Did;

constexpr float kDegrees = 57.29578f;
// A full drag: the strongest flick.
constexpr float kFlickAmplitude = 300.0f;

bool IsStanding(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

// Where the player's hero at `from` strikes next (TutorialDriver::NextStrike). False when
// nothing of the other side can be struck.
bool NextEnemyStructure(const PlayerControl& control, PLAYER_ID side, const core::Vector3& from,
                        core::Vector3& out, std::string& what) {
    using Strike = TutorialDriver::Strike;
    const PLAYER_ID other = side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    const auto distance = [&from](const core::Vector3& at) {
        return (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
    };
    std::vector<Strike> strikes;
    std::vector<core::Vector3> places;
    std::vector<std::string> names;
    if (const CoreScript* core = control.PlayerCoreScript(other);
        core != nullptr && !core->IsDestroyed() && IsStanding(core->gameObject())) {
        const core::Vector3 at = core->transform()->position();
        strikes.push_back(Strike{Strike::Kind::Core, core->listPortals.size() > 1, core->GetLife(),
                                 distance(at)});
        places.push_back(at);
        names.push_back("the core (life " + std::to_string(core->GetLife()) + ")");
    }
    std::vector<const TowerScript*> standing;
    for (const auto& tower : control.FullTowersList()) {
        if (tower && tower->owner != side && !tower->destroyed && IsStanding(tower->gameObject())) {
            standing.push_back(tower.get());
        }
    }
    for (const TowerScript* tower : standing) {
        Strike::Kind kind = Strike::Kind::Tower;
        if (tower->IsPortal()) {
            kind = Strike::Kind::Portal;
        } else {
            for (const TowerScript* portal : standing) {
                if (portal->IsProtected() && portal->towerLinked.get() == tower) {
                    kind = Strike::Kind::ShieldingTower;
                }
            }
        }
        const core::Vector3 at = tower->transform()->position();
        strikes.push_back(Strike{kind, tower->IsProtected(), tower->GetHp(), distance(at)});
        places.push_back(at);
        names.push_back(tower->gameObject()->name() + " (life " + std::to_string(tower->GetHp()) +
                        ")");
    }
    const int32_t next = TutorialDriver::NextStrike(strikes);
    if (next < 0) {
        return false;
    }
    out = places[static_cast<size_t>(next)];
    what = names[static_cast<size_t>(next)];
    return true;
}

}  // namespace

int32_t TutorialDriver::NextStrike(const std::vector<Strike>& structures) {
    int32_t best = -1;
    for (size_t k = 0; k < structures.size(); ++k) {
        const Strike& s = structures[k];
        if (s.shielded) {
            continue;
        }
        if (best >= 0) {
            const Strike& b = structures[static_cast<size_t>(best)];
            const bool sooner =
                s.kind < b.kind ||
                (s.kind == b.kind &&
                 (s.life < b.life || (s.life == b.life && s.distance < b.distance)));
            if (!sooner) {
                continue;
            }
        }
        best = static_cast<int32_t>(k);
    }
    return best;
}

bool TutorialDriver::TapQuickTimeEvent() {
    PlayerControl* control = PlayerControl::Instance();
    SpellBase* spell = control != nullptr ? control->GetCurrentSpell() : nullptr;
    if (spell == nullptr || spell == lastQteSpell_ || spell->isQTE_Succeeded) {
        return false;
    }
    const HeroScript* owner = spell->Get_heroOwner();
    if (owner == nullptr || owner->GetOwner() != control->player_owner) {
        return false;
    }
    lastQteSpell_ = spell;
    Did("taps the quick-time circle");
    control->isClickedCurrentSpell = true;
    control->ExecuteActiveSpell();
    return true;
}

bool TutorialDriver::PlayMatchTurn() {
    Round_Manager* rounds = Round_Manager::instance.get();
    PlayerControl* control = PlayerControl::Instance();
    if (rounds == nullptr || control == nullptr || Base_Manager::IsGameEnded()) {
        idleTurnFrames_ = 0;
        return false;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The player plays his own side, the second, in every tutorial match: a match on one
    // device hands the control to the other side in its turn, which nobody plays here.
    if (!rounds->isStarted || !rounds->isPlaying || control->player_owner != PLAYER_ID::PLAYER_2 ||
        rounds->player_turn != control->player_owner || control->isEndTurnRequested ||
        control->isBeginningTurn || (sync != nullptr && sync->isSamplerActive)) {
        idleTurnFrames_ = 0;
        Waiting("the player's turn");
        return false;
    }
    HeroScript* ready = nullptr;
    for (const auto& hero : control->playerHeroesScriptList()) {
        if (!hero) {
            continue;
        }
        if (hero->isMoving) {
            Waiting("the heroes to come to rest");
            idleTurnFrames_ = 0;
            return true;  // a move is under way: nothing else happens meanwhile
        }
        if (ready == nullptr && hero->canBeActivated && hero->deadNbRound <= 0 &&
            IsStanding(hero->gameObject())) {
            ready = hero.get();
        }
    }
    if (ready != nullptr) {
        core::Vector3 target;
        std::string what;
        const core::Vector3 from = ready->transform()->position();
        if (NextEnemyStructure(*control, ready->GetOwner(), from, target, what)) {
            idleTurnFrames_ = 0;
            // The turn's first move waits a moment, as a person looks at the board first (and
            // at the hint of a hand that a step shows after a second).
            if (rounds->roundCounter != lookedRound_) {
                lookedFrom_ = lookedFrom_ < 0 ? frame_ : lookedFrom_;
                if (frame_ - lookedFrom_ < kLookFrames) {
                    Waiting("a look at the board");
                    return true;
                }
                lookedRound_ = rounds->roundCounter;
                lookedFrom_ = -1;
            }
            const float angle = std::atan2(target.y - from.y, target.x - from.x) * kDegrees;
            Waiting("hero " + std::to_string(ready->uniqueID) + "'s flick");
            Did("flicks hero " + std::to_string(ready->uniqueID) + " at " + what);
            ScriptedInput::ScriptedLaunch(ready->uniqueID, angle, kFlickAmplitude);
            return true;
        }
    }
    // Nothing can act: the turn ends once that has lasted, and only when the screen offers it,
    // in a match against the computer. A tutorial match on one device gives the moves back
    // itself within its one long turn; ending it would hand the device to the other side.
    Waiting("a hero that may move");
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL ||
        ++idleTurnFrames_ < kIdleTurnFrames) {
        return false;
    }
    idleTurnFrames_ = 0;
    const Player_UI* hud = rounds->Players_UI.get();
    if (hud != nullptr && !hud->get_ButtonEndTurn_Visible()) {
        return false;
    }
    Waiting("the end of the turn");
    Did("ends the turn");
    rounds->Btn_EndTurn();
    return true;
}
