#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/items/slots/ItemBase.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class TowerScript;

// A tower's missile: flies from the tower to its target hero in "TOWER_ATTACK_DURATION"
// seconds, following the hero as it moves, and deals the tower's attack on arrival where this
// client decides the turn. An unlocked missile that touches another enemy hero turns to it
// while the side's missiles power is active (once per hero and salvo). Missiles are indexed
// objects of the move record, so that both clients fly the same one.
class ItemMissileEntity : public GoColliderIndexed {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    // Indexed missiles made for the pool at the match's start, the same on both clients.
    static constexpr int32_t kIndexedMissiles = 16;

    void InitMissile(TowerScript* _srcTower, int32_t _level, engine::GameObject* _goTarget,
                     bool _isTargetLocked);
    void ActivateMissile();
    void RedirectMissileToTarget(engine::GameObject* _newTarget);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // One missile from the tower at the hero: a new one from the pool (colliderIndex -1) or the
    // pooled one of that index; null when none is available.
    static ItemMissileEntity* ShootSingleMissile(TowerScript* _srcTower,
                                                 engine::GameObject* _heroToShoot,
                                                 bool _isMissileTargetLocked,
                                                 int32_t _colliderIndex, int32_t level,
                                                 bool fromImage);
    // Routines run on the tower.
    static engine::Routine ActivateMissileAfterDelay(float _delay,
                                                     engine::Ref<ItemMissileEntity> missile);
    static engine::Routine ShootSingleMissileAfterDelay(
        float _delay, engine::Ref<TowerScript> _srcTower, engine::Ref<engine::GameObject> hero,
        bool _isMissileTargetLocked, int32_t _colliderIndex, int32_t level, bool fromImage);
    // Makes the indexed missiles and files them in the pool, once per match scene (nothing
    // without a pool or a synchroniser).
    static void EnsureIndexedPool();

    PLAYER_ID owner = PLAYER_ID::NEUTRAL;
    engine::Ref<TowerScript> TowerOwner;
    int32_t level = 1;
    engine::Ref<engine::GameObject> goTarget;
    bool isTargetLocked = false;
    float travelTimer = -1.0f;
    core::Vector3 src_pos;

    static void Register();

private:
    void Arrive();
    void Release();
    bool flying_ = false;
};

// The missile item (slot of the structures): a salvo of its side's tower at one enemy hero,
// one locked missile plus one unlocked one per level, 0.2 s apart. A tower of the side fires it
// in place of its shot (TowerScript, through Player_Items); the other client repeats it from
// the record.
class ItemMissile : public ItemBase {
public:
    ItemMissile(PLAYER_ID _owner, int32_t _upgrade);

    // Answers the missiles fired, each of which gives its tower's attack unit back.
    int32_t ShootMissiles(TowerScript* _srcTower, engine::GameObject* _heroToShoot);
    void OnReceiveReplayArgs(const RecordArgs& args) override;
};
