/*
 * Lets a hero standing in the area of its side's structure take the strikes aimed at that
 * structure. The enter and exit hooks keep a list of heroes per map position and schedule an
 * evaluation for the end of the frame, which chooses the protector by HP. OnHitTower hands the
 * strike to the protector and flags it, and the HP loss that follows turns the flag into an attack
 * bonus for the structure. Dispatch writes these steps as records, which OnReceiveReplayArgs
 * applies without choosing again. Pooled markers travel between hero and structure to show an
 * attachment or a bonus.
 */
#include "match/items/slots/ItemCatalyst.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/PhysicsUtils.h"
#include "match/arena/PortalBuff.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/slots/ItemRecords.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/session/Round_Manager.h"

namespace {
constexpr const char* kLog = "items";
constexpr int32_t kBottomTower = 0;

int32_t PositionOf(const TowerScript& tower) {
    return static_cast<int32_t>(tower.mapPosition);
}

// The per-structure arrays are indexed by map position, so this has to pass before a position is
// used as an index.
bool ValidPosition(int32_t p) {
    return p >= 0 && p < ItemCatalyst::kPositions;
}

// Compares unique ids rather than addresses, and two nulls do not count as the same hero.
bool SameHero(const HeroScript* a, const HeroScript* b) {
    return a != nullptr && b != nullptr && a->uniqueID == b->uniqueID;
}

// This client decides the turn: its local player owns it.
bool LocalOwnsTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    return control != nullptr && rounds != nullptr && rounds->player_turn == control->player_owner;
}

// Finds the first direct child that carries the area component. It does not ask whether that child
// is active, because SwitchAreas has to find the areas it switched off earlier.
Tower_CatalyseurCollider* AreaOf(const TowerScript& tower) {
    for (int32_t i = 0; i < tower.transform()->childCount(); ++i) {
        engine::GameObject* child = tower.transform()->GetChild(i)->gameObject();
        if (auto* area = child->GetComponent<Tower_CatalyseurCollider>()) {
            return area;
        }
    }
    return nullptr;
}
}  // namespace

// --- The marker ---

namespace {
constexpr const char* kMarkersContainer =
    "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
}  // namespace

// Arms the marker for one trip. All the state of the last trip is overwritten here, since the pool
// hands the same object out again, and placed_ lets Update start moving it. A bonus marker is
// mirrored vertically.
void ItemCatalystEntity::Init(engine::GameObject* _goSource, engine::GameObject* _goTarget,
                              float time, int32_t, bool _isBonus, bool) {
    goSource = _goSource;
    goTarget = _goTarget;
    animTime = time;
    timeMove = 0.0f;
    placed_ = true;
    transform()->SetLocalScale({1.0f, _isBonus ? -1.0f : 1.0f, 1.0f});
}

// Takes a marker from the pool and sends it on its way. Null when the pool, an end of the trip or
// the pooled object is missing; callers ignore the answer, as the marker is only a picture.
ItemCatalystEntity* ItemCatalystEntity::Show(engine::GameObject* source, engine::GameObject* target,
                                             bool isBonus) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (pool == nullptr || source == nullptr || target == nullptr) {
        return nullptr;
    }
    engine::GameObject* go =
        pool->GetGO(Prefabs_Container::PREFAB_ITEM_CATALYST_ENTITY, source->transform()->position(),
                    core::Quaternion::identity());
    if (go == nullptr) {
        return nullptr;
    }
    auto* marker = go->GetComponent<ItemCatalystEntity>();
    if (marker == nullptr) {
        marker = go->AddComponent<ItemCatalystEntity>();
    }
    // Out of the pool's parked container, among the board's projectiles (at the root without
    // them).
    engine::GameObject* container = engine::GameObject::Find(kMarkersContainer);
    go->transform()->SetParent(container != nullptr ? container->transform() : nullptr, true);
    marker->Init(source, target, kTripSeconds, 0, isBonus, false);
    return marker;
}

void ItemCatalystEntity::Update() {
    if (!placed_) {
        return;
    }
    // The trip's end is noticed on the update after the one that reached it. Clearing placed_
    // before the release keeps a later Update from handing the same marker back a second time.
    if (timeMove == kDone) {
        placed_ = false;
        if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_ITEM_CATALYST_ENTITY, gameObject());
        }
        return;
    }
    engine::GameObject* source = goSource.get();
    engine::GameObject* target = goTarget.get();
    if (source != nullptr && target != nullptr) {
        timeMove = PhysicsUtils::LerpPosition(*transform(), target->transform()->position(),
                                              source->transform()->position(), timeMove, animTime);
    }
}

void ItemCatalystEntity::Register() {
    engine::ComponentRegistry::Register<ItemCatalystEntity>("ItemCatalystEntity");
}

// --- The item ---

ItemCatalyst::ItemCatalyst(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_CATALYST, _owner, _upgrade) {
    OnUpgrade(_upgrade);
}

// The part of the granted attack that is lost, rounded to the nearest whole number. In the default
// rounding mode halves go to the even neighbour: 0.5 of 3 is 1.5 and gives 2, 0.5 of 5 is 2.5 and
// also gives 2.
int32_t ItemCatalyst::Malus(float malus, int32_t granted) {
    return static_cast<int32_t>(std::nearbyint(malus * static_cast<float>(granted)));
}

// --- Life ---

void ItemCatalyst::OnActivation() {
    // Set before the areas are switched on, because the enter hook ignores heroes while this is
    // false. The lists are emptied first as well, so nothing from an earlier activation is
    // mistaken for a hero in place.
    active_ = true;
    towersList.clear();
    heroesInTowersRadius = {};
    heroAttachedToTowerDict = {};
    heroesAttachedToTowers.clear();
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (TowerScript* tower : control->PlayerTowersList(owner)) {
            towersList.emplace_back(tower);
        }
    }
    SwitchAreas(true);
    // Read at each activation and kept in members until the next. The values passed beside the
    // keys are neutral ones: 0 adds no attack, 0.0 takes none away and 1.0 leaves the damage
    // factor whole.
    CATALYST_TOWER_ATTACK_BONUS = MatchDefines::Int("CATALYST_TOWER_ATTACK_BONUS", 0);
    CATALYST_TOWER_ATTACK_MALUS = MatchDefines::Float("CATALYST_TOWER_ATTACK_MALUS", 0.0f);
    CATALYST_REDUCED_DAMAGES = MatchDefines::Float("CATALYST_REDUCED_DAMAGES", 1.0f);
}

void ItemCatalyst::OnEndActivation() {
    // Has to come before towersList is cleared, since the areas are reached through that list.
    SwitchAreas(false);
    // The attack already granted to the structures stays with them.
    active_ = false;
    heroesInTowersRadius = {};
    heroAttachedToTowerDict = {};
    heroesAttachedToTowers.clear();
    towersList.clear();
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (TowerScript* tower : control->PlayerTowersList(owner)) {
            towersList.emplace_back(tower);
        }
    }
}

// Switches the area object under each listed structure. Structures that are gone or have no area
// are passed over.
void ItemCatalyst::SwitchAreas(bool on) const {
    for (const auto& ref : towersList) {
        if (TowerScript* tower = ref.get()) {
            if (Tower_CatalyseurCollider* area = AreaOf(*tower)) {
                area->gameObject()->SetActive(on);
            }
        }
    }
}

// --- Lookups ---

TowerScript* ItemCatalyst::TowerAt(int32_t mapPosition) const {
    for (const auto& ref : towersList) {
        if (TowerScript* tower = ref.get(); tower != nullptr && PositionOf(*tower) == mapPosition) {
            return tower;
        }
    }
    return nullptr;
}

// Looks the hero up across all structures. The answer is the same shared info that the structure's
// slot holds, so a flag changed through one is seen through the other.
ItemCatalyst::InfoPtr ItemCatalyst::AttachedInfoOf(const HeroScript& hero) const {
    for (const InfoPtr& info : heroesAttachedToTowers) {
        if (SameHero(info->hero.get(), &hero)) {
            return info;
        }
    }
    return nullptr;
}

bool ItemCatalyst::IsAttached(const HeroScript& hero) const {
    return AttachedInfoOf(hero) != nullptr;
}

// The hero guarding this position; null for a position out of range, an unguarded structure or a
// hero that is gone.
HeroScript* ItemCatalyst::Protector(int32_t mapPosition) const {
    if (!ValidPosition(mapPosition) || heroAttachedToTowerDict[mapPosition] == nullptr) {
        return nullptr;
    }
    return heroAttachedToTowerDict[mapPosition]->hero.get();
}

// Hands out a fresh list of the heroes still alive as objects, in the order they entered, so the
// caller may keep it while the area changes.
std::vector<HeroScript*> ItemCatalyst::HeroesInArea(int32_t mapPosition) const {
    std::vector<HeroScript*> heroes;
    if (ValidPosition(mapPosition)) {
        for (const auto& ref : heroesInTowersRadius[mapPosition]) {
            if (HeroScript* hero = ref.get()) {
                heroes.push_back(hero);
            }
        }
    }
    return heroes;
}

void ItemCatalyst::attachHeroToTower(const InfoPtr& heroInfo) {
    TowerScript* tower = heroInfo->tower.get();
    if (tower == nullptr || !ValidPosition(PositionOf(*tower))) {
        return;
    }
    // The info goes into both the position's slot and the flat list, and the two must stay in
    // step. A former protector has to be detached first: overwriting the slot alone would leave
    // its info in the list, and IsAttached would go on answering true for that hero.
    heroAttachedToTowerDict[PositionOf(*tower)] = heroInfo;
    heroesAttachedToTowers.push_back(heroInfo);
    if (HeroScript* hero = heroInfo->hero.get()) {
        ItemCatalystEntity::Show(tower->gameObject(), hero->gameObject(), false);
    }
}

void ItemCatalyst::ShowBonus(TowerScript& tower) {
    const int32_t p = PositionOf(tower);
    // One arm is a stored pointer and the other a temporary, so the expression makes a copy.
    // Binding it to a const reference keeps that copy alive to the end of the function.
    const InfoPtr& info =
        ValidPosition(p) ? heroAttachedToTowerDict[static_cast<size_t>(p)] : InfoPtr();
    HeroScript* hero = info != nullptr ? info->hero.get() : nullptr;
    if (hero != nullptr) {
        // The reverse of the attachment marker: this one has the hero as its source and the
        // structure as its target.
        ItemCatalystEntity::Show(hero->gameObject(), tower.gameObject(), true);
    }
}

// The argument only tells which structure is meant; what is removed is the info in that
// structure's slot. A null info, as playback passes for an unguarded structure, does nothing.
void ItemCatalyst::detachHeroFromTower(const InfoPtr& heroInfo) {
    TowerScript* tower = heroInfo != nullptr ? heroInfo->tower.get() : nullptr;
    if (tower == nullptr || !ValidPosition(PositionOf(*tower))) {
        return;
    }
    const int32_t p = PositionOf(*tower);
    // A copy, not a reference: the argument may be the slot itself, and the pointer must outlive
    // both the erase and the reset below.
    const InfoPtr stored = heroAttachedToTowerDict[p];
    auto& list = heroesAttachedToTowers;
    list.erase(std::remove(list.begin(), list.end(), stored), list.end());
    heroAttachedToTowerDict[p] = nullptr;
}

// Writes one step as a record with a single key of its own and the structure's index under
// "tower". The playback branch is chosen by that key, so a new key needs a branch there.
void ItemCatalyst::Dispatch(const char* key, int32_t value, const TowerScript& tower) const {
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(key, value);
    args->SetInt("tower", tower.GetIndex());
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->DispatchItemArgs(owner, id, std::move(args));
    }
}

// --- Areas ---

void ItemCatalyst::OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
    if (!active_ || hero == nullptr || tower == nullptr || !ValidPosition(PositionOf(*tower))) {
        return;
    }
    auto& area = heroesInTowersRadius[PositionOf(*tower)];
    // A hero is listed once per area. A second enter without an exit between writes no record and
    // schedules nothing.
    if (std::any_of(area.begin(), area.end(), [&](const auto& h) { return h.get() == hero; })) {
        return;
    }
    area.emplace_back(hero);
    Dispatch("addHeroToTowersRadius", hero->GetIndex(), *tower);
    WaitBeforeActualise(tower);
}

void ItemCatalyst::OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
    if (!active_ || hero == nullptr || tower == nullptr) {
        return;
    }
    ExitArea(hero, tower);
}

void ItemCatalyst::ExitArea(HeroScript* hero, TowerScript* tower) {
    if (!ValidPosition(PositionOf(*tower))) {
        return;
    }
    auto& area = heroesInTowersRadius[PositionOf(*tower)];
    const auto at =
        std::find_if(area.begin(), area.end(), [&](const auto& h) { return h.get() == hero; });
    // Leaving an area the hero was not listed in writes no record, so repeated exits are harmless
    // to the lists.
    if (at == area.end()) {
        return;
    }
    area.erase(at);
    Dispatch("removeHeroFromTowersRadius", hero->GetIndex(), *tower);
    WaitBeforeActualise(tower);
}

// Puts the choice off to the end of the frame. When several heroes enter or leave in one frame,
// each starts a routine, but all of them judge the finished lists and not a state halfway through.
void ItemCatalyst::WaitBeforeActualise(TowerScript* tower) {
    Player_Items* items = Player_Items::get_Instance();
    if (items == nullptr || tower == nullptr) {
        return;
    }
    // The routine runs on Player_Items, as the item is no scene component. It gets a weak pointer
    // because the slot may drop the item before the frame ends; the item must be owned by a
    // shared_ptr for that pointer to lock.
    items->StartCoroutine(
        waitBeforeActualiseHeroAttachedToTower(weak_from_this(), engine::Ref<TowerScript>(tower)));
}

engine::Routine ItemCatalyst::waitBeforeActualiseHeroAttachedToTower(
    std::weak_ptr<ItemCatalyst> self, engine::Ref<TowerScript> tower) {
    co_await engine::WaitForEndOfFrame{};
    // Checked after the wait, not before it: by now the item may be destroyed or ended, or the
    // structure gone, and then there is nothing to choose. The lock also keeps the item alive
    // during the evaluation.
    const std::shared_ptr<ItemCatalyst> item = self.lock();
    if (item != nullptr && item->active_ && tower) {
        item->actualiseHeroAttachedToTower(tower.get());
    }
}

// --- The choice of a protector ---

void ItemCatalyst::actualiseHeroAttachedToTower(TowerScript* tower, int32_t depth) {
    if (tower == nullptr || !active_) {
        return;
    }
    // Letting a protector go re-evaluates the other structures, which may let theirs go in turn.
    // The depth bounds that recursion.
    if (depth > kMaxDepth) {
        core::Log::Warning(kLog, "catalyst: the protectors' re-evaluation went " +
                                     std::to_string(depth) + " deep and stopped");
        return;
    }
    const int32_t p = PositionOf(*tower);
    if (!ValidPosition(p)) {
        return;
    }
    const auto inArea = [&](const HeroScript* hero) {
        const auto& area = heroesInTowersRadius[p];
        return std::any_of(area.begin(), area.end(),
                           [&](const auto& h) { return h.get() == hero && hero != nullptr; });
    };
    // A copy of the pointer, so the info can still be read after detaching has cleared the slot.
    InfoPtr current = heroAttachedToTowerDict[p];
    HeroScript* best = nullptr;
    if (current != nullptr) {
        HeroScript* protector = current->hero.get();
        // A protector still in the area starts as the best candidate, so others have to beat its
        // HP. One that left is detached before any successor is sought, which also makes it free
        // for another structure.
        if (inArea(protector)) {
            best = protector;
        } else {
            detachHeroFromTower(current);
            // The index is -1 when the hero object is gone. Playback clears the slot named by
            // "tower" and does not read this value.
            Dispatch("detachHeroFromTower", protector != nullptr ? protector->GetIndex() : -1,
                     *tower);
            current = nullptr;
            if (p != kBottomTower) {
                // The hero let go may now protect another structure (the bottom tower keeps
                // its own).
                const auto others = towersList;
                for (const auto& ref : others) {
                    TowerScript* other = ref.get();
                    if (other != nullptr && other != tower && PositionOf(*other) != kBottomTower) {
                        actualiseHeroAttachedToTower(other, depth + 1);
                    }
                }
            }
            // A nested re-evaluation may have given this structure a protector already.
            current = heroAttachedToTowerDict[p];
            if (current != nullptr && inArea(current->hero.get())) {
                best = current->hero.get();
            }
        }
    }
    for (const auto& ref : heroesInTowersRadius[p]) {
        HeroScript* hero = ref.get();
        if (hero == nullptr) {
            continue;
        }
        // Only strictly more HP wins, so on a tie the standing protector, or else the hero who
        // entered first, keeps the place: with 40, 60 and 60 the second is taken.
        if (best == nullptr || hero->HP() > best->HP()) {
            // A hero guards one structure at a time. One already attached is skipped however high
            // its HP, and the search goes on with the best found so far.
            if (IsAttached(*hero)) {
                continue;
            }
            best = hero;
        }
    }
    if (current != nullptr) {
        HeroScript* protector = current->hero.get();
        // The protector stays unless someone has more HP. With a protector at 50, a free hero at
        // 70 makes this false, so the old one is detached and the new one attached; at 50 against
        // 50 nothing changes and no record is written.
        if (best == nullptr || SameHero(best, protector) ||
            (protector != nullptr && !(best->HP() > protector->HP()))) {
            return;
        }
        detachHeroFromTower(current);
        Dispatch("detachHeroFromTower", protector != nullptr ? protector->GetIndex() : -1, *tower);
    }
    if (best == nullptr) {
        return;
    }
    // Each attachment gets a new info, so a hit flag still pending on the former protector is not
    // passed on to the next.
    auto info = std::make_shared<HeroAttachedInfo>();
    info->hero = best;
    info->tower = tower;
    attachHeroToTower(info);
    Dispatch("attachHeroToTower", best->GetIndex(), *tower);
}

// --- Hits and lives ---

HeroScript* ItemCatalyst::OnHitTower(TowerScript* tower, HeroScript* heroSrc) {
    if (!active_ || tower == nullptr || !ValidPosition(PositionOf(*tower))) {
        return nullptr;
    }
    // Held by value, so the info stays valid even if the damage below leads to the protector being
    // detached.
    const InfoPtr info = heroAttachedToTowerDict[PositionOf(*tower)];
    HeroScript* protector = info != nullptr ? info->hero.get() : nullptr;
    if (protector == nullptr) {
        return nullptr;
    }
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsSceneObjects(owner, tower->analytics_field + "_hit", 1, false);
    }
    // Set whether or not this client owns the turn; OnHeroLoseHP consumes it on the owning one. It
    // has to precede AddHeroDmg, so that an HP loss arising from that call finds it.
    info->hasProtectedTower = true;
    if (const PlayerControl* control = PlayerControl::Instance();
        control != nullptr && control->IsPlayerTurn()) {
        // The reduction travels with the damage; the hero's damage routine does not apply it
        // (docs/items.md).
        const float reduction = upgrade == 2 ? CATALYST_REDUCED_DAMAGES : 1.0f;
        protector->AddHeroDmg(heroSrc, 0.0f, {10000.0f, 10000.0f}, reduction);
    }
    return protector;
}

void ItemCatalyst::OnHeroLoseHP(HeroScript* hero, int32_t) {
    if (!active_ || hero == nullptr || !LocalOwnsTurn()) {
        return;
    }
    const InfoPtr info = AttachedInfoOf(*hero);
    if (info == nullptr || !info->hasProtectedTower) {
        return;
    }
    // Cleared before the conditions below, so one protected strike earns at most one bonus, and a
    // strike that earns none leaves nothing over for a later, unrelated loss.
    info->hasProtectedTower = false;
    TowerScript* tower = info->tower.get();
    if (tower != nullptr && hero->HP() > 0 && upgrade >= 1) {
        tower->AttackGrantedByCatalyst += CATALYST_TOWER_ATTACK_BONUS;
        ShowBonus(*tower);
        // The record carries the amount added, not the new total, since playback adds it again:
        // with a bonus of 20 a structure at 10 goes to 30 and the record says 20.
        Dispatch("addAttackToTower", CATALYST_TOWER_ATTACK_BONUS, *tower);
    }
}

void ItemCatalyst::OnHeroHPChanged(HeroScript* hero) {
    if (!active_ || hero == nullptr || !LocalOwnsTurn()) {
        return;
    }
    // Only a protector's own change asks for a new choice here. The HP of the other heroes in the
    // area is compared when that choice is made.
    if (const InfoPtr info = AttachedInfoOf(*hero)) {
        WaitBeforeActualise(info->tower.get());
    }
}

void ItemCatalyst::OnHeroColliderDisabled(HeroScript* hero) {
    const PlayerControl* control = PlayerControl::Instance();
    if (!active_ || hero == nullptr || control == nullptr || !control->IsPlayerTurn()) {
        return;
    }
    // Treated as walking out of each area the hero is listed in, with the same records as a real
    // exit. The search is over before ExitArea erases from that same list.
    for (int32_t p = 0; p < kPositions; ++p) {
        const auto& area = heroesInTowersRadius[p];
        if (std::any_of(area.begin(), area.end(), [&](const auto& h) { return h.get() == hero; })) {
            if (TowerScript* tower = TowerAt(p)) {
                ExitArea(hero, tower);
            }
        }
    }
}

void ItemCatalyst::OnDead(HeroScript* hero) {
    LeaveAllAreas(hero);
}

void ItemCatalyst::OnEnnemyDead(HeroScript* hero) {
    LeaveAllAreas(hero);
}

// Takes a dead hero out of each area that lists it and frees the structure it guarded. Unlike
// ExitArea it writes no record of its own for the exit, the detachment or the malus; the
// evaluation it schedules records any new attachment.
void ItemCatalyst::LeaveAllAreas(HeroScript* hero) {
    if (!active_ || hero == nullptr) {
        return;
    }
    for (int32_t p = 0; p < kPositions; ++p) {
        auto& area = heroesInTowersRadius[p];
        const auto at =
            std::find_if(area.begin(), area.end(), [&](const auto& h) { return h.get() == hero; });
        TowerScript* tower = TowerAt(p);
        if (at == area.end() || tower == nullptr) {
            continue;
        }
        const InfoPtr info = heroAttachedToTowerDict[p];
        if (info != nullptr && SameHero(info->hero.get(), hero)) {
            // Losing its protector costs the structure part of its granted attack: with a malus of
            // 0.5 and 30 granted, 15 remain. Level 0 earns no bonus in OnHeroLoseHP and pays no
            // malus here.
            if (upgrade >= 1) {
                tower->AttackGrantedByCatalyst -=
                    Malus(CATALYST_TOWER_ATTACK_MALUS, tower->AttackGrantedByCatalyst);
            }
            auto& list = heroesAttachedToTowers;
            list.erase(std::remove(list.begin(), list.end(), info), list.end());
            heroAttachedToTowerDict[p] = nullptr;
        }
        // The info was detached above, so the coming evaluation finds an empty slot and picks from
        // the heroes left in the area.
        area.erase(at);
        WaitBeforeActualise(tower);
    }
}

void ItemCatalyst::OnTowerDestroy(TowerScript* tower) {
    if (!active_ || tower == nullptr || tower->owner != owner) {
        return;
    }
    const int32_t p = PositionOf(*tower);
    if (!ValidPosition(p)) {
        return;
    }
    // The slot, its entry in the flat list and the area are emptied together. The former protector
    // then counts as free, but no evaluation is scheduled here, so it is considered at the next
    // one of another structure.
    const InfoPtr stored = heroAttachedToTowerDict[p];
    auto& list = heroesAttachedToTowers;
    list.erase(std::remove(list.begin(), list.end(), stored), list.end());
    heroAttachedToTowerDict[p] = nullptr;
    heroesInTowersRadius[p].clear();
}

void ItemCatalyst::OnHeroChangeAllegiance(HeroScript* _srcHero) {
    const PlayerControl* control = PlayerControl::Instance();
    if (_srcHero == nullptr || control == nullptr || !control->IsPlayerTurn()) {
        return;
    }
    // The areas the hero's visibility circle overlaps: entered for its present side's
    // structures, left for the others; every other area is left.
    float reach = 0.0f;
    if (engine::Transform* visibility = _srcHero->transform()->Find("Hero_Visibility")) {
        if (const auto* circle =
                visibility->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            reach = circle->radius();
        }
    }
    const core::Vector3 at = _srcHero->transform()->position();
    // Every overlap is measured before any enter or exit is simulated, so the effects of one
    // cannot alter the verdict on the next.
    std::vector<std::pair<Tower_CatalyseurCollider*, bool>> areas;
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        for (TowerScript* tower : control->PlayerTowersList(side)) {
            Tower_CatalyseurCollider* area = AreaOf(*tower);
            if (area == nullptr) {
                continue;
            }
            const auto* circle = area->gameObject()->GetComponent<engine::CircleCollider2D>();
            const core::Vector3 centre = area->transform()->position();
            const float dx = centre.x - at.x;
            const float dy = centre.y - at.y;
            const float radius = circle != nullptr ? circle->radius() : 0.0f;
            // Two circles overlap when their centres are closer than the sum of their radii: reach
            // 30 and radius 50 meet at distance 70, but not at exactly 80. A switched-off area
            // never overlaps and is therefore left.
            const bool overlaps = area->gameObject()->activeInHierarchy() &&
                                  std::sqrt(dx * dx + dy * dy) < reach + radius;
            areas.emplace_back(area, overlaps);
        }
    }
    for (const auto& [area, overlaps] : areas) {
        if (!overlaps) {
            continue;
        }
        const TowerScript* structure = area->towerAttached_Script.get();
        if (structure != nullptr && structure->owner == _srcHero->GetOwner()) {
            area->SimulateTriggerEnter2D(*_srcHero);
        } else {
            area->SimulateTriggerExit2D(*_srcHero);
        }
    }
    for (const auto& [area, overlaps] : areas) {
        if (!overlaps) {
            area->SimulateTriggerExit2D(*_srcHero);
        }
    }
}

// --- Playback ---

void ItemCatalyst::OnReceiveReplayArgs(const RecordArgs& args) {
    if (!active_) {
        return;
    }
    TowerScript* tower = itemrecords::Structure(args, "tower");
    if (tower == nullptr || !ValidPosition(PositionOf(*tower))) {
        return;
    }
    const int32_t p = PositionOf(*tower);
    // Dispatch puts one step in each record, so the first matching key decides. Nothing here
    // schedules an evaluation: attachments arrive as records of their own, in the order they were
    // written.
    if (args.Find("addHeroToTowersRadius") != nullptr) {
        if (HeroScript* hero = itemrecords::Hero(args, "addHeroToTowersRadius")) {
            heroesInTowersRadius[p].emplace_back(hero);
        }
    } else if (args.Find("removeHeroFromTowersRadius") != nullptr) {
        if (HeroScript* hero = itemrecords::Hero(args, "removeHeroFromTowersRadius")) {
            auto& area = heroesInTowersRadius[p];
            const auto at = std::find_if(area.begin(), area.end(),
                                         [&](const auto& h) { return h.get() == hero; });
            if (at != area.end()) {
                area.erase(at);
            }
        }
    } else if (args.Find("attachHeroToTower") != nullptr) {
        if (HeroScript* hero = itemrecords::Hero(args, "attachHeroToTower")) {
            auto info = std::make_shared<HeroAttachedInfo>();
            info->hero = hero;
            info->tower = tower;
            attachHeroToTower(info);
        }
    } else if (args.Find("detachHeroFromTower") != nullptr) {
        // The structure alone identifies the attachment, so the hero index in the record is not
        // needed.
        detachHeroFromTower(heroAttachedToTowerDict[p]);
    } else if (const std::optional<int32_t> amount = itemrecords::Int(args, "addAttackToTower")) {
        tower->AttackGrantedByCatalyst += *amount;
        ShowBonus(*tower);
    }
}
