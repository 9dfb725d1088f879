#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class HeroScript;
class Bush;
class BushTapDetector;

// A bush's grow spot: empty at the start of a match, it grows its bush once, for the side of
// the hero whose spell grew it; that side is the bush's for the rest of the match. The bush is
// the spot's `polygonCollider` object, switched off until the spot grows. A scene may set
// `startOwner` to a side to have the spot grown from the start (the test arena does).
//
// A bare spot is grown by the grow-forest spell: a hero rolling over the spot's own trigger tells
// its spells (`OnCollide_GrowForest_Trigger`), the aiming arrow lists the spot among the triggers
// it crosses, and while a hero with the spell is selected the spot shows its marker
// (`imgBushCanGrow`). A grown bush rises over 0.75 s in its side's colour.
class SpellGrowForest_Trigger : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // Seconds a bush grown by the spell takes to rise.
    static constexpr float kGrowTime = 0.75f;

    engine::Ref<engine::Collider2D> polygonCollider;
    PLAYER_ID startOwner = PLAYER_ID::NEUTRAL;
    // The marker that invites growth (hidden by default) and the grown bush's mirror.
    engine::Ref<engine::Image> imgBushCanGrow;
    bool isScaleNegative = false;
    engine::Ref<engine::GameObject> firefliesGameObject;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // Grows the bush for that side (rising over kGrowTime); a spot that has grown keeps its
    // first side.
    void ActiveBush(PLAYER_ID side);
    // The marker shows while growth is offered and the bush has not grown.
    void SetBushCanGrow(bool canGrow);
    // NEUTRAL until the spot grows.
    PLAYER_ID player_owner() const { return owner_; }
    bool HasGrown() const { return owner_ != PLAYER_ID::NEUTRAL; }
    bool isBushActive() const { return HasGrown(); }
    // The bush the spot grows (on `polygonCollider`), or null.
    Bush* GrownBush() const;

    // The spots of the scene, in the order they woke.
    static const std::vector<SpellGrowForest_Trigger*>& All();

    static void Register();

private:
    void Grow(PLAYER_ID side);
    static engine::Routine Rise(engine::Ref<SpellGrowForest_Trigger> spot);
    PLAYER_ID owner_ = PLAYER_ID::NEUTRAL;
};

// What the bushes tell the heroes' spells: a hero of either side entered a bush. The spells
// install an implementation; without one the notice goes nowhere (NoBushSpells).
class BushSpells {
public:
    virtual ~BushSpells() = default;
    virtual void OnBushEnter(HeroScript& hero, Bush& bush) = 0;
    static BushSpells& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(BushSpells* spells);
};

// No spell hears a bush entry: what Current() answers when nothing is installed.
class NoBushSpells : public BushSpells {
public:
    void OnBushEnter(HeroScript& hero, Bush& bush) override;
};

// A hiding place: while a hero of the bush's side (its grow spot's) stands in it, the opponent
// does not see him and his own viewer sees him through a see-through bush; heroes of the other
// side are not hidden. The client that decides the turn records every entry and exit
// (BUSH_COLLIDER_ENTER / _EXIT, either side's heroes); playback re-applies them through the same
// two operations, so that both clients hide the same heroes. A bush also holds the bonus loot
// that the match resources put in it.
//
// Layout: the bush's trigger outline (a polygon collider, with this component) sits under the
// bush group, which holds the picture and the shadow; the group sits under the bush container
// (the grow spot, or an obstacle).
class Bush : public GoCIRoundBased {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    struct TimerBonusInBush {
        float timeRemaining = 0.0f;
    };

    engine::Ref<SpellGrowForest_Trigger> spellGrowForestParent;
    engine::Ref<BushTapDetector> tapDetector;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> goldAndKeyFinalPositionTransform;
    engine::Ref<engine::Image> bushImage;
    engine::Ref<engine::GameObject> shadow;
    float bushTransparency = 0.5f;
    std::vector<engine::Ref<HeroScript>> heroList;
    engine::Ref<engine::Transform> bushContainer;
    int32_t bush_IndexInChildren = 0;
    std::vector<TimerBonusInBush> resources;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The live entry and exit: a collider tagged "HERO" with a hero, of either side. The hero's
    // death and respawns call the exit directly with the hero's own collider.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // A hero's entry and exit by the bush's rules, live and on playback.
    void OnReplaySimulation_CollisionEnter(HeroScript* hero);
    virtual void OnReplaySimulation_CollisionExit(HeroScript* hero);

    // Empties the bush before it is switched off; with fadeOut the bush fades out on the match
    // registry (which outlives it).
    void ToDoBeforeDesactivation(bool fadeOut);
    // The bush's pieces back in their places (the bush itself off when it has no container).
    void resetInParent();
    // 1 s of scaled time, then the picture's alpha from the see-through value to 0 over 1 s,
    // then back in place.
    engine::Routine FadeOutBush();
    bool isThereSomeoneInBush() const { return !heroList.empty(); }

    // The bush's side (NEUTRAL while its spot has not grown).
    PLAYER_ID Side() const;
    // The bush's outline, against which a hero's circle is tested.
    virtual engine::Collider2D* BushCollider() const;

    // Loot.
    void AddResourceBonus();
    int32_t GetTimerBonusCount() const { return static_cast<int32_t>(resources.size()); }
    void OnFreezeTimerBonusSystem() {}
    void OnUnfreezeTimerBonusSystem() {}
    void OnTap() {}

    // The bushes of the scene that are live, in the order they started.
    static std::vector<Bush*> All();
    // Playback of BUSH_COLLIDER_ENTER / _EXIT: the source names the bush, the target the hero.
    // False for another kind or when either is missing.
    static bool PlayRecord(const MoveRecordFormat::CollisionInfo& record);

    static void Register();

private:
    static HeroScript* HeroOf(engine::Collider2D* other);
    void Record(HeroScript& hero, MoveRecordFormat::CollisionType type);
    // Whether the local viewer may see this hero of the bush's side.
    static bool ViewerSees(const HeroScript& hero);
    void SeeThrough();
    void SetAlpha(float alpha);
    void ReleaseLoot();
};

// The tap area shown while a bush holds loot: a press calls the bush's OnTap.
class BushTapDetector : public engine::Behaviour {
public:
    engine::Ref<Bush> targetBush;

    void OnMouseDown() override;

    static void Register();
};
