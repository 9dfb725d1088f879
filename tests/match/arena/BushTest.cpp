// Bushes hide the heroes of their own side from the opponent, are seen through by those
// heroes' viewer, record every entry and exit of either side's heroes, empty themselves when
// switched off, and hold the bonus loot the match resources put in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "match/arena/Bush.h"
#include "match/arena/VisionArena.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Side 1's bush and two spots inside it.
constexpr const char* kBush = "Bush_P1";
// The two spots lie 120 units apart on x at the same height, so two heroes can be in the bush at
// once.
constexpr core::Vector2 kLeft{-540.0f, -140.0f};
constexpr core::Vector2 kRight{-420.0f, -140.0f};

// Keeps the heroes whose entry the bush reports, in order, and inherits the rest from
// NoBushSpells.
class NotedSpells : public NoBushSpells {
public:
    void OnBushEnter(HeroScript& hero, Bush& bush) override {
        entered.push_back(&hero);
        (void)bush;
    }
    std::vector<HeroScript*> entered;
};

// Runs on the vision fixture, where Put and Park move a hero in and out of a bush, and adds the
// reading of bush records from the sent moves.
class BushTest : public matchtest::VisionFixture {
protected:
    void TearDown() override {
        // The installed spells object is a local of its test and is gone by now, so the hook is
        // cleared before the base fixture tears down and before another test starts.
        BushSpells::Install(nullptr);
        VisionFixture::TearDown();
    }
    // The bush records of the moves sent so far, as (kind, hero id).
    std::vector<std::pair<CollisionType, int32_t>> BushRecords() const {
        std::vector<std::pair<CollisionType, int32_t>> found;
        // In a bush record idTarget is the hero and idSrc the bush, so the pairs tell who moved
        // but not through which bush.
        for (const Record& r : SentCollisions()) {
            if (r.type == CollisionType::BUSH_COLLIDER_ENTER ||
                r.type == CollisionType::BUSH_COLLIDER_EXIT) {
                found.emplace_back(r.type, r.idTarget);
            }
        }
        return found;
    }
};

// Hero 4 belongs to side 2 and the bush to side 1: he never joins heroList, yet the spell hook and
// the records still see him.
TEST_F(BushTest, AnOpponentWalksThroughUnhiddenYetBothStepsAreRecordedAndNoticed) {
    StartVision(PLAYER_ID::PLAYER_1);
    NotedSpells spells;
    BushSpells::Install(&spells);
    Bush& b = bush(kBush);
    // The sampler starts before the hero moves and FinishMove comes before the records are read,
    // since SentCollisions covers only moves already sent.
    sync().Start_Sampler("test");
    Put(4, kLeft);
    EXPECT_TRUE(b.heroList.empty());
    EXPECT_FALSE(hero(4).isInBush);
    EXPECT_TRUE(InPlaceAndOpaque(b));
    EXPECT_EQ(spells.entered, std::vector<HeroScript*>{&hero(4)});
    Park(4);
    FinishMove();
    const int32_t id = hero(4).GetIndex();
    // Comparing the whole vector also checks the order and that neither step is recorded twice.
    EXPECT_EQ(BushRecords(), (std::vector<std::pair<CollisionType, int32_t>>{
                                 {CollisionType::BUSH_COLLIDER_ENTER, id},
                                 {CollisionType::BUSH_COLLIDER_EXIT, id}}));
    const std::vector<Record> all = SentCollisions();
    const auto enter = std::find_if(all.begin(), all.end(), [](const Record& r) {
        return r.type == CollisionType::BUSH_COLLIDER_ENTER;
    });
    EXPECT_EQ(enter->idSrc, b.GetIndex());
    // Positions travel negated.
    EXPECT_EQ(enter->collisionPosition, (core::Vector2{480.0f, 150.0f}));
}

TEST_F(BushTest, TheBushStaysSeenThroughUntilTheLastOfItsSidesHeroesLeaves) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    Put(0, kLeft);
    Put(1, kRight);
    EXPECT_EQ(b.heroList.size(), 2u);
    EXPECT_TRUE(hero(0).isInBush);
    EXPECT_TRUE(SeenThrough(b));
    EXPECT_FALSE(hero(0).opponentVisible);
    // Hero 0 leaves first: his own flag clears at once, but the bush stays seen through because
    // hero 1 keeps heroList from being empty.
    Park(0);
    EXPECT_TRUE(SeenThrough(b));
    EXPECT_TRUE(hero(1).isInBush);
    EXPECT_FALSE(hero(1).opponentVisible);
    EXPECT_FALSE(hero(0).isInBush);
    EXPECT_TRUE(b.isThereSomeoneInBush());
    Park(1);
    EXPECT_TRUE(b.heroList.empty());
    EXPECT_TRUE(InPlaceAndOpaque(b));
}

TEST_F(BushTest, AHeroWithForcedVisionMakesTheBushOpaqueAndStaysVisible) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    Put(0, kLeft);
    ASSERT_TRUE(SeenThrough(b));
    // The flag is set before the hero enters, so the entry itself already has to take it into
    // account.
    hero(1).forceVisionInBush = true;
    Put(1, kRight);
    // A hero with forced vision is counted in heroList although isInBush stays false, so the two
    // must not be taken for the same thing. Hero 0 remains hidden beside him.
    EXPECT_EQ(b.heroList.size(), 2u);
    EXPECT_TRUE(InPlaceAndOpaque(b));
    EXPECT_FALSE(hero(1).isInBush);
    EXPECT_TRUE(hero(0).isInBush);
    EXPECT_FALSE(hero(0).opponentVisible);
}

TEST_F(BushTest, AnEntryAppliedTwiceChangesNothing) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    Put(0, kLeft);
    // Put has already entered the hero, so this second entry must not add him again; a duplicate
    // would keep the bush occupied after one exit.
    b.OnReplaySimulation_CollisionEnter(&hero(0));
    EXPECT_EQ(b.heroList.size(), 1u);
    // An exit of a hero not in it, or of the other side, changes nothing either.
    b.OnReplaySimulation_CollisionExit(&hero(1));
    b.OnReplaySimulation_CollisionExit(&hero(4));
    EXPECT_EQ(b.heroList.size(), 1u);
    EXPECT_TRUE(SeenThrough(b));
}

TEST_F(BushTest, TheOpponentViewerSeesTheBushUnchangedAndTheHeroOnlyWhenSeenOrWithoutFog) {
    for (const bool fog : {true, false}) {
        for (const bool seen : {false, true}) {
            SCOPED_TRACE(std::string(fog ? "fog" : "no fog") + (seen ? ", seen" : ", unseen"));
            // The test framework sets the fixture up once per test, so each of the four
            // combinations rebuilds it by hand to start from a fresh scene.
            TearDown();
            SetUp();
            StartVision(PLAYER_ID::PLAYER_2, fog);
            Bush& b = bush(kBush);
            if (seen) {
                // The sighting by side 2's flag is applied before the hero enters the bush, to
                // show that the bush hides even a hero who is already seen.
                Seer("Flag", PLAYER_ID::PLAYER_2).OnSimulateTriggerEnter(Visibility(hero(0)));
            }
            Put(0, kLeft);
            EXPECT_TRUE(InPlaceAndOpaque(b));
            // Inside the bush the hero is hidden in all four combinations, even without fog.
            EXPECT_FALSE(Shown(hero(0)));
            Park(0);
            // Once out, he stays hidden in just one of the four cases: fog on and not seen.
            EXPECT_EQ(Shown(hero(0)), seen || !fog);
        }
    }
}

TEST_F(BushTest, AHeroThatDiesInTheBushLeavesItThroughARecordedExit) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    sync().Start_Sampler("test");
    Put(0, kLeft);
    ASSERT_TRUE(hero(0).isInBush);
    // The death is called directly while the hero stands in the bush; nothing moves him out, so
    // the exit has to come from the death itself.
    hero(0).OnDeath(&hero(4));
    EXPECT_TRUE(b.heroList.empty());
    EXPECT_FALSE(hero(0).isInBush);
    EXPECT_TRUE(InPlaceAndOpaque(b));
    FinishMove();
    const std::vector<std::pair<CollisionType, int32_t>> records = BushRecords();
    // Guards the index below. More records may follow, but the second one has to be the exit that
    // matches the entry.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1], std::make_pair(CollisionType::BUSH_COLLIDER_EXIT, hero(0).GetIndex()));
}

TEST_F(BushTest, ASwitchedOffBushReleasesItsHeroesThenFadesOutAndGoesBack) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    Put(0, kLeft);
    Put(1, kRight);
    ASSERT_TRUE(SeenThrough(b));
    // The heroes are released while the bush is still active, before SetActive(false), so none
    // keeps isInBush for a bush that is gone.
    b.ToDoBeforeDesactivation(true);
    EXPECT_TRUE(b.heroList.empty());
    EXPECT_FALSE(hero(0).isInBush);
    EXPECT_FALSE(hero(1).isInBush);
    b.gameObject()->SetActive(false);
    Frames(50);  // the first second: nothing changes yet
    EXPECT_EQ(b.bushImage->color.a, b.bushTransparency);
    EXPECT_FALSE(InPlaceAndOpaque(b));
    // 90 frames in all, or 1.5 s: one second of waiting and half of a one-second fade, so alpha
    // lies strictly between 0 and its full value.
    Frames(40);  // half-way through the fade
    EXPECT_LT(b.bushImage->color.a, b.bushTransparency);
    EXPECT_GT(b.bushImage->color.a, 0.0f);
    // 130 frames are about 2.2 s, past the end of the fade, and the bush is back two levels below
    // its container.
    Frames(40);
    EXPECT_LT(b.bushImage->color.a, 0.05f);
    EXPECT_EQ(b.transform()->parent()->parent(), b.bushContainer.get());
}

TEST_F(BushTest, ABushWithoutContainerIsSwitchedOffWhenReset) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    // With no container to go back to, the reset switches the bush off instead.
    b.bushContainer = nullptr;
    b.resetInParent();
    EXPECT_FALSE(b.gameObject()->activeSelf());
}

TEST_F(BushTest, AnUngrownBushHidesNobody) {
    StartVision(PLAYER_ID::PLAYER_1);
    Bush& b = bush(kBush);
    // Without this parent the bush counts as not grown, and an entry by a hero of its own side is
    // ignored.
    b.spellGrowForestParent = nullptr;
    b.OnReplaySimulation_CollisionEnter(&hero(0));
    EXPECT_TRUE(b.heroList.empty());
    EXPECT_FALSE(hero(0).isInBush);
}

TEST_F(BushTest, TheResourcesPutLootOnlyInLiveBushesWithRoom) {
    const auto define = [](const char* key, const char* type, const char* value) {
        // Defines are stored as text beside their type, and are added before the match starts
        // because the start may already place loot by them.
        GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
    };
    define("BUSH_LOOT_COUNT", GDDefines::DEFINE_TYPE_INTEGER, "1");
    define("BUSH_LOOT_TIME_ON_GROUND", GDDefines::DEFINE_TYPE_FLOAT, "12.5");
    StartVision(PLAYER_ID::PLAYER_1);
    Resources_Manager& loot = *Resources_Manager::instance;
    // The bonus timers of the start may have placed some already; the live bushes (the two
    // grown spots and the groves' bushes; the bare spots have none yet) take one each.
    int32_t placed = 0;
    // The limit of 6 lies above the four live bushes, so a fifth placement would show up; normally
    // the loop ends at the first refusal.
    while (placed < 6 && loot.SpawnResourceInABush({0.0f})) {
        ++placed;
    }
    // At most rather than exactly four, because loot placed during the start has already taken
    // some of the room.
    EXPECT_LE(placed, 4);
    int32_t held = 0;
    int32_t live = 0;
    for (Bush* each : Bush::All()) {
        if (each->gameObject()->activeInHierarchy()) {
            held += each->GetTimerBonusCount();
            ++live;
        }
    }
    EXPECT_EQ(live, 4);
    // Four in total with a limit of one per bush means that each live bush holds one, of which two
    // are in Bush_P1 and Bush_P2.
    EXPECT_EQ(held, 4);
    EXPECT_EQ(bush("Bush_P1").GetTimerBonusCount() + bush("Bush_P2").GetTimerBonusCount(), 2);
    Bush& b = bush(kBush);
    ASSERT_EQ(b.GetTimerBonusCount(), 1);
    EXPECT_EQ(b.resources[0].timeRemaining, 12.5f);
    EXPECT_TRUE(b.tapDetector->gameObject()->activeSelf());
    // Switched off, the bush hands its loot back to be placed again later.
    const int32_t reloading = loot.GetNBTimerInReload();
    b.gameObject()->SetActive(false);
    EXPECT_EQ(b.GetTimerBonusCount(), 0);
    EXPECT_EQ(loot.GetNBTimerInReload(), reloading + 1);
}

}  // namespace
