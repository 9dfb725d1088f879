/*
 * Keeps the installed screens in one owning named slot: SetCurrent replaces them, Current lends a
 * raw pointer.
 */
#include "data/PlayerDataScreens.h"

#include <utility>

#include "core/InstalledSlot.h"

PlayerDataScreens* PlayerDataScreens::Current() {
    return core::OwnedSlot<PlayerDataScreens>("PlayerDataScreens").get();
}

void PlayerDataScreens::SetCurrent(std::shared_ptr<PlayerDataScreens> screens) {
    core::OwnedSlot<PlayerDataScreens>("PlayerDataScreens") = std::move(screens);
}
