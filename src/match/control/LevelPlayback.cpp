#include "match/control/LevelPlayback.h"

#include "match/control/PlayerControl.h"
#include "match/sync/Network_Synchronizator.h"

namespace LevelPlayback {

bool Play(const MoveRecordFormat::CollisionInfo& record) {
    using Kind = MoveRecordFormat::CollisionType;
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return false;
    }
    if (record.type == Kind::HEROES_LEVEL_UP) {
        control->LevelUp_OpponentHeroes();
        return true;
    }
    if (record.type != Kind::SINGLE_HERO_LEVEL_UP && record.type != Kind::SINGLE_HERO_LEVEL_DOWN) {
        return false;
    }
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    auto* hero =
        sync != nullptr ? dynamic_cast<HeroScript*>(sync->GetCollider(record.idSrc)) : nullptr;
    if (hero == nullptr) {
        return false;
    }
    if (record.type == Kind::SINGLE_HERO_LEVEL_UP) {
        control->SingleLevelUp_OpponentHero(hero);
    } else {
        control->SingleLevelDown_OpponentHero(hero);
    }
    return true;
}

}  // namespace LevelPlayback
