#pragma once

#include <cstdint>

#include "engine/anim/StateMachineBehaviour.h"

// What the match's turn manager offers the HUD's opening animation: the second half of the
// match start-up (the turn-timer blocks and the first turn).
class IMatchStartPartTwo {
public:
    virtual ~IMatchStartPartTwo() = default;
    virtual void InitPartTwo() = 0;
};

// On the animator state of the HUD's opening animation: when the animator leaves that state,
// the match's turn manager (the scene component that implements IMatchStartPartTwo) goes on
// with the start-up.
class TimeAndXpBarAnim : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int32_t layerIndex) override;

    static void Register();
};
