#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}  // namespace engine

class TowerScript;

// Missiles: while active, each attack of the side's towers and portals fires homing missiles
// instead of the ordinary shot: one locked on the hero at once and, by level, up to three more
// unlocked ones 0.2 s apart (1 to 4 missiles for levels 1 to 4, 3 above). An unlocked missile
// that touches another enemy hero turns to it, once per hero between two missiles fired.
class Entity_Missiles : public GamePlay_Entity {
public:
    Entity_Missiles(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                    std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    // Missiles a salvo fires at that level.
    static int32_t MissilesAtLevel(int32_t level);
    // Fires a salvo and records it; the missiles fired.
    int32_t ShootMissiles(TowerScript* _srcTower, engine::GameObject* _heroToShoot);
    void OnReceiveReplayArgs(const RecordArgs& args) override;

    bool HasAlreadyBeenHit(const engine::GameObject* hero) const;

    std::vector<engine::Ref<engine::GameObject>> heroesAlreadyHitByMissileThisTurn;
    // Read from the tier extras and, as the card's data has it, unused.
    int32_t numberOfMissilesShot = 0;

private:
    engine::GameObject* ShootSingleMissile(TowerScript* _srcTower, engine::GameObject* _heroToShoot,
                                           bool _isMissileTargetLocked, int32_t _colliderIndex);
};
