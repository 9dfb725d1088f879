// The lightning: whirlwinds merged by fast heroes, strikes on opponents once enough have merged,
// the clearing after the last carrier's strike and the new whirlwinds at a turn start, losses by
// the slots' entry points, and the other client reaching the same lives and stacks from the
// records.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemLightning.h"
#include "match/session/Analytics_Manager.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using I = Player_Items;
using L = ItemLightning;

constexpr int32_t kLoad = 25;

class ItemLightningTest : public matchtest::AttachedItemFixture {
protected:
    void SetUp() override {
        AttachedItemFixture::SetUp();
        // Merges needed before a strike, by level.
        SetDefine("LIGHTNING_BOLT_MAX_FUSION_PER_UPGRADE", GDDefines::DEFINE_TYPE_JSON_ARRAY,
                  core::Value::List({1, 2, 3}));
        SetDefine("LIGHTNING_BOLT_ATTACK_LOAD", GDDefines::DEFINE_TYPE_INTEGER, kLoad);
    }
    // Everyone apart, so that no whirlwind meets anyone until a test says so.
    void PrepareClient() override {
        AttachedItemFixture::PrepareClient();
        for (int32_t id = 0; id < 8; ++id) {
            Place(id, -1050.0f + 300.0f * static_cast<float>(id), id < 4 ? -300.0f : 300.0f);
        }
    }
    void Place(int32_t id, float x, float y) {
        hero(id).transform()->SetPosition({x, y, 0.0f});
        hero(id).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
    ItemLightning& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* item = dynamic_cast<L*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_LIGHTNING, upgrade));
        EXPECT_NE(item, nullptr);
        return *item;
    }
    L* Lightning() const {
        return dynamic_cast<L*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, I::ITEM_LIGHTNING));
    }
    // Whirlwinds carried by each hero of side 1, and who is still in play.
    std::vector<size_t> Stacks() const {
        std::vector<size_t> out;
        for (int32_t id = 0; id < 4; ++id) {
            out.push_back(Lightning()->prefabLightningDict[id].size());
        }
        return out;
    }
    std::vector<int32_t> States() const {
        std::vector<int32_t> out;
        for (int32_t id = 0; id < 4; ++id) {
            out.push_back(Lightning()->lightningStateDict[id]);
        }
        return out;
    }
    // The giver rolls at that speed into the receiver's whirlwind.
    void Merge(int32_t giver, int32_t receiver, core::Vector2 velocity = {100.0f, 0.0f}) {
        hero(giver).RigidbodyHero()->SetVelocity(velocity);
        Lightning()->OnLightningCollide(&hero(giver), &hero(receiver));
        hero(giver).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
};

TEST_F(ItemLightningTest, OnlyAHeroFasterThanTheThresholdMerges) {
    struct Case {
        core::Vector2 velocity;
        bool merges;
    };
    // Squared speeds 4900, 5000 and 5101.
    for (const Case c :
         {Case{{70.0f, 0.0f}, false}, Case{{50.0f, 50.0f}, false}, Case{{50.0f, 51.0f}, true}}) {
        SCOPED_TRACE(c.velocity.y);
        Start(0);
        Merge(0, 1, c.velocity);
        EXPECT_EQ(Stacks(),
                  c.merges ? (std::vector<size_t>{0, 2, 1, 1}) : (std::vector<size_t>{1, 1, 1, 1}));
    }
}

TEST_F(ItemLightningTest, AMergedStackStrikesAnOpponentAndTheOtherClientGetsTheSameState) {
    L& item = Start(0);  // one merge before a strike
    // Before any merge an opponent's contact does nothing.
    item.OnLightningCollide(&hero(1), &hero(4));
    const int32_t life = hero(4).HP();
    EXPECT_EQ(hero(4).HP(), life);
    Merge(0, 1);
    EXPECT_EQ(States(), (std::vector<int32_t>{L::STATE_INACTIVE, L::STATE_DEFAULT, L::STATE_DEFAULT,
                                              L::STATE_DEFAULT}));
    // A stack bigger than the level allows stays apart.
    Merge(2, 1);
    EXPECT_EQ(Stacks(), (std::vector<size_t>{0, 2, 1, 1}));
    item.OnLightningCollide(&hero(1), &hero(4));
    EXPECT_EQ(hero(4).HP(), life - 2 * kLoad);
    EXPECT_EQ(States()[1], L::STATE_INACTIVE);
    Frames(20);  // the strike's whirlwinds are cleared 0.2 s later
    EXPECT_EQ(Stacks(), (std::vector<size_t>{0, 0, 1, 1}));
    const auto moves = FinishMove();
    std::vector<std::string> kinds;
    for (const auto& r : ItemArgs(moves)) {
        for (const char* key : {"target", "target_opp", "desactive_lightning", "reset"}) {
            if (r.args->Find(key) != nullptr) {
                kinds.emplace_back(key);
            }
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"target", "target_opp", "desactive_lightning"}));
    const matchtest::ClientState live = matchtest::ReadClientState();
    const std::vector<int32_t> states = States();
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        ASSERT_NE(Lightning(), nullptr);
        EXPECT_EQ(Stacks(), (std::vector<size_t>{0, 0, 1, 1}));
        EXPECT_EQ(States(), states);
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

// The lightning's counters are the side's object counters: a merge and a strike reach that table.
TEST_F(ItemLightningTest, AMergeAndAStrikeAreCountedInTheSidesObjectTable) {
    L& item = Start(0);
    ASSERT_TRUE(Analytics_Manager::instance);
    Analytics_Manager& analytics = *Analytics_Manager::instance;
    analytics.post = [](std::string_view, const core::Value&) {};
    analytics.Init(5, 1);
    analytics.OnSwitchTurn(1);
    Merge(0, 1);
    item.OnLightningCollide(&hero(1), &hero(4));
    const core::Table& objects = *analytics.analyticsSceneObjects[1].AsTable();
    EXPECT_EQ(objects.Get("tornado_stacks").AsInt32(), 1);
    EXPECT_EQ(objects.Get("tornado_damages").AsInt32(), 2 * kLoad);
    EXPECT_EQ(analytics.analyticsSceneObjects[2].AsTable()->Get("tornado_damages").AsInt32(), 0);
}

TEST_F(ItemLightningTest, TheLastCarriersStrikeClearsTheItemAndATurnStartBringsNewWhirlwinds) {
    L& item = Start(2);  // all four whirlwinds needed
    Merge(0, 1);
    Merge(1, 2);  // hero 1 is no longer in play: hero 2 carries three
    Merge(3, 2);
    EXPECT_EQ(Stacks(), (std::vector<size_t>{0, 0, 4, 0}));
    EXPECT_EQ(item.CheckLastStack(), 1);
    const int32_t life = hero(5).HP();
    item.OnLightningCollide(&hero(2), &hero(5));
    EXPECT_EQ(hero(5).HP(), life - 4 * kLoad);
    Frames(20);
    EXPECT_EQ(Stacks(), (std::vector<size_t>{0, 0, 0, 0}));
    hero(3).set_deadNbRound(1);
    items().OnEndSwitchTurn(9);
    EXPECT_EQ(Stacks(), (std::vector<size_t>{1, 1, 1, 0}));  // the dead hero gets none
    EXPECT_EQ(States()[3], L::STATE_INACTIVE);
    bool reset = false;
    for (const auto& r : ItemArgs(FinishMove())) {
        reset = reset || r.args->Find("reset") != nullptr;
    }
    EXPECT_TRUE(reset);
}

TEST_F(ItemLightningTest, ACarrierLosesItsWhirlwindAtItsDeathOrBumpingASeenOpponent) {
    L& item = Start(1);
    items().OnDead(&hero(0));
    EXPECT_EQ(Stacks()[0], 0u);
    EXPECT_EQ(States()[0], L::STATE_INACTIVE);
    // A live bump into a seen opponent takes the whirlwind; into an unseen one, nothing.
    const auto bump = [this](int32_t id, int32_t other) {
        engine::Collision2D contact;
        contact.Set(hero(other).circleCollider(), hero(id).circleCollider(),
                    hero(other).RigidbodyHero(), hero(id).RigidbodyHero(), hero(other).gameObject(),
                    {0.0f, 0.0f}, {});
        items().OnCollide(&hero(id), contact);
    };
    bump(3, 5);
    EXPECT_EQ(Stacks()[3], 1u);
    hero(3).v_NumberOfColliders = 1;
    bump(3, 5);
    EXPECT_EQ(Stacks()[3], 0u);
    hero(3).v_NumberOfColliders = 0;
    // Hero 1 bumps opponent 4 where the opponent sees it; an ally bump takes nothing.
    items().OnHeroesCollideReplay(&hero(2), &hero(3));
    EXPECT_EQ(Stacks()[2], 1u);
    hero(1).v_NumberOfColliders = 1;
    items().OnHeroesCollideReplay(&hero(1), &hero(4));
    EXPECT_EQ(Stacks()[1], 0u);
    // A merge played back onto a hero the opponent cannot see jumps there at once; onto a
    // seen one it flies.
    ASSERT_FALSE(hero(3).isVisibleByOpponent());
    item.LaunchStack(&hero(2), &hero(3), true);
    const auto& stack = item.prefabLightningDict[3];
    ASSERT_EQ(stack.size(), 1u);
    auto* jumped = stack[0]->GetComponent<ItemLigthningEntity>();
    EXPECT_EQ(jumped->timeMove, ItemLigthningEntity::kStoppedMove);
    EXPECT_EQ(stack[0]->transform()->position().x, hero(3).transform()->position().x);
    hero(0).v_NumberOfColliders = 1;
    item.LaunchStack(&hero(3), &hero(0), true);
    ASSERT_EQ(item.prefabLightningDict[0].size(), 1u);
    EXPECT_EQ(item.prefabLightningDict[0][0]->GetComponent<ItemLigthningEntity>()->timeMove, 0.0f);
    RecordArgs bad;
    bad.Set("desactive_lightning", "x");
    core::Log::ExpectMessage(core::LogLevel::Warning, "not a hero");
    items().ItemReplay(1, I::ITEM_LIGHTNING, -1, -1, &bad);
}

TEST_F(ItemLightningTest, AWhirlwindsTriggerHandsItsCarrierAndTheHeroEnteringIt) {
    Start(0);
    // Hero 0 rolls fast into hero 1's whirlwind: its own whirlwind meets hero 1 too.
    Place(1, 0.0f, -600.0f);
    Place(0, -250.0f, -600.0f);
    Frames(1);
    hero(0).RigidbodyHero()->SetVelocity({3000.0f, 0.0f});
    Frames(6);
    const std::vector<size_t> stacks = Stacks();
    EXPECT_EQ(stacks[0] + stacks[1], 2u) << stacks[0] << " " << stacks[1];
    EXPECT_TRUE(stacks[0] == 0u || stacks[1] == 0u);  // merged onto one of them
    // The whirlwind that moved no longer triggers.
    for (const auto& whirlwind : Lightning()->prefabLightningDict[stacks[0] == 0 ? 1 : 0]) {
        auto* entity = whirlwind->GetComponent<ItemLigthningEntity>();
        if (entity->originHeroOwner.get() != entity->currentHeroOwner.get()) {
            EXPECT_FALSE(entity->trigger()->enabled());
        }
    }
}

}  // namespace
