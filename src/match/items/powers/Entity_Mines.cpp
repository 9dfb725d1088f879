/*
 * Fires salvos of bombs from a structure's drop points and repeats them from a record. ShootBombs
 * and OnReceiveReplayArgs each build a fresh list of the points and take one away for each bomb
 * started. Both go through StartBomb, which leaves the delayed drop to a routine on a long-lived
 * host, so the order and spacing of the bombs are the same in both.
 */
#include "match/items/powers/Entity_Mines.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/TowerScript.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/ItemBomb.h"
#include "match/items/slots/ItemRecords.h"

namespace {
// Lists the container's children in their order, on which the recorded positions depend. A
// structure without a container gives an empty list.
std::vector<engine::Ref<engine::GameObject>> DropPoints(const TowerScript& tower) {
    std::vector<engine::Ref<engine::GameObject>> points;
    if (engine::GameObject* container = tower.MinesContainer.get()) {
        for (int32_t i = 0; i < container->transform()->childCount(); ++i) {
            points.emplace_back(container->transform()->GetChild(i)->gameObject());
        }
    }
    return points;
}
}  // namespace

Entity_Mines::Entity_Mines(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                           std::string imageName_, std::string tierJsonExtras_,
                           std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_MINES, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    nbMines = ExtraInt(tierJsonExtras, 0, 1);
}

void Entity_Mines::StartBomb(TowerScript* tower, engine::GameObject* point, float delay) {
    if (engine::Behaviour* host = ArenaSession::LongLivedHost()) {
        // The routine gets references instead of raw pointers, because the tower or the point may
        // be gone when the delay ends. It is static, so it does not need the power to live on
        // either.
        host->StartCoroutine(ShootSingleBombAfterDelay(
            engine::Ref<TowerScript>(tower), engine::Ref<engine::GameObject>(point), delay));
    }
}

// The result tells the caller how many bomb ends to wait for: each bomb counted here is later
// given back once, at its own end or by OnEndAttack when it cannot drop.
int32_t Entity_Mines::ShootBombs(TowerScript* _srcTower) {
    if (_srcTower == nullptr) {
        return 0;
    }
    std::vector<engine::Ref<engine::GameObject>> free = DropPoints(*_srcTower);
    if (static_cast<int32_t>(free.size()) < nbMines) {
        // The data promises enough points: drop on those there are rather than none.
        core::Log::Warning("powers", "mines: " + std::to_string(nbMines) + " bombs for " +
                                         std::to_string(free.size()) + " drop points of " +
                                         _srcTower->name());
    }
    auto args = std::make_shared<RecordArgs>();
    int32_t dropped = 0;
    for (int32_t i = 0; i < nbMines && !free.empty(); ++i) {
        // The delay grows with the position in the salvo: 0, 0.15 and 0.30 seconds for three
        // bombs.
        StartBomb(_srcTower, free.front().get(), static_cast<float>(i) * kBombInterval);
        free.erase(free.begin());
        // The value is a position among the points still free, not among all of them. The front
        // one is taken and erased each time, so it is 0 for every bomb: three bombs are recorded
        // as 0, 0, 0 and mean the first, second and third point.
        args->Set(std::to_string(i), "0");
        ++dropped;
    }
    args->SetInt("bomb_src", _srcTower->GetIndex());
    if (dropped > 0) {
        powerctx::ShowOnBoard(clientID, "tower " + _srcTower->name() + " drops " +
                                            std::to_string(dropped) + " bombs");
    }
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        manager->DispatchEntityArgs(owner, clientID, std::move(args));
    }
    return dropped;
}

engine::Routine Entity_Mines::ShootSingleBombAfterDelay(engine::Ref<TowerScript> _srcTower,
                                                        engine::Ref<engine::GameObject> point,
                                                        float _delay) {
    if (_delay > 0.0f) {
        co_await engine::WaitForSeconds(_delay);
    }
    // Checked after the wait, as the tower may have vanished meanwhile; then there is no count
    // left to give back to.
    if (!_srcTower) {
        co_return;
    }
    // A salvo's bomb drops also where an earlier salvo's still lies: the tower counted it, and
    // only the bomb's own end gives the unit back. One that cannot drop gives it back at once,
    // or the tower would stay firing and hold the move open.
    if (ItemBombEntity::DropOn(_srcTower.get(), point.get()) != nullptr) {
        ArenaSession::PlaySound("AudioS Bomb");
    } else {
        _srcTower->OnEndAttack();
    }
}

void Entity_Mines::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    if (args.Find("bomb_src") == nullptr) {
        return;
    }
    TowerScript* tower = itemrecords::Structure(args, "bomb_src");
    if (tower == nullptr) {
        return;
    }
    std::vector<engine::Ref<engine::GameObject>> free = DropPoints(*tower);
    for (int32_t i = 0; i < nbMines; ++i) {
        const std::optional<int32_t> at = itemrecords::Int(args, std::to_string(i));
        // A key is missing when the salvo had fewer bombs than nbMines. Since i still advances,
        // the bombs that are present keep their own delays.
        if (!at) {
            continue;
        }
        // With three points free, only 0 to 2 are accepted. A refused position takes no point
        // away, so the next one is read against the same list.
        if (*at < 0 || static_cast<size_t>(*at) >= free.size()) {
            core::Log::Warning("powers", "mines record names drop point " + std::to_string(*at) +
                                             " of " + std::to_string(free.size()));
            continue;
        }
        StartBomb(tower, free[static_cast<size_t>(*at)].get(),
                  static_cast<float>(i) * kBombInterval);
        // Has to mirror the erase in ShootBombs: without it, a record of 0, 0, 0 would put all
        // three bombs on the first point.
        free.erase(free.begin() + *at);
    }
}
