/*
 * Drives the objects that accompany a hero's death or level on a bare component scene: the checker
 * that holds a respawn place, the soul, the spikes left on the ground and the pulsing ring of
 * spikes. Trigger callbacks are called by hand with a hero's circle collider, so no physics step
 * has to bring the two together. Turn changes are broadcast on the message bus, and elapsed time
 * comes from the fixture's Advance and Frames. The small recording classes stand in for the
 * receiving side, so a test can read who was told and how often.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/bus/Messenger.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/api/MatchEntry.h"
#include "match/heroes/HeroLevelSpikes.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/heroes/LevelSpikeOnGround.h"
#include "match/heroes/LifecycleSupport.h"
#include "match/session/MatchEvents.h"
#include "match/spells/framework/SpellBase.h"
#include "support/EngineFixture.h"

using PLAYER_ID = GameConstants::PLAYER_ID;
using lifecycletest::MakeHero;

namespace {

class CompanionsTest : public lifecycletest::ComponentsFixture {
protected:
    // The tests read the result straight after this call, without running a frame, so they rely on
    // listeners having reacted by the time it returns.
    static void SwitchTurn(int round) { Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, round); }
};

// Counts how often a checker brought it back.
class CountingTarget : public engine::Behaviour, public RespawnCheckerTarget {
public:
    // Counted rather than flagged, so that a second call would show as 2.
    void OnRespawnCheckerDone() override { ++broughtBack; }
    int broughtBack = 0;
};

// A spell that notes what it was handed.
class CompanionNotingSpell : public SpellBase {
public:
    using SpellBase::SpellBase;
    // Notes the pointer and leaves the soul as it is, so one soul can be offered to several heroes
    // in turn.
    void onCollideWithSoul(HeroSoulScript* soul) override { souls.push_back(soul); }
    void OnCollideLevelSpike(LevelSpikeOnGround* spike) override { spikes.push_back(spike); }
    std::vector<HeroSoulScript*> souls;
    std::vector<LevelSpikeOnGround*> spikes;
};

// The id is what tells the spells apart here, since the class is the same for all of them. The
// manager is added on the first call and reused afterwards, so a second call gives the same hero a
// second spell.
CompanionNotingSpell* GiveSpell(HeroScript* hero, int32_t id) {
    auto* spells = hero->gameObject()->GetComponent<HeroSpellsManager>();
    if (spells == nullptr) {
        spells = hero->gameObject()->AddComponent<HeroSpellsManager>();
    }
    return spells->AddSpellOfClass<CompanionNotingSpell>(id, hero);
}

// The force is fixed at 900, the number the expected speeds are built on. An all-zero base counts
// as no base: the checker then takes a fixed point chosen by its owner.
HeroRespawn_Checker* MakeChecker(PLAYER_ID owner, engine::GameObject* target, core::Vector3 base) {
    auto* checker = engine::GameObject::Create("Checker")->AddComponent<HeroRespawn_Checker>();
    checker->InitRespawnChecker(owner, target, 900.0f, base);
    return checker;
}

TEST_F(CompanionsTest, ACheckerPushesOnlyOtherSidesStraightAwayFromItsBase) {
    HeroRespawn_Checker* checker =
        MakeChecker(PLAYER_ID::PLAYER_1, nullptr, {100.0f, 100.0f, 0.0f});
    EXPECT_EQ(checker->transform()->localScale().x, 0.6f);
    HeroScript* ally = MakeHero(PLAYER_ID::PLAYER_1, 0, {100.0f, 100.0f, 0.0f});
    HeroScript* enemy = MakeHero(PLAYER_ID::PLAYER_2, 4, {130.0f, 140.0f, 0.0f});

    // No step runs between these calls and the checks, so the velocity read below is the push
    // itself.
    checker->OnTriggerEnter2D(ally->circleCollider());
    checker->OnTriggerEnter2D(enemy->circleCollider());

    EXPECT_FALSE(ally->isMoving);
    EXPECT_EQ(ally->RigidbodyHero()->velocity().sqrMagnitude(), 0.0f);
    EXPECT_TRUE(enemy->isMoving);
    // (30, 40) from the base: the unit vector (0.6, 0.8) at the checker's force.
    EXPECT_NEAR(enemy->RigidbodyHero()->velocity().x, 540.0f, 1e-3f);
    EXPECT_NEAR(enemy->RigidbodyHero()->velocity().y, 720.0f, 1e-3f);
}

TEST_F(CompanionsTest, ACheckerWithoutBasePushesFromTheFixedPointOfItsOwnersSide) {
    struct Case {
        PLAYER_ID owner;
        core::Vector2 expectedBase;
    };
    // The neutral owner shares the point of player 2; only player 1 gets the opposite corner.
    for (const Case& c : {Case{PLAYER_ID::PLAYER_1, {960.0f, 540.0f}},
                          Case{PLAYER_ID::PLAYER_2, {-960.0f, -540.0f}},
                          Case{PLAYER_ID::NEUTRAL, {-960.0f, -540.0f}}}) {
        HeroRespawn_Checker* checker = MakeChecker(c.owner, nullptr, {});
        EXPECT_EQ(checker->ownerBasePosition.x, c.expectedBase.x);
        EXPECT_EQ(checker->ownerBasePosition.y, c.expectedBase.y);
        EXPECT_EQ(checker->transform()->localScale().x, 1.5f);
    }
    // A hero straight above the player-2 point goes straight up.
    HeroRespawn_Checker* neutral = MakeChecker(PLAYER_ID::NEUTRAL, nullptr, {});
    // The offset from (-960, -540) to (-960, 0) is (0, 540), whose unit vector (0, 1) times 900
    // gives (0, 900).
    HeroScript* hero = MakeHero(PLAYER_ID::PLAYER_1, 1, {-960.0f, 0.0f, 0.0f});
    neutral->OnTriggerEnter2D(hero->circleCollider());
    EXPECT_NEAR(hero->RigidbodyHero()->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(hero->RigidbodyHero()->velocity().y, 900.0f, 1e-3f);
}

TEST_F(CompanionsTest, ACheckerBringsItsObjectBackOnceAfterHalfASecondAndGoes) {
    engine::GameObject* camp = engine::GameObject::Create("Camp");
    auto* target = camp->AddComponent<CountingTarget>();
    // Held through a Ref because the checker destroys itself during the test; the Ref then tests
    // false, where a plain pointer would dangle.
    engine::Ref<HeroRespawn_Checker> checker(MakeChecker(PLAYER_ID::NEUTRAL, camp, {}));
    Advance(0.45);
    EXPECT_EQ(target->broughtBack, 0);
    EXPECT_TRUE(checker);
    // 0.55 s in total, just past the half second; the check at 0.45 s bounds the delay from below.
    Advance(0.1);
    EXPECT_EQ(target->broughtBack, 1);
    EXPECT_FALSE(checker);
    // Long enough for a second delay to run out, which would raise the count to 2.
    Advance(1.0);
    EXPECT_EQ(target->broughtBack, 1);
}

TEST_F(CompanionsTest, ASoulIsGoneAfterTheThirdSwitchOfTurn) {
    HeroScript* dead = MakeHero(PLAYER_ID::PLAYER_1, 0);
    auto* soul = engine::GameObject::Create("Soul")->AddComponent<HeroSoulScript>();
    soul->Init(dead);
    EXPECT_EQ(soul->roundCount, 3);
    SwitchTurn(2);
    SwitchTurn(3);
    EXPECT_TRUE(soul->gameObject()->activeSelf());
    EXPECT_EQ(soul->roundCount, 1);
    SwitchTurn(4);
    EXPECT_FALSE(soul->gameObject()->activeSelf());
    // Must be read before the next frame, which destroys the soul.
    EXPECT_EQ(soul->roundCount, 0);
    Frames(1);  // without a pool it is destroyed; its listener went with it
    SwitchTurn(5);
    // Only the dead hero's own listener is left.
    EXPECT_EQ(Messenger::eventTable().at(MatchEvents::ON_SWITCH_TURN.name).listeners->Count(), 1u);
}

TEST_F(CompanionsTest, ASoulGoesOnlyToATeamMateWithNecromancyThatIsNotTheOctopus) {
    HeroScript* dead = MakeHero(PLAYER_ID::PLAYER_1, 0);
    auto* soul = engine::GameObject::Create("Soul")->AddComponent<HeroSoulScript>();
    soul->Init(dead);

    HeroScript* plain = MakeHero(PLAYER_ID::PLAYER_1, 1);
    CompanionNotingSpell* other = GiveSpell(plain, HeroSpellsManager::SPELL_DISPERSION);
    HeroScript* octopus = MakeHero(PLAYER_ID::PLAYER_1, 2);
    CompanionNotingSpell* octopusSpell = GiveSpell(octopus, HeroSpellsManager::SPELL_NECROMENCY);
    octopus->heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS,
                                                    2);
    HeroScript* enemy = MakeHero(PLAYER_ID::PLAYER_2, 4);
    CompanionNotingSpell* enemySpell = GiveSpell(enemy, HeroSpellsManager::SPELL_NECROMENCY);
    HeroScript* collector = MakeHero(PLAYER_ID::PLAYER_1, 3);
    CompanionNotingSpell* spell = GiveSpell(collector, HeroSpellsManager::SPELL_NECROMENCY);

    // Each of the first three fails a single condition: plain has another spell, octopus carries
    // the alteration, enemy is on the other side. The collector meets them all.
    for (HeroScript* h : {plain, octopus, enemy, collector}) {
        soul->OnTriggerEnter2D(h->circleCollider());
    }
    EXPECT_TRUE(other->souls.empty());
    EXPECT_TRUE(octopusSpell->souls.empty());
    EXPECT_TRUE(enemySpell->souls.empty());
    EXPECT_EQ(spell->souls, std::vector<HeroSoulScript*>{soul});
}

TEST_F(CompanionsTest, GroundSpikesLastTheServersCountAndPassToEverySpellOfAHero) {
    // With a count of 1 a single switch of turn ends the spikes, although they are given 2 levels:
    // levels and duration are independent.
    lifecycletest::SetIntDefine("LEVEL_SPIKE_GROUND_DURATION", 1);
    auto* spikes = engine::GameObject::Create("DeathSpikes")->AddComponent<LevelSpikeOnGround>();
    spikes->Init(2);
    EXPECT_EQ(spikes->get_nbLevels(), 2);

    HeroScript* hero = MakeHero(PLAYER_ID::PLAYER_2, 5);
    CompanionNotingSpell* first = GiveSpell(hero, 3);
    CompanionNotingSpell* second = GiveSpell(hero, 4);
    spikes->OnTriggerEnter2D(hero->circleCollider());
    EXPECT_EQ(first->spikes, std::vector<LevelSpikeOnGround*>{spikes});
    EXPECT_EQ(second->spikes, std::vector<LevelSpikeOnGround*>{spikes});

    SwitchTurn(2);
    EXPECT_FALSE(spikes->gameObject()->activeSelf());
}

TEST_F(CompanionsTest, TheSpikePulseKeepsItsCycleWhenSetTwiceAndRestoresEverySpikeWhenOff) {
    engine::GameObject* ring = engine::GameObject::Create("LevelSpikes");
    auto* pulse = ring->AddComponent<HeroLevelSpikes>();
    engine::GameObject* up = engine::GameObject::Create("Spike0", ring->transform());
    up->transform()->SetLocalPosition({0.0f, 40.0f, 0.0f});
    engine::GameObject* side = engine::GameObject::Create("Spike1", ring->transform());
    side->transform()->SetLocalPosition({40.0f, 0.0f, 0.0f});
    // Turned this way, the spike must grow along x while y stays at 0, which shows that the pulse
    // follows each spike's own up axis and not the ring's.
    side->transform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // its up axis points to +x
    Frames(1);

    pulse->set_isAnimScaleLauched(true);
    Advance(0.1);
    const float timer = pulse->timerAnim;
    pulse->set_isAnimScaleLauched(true);  // the same value: the cycle runs on
    EXPECT_EQ(pulse->timerAnim, timer);
    // 0.14 s into the cycle. Had the repeated set restarted it, only 0.04 s would have passed.
    Advance(0.04);  // near the top of the first half-cycle
    EXPECT_GT(up->transform()->localPosition().y, 48.0f);
    EXPECT_GT(side->transform()->localPosition().x, 48.0f);
    EXPECT_NEAR(side->transform()->localPosition().y, 0.0f, 1e-3f);
    Advance(0.05);  // contracting now
    EXPECT_FALSE(pulse->areSpikesExpanding);

    // Switched off in mid-contraction, so the rest positions have to be put back at once, with no
    // frame in between.
    pulse->set_isAnimScaleLauched(false);
    EXPECT_EQ(up->transform()->localPosition(), (core::Vector3{0.0f, 40.0f, 0.0f}));
    EXPECT_EQ(side->transform()->localPosition(), (core::Vector3{40.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(pulse->areSpikesExpanding);
    EXPECT_EQ(pulse->timerAnim, 0.0f);
    // Longer than the half-cycle seen above, so a pulse still running would have moved the spike.
    Advance(0.2);
    EXPECT_EQ(up->transform()->localPosition(), (core::Vector3{0.0f, 40.0f, 0.0f}));
}

}  // namespace
