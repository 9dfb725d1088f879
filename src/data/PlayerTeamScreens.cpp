/*
 * Holds the installed screens object in one named slot that owns it; Current lends a plain pointer
 * without sharing ownership.
 */
#include "data/PlayerTeamScreens.h"

#include <utility>

#include "core/InstalledSlot.h"

PlayerTeamScreens* PlayerTeamScreens::Current() {
    return core::OwnedSlot<PlayerTeamScreens>("PlayerTeamScreens").get();
}

void PlayerTeamScreens::SetCurrent(std::shared_ptr<PlayerTeamScreens> screens) {
    core::OwnedSlot<PlayerTeamScreens>("PlayerTeamScreens") = std::move(screens);
}
