// Stand-ins for the hero's vision, stored knock-back and shock-wave operations until their own
// files give them: each does the least the rest of the hero relies on. Whoever brings one of
// these operations removes it from here.

#include "match/heroes/HeroScript.h"

bool HeroScript::isVisibleByOpponent() const {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL ||
           v_NumberOfColliders > 0;
}

bool HeroScript::CheckVisivility() const {
    return opponentVisible;
}

void HeroScript::CheckVisibility(bool isReplayRefresh) {
    (void)isReplayRefresh;
}

void HeroScript::set_OpponentVisibility(bool _isVisibleByOpponent, bool isReplayRefresh) {
    (void)isReplayRefresh;
    if (GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL) {
        return;
    }
    opponentVisible = _isVisibleByOpponent;
}

void HeroScript::UpdateVisionCollisions() {}

void HeroScript::UpdateAllVisionCollisions() {}

void HeroScript::set_isInBush(bool value, Bush* _bush) {
    isInBush = value;
    // The bushes' component comes with the vision rules; only leaving one is known here.
    (void)_bush;
    bush.reset();
}

void HeroScript::FileAimingContact(const engine::Collision2D& collision) {
    (void)collision;
}

void HeroScript::StoreKnockBack(HeroScript* target, const engine::Collision2D& collision) {
    (void)target;
    (void)collision;
}

void HeroScript::LaunchShockWave(HeroScript* excluded, int32_t dmgValue, core::Vector2 direction,
                                 bool isReplay, bool isHeal) {
    (void)excluded;
    (void)dmgValue;
    (void)direction;
    (void)isReplay;
    (void)isHeal;
}
