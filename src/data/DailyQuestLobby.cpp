#include "data/DailyQuestLobby.h"

#include "core/Statics.h"

namespace {

std::shared_ptr<DailyQuestLobby>& Installed() {
    static std::shared_ptr<DailyQuestLobby> lobby;
    static const bool registered = [] {
        core::Statics::Register("DailyQuestLobby", [] { lobby.reset(); });
        return true;
    }();
    (void)registered;
    return lobby;
}

}  // namespace

DailyQuestLobby* DailyQuestLobby::Current() {
    return Installed().get();
}

void DailyQuestLobby::SetCurrent(std::shared_ptr<DailyQuestLobby> lobby) {
    Installed() = std::move(lobby);
}
