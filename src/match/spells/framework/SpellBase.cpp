// The spell base: activation test, recording, finish and the plain hooks. The quick-time event
// itself is in SpellBaseQTE.cpp.
#include "match/spells/framework/SpellBase.h"

#include <string>
#include <utility>

#include "engine/Prelude.h"
#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/sync/Network_Synchronizator.h"

SpellBase::SpellBase(int32_t _id, HeroScript* _heroOwner) : id(_id), heroOwner(_heroOwner) {}

// The drain runs on the hero but works on this object's fields, so it must not outlive the spell.
SpellBase::~SpellBase() {
    if (HeroScript* owner = heroOwner.get()) {
        owner->StopCoroutine(drain_);
    }
}

// One event at a time: a current spell of any hero blocks this one, as does this spell's own image
// or activation. A hero in octopus form may activate only the octopus grip.
bool SpellBase::CanActivate() const {
    const HeroScript* owner = heroOwner.get();
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    if (owner == nullptr || control == nullptr || rounds == nullptr) {
        return false;
    }
    const bool octopusForm = owner->heroAlterationMgr.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
    return owner->playing && owner->isActivated && control->GetCurrentSpell() == nullptr &&
           rounds->TimerTurn > 0.0f && prefQTE.get() == nullptr &&
           (!octopusForm || id == HeroSpellsManager::SPELL_OCTOPUS_DEADLY_GRIP) && !isActivated;
}

// The base answer ignores what was hit and refuses only in octopus form.
bool SpellBase::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                    GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    (void)heroHit;
    (void)obstacleHit;
    (void)jungleHit;
    (void)bushHit;
    HeroScript* owner = heroOwner.get();
    return owner != nullptr && !owner->heroAlterationMgr.HasSpecialAlterationID(
                                   GameConstants::ALTERATION_TYPES::ALT_OCTOPUS);
}

void SpellBase::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    // The forced hide clears isActivated, so the flag is raised after it. The other order would
    // leave a cast spell looking inactive.
    HideQTE(true);
    isActivated = true;
    DispatchSpell(target, std::move(spellArgs));
}

void SpellBase::OnBeginTurn() {
    isActivated = false;
    qteWithoutImage = false;
    ReleaseQTEFeeback();
}

void SpellBase::OnDead() {
    HideQTE(true);
}

std::string SpellBase::SamplerLabel(int32_t spellID) {
    return "Spell : " + std::to_string(spellID);
}

void SpellBase::DispatchSpell(GoColliderIndexed* target, SpellArgs spellArgs) {
    // Raised before the sync test, so the spell counts as running even when nothing can be
    // recorded.
    isInProgress = true;
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    if (sync == nullptr) {
        return;
    }
    sync->Start_Sampler(SamplerLabel(id));
    // An empty map is no argument at all: the record then carries no argument object.
    RecordArgsRef args;
    if (spellArgs != nullptr) {
        args = std::move(spellArgs);
    }
    sync->AddSpellInfo_Sampler(heroOwner.get(), id, target, std::move(args));
}

void SpellBase::FinishSpell() {
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    const bool mayFinish =
        GameConstants::GAME_MODE_CURRENT != GameConstants::GAME_MODE::PVP ||
        (control != nullptr && rounds != nullptr && control->player_owner == rounds->player_turn);
    // The isInProgress test makes a second call harmless. In a PVP match on the client whose
    // player is not on turn, both flags stay as they are.
    if (!mayFinish || !isInProgress) {
        return;
    }
    // Both flags drop before the check, so it runs with this spell already over.
    isInProgress = false;
    isActivated = false;
    if (PlayerControl* c = PlayerControl::Instance()) {
        c->CheckAllHeroesInactive("FinishSpell", false);
    }
}

engine::Routine SpellBase::FinishSpellAfterDelay(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    // The owner is looked up again after the wait, because the hero may have gone meanwhile.
    if (HeroScript* owner = heroOwner.get()) {
        owner->set_isRespawningWithoutCollision(false);
    }
    FinishSpell();
}

// Clears flags only; pooled objects, the time scale and the current spell are left to HideQTE and
// ReleaseQTEFeeback.
void SpellBase::Reset() {
    isInProgress = false;
    isActivated = false;
    qteWithoutImage = false;
}
