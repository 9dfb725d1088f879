#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Behaviour.h"

// Every arena object that a move record names: the record carries its index, a small integer
// given by the synchroniser at match set-up (its place in the synchronised object list).
class GoColliderIndexed : public engine::Behaviour {
public:
    // -1 until the synchroniser numbers the object.
    int32_t index = -1;

    void SetIndex(int32_t value) { index = value; }
    int32_t GetIndex() const { return index; }

    static void Register();
};

// An indexed object with actions that last a number of rounds. Each action type (a text the
// derived class chooses) maps to the round at which it ends; the switch of turn that announces
// that round ends it.
class GoCIRoundBased : public GoColliderIndexed {
public:
    int32_t currentRound = 1;
    // Ordered by type, so that several actions ending together end in a fixed order.
    std::map<std::string, int32_t> actionRoundBasedList;

    // Subscribes OnSwitchTurn to "ON_SWITCH_TURN". Overrides call this first.
    void Start() override;
    // Unsubscribes, so that the bus never calls a destroyed object.
    void OnDestroy() override;

    // False (and nothing changes) when the type is scheduled and overrideAction is false;
    // otherwise the type ends at currentRound + nbRound.
    bool AddActionRoundBased(int32_t nbRound, const std::string& type, bool overrideAction);
    void RemoveActionRoundBased(const std::string& type);
    // Rounds left for the type (its end round minus currentRound); 0 when absent.
    int32_t GetRoundCounter(const std::string& type) const;

    // Stores the round, ends every action whose end round is at or below it (each one's
    // OnEndActionRoundBased once), then removes them. Overrides call this.
    virtual void OnSwitchTurn(int32_t roundCounter);
    virtual void OnEndActionRoundBased(const std::string& type) { (void)type; }

    static void Register();

private:
    void OnSwitchTurnEvent(int roundCounter) { OnSwitchTurn(roundCounter); }
    bool subscribed_ = false;
};
