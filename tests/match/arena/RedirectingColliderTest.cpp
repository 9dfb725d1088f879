// Redirecting zones (minimum speed, funnel, repositioning, multiplier, flat bonus and their
// cap), the four-edged redirector, and the boost bumpers' levels live and replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "match/arena/BoostBumper.h"
#include "match/arena/MapEventDefines.h"
#include "match/arena/MapEventHooks.h"
#include "match/arena/RedirectingCollider.h"
#include "match/arena/StructureArena.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/SilentMatchHosts.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/tutorial/TutorialGame.h"
#include "support/SilentTutorialListeners.h"

namespace {

class CountingHooks : public testsupport::SilentMapEventHooks {
public:
    int32_t boosters = 0;
    void OnHeroCollideBooster(HeroScript&, engine::GameObject*) override { ++boosters; }
};

// The tutorial's step as the bumper tells it of a passage.
class BumperStep : public testsupport::SilentTutorialGameListener {
public:
    int32_t passages = 0;
    void OnHeroUseBumper(HeroScript*, BoostBumper*) override { ++passages; }
};

class RedirectingColliderTest : public matchtest::StructureFixture {
protected:
    void SetUp() override {
        StructureFixture::SetUp();
        MapEventDefines::SetDefaultDefines();
        MapEventHooks::Install(&hooks);
    }
    void TearDown() override {
        GameConstants::isTutorial = false;
        MapEventHooks::Install(nullptr);
        StructureFixture::TearDown();
    }
    void Start(PLAYER_ID local = PLAYER_ID::PLAYER_1) {
        StartArena(local);
        matchtest::ArenaDefines defines;
        defines.moveMaxAmplitude = 100.0f;  // speeds capped at 600
        matchtest::SetDefines(defines);
    }
    // A zone far from the arena with only the given rule switched on (the flat bonus off
    // unless told); its repositioning point faces `pointUpDegrees` (0: +y).
    GenericRedirectingCollider& Zone(float pointUpDegrees = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Zone");
        object->transform()->SetPosition({5000.0f, 5000.0f, 0.0f});
        for (const char* name : {"Funel1", "Funel2", "RepositioningPoint"}) {
            engine::Transform* child = engine::GameObject::Create(name)->transform();
            child->SetParent(object->transform());
            child->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
        object->transform()
            ->Find("RepositioningPoint")
            ->SetLocalEulerAngles({0.0f, 0.0f, pointUpDegrees});
        auto* zone = object->AddComponent<GenericRedirectingCollider>();
        zone->useSpeedFlatBonus = false;
        zone->useScaleFeedback = false;
        zone->useSoundFeedback = false;
        zone->heroRotationSpikesRate = 0.0f;
        Frames(1);
        return *zone;
    }
    core::Vector2 Velocity(int32_t id) const { return hero(id).RigidbodyHero()->velocity(); }
    void SetVelocity(int32_t id, core::Vector2 v) { hero(id).RigidbodyHero()->SetVelocity(v); }

    CountingHooks hooks;
};

TEST_F(RedirectingColliderTest, AFlatBonusAddsItsSpeedUpToSixMaximumAmplitudes) {
    Start();
    GenericRedirectingCollider& zone = Zone();
    zone.useSpeedFlatBonus = true;
    zone.speedFlatBonus = 200.0f;
    const struct {
        float in;
        float out;
    } cases[] = {{300.0f, 500.0f}, {400.0f, 600.0f}, {500.0f, 600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        SetVelocity(1, {c.in * 0.6f, -c.in * 0.8f});
        ASSERT_TRUE(zone.RedirectHero(hero(1)));
        EXPECT_NEAR(Velocity(1).magnitude(), c.out, 0.01f);
        EXPECT_NEAR(Velocity(1).x / Velocity(1).magnitude(), 0.6f, 1e-4f);  // same direction
    }
    // At rest: along the repositioning point's up direction.
    GenericRedirectingCollider& turned = Zone(-90.0f);  // up = +x
    turned.useSpeedFlatBonus = true;
    turned.speedFlatBonus = 200.0f;
    SetVelocity(1, {0.0f, 0.0f});
    ASSERT_TRUE(turned.RedirectHero(hero(1)));
    EXPECT_NEAR(Velocity(1).x, 200.0f, 0.01f);
    EXPECT_NEAR(Velocity(1).y, 0.0f, 0.01f);
}

TEST_F(RedirectingColliderTest, TheMultiplierIsCappedAndAHeroAtTheMinimumSpeedIsLeftAlone) {
    Start();
    GenericRedirectingCollider& zone = Zone();
    zone.useSpeedMultiplier = true;
    zone.speedMultiplier = 2.0f;
    zone.useMinimumVelocityRequired = true;
    zone.minimumVelocityRequired = 150.0f;
    const struct {
        float in;
        float out;
    } cases[] = {{150.0f, 150.0f}, {151.0f, 302.0f}, {250.0f, 500.0f}, {400.0f, 600.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        SetVelocity(1, {0.0f, c.in});
        zone.RedirectHero(hero(1));
        EXPECT_NEAR(Velocity(1).y, c.out, 0.01f);
    }
}

TEST_F(RedirectingColliderTest, AFunnelTakesOnlyHeroesComingFromBetweenItsSides) {
    Start();
    GenericRedirectingCollider& zone = Zone();
    // The funnel's sides face up-left and up-right, so its reference points down (-y): it
    // takes heroes moving down within 45 degrees of it.
    zone.Funel1->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    zone.Funel2->SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
    zone.useFunel = true;
    zone.useSpeedFlatBonus = true;
    zone.Start();
    const struct {
        core::Vector2 in;
        bool taken;
    } cases[] = {{{0.0f, -300.0f}, true},    {{150.0f, -200.0f}, true}, {{-150.0f, -200.0f}, true},
                 {{300.0f, -100.0f}, false}, {{0.0f, 300.0f}, false},   {{300.0f, 0.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        SetVelocity(1, c.in);
        EXPECT_EQ(zone.RedirectHero(hero(1)), c.taken);
        if (!c.taken) {
            EXPECT_EQ(Velocity(1), c.in);
        }
    }
}

TEST_F(RedirectingColliderTest, RepositioningPutsTheHeroOnThePointAndSendsHimAlongIt) {
    Start();
    GenericRedirectingCollider& zone = Zone(180.0f);  // up = -y
    zone.useRepositioning = true;
    SetVelocity(1, {300.0f, 400.0f});
    ASSERT_TRUE(zone.RedirectHero(hero(1)));
    EXPECT_NEAR(Velocity(1).x, 0.0f, 0.01f);
    EXPECT_NEAR(Velocity(1).y, -500.0f, 0.01f);
    EXPECT_EQ(hero(1).RigidbodyHero()->position(), (core::Vector2{5000.0f, 5000.0f}));
    zone.isNegativeParentScale = true;  // mirrored: the other way
    ASSERT_TRUE(zone.RedirectHero(hero(1)));
    EXPECT_NEAR(Velocity(1).y, 500.0f, 0.01f);
}

class FourEdgedTest : public RedirectingColliderTest {
protected:
    using Type = RedirectingColliderEdge::RedirectingColliderEdge_Type;

    // A redirector whose up is +x, with edges horizontal, horizontal, vertical, vertical.
    RedirectingCollider& Redirector() {
        engine::GameObject* object = engine::GameObject::Create("Redirector");
        object->transform()->SetPosition({5000.0f, 5000.0f, 0.0f});
        object->transform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        const Type types[] = {Type::rce_Horizontal, Type::rce_Horizontal, Type::rce_Vertical,
                              Type::rce_Vertical};
        for (Type type : types) {
            engine::GameObject* edge = engine::GameObject::Create("Edge");
            edge->transform()->SetParent(object->transform());
            edge->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            edge->AddComponent<RedirectingColliderEdge>()->type = type;
        }
        engine::GameObject::Create("Picture")->transform()->SetParent(object->transform());
        auto* redirector = object->AddComponent<RedirectingCollider>();
        Frames(1);
        return *redirector;
    }
    engine::Collider2D* HeroBody(int32_t id) const {
        return hero(id).GetComponent<engine::Collider2D>();
    }
};

TEST_F(FourEdgedTest, AHeroEnteringAnEdgeWhileTouchingItsPairLeavesAlongTheAxisFaster) {
    Start();
    RedirectingCollider& redirector = Redirector();
    SetVelocity(1, {0.0f, 300.0f});
    redirector.edges[0]->OnTriggerEnter2D(HeroBody(1));  // alone: nothing
    EXPECT_EQ(Velocity(1), (core::Vector2{0.0f, 300.0f}));
    redirector.edges[2]->OnTriggerEnter2D(HeroBody(1));  // another type: nothing
    EXPECT_EQ(Velocity(1), (core::Vector2{0.0f, 300.0f}));
    redirector.edges[1]->OnTriggerEnter2D(HeroBody(1));  // the pair of edge 0
    EXPECT_NEAR(Velocity(1).x, 800.0f, 0.01f);
    EXPECT_NEAR(Velocity(1).y, 0.0f, 0.01f);
    for (const auto& edge : redirector.edges) {
        EXPECT_FALSE(edge->isCollidingHero);
    }
}

TEST_F(FourEdgedTest, TheArrowPulsesARedirectorOnlyWhenItTouchesTwoEdgesOfOneType) {
    Start();
    RedirectingCollider& redirector = Redirector();
    engine::GameObject* arrowObject = engine::GameObject::Create("Arrow");
    arrowObject->SetTag("HERO_ARROW");
    auto* arrowBody = arrowObject->AddComponent<engine::CircleCollider2D>();
    redirector.edges[0]->OnTriggerEnter2D(arrowBody);
    redirector.edges[2]->OnTriggerEnter2D(arrowBody);
    EXPECT_FALSE(redirector.scaleVariationActive);
    redirector.edges[1]->OnTriggerEnter2D(arrowBody);
    EXPECT_TRUE(redirector.scaleVariationActive);
    // The picture pulses; the edges' triggers keep their size.
    Frames(4);
    ASSERT_TRUE(redirector.picture);
    EXPECT_GT(redirector.picture->localScale().x, 1.0f);
    for (const auto& edge : redirector.edges) {
        EXPECT_FLOAT_EQ(edge->transform()->lossyScale().x, 1.0f);
    }
    redirector.edges[2]->OnTriggerExit2D(arrowBody);  // edges 0 and 1 still touch it
    EXPECT_TRUE(redirector.scaleVariationActive);
    redirector.edges[1]->OnTriggerExit2D(arrowBody);
    EXPECT_FALSE(redirector.scaleVariationActive);
    // Hiding the aiming arrow ends the pulse of what it touches.
    redirector.edges[2]->OnTriggerEnter2D(arrowBody);
    redirector.edges[3]->OnTriggerEnter2D(arrowBody);
    ASSERT_TRUE(redirector.scaleVariationActive);
    control().goHeroArrow->ToDoBeforeDesactivation();
    EXPECT_FALSE(redirector.scaleVariationActive);
    EXPECT_FALSE(redirector.edges[2]->isCollidingArrow());
}

class BoostBumperTest : public RedirectingColliderTest {
protected:
    // The test arena's first bumper.
    BoostBumper& Bumper() const {
        engine::GameObject* object = engine::GameObject::Find("BoostBumper_0");
        return *object->GetComponent<BoostBumper>();
    }
    float Bonus() const {
        return Bumper().GetComponent<GenericRedirectingCollider>()->speedFlatBonus;
    }
};

TEST_F(BoostBumperTest, EachPassageRaisesTheLevelUpToThreeAndTellsThePowersAndTheTutorial) {
    Start();
    ASSERT_NE(TutorialGame::Hub(), nullptr);
    BumperStep step;
    TutorialGame::Hub()->RegisterListener(&step);
    GameConstants::isTutorial = true;
    ASSERT_EQ(Bumper().currentLevel, 1);
    EXPECT_FLOAT_EQ(Bonus(), 200.0f);
    const struct {
        int32_t level;
        float bonus;
    } after[] = {{2, 300.0f}, {3, 400.0f}, {3, 400.0f}, {3, 400.0f}};
    int32_t passages = 0;
    for (const auto& a : after) {
        SCOPED_TRACE(++passages);
        Bumper().OnHitByHeroReplay(&hero(1));
        EXPECT_EQ(Bumper().currentLevel, a.level);
        EXPECT_FLOAT_EQ(Bonus(), a.bonus);
        EXPECT_EQ(hooks.boosters, passages);
        EXPECT_EQ(step.passages, passages);
    }
    TutorialGame::Hub()->UnregisterListener(&step);
}

TEST_F(BoostBumperTest, LivePassagesAreRecordedAndRaiseASecondRegistryAlikeWithoutRecords) {
    Start(PLAYER_ID::PLAYER_1);
    engine::Collider2D* body = hero(2).GetComponent<engine::Collider2D>();
    for (int i = 0; i < 2; ++i) {
        sync().Start_Sampler("test passage");
        Bumper().OnTriggerEnter2D(body);
        FinishMove();
    }
    const std::vector<Record> records = SentCollisions();
    ASSERT_EQ(CountKind(records, CollisionType::HERO_BOOSTER), 2);
    EXPECT_EQ(Bumper().currentLevel, 3);

    TearDown();
    SetUp();
    hooks = CountingHooks{};
    Start(PLAYER_ID::PLAYER_2);
    // Seen from side 2, a hero crossing the bumper in side 1's turn raises nothing by itself.
    Bumper().OnTriggerEnter2D(hero(2).GetComponent<engine::Collider2D>());
    EXPECT_EQ(Bumper().currentLevel, 1);
    Replay(records);
    EXPECT_EQ(Bumper().currentLevel, 3);
    EXPECT_FLOAT_EQ(Bonus(), 400.0f);
    EXPECT_EQ(hooks.boosters, 2);
    EXPECT_TRUE(SentCollisions().empty());
}

// A hero left in the bumper's zone by the other side's move, played back here as a kinematic
// body, becomes a moving body again as this side's turn begins: the contact that starts then
// is no passage, and no recording is open to carry one to the other client.
TEST_F(BoostBumperTest, AHeroLyingInTheZoneWhenTheTurnBeginsRaisesNothing) {
    Start(PLAYER_ID::PLAYER_1);
    engine::Rigidbody2D* body = hero(1).RigidbodyHero();
    ASSERT_NE(body, nullptr);
    // Side 2's move, played back here, leaves the hero in the zone.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    body->SetIsKinematic(true);
    hero(1).transform()->SetPosition(Bumper().transform()->position());
    Frames(3);
    ASSERT_EQ(Bumper().currentLevel, 1);
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    control().OnSwitchTurn(0.0f, 0, 1);
    Advance(0.5);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(Bumper().currentLevel, 1);
    EXPECT_EQ(CountKind(SentCollisions(), CollisionType::HERO_BOOSTER), 0);
    // Once the turn is under way a passage counts again.
    control().isBeginningTurn = false;
    sync().Start_Sampler("test passage");
    Bumper().OnTriggerEnter2D(hero(1).GetComponent<engine::Collider2D>());
    FinishMove();
    EXPECT_EQ(Bumper().currentLevel, 2);
}

// A passage pulses the bumper's picture to three times its size; its trigger keeps its radius,
// so a hero lying beside the bumper (outside the trigger, inside the pulse) is no passage. A
// trigger that pulsed took him in at each pulse, each entry a recorded passage that raised the
// level and launched him, which pulsed it again.
TEST_F(BoostBumperTest, ItsPulseGrowsThePictureAndLeavesTheTriggerAsItIs) {
    Start(PLAYER_ID::PLAYER_1);
    control().isBeginningTurn = false;
    auto& zone = *Bumper().GetComponent<GenericRedirectingCollider>();
    const auto* trigger = Bumper().GetComponent<engine::CircleCollider2D>();
    const auto* body = hero(1).GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(body, nullptr);
    engine::Transform* picture = Bumper().transform()->Find("Picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(zone.picture.get(), picture);
    // The shipped picture shows the level (set once the pools have started).
    Frames(2);
    const auto* image = picture->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_NE(image->sprite->texture(), nullptr);

    const float gap = trigger->radius() + body->radius() + 20.0f;
    hero(1).transform()->SetPosition(Bumper().transform()->position() +
                                     core::Vector3{gap, 0.0f, 0.0f});
    hero(1).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    Frames(2);
    sync().Start_Sampler("test pulse");
    zone.StartCoroutine(zone.ScaleVariation_OnCollide());
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, picture->localScale().x);
        EXPECT_FLOAT_EQ(Bumper().transform()->lossyScale().x, 1.0f);
    }
    EXPECT_GT(largest, 2.5f);
    EXPECT_FLOAT_EQ(picture->localScale().x, 1.0f);
    EXPECT_EQ(CountKind(FinishMove(), CollisionType::HERO_BOOSTER), 0);
    EXPECT_EQ(Bumper().currentLevel, 1);
    EXPECT_EQ(hooks.boosters, 0);
    EXPECT_LT(hero(1).RigidbodyHero()->velocity().magnitude(), 1.0f);
}

}  // namespace

namespace {

TEST_F(RedirectingColliderTest, AZoneComingIntoPlayLaterPushesHeroesBackBeforeItsColliderWorks) {
    Start();
    rounds().roundCounter = 3;
    engine::GameObject* object = engine::GameObject::Create("LateZone");
    object->transform()->SetPosition({5000.0f, 5000.0f, 0.0f});
    auto* trigger = object->AddComponent<engine::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    engine::GameObject::Create("Picture")->transform()->SetParent(object->transform());
    object->AddComponent<GenericRedirectingCollider>();
    Frames(1);
    EXPECT_FALSE(trigger->enabled());
    Advance(0.4);
    EXPECT_FALSE(trigger->enabled());
    Advance(0.2);
    EXPECT_TRUE(trigger->enabled());
}

}  // namespace
