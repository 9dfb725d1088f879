/*
 * Applies the turn manager's requests to towers, cores, spawn points and heroes, and answers its
 * questions about them. The file-local helpers do the filtering: they drop inactive towers and
 * bases and step from a spawn feedback to its parent object. Positions in SpawnPoints,
 * PlayerHeroes and the synchronizer's hero list act as indices for the caller, so gaps are kept or
 * counted rather than closed up. Nothing is cached between calls, and the returned pointers are
 * not owned by the caller.
 */
#include "match/hosts/MatchTurnBoardHost.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/SwapHint.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// The standing towers (not portals) of the player control's registry.
std::vector<TowerScript*> ActiveBasicTowers() {
    std::vector<TowerScript*> towers;
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& tower : control->FullTowersList()) {
            // Empty references are tested first, then the type, then the object's own active flag.
            // The raw pointers returned are meant for use within the same call.
            if (tower && tower->type == GameConstants::TOWER_TYPE::TOWER_BASIC &&
                tower->gameObject()->activeSelf()) {
                towers.push_back(tower.get());
            }
        }
    }
    return towers;
}

// The side's core when it stands in the scene, else null.
CoreScript* ActiveCore(PLAYER_ID side) {
    const Base_Manager* bases = Base_Manager::instance.get();
    if (bases == nullptr) {
        return nullptr;
    }
    // Any side other than PLAYER_1 is taken as PLAYER_2, so callers should pass one of those two.
    engine::GameObject* base =
        (side == PLAYER_ID::PLAYER_1 ? bases->goPlayer1_Base : bases->goPlayer2_Base).get();
    return base != nullptr && base->activeInHierarchy() ? base->GetComponent<CoreScript>()
                                                        : nullptr;
}

// The spawn point of a feedback object (its parent).
engine::GameObject* SpawnPoint(const engine::Ref<engine::GameObject>& feedback) {
    // Null when the feedback is gone or has no parent, so callers must test the result.
    engine::GameObject* object = feedback.get();
    engine::Transform* parent = object != nullptr ? object->transform()->parent() : nullptr;
    return parent != nullptr ? parent->gameObject() : nullptr;
}

const HeroScript* Hero(const engine::GameObject& hero) {
    return hero.GetComponent<HeroScript>();
}
}  // namespace

MatchTurnBoardHost& MatchTurnBoardHost::Shared() {
    static MatchTurnBoardHost host;
    return host;
}

void MatchTurnBoardHost::ShowTowerLinks() {
    for (TowerScript* tower : ActiveBasicTowers()) {
        ui::SetShown(tower->imgLinksTower, true);
    }
}

// Turns shields on and never off. With red true and blue false, PLAYER_1's towers and core link
// are shown while PLAYER_2's stay as they were. A tower owned by neither side passes the filter
// whatever the flags are.
void MatchTurnBoardHost::ShowPortalShields(bool red, bool blue) {
    for (TowerScript* tower : ActiveBasicTowers()) {
        if ((tower->owner == PLAYER_ID::PLAYER_1 && !red) ||
            (tower->owner == PLAYER_ID::PLAYER_2 && !blue)) {
            continue;
        }
        ui::SetShown(tower->goShieldLinked, true);
    }
    for (const auto& [side, shown] :
         {std::pair{PLAYER_ID::PLAYER_1, red}, std::pair{PLAYER_ID::PLAYER_2, blue}}) {
        // The flag is checked before the core is looked up; a base that is inactive or missing is
        // skipped.
        if (CoreScript* core = shown ? ActiveCore(side) : nullptr) {
            ui::SetShown(core->link, true);
        }
    }
}

void MatchTurnBoardHost::ShowCoreShields(bool red, bool blue) {
    for (const auto& [side, shown] :
         {std::pair{PLAYER_ID::PLAYER_1, red}, std::pair{PLAYER_ID::PLAYER_2, blue}}) {
        if (CoreScript* core = shown ? ActiveCore(side) : nullptr) {
            ui::SetShown(core->shield, true);
        }
    }
}

void MatchTurnBoardHost::OpenSpawnPoints() {
    for (const PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (engine::GameObject* spawn : SpawnPoints(side)) {
            // SpawnPoints keeps null entries, hence the test before the component lookup.
            if (auto* script = spawn != nullptr ? spawn->GetComponent<SpwanScript>() : nullptr) {
                script->SetState(SpwanScript::ANIM_BEGIN_GAME);
            }
        }
    }
}

// Runs in one of two modes. With ownSide true, local's heroes spawn and the others get
// CheckVisibility(false); with ownSide false, the others spawn and local's heroes are left alone.
// For owners PLAYER_1, PLAYER_2 and local PLAYER_1, ownSide true calls appearing(0) and spawns the
// first, then hides the second by its visibility check.
void MatchTurnBoardHost::RevealHeroes(bool ownSide, PLAYER_ID local,
                                      const std::function<void(size_t)>& appearing) {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return;
    }
    for (size_t i = 0; i < sync->goHeroesList.size(); ++i) {
        const auto& object = sync->goHeroesList[i];
        HeroScript* hero = object ? object->GetComponent<HeroScript>() : nullptr;
        if (hero == nullptr) {
            continue;
        }
        if ((hero->owner == local) == ownSide) {
            // Called before Spawn, with the position in goHeroesList. Skipped entries still count,
            // so the index can be used on that same list.
            appearing(i);
            hero->Spawn();
        } else if (ownSide) {
            hero->CheckVisibility(false);
        }
    }
}

void MatchTurnBoardHost::HideInFog(PLAYER_ID other) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const engine::Ref<HeroScript>& held : control->heroesScriptList(other)) {
        if (HeroScript* hero = held.get()) {
            hero->CheckVisibility(false);
        }
    }
}

// Lifts the fog around everything the other side holds: its heroes, its towers and its core.
// Heroes also get the forced revealer flag, besides having their FOGRevealer child shown.
void MatchTurnBoardHost::RevealFogAround(PLAYER_ID other) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const engine::Ref<HeroScript>& held : control->heroesScriptList(other)) {
        if (HeroScript* hero = held.get()) {
            hero->set_forceRevealer(true);
            ui::SetChildShown(hero->gameObject(), "FOGRevealer", true);
        }
    }
    for (const engine::Ref<TowerScript>& held : control->FullTowersList()) {
        // The full list mixes both sides, so the owner has to be checked here, unlike for the
        // heroes above.
        if (TowerScript* tower = held.get(); tower != nullptr && tower->owner == other) {
            ui::SetChildShown(tower->gameObject(), "FOGRevealer", true);
        }
    }
    if (CoreScript* core = control->PlayerCoreScript(other)) {
        ui::SetChildShown(core->gameObject(), "FOGRevealer", true);
    }
}

std::optional<PLAYER_ID> MatchTurnBoardHost::TowerOwner(const engine::GameObject& tower) const {
    const auto* script = tower.GetComponent<TowerScript>();
    // An empty result means the object is not a tower, which differs from a tower whose owner is
    // NEUTRAL.
    return script != nullptr ? std::optional{script->owner} : std::nullopt;
}

std::vector<engine::GameObject*> MatchTurnBoardHost::SpawnPoints(PLAYER_ID side) const {
    std::vector<engine::GameObject*> spawns;
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& feedback :
             side == PLAYER_ID::PLAYER_1 ? control->player1Spwaners : control->player2Spwaners) {
            // A null is pushed for a missing point, so that position i still stands for the i-th
            // feedback; SpawnIndexAt relies on this.
            spawns.push_back(SpawnPoint(feedback));
        }
    }
    return spawns;
}

std::vector<engine::GameObject*> MatchTurnBoardHost::PlayerHeroes() const {
    std::vector<engine::GameObject*> heroes;
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& hero : control->playerHeroesScriptList()) {
            // Missing heroes stay as null for the same reason: the position in the list is the
            // hero's index.
            heroes.push_back(hero ? hero->gameObject() : nullptr);
        }
    }
    return heroes;
}

// Returns the zero-based index of local's spawn point under the point, or -1. Colliders without a
// SpwanScript are passed over, and the first one that has it settles the answer, even if another
// spawn point lies under the same point.
int32_t MatchTurnBoardHost::SpawnIndexAt(core::Vector2 point, int32_t layers,
                                         PLAYER_ID local) const {
    if (PlayerControl::Instance() == nullptr) {
        return -1;
    }
    const std::vector<engine::GameObject*> spawns = SpawnPoints(local);
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapPointAll(point, layers, engine::QueryTriggers::Collide)) {
        const auto* spawn = collider->gameObject()->GetComponent<SpwanScript>();
        if (spawn == nullptr) {
            continue;
        }
        // A spawn point of another side ends the search at once instead of looking further down
        // the stack.
        if (spawn->owner != local) {
            return -1;
        }
        for (size_t i = 0; i < spawns.size(); ++i) {
            if (spawns[i] == collider->gameObject()) {
                return static_cast<int32_t>(i);
            }
        }
        // Owned by local but not in the list, so there is no index to give.
        return -1;
    }
    return -1;
}

core::Vector2 MatchTurnBoardHost::ScreenToWorld(core::Vector2 screen) const {
    return MatchPointer::ScreenToWorld(screen);
}

PLAYER_ID MatchTurnBoardHost::HeroOwner(const engine::GameObject& hero) const {
    const HeroScript* script = Hero(hero);
    // NEUTRAL stands in for an object that is not a hero, so the caller cannot tell it from a hero
    // that is neutral.
    return script != nullptr ? script->owner : PLAYER_ID::NEUTRAL;
}

int32_t MatchTurnBoardHost::HeroID(const engine::GameObject& hero) const {
    const HeroScript* script = Hero(hero);
    return script != nullptr ? script->heroID : 0;
}

void MatchTurnBoardHost::SetHeroPhysics(engine::GameObject& hero, bool activated) {
    if (auto* script = hero.GetComponent<HeroScript>()) {
        script->SetPhysics(activated, "Swap");
    }
}

void MatchTurnBoardHost::ShowSwapHint(engine::GameObject* from, engine::GameObject* to) {
    SwapHint::Show(from, to);
}

void MatchTurnBoardHost::HideSwapHint() {
    SwapHint::Hide();
}
