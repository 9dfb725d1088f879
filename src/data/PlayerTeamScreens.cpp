#include "data/PlayerTeamScreens.h"

#include <utility>

#include "core/Installed.h"

PlayerTeamScreens* PlayerTeamScreens::Current() {
    return core::InstalledSlot<PlayerTeamScreens>("PlayerTeamScreens").get();
}

void PlayerTeamScreens::SetCurrent(std::shared_ptr<PlayerTeamScreens> screens) {
    core::InstalledSlot<PlayerTeamScreens>("PlayerTeamScreens") = std::move(screens);
}
