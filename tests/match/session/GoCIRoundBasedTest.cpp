/*
 * Checks the table of round-based actions a component keeps, in which a type maps to the round
 * where it ends. A recording subclass sits on a fresh object; the tests fill its table, then call
 * the switch handler directly or broadcast the switch of turn. The broadcast way needs one frame
 * first, as the component listens only once it has started.
 */
#include "match/session/GoColliderIndexed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "engine/GameObject.h"
#include "match/session/MatchEvents.h"
#include "support/EngineFixture.h"

namespace {

// Notes each ended action and what the table held while it was told.
class RecordingRoundBased : public GoCIRoundBased {
public:
    void OnEndActionRoundBased(const std::string& type) override {
        ended.push_back(type);
        // Read inside the callback, so an entry erased during the walk would show here as a
        // smaller size.
        sizeWhenTold.push_back(actionRoundBasedList.size());
    }
    std::vector<std::string> ended;
    std::vector<size_t> sizeWhenTold;
};

class GoCIRoundBasedTest : public testsupport::EngineFixture {
protected:
    RecordingRoundBased* Make() {
        return engine::GameObject::Create("Camp")->AddComponent<RecordingRoundBased>();
    }
};

TEST_F(GoCIRoundBasedTest, AnIndexNeverGivenStaysMinusOne) {
    auto* plain = engine::GameObject::Create("Wall")->AddComponent<GoColliderIndexed>();
    EXPECT_EQ(plain->GetIndex(), -1);
    plain->SetIndex(7);
    EXPECT_EQ(plain->GetIndex(), 7);
    EXPECT_EQ(Make()->currentRound, 1);
}

TEST_F(GoCIRoundBasedTest, AddingAnExistingTypeNeedsTheOverride) {
    RecordingRoundBased* camp = Make();
    EXPECT_TRUE(camp->AddActionRoundBased(3, "reactivate", false));
    // Moved by hand so that a refused add can be told from an accepted one: the old end leaves 4 -
    // 2 = 2 rounds, a new one would leave 5.
    camp->currentRound = 2;
    EXPECT_FALSE(camp->AddActionRoundBased(5, "reactivate", false));
    EXPECT_EQ(camp->GetRoundCounter("reactivate"), 2);  // ends at 1 + 3, still
    EXPECT_TRUE(camp->AddActionRoundBased(5, "reactivate", true));
    // The new end counts from the current round, 2 + 5 = 7, and replaces the old end of 4.
    EXPECT_EQ(camp->actionRoundBasedList.at("reactivate"), 7);
    EXPECT_EQ(camp->GetRoundCounter("reactivate"), 5);
}

TEST_F(GoCIRoundBasedTest, ActionsEndAtTheSwitchThatAnnouncesTheirRoundAndCountDown) {
    RecordingRoundBased* camp = Make();
    // Ends at round 1 + 0 = 1, already passed when round 2 is announced, so an end that is behind
    // counts as due too. The next one ends at 1 + 2 = 3.
    camp->AddActionRoundBased(0, "now", false);
    camp->AddActionRoundBased(2, "later", false);
    Frames(1);  // starts: listens to the switch of turn

    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 2);
    EXPECT_EQ(camp->ended, std::vector<std::string>{"now"});
    EXPECT_EQ(camp->GetRoundCounter("later"), 1);
    EXPECT_EQ(camp->GetRoundCounter("now"), 0);  // just ended: absent

    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 3);
    EXPECT_EQ(camp->ended, (std::vector<std::string>{"now", "later"}));
    EXPECT_TRUE(camp->actionRoundBasedList.empty());
}

TEST_F(GoCIRoundBasedTest, SeveralActionsEndingTogetherAreEachToldOnceAndRemovedAfterTheWalk) {
    RecordingRoundBased* camp = Make();
    camp->AddActionRoundBased(1, "b", false);
    camp->AddActionRoundBased(1, "a", false);
    camp->AddActionRoundBased(4, "c", false);
    camp->OnSwitchTurn(2);
    // Told in the order of their names, although "b" was added first.
    EXPECT_EQ(camp->ended, (std::vector<std::string>{"a", "b"}));
    // The table was whole while each was told.
    EXPECT_EQ(camp->sizeWhenTold, (std::vector<size_t>{3, 3}));
    EXPECT_EQ(camp->actionRoundBasedList.size(), 1u);
    EXPECT_EQ(camp->currentRound, 2);
}

TEST_F(GoCIRoundBasedTest, ADestroyedObjectNoLongerHearsTheSwitch) {
    RecordingRoundBased* camp = Make();
    camp->AddActionRoundBased(0, "now", false);
    // Without this frame nothing would be listening yet, and the broadcast would prove nothing
    // about the destruction.
    Frames(1);
    engine::DestroyImmediate(camp->gameObject());
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, 2);  // no call into freed memory
    SUCCEED();
}

}  // namespace
