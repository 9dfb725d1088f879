/*
 * Keeps one hub function for the whole program and calls it just while GameConstants::isTutorial
 * is set; otherwise, or with none installed, Raise answers null.
 */
#include "tutorial/api/TutorialLobbyHooks.h"

#include "match/api/GameConstants.h"

namespace {

TutorialLobbyHooks::Hub& Installed() {
    static TutorialLobbyHooks::Hub hub = nullptr;
    return hub;
}

}  // namespace

TutorialMainMenuListener* TutorialLobbyHooks::Raise() {
    const Hub hub = Installed();
    return GameConstants::isTutorial && hub != nullptr ? hub() : nullptr;
}

void TutorialLobbyHooks::SetHub(Hub hub) {
    Installed() = hub;
}
