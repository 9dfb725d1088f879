#pragma once

// The social screens laid out on a canvas of their own over the lobby, as a lobby scene would
// place them: the connection's owner, the team window (info, create, modify and search panels)
// under its router, the team chat with its list of rows, and the panel of the cards one may ask
// the team for. Objects are named so that a driver reaches them by path:
//
//   SocialScreens/Bar/Team, Search, Chat       open the team window, the search, the chat
//   SocialScreens/Team/UI/Info/Content/...      Name, Type, Description, Count, Join, Leave,
//                                               Modify, Message, Members
//   SocialScreens/Team/UI/Create/...            TeamName, Description, Type, PreviousType,
//                                               NextType, Confirm
//   SocialScreens/Team/UI/Modify/...            TeamName, Description, Type, NextType, Confirm
//   SocialScreens/Team/UI/Search/...            Name, Go, Results (rows show the team's name)
//   SocialScreens/Chat/Panel/...                TeamName, List, Input, Send, Request
//   SocialScreens/Request/...                   Cards (one tile "Card <id>" per card), Ask

#include "engine/GameObject.h"

namespace socialscreens {

constexpr const char* kRoot = "SocialScreens";

// Builds the screens once the lobby is shown; returns their root.
engine::GameObject* Build();

}  // namespace socialscreens
