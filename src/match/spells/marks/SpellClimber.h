#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

namespace engine {
class Collider2D;
}

class SpellClimber;
class VisionCollider;

// One rope between two heroes (pooled): laid out between them every frame, it hands the
// enemies that cross it to its spell, except in its first half second.
class SpellClimberLine : public engine::Behaviour {
public:
    engine::Ref<HeroScript> hero1;
    engine::Ref<HeroScript> hero2;
    engine::Ref<SpellClimber> spell;
    bool spawned = true;

    void SetTargets(SpellClimber* _spell, HeroScript* _hero1, HeroScript* _hero2);
    engine::Routine OnSpawnDelay();
    // The rope's height dips, swells and settles over 0.6 s.
    engine::Routine Swing();

    void Awake() override;
    void Update() override;
    static void Register();

    // Texture repeat length along the rope (scene units).
    static constexpr float kTextureLength = 128.0f;
};

// Id 13, automatic: the first ally its hero touches gets a waiting mark; a second ally touched
// while the mark stands stretches three ropes between the caster and the two allies, which
// slow and damage enemies crossing them, at the price of the three heroes being seen by the
// opponent while the ropes stand.
class SpellClimber : public SpellBase {
public:
    using SpellBase::SpellBase;
    ~SpellClimber() override;

    engine::Ref<HeroScript> goAllyTarget;
    std::vector<engine::Ref<HeroScript>> heroList;
    std::vector<engine::Ref<engine::GameObject>> lineList;
    int32_t roundCounter = 0;
    std::vector<engine::Ref<engine::GameObject>> listFlags;
    engine::Ref<engine::GameObject> heroOwnerFlag;

    void OnUpdate() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnMove() override;

    void OnSpellSporeRemoved(HeroScript* _heroRemoveEffect);
    void OnLineCollideCB(engine::Collider2D* _col, SpellClimberLine* _line);
    void OnRemoveEffect(const HeroSpellsEffectManager::SpellEffectPtr& spellEffect);
    void ApplyFlag(HeroScript* goTarget);
    void RemoveAllLines();
    void RemoveLine(engine::GameObject* line);
    void CreateLinks();
    void CreateLink(HeroScript* hero1, HeroScript* hero2);

    // The crossing damage: base + the product truncated toward zero.
    static int32_t CrossingDamage(int32_t base, float ratio, int32_t attack);

private:
    engine::GameObject* TakeFlag(HeroScript& hero, const char* layer);
    void EndVision(engine::GameObject* flag);
    void ReleaseFlag(engine::GameObject* flag);
    bool removingLines_ = false;
};
