#pragma once

#include <cstdint>
#include <vector>

#include "app/pools/PooledRef.h"
#include "core/Color.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

class SpellDispersion;

// The ring of balls on its holder: it glides from the spell's owner onto the holder, spreads
// its slots, then spins, and while the deciding client records a move it launches a ball at the
// nearest opponent the holder sees.
class SpellDispersionBalls : public engine::Behaviour {
public:
    // Local positions of the three slots once the ring has spread (scene units).
    static constexpr core::Vector3 kSlotSpread[3] = {
        {0.0f, -55.0f, 0.0f}, {-55.0f, 10.0f, 0.0f}, {55.0f, 10.0f, 0.0f}};

    std::vector<engine::Ref<engine::Transform>> ballList;  // the slots, in ball order
    engine::Ref<engine::Transform> heroOwner;              // the hero the ring sits on
    engine::Ref<engine::GameObject> particleAttractor;
    engine::Ref<SpellDispersion> spellOwner;
    bool active = false;
    bool spawn = false;
    float time = -1.0f;  // the settling clock, seconds; -1 once settled
    bool rotate = true;
    bool ballLaunched = false;

    void Init(SpellDispersion* _spellOwner, engine::Transform* _heroOwner,
              engine::GameObject* _particleAttractor);
    // Launches a ball at the chosen opponent; true when one left.
    bool CheckLaunchBall(bool spellCall);
    void CheckLaunchBallInit();
    engine::Transform* GetBall(int32_t _hit) const;
    void Reset() { ballLaunched = false; }
    void Update() override;

    // The candidates' order: nearest first (squared distance), and of two at the same distance
    // the one listed later first. `listed` is each candidate's place in the vision list.
    struct Candidate {
        HeroScript* hero = nullptr;
        float sqrDistance = 0.0f;
        int32_t listed = 0;
    };
    static void Order(std::vector<Candidate>& candidates);
    // The candidate ball `hit` aims at: min(hit, count - 1).
    static int32_t Pick(int32_t hit, int32_t count);

    static void Register();

private:
    void EnsureSlots();
    void SetColliderOn(bool on);
    engine::Routine InitAfter(float delay);
};

// A flying ball: it glides onto its target (plus an offset) in TIME_ATTACK_EFFECT seconds and,
// unless it is a played-back flight, calls the spell back on arrival.
class SpellDispersionBall : public engine::Behaviour {
public:
    bool active = false;
    core::Vector3 originPos;
    engine::Ref<engine::GameObject> currentTarget;
    core::Vector3 currentOffset;
    float timeTargetting = -1.0f;
    engine::Ref<SpellDispersion> spellOwner;
    bool replay = false;
    int32_t hit = -1;

    void SetTarget(SpellDispersion* _spellOwner, engine::GameObject* _currentTarget,
                   const core::Vector3& _currentOffset, bool _replay, int32_t _hit);
    void Update() override;

    static void Register();
};

// Id 1, a tap spell: rolling into an ally offers the tap; on it the owner turns into a ring of
// three balls on that ally, which fires them one by one at opponents the ally sees until the
// start of the owner's next turn. A ball deals SPELL_DISPERSION_BASE_DAMAGE + trunc(ratio x
// attack) and stays on its target as a crystal for three switches of turn. The owner re-forms
// after the last ball (where it arrived), at the ring's expiry (by the holder) or at the
// holder's death.
class SpellDispersion : public SpellBase {
public:
    static constexpr float TIME_ATTACK_EFFECT = 0.3f;  // seconds
    static constexpr float TIME_START_EFFECT = 1.0f;   // seconds
    static constexpr int32_t BALLS_ROUND_DURATION = 1;
    static constexpr int32_t BALL_ROUND_DURATION = 3;
    // Where the owner re-forms from the holder at expiry and at the holder's death.
    static constexpr core::Vector3 kExpiryOffset{1.0f, 1.0f, 0.0f};
    static constexpr core::Vector3 kHolderDeathOffset{5.0f, 5.0f, 0.0f};

    SpellDispersion(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<HeroScript> heroHolder;
    PooledRef prefBalls;
    int32_t roundCounter = 0;
    bool cancelFinish = false;
    int32_t hit = 0;
    std::vector<PooledRef> ballList;
    int32_t nbHitMax = 3;
    int32_t prefabKey = 0;
    core::Color playerColor;
    core::Vector3 tmpRespawnPosition;

    bool HideQTE(bool _forceHide) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnEndMove() override;

    virtual void LaunchEffect();
    virtual void LaunchBall(HeroScript* currentTarget);
    virtual void OnLaunchBall(HeroScript* currentTarget, bool replay, int32_t _hit);
    virtual void OnLaunchBallCB(engine::GameObject* ballPrefab, HeroScript* currentTarget,
                                bool _replay, int32_t _hit);
    virtual void OnBallDamage(HeroScript* currentTarget, int32_t _hit);
    virtual void RemoveBalls(int32_t _hit);

    void LaunchSpecialDamage(HeroScript* heroTarget, HeroScript* heroSource);
    void OnSpecialDamageCB(HeroScript* heroTarget, HeroScript* heroSource);
    void OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect);
    bool CanLaunch() const { return hit < nbHitMax; }
    SpellDispersionBalls* Ring() const;
    // SPELL_DISPERSION_BASE_DAMAGE + trunc(SPELL_DISPERSION_RATIO_DAMAGE x the owner's attack).
    int32_t CrystalDamage() const;

protected:
    // Writes a record of this spell (the ball records: no change to the event or the flags
    // but in progress).
    void WriteRecord(GoColliderIndexed* target, SpellArgs args);
    // The host of the delayed steps: the holder's object, else the owner's.
    engine::Behaviour* Host() const;
    void StartOnHost(engine::Routine routine);
    void CrystalJump(HeroScript* hitHero);

    engine::Routine FinishEffect(float delay);
    engine::Routine FinishFinal(float delay);
    engine::Routine CheckLaunchBall(float delay, engine::Ref<HeroScript> currentTarget,
                                    int32_t _hit);
    engine::Routine OnSpecialDamage(float delay, engine::Ref<HeroScript> heroTarget,
                                    engine::Ref<HeroScript> heroSource);
    engine::Routine WaitBeforeRepopHero(engine::Ref<HeroScript> owner, core::Vector3 position);

private:
    // The turn's count of the ring's rounds, and its end when they are over.
    void CountDownRounds();
    static engine::Routine CountDownAfterSwitch(engine::Ref<SpellDispersion> spell);
};
