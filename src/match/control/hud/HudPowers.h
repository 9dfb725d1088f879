#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/api/GameConstants.h"

// How long a deck power lasts, as its shop button shows it.
enum class GamePlayEntity_DurationType : int32_t {
    GPE_PERMANENT = 0,
    GPE_CONSUMABLE = 1,
    GPE_LIMITED_TIME = 2
};

// A deck power as the shop reads it; the powers' own class fills these.
class HudPower {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~HudPower() = default;
    // The duration value shown on the power's button (uses, or rounds).
    virtual int32_t Get_DurationMaxValue() const { return durationMaxValue; }

    PLAYER_ID owner = PLAYER_ID::NEUTRAL;
    int32_t clientID = -1;
    int32_t goldCost = 0;
    int32_t entityLevel = 1;
    std::string imageName;  // icon file name
    int32_t rarity = 0;
    GamePlayEntity_DurationType durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    int32_t durationMaxValue = 0;
};

// What the match HUD needs from the sides' deck powers: the available and pending lists, the
// activation of a bought power and the level-up notice. The powers install an implementation
// while a match runs; without one no side has a power and every notice goes nowhere
// (NoHudPowers). Every call is to be answered by the powers.
class HudPowers {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~HudPowers() = default;

    // The side's powers in the order they were built (not owned).
    virtual std::vector<HudPower*> AvailableEntities(PLAYER_ID owner) const = 0;
    // Outside a replay and outside the owner's turn, or in LOCAL mode, the power joins the
    // owner's pending list; otherwise it becomes active at once.
    virtual void ActivateEntity(PLAYER_ID owner, int32_t entityClientID, bool isReplay) = 0;
    virtual bool HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const = 0;
    // The owner's pending list: whether it holds the power, and taking a refunded one out
    // (false when it was not there).
    virtual bool IsPending(PLAYER_ID owner, const HudPower* power) const = 0;
    virtual bool RemovePending(PLAYER_ID owner, const HudPower* power) = 0;
    // A level of the side changed.
    virtual void OnLevelUp(PLAYER_ID side) = 0;
    // Plays the activation feedback of a power at the start of a turn.
    virtual void InitActivationFeedback(HudPower* power) = 0;

    // The installed powers, or a set with none (NoHudPowers).
    static HudPowers& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(HudPowers* powers);
    // The installed set, or null.
    static HudPowers* Installed();
};

// No side has a power and every notice goes nowhere: what Current() answers when nothing is
// installed.
class NoHudPowers : public HudPowers {
public:
    std::vector<HudPower*> AvailableEntities(PLAYER_ID owner) const override;
    void ActivateEntity(PLAYER_ID owner, int32_t entityClientID, bool isReplay) override;
    bool HasEntityActive_WithOwner(int32_t entityClientID, PLAYER_ID owner) const override;
    bool IsPending(PLAYER_ID owner, const HudPower* power) const override;
    bool RemovePending(PLAYER_ID owner, const HudPower* power) override;
    void OnLevelUp(PLAYER_ID side) override;
    void InitActivationFeedback(HudPower* power) override;
};
