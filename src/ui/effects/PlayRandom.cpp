/*
 * Alternates on one flag between restarting the entered state at a random time and letting the
 * next entry pass.
 */
#include "ui/effects/PlayRandom.h"

#include "core/Random.h"
#include "engine/anim/Animator.h"

void PlayRandom::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                              int32_t layerIndex) {
    if (randomized) {
        randomized = false;
        return;
    }
    animator.Play(state.fullPath, layerIndex, core::Random::Visual().Range(0.0f, 1.0f));
    // Set after Play, so the re-entry has to arrive once this call has returned: one raised inside
    // Play would still read false and play again.
    randomized = true;
}
