// Vision circles count the opposing heroes they see: by the live entries and exits, the
// hero's recompute, a circle's release, camps' vision areas, with the fog on and off and in
// bushes; and the scene's circles (heroes, towers) meet only the other side's heroes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/arena/Bush.h"
#include "match/arena/TowerScript.h"
#include "match/arena/VisionArena.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchLayers.h"
#include "match/session/Round_Manager.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Compares by address, so the answer tells which object the hero's list holds. The caller has to
// pass the object the circle reports as the seer: for a tower or hero that is the object carrying
// the circle, not the circle's own.
bool SeenBy(HeroScript& h, engine::GameObject* seer) {
    const auto& list = h.visonCollidersWhoSeeThisHero;
    return std::any_of(
        list.begin(), list.end(),
        [seer](const engine::Ref<engine::GameObject>& held) { return held.get() == seer; });
}

// A camp's vision area that notes who sees it.
class NotedArea : public engine::Behaviour, public VisionSeenArea {
public:
    // Takes duplicates on purpose: if a circle reported the same overlap twice, the list would
    // hold two entries and the comparison with a one-element list would fail.
    void AddObjectWhoSeesThis(engine::GameObject* seer) override { seers.push_back(seer); }
    void RemoveObjectWhoSeesThis(engine::GameObject* seer) override { std::erase(seers, seer); }
    std::vector<engine::GameObject*> seers;
};

class VisionTest : public matchtest::VisionFixture {};

// Side 1 watches; hero 4 is the opponent's. Two circles of side 1 see it, then `lost` of them
// stop (the last ones entered first), with the fog on or off, in its own bush or not.
struct CountCase {
    const char* name;
    bool fog;
    bool inBush;
    // Indexes a two-element array in the test, so it has to stay between 0 and 2.
    int lost;
    int count;
    bool shown;
};

// The count is 2 minus `lost` in each row, whatever the fog or the bush; those two decide whether
// the hero is shown. Thus the count stays 2 in the bush although the hero is hidden there.
const CountCase kCountCases[] = {
    {"fog, two seers", true, false, 0, 2, true},
    {"fog, one of two left", true, false, 1, 1, true},
    {"fog, both left", true, false, 2, 0, false},
    {"no fog, both left", false, false, 2, 0, true},
    {"fog, in its bush, seen twice", true, true, 0, 2, false},
    {"no fog, in its bush, seen", false, true, 1, 1, false},
};

TEST_F(VisionTest, TwoCirclesCountTheHeroWithTheFogOnAndOffAndInItsBush) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each row so that no count or seer carries over. The framework's
        // own SetUp comes before the first row and its TearDown after the last, so the calls stay
        // paired.
        TearDown();
        SetUp();
        StartVision(PLAYER_ID::PLAYER_1, c.fog);
        HeroScript& opponent = hero(4);
        if (c.inBush) {
            Put(4, {480.0f, 150.0f});
            ASSERT_TRUE(opponent.isInBush);
        }
        VisionCollider& first = Seer("First", PLAYER_ID::PLAYER_1);
        VisionCollider& second = Seer("Second", PLAYER_ID::PLAYER_1);
        // The circles are handed the collider of the hero's visibility object, not one of the
        // hero's body.
        engine::Collider2D* visibility = Visibility(opponent)->GetComponent<engine::Collider2D>();
        first.OnTriggerEnter2D(visibility);
        second.OnTriggerEnter2D(visibility);
        VisionCollider* order[] = {&second, &first};
        for (int i = 0; i < c.lost; ++i) {
            order[i]->OnTriggerExit2D(visibility);
        }
        EXPECT_EQ(opponent.v_NumberOfColliders, c.count);
        // The number and the list are two records of the same fact and must agree after each entry
        // and exit.
        EXPECT_EQ(opponent.visonCollidersWhoSeeThisHero.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(Shown(opponent), c.shown);
        if (c.inBush) {
            // Out of the bush it is seen at once wherever a circle still sees it or the fog is
            // off.
            Park(4);
            EXPECT_FALSE(opponent.isInBush);
            EXPECT_EQ(Shown(opponent), c.count > 0 || !c.fog);
        }
    }
}

TEST_F(VisionTest, RepeatedOrOwnSideEntriesAndUnlistedExitsChangeNothing) {
    StartVision(PLAYER_ID::PLAYER_1);
    VisionCollider& seer = Seer("Flag", PLAYER_ID::PLAYER_1);
    HeroScript& own = hero(0);
    HeroScript& opponent = hero(4);
    seer.OnTriggerEnter2D(Visibility(own)->GetComponent<engine::Collider2D>());
    EXPECT_EQ(own.v_NumberOfColliders, 0);
    EXPECT_TRUE(seer.heroesVisibleByThisCollider().empty());

    // An exit with no entry before it must not take the count to -1, or the next real entry would
    // bring it to 0 and leave a seen hero hidden.
    seer.OnTriggerExit2D(Visibility(opponent)->GetComponent<engine::Collider2D>());
    EXPECT_EQ(opponent.v_NumberOfColliders, 0);
    seer.OnTriggerEnter2D(Visibility(opponent)->GetComponent<engine::Collider2D>());
    // A spell's direct entry and the recompute's entry of a hero already seen.
    seer.OnTriggerEnter2D(Visibility(opponent)->GetComponent<engine::Collider2D>());
    // This is the third entry of the same hero, by the other entry method. Both methods share one
    // list of heroes seen, so the count stays at 1.
    seer.OnSimulateTriggerEnter(Visibility(opponent));
    EXPECT_EQ(opponent.v_NumberOfColliders, 1);
    EXPECT_EQ(seer.heroesVisibleByThisCollider().size(), 1u);
    // What it remembers is the object that carries the circle.
    EXPECT_TRUE(SeenBy(opponent, seer.transform()->parent()->gameObject()));

    // A visibility object without a hero is ignored.
    engine::GameObject* orphan = engine::GameObject::Create("Orphan");
    // Carries the tag of a hero's visibility object but has no hero above it, so the search for
    // the hero finds nothing.
    orphan->SetTag("HERO_VISION");
    seer.OnSimulateTriggerEnter(orphan);
    seer.OnSimulateTriggerEnter(nullptr);
    EXPECT_EQ(seer.heroesVisibleByThisCollider().size(), 1u);
}

TEST_F(VisionTest, AReleasedCircleTakesOneCountFromEveryHeroItSaw) {
    StartVision(PLAYER_ID::PLAYER_1);
    VisionCollider& tower = Seer("Tower", PLAYER_ID::PLAYER_1);
    VisionCollider& flag = Seer("Flag", PLAYER_ID::PLAYER_1);
    // The tower circle sees heroes 4 and 5 and the flag circle sees hero 5 alone. Releasing the
    // tower takes hero 4 from 1 to 0, which hides it, and hero 5 from 2 to 1, which keeps it
    // shown.
    for (int32_t id : {4, 5}) {
        tower.OnSimulateTriggerEnter(Visibility(hero(id)));
    }
    flag.OnSimulateTriggerEnter(Visibility(hero(5)));
    // The release is called directly while the object stays active, so the result comes from this
    // method and not from physics exits.
    tower.ToDoBeforeDesactivation();
    EXPECT_TRUE(tower.heroesVisibleByThisCollider().empty());
    EXPECT_EQ(hero(4).v_NumberOfColliders, 0);
    EXPECT_FALSE(Shown(hero(4)));
    EXPECT_EQ(hero(5).v_NumberOfColliders, 1);
    EXPECT_TRUE(Shown(hero(5)));
    engine::GameObject* towerObject = tower.transform()->parent()->gameObject();
    EXPECT_FALSE(SeenBy(hero(4), towerObject));
    EXPECT_FALSE(SeenBy(hero(5), towerObject));
    EXPECT_TRUE(SeenBy(hero(5), flag.transform()->parent()->gameObject()));
}

TEST_F(VisionTest, ACampAreaListsTheCircleItselfWhileTheCircleOverlapsIt) {
    StartVision(PLAYER_ID::PLAYER_1);
    // The circle belongs to side 2 while side 1 watches: a camp's list is kept for either side's
    // circles.
    VisionCollider& seer = Seer("Tower", PLAYER_ID::PLAYER_2);
    engine::GameObject* camp = engine::GameObject::Create("Camp_Vision");
    camp->SetTag("JUNGLE_VISION");
    auto* area = camp->AddComponent<NotedArea>();
    auto* circle = camp->AddComponent<engine::CircleCollider2D>();
    seer.OnTriggerEnter2D(circle);
    seer.OnTriggerEnter2D(circle);
    // A camp gets the circle's own object, where a hero's list gets the parent that carries the
    // circle. One element after two entries shows that the circle filters the repeat, as the area
    // does not.
    EXPECT_EQ(area->seers, std::vector<engine::GameObject*>{seer.gameObject()});
    EXPECT_EQ(seer.junglesVisibleByThisCollider().size(), 1u);
    seer.OnTriggerExit2D(circle);
    EXPECT_TRUE(area->seers.empty());
    EXPECT_TRUE(seer.junglesVisibleByThisCollider().empty());
    // Enters again so that the release has an area to let go of.
    seer.OnTriggerEnter2D(circle);
    seer.ToDoBeforeDesactivation();
    EXPECT_TRUE(area->seers.empty());
}

TEST_F(VisionTest, TheArenasCirclesSeeOnlyTheOtherSidesHeroesAsTheyMove) {
    StartVision(PLAYER_ID::PLAYER_1);
    TowerScript& own = tower("Tower_P1_Bottom");  // at (-350, -600), sees 350 around
    engine::GameObject* seerObject = own.gameObject();
    EXPECT_EQ(own.transform()->Find("pref_VisionCollider")->gameObject()->layer(),
              MatchLayers::P1_VISION);
    EXPECT_EQ(Visibility(hero(4))->layer(), MatchLayers::P2_HERO_VISIBILITY);

    // Clears side 1's heroes away, so that the tower is left to account for the count.
    for (int32_t id = 0; id < 4; ++id) {
        Park(id);
    }
    // From the tower this is 210 across and 120 up, about 242 away and inside its 350.
    Put(4, {-560.0f, -480.0f});
    EXPECT_EQ(hero(4).v_NumberOfColliders, 1);
    EXPECT_TRUE(SeenBy(hero(4), seerObject));
    EXPECT_TRUE(Shown(hero(4)));
    // A hero of the tower's own side is not counted.
    Put(0, {-300.0f, -200.0f});
    EXPECT_EQ(hero(0).v_NumberOfColliders, 0);
    // Out of the tower's circle and into hero 0's (vision 300).
    Put(4, {-250.0f, 0.0f});
    // Hero 4 is now about 206 from hero 0 and 608 from the tower. One circle lost it and one
    // gained it, so the count is 1 as before and the lists have to tell who sees it.
    EXPECT_EQ(hero(4).v_NumberOfColliders, 1);
    EXPECT_TRUE(SeenBy(hero(4), hero(0).gameObject()));
    EXPECT_FALSE(SeenBy(hero(4), seerObject));
    Park(4);
    EXPECT_EQ(hero(4).v_NumberOfColliders, 0);
    EXPECT_FALSE(Shown(hero(4)));
}

TEST_F(VisionTest, TheCirclesOfAFallenTowerAndOfADeadHeroLetGoOfWhatTheySaw) {
    StartVision(PLAYER_ID::PLAYER_1);
    for (int32_t id = 0; id < 4; ++id) {
        Park(id);
    }
    Put(4, {-560.0f, -480.0f});
    ASSERT_EQ(hero(4).v_NumberOfColliders, 1);
    // Hero 4 does not move here: switching the tower off has to release what its child circle saw,
    // at once and without a frame.
    tower("Tower_P1_Bottom").gameObject()->SetActive(false);
    EXPECT_EQ(hero(4).v_NumberOfColliders, 0);
    EXPECT_TRUE(hero(4).visonCollidersWhoSeeThisHero.empty());
    EXPECT_FALSE(Shown(hero(4)));

    Put(0, {-300.0f, -200.0f});
    Put(5, {-250.0f, 0.0f});
    // With the tower down, hero 0 is the one seer, about 206 away. Without this check the zero
    // below could pass for a hero that was not seen at all.
    ASSERT_EQ(hero(5).v_NumberOfColliders, 1);
    hero(0).OnDeath(&hero(5));
    // Unlike the tower's release, the dead hero's is read after two frames.
    Frames(2);
    EXPECT_EQ(hero(5).v_NumberOfColliders, 0);
    EXPECT_FALSE(Shown(hero(5)));
}

TEST_F(VisionTest, ASpellCircleTakesItsRadiusSideAndLayer) {
    StartVision(PLAYER_ID::PLAYER_1);
    engine::GameObject* area = engine::GameObject::Create("Territory");
    // Added before the set-up call, which writes the size into this component.
    area->AddComponent<engine::RectTransform>();
    auto* circle = area->AddComponent<engine::CircleCollider2D>();
    auto* seer = area->AddComponent<VisionCollider>();
    seer->InitDynamicInstatiatedVisionCollider(200.0f, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(circle->radius(), 200.0f);
    EXPECT_EQ(seer->owner, PLAYER_ID::PLAYER_2);
    EXPECT_EQ(area->layer(), MatchLayers::P2_VISION);
    // The rect's side of 520 is not the circle's diameter of 400, so the size on screen and the
    // range are checked apart.
    EXPECT_EQ(area->GetComponent<engine::RectTransform>()->sizeDelta(),
              (core::Vector2{520.0f, 520.0f}));
}

}  // namespace
