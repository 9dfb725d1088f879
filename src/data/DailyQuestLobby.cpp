/*
 * Keeps the current lobby in one shared slot, which owns it until another value replaces it.
 */
#include "data/DailyQuestLobby.h"

#include <utility>

#include "core/InstalledSlot.h"

DailyQuestLobby* DailyQuestLobby::Current() {
    return core::OwnedSlot<DailyQuestLobby>("DailyQuestLobby").get();
}

void DailyQuestLobby::SetCurrent(std::shared_ptr<DailyQuestLobby> lobby) {
    core::OwnedSlot<DailyQuestLobby>("DailyQuestLobby") = std::move(lobby);
}
