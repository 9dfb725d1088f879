#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}  // namespace engine

class TowerScript;

// Mines: while active, each attack of the side's towers and portals drops a salvo of bombs
// instead of the ordinary shot, one on each of the first nbMines drop points of the structure's
// mines container, 0.15 s apart. The salvo is recorded and repeated from its record.
class Entity_Mines : public GamePlay_Entity {
public:
    static constexpr float kBombInterval = 0.15f;

    Entity_Mines(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                 std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t get_nbMines() const { return nbMines; }
    // Fires a salvo and records it; the bombs dropped (fewer than nbMines when the structure
    // has fewer drop points).
    int32_t ShootBombs(TowerScript* _srcTower);
    void OnReceiveReplayArgs(const RecordArgs& args) override;

private:
    static engine::Routine ShootSingleBombAfterDelay(engine::Ref<TowerScript> _srcTower,
                                                     engine::Ref<engine::GameObject> point,
                                                     float _delay);
    void StartBomb(TowerScript* tower, engine::GameObject* point, float delay);
    int32_t nbMines = 1;
};
