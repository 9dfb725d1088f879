// The aiming arrow on the test arena: the first contact it predicts along the launch line
// while a person drags a hero, where it puts the projection circle, and the gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroArrowSpeedIndicator.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/test_arrowHero.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/sync/record/MoveMessage.h"

namespace {

// A clear lane of the arena, between the west obstacle and the left border.
constexpr float kArrowLane = -540.0f;

class HeroArrowTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        matchtest::LaunchFirstTurn();
        rounds().isFogActive = true;
    }

    HeroArrow& arrow() const { return *control().goHeroArrow; }

    static void Place(HeroScript& h, core::Vector2 at) {
        h.transform()->SetPosition({at.x, at.y, 0.0f});
    }

    // Presses the hero and holds a drag of `amplitude` at `angleDegrees`: the arrow shows and
    // runs its prediction in that frame.
    void Hold(int32_t heroId, float angleDegrees, float amplitude) {
        HeroScript& h = hero(heroId);
        const core::Vector3 at = h.transform()->position();
        const float radians = angleDegrees * 3.14159265f / 180.0f;
        // The press lands on the hero through the camera and selects it.
        engine::Input::QueuePointerDown(-1, MatchPointer::WorldToScreen(at));
        Frames(1);
        engine::Input::QueuePointerMove(
            -1, MatchPointer::WorldToScreen({at.x + amplitude * std::cos(radians),
                                             at.y + amplitude * std::sin(radians), 0.0f}));
        Frames(1);
        ASSERT_TRUE(arrow().gameObject()->activeSelf());
    }

    engine::Collider2D* HitCollider() const { return arrow().GetCurrentHit().Collider.get(); }
    static engine::Collider2D* BodyOf(HeroScript& h) { return h.circleCollider(); }
};

TEST_F(HeroArrowTest, AFriendlyHeroOnTheLineIsTheFirstContact) {
    Place(hero(1), {kArrowLane, 0.0f});
    Place(hero(2), {kArrowLane, 250.0f});
    Hold(1, 90.0f, 300.0f);
    EXPECT_EQ(HitCollider(), BodyOf(hero(2)));
    // The contact lies on the ally's rim facing the hero, the hero's circle having travelled
    // the gap between the two rims.
    const float from = hero(1).transform()->position().y;
    const float ally = hero(2).transform()->position().y;
    EXPECT_NEAR(arrow().GetCurrentHit().Point.y, ally - 50.0f, 1.0f);
    EXPECT_NEAR(arrow().GetCurrentHit().Distance, ally - from - 100.0f, 1.0f);
}

TEST_F(HeroArrowTest, TheSelectedHeroItselfIsNeverTheContact) {
    // The cast starts inside the hero's own circle; nothing else lies on the line.
    Place(hero(1), {kArrowLane, 0.0f});
    Hold(1, 90.0f, 300.0f);
    EXPECT_EQ(HitCollider(), nullptr);
    const engine::RectTransform* body =
        dynamic_cast<const engine::RectTransform*>(arrow().transformArrowBorders.get());
    ASSERT_NE(body, nullptr);
    // Nothing on the line: the body follows the tip and the speed fill is hidden.
    const float tip = arrow().arrowHeadDummy->localPosition().y;
    EXPECT_FLOAT_EQ(body->sizeDelta().y,
                    std::max(256.0f, tip * arrow().transform()->localScale().y /
                                         arrow().startBordersLocalScale.y));
    EXPECT_FALSE(arrow().SpeedIndicator()->gameObject()->activeSelf());
}

TEST_F(HeroArrowTest, AnEnemyHiddenFromThePlayerIsLookedThrough) {
    Place(hero(1), {kArrowLane, 0.0f});
    Place(hero(4), {kArrowLane, 150.0f});
    Place(hero(2), {kArrowLane, 300.0f});
    Hold(1, 90.0f, 300.0f);
    EXPECT_EQ(HitCollider(), BodyOf(hero(2)));
    EXPECT_TRUE(arrow().SpeedIndicator()->gameObject()->activeSelf());

    hero(4).Increment_NumberOfColliders();
    engine::Input::QueuePointerMove(-1, MatchPointer::WorldToScreen({kArrowLane, 300.0f, 0.0f}));
    Frames(1);
    EXPECT_EQ(HitCollider(), BodyOf(hero(4)));
}

TEST_F(HeroArrowTest, ABoosterUnderTheArrowHoldsTheProjectionCircle) {
    Place(hero(1), {kArrowLane, 0.0f});
    Place(hero(2), {kArrowLane, 200.0f});
    engine::GameObject* booster = engine::GameObject::Create("Booster");
    booster->transform()->SetPosition({kArrowLane + 30.0f, 350.0f, 0.0f});
    arrow().AddBoosterToList(booster);
    arrow().AddBoosterToList(booster);
    ASSERT_EQ(arrow().GetListBoostersColliding().size(), 1u);
    Hold(1, 90.0f, 300.0f);
    // The hero is still the predicted contact, but the circle marks the booster, brought back
    // onto the arrow's axis.
    EXPECT_EQ(HitCollider(), BodyOf(hero(2)));
    const core::Vector3 circle = arrow().transformHeroProjection->position();
    EXPECT_NEAR(circle.x, kArrowLane, 0.01f);
    EXPECT_NEAR(circle.y, 350.0f, 0.01f);
}

TEST_F(HeroArrowTest, OnlyContactsWithin89DegreesOfTheLaunchAreSelected) {
    engine::Collider2D* wall = nullptr;
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("BORDERS")) {
        wall = object->GetComponent<engine::Collider2D>();
        break;
    }
    ASSERT_NE(wall, nullptr);
    arrow().transform()->SetPosition({0.0f, 0.0f, 0.0f});
    const auto at = [](float degreesFromUp) {
        const float r = (90.0f - degreesFromUp) * 3.14159265f / 180.0f;
        return core::Vector2{100.0f * std::cos(r), 100.0f * std::sin(r)};
    };
    struct Case {
        float degrees;
        bool selected;
    };
    for (const Case c : {Case{0.0f, true}, Case{88.9f, true}, Case{-88.9f, true},
                         Case{89.1f, false}, Case{120.0f, false}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        const std::vector<HeroArrow::PotentialCollision> candidates = {
            HeroArrow::PotentialCollision{},
            HeroArrow::PotentialCollision{at(c.degrees), wall, 10.0f}};
        const HeroArrow::PotentialCollision chosen =
            arrow().SelectRaycastHit_CloseAndValid(candidates, {0.0f, 1.0f});
        EXPECT_EQ(chosen.Collider.get() == wall, c.selected);
    }
}

TEST_F(HeroArrowTest, TheCandidatesListOverlapsFirstThenTheCastHits) {
    EXPECT_TRUE(HeroArrow::BuildPotentialCollisions({}, 10.0f, nullptr, nullptr).empty());
    engine::Collider2D* ally = BodyOf(hero(2));
    engine::RaycastHit2D hit;
    hit.point = {5.0f, 6.0f};
    hit.distance = 7.0f;
    hit.collider = BodyOf(hero(3));
    const std::vector<engine::Collider2D*> overlapping{ally};
    const std::vector<engine::RaycastHit2D> hits{hit};
    const core::Vector2 from{hero(2).transform()->position().x, 0.0f};
    const auto list = HeroArrow::BuildPotentialCollisions(from, 20.0f, &overlapping, &hits);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Collider.get(), ally);
    EXPECT_FLOAT_EQ(list[0].Distance, 20.0f);
    EXPECT_NEAR(list[0].Point.y, -20.0f, 1e-4f);  // the ally stands below that point
    EXPECT_EQ(list[1].Collider.get(), BodyOf(hero(3)));
    EXPECT_FLOAT_EQ(list[1].Distance, 7.0f);
}

TEST_F(HeroArrowTest, TheGaugeFillsWithTheStretch) {
    struct Case {
        float stretch;
        float fill;
    };
    for (const Case c : {Case{0.1f, 0.0f}, Case{0.15f, 0.0f}, Case{5.15f, 0.5f}, Case{10.15f, 1.0f},
                         Case{20.0f, 1.0f}}) {
        EXPECT_NEAR(HeroArrowSpeedIndicator::FillFor(c.stretch), c.fill, 1e-5f) << c.stretch;
    }
}

TEST_F(HeroArrowTest, HidingTheArrowEmptiesItsListsAndStopsTheShake) {
    Place(hero(1), {kArrowLane, 0.0f});
    Hold(1, 90.0f, 300.0f);
    engine::GameObject* booster = engine::GameObject::Create("Booster");
    arrow().AddBoosterToList(booster);
    arrow().AddTriggerToList(booster);
    // The obstacles the arrow crosses are already among its contacts.
    const size_t crossed = arrow().collidersInContact.size();
    arrow().AddColliderToList(BodyOf(hero(2)));
    arrow().RemoveColliderToList(BodyOf(hero(3)));
    EXPECT_EQ(arrow().collidersInContact.size(), crossed + 1);
    arrow().LaunchHeroArrow_ShakeProjectionCircle();
    EXPECT_TRUE(arrow().isShakingCoroutineRunning);
    arrow().ToDoBeforeDesactivation();
    EXPECT_FALSE(arrow().isShakingCoroutineRunning);
    EXPECT_FALSE(arrow().isShakingCoroutineMustBeRunning);
    EXPECT_TRUE(arrow().collidersInContact.empty());
    EXPECT_TRUE(arrow().GetListBoostersColliding().empty());
    EXPECT_TRUE(arrow().listOtherTriggersColliding.empty());
    EXPECT_FALSE(arrow().speedIndicator()->activeSelf());
}

}  // namespace

namespace {

// A shooter aiming: its capsule marks the targets its weapon may take.
TEST_F(HeroArrowTest, AShootersCapsuleMarksTheTargetsItsWeaponTakes) {
    struct Case {
        const char* weapon;
        bool allyNearer;  // the ally, not the enemy, stands nearest the capsule's centre
        std::vector<int32_t> targets;
    };
    const Case cases[] = {
        {"Fireball", false, {4}},     {"Fireball", true, {}},  // only the first object is examined
        {"MultiFireball", true, {4}}, {"Health", true, {2}},  {"MultiHealth", false, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + (c.allyNearer ? ", ally nearer" : ""));
        TearDown();
        SetUp();
        HeroScript& shooter = hero(1);
        shooter.isaShooter = true;
        shooter.FireballWeapon = c.weapon;
        shooter.visionRadius = 120.0f;
        // The shipped hero carries its marker ("Target") and both marker pictures.
        const auto red = shooter.targetRed;
        const auto green = shooter.targetGreen;
        ASSERT_NE(red, nullptr);
        ASSERT_NE(green, nullptr);
        ASSERT_NE(red->texture(), nullptr);
        ASSERT_NE(green->texture(), nullptr);
        for (int32_t id : {2, 4}) {
            engine::Transform* mark = hero(id).transform()->Find("Target");
            ASSERT_NE(mark, nullptr) << "hero " << id << " has no target marker";
            EXPECT_FALSE(mark->gameObject()->activeSelf());
        }
        hero(4).Increment_NumberOfColliders();
        Place(shooter, {kArrowLane, 0.0f});
        // The light sits 30 units up the arrow: 244 at the full stretch of 8.13.
        Place(hero(c.allyNearer ? 2 : 4), {kArrowLane, 244.0f});
        Place(hero(c.allyNearer ? 4 : 2), {kArrowLane + 20.0f, 330.0f});
        Hold(1, 90.0f, 300.0f);
        Frames(1);  // the body, and with it the box, has taken its length
        std::vector<int32_t> marked;
        for (const auto& target : shooter.AllTargets) {
            marked.push_back(target->GetComponent<HeroScript>()->uniqueID);
            engine::GameObject* mark = target->transform()->Find("Target")->gameObject();
            EXPECT_TRUE(mark->activeSelf());
            const bool heal = std::string(c.weapon).find("Health") != std::string::npos;
            EXPECT_EQ(mark->GetComponent<engine::Image>()->sprite, heal ? green : red);
        }
        EXPECT_EQ(marked, c.targets);
        // The capsule of a multiple shot runs from the box's centre.
        EXPECT_GT(shooter.arrowCenter.y, 100.0f);
    }
}

}  // namespace

namespace {

class test_arrowHeroTest : public testsupport::EngineFixture {};

TEST_F(test_arrowHeroTest, DeactivationPaintsTheListedContactsWhiteAndForgetsThem) {
    engine::RegisterPhysicsComponents();
    engine::GameObject* arrowObject = engine::GameObject::Create("HeroArrow");
    auto* arrow = arrowObject->AddComponent<test_arrowHero>();
    engine::GameObject* obstacle = engine::GameObject::CreateUI("Obstacle");
    auto* picture = obstacle->AddComponent<engine::Image>();
    picture->color = core::Color::red();
    auto* collider = obstacle->AddComponent<engine::BoxCollider2D>();
    arrow->AddContact(collider);
    arrow->AddContact(collider);
    ASSERT_EQ(arrow->collidersInContact.size(), 1u);
    arrow->ToDoBeforeDesactivation();
    EXPECT_EQ(picture->color, core::Color::white());
    EXPECT_TRUE(arrow->collidersInContact.empty());
}

}  // namespace

namespace {

// A person's launch of a hero that rests against an enemy: the contact that Box2D does not
// raise again is turned into the strike when the launch heads towards the enemy.
TEST_F(HeroArrowTest, ALaunchTowardsARestingEnemyStrikesIt) {
    struct Case {
        float degrees;
        bool strikes;
    };
    for (const Case c : {Case{90.0f, true}, Case{150.0f, true}, Case{-90.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        TearDown();
        SetUp();
        Place(hero(1), {kArrowLane, 0.0f});
        Place(hero(4), {kArrowLane, 99.0f});
        Frames(3);
        ASSERT_TRUE(matchtest::ScriptedLaunch(1, c.degrees, 300.0f));
        matchtest::RunUntilMoveSent();
        int strikes = 0;
        for (const platform::SocketObject& message : Moves()) {
            std::vector<std::string> warnings;
            const std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
            ASSERT_TRUE(move.has_value());
            for (const auto& record : move->collisions) {
                strikes += record.type == MoveRecordFormat::CollisionType::HERO_OPPHERO &&
                                   record.idSrc == 1 && record.idTarget == 4
                               ? 1
                               : 0;
            }
        }
        EXPECT_EQ(strikes, c.strikes ? 1 : 0);
    }
}

}  // namespace
