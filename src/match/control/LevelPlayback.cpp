/*
 * Repeats the other client's level changes on this one through PlayerControl's opponent methods.
 * Play applies one record as it comes due, and OnTurnHandedOver makes up at the switch of turn for
 * the team level-ups that did not play. Both do nothing without a registry.
 */
#include "match/control/LevelPlayback.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "match/control/PlayerControl.h"
#include "match/sync/Network_Synchronizator.h"

namespace LevelPlayback {

namespace {
// A side applies at most ten team level-ups a match.
constexpr int32_t kMostTeamLevelUps = 10;
}  // namespace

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
    // A missing synchronizer and a source that is not a hero both end as null here, so one check
    // below refuses them.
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

void OnTurnHandedOver(int32_t handedOver) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // With 3 handed over and 1 played, 2 are applied now. If more were played than handed over,
    // the negative difference clamps to 0 and nothing is taken back.
    const int32_t missing =
        std::clamp(handedOver - control->teamLevelUpsPlayedThisTurn, 0, kMostTeamLevelUps);
    if (missing > 0) {
        core::Log::Warning("playback", std::to_string(missing) +
                                           " team level-up(s) handed over without their record: "
                                           "applied at the switch of turn");
    }
    for (int32_t i = 0; i < missing; ++i) {
        control->LevelUp_OpponentHeroes();
    }
    control->teamLevelUpsPlayedThisTurn = 0;
}

}  // namespace LevelPlayback
