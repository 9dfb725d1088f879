#pragma once

#include <cstdint>

#include "core/Reflectable.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code attached to an animator state by data. Register the class with core::Reflect (with a
// factory and the members data may set); each Animator makes its own instance per state:
//
//   core::Reflect::Register<PlayRandom>("PlayRandom").Member("randomized",
//   &PlayRandom::randomized);
//
// Enter runs when the state starts (at the start of a cross-fade into it), Exit when it ends
// (at the end of a cross-fade out of it), Update on every animator step while it plays.
class StateMachineBehaviour : public core::Reflectable {
public:
    ~StateMachineBehaviour() override = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state,
                              int32_t layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state,
                               int32_t layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state,
                             int32_t layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
};

}  // namespace engine
