/*
 * Fires a salvo of missiles from a tower or portal at a hero, one at once and up to three more
 * after short delays. ShootMissiles launches the salvo and records the index of each missile;
 * OnReceiveReplayArgs launches the same missiles from those indices with the same delays. The
 * level of the power sets the size of the salvo. A second kind of record, handled in the same
 * method, sends a flying missile to another hero.
 */
#include "match/items/powers/Entity_Missiles.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/GameObject.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/items/powers/PowerContext.h"
#include "match/items/slots/ItemMissile.h"
#include "match/items/slots/ItemRecords.h"

namespace {
// Record key and delay in seconds of the second, third and fourth missiles. Firing and playback
// both read this table, which keeps their keys and timing equal.
constexpr std::pair<const char*, float> kExtra[] = {
    {"m2_id", 0.2f}, {"m3_id", 0.4f}, {"m4_id", 0.6f}};

bool Standing(const TowerScript* tower) {
    return tower != nullptr && tower->gameObject()->activeInHierarchy();
}
}  // namespace

Entity_Missiles::Entity_Missiles(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                 int32_t rarity_, std::string imageName_,
                                 std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_MISSILES, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    numberOfMissilesShot = ExtraInt(tierJsonExtras, 0, 0);
}

// Levels 0 and 1 give 1 missile, 2 gives 2, 3 gives 3, 4 gives 4, and 5 falls back to 3. The
// result never exceeds 4, and ShootMissiles relies on that: one missile is fired first, and the
// table of extras has three entries.
int32_t Entity_Missiles::MissilesAtLevel(int32_t level) {
    if (level <= 1) {
        return 1;
    }
    // The fourth missile needs a level of exactly 4.
    return level == 4 ? 4 : std::min(level, 3);
}

// Compares objects by identity. Since each launch empties the list, the answer covers only hits
// noted since the latest launch.
bool Entity_Missiles::HasAlreadyBeenHit(const engine::GameObject* hero) const {
    return std::any_of(heroesAlreadyHitByMissileThisTurn.begin(),
                       heroesAlreadyHitByMissileThisTurn.end(),
                       [&](const auto& ref) { return ref.get() == hero; });
}

engine::GameObject* Entity_Missiles::ShootSingleMissile(TowerScript* _srcTower,
                                                        engine::GameObject* _heroToShoot,
                                                        bool _isMissileTargetLocked,
                                                        int32_t _colliderIndex) {
    // Emptied before the tower is checked, so even a launch that fails forgets the earlier hits.
    heroesAlreadyHitByMissileThisTurn.clear();
    if (_srcTower == nullptr) {
        return nullptr;
    }
    ItemMissileEntity* missile =
        ItemMissileEntity::ShootSingleMissile(_srcTower, _heroToShoot, _isMissileTargetLocked,
                                              _colliderIndex, entityLevel, !_srcTower->IsPortal());
    return missile != nullptr ? missile->gameObject() : nullptr;
}

// Fires the first missile locked on its target and the extras unlocked, and returns how many were
// really launched. The index -1 passed for each marks a fresh shot; playback passes the recorded
// index in its place.
int32_t Entity_Missiles::ShootMissiles(TowerScript* _srcTower, engine::GameObject* _heroToShoot) {
    engine::GameObject* m1 = ShootSingleMissile(_srcTower, _heroToShoot, true, -1);
    const HeroScript* hero =
        _heroToShoot != nullptr ? _heroToShoot->GetComponent<HeroScript>() : nullptr;
    const auto index = [](engine::GameObject* go) {
        const auto* m = go != nullptr ? go->GetComponent<ItemMissileEntity>() : nullptr;
        return m != nullptr ? m->GetIndex() : -1;
    };
    auto args = std::make_shared<RecordArgs>();
    // A target that is null or has no HeroScript is written as -1.
    args->SetInt("target", hero != nullptr ? hero->GetIndex() : -1);
    args->SetInt("m1_id", index(m1));
    args->SetInt("tower_id", _srcTower != nullptr ? _srcTower->GetIndex() : -1);
    // The extras need a standing tower, because their delays run as routines on it. A null or
    // inactive one therefore leaves here with the first missile at most.
    if (!Standing(_srcTower)) {
        return m1 != nullptr ? 1 : 0;
    }
    int32_t fired = m1 != nullptr ? 1 : 0;
    const int32_t extra = MissilesAtLevel(entityLevel) - 1;
    for (int32_t i = 0; i < extra; ++i) {
        engine::GameObject* m = ShootSingleMissile(_srcTower, _heroToShoot, false, -1);
        if (m == nullptr) {
            // A missile that could not be made leaves its key out of the record. The others keep
            // their own key and delay, as both follow i and not the number fired.
            continue;
        }
        args->SetInt(kExtra[i].first, index(m));
        // The extra is created now but kept switched off until its delay has passed. Its index is
        // thus known already, and the whole salvo fits into one record sent at once.
        m->SetActive(false);
        _srcTower->StartCoroutine(ItemMissileEntity::ActivateMissileAfterDelay(
            kExtra[i].second,
            engine::Ref<ItemMissileEntity>(m->GetComponent<ItemMissileEntity>())));
        ++fired;
    }
    ArenaSession::PlaySound("AudioS Missile");
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        manager->DispatchEntityArgs(owner, clientID, std::move(args));
    }
    if (fired > 0) {
        powerctx::ShowOnBoard(clientID, "tower " + _srcTower->name() + " fires " +
                                            std::to_string(fired) + " missiles");
    }
    return fired;
}

void Entity_Missiles::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    if (args.Find("tower_id") != nullptr && args.Find("m1_id") != nullptr) {
        TowerScript* tower = itemrecords::Structure(args, "tower_id");
        if (Standing(tower)) {
            HeroScript* hero = itemrecords::Hero(args, "target");
            engine::GameObject* target = hero != nullptr ? hero->gameObject() : nullptr;
            // The recorded index takes the place of -1, so the missile made here answers to the
            // same index as the one on the firing side; later records name missiles by it.
            if (const std::optional<int32_t> m1 = itemrecords::Int(args, "m1_id")) {
                ShootSingleMissile(tower, target, true, *m1);
            }
            for (const auto& [key, delay] : kExtra) {
                if (const std::optional<int32_t> m = itemrecords::Int(args, key)) {
                    // The delayed launch does not pass through this class's ShootSingleMissile, so
                    // the list is emptied here, when the launch is scheduled.
                    heroesAlreadyHitByMissileThisTurn.clear();
                    tower->StartCoroutine(ItemMissileEntity::ShootSingleMissileAfterDelay(
                        delay, engine::Ref<TowerScript>(tower),
                        engine::Ref<engine::GameObject>(target), false, *m, entityLevel,
                        !tower->IsPortal()));
                }
            }
            ArenaSession::PlaySound("AudioS Missile");
        }
    }
    // Tested apart from the salvo above, since this record carries its own keys.
    if (args.Find("redirect_target") != nullptr) {
        // The index may belong to an item of another kind or to none; the cast then gives null and
        // the redirection is dropped.
        auto* missile = dynamic_cast<ItemMissileEntity*>(itemrecords::Indexed(args, "m_id"));
        HeroScript* hero = itemrecords::Hero(args, "redirect_target");
        if (missile != nullptr && hero != nullptr) {
            missile->RedirectMissileToTarget(hero->gameObject());
        }
    }
}
