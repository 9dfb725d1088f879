#include "data/PlayerDataScreens.h"

#include "core/Statics.h"

namespace {

std::shared_ptr<PlayerDataScreens>& Installed() {
    static std::shared_ptr<PlayerDataScreens> screens;
    static const bool registered = [] {
        core::Statics::Register("PlayerDataScreens", [] { screens.reset(); });
        return true;
    }();
    (void)registered;
    return screens;
}

}  // namespace

PlayerDataScreens* PlayerDataScreens::Current() {
    return Installed().get();
}

void PlayerDataScreens::SetCurrent(std::shared_ptr<PlayerDataScreens> screens) {
    Installed() = std::move(screens);
}
