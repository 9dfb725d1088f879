/*
 * Turns one move record back into an event on the arena object it names. Records of map events go
 * straight to the octopus manager or the bumpers. For the others the two recorded ids are looked
 * up as colliders, the source is examined as a hero and as a tower, and the record kind picks the
 * method that repeats the outcome. A true result means the record was handed over, not that it
 * changed anything.
 */
#include "match/arena/StructurePlayback.h"

#include "match/arena/BoostBumper.h"
#include "match/arena/Jungle.h"
#include "match/arena/Obstacle.h"
#include "match/arena/Octupus_Manager.h"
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
    // Map events: the octopus's draw (which names no object), strikes and reward choices, and
    // the bumpers' passages.
    switch (record.type) {
        // These kinds are settled before the lookup below, because a record without a source
        // object would be rejected there.
        case Kind::SPAWN_OCTOPUS_TENTACLES:
        case Kind::TENTACLE:
        case Kind::OCTOPUS_SELECT_TYPE:
            return Octupus_Manager::Play(record);
        case Kind::HERO_BOOSTER:
            return BoostBumper::Play(record);
        default:
            break;
    }
    GoColliderIndexed* source = sync->GetCollider(record.idSrc);
    GoColliderIndexed* target = sync->GetCollider(record.idTarget);
    if (source == nullptr) {
        return false;
    }
    auto* hero = dynamic_cast<HeroScript*>(source);
    // The tower is sought as a component on the source's object, so the null check on the source
    // has to come first.
    auto* tower = source->gameObject()->GetComponent<TowerScript>();
    switch (record.type) {
        case Kind::HERO_TOWER_DEFENSE:
        case Kind::HERO_CORE_DEFENSE:
        case Kind::HERO_JUNGLE:
            // A strike is the hero's record: its playback (living heroes only) lowers the
            // recorded life or replays the strike.
            if (hero == nullptr) {
                return false;
            }
            // The hero's playback reports nothing back, so a record it skips still counts as
            // played.
            hero->OnReplaySimulation_CollisionEnter(record);
            return true;
        // The roles are the reverse of a strike on a structure: the obstacle is the source and the
        // hero the target.
        case Kind::HERO_OBSTACLE: {
            auto* obstacle = dynamic_cast<CollidableObstacle*>(source);
            auto* hitter = target != nullptr ? dynamic_cast<HeroScript*>(target) : nullptr;
            if (obstacle == nullptr || hitter == nullptr) {
                return false;
            }
            obstacle->OnHitByHeroReplay(hitter, record.collisionPosition);
            return true;
        }
        case Kind::JUNGLE_VISION_ENTER:
        case Kind::JUNGLE_VISION_EXIT: {
            auto* vision = dynamic_cast<JungleVision*>(source);
            if (vision == nullptr || target == nullptr) {
                return false;
            }
            if (record.type == Kind::JUNGLE_VISION_ENTER) {
                vision->AddObjectWhoSeesThis(target->gameObject());
            } else {
                // Enter and exit records change the same list of observers, so they must be played
                // in recorded order for the list to end up right.
                vision->RemoveObjectWhoSeesThis(target->gameObject());
            }
            return true;
        }
        case Kind::TOWERBUFF_HERO:
            if (tower == nullptr) {
                return false;
            }
            tower->OnReplaySimulation_BuffTriggerEnter(record);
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
            // The hero who loses the burn is the target. The source is not used here, yet it must
            // still resolve, since a null source has already returned false.
            auto* burning = target != nullptr ? dynamic_cast<HeroScript*>(target) : nullptr;
            if (burning == nullptr) {
                return false;
            }
            burning->RemoveJungleDot();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace StructurePlayback
