// Stand-ins for the hero's lifecycle operations (levels, display, death and respawn, turn
// hooks and buffs) until their own files give them: each does the least the rest of the hero
// relies on. Whoever brings one of these operations removes it from here.

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellBase.h"

// Keeps the hero's counters and label moving while many of the display and buff hooks have empty
// bodies. A death raises the tallies and sets the rounds to wait. The switch of turn runs through
// the base class, the alterations and the spell effects before the hit counters are cleared.
// Questions about spells go to the spell manager, with a neutral answer when there is none.
void HeroScript::LevelUpHero(int32_t _level, bool isFirst) {
    (void)isFirst;
    // A level of 0 becomes 1 and one past the maximum becomes the maximum; the label is written
    // afterwards, so it shows the level kept and not the one asked.
    level = std::clamp(_level, 1, GameConstants::NUMBER_LEVEL_UP_HEROES);
    RefreshLevelText();
}

void HeroScript::RefreshLevelText() {
    if (engine::Text* label = _textHeroLevel.get()) {
        label->SetText(std::to_string(level));
    }
}

void HeroScript::InitAnim() {}

void HeroScript::UpdateAnim() {}

void HeroScript::RefreshLocalScale(int32_t _necromencyStackCount) {
    (void)_necromencyStackCount;
}

// Reached from RefreshLifeBar, OnHpMaxAlteration and ShowDamage, so a body given here runs at
// nearly every change of life.
void HeroScript::RefreshDisplayInfos() {}

void HeroScript::BuildLifeBarSegments() {}

void HeroScript::UpdateDisplay(float dt) {
    (void)dt;
}

void HeroScript::OnDeath(HeroScript* _srcHero) {
    ++death;
    if (_srcHero != nullptr) {
        ++_srcHero->kill;
    }
    // Puts at least one round of death on the hero but keeps a longer wait already set: 0 becomes
    // 1, 3 stays 3.
    deadNbRound = std::max(deadNbRound, 1);
}

void HeroScript::DecrementDeath(bool _isDecrementingByUsingResurrectPoint) {
    (void)_isDecrementingByUsingResurrectPoint;
    if (deadNbRound > 0) {
        --deadNbRound;
    }
}

void HeroScript::LaunchRecall(float _timerRecall) {
    timerRecall = _timerRecall;
}

void HeroScript::CancelRecall() {
    timerRecall = -1.0f;
}

void HeroScript::OnSwitchTurn(int32_t roundCounter) {
    GoCIRoundBased::OnSwitchTurn(roundCounter);
    heroAlterationMgr.OnSwitchTurn(roundCounter);
    spellEffectMgr.OnSwitchTurn(roundCounter);
    bounceCount = 0;
    nextHitCriticalMultiplier = 0;
}

void HeroScript::OnBeginTurn() {
    if (engine::Image* mark = targetImage.get()) {
        mark->gameObject()->SetActive(false);
    }
}

void HeroScript::ResetSpells() {
    if (HeroSpellsManager* spells = GetSpellMgr()) {
        spells->ResetSpells();
    }
}

int32_t HeroScript::get_hasSpellInProgress() const {
    const HeroSpellsManager* spells = GetSpellMgr();
    // Without a spell manager the answer is -1, not 0.
    return spells != nullptr ? spells->HasSpellInProgress() : -1;
}

bool HeroScript::get_hasSpellActive() const {
    const HeroSpellsManager* spells = GetSpellMgr();
    return spells != nullptr && spells->HasSpellActive();
}

void HeroScript::HideStats() {}

void HeroScript::ShowStats() {}

void HeroScript::Popup_Stats(const std::string& _statCategory, bool _isBonus, bool _remove) {
    (void)_statCategory;
    (void)_isBonus;
    (void)_remove;
}

void HeroScript::NeutralTowerTransformation() {}

void HeroScript::NeutralTowerTransformation_Cancellation() {}

void HeroScript::Portal_BuffRegen_Added() {}

void HeroScript::Jungle_RetaliationBuff_Added() {}

void HeroScript::Jungle_DotBuff_Added() {}

void HeroScript::Jungle_AttackRangeBuff_Added() {}

void HeroScript::Portal_BuffLifeSteal_Added() {}

void HeroScript::Map_Buff_Removed() {}

void HeroScript::ShowAddAlterationBreakQTE() {}

void HeroScript::ShowRemoveAlterationBreakQTE() {}
