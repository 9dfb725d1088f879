#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Date.h"
#include "core/Value.h"

// One game of a history or of the featured games.
struct GameHistory {
    int64_t gameID = 0;
    std::string gameType;
    core::Date date;  // the server's time carried over to the device's clock
    int64_t pid1 = 0;
    std::string nicknamePlayer1;
    std::string winPlayer1;
    int64_t pid2 = 0;  // the server does not send it
    std::string nicknamePlayer2;
    std::string winPlayer2;
    std::string condition;
    bool canReplay = false;

    // One side's result as a player reads it: "Win", "Lose", or "Draw" when neither side won
    // (the server stores a draw as two losses). A "0" is a game not won.
    static std::string ResultText(const std::string& win, const std::string& otherWin);
    // The colour that result is written in: a draw in its own, neither a win's nor a loss's.
    struct ResultColors {
        core::Color win;
        core::Color lose;
        core::Color draw;
        const core::Color& Of(const std::string& win, const std::string& otherWin) const;
    };

    // One entry of "games_history"; throws ReplyError for a missing key or a bad number.
    static GameHistory Read(const core::Value& entry);
    // Null when the value is not a list.
    static std::optional<std::vector<GameHistory>> ReadList(const core::Value& list);
};
