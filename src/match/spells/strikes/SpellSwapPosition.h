#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

// Id 31 (automatic). The owner, launched in its own turn, hits an ally: both leave the physics,
// step a seventh of the way toward each other in 0.3 s, glide to the other's starting point in
// 0.2 s and return to the physics. Once per launch.
class SpellSwapPosition : public SpellBase {
public:
    SpellSwapPosition(int32_t _id, HeroScript* _heroOwner);

    bool canDoSwap = false;
    bool onSwapPosition = false;
    engine::Ref<engine::GameObject> target;
    core::Vector3 targetPosition;
    core::Vector3 intermediateTargetPosition;
    core::Vector3 ownerPosition;
    core::Vector3 intermediateOwnerPosition;
    float firstMoveTimer = 0.0f;
    float secondMoveTimer = 0.0f;
    float firstMoveDuration = 0.3f;
    float secondMoveDuration = 0.2f;
    engine::Ref<engine::GameObject> goSpellFeedback;

    void OnMove() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* _target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* _target, const RecordArgs* spellArgs) override;
    void OnUpdate() override;
    // A played-back visual is handed back at the next turn start, if nothing did it before.
    void OnBeginTurn() override;

    void SwapPosition_Feedback();
    void SwapPosition();
    void EndSpell();

private:
    bool MayTrigger() const;
    void ReleaseFeedback();
    // How long a visual shown from a record stays (a live swap lasts 0.5 s).
    static constexpr float kReplayFeedbackSeconds = 0.5f;
    static engine::Routine ReleaseReplayFeedbackAfter(engine::Ref<SpellSwapPosition> self,
                                                      float seconds,
                                                      engine::Ref<engine::GameObject> feedback);
};
