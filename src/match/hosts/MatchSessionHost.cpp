/*
 * Serves the session by reading and steering the PlayerControl, and by copying hero figures into
 * tallies that stay valid after the heroes are gone. Queries return an empty optional or list when
 * the scene object is missing, and commands on the controls then do nothing. Each method fetches
 * the singleton again, so no pointer outlives a call.
 */
#include "match/hosts/MatchSessionHost.h"

#include "match/arena/ArenaSession.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/modes/LocalMatch.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
SessionHost::HeroTally Tally(const HeroScript& hero) {
    SessionHost::HeroTally tally;
    tally.owner = hero.owner;
    tally.heroID = hero.heroID;
    tally.kills = hero.get_kill();
    tally.deaths = hero.get_death();
    tally.assists = hero.get_assist();
    tally.towerHit = hero.get_tower_hit();
    tally.damageGiven = hero.get_total_damage_given();
    tally.distance = hero.distance;
    return tally;
}
}  // namespace

MatchSessionHost& MatchSessionHost::Shared() {
    static MatchSessionHost host;
    return host;
}

std::optional<SessionHost::PLAYER_ID> MatchSessionHost::ControlSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return std::nullopt;
    }
    return control->player_owner;
}

// Synced reads the synchronizer's object list and needs no PlayerControl; the other rosters read
// the control's script lists. Empty entries are dropped, so an index in the result need not match
// the index in the source list.
std::vector<SessionHost::HeroTally> MatchSessionHost::Heroes(Roster roster) const {
    std::vector<HeroTally> heroes;
    if (roster == Roster::Synced) {
        if (const Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            for (const auto& object : sync->goHeroesList) {
                // The synced list holds game objects rather than scripts, so the hero component
                // has to be looked up and may be absent.
                if (const HeroScript* hero =
                        object ? object->GetComponent<HeroScript>() : nullptr) {
                    heroes.push_back(Tally(*hero));
                }
            }
        }
        return heroes;
    }
    if (const PlayerControl* control = PlayerControl::Instance()) {
        const PlayerControl::HeroList& list = roster == Roster::Everyone
                                                  ? control->globalHeroesScriptList
                                                  : control->playerHeroesScriptList();
        for (const auto& hero : list) {
            if (hero) {
                heroes.push_back(Tally(*hero));
            }
        }
    }
    return heroes;
}

std::optional<int32_t> MatchSessionHost::HeroesMovedThisRound() const {
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return std::nullopt;
    }
    return control->numberOfHeroesMovedThisRound;
}

void MatchSessionHost::SwitchControlsTo(PLAYER_ID side) {
    if (PlayerControl* control = PlayerControl::Instance()) {
        // The lists are switched before the new owner is set; both steps belong together, since
        // later queries read the lists as well as player_owner.
        control->SwitchList();
        control->SetPlayerOwner(side);
    }
}

// Orders the opponents by heroIds before placing them. With ids 7, 5, 3 and heroes 3, 7, 9, the
// ordered list is 7, 3: the unknown id 5 leaves no gap, so hero 3 moves up to the second position.
void MatchSessionHost::StandOpponentsOnSpawnPoints(PLAYER_ID side,
                                                   const std::vector<int32_t>& heroIds) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    const PlayerControl::HeroList& heroes = control->opponentHeroesScriptList();
    std::vector<HeroScript*> ordered;
    // Stops at the shorter of the two lists, so surplus ids are ignored.
    for (size_t k = 0; k < heroes.size() && k < heroIds.size(); ++k) {
        HeroScript* found = nullptr;
        for (const auto& hero : heroes) {
            if (hero && hero->heroID == heroIds[k]) {
                // The search runs on after a match, so with equal ids the last hero wins.
                found = hero.get();
            }
        }
        if (found != nullptr) {
            ordered.push_back(found);
        }
    }
    control->StandOnSpawnPoints(side, ordered);
}

void MatchSessionHost::FillDecks(const platform::SocketObject& start, const char* source) {
    ItemInfo_Manager::instance().Fill(ItemInfo_Manager::DecksOf(start, source),
                                      ItemInfo_Manager::WholeCards::Ignored);
}

void MatchSessionHost::FillTutorialMatchDefines() {
    ArenaSession::SetDefaultDefines();
    LocalMatch::SetDefaultDefines();
}
