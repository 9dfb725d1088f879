/*
 * Checks how the match controller sorts heroes, towers and cores by side, and whether the hero
 * registry agrees with a full scan of the scene. The control tests build a small arena, let one
 * frame pass so that the controller has filled its lists, then read or change its state directly.
 * The registry tests instead change the object hierarchy step by step and compare the two answers
 * after each step, so order counts as much as membership. Game mode, local side and roster rows
 * are shared state that a test must set before the call that reads them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using matchtest::MiniArena;

class PlayerControlRegistryTest : public matchtest::MatchFixture {};

TEST_F(PlayerControlRegistryTest, SetUpSplitsTheHeroesBySideInChildOrder) {
    MiniArena arena;
    Frames(1);
    PlayerControl& c = *arena.control;
    ASSERT_EQ(c.globalHeroesScriptList.size(), 8u);
    ASSERT_EQ(c.playerHeroesScriptList().size(), 4u);
    ASSERT_EQ(c.opponentHeroesScriptList().size(), 4u);
    // Ids 0 to 3 are the local side's and 4 to 7 the opponent's, so list position and id must line
    // up: position 2 holds hero 2 in one list and hero 6 in the other.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.playerHeroesScriptList()[static_cast<size_t>(i)]->uniqueID, i);
        EXPECT_EQ(c.opponentHeroesScriptList()[static_cast<size_t>(i)]->uniqueID, i + 4);
        EXPECT_TRUE(c.playerHeroesScriptList()[static_cast<size_t>(i)]->opponentVisible);
        EXPECT_FALSE(c.opponentHeroesScriptList()[static_cast<size_t>(i)]->opponentVisible);
    }
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(c.hero(id), arena.heroes[static_cast<size_t>(id)]);
    }
    // Ids end at 7, so 8 is the first one past the end. Both lookups throw on a bad key instead of
    // giving null or an empty list, and callers must not probe with them.
    EXPECT_THROW(c.hero(8), std::out_of_range);
    EXPECT_THROW(c.heroesScriptList(PLAYER_ID::NEUTRAL), std::out_of_range);
    EXPECT_TRUE(c.isRemainingAction);
    // The two rest flags differ after the first frame: the heroes already count as immobile, the
    // cores do not yet count as inactive.
    EXPECT_TRUE(c.areAllHeroesImmobile);
    EXPECT_FALSE(c.areAllCoreInactive);
    EXPECT_EQ(c.player_opponent(), PLAYER_ID::PLAYER_2);
}

TEST_F(PlayerControlRegistryTest, TheSecondSideAsLocalSideMapsEachSideToItsOwnHeroes) {
    // Set before the arena is built, because the controller has taken its owner from it by the end
    // of the first frame.
    game_->localPlayerID = PLAYER_ID::PLAYER_2;
    MiniArena arena;
    Frames(1);
    PlayerControl& c = *arena.control;
    EXPECT_EQ(c.player_owner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(c.player_opponent(), PLAYER_ID::PLAYER_1);
    for (const auto& hero : c.heroesScriptList(PLAYER_ID::PLAYER_2)) {
        EXPECT_EQ(hero->owner, PLAYER_ID::PLAYER_2);
    }
    // Compares addresses, not contents: the map and the local accessor must lead to the same list
    // object, or a change made through one would be lost to the other.
    EXPECT_EQ(&c.heroesScriptList(PLAYER_ID::PLAYER_2), &c.playerHeroesScriptList());

    // After the exchange the local list holds the other side while the map keeps each side;
    // the new local side gets its background.
    engine::GameObject* red = engine::GameObject::Create("Red");
    engine::GameObject* blue = engine::GameObject::Create("Blue");
    arena.rounds->mapBackgroundRed = red;
    arena.rounds->mapBackgroundBlue = blue;
    // The lists are exchanged first and the owner is changed after; the checks below read the
    // outcome of both calls together.
    c.SwitchList();
    c.SetPlayerOwner(PLAYER_ID::PLAYER_1);
    EXPECT_TRUE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
    EXPECT_EQ(c.playerHeroesScriptList().front()->owner, PLAYER_ID::PLAYER_1);
    EXPECT_EQ(c.heroesScriptList(PLAYER_ID::PLAYER_2).front()->owner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(c.heroesScriptList(PLAYER_ID::PLAYER_1).front()->owner, PLAYER_ID::PLAYER_1);
}

TEST_F(PlayerControlRegistryTest, AnInactiveTowerIsNoLongerTheSidesButStillAnOpponentsTower) {
    // Each tower is given as its side and whether it is active. Tower 1 is side 2's but inactive,
    // which is the one case where the two tower queries differ.
    MiniArena arena(
        {{PLAYER_ID::PLAYER_1, true}, {PLAYER_ID::PLAYER_2, false}, {PLAYER_ID::PLAYER_2, true}});
    Frames(1);
    PlayerControl& c = *arena.control;
    ASSERT_EQ(c.towerList.size(), 3u);
    EXPECT_EQ(c.towerList[1].get(), arena.towers[1]);
    // This query leaves out inactive towers, so side 2 has tower 2 alone, while the opponents'
    // query below keeps both tower 1 and tower 2.
    EXPECT_EQ(c.PlayerTowersList(PLAYER_ID::PLAYER_2), std::vector<TowerScript*>{arena.towers[2]});
    const auto opponents = c.GetOpponentTowers(PLAYER_ID::PLAYER_1);
    ASSERT_EQ(opponents.size(), 2u);
    EXPECT_EQ(opponents[0], arena.towers[1]->gameObject());
    // Only the local side's towers keep their fog revealer.
    EXPECT_TRUE(arena.towers[0]->transform()->Find("FOGRevealer")->gameObject()->activeSelf());
    EXPECT_FALSE(arena.towers[2]->transform()->Find("FOGRevealer")->gameObject()->activeSelf());
    EXPECT_EQ(c.PlayerCoreScript(PLAYER_ID::PLAYER_1), arena.core1);
    // A neutral side gets the second core rather than an exception, unlike the hero lists, so this
    // call cannot be used to detect a wrong side.
    EXPECT_EQ(c.PlayerCoreScript(PLAYER_ID::NEUTRAL), arena.core2);
}

TEST_F(PlayerControlRegistryTest, TheDecidingSideIsTheComputersDuringItsTurn) {
    MiniArena arena;
    Frames(1);
    PlayerControl& c = *arena.control;
    // Only the first row hands the decision over: the mode is AI and side 2 is on turn. In the
    // other two modes the local side still decides while side 2 is on turn.
    const struct {
        GameConstants::GAME_MODE mode;
        PLAYER_ID turn;
        PLAYER_ID deciding;
    } cases[] = {
        {GameConstants::GAME_MODE::AI, PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_2},
        {GameConstants::GAME_MODE::AI, PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_1},
        {GameConstants::GAME_MODE::PVP, PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1},
        {GameConstants::GAME_MODE::LOCAL, PLAYER_ID::PLAYER_2, PLAYER_ID::PLAYER_1},
    };
    for (const auto& k : cases) {
        GameConstants::GAME_MODE_CURRENT = k.mode;
        arena.rounds->player_turn = k.turn;
        EXPECT_EQ(c.player_owner_AI(), k.deciding);
        // The owner stays side 1 in each row, so the deciding side is worked out at the call and
        // not by swapping the owner.
        EXPECT_EQ(c.player_owner, PLAYER_ID::PLAYER_1);
        EXPECT_EQ(c.IsPlayerTurn(), k.turn == PLAYER_ID::PLAYER_1);
    }
}

}  // namespace

namespace {

TEST_F(PlayerControlRegistryTest, TheLargestStatIsReadAtTheTopLevelOfEachHerosTier) {
    MiniArena arena;
    Frames(1);
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    const auto row = [](float speed, int32_t life) {
        auto info = std::make_shared<HeroInfo_Manager::HeroInfo>();
        info->base_speed = speed;
        info->base_HP = life;
        return info;
    };
    arena.heroes[0]->heroEntityTier = 2;
    roster.player1LevelUpInfo[0][1] = row(1.5f, 900);
    roster.player1LevelUpInfo[0][0] = row(9.0f, 9000);  // not the hero's tier
    arena.heroes[5]->heroEntityTier = 3;
    roster.player2LevelUpInfo[1][2] = row(2.0f, 700);
    arena.heroes[7]->heroEntityTier = 1;
    roster.player2LevelUpInfo[3][0] = row(1.8f, 800);
    arena.heroes[6]->heroEntityTier = 11;  // beyond the rows: skipped
    EXPECT_FLOAT_EQ(arena.control->GetHeroMaxStats("speed"), 2.0f);
    // The two maxima come from different heroes, speed from hero 5 and life from hero 0, so each
    // stat is searched on its own across both sides.
    EXPECT_FLOAT_EQ(arena.control->GetHeroMaxStats("max_life"), 900.0f);
    // A name that matches no stat gives zero instead of throwing.
    EXPECT_FLOAT_EQ(arena.control->GetHeroMaxStats("luck"), 0.0f);
}

}  // namespace

namespace {

class HeroRegistryTest : public matchtest::MatchFixture {
protected:
    // The registry's answer must be the scan's, hero for hero and in its order.
    static void ExpectSameAsScan(const std::string& when) {
        // Vector equality compares the pointers position by position, so a missing, extra or
        // misplaced hero fails, and the text names the step that caused it.
        EXPECT_EQ(heroregistry::HeroesInSceneOrder(), engine::FindObjectsOfType<HeroScript>())
            << when;
    }
};

TEST_F(HeroRegistryTest, GivesTheScansHeroesInTheShippedArena) {
    LoadArena();
    // The count comes first because the comparison alone would also pass with two empty lists.
    ASSERT_EQ(heroregistry::HeroesInSceneOrder().size(), 8u);
    ExpectSameAsScan("the arena loaded");
    control().globalHeroesScriptList.front()->gameObject()->SetActive(false);
    ExpectSameAsScan("a hero of the arena inactive");
    Frames(3);
    ExpectSameAsScan("three frames on");
}

TEST_F(HeroRegistryTest, FollowsTheScanThroughTheHierarchyAndTheScenes) {
    ExpectSameAsScan("no hero");
    HeroScript* a = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 1);
    HeroScript* b = lifecycletest::MakeHero(PLAYER_ID::PLAYER_2, 5);
    HeroScript* c = lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, 2);
    ExpectSameAsScan("three roots");
    // Only the order changes here, no hero is added or removed, so a registry that merely tracked
    // creation and destruction would give a stale answer.
    a->transform()->SetAsLastSibling();
    ExpectSameAsScan("the first root moved last");
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetAsFirstSibling();
    c->transform()->SetParent(holder->transform());
    b->transform()->SetParent(c->transform());
    ExpectSameAsScan("a hero under a hero under an object");
    // A second hero on c's object comes before c's child hero.
    auto* twin = c->gameObject()->AddComponent<HeroScript>();
    ExpectSameAsScan("two heroes on one object, one below");
    // The heroes below keep their own active flag and are inactive only through their parent; the
    // step after next clears a hero's own flag instead.
    holder->SetActive(false);
    ExpectSameAsScan("below an inactive object");
    holder->SetActive(true);
    b->gameObject()->SetActive(false);
    ExpectSameAsScan("an inactive hero object");
    b->gameObject()->SetActive(true);
    // Detached first, so that b moves to the persistent scene alone and c stays under the holder.
    b->transform()->SetParent(nullptr);
    engine::DontDestroyOnLoad(b->gameObject());
    ExpectSameAsScan("a hero in the persistent scene");
    engine::Scene& second = engine::Runtime::Get().CreateScene("Second");
    a->transform()->SetParent(nullptr);
    engine::Runtime::Get().MoveGameObjectToScene(a->gameObject(), second);
    ExpectSameAsScan("a hero in a second scene");
    engine::Object::Destroy(twin);
    ExpectSameAsScan("a hero whose destruction is pending");
    // The frame carries out the pending destruction, so the same hero is compared once while it
    // waits and once when it is gone.
    Frames(1);
    ExpectSameAsScan("a hero destroyed");
    engine::Object::DestroyImmediate(c->gameObject());
    ExpectSameAsScan("an object with its heroes destroyed");
    // Takes a with it, which leaves b in the persistent scene as the last hero.
    engine::Runtime::Get().UnloadScene(second);
    ExpectSameAsScan("a scene unloaded");
}

TEST_F(HeroRegistryTest, FollowsTheScanThroughSeededChanges) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // number comes back on the next run. The plain remainder keeps this true, as the library's
    // distributions may differ between platforms.
    std::mt19937 rng(20261231u);
    const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<engine::GameObject*> objects;
    for (int32_t i = 0; i < 24; ++i) {
        // Multiples of three become plain objects, which gives 8 of them and 16 heroes, so heroes
        // also end up below objects that have none.
        engine::GameObject* go =
            i % 3 == 0 ? engine::GameObject::Create("Plain" + std::to_string(i))
                       : lifecycletest::MakeHero(PLAYER_ID::PLAYER_1, i)->gameObject();
        objects.push_back(go);
    }
    for (int32_t round = 0; round < 400; ++round) {
        engine::GameObject* go = objects[pick(objects.size())];
        engine::GameObject* other = objects[pick(objects.size())];
        switch (pick(6)) {
            case 0: {
                // Never under itself or its own subtree.
                bool below = false;
                // The walk starts at the other object itself, which also covers both picks being
                // the same. Meeting the moved object on the way to the root means that the new
                // parent lies below it, and the move would close a loop.
                for (engine::Transform* t = other->transform(); t != nullptr; t = t->parent()) {
                    below = below || t == go->transform();
                }
                if (!below) {
                    go->transform()->SetParent(other->transform());
                }
                break;
            }
            case 1:
                go->transform()->SetParent(nullptr);
                break;
            case 2:
                go->transform()->SetSiblingIndex(static_cast<int32_t>(pick(4)));
                break;
            case 3:
                go->SetActive(!go->activeSelf());
                break;
            case 4:
                // May land on a plain object or on one that already has a hero, so several heroes
                // on one object occur as well.
                go->AddComponent<HeroScript>();
                break;
            default:
                // Removes one hero component and leaves its object alive. No case destroys an
                // object, so the pointers collected above stay valid for all 400 rounds.
                if (HeroScript* hero = go->GetComponent<HeroScript>()) {
                    engine::Object::DestroyImmediate(hero);
                }
                break;
        }
        ExpectSameAsScan("round " + std::to_string(round));
    }
}

}  // namespace
