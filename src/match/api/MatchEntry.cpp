/*
 * Lets the rest of the game start matches and switch the bot client through function pointers,
 * without linking the code behind them. Each slot is a function-local static returned by
 * reference: the Install functions assign through it, and the Play and bot functions read it
 * later. A slot starts out null, and a second install replaces the first.
 */
#include "match/api/MatchEntry.h"

#include <string>

#include "core/Log.h"

namespace {

// Installed once at start-up, never reset between tests: like the component registry, it says
// what code the client has, not the state of a run.
MatchEntry::BotClient& InstalledBotClient() {
    static MatchEntry::BotClient botClient;
    return botClient;
}

// The headless runs the match installs: a local match, an online one, a stored replay.
MatchEntry::HeadlessMatch& InstalledHeadlessMatch() {
    static MatchEntry::HeadlessMatch play = nullptr;
    return play;
}

MatchEntry::HeadlessMatch& InstalledHeadlessOnlineMatch() {
    static MatchEntry::HeadlessMatch play = nullptr;
    return play;
}

MatchEntry::HeadlessMatch& InstalledHeadlessTrainingMatch() {
    static MatchEntry::HeadlessMatch play = nullptr;
    return play;
}

MatchEntry::HeadlessMatch& InstalledHeadlessReplay() {
    static MatchEntry::HeadlessMatch play = nullptr;
    return play;
}

// An empty optional means that nothing was installed. A match that began but did not finish comes
// back as a result with ended false, so callers have to tell the two apart.
std::optional<MatchEntry::HeadlessMatchResult> PlayInstalled(
    MatchEntry::HeadlessMatch play, const char* missing,
    const MatchEntry::HeadlessMatchOptions& options,
    const std::function<void(const std::string&)>& printLine) {
    if (play == nullptr) {
        // The missing text completes the sentence: "online match" logs "MatchEntry: the client has
        // no online match".
        core::Log::Warning("match", std::string("MatchEntry: the client has no ") + missing);
        return std::nullopt;
    }
    return play(options, printLine);
}

}  // namespace

void MatchEntry::InstallHeadlessMatch(HeadlessMatch play) {
    InstalledHeadlessMatch() = play;
}

void MatchEntry::InstallHeadlessOnlineMatch(HeadlessMatch play) {
    InstalledHeadlessOnlineMatch() = play;
}

void MatchEntry::InstallHeadlessTrainingMatch(HeadlessMatch play) {
    InstalledHeadlessTrainingMatch() = play;
}

void MatchEntry::InstallHeadlessReplay(HeadlessMatch play) {
    InstalledHeadlessReplay() = play;
}

std::optional<MatchEntry::HeadlessMatchResult> MatchEntry::PlayHeadlessLocalMatch(
    const HeadlessMatchOptions& options, const std::function<void(const std::string&)>& printLine) {
    return PlayInstalled(InstalledHeadlessMatch(), "match", options, printLine);
}

std::optional<MatchEntry::HeadlessMatchResult> MatchEntry::PlayHeadlessOnlineMatch(
    const HeadlessMatchOptions& options, const std::function<void(const std::string&)>& printLine) {
    return PlayInstalled(InstalledHeadlessOnlineMatch(), "online match", options, printLine);
}

std::optional<MatchEntry::HeadlessMatchResult> MatchEntry::PlayHeadlessTrainingMatch(
    const HeadlessMatchOptions& options, const std::function<void(const std::string&)>& printLine) {
    return PlayInstalled(InstalledHeadlessTrainingMatch(), "training match", options, printLine);
}

std::optional<MatchEntry::HeadlessMatchResult> MatchEntry::PlayHeadlessReplay(
    const HeadlessMatchOptions& options, const std::function<void(const std::string&)>& printLine) {
    return PlayInstalled(InstalledHeadlessReplay(), "replay", options, printLine);
}

void MatchEntry::InstallBotClient(const BotClient& botClient) {
    InstalledBotClient() = botClient;
}

void MatchEntry::SetBotActive(bool active) {
    const BotClient& botClient = InstalledBotClient();
    // Tests setActive alone, so a BotClient installed with only isActive still ends in this
    // warning.
    if (!botClient.setActive) {
        core::Log::Warning("match", "MatchEntry: the client has no bot client");
        return;
    }
    botClient.setActive(active);
}

bool MatchEntry::IsBotActive() {
    const BotClient& botClient = InstalledBotClient();
    // The first test keeps a null pointer from being called. Unlike SetBotActive this logs
    // nothing, so it can be polled without a bot client.
    return botClient.isActive && botClient.isActive();
}
