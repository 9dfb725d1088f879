#include "match/support/MatchArena.h"

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/MatchEntry.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace matchtest {

namespace {
void SetDefine(const std::string& key, const char* type, const std::string& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}

std::string Text(float value) {
    return std::to_string(value);
}
}  // namespace

void SetDefines(const ArenaDefines& defines) {
    SetDefine("MOVE_MAX_AMPLITUDE", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.moveMaxAmplitude));
    SetDefine("HERO_MIN_VELOCITY", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.heroMinVelocity));
    SetDefine("NUMBER_MOVABLE_HEROES_PER_ROUND", GDDefines::DEFINE_TYPE_INTEGER,
              std::to_string(defines.movableHeroesPerRound));
    SetDefine("TELEPORT_SPEED_BONUS", GDDefines::DEFINE_TYPE_FLOAT,
              Text(defines.teleportSpeedBonus));
    SetDefine("HERO_BACK_TIMER", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.heroBackTimer));
}

void MatchFixture::SetUp() {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents();
    engine::RegisterUIComponents();
    RegisterMatchComponents();
    engine::Assets::SetRoot({});
    SetDefines({});
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    game_ = std::make_unique<RecordingGame>();
    game_->localPlayerID = GameConstants::PLAYER_ID::PLAYER_1;
}

void MatchFixture::TearDown() {
    game_.reset();
    EngineFixture::TearDown();
}

void MatchFixture::LoadArena() {
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Single);
    Frames(1);
}

PlayerControl& MatchFixture::control() const {
    return *PlayerControl::Instance();
}

Round_Manager& MatchFixture::rounds() const {
    return *Round_Manager::instance;
}

Network_Synchronizator& MatchFixture::sync() const {
    return *Network_Synchronizator::Instance();
}

HeroScript& MatchFixture::hero(int32_t id) const {
    return *control().hero(id);
}

std::vector<platform::SocketObject> MatchFixture::Moves() const {
    std::vector<platform::SocketObject> moves;
    for (const RecordingGame::Request& request : game_->requests) {
        if (request.name == GameConstants::RQ_MOVE_HERO && request.args.ContainsKey("zipped")) {
            moves.push_back(request.args);
        }
    }
    return moves;
}

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude) {
    return ScriptedInput::ScriptedLaunch(heroId, angleDegrees, amplitude);
}

void RunUntilMoveSent(float maxSeconds) {
    engine::Runtime& runtime = engine::Runtime::Get();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames && sync != nullptr && sync->isSamplerActive; ++i) {
        runtime.Frames(1);
    }
}

}  // namespace matchtest
