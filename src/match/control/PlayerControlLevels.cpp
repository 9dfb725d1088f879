// Level-ups: the team level-up of the bought sequence, the single level changes of spells and
// their playback on the other client.
#include "match/control/ControlHost.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudPowers.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

// Raises every hero of the list still below its tier cap by one level.
void RaiseBelowCap(const PlayerControl::HeroList& heroes) {
    for (const auto& ref : heroes) {
        HeroScript* hero = ref.get();
        if (hero != nullptr && hero->heroEntityTier >= hero->level + 1) {
            hero->LevelUpHero(hero->level + 1, false);
        }
    }
}

// A level of the side changed: its powers and its items hear it.
void NoticeLevelChange(PLAYER_ID side) {
    HudPowers::Current().OnLevelUp(side);
    if (ControlHost* host = ControlHost::Required("a level change")) {
        host->OnLevelChanged(side);
    }
}

void CountLevelUp(PLAYER_ID side) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameRound(side, "level_up", 1);
    }
}

// Opens a recording when none runs, writes the source-only record and lets the end-of-motion
// check close it once everything rests.
void RecordLevel(PlayerControl& control, HeroScript* source, const char* debug,
                 MoveRecordFormat::CollisionType type) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        if (!sync->isSamplerActive) {
            sync->Start_Sampler(debug);
        }
        sync->AddCollisionInfo_Sampler(source, nullptr, core::Vector2{0.0f, 0.0f}, type);
    }
    control.CheckAllHeroesInactive("", false);
}
}  // namespace

void PlayerControl::ApplyLevelUp() {
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr || resources->IncrementLevel() == -1) {
        return;
    }
    CountLevelUp(player_owner_AI());
    // The switch of turn tells the other client how many this turn applied.
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        rounds->nblevelUpToSend += 1;
    }
    RaiseBelowCap(playerHeroesScriptList());
    NoticeLevelChange(player_owner_AI());
    RecordLevel(*this, nullptr, "PlayerControl : ApplyLevelUp",
                MoveRecordFormat::CollisionType::HEROES_LEVEL_UP);
}

void PlayerControl::LevelUpSingleHero(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    SingleLevelUp_OpponentHero(hero);
    RecordLevel(*this, hero, "PlayerControl : ApplySingleLevelUp",
                MoveRecordFormat::CollisionType::SINGLE_HERO_LEVEL_UP);
}

void PlayerControl::LevelDownSingleHero(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    SingleLevelDown_OpponentHero(hero);
    RecordLevel(*this, hero, "PlayerControl : ApplySingleLevelDown",
                MoveRecordFormat::CollisionType::SINGLE_HERO_LEVEL_DOWN);
}

bool PlayerControl::isLevelUpPossible(int32_t nbPendingLevelUps) const {
    // On one device the buyer is the side not on turn.
    const HeroList& heroes = GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL
                                 ? opponentHeroesScriptList()
                                 : playerHeroesScriptList();
    for (const auto& ref : heroes) {
        const HeroScript* hero = ref.get();
        if (hero != nullptr && hero->level + nbPendingLevelUps < hero->heroEntityTier) {
            return true;
        }
    }
    return false;
}

void PlayerControl::LevelUp_OpponentHeroes() {
    teamLevelUpsPlayedThisTurn += 1;
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr || resources->IncrementLevelOpp() == -1) {
        return;
    }
    const PLAYER_ID other =
        player_owner == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    CountLevelUp(other);
    RaiseBelowCap(opponentHeroesScriptList());
    NoticeLevelChange(other);
}

void PlayerControl::SingleLevelUp_OpponentHero(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    if (hero->heroEntityTier >= hero->level + 1) {
        hero->LevelUpHero(hero->level + 1, false);
    }
    NoticeLevelChange(player_owner_AI());
}

void PlayerControl::SingleLevelDown_OpponentHero(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    if (hero->level - 1 > 0) {
        hero->LevelDownHero(hero->level - 1);
    }
    NoticeLevelChange(player_owner_AI());
}
