#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Callback.h"

namespace engine {
class Object;
}

// The match's front door for the rest of the game: what the shell, the lobby and the client's
// start-up may ask of the match without linking it. The match installs its entry points when its
// components are registered (RegisterMatchComponents); until then each one answers as if the
// client had no match code.
class MatchEntry {
public:
    // The unattended bot client (AI): its switch and its state.
    struct BotClient {
        void (*setActive)(bool active) = nullptr;
        bool (*isActive)() = nullptr;
    };

    // A whole match of two scripted players on one device, on the test arena, with no server.
    struct HeadlessMatchOptions {
        uint32_t seed = 1;
        // Game seconds after which a match that has not ended stops (a guard, not a rule).
        double maxGameSeconds = 3600.0;
        // Called after every frame (the caller's pacing and stop checks); return false to stop.
        std::function<bool()> afterFrame;
        // A local match: when set, both sides' move streams are written to this file as a
        // replay container once the match is over.
        std::string recordReplayTo;
        // A local match: the sides' heroes and powers are taken in turn from the released
        // heroes of the catalogue and the local match's powers, starting at a place the seed
        // gives, instead of the fixed rosters and deck.
        bool rotateRosters = false;
        // A replay: the container file to play back.
        std::string replayFrom;
        // A replay in a window: its end panel waits for the person ("Watch again" plays the
        // replay again, "Leave" ends the run); without it the run ends as the panel shows.
        bool personAnswersEnd = false;
        // A local match: the sides the computer player plays in place of the script.
        bool computerPlayer1 = false;
        bool computerPlayer2 = false;
        // An online match: the bot client searched it and its computer player plays the local
        // side (no script).
        bool botClient = false;
        // A local match: side 1 is left to the person at the window (neither the script nor
        // the computer player moves it).
        bool personPlayer1 = false;
        // A training match: the local side (2) is left to the person at the window instead of
        // the script.
        bool personLocalSide = false;
    };
    struct HeadlessMatchResult {
        bool ended = false;
        // "PLAYER_1 won (round limit)", "draw (round limit)", "PLAYER_2 won (core destroyed)".
        std::string outcome;
        int32_t rounds = 0;
        double gameSeconds = 0.0;
        // Not ended: why, when it is known ("certificate verification failed: ...").
        std::string stopReason;
    };
    using HeadlessMatch =
        HeadlessMatchResult (*)(const HeadlessMatchOptions& options,
                                const std::function<void(const std::string&)>& printLine);

    // The back key's screen stack, which the lobby owns; the match's menus push and pop their
    // closing functions on it.
    struct BackKeyStack {
        void (*add)(const core::Callback<>& backFunction) = nullptr;
        void (*removeLast)() = nullptr;
        void (*removeAllOf)(const void* target) = nullptr;
        // The scene's own action when both stacks are empty, while owner lives.
        void (*setSceneAction)(engine::Object* owner, const core::Callback<>& action) = nullptr;
    };

    static void InstallBotClient(const BotClient& botClient);
    static void InstallBackKeyStack(const BackKeyStack& stack);
    // Each does nothing without an installed stack. The stack pushes no function equal to its
    // top one; RemoveBackFunctionsOf drops every entry bound to the object.
    static void AddBackFunction(const core::Callback<>& backFunction);
    static void RemoveLastBackFunction();
    static void RemoveBackFunctionsOf(const void* target);
    // The match scene's back key with nothing stacked (the surrender pop-up, the replay's
    // leave confirmation), run while owner lives.
    static void SetSceneBackAction(engine::Object* owner, const core::Callback<>& action);
    static void InstallHeadlessMatch(HeadlessMatch play);
    // The same for a match against another client through the match server (the client logged
    // in first).
    static void InstallHeadlessOnlineMatch(HeadlessMatch play);
    static void InstallHeadlessReplay(HeadlessMatch play);
    // A training match against the computer through its own session (the client logged in
    // first): the computer player on side 1, the local side played by the script.
    static void InstallHeadlessTrainingMatch(HeadlessMatch play);

    // Turns the bot client on or off; without an installed bot client it logs a warning.
    static void SetBotActive(bool active);
    // False without an installed bot client.
    static bool IsBotActive();

    // Plays the match, handing each digest line ("turn ...") to printLine as it comes; none
    // without an installed match.
    static std::optional<HeadlessMatchResult> PlayHeadlessLocalMatch(
        const HeadlessMatchOptions& options,
        const std::function<void(const std::string&)>& printLine);
    static std::optional<HeadlessMatchResult> PlayHeadlessOnlineMatch(
        const HeadlessMatchOptions& options,
        const std::function<void(const std::string&)>& printLine);
    static std::optional<HeadlessMatchResult> PlayHeadlessTrainingMatch(
        const HeadlessMatchOptions& options,
        const std::function<void(const std::string&)>& printLine);
    // Plays the stored container of options.replayFrom back the same way (a digest line per
    // turn, the result); none without an installed match.
    static std::optional<HeadlessMatchResult> PlayHeadlessReplay(
        const HeadlessMatchOptions& options,
        const std::function<void(const std::string&)>& printLine);
};

// Registers every match component, spell, item and power with the engine (the match's one
// registration list).
void RegisterMatchComponents();
