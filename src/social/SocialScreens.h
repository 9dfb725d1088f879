#pragma once

// The lobby's social screens, built on the object that carries this component (a full-screen
// rectangle of the lobby's canvas, below the navigation bar in drawing order) when it wakes:
// the connection's owner, the social menu, the team window (info, create, modify and search
// panels), the top window (best teams and players), the team chat with its rows, the
// card-request panel, the inbox and the rows' action menu. The lobby's
// panel manager gets the card-request panel as its `requestSpellPanel`.
//
// The navigation bar's team tab calls "OpenTeamChat": the lobby's social panel with the chat
// as its view. From the chat, "Team", "Search", "Top" and "Inbox" open the social menu's own
// team panel, the search, the best teams and the inbox; "Ask" opens the card-request panel. The
// back key closes what was opened last, the chat last of all (back to the home screen).
//
// Objects are named so that a driver reaches them by path below this object:
//
//   Team/UI/Tabs/MyTeam, Search                 the team window's two entries
//   Team/UI/Info/Content/...                    Name, Type, Description, Count, Join, Leave,
//                                               Modify, Message, Members
//   Team/UI/Create/...                          TeamName, Description, Type, PreviousType,
//                                               NextType, Confirm
//   Team/UI/Modify/...                          TeamName, Description, Type, NextType, Confirm
//   Team/UI/Search/...                          Name, Go, Results (rows show the team's name)
//   Top/UI/Tabs/TopTeams, TopPlayers           the top window's two entries
//   Top/UI/Teams/List, Top/UI/Players/List      the leaderboards
//   Chat/Panel/...                              TeamName, Team, Search, Top, Inbox, List,
//                                               Input, Send, Request
//   Request/...                                 Cards (one tile "Card <id>" per card), Ask
//   Inbox/Window/...                            List, Empty

#include <cstdint>

#include "engine/Behaviour.h"

class SocialScreens : public engine::Behaviour {
public:
    void Awake() override;

    // The lobby's social panel, its chat shown; from one of the social menu's windows, back
    // to the chat.
    void OpenTeamChat();
    // The lobby's social panel on the players' or the teams' leaderboard (the home screen's
    // top-player and top-team buttons).
    void OpenTopPlayers();
    void OpenTopTeams();

    static void Register();
    const engine::MethodTable& Methods() const override;

private:
    void OpenTop(int32_t panel);

    bool built_ = false;
};
