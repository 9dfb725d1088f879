/*
 * Flies a structure's missiles from the structure to a hero and settles what happens when they
 * land. The item shoots one missile that keeps its target and, by level, up to two more that start
 * later and may be diverted by an enemy hero they touch. Missiles come from the prefab pool:
 * InitMissile sets the state of a flight, Update moves it, and Arrive applies the hit on the local
 * turn, ends the structure's attack and releases the object. A live volley dispatches its missile
 * indices, and OnReceiveReplayArgs uses them to launch the same missiles in playback.
 */
#include "match/items/slots/ItemMissile.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/PhysicsUtils.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/ItemHost.h"
#include "match/items/powers/Entity_Missiles.h"
#include "match/items/slots/ItemRecords.h"
#include "match/items/slots/Player_Items.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
constexpr const char* kLog = "items";
constexpr const char* kProjectiles = "GameCanvas/GameCanvasContent/Elements/Projectiles_Container";
constexpr float kStartHeight = 45.0f;
// The vision layers of each side's missiles.
constexpr int32_t kVisionLayerP1 = 14;
constexpr int32_t kVisionLayerP2 = 15;

// Looks through direct children only and returns the first with that name. A null parent gives
// null, so callers need just one check.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < parent->transform()->childCount(); ++i) {
        engine::GameObject* child = parent->transform()->GetChild(i)->gameObject();
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

// Null when there is no manager, when that side has no such entity active, or when the entity
// found is of another type. Callers treat the three cases alike.
Entity_Missiles* MissilesPower(GameConstants::PLAYER_ID side) {
    GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance();
    return manager != nullptr ? dynamic_cast<Entity_Missiles*>(manager->get_ActiveEntityWithID(
                                    GamePlayEntity_Manager::ENTITY_MISSILES, side))
                              : nullptr;
}

// Tests the whole hierarchy, so a structure under an inactive parent does not count as standing
// either.
bool Standing(const TowerScript* tower) {
    return tower != nullptr && tower->gameObject()->activeInHierarchy();
}

HeroScript* HeroOf(engine::GameObject* go) {
    return go != nullptr ? go->GetComponent<HeroScript>() : nullptr;
}
}  // namespace

// --- The missile ---

void ItemMissileEntity::EnsureIndexedPool() {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (pool == nullptr || sync == nullptr) {
        return;
    }
    // One listed object with a missile component is taken to mean the whole set exists, which
    // makes repeated calls harmless.
    for (const auto& entry : sync->goList) {
        if (entry && entry->GetComponent<ItemMissileEntity>() != nullptr) {
            return;  // made already
        }
    }
    for (int32_t i = 0; i < kIndexedMissiles; ++i) {
        engine::GameObject* go = pool->GetGO(Prefabs_Container::PREFAB_ITEM_MISSILE_ENTITY,
                                             core::Vector3{}, core::Quaternion::identity());
        if (go == nullptr) {
            return;
        }
        go->SetName(Prefabs_Container::kPreplacedMissileName);
        auto* missile = go->AddComponent<ItemMissileEntity>();
        // The missile is handed to the synchronizer's list before it goes back to the pool, since
        // the scan above recognises the set by what that list holds.
        sync->InsertIntoGoList_NewVisionCollider(missile);
        go->SetActive(false);
        pool->ReleaseGO(Prefabs_Container::PREFAB_ITEM_MISSILE_ENTITY, go);
    }
}

// An index of -1 takes whichever missile the pool gives, as in a live shot; another value asks for
// that particular missile, as playback does with a recorded index. The target is not checked here:
// a missile shot at null ends on its first Update. Returns null without a structure, a pool or a
// missile.
ItemMissileEntity* ItemMissileEntity::ShootSingleMissile(TowerScript* _srcTower,
                                                         engine::GameObject* _heroToShoot,
                                                         bool _isMissileTargetLocked,
                                                         int32_t _colliderIndex, int32_t level,
                                                         bool fromImage) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    if (_srcTower == nullptr || pool == nullptr) {
        return nullptr;
    }
    engine::GameObject* image = fromImage ? Child(_srcTower->gameObject(), "Image") : nullptr;
    core::Vector3 start =
        image != nullptr ? image->transform()->position() : _srcTower->transform()->position();
    start.y += kStartHeight;
    constexpr int32_t category = Prefabs_Container::PREFAB_ITEM_MISSILE_ENTITY;
    engine::GameObject* go =
        _colliderIndex == -1 ? pool->GetGO(category, start, core::Quaternion::identity())
                             : pool->GetColliderIndexedGoWithIndex(
                                   category, start, core::Quaternion::identity(), _colliderIndex);
    if (go == nullptr) {
        core::Log::Warning(kLog, "no tower missile of index " + std::to_string(_colliderIndex) +
                                     " in the pool: not fired");
        return nullptr;
    }
    if (engine::GameObject* container = engine::GameObject::Find(kProjectiles)) {
        go->transform()->SetParent(container->transform(), true);
    }
    go->SetName("TowerMissile");
    // A reused object may still carry its component from an earlier flight; adding one only when
    // it is missing avoids two of them moving the same object.
    auto* missile = go->GetComponent<ItemMissileEntity>();
    if (missile == nullptr) {
        missile = go->AddComponent<ItemMissileEntity>();
    }
    // Must come after the object is placed and given its parent, because InitMissile takes the
    // current position as the start of the flight.
    missile->InitMissile(_srcTower, level, _heroToShoot, _isMissileTargetLocked);
    return missile;
}

// Overwrites what the previous flight left on a pooled object: owner, target, lock, timer and
// start point. Setting flying_ is what lets Update and the trigger handler act again.
void ItemMissileEntity::InitMissile(TowerScript* _srcTower, int32_t _level,
                                    engine::GameObject* _goTarget, bool _isTargetLocked) {
    TowerOwner = _srcTower;
    owner = _srcTower != nullptr ? _srcTower->owner : PLAYER_ID::NEUTRAL;
    level = _level;
    goTarget = _goTarget;
    isTargetLocked = _isTargetLocked;
    travelTimer = 0.0f;
    src_pos = transform()->position();
    flying_ = true;
    if (engine::GameObject* vision = Child(gameObject(), "pref_VisionCollider")) {
        if (auto* collider = vision->GetComponent<VisionCollider>()) {
            collider->owner = owner;
        }
        // Any owner other than PLAYER_1, a neutral one included, gets the second layer.
        vision->SetLayer(owner == PLAYER_ID::PLAYER_1 ? kVisionLayerP1 : kVisionLayerP2);
    }
    if (engine::GameObject* fog = Child(gameObject(), "FOGRevealer")) {
        // Stays empty outside replay and when no host is found; the revealer is then shown only if
        // the missile belongs to the local side.
        std::optional<bool> watching;
        if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
            if (ItemHost* host = ItemHost::Required("ItemMissileEntity")) {
                watching = host->ReplayWatches(owner);
            }
        }
        const bool shown = watching ? *watching : ArenaSession::LocalSide() == owner;
        fog->SetActive(shown);
    }
}

// Restarts the timer, so a delayed missile counts its trip from the moment it appears and not from
// the shot.
void ItemMissileEntity::ActivateMissile() {
    gameObject()->SetActive(true);
    travelTimer = 0.0f;
}

void ItemMissileEntity::Update() {
    if (!flying_) {
        return;
    }
    engine::GameObject* target = goTarget.get();
    if (target == nullptr) {
        // The target is gone: the missile ends without a hit, its attack given back.
        flying_ = false;
        if (TowerScript* tower = TowerOwner.get()) {
            tower->OnEndAttack();
        }
        Release();
        return;
    }
    const core::Vector3 to = target->transform()->position();
    // The start point is fixed but the target's position is read again each frame, so the missile
    // follows a moving hero. The returned timer is kept for the next frame, and -1 signals that
    // the trip is over.
    travelTimer = PhysicsUtils::LerpPosition(*transform(), to, src_pos, travelTimer,
                                             MatchDefines::Float("TOWER_ATTACK_DURATION", 1.0f));
    const core::Vector3 at = transform()->position();
    // Measured from the position after this frame's move. The 270 degree offset suits a picture
    // that points up when unrotated: a target straight above gives 90 + 270 = 360, no turn, and
    // one to the right gives 0 + 270 = 270, a quarter turn clockwise.
    const float angle = std::atan2(to.y - at.y, to.x - at.x) * 180.0f / 3.14159265f;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, angle + 270.0f});
    if (travelTimer == -1.0f) {
        Arrive();
    }
}

// Clears flying_ first, so neither Update nor a trigger contact can act on this flight again.
// Damage depends on the turn and the hero's state, but ending the attack and releasing the missile
// happen in every case.
void ItemMissileEntity::Arrive() {
    flying_ = false;
    TowerScript* tower = TowerOwner.get();
    HeroScript* hero = HeroOf(goTarget.get());
    // A hero already down takes nothing, and nothing is recorded: played back later, after its
    // return, the record would hurt the hero that came back.
    if (ArenaSession::IsLocalTurn() && tower != nullptr && hero != nullptr && !hero->IsDown()) {
        const int32_t damage = tower->Attack(hero);
        if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
            analytics->SetAnalyticsSceneObjects(owner, "missiles_projectiles", 1, false);
        }
        // The hit is applied between opening the sampler and adding the collision. The record
        // carries the same damage value that LoseHP received, and the hero's position is read
        // after the loss.
        Network_Synchronizator* sync = Network_Synchronizator::Instance();
        if (sync != nullptr) {
            sync->Start_Sampler("Item Missile Damage");
        }
        hero->LoseHP(damage, nullptr, "TowerMissile", 1);
        if (sync != nullptr) {
            const core::Vector3 at = hero->transform()->position();
            sync->AddCollisionInfo_Sampler(tower, hero, core::Vector2(at),
                                           MoveRecordFormat::CollisionType::TOWER_DAMAGE_TO_HERO,
                                           ArenaSession::DamageArgs(damage));
        }
    }
    // Runs for each missile that lands, even when it dealt no damage, and matches the call Update
    // makes when the target is gone.
    if (tower != nullptr) {
        tower->OnEndAttack();
    }
    travelTimer = 0.0f;
    if (engine::GameObject* vision = Child(gameObject(), "pref_VisionCollider")) {
        if (auto* collider = vision->GetComponent<VisionCollider>()) {
            collider->ToDoBeforeDesactivation();
        }
    }
    if (engine::GameObject* target = goTarget.get()) {
        if (auto particles = Particles_Manager::Instance()) {
            // The blast is only decoration. An exception escaping from here would skip Release,
            // and the missile would stay out of the pool with flying_ already cleared.
            try {
                if (engine::GameObject* blast =
                        particles->SpawnParticle(Particles_Manager::PARTICLE_CANNON_BALL_BLAST,
                                                 target->transform()->position())) {
                    if (engine::GameObject* container = engine::GameObject::Find(kProjectiles)) {
                        blast->transform()->SetParent(container->transform(), true);
                    }
                    blast->SetName("TowerMissileExplosion");
                }
            } catch (const std::exception& e) {
                core::Log::Warning(kLog, std::string("no missile blast: ") + e.what());
            }
        }
    }
    Release();
}

// Kept as the last step of a flight, since the pool may hand the object out again afterwards.
// Without a pool the object stays where it is, and the cleared flying_ keeps it still.
void ItemMissileEntity::Release() {
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_ITEM_MISSILE_ENTITY, gameObject());
    }
}

// Diverts a missile to an enemy hero it touches on the way. This needs an unlocked missile in
// flight, the side's missiles power active, and a hero that power has not yet listed as hit;
// otherwise the missile keeps its first target.
void ItemMissileEntity::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!flying_ || isTargetLocked || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    // The collider may sit on a child object, so the hero is looked up on the object that owns the
    // body, and that same object is checked against the hit list.
    engine::Rigidbody2D* body = other->attachedRigidbody();
    engine::GameObject* go = body != nullptr ? body->gameObject() : other->gameObject();
    HeroScript* hero = HeroOf(go);
    if (hero == nullptr || hero->owner == owner) {
        return;
    }
    Entity_Missiles* power = MissilesPower(owner);
    if (power == nullptr || power->HasAlreadyBeenHit(go)) {
        return;
    }
    ArenaSession::PlaySound("AudioS HeroHitByMissile");
    RedirectMissileToTarget(go);
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        auto args = std::make_shared<RecordArgs>();
        args->SetInt("redirect_target", hero->GetIndex());
        args->SetInt("m_id", GetIndex());
        manager->DispatchEntityArgs(owner, GamePlayEntity_Manager::ENTITY_MISSILES,
                                    std::move(args));
    }
}

// Lists the hero so that the side's other missiles pass it by, then locks this missile so it is
// diverted at most once. The timer and start point are left alone: the trip goes on with the time
// already spent.
void ItemMissileEntity::RedirectMissileToTarget(engine::GameObject* _newTarget) {
    Entity_Missiles* power = MissilesPower(owner);
    if (!Standing(TowerOwner.get()) || _newTarget == nullptr || power == nullptr) {
        return;
    }
    power->heroesAlreadyHitByMissileThisTurn.emplace_back(_newTarget);
    goTarget = _newTarget;
    isTargetLocked = true;
}

engine::Routine ItemMissileEntity::ActivateMissileAfterDelay(
    float _delay, engine::Ref<ItemMissileEntity> missile) {
    // The reference is held by value in the coroutine, so a missile destroyed during the wait is
    // noticed below and skipped.
    co_await engine::WaitForSeconds(_delay);
    if (missile) {
        missile->ActivateMissile();
    }
}

engine::Routine ItemMissileEntity::ShootSingleMissileAfterDelay(
    float _delay, engine::Ref<TowerScript> _srcTower, engine::Ref<engine::GameObject> hero,
    bool _isMissileTargetLocked, int32_t _colliderIndex, int32_t level, bool fromImage) {
    co_await engine::WaitForSeconds(_delay);
    // The structure may have fallen during the delay, so it is checked after the wait. A hero gone
    // by then does not stop the shot; that missile ends on its first Update and gives its attack
    // back.
    if (Standing(_srcTower.get())) {
        ShootSingleMissile(_srcTower.get(), hero.get(), _isMissileTargetLocked, _colliderIndex,
                           level, fromImage);
    }
}

void ItemMissileEntity::Register() {
    engine::ComponentRegistry::Register<ItemMissileEntity>("ItemMissileEntity");
}

// --- The item ---

ItemMissile::ItemMissile(PLAYER_ID _owner, int32_t _upgrade)
    : ItemBase(Player_Items::ITEM_MISSILE, _owner, _upgrade) {}

// Returns how many missiles were really taken from the pool: up to one at upgrade 0, two at 1, and
// three from 2 on. The first is locked and leaves at once. If the structure is not standing, the
// method returns before the extra missiles, the sound and the record.
int32_t ItemMissile::ShootMissiles(TowerScript* _srcTower, engine::GameObject* _heroToShoot) {
    HeroScript* hero = HeroOf(_heroToShoot);
    ItemMissileEntity* first =
        ItemMissileEntity::ShootSingleMissile(_srcTower, _heroToShoot, true, -1, upgrade, true);
    int32_t fired = first != nullptr ? 1 : 0;
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("target", hero != nullptr ? hero->GetIndex() : -1);
    args->SetInt("m1_id", first != nullptr ? first->GetIndex() : -1);
    args->SetInt("tower_id", _srcTower != nullptr ? _srcTower->GetIndex() : -1);
    if (!Standing(_srcTower)) {
        return fired;
    }
    const std::pair<const char*, float> extra[] = {{"m2_id", 0.2f}, {"m3_id", 0.4f}};
    // The bound of 2 keeps the index inside the table above when upgrade is higher.
    for (int32_t i = 0; i < upgrade && i < 2; ++i) {
        ItemMissileEntity* m = ItemMissileEntity::ShootSingleMissile(_srcTower, _heroToShoot, false,
                                                                     -1, upgrade, true);
        // A missile the pool could not supply leaves its key out of the record, and playback
        // launches nothing for a missing key.
        if (m == nullptr) {
            continue;
        }
        ++fired;
        args->SetInt(extra[i].first, m->GetIndex());
        // The extra missiles are taken now, because the record needs their indices, and hidden
        // until their delay of 0.2 or 0.4 seconds ends. The structure runs the wait, as the
        // missile itself is inactive meanwhile.
        m->gameObject()->SetActive(false);
        _srcTower->StartCoroutine(ItemMissileEntity::ActivateMissileAfterDelay(
            extra[i].second, engine::Ref<ItemMissileEntity>(m)));
    }
    ArenaSession::PlaySound("AudioS Missile");
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->DispatchItemArgs(owner, id, std::move(args));
    }
    return fired;
}

// Rebuilds a recorded volley. Unlike the live shot, it waits first and takes each extra missile
// from the pool when its delay ends, which it can do because the indices are already known. A
// record without the structure or first missile key is ignored.
void ItemMissile::OnReceiveReplayArgs(const RecordArgs& args) {
    if (args.Find("tower_id") == nullptr || args.Find("m1_id") == nullptr) {
        return;
    }
    TowerScript* tower = itemrecords::Structure(args, "tower_id");
    if (!Standing(tower)) {
        return;
    }
    HeroScript* hero = itemrecords::Hero(args, "target");
    engine::GameObject* target = hero != nullptr ? hero->gameObject() : nullptr;
    if (const std::optional<int32_t> m1 = itemrecords::Int(args, "m1_id")) {
        ItemMissileEntity::ShootSingleMissile(tower, target, true, *m1, upgrade, true);
    }
    // Keys and delays must stay equal to those in ShootMissiles, or playback would miss a missile
    // or launch it at another moment.
    const std::pair<const char*, float> extra[] = {{"m2_id", 0.2f}, {"m3_id", 0.4f}};
    for (const auto& [key, delay] : extra) {
        if (const std::optional<int32_t> m = itemrecords::Int(args, key)) {
            tower->StartCoroutine(ItemMissileEntity::ShootSingleMissileAfterDelay(
                delay, engine::Ref<TowerScript>(tower), engine::Ref<engine::GameObject>(target),
                false, *m, upgrade, true));
        }
    }
    ArenaSession::PlaySound("AudioS Missile");
}
