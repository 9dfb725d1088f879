#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

// Id 19 (automatic). The owner wears a lucky or an unlucky clover face. Each time an enemy hero
// collides with it during the enemy's turn, the face is decided again by the two sides' match
// gold: lucky when the owner's side has more, unlucky otherwise (equal gold too). Turning lucky
// earns the owner's side gold; turning unlucky costs the owner life. The lucky day spell of the
// same hero reads the face.
class SpellTwoFace : public SpellBase {
public:
    // The side with more gold, or this when both have as much.
    static constexpr int32_t kEqualGold = 3;

    SpellTwoFace(int32_t _id, HeroScript* _heroOwner);

    bool isLuckyFace = true;
    engine::Ref<engine::GameObject> goFaceIndicator;
    bool isEndAnimReady = false;

    bool get_isLuckyFace() const { return isLuckyFace; }

    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;

    // 1 or 2: the side with more match gold on this client; 3 when equal.
    int32_t ComparePlayersGolds() const;
    void ChangeFace(bool _isLucky);
    // Loads the pictures of the current face on the hero again (its picture was replaced).
    void OnReplaceHeroSetImage();
    void CheckEndAnim();

private:
    void LoadFacePictures();
    static engine::Routine LauchEndFlipAnimation(engine::Ref<SpellTwoFace> self);
};
