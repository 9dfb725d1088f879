#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Collision2D;
}  // namespace engine

class HeroScript;

// The drawn arrow of one hero's stored knock-back. Its image is 512 wide and |force| / 100
// high (scene units; the force in mass x units / s), turned so that its up axis points along
// the force.
class ForceArrow : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> _graphicArrow;

    core::Vector2 Force() const { return _force; }
    // Redraws the arrow.
    void SetForce(core::Vector2 force);

    static void Register();

private:
    core::Vector2 _force;
};

// The knock-back of the waiting side's heroes. While a side plays, the other side's heroes are
// kinematic: a hero that strikes one of them deals its damage but does not push it. The push it
// would have given is stored here, summed per struck hero, and released after the turn's
// motion has stopped and before the turn passes: one hero at a time, in the order of their first
// strike, each waiting until the whole board is still. The release runs on the client that
// simulates the turn and is recorded as an ordinary move, so the other client sees it as
// samples.
class StackingForceManager : public engine::Behaviour {
public:
    static engine::Ref<StackingForceManager> _instance;
    static StackingForceManager* Instance() { return _instance.get(); }

    // The force arrow's template and the arrows' parent (scene values).
    std::string forceArrowTemplate;
    engine::Ref<engine::RectTransform> _graphicForceArrowContainer;

    // The release routine runs.
    bool IsProcessingStackedForces = false;
    // The last end-of-motion result heard while releasing.
    bool AllHeroesInactive = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The hero's delayed collision handling calls this when `source` strikes an opponent:
    // the impulse of the source's first contact (minus its normal times its normal impulse) is
    // added to the target's store. Nothing while a release runs.
    void OnHeroCollideOpponentHero(HeroScript* source, HeroScript* target,
                                   const engine::Collision2D& collision);
    // A dead hero is not pushed: its store becomes zero and it leaves the order.
    void OnHeroDie(HeroScript* hero);
    bool HasStackingForceToProcess() const;
    // Starts the release unless it runs.
    void ProcessStackedForces();
    // The player control's end-of-motion event; heard only while releasing.
    void OnCheckAllHeroesInactive(bool allHeroesInactives);

    // The stored impulse of a hero (zero when none).
    core::Vector2 StoredForce(const HeroScript* hero) const;
    // The heroes in release order.
    std::vector<HeroScript*> ReleaseOrder() const;
    // The arrow drawn for a hero, or null.
    ForceArrow* ArrowOf(const HeroScript* hero) const;

    static void Register();

private:
    struct Stored {
        engine::Ref<HeroScript> hero;
        core::Vector2 force;
    };
    struct Drawn {
        engine::Ref<HeroScript> hero;
        engine::Ref<ForceArrow> arrow;
    };

    engine::Routine RoutineProcessStackedForces();
    Stored* Find(const HeroScript* hero);
    const Stored* Find(const HeroScript* hero) const;

    // In order of first storage (the map of the design, kept ordered so that nothing depends
    // on addresses).
    std::vector<Stored> _stackedHeroesForces;
    std::vector<Drawn> _stackedHeroForcesArrows;
    std::vector<engine::Ref<HeroScript>> _releaseStackedForcesOrderingList;
    engine::Ref<engine::Behaviour> listenedControl_;
};
