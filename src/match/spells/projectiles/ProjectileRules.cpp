/*
 * Gives the projectile and blast spells their common helpers: finding the hero behind an object,
 * deciding which client rules on an outcome, and reaching the scene, the layers, the sounds and
 * the particles. The functions keep no state and look up the managers again on each call. A
 * missing manager makes them answer false or null, or do nothing, so callers need no checks of
 * their own before calling.
 */
#include "match/spells/projectiles/ProjectileRules.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/MissingPiece.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

namespace ProjectileRules {

using PLAYER_ID = GameConstants::PLAYER_ID;

HeroScript* HeroOf(engine::GameObject* go) {
    if (go == nullptr || !go->CompareTag("HERO"))
        return nullptr;
    return go->GetComponent<HeroScript>();
}

bool OwnersTurn(const HeroScript& owner) {
    const Round_Manager* rounds = Round_Manager::Instance();
    return rounds != nullptr && rounds->player_turn == owner.GetOwner();
}

// All three conditions must hold. The replay test comes first, since a replay takes its outcomes
// from the records and must not decide them again.
bool DecidesFor(const HeroScript& owner) {
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY)
        return false;
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->player_owner_AI() == owner.GetOwner() &&
           OwnersTurn(owner);
}

void RaiseSkill(const HeroScript& owner, const std::string& key, int32_t value) {
    if (Analytics_Manager* analytics = Analytics_Manager::instance.get())
        analytics->SetAnalyticsGameSkills(owner.GetOwner(), key, value);
}

// The true flag keeps the world placement while the parent changes, so position the object before
// or after this call as suits.
void ParentUnder(engine::GameObject& go, const char* path) {
    engine::GameObject* parent = engine::GameObject::Find(path);
    go.transform()->SetParent(parent != nullptr ? parent->transform() : nullptr, true);
}

core::Quaternion UpAlong(core::Vector2 dir) {
    // atan2 measures from +x while the sprite's axis is +y, hence the 90 degrees taken off: (0, 1)
    // gives 90 - 90 = 0, no turn, and (1, 0) gives 0 - 90 = -90. A zero vector also gives -90.
    const float angle = std::atan2(dir.y, dir.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    return core::Quaternion::Euler(0.0f, 0.0f, angle);
}

void PlayOneShot(const std::string& name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get())
        sounds->PlayOneShot(name);
}

engine::GameObject* SpawnParticle(int32_t key, const core::Vector3& position) {
    Particles_Manager* particles = Particles_Manager::Instance().get();
    if (particles == nullptr) {
        engine::WarnMissingPiece("Game", "Particles_Manager (the spells' effects)");
        return nullptr;
    }
    return particles->SpawnParticle(key, position, core::Quaternion::identity(), false);
}

// A side other than PLAYER_1 gets the second player's layer, here and in NoAllyLayer.
int32_t HeroLayer(PLAYER_ID side) {
    return engine::LayerMask::NameToLayer(side == PLAYER_ID::PLAYER_1 ? "PLAYER1_HERO"
                                                                      : "PLAYER2_HERO");
}

int32_t NoAllyLayer(PLAYER_ID side) {
    return engine::LayerMask::NameToLayer(side == PLAYER_ID::PLAYER_1 ? "P1_NO_ALLY_COLLISION"
                                                                      : "P2_NO_ALLY_COLLISION");
}

}  // namespace ProjectileRules
