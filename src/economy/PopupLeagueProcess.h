#pragma once

#include <cstdint>
#include <string>

#include "core/Value.h"
#include "ui/popups/PopupAlert.h"

// The league pop-up: the report's message, the league it names and, for an end of season, the
// reward. The action given to Show runs once, whichever way the player closes the pop-up.
class PopupLeagueProcess : public PopupAlert {
public:
    // The report as shown: "sound", "msg", "league" and "endSeason" are read.
    core::TablePtr datas;
    std::string leagueName;
    std::string leagueImage;  // picture in the category "league"; empty for an unknown league
    // The end-of-season reward: "soft", "hard" or "chest" (empty for none) and its value (an
    // amount, or the chest type).
    std::string rewardType;
    int32_t rewardValue = 0;

    // Plays "sound", shows "msg", the league's name and picture and the reward; confirmCallback
    // becomes the close action. A report that is not a table shows an empty pop-up.
    static PopupLeagueProcess* Show(const core::Value& datas, Action confirmCallback, bool force);

private:
    void Fill(const core::TablePtr& report);
};
