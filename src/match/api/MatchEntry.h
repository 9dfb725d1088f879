#pragma once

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

    static void InstallBotClient(const BotClient& botClient);

    // Turns the bot client on or off; without an installed bot client it logs a warning.
    static void SetBotActive(bool active);
    // False without an installed bot client.
    static bool IsBotActive();
};

// Registers every match component, spell, item and power with the engine (the match's one
// registration list).
void RegisterMatchComponents();
