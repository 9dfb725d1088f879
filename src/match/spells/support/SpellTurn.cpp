/*
 * Gathers the match queries and services that spells share, so that they need not test each
 * manager themselves. Side queries fall back to side 1, yes-or-no queries to false, and sounds,
 * telemetry and recording do nothing when their manager is absent. The turn tests build on
 * TurnSide, LocalSide and ActingSide, and both damage records go through RecordLoss.
 */
#include "match/spells/support/SpellTurn.h"

#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/GameManager.h"
#include "engine/physics/LayerMask.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

namespace spellturn {

PLAYER_ID TurnSide() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return rounds != nullptr ? rounds->player_turn : PLAYER_ID::PLAYER_1;
}

PLAYER_ID LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

PLAYER_ID ActingSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->player_owner_AI() : PLAYER_ID::PLAYER_1;
}

bool IsPlayerTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->IsPlayerTurn();
}

// Compares the client's own side, so it stays false while the computer plays. Use DecidesFor where
// the computer's moves must count too.
bool IsLocalTurn() {
    return GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::REPLAY &&
           LocalSide() == TurnSide();
}

// Both comparisons are needed: the client must act for the side, and that side must have the turn.
// In a replay the answer is false for either side.
bool DecidesFor(PLAYER_ID side) {
    return GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::REPLAY &&
           ActingSide() == side && TurnSide() == side;
}

bool IsBeginningTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->isBeginningTurn;
}

PLAYER_ID OtherSide(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

const char* HeroLayer(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_2 ? "PLAYER2_HERO" : "PLAYER1_HERO";
}

// Values other than side 1 fall to the P2 name here and in TransformedLayer, whereas HeroLayer
// sends them to side 1.
const char* NoAllyLayer(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? "P1_NO_ALLY_COLLISION" : "P2_NO_ALLY_COLLISION";
}

const char* TransformedLayer(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? "P1_TRANSFORMED" : "P2_TRANSFORMED";
}

void SetHeroLayer(HeroScript& hero, const char* layerName) {
    const int32_t layer = engine::LayerMask::NameToLayer(layerName);
    // A negative number means the name matched no layer; the hero then keeps the one it has.
    if (layer >= 0) {
        hero.gameObject()->SetLayer(layer);
    }
}

// May return null, as Particles may, so callers test the result before use.
Prefabs_Container* Pool() {
    return Prefabs_Container::Instance().get();
}

Particles_Manager* Particles() {
    return Particles_Manager::Instance().get();
}

engine::Behaviour* RoutineHost(HeroScript* fallback) {
    if (GameManager* manager = GameManager::GetInstance().get()) {
        return manager;
    }
    return fallback;
}

engine::GameObject* SceneObject(const std::string& path) {
    return engine::GameObject::Find(path);
}

void PlaySound(const std::string& name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play(name);
    }
}

void Skill(PLAYER_ID side, const std::string& key, int32_t value) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get()) {
        analytics->SetAnalyticsGameSkills(side, key, value);
    }
}

void StartSampler(const std::string& label) {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler(label);
    }
}

namespace {
// A null multiplier leaves the critical key out, which is what sets a plain loss apart from a hit.
// The position is read from the target now, so the record shows where it stood at the time of the
// call.
void RecordLoss(HeroScript* src, HeroScript* target, int32_t damage, const char* multiplier) {
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr || target == nullptr) {
        return;
    }
    using Keys = MoveRecordFormat::CollisionKeyArgsAdditional;
    auto args = std::make_shared<RecordArgs>();
    args->SetInt(std::string(MoveRecordFormat::Name(Keys::COL_KEY_DMG_VALUE)), damage);
    if (multiplier != nullptr) {
        args->Set(std::string(MoveRecordFormat::Name(Keys::COL_KEY_ADD_CRITIC)), multiplier);
    }
    sync->AddCollisionInfo_Sampler(src, target, core::Vector2(target->transform()->position()),
                                   MoveRecordFormat::CollisionType::HERO_DAMAGE, args);
}
}  // namespace

void RecordDamage(HeroScript* src, HeroScript* target, int32_t damage) {
    RecordLoss(src, target, damage, nullptr);
}

// The damage is written as given and not multiplied here: 12 with `critical` set is stored as 12
// beside "2".
void RecordHit(HeroScript* src, HeroScript* target, int32_t damage, bool critical) {
    RecordLoss(src, target, damage, critical ? "2" : "1");
}

core::Vector3 Position(const HeroScript& hero) {
    return hero.transform()->position();
}

}  // namespace spellturn
