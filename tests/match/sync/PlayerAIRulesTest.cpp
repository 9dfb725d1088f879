// The computer player's decisions without a scene: handicaps, quick-time chances, waits, goal
// values by role and the choice of what to save for.
#include "match/computer/PlayerAIRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/computer/PlayerAI.h"

namespace {

using namespace PlayerAIRules;

const Tuning kDefaults{};

TEST(PlayerAIRulesTest, ThirtyDirectionsTwelveDegreesApartFromStraightUp) {
    EXPECT_EQ(kScanDirections, 30);
    EXPECT_EQ(kFramesPerProbe, 2);
    EXPECT_FLOAT_EQ(ScanDirection(0), 0.0f);
    EXPECT_FLOAT_EQ(ScanDirection(1), 12.0f);
    EXPECT_FLOAT_EQ(ScanDirection(29), 348.0f);
}

TEST(PlayerAIRulesTest, ClosenessFallsLinearlyToZeroAtTheReach) {
    const struct {
        float distance;
        float closeness;
    } cases[] = {{0, 1920}, {960, 960}, {1919, 1}, {1920, 0}, {5000, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Closeness(c.distance), c.closeness, 1e-3f) << c.distance;
    }
}

TEST(PlayerAIRulesTest, QuickTimeChanceByPower) {
    const struct {
        int32_t power;
        float chance;
    } cases[] = {{0, 0}, {49, 0}, {50, 60}, {260, 60}, {295, 70}, {400, 100}, {1000, 100}};
    for (const auto& c : cases) {
        EXPECT_NEAR(QteChance(c.power, kDefaults), c.chance, 1e-4f) << c.power;
    }
    core::Random random(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(QteSucceeds(49, kDefaults, random));
        EXPECT_TRUE(QteSucceeds(400, kDefaults, random));
    }
    // About six in ten succeed at the lowest chance.
    int succeeded = 0;
    for (int i = 0; i < 2000; ++i) {
        succeeded += QteSucceeds(100, kDefaults, random) ? 1 : 0;
    }
    EXPECT_NEAR(succeeded / 2000.0, 0.6, 0.05);
}

TEST(PlayerAIRulesTest, WaitAfterAMoveShrinksWithPower) {
    core::Random random(3);
    const struct {
        int32_t power;
        float wait;
    } cases[] = {{0, 1.5f}, {50, 1.5f}, {325, 1.0f}, {600, 0.5f}, {900, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(WaitAfterMove(c.power, false, false, kDefaults, random), c.wait, 1e-5f)
            << c.power;
    }
    for (int i = 0; i < 50; ++i) {
        const float first = WaitAfterMove(600, true, true, kDefaults, random);
        EXPECT_GE(first, 0.1f);
        EXPECT_LE(first, 0.3f);
        // A weak player waits the short random part on top of the shortest wait.
        const float weak = WaitAfterMove(0, true, false, kDefaults, random);
        EXPECT_GE(weak, 0.6f - 1e-6f);
        EXPECT_LE(weak, 0.7f + 1e-6f);
    }
}

TEST(PlayerAIRulesTest, HandicapsOnlyOutsideTheGameAgainstTheComputer) {
    const struct {
        bool againstComputer;
        int32_t power;
        bool veryWeak, weak;
        int32_t limit;
    } cases[] = {
        {true, 10, false, false, std::numeric_limits<int32_t>::max()},
        {false, 89, true, true, 5},
        {false, 90, false, true, 7},
        {false, 199, false, true, 7},
        {false, 200, false, false, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        const Handicap h = HandicapFor(c.againstComputer, c.power, kDefaults);
        EXPECT_EQ(h.isVeryWeak, c.veryWeak) << c.power;
        EXPECT_EQ(h.isWeak, c.weak) << c.power;
        EXPECT_EQ(LaunchLimit(h, kDefaults), c.limit) << c.power;
    }
}

TEST(PlayerAIRulesTest, CoreValueIsHalvedForASpecialist) {
    EXPECT_FLOAT_EQ(CoreValue("carry", {0, 0}, {0, 920}), 1000.0f);
    EXPECT_FLOAT_EQ(CoreValue("specialist", {0, 0}, {0, 920}), 500.0f);
    EXPECT_FLOAT_EQ(CoreValue("tank", {0, 0}, {0, 3000}), 0.0f);
}

Best Score(const Board& board, core::Vector2 contact, Best best = {}, float theta = 0.0f) {
    ScoreDirection(board, theta, contact, kDefaults, best);
    return best;
}

TEST(PlayerAIRulesTest, GoalValuesByRole) {
    // One enemy hero, one enemy tower and the open core, all at the same closeness (distance
    // 920 from the contact at the origin, closeness 1000).
    Board board;
    board.enemyHeroes = {{920, 0}};
    board.enemyTowers = {{{0, 920}, 4}};
    board.corePosition = {-920, 0};
    const struct {
        const char* role;
        bool coreOpen;
        TargetKind kind;
        float value;
    } cases[] = {
        // A carry would take the hero at 10 000, but the open core is worth 100 000.
        {"carry", true, TargetKind::Core, 100000},
        {"carry", false, TargetKind::EnemyHero, 10000},
        // A specialist: a tower 1000 x, the core 100 000 x.
        {"specialist", false, TargetKind::EnemyTower, 1000000},
        {"specialist", true, TargetKind::Core, 100000000},
        // A role that knows no heroes scores the structures alone.
        {"jungler", false, TargetKind::EnemyTower, 1000},
    };
    for (const auto& c : cases) {
        board.role = c.role;
        board.coreOpen = c.coreOpen;
        const Best best = Score(board, {0, 0});
        EXPECT_EQ(best.kind, c.kind) << c.role;
        EXPECT_FLOAT_EQ(best.value, c.value) << c.role;
    }
}

TEST(PlayerAIRulesTest, WoundedAlliesDrawTanksAndSupports) {
    Board board;
    board.allies = {{{0, 100}, 0.6f}, {{0, 500}, 0.5f}};
    board.role = "tank";
    // Only the ally at half life counts for a tank.
    Best best = Score(board, {0, 0});
    EXPECT_EQ(best.kind, TargetKind::Ally);
    EXPECT_EQ(best.index, 1u);
    EXPECT_FLOAT_EQ(best.value, 1420.0f * 10.0f);
    // A support helps up to 80 %: the nearer one.
    board.role = "support";
    best = Score(board, {0, 0});
    EXPECT_EQ(best.index, 0u);
    EXPECT_FLOAT_EQ(best.value, 1820.0f * 10.0f);
    board.allies = {{{0, 100}, 0.81f}};
    EXPECT_EQ(Score(board, {0, 0}).kind, TargetKind::None);
}

TEST(PlayerAIRulesTest, ATankFallsBackToItsOwnTowerOnlyWhileNothingIsWorthMore) {
    Board board;
    board.role = "tank";
    board.ownTowers = {{{0, 920}, 4}};
    Best best = Score(board, {0, 0});
    EXPECT_EQ(best.kind, TargetKind::OwnTower);
    EXPECT_FLOAT_EQ(best.value, 1000000.0f);
    // An earlier direction already found something: the own tower is worth 0 and loses.
    Best earlier;
    earlier.value = 5.0f;
    earlier.kind = TargetKind::EnemyTower;
    best = Score(board, {0, 0}, earlier, 12.0f);
    EXPECT_EQ(best.kind, TargetKind::EnemyTower);
    EXPECT_FLOAT_EQ(best.direction, 0.0f);
    // Another role gives its own towers 0: they are kept only while the best is still 0.
    board.role = "carry";
    best = Score(board, {0, 0}, {}, 24.0f);
    EXPECT_EQ(best.kind, TargetKind::OwnTower);
    EXPECT_FLOAT_EQ(best.value, 0.0f);
    EXPECT_FLOAT_EQ(best.direction, 24.0f);
}

TEST(PlayerAIRulesTest, EquallyNearTowersGoToTheWeakerAndTiesToTheLaterDirection) {
    Board board;
    board.role = "carry";
    board.enemyTowers = {{{100, 0}, 4}, {{-100, 0}, 2}, {{0, 100}, 2}};
    Best best = Score(board, {0, 0});
    EXPECT_EQ(best.kind, TargetKind::EnemyTower);
    EXPECT_EQ(best.index, 1u);
    // The same value from a later direction takes over.
    best = Score(board, {0, 0}, best, 36.0f);
    EXPECT_FLOAT_EQ(best.direction, 36.0f);
    // Far from everything: a value of 0, still kept (ties go to the later direction).
    best = Score(board, {5000, 5000}, {}, 48.0f);
    EXPECT_FLOAT_EQ(best.value, 0.0f);
    EXPECT_FLOAT_EQ(best.direction, 48.0f);
}

TEST(PlayerAIRulesTest, TheFirstTargetsComeFromTheCheaperHalf) {
    core::Random random(11);
    // Four distinct costs: the bound is the third smallest (the upper middle).
    const std::vector<int32_t> costs = {5, 2, 9, 3, 5, 12};
    std::set<int32_t> picked;
    for (int i = 0; i < 300; ++i) {
        const int32_t index = PurchaseTarget(costs, 0, random);
        ASSERT_GE(index, 0);
        picked.insert(costs[static_cast<size_t>(index)]);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{2, 3, 5}));
    // From the fourth target on, or with fewer than two distinct costs, anything goes.
    picked.clear();
    for (int i = 0; i < 300; ++i) {
        picked.insert(costs[static_cast<size_t>(PurchaseTarget(costs, 3, random))]);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{2, 3, 5, 9, 12}));
    std::set<int32_t> same;
    for (int i = 0; i < 100; ++i) {
        same.insert(PurchaseTarget({4, 4, 4}, 0, random));
    }
    EXPECT_EQ(same, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(PurchaseTarget({}, 0, random), -1);
}

// A shop of a few powers: a press buys when the gold covers it (unless it refuses).
class FakeShop : public PlayerAIShop {
public:
    struct Power {
        int32_t clientID, cost;
        bool active = false;
    };
    std::vector<Power> powers;
    int32_t gold = 0;
    bool levelUpInteractable = false;
    int32_t levelUpCost = 5;
    bool refuses = false;
    std::vector<int32_t> presses;  // client ids, -1 for the level-up

    std::vector<Item> UsableItems() const override {
        std::vector<Item> items;
        for (const Power& p : powers) {
            if (!p.active) {
                items.push_back({p.clientID, p.cost});
            }
        }
        return items;
    }
    int32_t Gold() const override { return gold; }
    bool LevelUpInteractable() const override { return levelUpInteractable; }
    int32_t LevelUpCost() const override { return levelUpCost; }
    void PressLevelUp() override {
        presses.push_back(-1);
        gold -= levelUpCost;
    }
    void PressItem(int32_t clientID) override {
        presses.push_back(clientID);
        for (Power& p : powers) {
            if (p.clientID == clientID && !refuses && p.cost <= gold) {
                p.active = true;
                gold -= p.cost;
            }
        }
    }
};

TEST(PlayerAIPurchasesTest, AWeakPlayerNeverBuys) {
    FakeShop shop;
    shop.powers = {{1, 1}};
    shop.gold = 100;
    PlayerAIPurchases purchases;
    core::Random random(1);
    purchases.Run(shop, 199, kDefaults, random);
    EXPECT_TRUE(shop.presses.empty());
    EXPECT_EQ(purchases.nbTargets, 0);
}

TEST(PlayerAIPurchasesTest, WithoutALevelUpItSavesForAPowerThenSpendsTheRestInShopOrder) {
    FakeShop shop;
    shop.powers = {{10, 4}, {11, 2}, {12, 3}, {13, 8}};
    shop.gold = 1;
    PlayerAIPurchases purchases;
    core::Random random(5);
    purchases.Run(shop, 300, kDefaults, random);
    // A target from the cheaper half, not yet affordable.
    ASSERT_NE(purchases.targetItemToBuy, 0);
    EXPECT_NE(purchases.targetItemToBuy, 13);
    EXPECT_EQ(purchases.nbTargets, 1);
    EXPECT_TRUE(shop.presses.empty());
    const int32_t target = purchases.targetItemToBuy;
    shop.gold = 10;
    purchases.Run(shop, 300, kDefaults, random);
    ASSERT_FALSE(shop.presses.empty());
    EXPECT_EQ(shop.presses.front(), target);
    EXPECT_EQ(purchases.targetItemToBuy, 0);
    // Whatever else is affordable went too, the first affordable in shop order each time.
    std::vector<int32_t> rest(shop.presses.begin() + 1, shop.presses.end());
    std::vector<int32_t> expected;
    int32_t gold = 10 - (target == 10 ? 4 : target == 11 ? 2 : 3);
    for (const auto& p : std::vector<FakeShop::Power>{{10, 4}, {11, 2}, {12, 3}, {13, 8}}) {
        if (p.clientID != target && p.cost <= gold) {
            expected.push_back(p.clientID);
            gold -= p.cost;
        }
    }
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(shop.gold, gold);
}

TEST(PlayerAIPurchasesTest, WithNoUsablePowerItTakesTheLevelUpOnceItHasTheGold) {
    FakeShop shop;
    shop.levelUpInteractable = true;
    shop.gold = 4;
    PlayerAIPurchases purchases;
    core::Random random(2);
    purchases.Run(shop, 300, kDefaults, random);
    EXPECT_TRUE(shop.presses.empty());
    EXPECT_FALSE(purchases.targetedLevelup);
    shop.gold = 5;
    purchases.Run(shop, 300, kDefaults, random);
    EXPECT_EQ(shop.presses, (std::vector<int32_t>{-1}));
    EXPECT_FALSE(purchases.targetedLevelup);
}

TEST(PlayerAIPurchasesTest, ATargetThatIsNoLongerUsableIsDroppedAndARefusingShopEndsThePresses) {
    FakeShop shop;
    shop.powers = {{20, 3}};
    shop.gold = 0;
    PlayerAIPurchases purchases;
    core::Random random(9);
    purchases.Run(shop, 300, kDefaults, random);
    ASSERT_EQ(purchases.targetItemToBuy, 20);
    shop.powers[0].active = true;
    purchases.Run(shop, 300, kDefaults, random);
    EXPECT_EQ(purchases.targetItemToBuy, 0);
    // A shop that takes no money: the target press and at most 1001 more.
    shop.powers = {{20, 3}, {21, 3}};
    shop.gold = 100;
    shop.refuses = true;
    purchases.targetItemToBuy = 21;
    purchases.Run(shop, 300, kDefaults, random);
    EXPECT_EQ(shop.presses.size(), 1002u);
    EXPECT_EQ(shop.presses.front(), 21);
}

}  // namespace
