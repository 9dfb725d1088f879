// Loot items: where they land, when they credit, and their flight.
#include "match/session/ResourceItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using Stat = ResourceItem::ResourceStat;

class ResourceItemTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The arena comes first: the analytics instance dereferenced below has to exist by then.
        LoadArena();
        Analytics_Manager& analytics = *Analytics_Manager::instance;
        // Replaced before the two calls below, so that whatever they or the tests post goes
        // nowhere.
        analytics.post = [](std::string_view, const core::Value&) {};
        analytics.Init(9, 1);
        analytics.OnSwitchTurn(1);
    }
    ResourceItem* Item(core::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        go->transform()->SetPosition(at);
        return go->AddComponent<ResourceItem>();
    }
    int32_t Gold() const {
        return Resources_Manager::instance->GetResourceCounter(GameConstants::RESOURCE_GOLD);
    }
    int32_t Counter(const char* key) const {
        // Reads the analytics table by its text key, so a test sees the count kept there apart
        // from the player's own total.
        return Analytics_Manager::instance->analyticsGameResources.AsTable()->Get(key).AsInt32();
    }
};

TEST_F(ResourceItemTest, LandingPointsStayInsideTheArenaRectangle) {
    const struct {
        core::Vector2 from;
    } cases[] = {{{0.0f, 0.0f}}, {{2000.0f, 2000.0f}}, {{-2000.0f, -2000.0f}}, {{790.0f, -400.0f}}};
    // The landing point is random, hence fifty draws for each start. Two starts lie far outside
    // the rectangle and the last close to its corner: from x = 790 a step of 200 could reach 990,
    // past the limit of 800.
    for (const auto& k : cases) {
        for (int i = 0; i < 50; ++i) {
            const core::Vector2 p = ResourceItem::RandomPositionCircle(k.from);
            EXPECT_GE(p.x, -830.0f);
            EXPECT_LE(p.x, 800.0f);
            EXPECT_GE(p.y, -410.0f);
            EXPECT_LE(p.y, 390.0f);
        }
    }
    // Away from the edges the point is 200 units off.
    const core::Vector2 p = ResourceItem::RandomPositionCircle({0.0f, 0.0f});
    // The nearest limit is 390 away from the origin, so no limit cuts the step of 200 short in any
    // direction and the distance can be checked exactly, but for rounding.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 200.0f, 0.01f);
}

TEST_F(ResourceItemTest, AGoldBushDropCreditsWhenSetUpAndNotOnArrival) {
    const int32_t before = Gold();
    ResourceItem* item = Item({0.0f, 0.0f, 0.0f});
    item->InitFromBush(GameConstants::RESOURCE_GOLD, 49, {}, {500.0f, 300.0f, 0.0f}, true);
    // Checked before any frame has run, so the credit comes from the set-up call itself.
    EXPECT_EQ(Gold(), before + 1);
    EXPECT_EQ(Counter("gold_bush"), 1);
    Advance(5.0);
    // Five seconds are enough for the whole flight, as the idle state below shows. A second credit
    // on arrival would make this before + 2.
    EXPECT_EQ(Gold(), before + 1);
    EXPECT_EQ(item->currentStat, Stat::Idle);
    // Back in the scene's pool: parked, out of play.
    EXPECT_EQ(item->transform()->parent(),
              matchtest::ScenePool().transform_DesactivatePrefabsContainer.get());
    EXPECT_FALSE(item->gameObject()->activeInHierarchy());
}

TEST_F(ResourceItemTest, ABonusTimeItemGivesItsTimeOnlyWhenItArrives) {
    ResourceItem* item = Item({0.0f, 0.0f, 0.0f});
    item->InitFromBush(GameConstants::RESOURCE_TIMER, 51, {}, {500.0f, 300.0f, 0.0f}, true);
    EXPECT_EQ(rounds().timerBonusCounter, 0);
    Advance(0.5);
    // Half a second in, the item is still on its way. Unlike gold, the bonus must not be given at
    // set-up.
    EXPECT_EQ(rounds().timerBonusCounter, 0);
    Advance(5.0);
    // Outside a running local turn the bonus is stored.
    EXPECT_EQ(rounds().timerBonusCounter, 1);
    EXPECT_EQ(Counter("timer_bush"), 1);
}

TEST_F(ResourceItemTest, AFlyingItemStartsItsFlightInTheFrameItLands) {
    const int32_t before = Gold();
    ResourceItem* star = Item({0.0f, 0.0f, 0.0f});
    star->Init(GameConstants::RESOURCE_STAR, 126, {}, {0.0f, 600.0f, 0.0f}, true);
    // Stops about one frame short of the landing. With frames of 1/60 s the next one takes the
    // timer to at least delay + 0.0001, and the small margin keeps rounding from leaving it just
    // under the delay.
    while (star->timer < star->delay - 1.0f / 60.0f + 1e-4f) {
        Frames(1);
    }
    EXPECT_EQ(star->currentStat, Stat::Droping);
    // A single frame has to carry the item from dropping to collecting, with no idle frame between
    // the two.
    Frames(1);
    EXPECT_EQ(star->currentStat, Stat::Collecting);
    Advance(3.0);
    EXPECT_EQ(star->currentStat, Stat::Idle);
    // A star runs through the same states but leaves the gold as it was.
    EXPECT_EQ(Gold(), before);
}

}  // namespace

TEST_F(ResourceItemTest, TheShippedLootTemplatesFlyAndGoBackToTheirPool) {
    Resources_Manager& resources = *Resources_Manager::instance;
    const struct {
        int32_t type;
    } cases[] = {{GameConstants::RESOURCE_GOLD},
                 {GameConstants::RESOURCE_TIMER},
                 {GameConstants::RESOURCE_STAR}};
    for (const auto& k : cases) {
        // Comes from the manager rather than from a bare component as in the tests above, so the
        // templates themselves are put through the flight.
        ResourceItem* item =
            resources.InstantiateResourceFading(k.type, {100.0f, 50.0f}, {0.0f, 1.0f});
        ASSERT_NE(item, nullptr) << k.type;
        EXPECT_EQ(item->currentStat, Stat::Droping) << k.type;
        Advance(5.0);
        EXPECT_EQ(item->currentStat, Stat::Idle) << k.type;
        // Inactive and under the pool's container: both must hold for the item to be out of play.
        EXPECT_FALSE(item->gameObject()->activeInHierarchy()) << k.type;
        EXPECT_EQ(item->transform()->parent(),
                  matchtest::ScenePool().transform_DesactivatePrefabsContainer.get())
            << k.type;
    }
    // An obstacle's drop of the shipped coin credits its gold and its counter at once.
    const int32_t before = Gold();
    ASSERT_NE(resources.InstantiateResourceOnMapFromBush(GameConstants::RESOURCE_GOLD, {0.0f, 1.0f},
                                                         {0.0f, 0.0f}, {500.0f, 300.0f}, false),
              nullptr);
    // The total was read after the loop, which leaves out whatever its items did to it, and no
    // frame has passed since the drop.
    EXPECT_EQ(Gold(), before + 1);
    // Exactly 1, although the loop also flew a gold item: that one did not count as a bush's drop.
    EXPECT_EQ(Counter("gold_bush"), 1);
}
