// Whether a hero is shown to and counts as drawn for the local viewer, on the test arena:
// by game mode, fog, the number of opposing vision colliders that see it, bushes and the sides
// a replay watches; the re-synchronisation of its seers after a jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/arena/VisionCollider.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

// Whether this node is active is what the tests take as the sign that a hero is shown.
constexpr const char* kHeroSpellEffect =
    "Animated_Graphics_Container/Animated_Graphics/SpellEffect";

class HeroVisionTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
    }
    void TearDown() override {
        // The mode is a static value that outlives the fixture, so it is put back for whichever
        // test runs next.
        GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
        MatchFixture::TearDown();
    }
    static bool Shown(HeroScript& hero) {
        return hero.transform()->Find(kHeroSpellEffect)->gameObject()->activeSelf();
    }
};

// Side 1 is the local player; hero 4 is an opponent, hero 0 the player's own.
struct VisionCase {
    // Two answers are expected for the opponent: whether its node is active, and whether the hero
    // itself says it is drawn. For the player's own hero the table holds only the second.
    const char* name;
    GAME_MODE mode;
    bool fog;
    int watched;  // replays: 0 both sides, else the one side watched
    int seers;    // opposing colliders that start seeing the opponent hero
    // May exceed the number of seers, to try surplus exits.
    int lost;     // of which this many stop seeing it again
    bool inBush;
    bool forcedInBush;
    int count;  // expected: v_NumberOfColliders of the opponent hero
    bool opponentShown;
    bool opponentDrawn;
    bool ownDrawn;
};

// The count stops at zero: one enter and three exits give 0, not -2. A bush outweighs both seers
// and missing fog: two seers leave the count at 2 and the hero hidden, unless vision in bushes is
// forced. The player's own hero goes undrawn in just one row, the replay that watches side 2.
const VisionCase kVisionCases[] = {
    {"fog, nobody sees it", GAME_MODE::PVP, true, 0, 0, 0, false, false, 0, false, false, true},
    {"fog, one seer", GAME_MODE::PVP, true, 0, 1, 0, false, false, 1, true, true, true},
    {"fog, two seers, one left", GAME_MODE::PVP, true, 0, 2, 1, false, false, 1, true, true, true},
    {"fog, seen then lost", GAME_MODE::PVP, true, 0, 1, 1, false, false, 0, false, false, true},
    {"fog, more exits than enters", GAME_MODE::PVP, true, 0, 1, 3, false, false, 0, false, false,
     true},
    {"no fog, nobody sees it", GAME_MODE::PVP, false, 0, 0, 0, false, false, 0, true, true, true},
    {"one device, fog", GAME_MODE::LOCAL, true, 0, 0, 0, false, false, 0, true, true, true},
    {"replay of both sides", GAME_MODE::REPLAY, true, 0, 0, 0, false, false, 0, true, true, true},
    {"replay of side 1", GAME_MODE::REPLAY, true, 1, 0, 0, false, false, 0, false, false, true},
    {"replay of side 2", GAME_MODE::REPLAY, true, 2, 0, 0, false, false, 0, true, true, false},
    {"bush, unseen", GAME_MODE::PVP, true, 0, 0, 0, true, false, 0, false, false, true},
    {"bush, two seers", GAME_MODE::PVP, true, 0, 2, 0, true, false, 2, false, false, true},
    {"bush without fog", GAME_MODE::PVP, false, 0, 1, 0, true, false, 1, false, false, true},
    {"bush, forced vision", GAME_MODE::PVP, true, 0, 1, 0, true, true, 1, true, true, true},
};

TEST_F(HeroVisionTest, TheVisibilityMatrix) {
    for (const VisionCase& c : kVisionCases) {
        SCOPED_TRACE(c.name);
        // Every row gets a new arena, so no count or bush state carries over. The framework's own
        // SetUp comes before the first of these calls and its TearDown after the last, which keeps
        // the pairs matched.
        TearDown();
        SetUp();
        GameConstants::GAME_MODE_CURRENT = c.mode;
        rounds().isFogActive = c.fog;
        const int watched = c.watched;
        // Installed anew for every row so that no earlier row's choice lingers. An empty function
        // stands for no restriction; otherwise the lambda accepts the one side whose number equals
        // the copied value.
        HeroReplayView::Install(
            watched == 0 ? HeroReplayView::Watching{}
                         : [watched](PLAYER_ID side) { return static_cast<int>(side) == watched; });
        HeroScript& opponent = hero(4);
        HeroScript& own = hero(0);
        // Set before the bush is entered, so that it already holds when the bush and the seers act
        // on the hero.
        opponent.forceVisionInBush = c.forcedInBush;
        if (c.inBush) {
            // What a bush does when a hero enters it.
            opponent.set_isInBush(true, nullptr);
            opponent.set_OpponentVisibility(false, false);
        }
        for (int i = 0; i < c.seers; ++i) {
            opponent.Increment_NumberOfColliders();
        }
        for (int i = 0; i < c.lost; ++i) {
            opponent.Decrement_NumberOfColliders();
        }
        // Heroes in a bush are left as the bush and the counting calls put them; only the others
        // are refreshed here.
        if (!c.inBush) {
            opponent.CheckVisibility(false);
        }
        own.CheckVisibility(false);

        EXPECT_EQ(opponent.v_NumberOfColliders, c.count);
        EXPECT_EQ(Shown(opponent), c.opponentShown);
        // The two names differ by one letter: CheckVisivility returns an answer, while
        // CheckVisibility, called above, updates what is shown.
        EXPECT_EQ(opponent.CheckVisivility(), c.opponentDrawn);
        EXPECT_EQ(own.CheckVisivility(), c.ownDrawn);
        // A player always sees his own heroes, whatever the fog.
        if (c.mode != GAME_MODE::REPLAY) {
            EXPECT_TRUE(Shown(own));
        }
    }
}

// An opponent the fog gives away flashes the shipped hero's eye for a second; hidden again, the
// eye goes with it.
TEST_F(HeroVisionTest, AnOpponentComingOutOfTheFogFlashesItsEyeForASecond) {
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    rounds().isFogActive = true;
    HeroScript& opponent = hero(4);
    engine::Transform* eye = opponent.transform()->Find("Vision_Image");
    ASSERT_NE(eye, nullptr) << "the hero has no eye to flash";
    EXPECT_FALSE(eye->gameObject()->activeSelf());
    opponent.Increment_NumberOfColliders();
    opponent.CheckVisibility(false);
    EXPECT_TRUE(eye->gameObject()->activeSelf());
    // 75 steps of 1/60 s make 1.25 s, a quarter of a second more than the eye should last. The
    // loop leaves early once the eye is off; if it never goes off, the check below fails instead
    // of the test hanging.
    for (int i = 0; i < 75 && eye->gameObject()->activeSelf(); ++i) {
        Step(1.0 / 60.0);
    }
    EXPECT_FALSE(eye->gameObject()->activeSelf()) << "the eye stays after its second";
    // One seer is still counted from above, so the count runs 1, 2, 1, 0 and the hero ends up
    // hidden again.
    opponent.Increment_NumberOfColliders();
    opponent.Decrement_NumberOfColliders();
    opponent.Decrement_NumberOfColliders();
    opponent.CheckVisibility(false);
    EXPECT_FALSE(eye->gameObject()->activeSelf());
}

// The shipped hero's dead picture goes and comes with the hero under the fog, alive or dead.
TEST_F(HeroVisionTest, TheDeadPictureFollowsTheHerosVisibility) {
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
    rounds().isFogActive = true;
    HeroScript& opponent = hero(4);
    engine::Transform* dead = opponent.transform()->Find("DeadImageContainer");
    ASSERT_NE(dead, nullptr) << "the shipped hero has no dead picture";
    // A wait of 0 rounds stands for the living hero and 2 for a dead one. The loop variable hides
    // the fixture's rounds() inside the body, which is why the fog is set before it.
    for (const int32_t rounds : {0, 2}) {
        SCOPED_TRACE(rounds);
        opponent.deadNbRound = rounds;
        opponent.CheckVisibility(false);
        EXPECT_FALSE(dead->gameObject()->activeSelf()) << "shown under the fog";
        opponent.Increment_NumberOfColliders();
        opponent.CheckVisibility(false);
        EXPECT_TRUE(dead->gameObject()->activeSelf()) << "hidden from a seer";
        // Brings the count back to 0, so that the next pass starts under the fog again.
        opponent.Decrement_NumberOfColliders();
    }
}

TEST_F(HeroVisionTest, OnlyTheLocalSidesHeroesCountAsInABushForTheTowers) {
    HeroScript& opponent = hero(4);
    HeroScript& own = hero(0);
    // Nothing has put this hero in a bush: for the local side the answer is true regardless, while
    // for an opponent it follows what was last set.
    EXPECT_TRUE(own.get_isInBush());
    EXPECT_FALSE(opponent.get_isInBush());
    opponent.set_isInBush(true, nullptr);
    EXPECT_TRUE(opponent.get_isInBush());
    // An opponent hero's light goes with it into the bush.
    engine::GameObject* light = engine::GameObject::Create("LightCollider", opponent.transform());
    opponent.lightCollider = light->AddComponent<engine::CircleCollider2D>();
    // The hero is already marked as in a bush, but its light has only just been attached. Setting
    // the same value again must still switch the light off.
    opponent.set_isInBush(true, nullptr);
    EXPECT_FALSE(light->activeSelf());
    opponent.set_isInBush(false, nullptr);
    EXPECT_TRUE(light->activeSelf());
}

TEST_F(HeroVisionTest, ARevealingEffectOtherThanTheOneEndingKeepsTheHeroVisibleInBushes) {
    constexpr int32_t kFlag = HeroSpellsEffectManager::SPELL_EFFECT_FLAG;
    constexpr int32_t kSpore = HeroSpellsEffectManager::SPELL_EFFECT_SPORE;
    constexpr int32_t kClimber = HeroSpellsEffectManager::SPELL_EFFECT_CLIMBER;
    HeroScript& h = hero(4);
    h.spellEffectMgr.AddSpellEffect(nullptr, kClimber, -1);
    // The argument is the effect about to end, which is still on the hero when the question is
    // asked. With only the climber present, its own end leaves nothing that reveals the hero, so
    // the answer is false. Asked about the spore, the climber still counts; once the flag is
    // added, the climber may end and the flag keeps the hero visible.
    EXPECT_FALSE(h.RequestForceVisionInBushFalse(kClimber));
    EXPECT_TRUE(h.RequestForceVisionInBushFalse(kSpore));
    h.spellEffectMgr.AddSpellEffect(nullptr, kFlag, -1);
    EXPECT_TRUE(h.RequestForceVisionInBushFalse(kClimber));
}

// A seer that notes what it is told.
class NotingSeer : public VisionCollider {
public:
    // The base class's handling is not called, so being told has no effect beyond the note.
    void OnSimulateTriggerEnter(engine::GameObject* heroVisibility) override {
        entered.push_back(heroVisibility);
    }
    void OnSimulateTriggerExit(engine::GameObject* heroVisibility) override {
        exited.push_back(heroVisibility);
    }
    // Repeated calls are kept as repeated entries, so a seer told twice fails the comparison with
    // a one-element list.
    std::vector<engine::GameObject*> entered;
    std::vector<engine::GameObject*> exited;
};

TEST_F(HeroVisionTest, AJumpTellsTheSeersLeftBehindAndTheSeersReached) {
    HeroScript& h = hero(4);
    h.visionRadius = 80.0f;
    // Seers are told of this child object, not of the hero's root.
    engine::GameObject* visibility = h.transform()->Find("Hero_Visibility")->gameObject();
    const auto makeSeer = [](const char* name, core::Vector3 at) {
        engine::GameObject* owner = engine::GameObject::Create(name);
        owner->transform()->SetPosition(at);
        // The seer sits on a child, while the hero's list holds the owner; the hero has to find
        // its way from one to the other.
        engine::GameObject* child =
            engine::GameObject::Create("pref_VisionCollider", owner->transform());
        auto* circle = child->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(10.0f);
        circle->SetIsTrigger(true);
        // The other side's vision layer: the only one a side-2 hero's recompute meets.
        child->SetLayer(MatchLayers::P1_VISION);
        return child->AddComponent<NotingSeer>();
    };
    const core::Vector3 at = h.transform()->position();
    // With a vision radius of 80 and seers of radius 10, the near one at 30 lies well inside, and
    // the far one at 600 stays out of reach by more than 500.
    NotingSeer* near = makeSeer("Near", at + core::Vector3{30.0f, 0.0f, 0.0f});
    NotingSeer* far = makeSeer("Far", at + core::Vector3{600.0f, 0.0f, 0.0f});
    h.AddVisionColliderWhoSeesThis(far->transform()->parent()->gameObject());
    // The same owner is added twice on purpose: the list keeps one entry, and the far seer is
    // later told of the exit once.
    h.AddVisionColliderWhoSeesThis(far->transform()->parent()->gameObject());
    ASSERT_EQ(h.visonCollidersWhoSeeThisHero.size(), 1u);

    // The far seer is listed but no longer met, so it gets an exit; the near one is met but not
    // listed, so it gets an enter.
    h.UpdateVisionCollisions();

    EXPECT_EQ(far->exited, std::vector<engine::GameObject*>{visibility});
    EXPECT_TRUE(far->entered.empty());
    EXPECT_EQ(near->entered, std::vector<engine::GameObject*>{visibility});
    EXPECT_TRUE(near->exited.empty());
}

TEST_F(HeroVisionTest, ClearingTheVisionListsRunsEachSeersExitAndForgetsTheCount) {
    HeroScript& h = hero(4);
    engine::GameObject* seer = engine::GameObject::Create("Tower");
    engine::GameObject* child =
        engine::GameObject::Create("pref_VisionCollider", seer->transform());
    auto* noting = child->AddComponent<NotingSeer>();
    h.AddVisionColliderWhoSeesThis(seer);
    h.Increment_NumberOfColliders();
    // The count is 2 with one seer listed, and that seer's exit changes nothing. Reaching 0
    // therefore shows that the count is reset, not lowered once per seer.
    h.Increment_NumberOfColliders();
    h.ClearVisionLists();
    EXPECT_EQ(noting->exited.size(), 1u);
    EXPECT_EQ(h.v_NumberOfColliders, 0);
    EXPECT_TRUE(h.visonCollidersWhoSeeThisHero.empty());
}

}  // namespace
