#include "match/arena/StructurePlayback.h"

#include "match/arena/CoreScript.h"
#include "match/arena/StructureHero.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

namespace StructurePlayback {

bool Play(const MoveRecordFormat::CollisionInfo& record) {
    using Kind = MoveRecordFormat::CollisionType;
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return false;
    }
    GoColliderIndexed* source = sync->GetCollider(record.idSrc);
    GoColliderIndexed* target = sync->GetCollider(record.idTarget);
    if (source == nullptr) {
        return false;
    }
    auto* hero = dynamic_cast<HeroScript*>(source);
    auto* tower = source->gameObject()->GetComponent<TowerScript>();
    switch (record.type) {
        case Kind::HERO_TOWER_DEFENSE: {
            auto* defence = target != nullptr
                                ? target->gameObject()->GetComponent<Tower_DefenseCollider>()
                                : nullptr;
            if (hero == nullptr || defence == nullptr || StructureHero::IsDead(*hero)) {
                return false;
            }
            defence->OnReplayHeroStrike(record, *hero);
            return true;
        }
        case Kind::HERO_CORE_DEFENSE:
            if (hero == nullptr || target == nullptr || StructureHero::IsDead(*hero)) {
                return false;
            }
            CoreDefense::OnReplayHeroStrike(record, *target, *hero);
            return true;
        case Kind::TOWERTARGETING_HERO:
            if (tower == nullptr) {
                return false;
            }
            tower->OnReplaySimulation_LaunchProjectile(record);
            return true;
        case Kind::TOWERSHOOT_HERO:
            if (tower == nullptr) {
                return false;
            }
            tower->OnReplaySimulation_ShootEnnemy(record);
            return true;
        case Kind::TOWER_DAMAGE_TO_HERO:
            if (tower == nullptr) {
                return false;
            }
            tower->OnReplayDamageToHero(record);
            return true;
        case Kind::HERO_REMOVE_JUNGLE_DOT: {
            auto* burning = target != nullptr ? dynamic_cast<HeroScript*>(target) : nullptr;
            if (burning == nullptr) {
                return false;
            }
            StructureHero::RemoveJungleDot(*burning);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace StructurePlayback
