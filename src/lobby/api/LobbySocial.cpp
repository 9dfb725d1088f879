/*
 * Both functions use one named slot, which owns the object; Current() only lends a raw pointer.
 */
#include "lobby/api/LobbySocial.h"

#include <utility>

#include "core/InstalledSlot.h"

LobbySocial* LobbySocial::Current() {
    return core::OwnedSlot<LobbySocial>("LobbySocial").get();
}

void LobbySocial::SetCurrent(std::shared_ptr<LobbySocial> social) {
    core::OwnedSlot<LobbySocial>("LobbySocial") = std::move(social);
}
