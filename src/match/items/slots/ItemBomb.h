#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/items/slots/ItemBase.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class TowerScript;

// A tower's bomb: armed on a drop point for one second of game time, it deals its tower's
// attack to each enemy hero that rolls into it while this client decides the turn, and gives
// its tower's attack unit back once (at its first hit, or at its end when it hit nobody).
class ItemBombEntity : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    static constexpr float kLifeSeconds = 1.0f;

    void InitBomb(TowerScript* _TowerOwner);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    PLAYER_ID owner = PLAYER_ID::NEUTRAL;
    engine::Ref<TowerScript> TowerOwner;
    bool endAttack = false;

    // Drops one bomb on the point, also where one lies already (the item's volley checks that
    // itself); the bomb, or null.
    static ItemBombEntity* DropOn(TowerScript* tower, engine::GameObject* point);

    static void Register();

private:
    engine::Routine ReleaseBombAfterDelay(float _delay);
    void EndAttack();
    void Release();
    bool released_ = true;
    int32_t generation_ = 0;
};

// The bomb item (slot of the structures): a volley of its side's tower drops one bomb on each
// drop point of the tower's mines container ("Upgrade0" at level 0, "Upgrade1+" above). A tower
// of the side drops it in place of its shot (TowerScript, through Player_Items); the other
// client repeats it from the "bomb_src" record.
class ItemBomb : public ItemBase {
public:
    ItemBomb(PLAYER_ID _owner, int32_t _upgrade);

    void OnReceiveReplayArgs(const RecordArgs& args) override;

    // Answers the bombs dropped, each of which gives its tower's attack unit back.
    int32_t ShootBombs(TowerScript* _srcTower);
    bool ShootSingleBomb(TowerScript* _srcTower, engine::GameObject* _targetPosition);
};
