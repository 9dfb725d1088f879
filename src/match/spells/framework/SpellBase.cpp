#include "match/spells/framework/SpellBase.h"

#include <algorithm>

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

SpellBase* HeroSpellsManager::GetSpellByIndex(int32_t index) const {
    const std::vector<SpellBase*> spells = Spells();
    if (index < 0 || static_cast<size_t>(index) >= spells.size()) {
        return nullptr;
    }
    return spells[static_cast<size_t>(index)];
}

void HeroSpellsManager::AddSpell(int32_t spellID, HeroScript* heroOwner) {
    if (spellID < 0 || spellID > kMaxSpellID || HasSpell(spellID)) {
        return;
    }
    spellIDs_.push_back(spellID);
    if (SpellBase* spell = GetSpellByID(spellID)) {
        spell->heroOwner = heroOwner;
    }
}

void HeroSpellsManager::RemoveSpell(int32_t spellID) {
    std::erase(spellIDs_, spellID);
}

bool HeroSpellsManager::HasSpell(int32_t spellID) const {
    return std::find(spellIDs_.begin(), spellIDs_.end(), spellID) != spellIDs_.end() ||
           GetSpellByID(spellID) != nullptr;
}

void HeroSpellsManager::ResetSpells() {
    for (SpellBase* spell : Spells()) {
        spell->ResetSpell();
    }
}

int32_t HeroSpellsManager::HasSpellInProgress() const {
    for (SpellBase* spell : Spells()) {
        if (spell->IsInProgress()) {
            return spell->id;
        }
    }
    return -1;
}

bool HeroSpellsManager::HasSpellActive() const {
    for (SpellBase* spell : Spells()) {
        if (spell->IsInProgress() || spell->isActivated) {
            return true;
        }
    }
    return false;
}

void HeroSpellsManager::ExecuteSpell(int32_t spellID, GoColliderIndexed* goTarget,
                                     const RecordArgs* spellArgs) {
    if (SpellBase* spell = GetSpellByID(spellID)) {
        spell->OnExecution(goTarget, spellArgs);
    }
}

void HeroSpellsManager::OnCollide(const engine::Collision2D& collision, bool breakQTE) {
    for (SpellBase* spell : Spells()) {
        spell->OnCollide(collision, breakQTE);
    }
}

void HeroSpellsManager::OnMove() {
    for (SpellBase* spell : Spells()) {
        spell->OnMove();
    }
}

void HeroSpellsManager::OnMovement(core::Vector2 previousPosition, core::Vector2 currentPosition) {
    for (SpellBase* spell : Spells()) {
        spell->OnMovement(previousPosition, currentPosition);
    }
}

void HeroSpellsManager::OnEndMove() {
    for (SpellBase* spell : Spells()) {
        spell->OnEndMove();
    }
}

void HeroSpellsManager::OnUpdate() {
    for (SpellBase* spell : Spells()) {
        spell->OnUpdate();
    }
}

void HeroSpellsManager::OnHeroReceivedDamage(HeroScript* srcHero, int32_t damageReceived) {
    for (SpellBase* spell : Spells()) {
        spell->OnHeroReceivedDamage(srcHero, damageReceived);
    }
}

void HeroSpellsManager::OnDead() {
    for (SpellBase* spell : Spells()) {
        spell->OnDead();
    }
}

void HeroSpellsManager::OnBeginTurn() {
    for (SpellBase* spell : Spells()) {
        spell->OnBeginTurn();
    }
}

void HeroSpellsManager::OnHeroRefreshColliderRadius(float newColliderRadius) {
    for (SpellBase* spell : Spells()) {
        spell->OnHeroRefreshColliderRadius(newColliderRadius);
    }
}

void HeroSpellsManager::OnOctopusRemove(HeroScript* srcHero) {
    for (SpellBase* spell : Spells()) {
        spell->OnOctopusRemove(srcHero);
    }
}
