#include "match/api/MatchEntry.h"

#include "core/Log.h"

namespace {

// Installed once at start-up, never reset between tests: like the component registry, it says
// what code the client has, not the state of a run.
MatchEntry::BotClient& InstalledBotClient() {
    static MatchEntry::BotClient botClient;
    return botClient;
}

MatchEntry::HeadlessMatch& InstalledHeadlessMatch() {
    static MatchEntry::HeadlessMatch play = nullptr;
    return play;
}

}  // namespace

void MatchEntry::InstallHeadlessMatch(HeadlessMatch play) {
    InstalledHeadlessMatch() = play;
}

std::optional<MatchEntry::HeadlessMatchResult> MatchEntry::PlayHeadlessLocalMatch(
    const HeadlessMatchOptions& options, const std::function<void(const std::string&)>& printLine) {
    const HeadlessMatch play = InstalledHeadlessMatch();
    if (play == nullptr) {
        core::Log::Warning("match", "MatchEntry: the client has no match");
        return std::nullopt;
    }
    return play(options, printLine);
}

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
