#pragma once

// What every HeroScript*.cpp file asks of the match around the hero. Internal to the heroes.

#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/api/GameConstants.h"
#include "match/heroes/HeroFateHost.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace heroctx {

inline Round_Manager* Rounds() {
    return Round_Manager::instance.get();
}

inline Network_Synchronizator* Sync() {
    return Network_Synchronizator::Instance();
}

inline GameConstants::GAME_MODE Mode() {
    return GameConstants::GAME_MODE_CURRENT;
}

// The side playing on this device (side 1 without the registry).
inline GameConstants::PLAYER_ID LocalSide() {
    const HeroFateHost* fate = HeroFateHost::Required("LocalSide");
    return fate != nullptr ? fate->LocalSide().value_or(GameConstants::PLAYER_ID::PLAYER_1)
                           : GameConstants::PLAYER_ID::PLAYER_1;
}

inline GameConstants::PLAYER_ID TurnSide() {
    const Round_Manager* rounds = Rounds();
    return rounds != nullptr ? rounds->player_turn : GameConstants::PLAYER_ID::PLAYER_1;
}

inline bool IsLocalTurn() {
    return TurnSide() == LocalSide();
}

// This client records the move now (it decides the outcomes).
inline bool IsRecording() {
    const Network_Synchronizator* sync = Sync();
    return sync != nullptr && sync->isSamplerActive;
}

// The registry's player has the turn: false without the registry or the turn manager.
inline bool LocalPlayerHasTurn(const HeroFateHost* fate) {
    const Round_Manager* rounds = Rounds();
    return fate != nullptr && rounds != nullptr && fate->LocalSide() == rounds->player_turn;
}

// This device plays the turn's moves and closes them: its own turns, and in a game against the
// computer the computer's turns too (their moves are recorded here as well, and a death or a
// respawn that ends after the last hero came to rest is what closes the move).
inline bool PlaysThisTurn(const HeroFateHost* fate) {
    return LocalPlayerHasTurn(fate) || Mode() == GameConstants::GAME_MODE::AI;
}

// This device plays the move back from its records: a replay, or online the other side's move.
inline bool PlaysMoveBack(const HeroFateHost* fate) {
    const GameConstants::GAME_MODE mode = Mode();
    return mode == GameConstants::GAME_MODE::REPLAY ||
           (mode == GameConstants::GAME_MODE::PVP && !LocalPlayerHasTurn(fate));
}

// The move recorder's container of the living heroes, or of the dead ones (none without it).
inline engine::Ref<engine::GameObject> HeroesContainer(bool dead) {
    Network_Synchronizator* sync = Sync();
    if (sync == nullptr) {
        return {};
    }
    return dead ? sync->heroesDeadContainer : sync->heroesContainer;
}

inline void Reparent(engine::Transform* hero, const engine::Ref<engine::GameObject>& container) {
    if (engine::GameObject* parent = container.get()) {
        hero->SetParent(parent->transform());
    }
}

inline void SetChildCircleEnabled(engine::Transform* root, const char* path, bool enabled) {
    if (engine::Transform* child = root->Find(path)) {
        if (auto* circle = child->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            circle->SetEnabled(enabled);
        }
    }
}

// The name of a record argument.
inline std::string ArgName(MoveRecordFormat::CollisionKeyArgsAdditional key) {
    return std::string(MoveRecordFormat::Name(key));
}

inline GameConstants::PLAYER_ID OtherSide(GameConstants::PLAYER_ID side) {
    return side == GameConstants::PLAYER_ID::PLAYER_1 ? GameConstants::PLAYER_ID::PLAYER_2
                                                      : GameConstants::PLAYER_ID::PLAYER_1;
}

inline void PlaySound(const std::string& name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Play(name);
    }
}

inline void StopSound(const std::string& name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->Stop(name);
    }
}

// A define of the server's table; `fallback` (logged) when it is missing or of another kind.
inline float DefineFloat(const std::string& key, float fallback) {
    try {
        return GDDefines::GetFloat(key);
    } catch (const GDDefinesException& error) {
        core::Log::Warning("heroes", error.what());
        return fallback;
    }
}

inline int32_t DefineInt(const std::string& key, int32_t fallback) {
    try {
        return GDDefines::GetInt(key);
    } catch (const GDDefinesException& error) {
        core::Log::Warning("heroes", error.what());
        return fallback;
    }
}

// A pooled particle effect at the position; null without the pool.
inline engine::GameObject* SpawnParticle(int32_t category, const core::Vector3& position) {
    Particles_Manager* particles = Particles_Manager::Instance().get();
    return particles != nullptr ? particles->SpawnParticle(category, position) : nullptr;
}

}  // namespace heroctx
