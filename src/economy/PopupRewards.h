#pragma once

#include <string>
#include <vector>

#include "data/PlayerReward.h"
#include "ui/popups/PopupAlert.h"

// The rewards pop-up: a title, a message and the reward's amounts, one line per kind in the
// reward's order (score, gold, gems, experience).
class PopupRewards : public PopupAlert {
public:
    PlayerReward reward;
    std::vector<std::string> rewardLines;

    // The caller clears backgroundCanClose when a tap outside must not close it.
    static PopupRewards* Show(const std::string& title, const std::string& message,
                              const PlayerReward& reward, Action confirmCallback, bool force);
};
