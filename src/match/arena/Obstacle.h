#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine
class Bush;
class HeroScript;
class Jungle;
class ObstaclesParent;

// A rock or wall heroes bounce off. It takes three hits; each hit by a hero of the local side
// while it stands spills gold vials, and the third destroys it: its stack (`ObstaclesParent`)
// then switches to its next state. The client that decides the turn resolves each hit and
// records `HERO_OBSTACLE`; the other client and a replay apply the hit from the record.
class CollidableObstacle : public GoColliderIndexed {
public:
    static constexpr int32_t kMaxHP = 3;
    // The vials' first direction points from the hit to this point.
    static constexpr core::Vector2 kVialsAim{960.0f, 540.0f};

    // --- Scene settings and state, in their order ---
    // Hits left. A rock that stands only once raised from its terraforming spot starts down
    // (0, a scene setting); its first raise gives it its three hits.
    int32_t HP = kMaxHP;
    engine::Ref<ObstaclesParent> obstaclesParentScript;
    bool safe_IsDestroyed = false;
    engine::Ref<engine::Image> imgObstacle;
    // Pictures by damage: [3 - HP] is shown.
    std::vector<std::shared_ptr<engine::Sprite>> array_imagesObstacle;
    std::shared_ptr<engine::Sprite> spriteDestructibleObstacle;
    // The bush the obstacle carries (its group stands under the obstacle), or none; the bush
    // names itself here when it starts.
    engine::Ref<Bush> bushChild;
    // The hero riding a redirector that sits on this obstacle, or none.
    engine::Ref<HeroScript> heroTakingSlider;
    bool isSpawning = false;
    bool isInit = false;
    bool isDestructible = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // A live hit: vials for a local hero, the record, then the hit.
    void OnHitByHero(HeroScript* heroSrc, core::Vector2 collisionPosition);
    // One hit (also the playback of a record and each hit of a drill). A null hero is the
    // octopus's arrival: its particle always shows.
    void OnHitByHeroReplay(HeroScript* heroSrc, core::Vector2 collisionPosition);
    // One hit without a hero after that many scaled seconds.
    void OnHitByOctopusArrival(float timeToWait);
    // Destroys the obstacle at once: its colliders go off and it takes every hit it has left.
    void Drill(HeroScript* heroOwner, core::Vector2 colPosition);
    void ResetHP();
    void Init();
    int32_t GetHP() const { return HP; }
    void SetDestructibleObstacle(bool destructible);
    // Shows the damage picture [3 - HP] (nothing without pictures).
    void ShowDamagePicture();

    static void Register();

private:
    void SetColliders(bool enabled);
    // Its own and its slide parts' highlights: stopped and closed, or open again.
    void SetHighlightsDestroyed(bool destroyed);
    engine::Routine OctopusHit(float timeToWait);
};

// A stack of alternative states of an obstacle: its direct children, child 0 first, one shown
// at a time. When the shown state is destroyed, the stack rumbles, the old state shakes and
// fades out, and the next fades in; the last state simply vanishes.
class ObstaclesParent : public engine::Behaviour {
public:
    // A booster that moves with the standing state, or none.
    engine::Ref<engine::GameObject> multiStateBooster;
    // The terraforming spot from which child 0 is raised.
    engine::Ref<engine::GameObject> goParentOfTerraformingTrigger;

    static constexpr float kRumbleWait = 1.0f;  // scaled seconds
    static constexpr float kFadeTime = 1.0f;    // scaled seconds

    void OnSwitchObstacle(engine::GameObject* goObstacleToSwitch);
    void OnSpellTerraformingExecution();

    // The switch from the old state to the new one (none: the stack ends empty).
    static engine::Routine SwitchRoutine(engine::Ref<engine::GameObject> oldState,
                                         engine::Ref<engine::GameObject> newState,
                                         bool terraforming);

    static void Register();
};

// Shakes its object around its rest position while enabled: left, back, right, back, a
// quarter of the 0.1 s cycle each.
class ObstacleShake : public engine::Behaviour {
public:
    static constexpr float kCycle = 0.1f;
    static constexpr float kQuarter = kCycle / 4.0f;
    static constexpr core::Vector3 kOffset{5.0f, 0.0f, 0.0f};

    core::Vector3 startPosition{0.0f, 0.0f, 0.0f};
    float shakeTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The offset from the rest position at t seconds into the cycle.
    static core::Vector3 OffsetAt(float t);
    // Stops and goes back to the rest position (when it has one).
    void StopShaking();

    static void Register();
};

// While the aiming arrow crosses an obstacle, its picture blinks between white and red above the
// arena ("GameCanvas/GameCanvasContent/CanvasLayer5/ObstaclesHighlighted"), and the obstacle
// joins the arrow's contacts. Told to stop when the arrow hides and when the obstacle is
// destroyed.
class ObstacleHighlightBase : public engine::Behaviour {
public:
    // One way of the blink takes 1 / kBlinkSpeed seconds.
    static constexpr float kBlinkSpeed = 10.0f;

    bool colorVariationActive = false;
    int32_t image_startIndexInChildren = 0;
    engine::Ref<engine::Transform> imgTransform;
    bool isBeingDestroyed = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void HeroArrowDesactivated_CallBack();
    // The blink's colour at that factor of one way (towards red when rising).
    static core::Color BlinkColor(float factor, bool towardsRed);

protected:
    // Where the picture lives when it does not blink.
    virtual engine::Transform* PictureHome() const = 0;
    void FindPicture();

private:
    engine::Routine ColorVariation();
    void PutPictureBack();
    engine::Coroutine blink_;
};

// The highlight of an obstacle: its own child "Image".
class ObstacleHighLight : public ObstacleHighlightBase {
public:
    void Start() override { FindPicture(); }
    static void Register();

protected:
    engine::Transform* PictureHome() const override;
};

// A slide part on an obstacle: a hero's hit on it is a hit on the obstacle, and it highlights the
// obstacle's picture.
class SliderObstacle : public ObstacleHighlightBase {
public:
    engine::Ref<CollidableObstacle> parent_CollidableObstacleScript;

    void Start() override;
    void OnHitByHero(HeroScript* heroSrc, core::Vector2 impactPosition);

    static void Register();

protected:
    engine::Transform* PictureHome() const override;
};

// The scene's lists of switchable arena objects, for the camps, the octopus and the spells.
class ObstaclesContainer : public engine::Behaviour {
public:
    std::vector<engine::Ref<Jungle>> jungleCamps_List;
    // The camps that are scheduled from the start.
    std::vector<engine::Ref<Jungle>> enabledFromTheBeginningJungleCamps_List;
    std::vector<engine::Ref<CollidableObstacle>> obstacles_List;

    static ObstaclesContainer* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The octopus's arrival: every listed obstacle that is active and enabled takes one hit
    // after that many scaled seconds.
    void HitByOctopusArrival(float timeToWait);

    static void Register();
};

// Parts of the arena the tutorial switches on and off together: its collider and its linked
// objects. (SetGroupEnabled, not SetEnabled: the component's own enabled flag stays its own.)
class ObstacleGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> links;
    engine::Ref<engine::Collider2D> collider;

    void Enable() { SetGroupEnabled(true); }
    void Disable() { SetGroupEnabled(false); }
    void SetGroupEnabled(bool enabled);
    // The same as SetGroupEnabled (the tutorial's switches call it).
    void SetEnabled(bool enabled) { SetGroupEnabled(enabled); }

    static void Register();
};
