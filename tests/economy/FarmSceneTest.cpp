// The farm on the home map: coins and orbs dropped by taps, their flight to the counters, the
// monsters' lives and the bushes dealt out to the spots, over a scripted gateway.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Random.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerData.h"
#include "economy/CurrencyBalanceUI.h"
#include "economy/FarmMonsterInstance.h"
#include "economy/FarmPickups.h"
#include "economy/FarmScene.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "lobby/NotificationManager.h"
#include "net/GatewayTestSupport.h"
#include "ui/widgets/QGTimer.h"

namespace {

using V = core::Value;

// One reward entry as the server writes it: `n` is the amount of money, which may fall as fewer
// coins.
V Coins(const char* currency, int32_t n) {
    return V::Table({{"type", "currency"}, {"currency_name", currency}, {"nb_coins", n}});
}

// A bush of the farm's record that ripens in 10 s and gives one soft coin.
V BushRecord(int32_t id) {
    return V::Table({{"FarmBushInstance", V::Table({{"id", id},
                                                    {"reload_time", 40},
                                                    {"rewards", V::List({Coins("soft", 1)})},
                                                    {"remaining_time_for_loot", 10}})}});
}

// Builds a small home map: a player with balances, the farm, a counter for each currency, and
// templates for coins and orbs. Each test adds the spawners or spots it needs, loads records into
// the farm model and steps frames. The scripted gateway accepts every command until a test gives
// it another reply.
class FarmSceneTest : public nettest::FakeGatewayFixture {
protected:
    void SetUp() override {
        FakeGatewayFixture::SetUp();
        CurrencyBalanceUI::Register();
        CurrencyItem::Register();
        XPItem::Register();
        Farm::instance().Clear();
        // Monster type 4 gives one gold for a hit and, when it dies, two gems and two experience.
        // Gold falls in coins of 1 and 5, gems in coins of 1, and what lies on the ground is taken
        // after 3 s.
        datatest::LoadDefines(
            {{"FARM_SPAWNABLES", "array",
              V::List({V::Table(
                  {{"id", 4},
                   {"max_spawn_time", 60},
                   {"life", 3},
                   {"rewards", V::Table({{"per_hit", V::List({Coins("soft", 1)})},
                                         {"when_dead", V::List({Coins("hard", 2),
                                                                V::Table({{"type", "xp"},
                                                                          {"nb_xp", 2}})})}})}})})},
             {"FARM_BUSH_LOOT_TIME_ON_GROUND", "float", "20"},
             {"FARM_TIME_BEFORE_AUTOLOOT", "number", "3"},
             {"SOFT_CURRENCY_STEPS", "array", V::List({1, 5})},
             {"HARD_CURRENCY_STEPS", "array", V::List({1})}});
        ReplyWith(nettest::Envelope(V::Table()));
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
        engine::GameObject* map = engine::GameObject::CreateUI("Map");
        farm = engine::GameObject::Create("Farm")->AddComponent<FarmBehaviour>();
        // Dropped items become children of this transform, which is where CoinsOnMap looks for
        // them.
        farm->map = map->transform();
        farm->softCurrencyUI = Counter("Gold", {500.0f, 500.0f, 0.0f});
        farm->hardCurrencyUI = Counter("Gems", {-500.0f, 500.0f, 0.0f});
        coinTemplate = Template<CurrencyItem>("Coin");
        orbTemplate = Template<XPItem>("Orb");
        // This scene has no experience counter, so the orbs are given the gold counter to fly to.
        orbTemplate->GetComponent<XPItem>()->gatherPositionTransform =
            farm->softCurrencyUI->transform();
        // One frame for the new components to start before a test uses them.
        Frames(1);
    }
    void TearDown() override {
        Farm::instance().Clear();
        FakeGatewayFixture::TearDown();
    }

    CurrencyBalanceUI* Counter(const char* name, core::Vector3 at) {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<CurrencyBalanceUI>();
    }
    // The template stays inactive and outside the map, so it neither falls nor flies itself, and
    // CoinsOnMap does not count it.
    template <class T>
    engine::GameObject* Template(const char* name) {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->AddComponent<T>();
        go->SetActive(false);
        return go;
    }
    // Looks at the map's direct children and skips those without a CurrencyItem, such as orbs. The
    // order is that of the children, and the tests count on it: coins[0] is the first coin made.
    static std::vector<CurrencyItem*> CoinsOnMap() {
        std::vector<CurrencyItem*> coins;
        engine::Transform* map = FarmBehaviour::instance->map.get();
        for (int32_t i = 0; i < map->childCount(); ++i) {
            if (auto* coin = map->GetChild(i)->gameObject()->GetComponent<CurrencyItem>()) {
                coins.push_back(coin);
            }
        }
        return coins;
    }
    CurrencyBalance& Gold() { return player->GetSoftCurrencyBalance(); }
    CurrencyBalance& Gems() { return player->GetHardCurrencyBalance(); }
    // Steps in frames of 1/60 s, as a single long step would jump over the stages of a fall or a
    // flight. The sum of the steps is rounded, so it can run one frame more than asked; the tests
    // leave some room around their times.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Step(1.0 / 60);
        }
    }
    // A spawner for type 4. Soft and hard money share one coin template, so the balances tell them
    // apart, not the objects. It is not entered in the farm's list; a test that needs that does it
    // itself.
    FarmMonsterInstanceBehaviour* Spawner() {
        auto* s =
            engine::GameObject::Create("Spawner")->AddComponent<FarmMonsterInstanceBehaviour>();
        s->spawnableID = 4;
        s->softCurrencyItem = coinTemplate;
        s->hardCurrencyItem = coinTemplate;
        s->xpItem = orbTemplate;
        s->visibleObject = engine::GameObject::Create("Figure");
        return s;
    }

    PlayerData* player = nullptr;
    FarmBehaviour* farm = nullptr;
    engine::GameObject* coinTemplate = nullptr;
    engine::GameObject* orbTemplate = nullptr;
};

TEST(FarmCoinSteps, EachCoinIsTheLargestStepThatFits) {
    struct Case {
        std::vector<int32_t> steps;
        int32_t amount;
        // Each coin is its value and the index of its step: with the steps 1 and 5, the pair {5,
        // 1} is a coin of 5 from the second step.
        std::vector<std::pair<int32_t, int32_t>> coins;
        int32_t rest;
    };
    // For 16 with steps 1, 5 and 10, the 10 leaves 6, the 5 leaves 1 and the 1 leaves nothing. No
    // steps at all leaves the whole amount as the rest, and an amount of 0 makes no coin.
    const Case cases[] = {
        {{1, 5}, 7, {{5, 1}, {1, 0}, {1, 0}}, 0},
        {{1, 5, 10}, 16, {{10, 2}, {5, 1}, {1, 0}}, 0},
        {{2, 5}, 6, {{5, 1}}, 1},  // a rest below the first step stops the drop
        {{}, 3, {}, 3},
        {{1}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a rest that was never written shows up.
        int32_t rest = -1;
        EXPECT_EQ(FarmBehaviour::CoinSteps(c.steps, c.amount, &rest), c.coins) << c.amount;
        EXPECT_EQ(rest, c.rest) << c.amount;
    }
}

TEST_F(FarmSceneTest, SevenGoldLandAsCoinsOfFiveOneAndOneShownOnlyWhenTheyArrive) {
    FarmBehaviour::LootSource source{
        coinTemplate, coinTemplate, orbTemplate, nullptr, "bush_", 7, {0.0f, 0.0f, 0.0f}};
    ASSERT_TRUE(FarmBehaviour::ProcessRewards(source, V::List({Coins("soft", 7)}).AsList()));
    const auto coins = CoinsOnMap();
    ASSERT_EQ(coins.size(), 3u);
    // The coin of five comes from the higher step and is drawn larger; the coins of the first step
    // keep their normal size.
    EXPECT_FLOAT_EQ(coins[0]->originScale.x, 1.5f);
    EXPECT_FLOAT_EQ(coins[1]->originScale.x, 1.0f);
    // The player owns the gold as soon as it drops. The counter lags behind and catches up coin by
    // coin, so the two amounts differ while coins are on the way.
    EXPECT_EQ(Gold().GetValidatedAmount(), 7);
    EXPECT_EQ(Gold().GetDisplayedAmount(), 0);

    // A swipe over a coin still in its arc does nothing; after landing it flies and shows.
    engine::PointerEventData pointer;
    coins[0]->OnPointerEnter(pointer);
    EXPECT_EQ(coins[0]->GetState(), CurrencyItemState::Droping);
    // Half a second is enough for the arc to end, and well short of the autoloot delay.
    Run(0.5);
    EXPECT_EQ(coins[0]->GetState(), CurrencyItemState::OnTheGround);
    coins[0]->OnPointerEnter(pointer);
    EXPECT_EQ(coins[0]->GetState(), CurrencyItemState::Gathering);
    Run(1.0);
    // Only the coin that was swiped has arrived, with its five, and it is gone from the map; the
    // two coins of 1 still lie there.
    EXPECT_EQ(Gold().GetDisplayedAmount(), 5);
    EXPECT_EQ(CoinsOnMap().size(), 2u);

    // The autoloot delay (3 s of real time on the ground) takes the others.
    Run(3.0);
    EXPECT_EQ(Gold().GetDisplayedAmount(), 7);
    EXPECT_TRUE(CoinsOnMap().empty());
}

TEST_F(FarmSceneTest, TheAutolootEventTakesCoinsInTheirArcAndADestroyedCoinStillShows) {
    FarmBehaviour::LootSource source{
        coinTemplate, coinTemplate, orbTemplate, nullptr, "bush_", 7, {}};
    // Two gold are too few for the step of 5, so two coins of 1 fall.
    ASSERT_TRUE(FarmBehaviour::ProcessRewards(source, V::List({Coins("soft", 2)}).AsList()));
    auto coins = CoinsOnMap();
    ASSERT_EQ(coins.size(), 2u);
    // A coin destroyed before it was gathered still adds its amount to the counter; otherwise the
    // counter would stay below what the player owns.
    engine::Object::Destroy(coins[1]->gameObject());
    Frames(1);
    EXPECT_EQ(Gold().GetDisplayedAmount(), 1);

    // Unlike a swipe, the event does not wait for the landing: this coin fell only a frame ago and
    // is still in its arc.
    Messenger::Broadcast(FarmPickup::EVENT_AUTOLOOT);
    EXPECT_EQ(coins[0]->GetState(), CurrencyItemState::Gathering);
    Run(1.0);
    EXPECT_EQ(Gold().GetDisplayedAmount(), 2);
}

TEST_F(FarmSceneTest, ARestBelowTheFirstStepStopsTheDropAndKeepsWhatWasMade) {
    // With no coin of 1, an amount of 6 gives one coin of 5 and a rest of 1 that no step fits.
    datatest::LoadDefines({{"SOFT_CURRENCY_STEPS", "array", V::List({2, 5})}});
    FarmBehaviour::LootSource source{
        coinTemplate, coinTemplate, orbTemplate, nullptr, "bush_", 7, {}};
    core::LogCapture capture;
    EXPECT_FALSE(FarmBehaviour::ProcessRewards(source, V::List({Coins("soft", 6)}).AsList()));
    EXPECT_TRUE(capture.Contains(
        core::LogLevel::Error,
        "First goldstep cannot be bigger than the gold value (cannot parse), step0=2, "
        "nbGoldsRemaining=1"));
    EXPECT_EQ(CoinsOnMap().size(), 1u);
    // Only the coin that was made is credited: 5, not the 6 of the reward.
    EXPECT_EQ(Gold().GetValidatedAmount(), 5);
}

TEST_F(FarmSceneTest, AMonsterOfThreeLivesDropsTwiceThenDiesAndCountsOnTheBadgeOnce) {
    auto* badges = engine::GameObject::Create("Badges")->AddComponent<NotificationManager>();
    badges->baseNotif = engine::GameObject::CreateUI("FarmBadge");
    // The badge keeps its count in a text below it, so the test builds that text and starts it at
    // zero.
    engine::GameObject::CreateUI("Count", badges->baseNotif->transform())
        ->AddComponent<engine::Text>()
        ->SetText("0");
    // Killed 1000 s before the server's now, far more than the 60 s of respawn, so the monster is
    // due again although its recorded life is 0.
    Farm::instance().LoadExternal(
        *V::Table(
             {{"monsters",
               V::List({V::Table({{"FarmSpawnableInstance", V::Table({{"type_id", 4},
                                                                      {"last_killed_timestamp", 0},
                                                                      {"server_time", 1000},
                                                                      {"life", 0}})}})})}})
             .AsTable());
    FarmMonsterInstanceBehaviour* spawner = Spawner();
    // Entered by hand in the farm's list of spawners before Load, as Spawner() leaves that to the
    // test.
    farm->spawners.push_back(spawner);
    farm->Load();
    Frames(2);
    // Respawn time over with a recorded life of 0: the life comes from the define.
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Alive);
    EXPECT_EQ(spawner->monster->life, 3);
    EXPECT_EQ(badges->GetBaseNotificationValue(), 1);
    // Further frames must not count the same living monster again.
    Frames(2);
    EXPECT_EQ(badges->GetBaseNotificationValue(), 1);

    const size_t before = fake_->sent().size();
    // Two hits bring one gold each and leave the monster one life.
    spawner->Hit();
    spawner->Hit();
    EXPECT_EQ(Gold().GetValidatedAmount(), 2);
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Alive);
    spawner->Hit();
    EXPECT_EQ(Gems().GetValidatedAmount(), 2);
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Dead);
    // The death shows at once on the device, and the command is still on its way: the state goes
    // from Synchronizing to Synchronized only with the answer in the next step.
    EXPECT_EQ(spawner->GetConnectionState(), ServerSingletonSpawnerConnectionState::Synchronizing);
    EXPECT_NEAR(spawner->GetCurrentCountdown(), 60.0f, 0.01f);
    // The badge drops with the death itself and does not wait for the server.
    EXPECT_EQ(badges->GetBaseNotificationValue(), 0);
    Step(1.0 / 60);
    // One command for each of the three hits, not just for the one that killed.
    EXPECT_EQ(fake_->sent().size(), before + 3);
    EXPECT_EQ(LastArguments().AsTable()->Get("monster_type_id").ToInt64(), 4);
    EXPECT_EQ(spawner->GetConnectionState(), ServerSingletonSpawnerConnectionState::Synchronized);
    EXPECT_FALSE(spawner->visibleObject->activeSelf());

    // A tap on the dead monster does nothing and sends nothing; it respawns by its clock.
    spawner->Hit();
    Step(1.0 / 60);
    EXPECT_EQ(fake_->sent().size(), before + 3);
    // One second more than the respawn time; only the clock moves, and no answer is needed.
    wallClock().Set(wallClock().Now() + 61);
    Frames(1);
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Alive);
    EXPECT_EQ(spawner->monster->life, 3);
    EXPECT_EQ(badges->GetBaseNotificationValue(), 1);
}

TEST_F(FarmSceneTest, ARefusedKillIsFetchedAgainOnceFiveSecondsLater) {
    // The respawn is long over and one life is recorded, so this life is kept and a single hit
    // kills.
    Farm::instance().LoadExternal(
        *V::Table(
             {{"monsters",
               V::List({V::Table({{"FarmSpawnableInstance", V::Table({{"type_id", 4},
                                                                      {"last_killed_timestamp", 0},
                                                                      {"server_time", 1000},
                                                                      {"life", 1}})}})})}})
             .AsTable());
    FarmMonsterInstanceBehaviour* spawner = Spawner();
    Frames(1);
    ASSERT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Alive);
    // The refusal has to be set before the hit, since the answer comes in the very next step.
    ReplyWith(nettest::Envelope(V::Table(), {"The monster has not spawned yet"}));
    const size_t before = fake_->sent().size();
    spawner->Hit();
    Step(1.0 / 60);
    EXPECT_EQ(spawner->GetConnectionState(), ServerSingletonSpawnerConnectionState::Unsynchronized);
    // Just short of the five seconds: nothing more than the hit itself may have been sent.
    Run(4.5);
    EXPECT_EQ(fake_->sent().size(), before + 1);
    Run(1.0);
    // The resync itself fails (not connected): it stays unsynchronised, with no further retry.
    EXPECT_EQ(spawner->GetConnectionState(), ServerSingletonSpawnerConnectionState::Unsynchronized);
    // Longer than the first wait, so a second retry would have come due by now. The count stays
    // the same because the failed resync never reached the transport.
    Run(6.0);
    EXPECT_EQ(fake_->sent().size(), before + 1);
}

TEST_F(FarmSceneTest, BushesWaitForAFreeSpotAndAHarvestedOneIsFetchedUntilTheServerAnswers) {
    // Two ripe bushes for a single spot, so one of them has to wait.
    Farm::instance().LoadExternal(
        *V::Table({{"monsters", V::List()}, {"bushs", V::List({BushRecord(1), BushRecord(2)})}})
             .AsTable());
    auto* spot = engine::GameObject::Create("Spot")->AddComponent<FarmBushBehaviour>();
    spot->softCurrencyItem = coinTemplate;
    farm->bushs.push_back(spot);
    farm->Load();
    Frames(2);
    ASSERT_TRUE(spot->GetFarmBush());
    EXPECT_EQ(farm->unavailableBushs.size(), 1u);  // the second waits
    EXPECT_EQ(spot->lastTrigger, "play");
    // Either bush may have been dealt first, so the test remembers which one it was instead of
    // expecting an id.
    const int32_t shown = spot->GetFarmBush()->GetID();

    // The harvest: loot, "hitBush", the spot free for the waiting bush.
    ReplyWith(nettest::Envelope(V::Table(), {"busy"}));
    spot->Harvest();
    // The loot is credited at the harvest, before the server has answered, and the refusal does
    // not take it back.
    EXPECT_EQ(Gold().GetValidatedAmount(), 1);
    // Enough frames for the refused harvest to come back, the first resync to go out and the
    // waiting bush to take the spot.
    Frames(3);
    ASSERT_TRUE(spot->GetFarmBush());
    EXPECT_NE(spot->GetFarmBush()->GetID(), shown);
    // The harvested one is Consumed and its "resyncBush" fails: sent again after 2 s.
    auto resyncs = [&] {
        int n = 0;
        for (const auto& sent : fake_->sent()) {
            n += sent.request.form.parts().size() > 0 &&
                 std::any_of(sent.request.form.parts().begin(), sent.request.form.parts().end(),
                             [](const auto& p) { return p.name == "m" && p.text == "resyncBush"; });
        }
        return n;
    };
    EXPECT_EQ(resyncs(), 1);
    Run(1.5);
    EXPECT_EQ(resyncs(), 1);
    // 2.5 s in all since the first resync: past one wait of 2 s but not past two, so exactly one
    // more was sent.
    Run(1.0);
    EXPECT_EQ(resyncs(), 2);
}

// The farm lives in the lobby, where its record arrives with the lobby's answer and its bushes
// ripen by the wall clock; a match is seeded as it starts, perhaps in the very frame the farm
// deals its bushes. What the farm deals and drops must leave the rules' generator as the seed
// left it, or the match would play differently by when an answer came.
TEST_F(FarmSceneTest, DealingBushesAndDroppingLootLeaveTheMatchsGeneratorAlone) {
    Farm::instance().LoadExternal(
        *V::Table({{"monsters", V::List()},
                   {"bushs", V::List({BushRecord(1), BushRecord(2), BushRecord(3)})}})
             .AsTable());
    // As many spots as bushes, so every bush has to be dealt within these frames and none is left
    // waiting.
    std::vector<FarmBushBehaviour*> spots;
    for (int i = 0; i < 3; ++i) {
        spots.push_back(engine::GameObject::Create("Spot")->AddComponent<FarmBushBehaviour>());
        spots.back()->softCurrencyItem = coinTemplate;
        farm->bushs.push_back(spots.back());
    }
    constexpr uint32_t kSeed = 77;
    // Seeded after the scene is built and before the farm loads, so a number drawn by the dealing
    // or by the drop would show at the end.
    core::Random::Shared().Seed(kSeed);
    farm->Load();
    Frames(2);
    for (FarmBushBehaviour* spot : spots) {
        EXPECT_TRUE(spot->GetFarmBush());  // every bush dealt to a spot of its own
    }
    engine::GameObject* area = engine::GameObject::CreateUI("Area");
    auto* rect = area->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The drop gets an area with a real size, so that the loot has somewhere to scatter. With no
    // area the test would leave that part out.
    rect->SetSizeDelta({300.0f, 200.0f});
    FarmBehaviour::LootSource source{coinTemplate, coinTemplate, orbTemplate, rect, "bush_", 7, {}};
    ASSERT_TRUE(FarmBehaviour::ProcessRewards(
        source, V::List({Coins("soft", 7), V::Table({{"type", "xp"}, {"nb_xp", 2}})}).AsList()));
    // The seven gold fall as 5, 1 and 1. The experience orbs are on the map as well but are not
    // coins.
    EXPECT_EQ(CoinsOnMap().size(), 3u);

    // A fresh generator with the same seed gives the first number of the sequence. If the farm had
    // drawn even one from the shared generator, that one would already be a number further on.
    core::Random seeded(kSeed);
    EXPECT_EQ(core::Random::Shared().NextUInt(), seeded.NextUInt());
}

// The lobby's bush controller on a spot: a bush that bears sways, a spot that loses it rests.
TEST_F(FarmSceneTest, TheShippedBushAnimatorSwaysWhileTheSpotsBushBears) {
    Farm::instance().LoadExternal(
        *V::Table({{"monsters", V::List()},
                   {"bushs", V::List({V::Table({{"FarmBushInstance",
                                                 V::Table({{"id", 1},
                                                           {"reload_time", 40},
                                                           {"rewards", V::List({Coins("soft", 1)})},
                                                           {"remaining_time_for_loot", 10}})}})})}})
             .AsTable());
    engine::GameObject* bush = engine::GameObject::CreateUI("Spot");
    auto* spot = bush->AddComponent<FarmBushBehaviour>();
    spot->softCurrencyItem = coinTemplate;
    // The animator and its controller are in place before the farm loads, so the "play" that comes
    // with the bush reaches them.
    spot->animator = bush->AddComponent<engine::Animator>();
    spot->animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("FarmBush"));
    farm->bushs.push_back(spot);
    farm->Load();
    Frames(2);
    ASSERT_EQ(spot->lastTrigger, "play");
    EXPECT_TRUE(spot->animator->GetCurrentAnimatorStateInfo(0).IsName("Bearing"));
    // The sway changes the scale from frame to frame, and a single look might catch it at rest.
    // The widest scale of 40 frames, about two thirds of a second, is compared instead.
    float widest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        widest = std::max(widest, bush->transform()->localScale().x);
    }
    EXPECT_GT(widest, 1.03f);

    // Taking the bush away by hand stands for any way the spot can lose it.
    spot->SetFarmBush(nullptr);
    Frames(2);
    ASSERT_EQ(spot->lastTrigger, "stop");
    EXPECT_TRUE(spot->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The scale has to return to exactly 1 and not stay where the sway was interrupted.
    EXPECT_FLOAT_EQ(bush->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bush->transform()->localScale().y, 1.0f);
}

TEST_F(FarmSceneTest, TheCountdownWaitsForTheSpawnerAndRestartsAtEachDeath) {
    // The app is here only for its state to read Loaded; it is disabled so that it does no work of
    // its own.
    App* app = engine::GameObject::Create("App")->AddComponent<App>();
    app->SetEnabled(false);
    app->state = AppState::Loaded;
    FarmMonsterInstanceBehaviour* spawner = Spawner();  // no monster in the model yet
    engine::GameObject* over = engine::GameObject::CreateUI("Countdown");
    auto* countdown = over->AddComponent<ServerSingletonSpawnerUI>();
    countdown->spawnerReference = spawner;
    countdown->timer =
        engine::GameObject::CreateUI("Timer", over->transform())->AddComponent<QGTimer>();
    countdown->whenDeadContainer = engine::GameObject::CreateUI("Dead", over->transform());
    Frames(3);
    // The spawner exists but has no monster yet, so the countdown keeps waiting instead of reading
    // one.
    EXPECT_FALSE(countdown->isLoaded);

    // Killed 10 s before the server's now, so 50 of the 60 s are left to count.
    Farm::instance().LoadExternal(
        *V::Table({{"monsters", V::List({V::Table({{"FarmSpawnableInstance",
                                                    V::Table({{"type_id", 4},
                                                              {"last_killed_timestamp", 990},
                                                              {"server_time", 1000},
                                                              {"life", 0}})}})})}})
             .AsTable());
    // The record arrived after the spawner's first frames, so it is told to load again.
    spawner->Load();
    Frames(2);
    EXPECT_TRUE(countdown->isLoaded);
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Dead);
    EXPECT_TRUE(countdown->whenDeadContainer->activeSelf());
    // The timer's full length is the whole respawn time, although the countdown joins it with 50 s
    // left.
    EXPECT_EQ(countdown->timer->GetMaxTime(), 60);
    EXPECT_NEAR(countdown->timer->GetTimer(), 50.0f, 1.0f);

    // Just past the 50 s that were left.
    wallClock().Set(wallClock().Now() + 51);
    Frames(2);
    EXPECT_EQ(spawner->GetState(), ServerSingletonSpawnerState::Alive);
    EXPECT_FALSE(countdown->whenDeadContainer->activeSelf());
    EXPECT_FLOAT_EQ(countdown->timer->timer, 0.0f);  // alive: nothing left to count
    // The recorded life was 0, so the monster came back with the 3 lives of the define, and it
    // takes three hits to kill it.
    spawner->Hit();
    spawner->Hit();
    spawner->Hit();
    Frames(2);
    EXPECT_TRUE(countdown->whenDeadContainer->activeSelf());
    // The new death starts again from the full 60 s, not from the 50 s the record first gave.
    EXPECT_NEAR(countdown->timer->GetTimer(), 60.0f, 1.0f);
}

}  // namespace
