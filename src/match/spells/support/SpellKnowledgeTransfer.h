#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/spells/framework/SpellBase.h"

class SpellKnowledgeTransfer;

// The drawn link between the owner and its ally; it stocks the damage the ally takes.
class SpellKnowledgeTransferLink : public engine::Behaviour {
public:
    engine::Ref<HeroScript> heroOwner;
    engine::Ref<HeroScript> targetHero;
    engine::Ref<SpellKnowledgeTransfer> spellOwner;
    int32_t damageStocked = 0;

    HeroScript* get_heroTarget() const { return targetHero.get(); }
    void InitLink(SpellKnowledgeTransfer* _spellOwner, HeroScript* _target);
    // The linked ally died.
    void OnTargetLinkedDeath();

    // The links a hero carries (the visuals of its link effects).
    static std::vector<SpellKnowledgeTransferLink*> LinksOn(const HeroScript& hero);

protected:
    void Update() override;
};

// Id 21 (automatic). The owner, launched by its player, touches an ally: a link binds them and
// stocks the damage the ally takes. At the owner's second turn start the ally is healed by the
// stock and the owner loses as much (the ally gains a level when that is at least the owner's
// life); the owner gains a level when the linked ally dies.
class SpellKnowledgeTransfer : public SpellBase {
public:
    SpellKnowledgeTransfer(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goLink;
    int32_t nbRemainingRound = -1;

    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;

    void SetLink(HeroScript* _target);
    void RemoveLink();
    void OnRemoveSpellEffectKnowledgeTransferLink(
        const HeroSpellsEffectManager::SpellEffectPtr& spellEffect);
    void OnTargetLinkedDeath_CB(HeroScript* _targetLinked);

    SpellKnowledgeTransferLink* Link() const;

private:
    // The recorded part of the payout, once the switch under way has run its handlers;
    // `levelsUp`: the stock was at least the owner's life before it paid.
    static engine::Routine PayOutAfterSwitch(engine::Ref<HeroScript> ally, int32_t stock,
                                             bool levelsUp);
};
