#pragma once

#include "tutorial/api/TutorialMainMenuListener.h"

// Where the lobby's screens report their events to the tutorial, which sits above them: the
// screens call Raise() and, when it answers, the event on what it gives. The tutorial installs
// its hub of the lobby scene (TutorialMainMenu) at the hub's creation; without it, or while no
// tutorial runs, no screen raises anything.
class TutorialLobbyHooks {
public:
    using Hub = TutorialMainMenuListener* (*)();

    // While the tutorial runs (GameConstants::isTutorial), the hub of the loaded lobby scene, or
    // null.
    static TutorialMainMenuListener* Raise();
    // The tutorial's hub of the loaded lobby scene (null: none).
    static void SetHub(Hub hub);
};
