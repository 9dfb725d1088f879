/*
 * Keeps round-limited actions as absolute end rounds rather than as counters, so a switch of turn
 * has nothing to decrement. AddActionRoundBased works out the end from currentRound,
 * GetRoundCounter subtracts currentRound again, and OnSwitchTurn, reached through the Messenger
 * subscription made in Start, moves currentRound on and ends what is due. The subscription lasts
 * until OnDestroy, and subscribed_ keeps both steps from running twice.
 */
#include "match/session/GoColliderIndexed.h"

#include <vector>

#include "app/bus/Messenger.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/session/MatchEvents.h"

void GoColliderIndexed::Register() {
    engine::ComponentRegistry::Register<GoColliderIndexed>("GoColliderIndexed");
}

void GoCIRoundBased::Start() {
    if (!subscribed_) {
        Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, this,
                               &GoCIRoundBased::OnSwitchTurnEvent);
        subscribed_ = true;
    }
}

void GoCIRoundBased::OnDestroy() {
    if (subscribed_) {
        Messenger::RemoveListener(MatchEvents::ON_SWITCH_TURN, this,
                                  &GoCIRoundBased::OnSwitchTurnEvent);
        subscribed_ = false;
    }
}

bool GoCIRoundBased::AddActionRoundBased(int32_t nbRound, const std::string& type,
                                         bool overrideAction) {
    const auto found = actionRoundBasedList.find(type);
    if (found != actionRoundBasedList.end() && !overrideAction) {
        return false;
    }
    // With currentRound 3 and nbRound 2 the stored end is 5: the counter reads 2 now, 1 in round
    // 4, and the switch to round 5 ends the action. An override replaces the old end and does not
    // add to it.
    actionRoundBasedList[type] = currentRound + nbRound;
    return true;
}

void GoCIRoundBased::RemoveActionRoundBased(const std::string& type) {
    actionRoundBasedList.erase(type);
}

int32_t GoCIRoundBased::GetRoundCounter(const std::string& type) const {
    const auto found = actionRoundBasedList.find(type);
    return found == actionRoundBasedList.end() ? 0 : found->second - currentRound;
}

void GoCIRoundBased::OnSwitchTurn(int32_t roundCounter) {
    // Set before the callbacks, so that a counter read inside OnEndActionRoundBased is already
    // measured from the new round.
    currentRound = roundCounter;
    // Noted first and removed after the walk, so that an override may read the table while it
    // is told about its own end.
    std::vector<std::string> ended;
    for (const auto& [type, endRound] : actionRoundBasedList) {
        // At or below, not equal, so an action still ends if its exact round was never announced.
        if (endRound <= roundCounter) {
            ended.push_back(type);
        }
    }
    for (const std::string& type : ended) {
        OnEndActionRoundBased(type);
    }
    for (const std::string& type : ended) {
        actionRoundBasedList.erase(type);
    }
}

void GoCIRoundBased::Register() {
    engine::ComponentRegistry::Register<GoCIRoundBased>("GoCIRoundBased").Base<GoColliderIndexed>();
}
