// The shop panel and its deck-power buttons: placement, purchase and refund, pulses, labels.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/HudFixture.h"
#include "match/control/hud/ToolTips_Manager.h"
#include "match/session/Round_Manager.h"

namespace hudtest {
namespace {

using Duration = GamePlayEntity_DurationType;

// The arena is not started in SetUp, because the powers have to be registered first: StartArena
// hands them out to the buttons. A test therefore adds powers, starts the arena, sets turn and
// gold, and then taps through the UI driver or calls the shop directly.
class MatchShopTest : public HudFixture {
protected:
    // The child must exist under this name, since the result of Find is used without a null check.
    bool CheckMarkShown(int slot) const {
        return item(slot).transform()->Find("CheckMark")->gameObject()->activeSelf();
    }
    // Cost slots are 10, 20, 50 and 80.
    void AddLocalPowers() {
        // Costs 20 and 50 put these two on buttons 1 and 2; buttons 0 and 3 stay empty.
        mine20 = powers.Add(PLAYER_ID::PLAYER_1, 3, 20);
        mine50 = powers.Add(PLAYER_ID::PLAYER_1, 4, 50);
    }
    // Both stay null in a test that does not call AddLocalPowers.
    HudPower* mine20 = nullptr;
    HudPower* mine50 = nullptr;
};

TEST_F(MatchShopTest, PowersTakeTheFirstFreeButtonOfTheirCostSlotAndEmptySlotsShowThePlaceholder) {
    powers.Add(PLAYER_ID::PLAYER_1, 7, 20);
    powers.Add(PLAYER_ID::PLAYER_1, 8, 20);  // the slot is taken: not shown
    powers.Add(PLAYER_ID::PLAYER_1, 9, 50);
    powers.Add(PLAYER_ID::PLAYER_1, 11, 99);  // no slot costs 99: not shown
    powers.Add(PLAYER_ID::PLAYER_2, 12, 80);
    // The capture has to exist before StartArena, which is when the empty slots are logged.
    core::LogCapture log;
    StartArena();
    // Each empty own slot is logged by name; the opponent's are not.
    EXPECT_TRUE(log.Contains(core::LogLevel::Info, "^^^^^^^^^^^^^^^^^^^^     Item1"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Info, "^^^^^^^^^^^^^^^^^^^^     Item4"));
    EXPECT_FALSE(log.Contains("^^^^^^^^^^^^^^^^^^^^     Item2"));
    EXPECT_FALSE(log.Contains("OppItem"));
    // The index follows the cost: 20 is button 1, where power 7 came before 8, and 50 is button 2.
    // An id of -1 marks an empty button.
    const int32_t ids[4] = {-1, 7, 9, -1};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(item(slot).item_clientID, ids[slot]);
        EXPECT_EQ(item(slot).isBuyable, ids[slot] != -1);
        if (ids[slot] == -1) {
            EXPECT_EQ(item(slot).iconName, "placeholder_no_item");
            EXPECT_EQ(item(slot).item_cost, -1);
        }
    }
    // A direct click on an empty slot, as the computer player may make, buys nothing.
    GiveTurn(PLAYER_ID::PLAYER_2);
    // The cost of an empty slot is -1, which 5 gold would cover, so the refusal cannot rest on the
    // price. A purchase would show as 6 gold.
    SetGold(5);
    item(0).OnClick();
    EXPECT_EQ(Gold(), 5);
    EXPECT_FALSE(item(0).IsInActivationPending());
    // The opponent's row uses the same cost order, so a power of 80 lands at index 3, but its
    // buttons are for display and not for sale.
    EXPECT_EQ(shop().opponentItemsByCost[3]->item_clientID, 12);
    EXPECT_FALSE(shop().opponentItemsByCost[3]->isBuyable);
    EXPECT_EQ(shop().opponentItemsByCost[0]->item_clientID, -1);
}

TEST_F(MatchShopTest, ATapOutsideTheOwnTurnBuysAndASecondTapRefundsWithTheirGoldTexts) {
    AddLocalPowers();
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    OpenShop();
    // The first tap takes 20 of the 100 gold and leaves the power pending; the second finds it
    // pending and reverses both.
    ui.Press(Item(1));
    EXPECT_EQ(Gold(), 80);
    EXPECT_EQ(powers.Pending(PLAYER_ID::PLAYER_1), std::vector<HudPower*>{mine20});
    EXPECT_TRUE(item(1).IsInActivationPending());
    EXPECT_TRUE(CheckMarkShown(1));
    ui.Press(Item(1));
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(powers.Pending(PLAYER_ID::PLAYER_1).empty());
    EXPECT_FALSE(CheckMarkShown(1));
    // No time is advanced between the taps, so both texts are still there, in the order of the
    // taps.
    EXPECT_EQ(FeedbackTexts(), (std::vector<std::string>{"-20", "+20"}));
    // The gold texts rise for a second and go.
    Advance(1.1);
    EXPECT_TRUE(FeedbackTexts().empty());
}

// The gold expected after one and after two taps on the button of cost 20, starting from 100.
struct OwnTurnCase {
    GAME_MODE mode;
    int32_t goldAfterOneTap;
    int32_t goldAfterTwoTaps;
};

class MatchShopOwnTurnTest : public MatchShopTest,
                             public ::testing::WithParamInterface<OwnTurnCase> {};

TEST_P(MatchShopOwnTurnTest, ATapInTheOwnTurnBuysNothingOnlineButTogglesOnOneDevice) {
    const OwnTurnCase& c = GetParam();
    AddLocalPowers();
    // It costs the same as mine20, so both sides have a power for index 1, and the linked power
    // tells whose shop is on show.
    HudPower* theirs = powers.Add(PLAYER_ID::PLAYER_2, 13, 20);
    StartArena(c.mode);
    ASSERT_TRUE(control().IsPlayerTurn());
    SetGold(100);
    OpenShop();
    ui.Press(Item(1));
    EXPECT_EQ(Gold(), c.goldAfterOneTap);
    // The indicator marks an active power. The purchase made on one device is only pending, so it
    // stays off in both modes.
    EXPECT_FALSE(item(1).indicator->isOn());
    if (c.mode == GAME_MODE::LOCAL) {
        // On one device the shop of side 1's turn sells side 2's powers, for side 2.
        EXPECT_EQ(item(1).gEntityLinked, theirs);
        EXPECT_EQ(powers.Pending(PLAYER_ID::PLAYER_2), std::vector<HudPower*>{theirs});
    }
    ui.Press(Item(1));
    // Online the gold reads 100 after both taps; on one device it goes 100, 80, 100. In both modes
    // nothing is left pending.
    EXPECT_EQ(Gold(), c.goldAfterTwoTaps);
    EXPECT_TRUE(powers.Pending(PLAYER_ID::PLAYER_1).empty());
    EXPECT_TRUE(powers.Pending(PLAYER_ID::PLAYER_2).empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchShopOwnTurnTest,
                         ::testing::Values(OwnTurnCase{GAME_MODE::PVP, 100, 100},
                                           OwnTurnCase{GAME_MODE::LOCAL, 80, 100}));

TEST_F(MatchShopTest, AGoldCounterEqualToTheCostIsEnoughAndLessBuysNothing) {
    AddLocalPowers();
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    // With 49 gold the tap on the button of cost 50 is refused; with 50 it goes through and leaves
    // exactly 0.
    SetGold(49);
    OpenShop();
    ui.Press(Item(2));
    EXPECT_EQ(Gold(), 49);
    SetGold(50);
    ui.Press(Item(2));
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(item(2).IsInActivationPending());
}

TEST_F(MatchShopTest, AHeldPressShowsTheTooltipAndNeverBuys) {
    AddLocalPowers();
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    item(1).itemName = "Rampart";
    item(1).itemDesc = "Shields";
    OpenShop();
    // The press is split into down and up by hand, because time has to pass while the pointer is
    // held.
    const core::Vector2 at = ui.ScreenCenterOf(Item(1));
    ui.PointerDownAt(at);
    // A quarter of a second is enough for the hold to count. Gold and turn would both allow a
    // purchase, so the unchanged 100 at the end shows that the release was not taken as a tap.
    Advance(0.25);
    const ToolTips_Manager& tips = *ToolTips_Manager::instance;
    ASSERT_TRUE(tips.current);
    EXPECT_EQ(tips.current.get(), tips.toolTipItem->gameObject());
    EXPECT_EQ(tips.toolTipItem->TextName->text(), "Rampart");
    EXPECT_EQ(tips.toolTipItem->TextDesc->text(), "Shields");
    ui.PointerUpAt(at);
    // The tooltip is checked after one more frame, not directly on the release.
    ui.Frame();
    EXPECT_FALSE(tips.current);
    EXPECT_EQ(Gold(), 100);
    EXPECT_TRUE(powers.Pending(PLAYER_ID::PLAYER_1).empty());
}

TEST_F(MatchShopTest, DurationLabelsTellUsesAndRoundsBeforeAndDuringActivation) {
    struct Case {
        Duration type;
        int32_t max;
        bool active;
        int32_t round;
        const char* text;
    };
    // An active timed power names its last round, 7 + 2 = 9, while an inactive one gives its
    // length. A consumable changes from used/total to what is left, and a permanent power reads
    // the same either way.
    const Case cases[] = {
        {Duration::GPE_CONSUMABLE, 3, false, 7, "0/3"},
        {Duration::GPE_CONSUMABLE, 3, true, 7, "3 left"},
        {Duration::GPE_LIMITED_TIME, 2, false, 7, "2 round(s)"},
        {Duration::GPE_LIMITED_TIME, 2, true, 7, "End round 9"},
        {Duration::GPE_PERMANENT, 0, true, 7, "Permanent"},
        {Duration::GPE_PERMANENT, 0, false, 7, "Permanent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuItem_Item::DurationText(c.type, c.max, c.active, c.round), c.text);
    }
    // On the button, the round comes from the shop's turn counter.
    HudPower* timed = powers.Add(PLAYER_ID::PLAYER_1, 5, 80, Duration::GPE_LIMITED_TIME, 2);
    StartArena();
    shop().txtTurnCounter->SetText("7");
    auto label = [&] { return item(3).goDurationImage->GetComponent<engine::Text>()->text(); };
    // The label is refreshed by UpdateUI, so it is called again after the power turns active.
    item(3).UpdateUI();
    EXPECT_EQ(label(), "2 round(s)");
    powers.SetActive(timed, true);
    item(3).UpdateUI();
    EXPECT_EQ(label(), "End round 9");
    EXPECT_TRUE(item(3).indicator->isOn());
}

TEST_F(MatchShopTest, OnlyASlotHoldingAPowerPulsesAndTheShopButtonStopsWhenNothingPulses) {
    StartArena();  // no power at all: four empty slots
    GiveTurn(PLAYER_ID::PLAYER_2);
    // With 1000 gold the price is no reason for a button to stay still; only the missing powers
    // are.
    SetGold(1000);
    // The level-up button is switched off so that it does not count as something worth pulsing
    // for.
    levelUp().DesactivateButton(true);
    shop().SetButtonShopPulsing(true);
    // The shop button grows from 140 to 220 over 0.2 s, then shrinks back.
    auto size = [&] {
        return static_cast<engine::RectTransform*>(shop().buttonMenu->transform())->sizeDelta().x;
    };
    // At 0.1 s the size is halfway up, 140 + 80 / 2 = 180, and at 0.3 s it is halfway down, 180
    // again. The tolerance of 10 allows for the frame steps. At 0.45 s the cycle of 0.4 s is over
    // and the pulse has ended.
    Advance(0.1);
    EXPECT_NEAR(size(), 180.0f, 10.0f);
    Advance(0.2);
    EXPECT_NEAR(size(), 180.0f, 10.0f);
    Advance(0.15);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(item(slot).isPulsing) << slot;
    }
    EXPECT_FALSE(shop().isButtonShopPulsing);
}

TEST_F(MatchShopTest, AnAffordablePowerPulsesAndStartsTheShopPulseOnceUntilThePanelOpens) {
    AddLocalPowers();
    StartArena();
    // Exactly the cost of button 1, which is enough for a pulse.
    SetGold(20);
    GiveTurn(PLAYER_ID::PLAYER_2);
    Frames(2);
    EXPECT_TRUE(item(1).isPulsing);
    EXPECT_FALSE(item(2).isPulsing);  // 50 is more than the gold
    EXPECT_TRUE(shop().isButtonShopPulsing);
    OpenShop();
    EXPECT_FALSE(shop().isButtonShopPulsing);
    ui.Press(kShopButton);  // closing keeps the pulse off for the rest of the turn
    Frames(3);
    EXPECT_FALSE(shop().isButtonShopPulsing);
    // This flag holds the pulse back for the rest of the turn, although power 1 can still be
    // afforded.
    EXPECT_TRUE(shop().isButtonShopPulseAlreadyDoneForThisTurn);
}

TEST_F(MatchShopTest, ClosingThePanelOnTheOpponentsRowBringsTheOwnRowBack) {
    StartArena();
    OpenShop();
    // The switch button swaps the two rows, and its label names the row that is not on show. Both
    // have to go back when the panel closes, or the next opening would start on the enemy's row.
    ui.Press(std::string(kPanel) + "/Btn_SwitchPlayer");
    EXPECT_TRUE(ui.IsActive(std::string(kPanel) + "/OpponentItems"));
    EXPECT_FALSE(ui.IsActive(std::string(kPanel) + "/PlayerItems"));
    EXPECT_EQ(ui.TextOf(std::string(kPanel) + "/Btn_SwitchPlayer/Text"), "See your items");
    ui.Press(std::string(kPanel) + "/Btn_Close");
    EXPECT_FALSE(shop().IsSubMenuDisplayed());
    OpenShop();
    EXPECT_TRUE(ui.IsActive(std::string(kPanel) + "/PlayerItems"));
    EXPECT_EQ(ui.TextOf(std::string(kPanel) + "/Btn_SwitchPlayer/Text"), "See enemy items");
}

TEST_F(MatchShopTest, TheMatchTimeReadsMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 599 s is 9 x 60 + 59; one second more carries into the minutes. 3599 is the last value below
    // an hour.
    for (const Case& c : {Case{599, "09 : 59"}, Case{600, "10 : 00"}, Case{65, "01 : 05"},
                          Case{0, "00 : 00"}, Case{3599, "59 : 59"}}) {
        EXPECT_EQ(SubMenuPanel::FormatGameDuration(c.seconds), c.text);
    }
}

TEST_F(MatchShopTest, ActivationsMarkTheOwnButtonAndTheOpponentsAndEndsGreyThemAgain) {
    AddLocalPowers();
    HudPower* theirs = powers.Add(PLAYER_ID::PLAYER_2, 21, 50);
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    SetGold(100);
    OpenShop();
    ui.Press(Item(1));
    // The activation finds its button by the power's client id, 3 on button 1. It ends the pending
    // state and sets the flag that the feedback at the next own turn start relies on.
    shop().OnEntityActivation(PLAYER_ID::PLAYER_1, 3);
    EXPECT_FALSE(item(1).IsInActivationPending());
    EXPECT_FALSE(CheckMarkShown(1));
    EXPECT_TRUE(item(1).hasBeenActivatedThisTurn);
    MenuItem_Item& opponent = *shop().opponentItemsByCost[2];
    // An opponent's button keeps its power in a link of its own, apart from the gEntityLinked of
    // the own row.
    ASSERT_EQ(opponent.gEntityLinkedOnlyForOpponentItems, theirs);
    shop().OnEntityActivation(PLAYER_ID::PLAYER_2, 21);
    EXPECT_TRUE(opponent.indicator->isOn());
    EXPECT_FALSE(opponent.iconGrey);
    shop().OnEntityDesactivation(PLAYER_ID::PLAYER_2, 21);
    EXPECT_FALSE(opponent.indicator->isOn());
    EXPECT_TRUE(opponent.iconGrey);
}

TEST_F(MatchShopTest, AReplayNeitherOpensThePanelNorMarksByTheLocalSide) {
    powers.Add(PLAYER_ID::PLAYER_1, 3, 20);
    powers.Add(PLAYER_ID::PLAYER_2, 21, 20);
    StartArena(GAME_MODE::REPLAY);
    // Called directly and not through the button, so the refusal comes from the shop itself.
    shop().showSubMenuItems();
    EXPECT_FALSE(shop().IsSubMenuDisplayed());
    shop().OnEntityActivation(PLAYER_ID::PLAYER_2, 21);
    EXPECT_TRUE(shop().opponentItemsByCost[1]->indicator->isOn());
    // Each side lights the button in its own row. Both powers cost 20, so both sit at index 1.
    shop().OnEntityActivation(PLAYER_ID::PLAYER_1, 3);
    EXPECT_TRUE(item(1).indicator->isOn());
}

TEST_F(MatchShopTest, AtTheOwnTurnStartEachActivatedPowerPlaysItsFeedbackSixTenthsApart) {
    // Notes each power whose feedback is asked for, so that order and timing can be compared
    // without any effect being played.
    struct Counting : FakePowers {
        void InitActivationFeedback(HudPower* power) override { shown.push_back(power); }
        std::vector<HudPower*> shown;
    };
    Counting counting;
    // Installed before StartArena, so the buttons are linked to the powers of this registry and
    // not to those of the fixture.
    HudPowers::Install(&counting);
    HudPower* first = counting.Add(PLAYER_ID::PLAYER_1, 3, 20);
    HudPower* second = counting.Add(PLAYER_ID::PLAYER_1, 4, 50);
    counting.Add(PLAYER_ID::PLAYER_1, 5, 80);  // neither activated nor active: no feedback
    HudPower* theirs = counting.Add(PLAYER_ID::PLAYER_2, 21, 50);
    StartArena();
    GiveTurn(PLAYER_ID::PLAYER_2);
    // The second power is active without a report to the shop, while the first is reported and
    // then made active, so both ways to earn a feedback are covered.
    counting.SetActive(second, true);
    shop().OnEntityActivation(PLAYER_ID::PLAYER_1, 3);
    counting.SetActive(first, true);
    GiveTurn(PLAYER_ID::PLAYER_1);
    EXPECT_EQ(counting.shown, std::vector<HudPower*>{first});
    // 0.65 s is just past the gap of 0.6 s between two feedbacks. The further second shows that no
    // third one follows.
    Advance(0.65);
    EXPECT_EQ(counting.shown, (std::vector<HudPower*>{first, second}));
    Advance(1.0);
    EXPECT_EQ(counting.shown.size(), 2u);
    EXPECT_FALSE(item(1).hasBeenActivatedThisTurn);
    // At the start of the opponent's turn, its active powers play theirs.
    counting.shown.clear();
    counting.SetActive(theirs, true);
    GiveTurn(PLAYER_ID::PLAYER_2);
    Advance(0.1);
    EXPECT_EQ(counting.shown, std::vector<HudPower*>{theirs});
    // The counting registry ends with this test body, so the fixture's own is put back before
    // TearDown could reach a dead object.
    HudPowers::Install(&powers);
}

}  // namespace
}  // namespace hudtest
