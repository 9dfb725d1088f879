#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"

class TutorialGame;
class TutorialStep;

// The set-up of a tutorial step's match scene, once per scene. A match scene's load is heard
// from the application's loader and from the scene manager alike; the set-up waits (at most
// ARENA_WAIT_FRAMES frames) for the arena to register its heroes, then the step listens to the
// scene's hub and `setUp` runs. A scene heard again once set up, or while its wait runs, is set
// up once.
class MatchSceneSetUp {
public:
    // Frames a loaded match scene is given to register its heroes before the set-up.
    static constexpr int ARENA_WAIT_FRAMES = 300;

    // The wait runs on `step`, which the hub then hears.
    MatchSceneSetUp(TutorialStep& step, std::function<void()> setUp);
    MatchSceneSetUp(const MatchSceneSetUp&) = delete;
    MatchSceneSetUp& operator=(const MatchSceneSetUp&) = delete;

    // A match scene has loaded.
    void Heard();
    // The wait under way, if any, stops.
    void Stop();
    // The current scene's hub counts as set up (a step that sets up at once in a running match).
    void MarkSetUp();
    // The next scene is set up even when its hub is the one set up last.
    void Forget() { setUpHub = {}; }
    bool IsSetUpForCurrentScene() const;

private:
    engine::Routine WaitForArenaThenSetUp();

    TutorialStep& step;
    std::function<void()> setUp;
    engine::Coroutine waiting;
    // The match hub the set-up last ran for.
    engine::Ref<TutorialGame> setUpHub;
};
