#include "lobby/api/LobbySocial.h"

#include <utility>

#include "core/Installed.h"

LobbySocial* LobbySocial::Current() {
    return core::InstalledSlot<LobbySocial>("LobbySocial").get();
}

void LobbySocial::SetCurrent(std::shared_ptr<LobbySocial> social) {
    core::InstalledSlot<LobbySocial>("LobbySocial") = std::move(social);
}
