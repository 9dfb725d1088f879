/*
 * Heard starts one waiting coroutine on the step, which polls each frame for the arena, registers
 * the step with the hub and runs the callback. The hub remembered in setUpHub tells a scene
 * already done from a new one.
 */
#include "match/tutorial/MatchSceneSetUp.h"

#include <utility>

#include "core/Log.h"
#include "match/control/PlayerControl.h"
#include "match/tutorial/TutorialGame.h"
#include "tutorial/TutorialStep.h"

namespace {

// The arena has registered its heroes (its first frame has run).
bool ArenaReady() {
    PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && !control->heroesIDsDict.empty() && TutorialGame::Hub() != nullptr;
}

}  // namespace

MatchSceneSetUp::MatchSceneSetUp(TutorialStep& step, std::function<void()> setUp)
    : step(step), setUp(std::move(setUp)) {}

void MatchSceneSetUp::Heard() {
    if (IsSetUpForCurrentScene() || waiting) {
        return;
    }
    waiting = step.StartCoroutine(WaitForArenaThenSetUp());
}

void MatchSceneSetUp::Stop() {
    if (waiting) {
        step.StopCoroutine(waiting);
    }
    waiting = {};
}

void MatchSceneSetUp::MarkSetUp() {
    setUpHub = TutorialGame::Hub();
}

bool MatchSceneSetUp::IsSetUpForCurrentScene() const {
    // The null test keeps a missing hub from matching an empty setUpHub.
    const TutorialGame* hub = TutorialGame::Hub();
    return hub != nullptr && hub == setUpHub.get();
}

engine::Routine MatchSceneSetUp::WaitForArenaThenSetUp() {
    for (int frame = 0; frame < ARENA_WAIT_FRAMES && !ArenaReady(); ++frame) {
        co_await engine::NextFrame();
    }
    // Cleared on each way out, so a later Heard can start a new wait after a timeout.
    waiting = {};
    if (!ArenaReady()) {
        core::Log::Warning("tutorial", "the match scene has no arena to set up");
        co_return;
    }
    // MarkSetUp may have been called during the wait.
    if (IsSetUpForCurrentScene()) {
        co_return;
    }
    TutorialGame::Hub()->RegisterListener(&step);
    // Marked first, so a Heard from inside setUp returns at once.
    MarkSetUp();
    if (setUp) {
        setUp();
    }
}
