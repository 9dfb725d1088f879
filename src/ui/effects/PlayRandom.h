#pragma once

#include "engine/anim/StateMachineBehaviour.h"

// On an animator state: each entry plays the state again from a random normalised time, so
// that many objects running the same animation do not move in step. The re-entry this causes
// is let through once.
class PlayRandom : public engine::StateMachineBehaviour {
public:
    bool randomized = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int32_t layerIndex) override;
};
