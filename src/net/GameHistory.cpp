/*
 * Turns reply tables into GameHistory records and picks the wording and colour of a result.
 * ReadList calls Read for each entry; ResultText and ResultColors::Of apply the same test to the
 * two win texts, so they must change together or a label and its colour will disagree.
 */
#include "net/GameHistory.h"

#include "app/texts/TextManager.h"
#include "core/Clock.h"
#include "net/ReplyRead.h"

GameHistory GameHistory::Read(const core::Value& value) {
    const core::Table& entry = reply::AsTable(value, "a games_history entry");
    GameHistory game;
    game.gameID = reply::Int64(entry, "id");
    game.gameType = reply::Text(entry, "type");
    const int64_t date = reply::Int64(entry, "date");
    const int64_t serverTime = reply::Int64(entry, "server_time");
    const double now = core::Clock::Current().Now();
    // Keeps the game's age rather than its raw time, so a wrong device clock does not distort it.
    // With date 1000, server_time 1600 and a device clock at 5000, the result is 4400: 600 seconds
    // ago on either clock.
    game.date = core::Date::FromUnixSeconds(static_cast<double>(date) +
                                            (now - static_cast<double>(serverTime)));
    game.pid1 = reply::Int64(entry, "pid1");
    game.nicknamePlayer1 = reply::Text(entry, "p1_nickname");
    game.winPlayer1 = reply::Text(entry, "p1_win");
    game.nicknamePlayer2 = reply::Text(entry, "p2_nickname");
    game.winPlayer2 = reply::Text(entry, "p2_win");
    game.condition = reply::Text(entry, "condition");
    game.canReplay = reply::Int32(entry, "can_replay") > 0;
    return game;
}

std::optional<std::vector<GameHistory>> GameHistory::ReadList(const core::Value& list) {
    if (!list.IsList()) {
        return std::nullopt;
    }
    std::vector<GameHistory> games;
    for (const core::Value& entry : *list.AsList()) {
        // One unreadable entry throws out of the loop and discards the whole list; an empty list
        // gives an empty vector, not nullopt.
        games.push_back(Read(entry));
    }
    return games;
}

std::string GameHistory::ResultText(const std::string& win, const std::string& otherWin) {
    if (win != "0") {
        return TextManager::Tr("GAME_HISTORY_WIN", "Win");
    }
    if (otherWin == "0") {
        return TextManager::Tr("GAME_HISTORY_DRAW", "Draw");
    }
    return TextManager::Tr("GAME_HISTORY_LOSE", "Lose");
}

const core::Color& GameHistory::ResultColors::Of(const std::string& won,
                                                 const std::string& otherWon) const {
    if (won != "0") {
        return win;
    }
    return otherWon == "0" ? draw : lose;
}
