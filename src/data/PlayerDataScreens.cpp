#include "data/PlayerDataScreens.h"

#include <utility>

#include "core/Installed.h"

PlayerDataScreens* PlayerDataScreens::Current() {
    return core::InstalledSlot<PlayerDataScreens>("PlayerDataScreens").get();
}

void PlayerDataScreens::SetCurrent(std::shared_ptr<PlayerDataScreens> screens) {
    core::InstalledSlot<PlayerDataScreens>("PlayerDataScreens") = std::move(screens);
}
