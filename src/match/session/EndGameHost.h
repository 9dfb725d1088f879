#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}

// What the end of the match asks of the floors above the session: the move recording stopped,
// the losing core brought down, the heroes' animations stopped, the base's surrender pop-up,
// the replay's controls and end panel, and the line-ups of the end screen. The match's hosts
// implement it (MatchEndGameHost).
class EndGameHost : public core::Installable<EndGameHost> {
public:
    static constexpr const char* kInstalledName = "end game host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    // One card of an end screen's line-up: a hero (its picture, tier and slot) or a deck card
    // (its picture, level and rarity).
    struct LineUpCard {
        bool hero = false;
        bool side1 = true;
        std::string imageName;
        int32_t level = 0;
        int32_t rarity = 0;
        int32_t uniqueID = 0;
    };

    virtual ~EndGameHost() = default;

    // The move being recorded, if any, goes out now (the reason is logged).
    virtual void StopMoveRecording(const std::string& reason) = 0;
    // The core on that base falls, unless it is down already or the base has none.
    virtual void BringCoreDown(engine::GameObject* base) = 0;
    // The heroes of a side play no animation.
    virtual void StopHeroAnimations(PLAYER_ID side) = 0;
    // The surrender pop-up of that base's core opens or closes.
    virtual void ToggleSurrenderPopup(engine::GameObject* base) = 0;
    // A replay: the confirmation to leave it; its controls off at its end; its speed back to
    // normal; its end panel.
    virtual void AskLeaveReplay() = 0;
    virtual void DisableReplayControls() = 0;
    virtual void CollapseReplaySpeed() = 0;
    virtual void ShowReplayEnd() = 0;
    // The end screen's line-ups: every hero in play (the ones the tutorial keeps out are not),
    // then each side's deck cards of the match (side 1's, then side 2's).
    virtual std::vector<LineUpCard> LineUps() const = 0;
};
