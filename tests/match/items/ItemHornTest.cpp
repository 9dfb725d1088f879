// The war horn: the auras of the side's heroes chained by their overlaps, the chain sizes and
// the opponents' debuffs they set, their records, and the other client reaching the same sizes
// and debuffs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/heroes/HeroScript.h"
#include "match/items/AttachedItemArena.h"
#include "match/items/attached/ItemHorn.h"
#include "match/items/attached/ItemHornEntity.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;
using A = GameConstants::ALTERATION_TYPES;
using I = Player_Items;

class ItemHornTest : public matchtest::AttachedItemFixture {
protected:
    // Side 1's heroes A-B-C-D in a row, each aura reaching only its neighbours'; opponent 4
    // inside A's aura only; the other opponents far away.
    void PrepareClient() override {
        AttachedItemFixture::PrepareClient();
        r = static_cast<float>(hero(0).get_visionRange());
        for (int32_t id = 0; id < 4; ++id) {
            Place(id, -2.25f * r + 1.5f * r * static_cast<float>(id), 0.0f);
        }
        Place(4, -2.25f * r, -0.6f * r);
        for (int32_t id = 5; id < 8; ++id) {
            Place(id, 3.0f * r * static_cast<float>(id - 6), 6.0f * r);
        }
    }
    void Place(int32_t id, float x, float y) {
        hero(id).transform()->SetPosition({x, y, 0.0f});
        hero(id).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
    ItemHorn& Start(int32_t upgrade) {
        StartDecider();
        AddPool();
        auto* horn = dynamic_cast<ItemHorn*>(Activate(PLAYER_ID::PLAYER_1, I::ITEM_HORN, upgrade));
        EXPECT_NE(horn, nullptr);
        Frames(3);
        return *horn;
    }
    ItemHorn* Horn() const {
        return dynamic_cast<ItemHorn*>(items().GetItemWithID(PLAYER_ID::PLAYER_1, I::ITEM_HORN));
    }
    std::vector<int32_t> Counters() const {
        std::vector<int32_t> out;
        for (int32_t id = 0; id < 4; ++id) {
            out.push_back(Horn()->hornCounter[id]);
        }
        return out;
    }
    std::vector<A> Debuffs(int32_t id) const {
        std::vector<A> out;
        for (A a : {A::ALT_ITEM_HORN_ATTACK, A::ALT_ITEM_HORN_HEAL, A::ALT_ITEM_HORN_CRITIC}) {
            if (hero(id).get_heroAlterationMgr().HasSpecialAlterationID(a)) {
                out.push_back(a);
            }
        }
        return out;
    }
    float r = 0.0f;
};

TEST_F(ItemHornTest, ARowOfFourCountsFourAndTheOtherClientReachesTheSameDebuffs) {
    ItemHorn& horn = Start(2);
    EXPECT_EQ(horn.GetHornCounter(0), 4);
    EXPECT_EQ(Counters(), (std::vector<int32_t>{4, 4, 4, 4}));
    auto* aura = horn.prefabDict[2]->GetComponent<ItemHornEntity>();
    EXPECT_EQ(aura->lifetimeColor, &Prefabs_Container::Instance()->gradColor_Red_4);
    EXPECT_EQ(horn.hornEnnemyStack[4], (std::vector<int32_t>{0}));
    EXPECT_EQ(Debuffs(4), (std::vector<A>{A::ALT_ITEM_HORN_ATTACK, A::ALT_ITEM_HORN_HEAL,
                                          A::ALT_ITEM_HORN_CRITIC}));
    EXPECT_TRUE(Debuffs(5).empty());
    // A re-count in which nothing changed writes nothing: one "counter" record per hero.
    horn.RecountChains();

    const auto moves = FinishMove();
    int32_t counters = 0;
    for (const auto& rec : ItemArgs(moves)) {
        counters += rec.args->Find("counter") != nullptr;
    }
    EXPECT_EQ(counters, 4);
    const matchtest::ClientState live = matchtest::ReadClientState();
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(mode == GAME_MODE::PVP ? "the other side" : "a replay viewer");
        StartWatcher(mode);
        AddPool();
        Replay(moves);
        ASSERT_NE(Horn(), nullptr);
        EXPECT_EQ(Counters(), (std::vector<int32_t>{4, 4, 4, 4}));
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

// The other client plays the deciding client's heroes along their samples: its own contacts with
// the auras decide nothing there (they came at other moments than the deciding client's, and a
// strike then read the attack of a hero it had taken the debuff off). The records move the
// opponents in and out.
TEST_F(ItemHornTest, OnTheOtherClientOnlyTheRecordsMoveAnOpponentInOrOutOfAnAura) {
    Start(2);
    const auto moves = FinishMove();
    const std::vector<A> all{A::ALT_ITEM_HORN_ATTACK, A::ALT_ITEM_HORN_HEAL,
                             A::ALT_ITEM_HORN_CRITIC};
    StartWatcher(GAME_MODE::PVP);
    AddPool();
    Replay(moves);
    ASSERT_NE(Horn(), nullptr);
    EXPECT_EQ(Horn()->hornEnnemyStack[4], (std::vector<int32_t>{0}));
    EXPECT_EQ(Debuffs(4), all);
    Place(4, -2.25f * r, -4.0f * r);
    Frames(3);
    EXPECT_EQ(Horn()->hornEnnemyStack[4], (std::vector<int32_t>{0}));
    EXPECT_EQ(Debuffs(4), all);
}

TEST_F(ItemHornTest, TheDebuffsFollowTheChainSizeAndTheLevel) {
    struct Case {
        int32_t upgrade;
        std::vector<A> inChainOfFour;
    };
    for (const Case& c : {Case{0, {A::ALT_ITEM_HORN_ATTACK}},
                          Case{1, {A::ALT_ITEM_HORN_ATTACK, A::ALT_ITEM_HORN_HEAL}}}) {
        SCOPED_TRACE(c.upgrade);
        ItemHorn& horn = Start(c.upgrade);
        EXPECT_EQ(Debuffs(4), c.inChainOfFour);
        // B dies: A stands alone, C-D make two; the opponent in A's aura loses its debuffs.
        items().OnDead(&hero(1));
        Frames(2);
        EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 1, 2, 2}));
        EXPECT_TRUE(Debuffs(4).empty());
        // In C's aura it takes the attack debuff of a chain of two.
        horn.OnTriggerHornEnnemyEnter(&hero(2), &hero(5));
        EXPECT_EQ(Debuffs(5), (std::vector<A>{A::ALT_ITEM_HORN_ATTACK}));
        Empty(PLAYER_ID::PLAYER_1, I::ITEM_TYPE_ALLIES);  // the end takes every debuff
        EXPECT_TRUE(Debuffs(5).empty());
    }
}

TEST_F(ItemHornTest, LeavingTheLastAuraTakesTheDebuffsAwayWithAnEmptySourceRecord) {
    Start(2);
    Place(4, -2.25f * r, -4.0f * r);
    Frames(3);
    EXPECT_TRUE(Debuffs(4).empty());
    EXPECT_TRUE(Horn()->hornEnnemyStack[4].empty());
    const auto records = ItemArgs(FinishMove());
    ASSERT_FALSE(records.empty());
    const RecordArgs& last = *records.back().args;
    ASSERT_NE(last.Find("oppCollideID"), nullptr);
    EXPECT_EQ(*last.Find("heroID"), "");
    EXPECT_EQ(*last.Find("oppCollideID"), "4");
}

// A scene unloads its objects in any order: an aura whose item has already gone with the slots
// must not reach it when its trigger is let go.
TEST_F(ItemHornTest, AnAuraWhoseItemHasGoneReachesNoItemWhenItsTriggerIsLetGo) {
    ItemHorn& horn = Start(2);
    ASSERT_TRUE(horn.prefabDict.count(0) != 0);
    auto* aura = horn.prefabDict[0]->GetComponent<ItemHornEntity>();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->Item(), &horn);
    auto gone = std::make_unique<ItemHorn>(PLAYER_ID::PLAYER_1, 2);
    aura->Init(gone.get(), &hero(0));
    EXPECT_EQ(aura->Item(), gone.get());
    gone.reset();
    EXPECT_EQ(aura->Item(), nullptr);
    aura->OnTriggerExit2D(hero(4).circleCollider());  // read freed memory before
    aura->OnTriggerEnter2D(hero(4).circleCollider());
}

TEST_F(ItemHornTest, AnOpponentsDeathOrLostColliderTakesItsDebuffsAndHiddenHeroesHideTheirAura) {
    ItemHorn& horn = Start(0);
    ASSERT_FALSE(Debuffs(4).empty());
    items().OnDead(&hero(4));  // side 1's items hear it as an opponent's death
    EXPECT_TRUE(Debuffs(4).empty());
    EXPECT_TRUE(horn.hornEnnemyStack[4].empty());
    horn.OnTriggerHornEnnemyEnter(&hero(1), &hero(4));
    ASSERT_FALSE(Debuffs(4).empty());
    items().OnHeroColliderDisabled(&hero(4));
    // The slots relay a collider switched off to its own side's items: side 2 holds no horn.
    EXPECT_FALSE(Debuffs(4).empty());
    horn.OnHeroColliderDisabled(&hero(4));
    EXPECT_TRUE(Debuffs(4).empty());
    // The aura's particles follow the carrier's visibility.
    auto* aura = horn.prefabDict[2]->GetComponent<ItemHornEntity>();
    engine::GameObject* particle = engine::GameObject::Create("Particle", aura->transform());
    items().OnHeroSetVisibility(&hero(2), false);
    EXPECT_FALSE(particle->activeSelf());
    items().OnHeroSetVisibility(&hero(2), true);
    EXPECT_TRUE(particle->activeSelf());
}

TEST_F(ItemHornTest, TheAuraFollowsTheHerosVisionRange) {
    ItemHorn& horn = Start(0);
    auto* aura = horn.prefabDict[0]->GetComponent<ItemHornEntity>();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->trigger()->radius(), r);
    hero(0).get_heroAlterationMgr().AddAlterationCaract("visionRange", 100.0f, -1);
    Frames(1);
    EXPECT_EQ(aura->trigger()->radius(), static_cast<float>(hero(0).get_visionRange()));
    EXPECT_GT(aura->trigger()->radius(), r);
}

TEST_F(ItemHornTest, ARecountWaitingForTheEndOfTheFrameSkipsAHornItsSlotLetGo) {
    Start(0);
    const std::shared_ptr<ItemBase> kept = (*items().GetSlots(PLAYER_ID::PLAYER_1))[0];
    auto* horn = dynamic_cast<ItemHorn*>(kept.get());
    ASSERT_NE(horn, nullptr);
    ASSERT_EQ(horn->hornCounter[0], 4);
    // D's death shortens the row and asks for a recount at the end of the frame; in the same
    // frame the slot lets the horn go.
    items().OnDead(&hero(3));
    items().ActivateItem(PLAYER_ID::PLAYER_1, -1, 0, 0);
    Frames(2);
    EXPECT_EQ(horn->hornCounter[0], 4);
}

}  // namespace
