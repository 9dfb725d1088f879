/*
 * Answers the player control's questions and passes its events on to items, powers, map hooks,
 * towers, cores and spells. The host itself holds no state: towers, cores and the fallen towers
 * still firing live in the PlayerControl handed to each call. GatherTowers fills towerList, which
 * most of the structure methods then walk, so it has to run before them. References are tested
 * before use, as a tower or core may be absent.
 */
#include "match/hosts/MatchControlHost.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/MapEventHooks.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellBase.h"

MatchControlHost& MatchControlHost::Shared() {
    static MatchControlHost host;
    return host;
}

void MatchControlHost::OnLevelChanged(PLAYER_ID side) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnLevelUp(side);
    }
}

// The item slots hear of the recall before the map hooks do. The hooks are called even when there
// are no item slots.
void MatchControlHost::OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroRecall(&hero);
    }
    MapEventHooks::Current().OnHeroRecall(hero, spawnPoint);
}

// Items and powers are told independently, so a missing one does not keep the event from the
// other.
void MatchControlHost::OnSuccessQTE(PLAYER_ID side, SpellBase* spell) {
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnSuccessQTE(side, spell);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnSuccessQTE(side, spell);
    }
}

bool MatchControlHost::TeleportationActive(PLAYER_ID side) const {
    return MapEventHooks::Current().TeleportationActive(side);
}

bool MatchControlHost::HasTeleportList(PLAYER_ID side) const {
    return MapEventHooks::Current().HasTeleportList(side);
}

bool MatchControlHost::MayTeleport(PLAYER_ID side, const HeroScript& hero) const {
    return MapEventHooks::Current().MayTeleport(side, hero);
}

void MatchControlHost::ShowToolTipTeleport(engine::GameObject* spawnPoint) {
    MapEventHooks::Current().ShowToolTipTeleport(spawnPoint);
}

void MatchControlHost::HideToolTips() {
    MapEventHooks::Current().HideToolTips();
}

// Takes the direct children of the container that carry a TowerScript, in child order. It appends
// to towerList without emptying it, so the list should be empty beforehand or towers will be
// listed twice.
void MatchControlHost::GatherTowers(PlayerControl& control) {
    if (engine::Transform* container = control.transform_TowersContainer.get()) {
        for (int32_t i = 0; i < container->childCount(); ++i) {
            engine::GameObject* child = container->GetChild(i)->gameObject();
            auto* tower = child->GetComponent<TowerScript>();
            if (tower == nullptr) {
                continue;
            }
            control.towerList.emplace_back(tower);
            // The fog revealers of the local side's towers only.
            if (engine::Transform* revealer = child->transform()->Find("FOGRevealer")) {
                // In a replay the revealers of both sides are left as they are. Otherwise a tower
                // whose owner is not player_owner has its revealer switched off.
                if (GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::REPLAY &&
                    tower->owner != control.player_owner) {
                    revealer->gameObject()->SetActive(false);
                }
            }
        }
    }
}

// Works from towerList and leaves out towers whose own object is inactive. The pointers are plain
// and hold no ownership, so use them at once rather than keep them.
std::vector<TowerScript*> MatchControlHost::SideTowers(const PlayerControl& control,
                                                       PLAYER_ID side) const {
    std::vector<TowerScript*> towers;
    for (const auto& tower : control.towerList) {
        if (tower && tower->owner == side && tower->gameObject()->activeSelf()) {
            towers.push_back(tower.get());
        }
    }
    return towers;
}

// Reads the container instead of towerList, so it works without GatherTowers. Inactive towers are
// included here, unlike in SideTowers, and any owner other than the given side counts as an
// opponent.
std::vector<engine::GameObject*> MatchControlHost::OpponentTowers(const PlayerControl& control,
                                                                  PLAYER_ID side) const {
    std::vector<engine::GameObject*> towers;
    if (engine::Transform* container = control.transform_TowersContainer.get()) {
        for (int32_t i = 0; i < container->childCount(); ++i) {
            engine::GameObject* child = container->GetChild(i)->gameObject();
            const auto* tower = child->GetComponent<TowerScript>();
            if (tower != nullptr && tower->owner != side) {
                towers.push_back(child);
            }
        }
    }
    return towers;
}

// Besides answering, this drops the fallen towers that have finished firing from control, which is
// why control is not const. With two fallen towers of which one still fires, one entry stays and
// the answer is false.
bool MatchControlHost::TowersIdle(PlayerControl& control) {
    bool towersIdle = true;
    for (const auto& tower : control.towerList) {
        if (tower && tower->gameObject()->activeSelf() && tower->AttackInProgress()) {
            towersIdle = false;
            // Leaves the loop alone, not the method: the fallen towers below must be pruned even
            // when a standing tower is already known to fire.
            break;
        }
    }
    // A tower that fell to the move fires back all the same.
    std::erase_if(control.fallenTowersFiring, [](const engine::Ref<TowerScript>& tower) {
        return !tower || !tower->AttackInProgress();
    });
    if (!control.fallenTowersFiring.empty()) {
        towersIdle = false;
    }
    return towersIdle;
}

// A core that is not set counts as idle, so a match with neither core reference answers true.
bool MatchControlHost::CoresIdle(const PlayerControl& control) const {
    return !((control.corePlayer1 && control.corePlayer1->AttackInProgress()) ||
             (control.corePlayer2 && control.corePlayer2->AttackInProgress()));
}

// Gives one line of text for each firing structure through add, using the same tests as TowersIdle
// and CoresIdle. It leaves fallenTowersFiring untouched, so entries that have finished are
// filtered here again.
void MatchControlHost::DescribeFiringStructures(
    const PlayerControl& control, const std::function<void(const std::string&)>& add) const {
    for (const auto& tower : control.towerList) {
        if (tower && tower->gameObject()->activeSelf() && tower->AttackInProgress()) {
            add("tower " + tower->gameObject()->name() + " firing");
        }
    }
    for (const auto& tower : control.fallenTowersFiring) {
        if (tower && tower->AttackInProgress()) {
            add("fallen tower firing");
        }
    }
    // Both cores share one line, so the text does not tell which of them is firing.
    if (!CoresIdle(control)) {
        add("core firing");
    }
}

// Towers with an inactive object are skipped in the first loop. A fallen one is reached through
// fallenTowersFiring, and only when fallenToo is set.
void MatchControlHost::ResetStructures(PlayerControl& control, bool fallenToo) {
    for (const auto& tower : control.towerList) {
        if (tower && tower->gameObject()->activeSelf()) {
            tower->Reset();
        }
    }
    if (control.corePlayer1) {
        control.corePlayer1->Reset();
    }
    if (control.corePlayer2) {
        control.corePlayer2->Reset();
    }
    if (fallenToo) {
        for (const auto& tower : control.fallenTowersFiring) {
            if (tower) {
                tower->Reset();
            }
        }
        // Emptied after the resets, so TowersIdle no longer waits for these towers.
        control.fallenTowersFiring.clear();
    }
}

// Each tower gets SetAttack and then OnBeginTurn before the next tower is handled, and the cores
// follow once the towers are done. No active check is made here, so inactive towers in the list
// are prepared as well.
void MatchControlHost::BeginTurnOfStructures(PlayerControl& control) {
    for (const auto& tower : control.towerList) {
        if (tower) {
            tower->SetAttack();
            tower->OnBeginTurn();
        }
    }
    for (CoreScript* core : {control.corePlayer1.get(), control.corePlayer2.get()}) {
        if (core != nullptr) {
            core->OnBeginTurn();
        }
    }
}

// Ends the turn for the towers alone; the cores have no step here.
void MatchControlHost::EndTurnOfStructures(PlayerControl& control) {
    for (const auto& tower : control.towerList) {
        if (tower) {
            tower->CleatAoeList();
        }
    }
}

void MatchControlHost::OnSpellsSelected(HeroSpellsManager& spells) {
    spells.OnSelect();
}

void MatchControlHost::OnSpellsDeselected(HeroSpellsManager& spells) {
    spells.OnDeselect();
}

// The ids come in the order of the manager's spell list, and the result is empty when no spell is
// activated.
std::vector<int32_t> MatchControlHost::ActivatedSpells(const HeroSpellsManager& spells) const {
    std::vector<int32_t> ids;
    for (const SpellBase* spell : spells.Spells()) {
        if (spell != nullptr && spell->IsActived()) {
            ids.push_back(spell->id);
        }
    }
    return ids;
}

void MatchControlHost::SpawnEffect(int32_t particleKey, const core::Vector3& position) {
    ArenaSession::SpawnEffect(particleKey, position);
}
