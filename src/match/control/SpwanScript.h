#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"

class HeroScript;
class PlayerControl;
class Round_Manager;

// A recall point of the arena: each side's four base spawn points, and the jungle spawn points
// that an outpost gives to a side. While a hero of the local side is selected in its own turn,
// a press on an open spawn point asks the registry for a recall (PlayerControl::LaunchRecall);
// the point shows its state by two particle systems, an idle glow and a recall burst. The
// states are looks, recomputed at every EVENT_HERO_SELECTED broadcast.
class SpwanScript : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static constexpr int32_t IDLE = 0;
    static constexpr int32_t SELECTED = 1;
    static constexpr int32_t ACTIVATED = 2;
    static constexpr int32_t DESACTIVATED = 3;
    static constexpr int32_t ANIM_BEGIN_GAME = 4;
    static constexpr const char* EVENT_HERO_SELECTED = "EVENT_HERO_SELECTED";

    // Jungle recall times: beyond kNearDistance (scene units) the time grows linearly from
    // kNearTime over kTimeRange units, up to kFarTime seconds.
    static constexpr float kNearDistance = 200.0f;
    static constexpr float kTimeRange = 1500.0f;
    static constexpr float kNearTime = 0.5f;
    static constexpr float kFarTime = 3.0f;

    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    // The camp of a jungle spawn point; none for a base spawn point.
    engine::Ref<engine::GameObject> jungle;
    bool isBaseSpawner = false;
    // Set when an outpost opens the jungle spawn point (read by the camp).
    bool isActivated = false;
    engine::Ref<engine::GameObject> imgActivation;
    // The recall burst and the idle glow (its first child is a second system).
    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::GameObject> particleIDLE;
    std::string analytics_field;
    int32_t currentState = IDLE;
    bool firstTime = true;
    std::array<engine::Ref<engine::GameObject>, 4> feedbackSpawnerSelected;
    bool showToolTip = false;

    // The recall burst's settings, as the last look set them.
    struct Burst {
        int32_t count = 30;
        int32_t rotationMin = 170;
        int32_t rotationMax = 360;
        float timeScale = 3.0f;
    };
    Burst burst;

    void Start() override;
    void OnDestroy() override;
    void OnMouseDown() override { OnPress(); }
    void OnMouseUp() override;

    void SetState(int state);
    void SetOwner(PLAYER_ID side);
    // The press: asks for a recall, or opens the teleport tooltip of a jungle spawn point.
    void OnPress();
    // Whether a press with `hero` selected asks for a recall to this point: the point is the
    // local side's, on its turn, no recall is aimed, the hero is not an octopus, and a base
    // point needs the side's teleportation power with the hero still on its list.
    bool AcceptsRecallOf(const HeroScript& hero) const;
    // The recall time of a press by the hero: -1 (the default) for a base spawn point or a
    // jungle one within kNearDistance.
    float RecallTimeFor(const HeroScript& hero) const;
    engine::Routine waitBeforeShowToolTip();
    void DesactivateImg();
    void ShowSpawnerSelectedFeedback();
    void ReleaseSpawnerSelectedFeedbacks();

    // The looks, for tests and the scene: which systems are on.
    bool IdleGlowOn() const;
    bool BurstOn() const;

    static void Register();

private:
    void ShowIdleLook();
    void ShowOffLook();
    void ShowRecallLook(const HeroScript& hero);
    void RestartIdleChild();
    bool IsLocalSide() const;
    bool IsLocalTurn() const;
    bool subscribed_ = false;
};
