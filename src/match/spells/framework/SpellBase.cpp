#include "match/spells/framework/SpellBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"

bool SpellBase::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                    GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    (void)heroHit;
    (void)obstacleHit;
    (void)jungleHit;
    (void)bushHit;
    return false;
}

void SpellBase::ShowQTE(HeroScript* target) {
    (void)target;
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->isBeginningTurn) {
        return;
    }
    control->SetCurrentSpell(this);
}

void SpellBase::HideQTE(bool forceHide) {
    (void)forceHide;
    if (engine::GameObject* circle = prefGlowingQTE.get()) {
        circle->SetActive(false);
    }
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    if (control->GetCurrentSpell() == this) {
        control->SetCurrentSpell(nullptr);
    }
    control->CheckAllHeroesInactive("SpellBase - HideQTE", false);
}

void SpellBase::OnExecution(GoColliderIndexed* target, const SpellArgs* spellArgs) {
    HideQTE(false);
    isActivated = true;
    OnEffect(target, spellArgs);
}

void SpellBase::ReleaseQTEFeeback() {
    if (engine::GameObject* circle = prefGlowingQTE.get()) {
        circle->SetActive(false);
    }
    timerScaleEffect = 0.0f;
}

void SpellBase::Register() {
    engine::ComponentRegistry::Register<SpellBase>("SpellBase")
        .Member("id", &SpellBase::id)
        .Member("heroOwner", &SpellBase::heroOwner)
        .Member("prefGlowingQTE", &SpellBase::prefGlowingQTE);
}

void HeroSpellsManager::OnSelect() {
    for (SpellBase* spell : Spells()) {
        spell->OnSelect();
    }
}

void HeroSpellsManager::OnDeselect() {
    for (SpellBase* spell : Spells()) {
        spell->OnDeselect();
    }
}

SpellBase* HeroSpellsManager::GetSpellByID(int32_t spellID) const {
    for (SpellBase* spell : Spells()) {
        if (spell->id == spellID) {
            return spell;
        }
    }
    return nullptr;
}

std::vector<SpellBase*> HeroSpellsManager::Spells() const {
    return gameObject()->GetComponentsInChildren<SpellBase>(true);
}

void HeroSpellsManager::OnCollideLevelSpike(LevelSpikeOnGround* levelSpike) {
    for (SpellBase* spell : Spells()) {
        spell->OnCollideLevelSpike(levelSpike);
    }
}

void HeroSpellsManager::Register() {
    engine::ComponentRegistry::Register<HeroSpellsManager>("HeroSpellsManager");
}
