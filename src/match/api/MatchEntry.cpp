#include "match/api/MatchEntry.h"

#include "core/Log.h"

namespace {

// Installed once at start-up, never reset between tests: like the component registry, it says
// what code the client has, not the state of a run.
MatchEntry::BotClient& InstalledBotClient() {
    static MatchEntry::BotClient botClient;
    return botClient;
}

}  // namespace

void MatchEntry::InstallBotClient(const BotClient& botClient) {
    InstalledBotClient() = botClient;
}

void MatchEntry::SetBotActive(bool active) {
    const BotClient& botClient = InstalledBotClient();
    if (!botClient.setActive) {
        core::Log::Warning("match", "MatchEntry: the client has no bot client");
        return;
    }
    botClient.setActive(active);
}

bool MatchEntry::IsBotActive() {
    const BotClient& botClient = InstalledBotClient();
    return botClient.isActive && botClient.isActive();
}
