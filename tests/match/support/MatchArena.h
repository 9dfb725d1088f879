#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "match/api/GameConstants.h"
#include "match/session/Game.h"
#include "platform/socket/wire/SocketObject.h"
#include "support/EngineFixture.h"

class PlayerControl;
class Prefabs_Container;
class Round_Manager;
class HeroScript;
class Network_Synchronizator;

namespace matchtest {

// The defines the local move reads, at the test arena's values unless a test sets others.
struct ArenaDefines {
    float moveMaxAmplitude = 300.0f;
    float heroMinVelocity = 100.0f;
    int32_t movableHeroesPerRound = 4;
    float teleportSpeedBonus = 2.0f;
    float heroBackTimer = 2.0f;
    // Shares of the speed lost at the first three contacts given back (boots: their own).
    float regainBounce[3] = {0.3f, 0.6f, 0.9f};
    float bootsRegainBounce[3] = {0.5f, 0.75f, 1.0f};
    int32_t jungleDotTicks = 3;
    float warhornDebuffAttack = 0.2f;
    float healthBarBlinkFrequency = 0.9f;
    float healthBarBlinkTime = 0.5f;
};
void SetDefines(const ArenaDefines& defines);

// The roster row every slot gets from SetRoster (slot i: uniqueID i, heroID 1 + i).
struct RosterRow {
    int32_t tier = 1;
    int32_t impactForce = 10;
    int32_t base_HP = 100;
    int32_t current_hp = 100;
    float base_speed = 4.0f;
    int32_t base_visionRange = 300;
    std::string image_name = "knight";
};
// Fills the match's eight roster slots (the heroes' set-up reads them when the arena loads).
void SetRoster(const RosterRow& row = {});

// A match session that keeps every request instead of sending it.
class RecordingGame : public Game {
public:
    struct Request {
        std::string name;
        platform::SocketObject args;
    };
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override {
        requests.push_back({rqName, args});
    }
    std::vector<Request> requests;
};

// Every component the match scene names, the defines, a recording session for side 1 and the
// match's flags at their start values.
class MatchFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test arena of assets/scenes/Game.json, loaded and through its first frame.
    void LoadArena();

    PlayerControl& control() const;
    Round_Manager& rounds() const;
    Network_Synchronizator& sync() const;
    // The hero whose uniqueID is `id`.
    HeroScript& hero(int32_t id) const;

    // The move messages sent so far (request "2" with "zipped").
    std::vector<platform::SocketObject> Moves() const;

    std::unique_ptr<RecordingGame> game_;
};

// The match scene's object-template pool, or, when the loaded scene holds none, a new one
// (started at the next frame). Never a second pool on top of the scene's.
Prefabs_Container& ScenePool();

// What a person does to move a hero: press on it (its press handler selects it), drag from
// there `amplitude` scene units at `angleDegrees` (counter-clockwise from +x), release. Runs
// the frames of the gesture; true when the release launched the hero.
bool ScriptedLaunch(int32_t heroId, float angleDegrees, float amplitude);

// Frames of 1/60 s until the recording has stopped (or `maxSeconds` of game time).
void RunUntilMoveSent(float maxSeconds = 6.0f);

// The loaded arena's first turn given to `first` and launched (at most a second of frames),
// then its start-of-turn record closed.
void LaunchFirstTurn(GameConstants::PLAYER_ID first);

}  // namespace matchtest
