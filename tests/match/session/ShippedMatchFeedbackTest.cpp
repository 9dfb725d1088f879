// What the shipped match scene shows of the turn and the loot: the fluid layer in the colours of
// the side on turn, the end-of-turn and late-opponent alerts, the star of a fallen enemy tower
// and the coins that fly to the gold counter.
#include <gtest/gtest.h>

#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Gradient.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/session/ResourceItem.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "ui/effects/FluidLayer.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

// Each test loads the arena before it uses these helpers, because they go straight to the live
// managers and towers without checking that those exist. Items and Tower look objects up again on
// every call, so a test can count or find them before and after an event.
class ShippedMatchFeedbackTest : public matchtest::MatchFixture {
protected:
    Resources_Manager& resources() const { return *Resources_Manager::instance; }
    // The resource items placed under the manager's container.
    std::vector<ResourceItem*> Items(int32_t type) const {
        std::vector<ResourceItem*> found;
        for (ResourceItem* item :
             resources().menu->gameObject()->GetComponentsInChildren<ResourceItem>()) {
            if (item->resourceType == type) {
                found.push_back(item);
            }
        }
        return found;
    }
    // Picks the side's tower by its analytics_field rather than by its place in the list, so the
    // order of the list does not matter. The result is null when the side has no "tower_A".
    TowerScript* Tower(PLAYER_ID side) const {
        for (TowerScript* tower : control().PlayerTowersList(side)) {
            if (tower->analytics_field == "tower_A") {
                return tower;
            }
        }
        return nullptr;
    }
    // Keeps only the colour of each key, in key order, so two gradients compare equal when their
    // colour sequences match, whatever else their keys hold.
    static std::vector<core::Color> Colours(const engine::Gradient& g) {
        std::vector<core::Color> colours;
        for (const auto& key : g.colorKeys()) {
            colours.push_back(key.color);
        }
        return colours;
    }
};

TEST_F(ShippedMatchFeedbackTest, TheFluidLayerTakesTheColoursOfTheSideOnTurn) {
    LoadArena();
    FluidLayer* fluid = control()._fluidLayer.get();
    ASSERT_NE(fluid, nullptr);
    ASSERT_NE(fluid->FluidPlane(), nullptr);
    const auto side1 = Colours(rounds()._player1FluidColorGradient);
    const auto side2 = Colours(rounds()._player2FluidColorGradient);
    ASSERT_FALSE(side1.empty());
    // With equal gradients the loop below would pass whichever side's colours were applied.
    ASSERT_NE(side1, side2);
    // Each step names the other side than the step before, so colours left over from the previous
    // switch fail the comparison.
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        rounds().OnSwitchTurn(side, 0.0f, 0, -1);
        EXPECT_EQ(Colours(fluid->FluidPlane()->colorGradient),
                  side == PLAYER_ID::PLAYER_1 ? side1 : side2);
        // The flag has to be read before any frame runs: the switch raises it, and it must be down
        // again within the two frames that follow.
        EXPECT_TRUE(fluid->FluidPlane()->updateGradient);
        Frames(2);
        EXPECT_FALSE(fluid->FluidPlane()->updateGradient);
    }
}

// The shipped HUD carries both alerts: the last five seconds of the local turn, and an opponent
// five seconds late with his switch.
TEST_F(ShippedMatchFeedbackTest, TheShippedAlertsShowInTheLastSecondsAndForALateOpponent) {
    LoadArena();
    engine::GameObject* endTurn = rounds().endTurnAlert.get();
    engine::GameObject* late = rounds().desyncTimerAlert.get();
    ASSERT_NE(endTurn, nullptr);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(endTurn->activeSelf());
    EXPECT_FALSE(late->activeSelf());
    rounds().isStarted = true;
    rounds().isPlaying = true;
    rounds().player_turn = control().player_owner;
    const struct {
        float left;
        // The times go down, up and down again: 12 after 4.5 checks that a visible alert is hidden
        // once more than five seconds are left, not just that it appears.
        bool shown;
    } lastSeconds[] = {{20.0f, false}, {4.5f, true}, {12.0f, false}, {1.0f, true}};
    for (const auto& c : lastSeconds) {
        rounds().TimerTurn = c.left;
        Frames(1);
        EXPECT_EQ(endTurn->activeInHierarchy(), c.shown) << c.left;
    }
    // The same timer now runs for the opponent: -6 is six seconds past the end of his turn, one
    // more than the five he is allowed.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    rounds().TimerTurn = -6.0f;
    Frames(1);
    EXPECT_TRUE(late->activeInHierarchy());
    // No frame runs after this call, so the switch itself has to hide the alert.
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    EXPECT_FALSE(late->activeSelf());
}

TEST_F(ShippedMatchFeedbackTest, AnEnemyTowerFallingPopsAStarThatRisesFromIt) {
    GDDefines::instance().AddValue("GOLD_POP_TOWER",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({10, 0, 0})}}));
    LoadArena();
    matchtest::ScenePool();
    ASSERT_NE(resources().menu.get(), nullptr);
    TowerScript* enemy = Tower(PLAYER_ID::PLAYER_2);
    ASSERT_NE(enemy, nullptr);
    // Read before the tower falls, so the expected place does not depend on what the destruction
    // does to the object.
    const core::Vector3 at = enemy->transform()->position();
    enemy->DestroyTower(false, false);
    const std::vector<ResourceItem*> stars = Items(GameConstants::RESOURCE_STAR);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_FLOAT_EQ(stars[0]->finalPos.x, at.x);
    // The star ends 20 units straight above the tower: for a tower at y 300 that would be 320,
    // with x unchanged.
    EXPECT_FLOAT_EQ(stars[0]->finalPos.y, at.y + 20.0f);
    // The side's own tower gives the opponent a star, not this client.
    Tower(PLAYER_ID::PLAYER_1)->DestroyTower(false, false);
    // No frame has run since the first star popped, so it still counts; a star for the own tower
    // would make two.
    EXPECT_EQ(Items(GameConstants::RESOURCE_STAR).size(), 1u);
}

TEST_F(ShippedMatchFeedbackTest, CoinsFlyToTheShippedGoldCounter) {
    LoadArena();
    matchtest::ScenePool();
    ASSERT_NE(resources().goldsCollectePosition.get(), nullptr);
    const core::Vector3 counter = resources().goldsCollectePosition->position();
    // Rough bounds that a counter left at the origin would fail, since the coins are compared only
    // with this same position.
    EXPECT_GT(counter.x, 500.0f) << "the counter is the shop button, at the lower right";
    EXPECT_LT(counter.y, 0.0f);
    resources().PopCustomAmountOfGolds(3, {0.0f, 0.0f}, {0.0f, 1.0f}, false);
    const std::vector<ResourceItem*> coins = Items(GameConstants::RESOURCE_GOLD);
    // One item for each unit of the amount asked for, here 3.
    ASSERT_EQ(coins.size(), 3u);
    for (const ResourceItem* coin : coins) {
        // This checks the destination a coin is given when it pops; no frames run, so the flight
        // itself is not played.
        EXPECT_FLOAT_EQ(coin->finalPos.x, counter.x);
        EXPECT_FLOAT_EQ(coin->finalPos.y, counter.y);
    }
}

}  // namespace
