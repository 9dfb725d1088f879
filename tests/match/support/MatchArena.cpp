/*
 * Builds the full match scene for tests and drives it frame by frame. SetUp registers the
 * component kinds, writes the default defines, empties the roster and installs a session that
 * records requests; a test then changes defines or fills the roster, and only after that loads the
 * arena, because the heroes read their roster rows while it loads. From there the helpers launch
 * turns, wait for the recording to stop, and pick the sent moves out of the recorded requests.
 */
#include "match/support/MatchArena.h"

#include <cmath>

#include "app/AppComponents.h"
#include "app/pictures/PictureNames.h"
#include "app/pools/Prefabs_Container.h"
#include "core/Log.h"
#include "core/Value.h"
#include "data/GDDefines.h"
#include "data/HeroInfo_Manager.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MediaSystems.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRegistration.h"
#include "match/api/MatchEntry.h"
#include "match/control/PlayerControl.h"
#include "match/control/ScriptedInput.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/camera/CameraComponents.h"
#include "ui/curves/CurveComponents.h"
#include "ui/effects/EffectComponents.h"
#include "ui/widgets/WidgetComponents.h"

namespace matchtest {

namespace {
using matchtest::SetDefine;

// Defines are stored as text, and std::to_string writes six decimals: 0.3f becomes "0.300000", and
// a value below 0.0000005 would become zero.
std::string Text(float value) {
    return std::to_string(value);
}
}  // namespace

// Overwrites every define listed here, so a test that changes one field starts from a default
// ArenaDefines and keeps the other values.
void SetDefines(const ArenaDefines& defines) {
    SetDefine("MOVE_MAX_AMPLITUDE", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.moveMaxAmplitude));
    SetDefine("HERO_MIN_VELOCITY", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.heroMinVelocity));
    SetDefine("NUMBER_MOVABLE_HEROES_PER_ROUND", GDDefines::DEFINE_TYPE_INTEGER,
              std::to_string(defines.movableHeroesPerRound));
    SetDefine("TELEPORT_SPEED_BONUS", GDDefines::DEFINE_TYPE_FLOAT,
              Text(defines.teleportSpeedBonus));
    SetDefine("HERO_BACK_TIMER", GDDefines::DEFINE_TYPE_FLOAT, Text(defines.heroBackTimer));
    // The keys count from 1 and the arrays from 0: VELOCITY_LOST_REGAIN_BOUNCE_2 takes
    // regainBounce[1], by default "0.600000".
    for (int level = 1; level <= 3; ++level) {
        SetDefine("VELOCITY_LOST_REGAIN_BOUNCE_" + std::to_string(level),
                  GDDefines::DEFINE_TYPE_FLOAT, Text(defines.regainBounce[level - 1]));
        SetDefine("BOOTS_LOST_REGAIN_BOUNCE_" + std::to_string(level), GDDefines::DEFINE_TYPE_FLOAT,
                  Text(defines.bootsRegainBounce[level - 1]));
    }
    // The pool limits are fixed rather than taken from ArenaDefines, with the Android keys set to
    // the same number so that the platform makes no difference.
    SetDefine("POOL_PREFAB_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PREFAB_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("POOL_PARTICLES_MAX_OBJECTS_ANDROID", GDDefines::DEFINE_TYPE_INTEGER, "64");
    SetDefine("JUNGLE_DOT_TICKS_NUMBER", GDDefines::DEFINE_TYPE_INTEGER,
              std::to_string(defines.jungleDotTicks));
    SetDefine("WARHORN_DEBUFF_ATTACK", GDDefines::DEFINE_TYPE_FLOAT,
              Text(defines.warhornDebuffAttack));
    SetDefine("HEALTH_BAR_BLINK_FREQUENCY", GDDefines::DEFINE_TYPE_FLOAT,
              Text(defines.healthBarBlinkFrequency));
    SetDefine("HEALTH_BAR_BLINK_TIME", GDDefines::DEFINE_TYPE_FLOAT,
              Text(defines.healthBarBlinkTime));
}

// Call it after SetUp, which empties the roster, and before LoadArena. A second call replaces all
// eight rows.
void SetRoster(const RosterRow& row) {
    // The heroes ask for their faces; the test arena has no picture cache to show them.
    if (PictureNames::IsSafeFileName(row.image_name)) {
        // The warning is announced beforehand, since it comes only when the heroes load. An image
        // name that is not a safe file name announces nothing.
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    }
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    for (int32_t id = 0; id < 8; ++id) {
        // Every slot gets an object of its own, so a test can change one hero's row without
        // touching the other seven.
        auto info = std::make_shared<HeroInfo_Manager::HeroInfo>();
        info->tier = row.tier;
        info->impactForce = row.impactForce;
        info->base_HP = row.base_HP;
        info->current_hp = row.current_hp;
        info->base_speed = row.base_speed;
        info->base_visionRange = row.base_visionRange;
        info->image_name = row.image_name;
        info->uniqueID = id;
        info->heroID = 1 + id;
        info->spell1_id = -1;
        info->spell2_id = -1;
        // Ids 0 to 3 fill side 1 and 4 to 7 side 2: id 5 goes to player2HeroesInfo[1] with
        // uniqueID 5 and heroID 6.
        auto& side = id < 4 ? roster.player1HeroesInfo : roster.player2HeroesInfo;
        side[static_cast<size_t>(id % 4)] = info;
    }
}

// The engine comes up first, then the component kinds are registered, all before any test can load
// the scene that names them.
void MatchFixture::SetUp() {
    EngineFixture::SetUp();
    engine::RegisterPhysicsComponents();
    engine::RegisterUIComponents();
    engine::RegisterMediaComponents();
    // The application's kinds the match scene places: its labels' text keys, its buff pictures
    // and materials, the pictures' and pools' holders, the end screen's share.
    RegisterAppComponents();
    // The pools' trails and followers.
    RegisterEffectComponents();
    RegisterMatchComponents();
    // The heroes' idle animations.
    RegisterCurveComponents();
    // The camera's fit to the window and the screen watcher that asks for it.
    RegisterCameraComponents();
    // The top bar's opening hook.
    RegisterWidgetComponents();
    engine::Assets::SetRoot({});
    SetDefines({});
    // The roster table outlives a test: every test starts without one.
    HeroInfo_Manager::instance().Clear();
    // The game mode is a global that another test may have changed, so it is set again for each
    // test.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    game_ = std::make_unique<RecordingGame>();
    game_->localPlayerID = GameConstants::PLAYER_ID::PLAYER_1;
}

// The session and the roster go while the engine is still up; the base fixture is torn down last.
void MatchFixture::TearDown() {
    game_.reset();
    HeroInfo_Manager::instance().Clear();
    EngineFixture::TearDown();
}

void MatchFixture::LoadArena() {
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Single);
    Frames(1);
}

// This accessor and the three below dereference the scene's instances unchecked, so they are valid
// only once LoadArena has run.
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
        // Both conditions count: a request of the same name without "zipped" is not taken for a
        // move.
        if (request.name == GameConstants::RQ_MOVE_HERO && request.args.ContainsKey("zipped")) {
            moves.push_back(request.args);
        }
    }
    return moves;
}

Prefabs_Container& ScenePool() {
    // The scene's own pool wins; the prefab is instantiated only when there is no instance yet.
    if (Prefabs_Container* pool = Prefabs_Container::Instance().get()) {
        return *pool;
    }
    return *engine::Instantiate("pools/Prefabs_Container")->GetComponent<Prefabs_Container>();
}

bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude) {
    return ScriptedInput::ScriptedLaunch(heroId, angleDegrees, amplitude);
}

void LaunchFirstTurn(GameConstants::PLAYER_ID first) {
    Round_Manager* rounds = Round_Manager::Instance();
    if (rounds == nullptr) {
        return;
    }
    // The side is set before InitPartTwo, which starts the turn that is to be given to it.
    rounds->first_Player = first;
    rounds->InitPartTwo();
    // Stops as soon as play begins, or after 60 frames, which is one second of game time. Running
    // out is not reported, so a test that depends on the start checks isPlaying itself.
    for (int i = 0; i < 60 && !rounds->isPlaying; ++i) {
        engine::Runtime::Get().Frames(1);
    }
    RunUntilMoveSent();
}

void RunUntilMoveSent(float maxSeconds) {
    engine::Runtime& runtime = engine::Runtime::Get();
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The fraction of a frame is cut off: the default 6 seconds give 360 frames, 0.99 seconds give
    // 59.
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    // Returns at once when there is no synchronizator or nothing is being recorded. A timeout
    // looks the same to the caller, who can tell them apart by isSamplerActive.
    for (int i = 0; i < frames && sync != nullptr && sync->isSamplerActive; ++i) {
        runtime.Frames(1);
    }
}

}  // namespace matchtest
