// Bodies resting against the aimed hero raise no contact when it starts to move: the
// close-collision detector turns those within 90 degrees of the launch into collisions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroArrowCloseCollisionDetector.h"
#include "match/heroes/HeroScript.h"
#include "match/hosts/MatchHosts.h"
#include "match/support/HeroChildren.h"
#include "support/EngineFixture.h"

namespace {

// A hero whose contact-stay hook files its contacts with the detector, as the aimed hero
// does, and which notes the collisions it is handed.
class RestingHero : public HeroScript {
public:
    HeroArrowCloseCollisionDetector* detector = nullptr;
    std::vector<engine::Collider2D*> collided;

    void OnCollisionStay2D(engine::Collision2D& collision) override {
        if (detector != nullptr) {
            detector->AddCollisionStay(collision);
        }
    }
    void OnCollisionEnter2D(engine::Collision2D& collision) override {
        collided.push_back(collision.collider());
    }
};

class HeroArrowCloseCollisionDetectorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterPhysicsComponents();
        // The heroes reach the arena, their abilities and the control through the match's
        // hosts, which this fixture hands over without the match's components: the arrow's host
        // tells the detector which bodies are a tower's or a core's defence, and the hero's
        // set-up asks the fate host.
        InstallMatchHosts();
        engine::GameObject* heroObject = engine::GameObject::Create("Aimed");
        heroObject->SetTag("HERO");
        auto* body = heroObject->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        heroObject->AddComponent<engine::CircleCollider2D>()->SetRadius(50.0f);
        matchtest::AddHeroTemplateChildren(heroObject);
        aimed = heroObject->AddComponent<RestingHero>();

        engine::GameObject* detectorObject = engine::GameObject::Create("CloseCollisionDetector");
        detectorObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        auto* circle = detectorObject->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(51.5f);
        circle->SetIsTrigger(true);
        detector = detectorObject->AddComponent<HeroArrowCloseCollisionDetector>();
        aimed->detector = detector;
    }

    // A body touching the aimed hero in the given direction (degrees from +x).
    engine::Collider2D* Touching(const char* tag, float degrees, bool hero, bool tower) {
        engine::GameObject* object = engine::GameObject::Create(tag);
        object->SetTag(tag);
        const float r = degrees * 3.14159265f / 180.0f;
        object->transform()->SetPosition({99.0f * std::cos(r), 99.0f * std::sin(r), 0.0f});
        object->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(50.0f);
        if (hero) {
            object->AddComponent<HeroScript>();
        }
        if (tower) {
            object->AddComponent<Tower_DefenseCollider>();
        }
        return circle;
    }

    RestingHero* aimed = nullptr;
    HeroArrowCloseCollisionDetector* detector = nullptr;
};

TEST_F(HeroArrowCloseCollisionDetectorTest, RestingContactsWithin90DegreesCollideAtLaunch) {
    engine::Collider2D* enemy = Touching("HERO", 90.0f, true, false);
    engine::Collider2D* tower = Touching("TOWER_DEFENSE", 0.0f, false, true);
    engine::Collider2D* tentacle = Touching("TENTACLE", 180.0f, false, false);
    Frames(3);
    ASSERT_EQ(detector->Contacts(HeroArrowCloseCollisionDetector::kHeroes)->size(), 2u);  // + self
    ASSERT_EQ(detector->Stays(HeroArrowCloseCollisionDetector::kHeroes)->size(), 1u);
    ASSERT_EQ(detector->Contacts(HeroArrowCloseCollisionDetector::kTentacles)->size(), 1u);
    ASSERT_EQ(detector->Stays(HeroArrowCloseCollisionDetector::kTowers)->size(), 1u);

    struct Case {
        float launchDegrees;
        std::vector<engine::Collider2D*> collided;
    };
    // Heroes come before towers; tentacles are tracked but never collide.
    const Case cases[] = {
        {95.0f, {enemy}}, {45.0f, {enemy, tower}}, {0.0f, {enemy, tower}}, {-89.0f, {tower}},
        {-91.0f, {}},     {179.0f, {enemy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchDegrees);
        aimed->collided.clear();
        // The arrow shows again for the next aim: its detector meets what touches the hero.
        detector->gameObject()->SetActive(false);
        Frames(2);
        detector->gameObject()->SetActive(true);
        Frames(2);
        const float r = c.launchDegrees * 3.14159265f / 180.0f;
        detector->OnHeroMove(aimed, {std::cos(r), std::sin(r)});
        EXPECT_EQ(aimed->collided, c.collided);
        EXPECT_TRUE(detector->Contacts(HeroArrowCloseCollisionDetector::kHeroes)->empty());
        EXPECT_TRUE(detector->Stays(HeroArrowCloseCollisionDetector::kTowers)->empty());
    }
    (void)tentacle;
}

TEST_F(HeroArrowCloseCollisionDetectorTest, AContactIsFiledOnceAndLeavesWithItsBody) {
    engine::Collider2D* enemy = Touching("HERO", 90.0f, true, false);
    Frames(4);
    EXPECT_EQ(detector->Stays(HeroArrowCloseCollisionDetector::kHeroes)->size(), 1u);
    enemy->transform()->SetPosition({0.0f, 400.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(detector->Contacts(HeroArrowCloseCollisionDetector::kHeroes)->size(), 1u);  // self
    // A stored contact without a body in contact is not turned into a collision.
    aimed->collided.clear();
    detector->OnHeroMove(aimed, {0.0f, 1.0f});
    EXPECT_TRUE(aimed->collided.empty());
}

}  // namespace
