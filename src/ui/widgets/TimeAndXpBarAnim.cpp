/*
 * When the animator leaves the state this behaviour is attached to, the scene is searched for the
 * turn manager and its InitPartTwo is called. If none is found, a warning is logged and the
 * start-up goes no further from here.
 */
#include "ui/widgets/TimeAndXpBarAnim.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Object.h"

void TimeAndXpBarAnim::OnStateExit(engine::Animator& animator,
                                   const engine::AnimatorStateInfo& state, int32_t layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
    IMatchStartPartTwo* roundManager = engine::FindObjectOfType<IMatchStartPartTwo>();
    if (roundManager == nullptr) {
        core::Log::Warning("ui",
                           "TimeAndXpBarAnim: no turn manager in the scene to start the match");
        return;
    }
    roundManager->InitPartTwo();
}

void TimeAndXpBarAnim::Register() {
    core::Reflect::Register<TimeAndXpBarAnim>("TimeAndXpBarAnim");
}
