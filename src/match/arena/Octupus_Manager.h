#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/sync/record/MoveRecordFormat.h"

class HeroScript;
class OctopusSelect_Manager;
class Tentacle;

// The neutral octopus of the river. On the rounds that "OCTOPUS_STATS" names it surfaces,
// raises a random set of its tentacles and stays "round_duration" rounds (0: it jumps up and
// dives at once). Each strike on a tentacle pays the striking side and makes the other
// tentacles lash out; the hero who strikes the last raised tentacle becomes an octopus for the
// rounds left. The client whose turn begins draws the tentacles and records the draw; the
// other client and a replay raise the recorded ones. Strikes are recorded and replayed.
class Octupus_Manager : public engine::Behaviour {
public:
    enum class OCTOPUS_TYPE : int32_t {
        OCTOPUS_DECK = 0,
        OCTOPUS_DEFENSE = 1,
        OCTOPUS_CONTROL = 2
    };

    static constexpr const char* ON_TENTACLE_HIT = "ON_TENTACLE_HIT";
    // Seconds before a zero-duration surfacing dives again.
    static constexpr float kJumpOnlyTime = 1.75f;
    // Seconds the obstacles take to react to the octopus's arrival.
    static constexpr float kObstacleArrivalTime = 1.7f;
    // The fewest tentacles raised, and the fewest left down, by a draw.
    static constexpr int32_t kMinRaised = 4;
    static constexpr int32_t kMinDown = 2;

    static engine::Ref<Octupus_Manager> instance;
    static Octupus_Manager* Get_Instance() { return instance.get(); }

    // The obstacles' reaction to the octopus's arrival (the obstacles install it; each active
    // and enabled obstacle reacts after the given seconds). Nothing while none is installed.
    static std::function<void(float)>& ObstaclesArrival();

    engine::Ref<OctopusSelect_Manager> octopusSelectManager;
    engine::Ref<engine::GameObject> river;
    engine::Ref<engine::GameObject> octopus;
    engine::Ref<engine::GameObject> tentacleContainer;
    engine::Ref<engine::GameObject> goParticleWaterOctopus;
    engine::Ref<engine::GameObject> goParticleWaveLoop;
    engine::Ref<engine::GameObject> goParticleBigProjection;
    engine::Ref<engine::GameObject> goParticleLittleProjection;
    engine::Ref<engine::GameObject> goBodyJump;
    engine::Ref<engine::GameObject> imgOctopus;
    std::vector<engine::Ref<Tentacle>> tentacles;
    std::array<std::string, 4> tentaclesGoldValue;
    int32_t startNumberOfTentacles = 4;
    int32_t hitCount = 0;
    bool isDead = true;
    bool hasDestroyed = false;
    bool isVisible = false;
    int32_t nbRoundsBeforeRepop = -1;
    engine::Ref<Tentacle> lastTentacleHit;
    engine::Ref<HeroScript> lastHeroWhoHitTentacle;
    std::map<int32_t, core::Value> octopusStats;
    core::Value octopusCurrentStats;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A stat of the current surfacing ("attack", "max_life", "speed", "impact_force",
    // "vision"); 0 when there is none.
    float GetOctopusStat(const std::string& stat) const;
    void OnSwitchTurn(int round);
    engine::Routine ActivateOctopus();
    // A played-back draw: the octopus surfaces with the recorded tentacles at once, or after
    // the dive under way when one is.
    void Replay_Surfacing(std::vector<int32_t> indices);
    engine::Routine Replay_ActivateOctopus(std::vector<int32_t> indices);
    engine::Routine DesactiveOctopus(float timeToWait);
    engine::Routine FadeOutOctopus(float timer);
    // Draws 4 .. n - 2 distinct tentacles, raises them and records the draw.
    void SpawnRandomTentacles();
    void Replay_SpawnRandomTentacles(const std::vector<int32_t>& indices);
    // The surfacing of a played-back draw, without waiting.
    void Replay_Surface(const std::vector<int32_t>& indices);
    void OnTentacleHit(int tentacleIndex, HeroScript* hero);
    void OnTentacleDeath(Tentacle* tentacle);
    void DesactiveTentacles();
    void ResetOctopusParticleWater();
    void ActiveImage();
    void DesactiveImage();
    engine::Routine SetImageUnderWater();
    bool HasDestoyed() const { return hasDestroyed; }
    int32_t hitcount() const { return hitCount; }
    // The tentacles raised now, by index.
    std::vector<int32_t> RaisedTentacles() const;

    // The playback of the octopus's records (the draw, a strike, a reward choice); false for
    // another kind or a record that names nothing here.
    static bool Play(const MoveRecordFormat::CollisionInfo& record);

    static void Register();

private:
    void ShowOctopus(bool raiseTentacles);
    void Surface();
    void ShowBody();
    void Raise(const std::vector<int32_t>& indices);
    void SetVisionShown(bool shown);
    void Listen(bool on);
    engine::Coroutine lastDisappearance_;
    bool listening_ = false;
    bool subscribed_ = false;
};
