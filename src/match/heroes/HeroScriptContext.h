#pragma once

// What every HeroScript*.cpp file asks of the match around the hero. Internal to the heroes.

#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace heroctx {

inline PlayerControl* Control() {
    return PlayerControl::Instance();
}

inline Round_Manager* Rounds() {
    return Round_Manager::instance.get();
}

inline Network_Synchronizator* Sync() {
    return Network_Synchronizator::Instance();
}

inline GameConstants::GAME_MODE Mode() {
    return GameConstants::GAME_MODE_CURRENT;
}

// The side playing on this device (side 1 without a player control).
inline GameConstants::PLAYER_ID LocalSide() {
    const PlayerControl* control = Control();
    return control != nullptr ? control->player_owner : GameConstants::PLAYER_ID::PLAYER_1;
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
