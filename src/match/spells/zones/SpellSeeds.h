#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/spells/framework/SpellBase.h"

namespace engine {
class Collider2D;
class Image;
}  // namespace engine

class SpellSeeds;

// One seed on the arena (pooled). It pops into place, goes live two seconds after placing and
// reacts to heroes entering it; an enemy client sees it as a hidden trap from the first switch
// of turn once it shows there. It listens to the start of each switch of turn while it is in
// play, once, and goes back to the pool once however many ways its end is reached.
class SpellSeedBehaviour : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    engine::Ref<SpellSeeds> spellOwner;
    bool isActive = false;
    bool isRedirectingOpponents = false;
    int32_t seedID = 0;
    static int32_t currentID;
    int32_t roundCounter = 0;
    int32_t startRoundCounter = 0;
    float timeToPop = -1.0f;
    float delayToProgress = 0.35f;

    // Pop and removal sizes of the picture (scene units).
    static constexpr float kSize = 50.0f;
    static constexpr float kRemovedSize = 250.0f;
    // Switches of turn (counted once each) after which a seed that shows on an enemy client
    // throws enemies back.
    static constexpr int32_t kSwitchesBeforeTrap = 1;

    void InitSeed(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible,
                  core::Vector3 _initialPos, core::Vector3 _targetPos);
    void InitSeedReplay(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible,
                        core::Vector3 _targetPos);
    void RevealSeed();
    void OnSwitchTurn(int32_t _roundCounter);
    // The 1-second removal after a hero's contact (`heroLocalOrSeen`: the touching hero is the
    // local side's or seen by its opponent).
    engine::Routine RemoveAfterContact(bool heroLocalOrSeen);
    engine::Routine ActivateAfter(float seconds);
    // Back to the pool; a second call (or one for a seed already parked) does nothing.
    void ReleaseToPool();
    bool released() const { return released_; }

    engine::Image* SeedImage() const;
    engine::Collider2D* SeedCollider() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Register();

private:
    void CommonInit(SpellSeeds* _spellOwner, PLAYER_ID _owner, bool _isVisible);
    void Listen(bool on);
    bool listening_ = false;
    bool released_ = false;
};

// Id 3, automatic: while its hero moves it drops a seed every `dropDistance` of travel; allies
// touching a live seed are healed and gain attack, enemies remove it or are thrown back.
class SpellSeeds : public SpellBase {
public:
    SpellSeeds(int32_t _id, HeroScript* _heroOwner);

    std::vector<engine::Ref<engine::GameObject>> SeedsSpawned;
    std::vector<engine::Ref<engine::GameObject>> SeedsWaitingToBeDispatched;
    core::Vector3 _collisionPosition;
    core::Vector2 _previousDropPosition;

    void OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;

    void SpawnSeeds(core::Vector2 _previousVelocity, core::Vector3 collisionPosition);
    void SpawnSeeds_Replay(int32_t _seedID, core::Vector3 _seedPos);
    void DispatchSeedPosition(SpellSeedBehaviour* seed, core::Vector2 seedPosition);
    void OnSeedCollide(SpellSeedBehaviour* _goSeed, HeroScript* goTargetColliding);
    void OnSeedCollideReplay(SpellSeedBehaviour* _goSeed, HeroScript* goTargetColliding);
    SpellSeedBehaviour* GetSeedWithID(int32_t _seedID) const;
    void DestroySeed(SpellSeedBehaviour* _goSeed);
    // The seeds of this spell still listed, oldest first.
    std::vector<SpellSeedBehaviour*> Seeds() const;

private:
    void GiveAttackBonus(HeroScript& ally);
    void Forget(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* seed);
};
