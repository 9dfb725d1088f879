// The spells' trigger zone (membership, filters, exits when switched off) and the line
// stretched between two heroes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroLine.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/common/TriggerZone.h"
#include "support/EngineFixture.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// The zone is a trigger circle of radius 100 and the bodies have radius 50, so a body overlaps it
// when their centres are less than 150 apart. Bodies placed at 1000 or more stay out of the
// physics' reach.
class TriggerZoneTest : public testsupport::EngineFixture {
protected:
    // The fixture's own SetUp comes first, since the objects below are created in the engine it
    // prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Zone");
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(100.0f);
        circle->SetIsTrigger(true);
        zone = object->AddComponent<TriggerZone>();
        // Both handlers write to one log, so a test can check the order of entries and exits as
        // well as their number. They read the collider's name, so it must still exist when its
        // exit is reported.
        zone->onEnter = [this](engine::Collider2D* c) { log.push_back("enter " + c->name()); };
        zone->onExit = [this](engine::Collider2D* c) { log.push_back("exit " + c->name()); };
    }

    // A kinematic body of radius 50 at x; a hero of that side when `hero`.
    engine::Collider2D* Body(const std::string& name, float x, const char* tag, bool hero = false,
                             PLAYER_ID side = PLAYER_ID::PLAYER_1) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag(tag);
        object->transform()->SetPosition({x, 0.0f, 0.0f});
        // A kinematic body is not moved by gravity or contacts, so it stays where a test puts it
        // until the test moves it.
        object->AddComponent<engine::Rigidbody2D>()->SetBodyType(
            engine::RigidbodyType2D::Kinematic);
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(50.0f);
        if (hero) {
            object->AddComponent<HeroScript>()->owner = side;
        }
        return circle;
    }

    TriggerZone* zone = nullptr;
    std::vector<std::string> log;
};

// Membership decides what is reported, not the number of callbacks: a second entry of a member and
// an exit of a non-member leave both the log and the count alone.
TEST_F(TriggerZoneTest, AColliderInsideIsAMemberOnceAndLeavesWithOneExit) {
    engine::Collider2D* inside = Body("A", 0.0f, "HERO");
    Body("Far", 1000.0f, "HERO");
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
    // A repeated entry (the physics reporting it again) adds no second membership.
    zone->OnTriggerEnter2D(inside);
    EXPECT_EQ(zone->MemberCount(), 1);
    inside->transform()->SetPosition({1000.0f, 500.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A"}));
    EXPECT_EQ(zone->MemberCount(), 0);
    // An exit of a non-member is nobody's business.
    zone->OnTriggerExit2D(inside);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerZoneTest, SwitchingTheZoneOffGivesEveryMemberItsExit) {
    Body("A", 0.0f, "HERO");
    Body("B", 60.0f, "HERO");
    Frames(2);
    ASSERT_EQ(zone->MemberCount(), 2);

    // The exits are given within this call, in the order of entry, before any frame runs. The
    // frames afterwards must not report them again, so the log stays at four.
    zone->SetZoneActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}));
    Frames(2);
    EXPECT_EQ(zone->MemberCount(), 0);
    EXPECT_EQ(log.size(), 4u);

    // Back on, the bodies still inside enter again.
    zone->SetZoneActive(true);
    Frames(2);
    EXPECT_EQ(zone->MemberCount(), 2);

    // Deactivating the object (a pooled area handed back) also empties it.
    zone->gameObject()->SetActive(false);
    // Checked without running a frame: deactivating the object empties the zone at once, just as
    // switching it off does.
    EXPECT_EQ(zone->MemberCount(), 0);
    EXPECT_EQ(log.back(), "exit B");
}

TEST_F(TriggerZoneTest, ADisabledZoneTakesNobodyAlthoughCallbacksStillReachIt) {
    // Placed far outside, so that the direct call below is the only entry the zone could get.
    engine::Collider2D* a = Body("A", 1000.0f, "HERO");
    zone->SetEnabled(false);
    zone->OnTriggerEnter2D(a);
    EXPECT_EQ(zone->MemberCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerZoneTest, TheFilterReadsTagSideAliveAndTheStartOfATurn) {
    engine::GameObject* control = engine::GameObject::Create("Control");
    auto* playerControl = control->AddComponent<PlayerControl>();
    // The filter's turn rule reads this static pointer. It outlives the test's objects, so it is
    // cleared at the end; otherwise later tests would find a destroyed control.
    PlayerControl::instance = playerControl;
    // All four colliders stand well away from the zone, so the entries in the log at the end can
    // come only from the direct calls.
    engine::Collider2D* caster = Body("Caster", 2000.0f, "HERO", true, PLAYER_ID::PLAYER_1);
    HeroScript* casterHero = TriggerZone::HeroOf(caster);
    engine::Collider2D* ally = Body("Ally", 3000.0f, "HERO", true, PLAYER_ID::PLAYER_1);
    engine::Collider2D* enemy = Body("Enemy", 4000.0f, "HERO", true, PLAYER_ID::PLAYER_2);
    engine::Collider2D* ball = Body("Ball", 5000.0f, "BALL");
    HeroScript* enemyHero = TriggerZone::HeroOf(enemy);

    using F = TriggerZone::Filter;
    using Side = TriggerZone::SideRule;
    using Field = TriggerZone::SideField;
    // Builds a filter for heroes that compares sides with the caster's. The field chooses which of
    // the hero's two side values is read.
    const auto heroes = [&](Side side, Field field) {
        F f;
        f.tag = "HERO";
        f.side = side;
        f.sideField = field;
        f.referenceHero = casterHero;
        return f;
    };
    struct Case {
        const char* what;
        F filter;
        engine::Collider2D* other;
        bool accepted;
    };
    // A default filter takes any collider. Under a side rule a collider without a hero is refused
    // even when no tag is asked for, because it has no side to compare.
    std::vector<Case> cases = {
        {"any collider", F{}, ball, true},
        {"wrong tag", heroes(Side::Any, Field::Owner), ball, false},
        {"same side, ally", heroes(Side::Same, Field::Owner), ally, true},
        {"same side, enemy", heroes(Side::Same, Field::Owner), enemy, false},
        {"opposite, enemy", heroes(Side::Opposite, Field::GetOwner), enemy, true},
        {"opposite, ally", heroes(Side::Opposite, Field::GetOwner), ally, false},
        {"side rule on a non-hero",
         [] {
             F f;
             f.side = Side::Same;
             return f;
         }(),
         ball, false},
    };
    // No reference hero is given here, so the fixed side is the one compared: the enemy belongs to
    // PLAYER_2 and passes as the same side.
    F fixed;
    fixed.side = Side::Same;
    fixed.referenceSide = PLAYER_ID::PLAYER_2;
    cases.push_back({"fixed reference side", fixed, enemy, true});
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.Accepts(c.other), c.accepted) << c.what;
    }

    F alive = heroes(Side::Opposite, Field::Owner);
    alive.aliveOnly = true;
    // A hero with rounds of death left is not alive for the filter; at 0 it is accepted again.
    enemyHero->deadNbRound = 1;
    EXPECT_FALSE(alive.Accepts(enemy));
    enemyHero->deadNbRound = 0;
    EXPECT_TRUE(alive.Accepts(enemy));

    F settling;
    settling.ignoreWhileTurnBegins = true;
    playerControl->isBeginningTurn = true;
    EXPECT_FALSE(settling.Accepts(ball));
    playerControl->isBeginningTurn = false;
    EXPECT_TRUE(settling.Accepts(ball));

    // The zone applies its filter on entry: a refused collider is no member and gets no exit.
    zone->filter = heroes(Side::Opposite, Field::Owner);
    // The ally is refused on entry and so never becomes a member, which is why its later exit
    // leaves no line in the log.
    zone->OnTriggerEnter2D(ally);
    zone->OnTriggerEnter2D(enemy);
    zone->OnTriggerExit2D(ally);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Enemy"}));
    PlayerControl::instance = nullptr;
}

// The exit handler reads the collider's name, so the zone has to report the exit while the
// destroyed object can still be read.
TEST_F(TriggerZoneTest, AMemberDestroyedInsideLeavesWithAnExit) {
    engine::Collider2D* a = Body("A", 0.0f, "HERO");
    Frames(2);
    ASSERT_EQ(zone->MemberCount(), 1);
    engine::GameObject::Destroy(a->gameObject());
    Frames(2);
    EXPECT_EQ(zone->MemberCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A"}));
}

TEST(HeroLineTest, MeasuresMidpointAngleWidthAndTheShortenedBox) {
    struct Case {
        core::Vector2 hero1, hero2;
        core::Vector2 midpoint;
        float angle, width, boxWidth;
    };
    // The box is 50 shorter than the distance between the heroes and never below 0: 300 gives 250,
    // 50 gives 0, and 10 gives 0 instead of -40. For (30, 40) the distance is 50 and the angle
    // about 53.13 degrees.
    const Case cases[] = {
        {{300, 0}, {0, 0}, {150, 0}, 0.0f, 300.0f, 250.0f},
        // The angle is that of the vector from hero2 to hero1.
        {{0, 0}, {300, 0}, {150, 0}, 180.0f, 300.0f, 250.0f},
        {{0, 400}, {0, 0}, {0, 200}, 90.0f, 400.0f, 350.0f},
        {{30, 40}, {0, 0}, {15, 20}, 53.130102f, 50.0f, 0.0f},
        // Overlapping heroes: no box rather than a negative one.
        {{10, 0}, {0, 0}, {5, 0}, 0.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const HeroLine line = HeroLine::Measure(c.hero1, c.hero2);
        EXPECT_FLOAT_EQ(line.midpoint.x, c.midpoint.x);
        EXPECT_FLOAT_EQ(line.midpoint.y, c.midpoint.y);
        EXPECT_NEAR(line.angle, c.angle, 1e-4f);
        EXPECT_FLOAT_EQ(line.width, c.width);
        EXPECT_FLOAT_EQ(line.boxSize.x, c.boxWidth);
        EXPECT_FLOAT_EQ(line.boxSize.y, HeroLine::kBoxHeight);
    }
}

class HeroLineApplyTest : public testsupport::EngineFixture {};

TEST_F(HeroLineApplyTest, PlacesTheLineObjectAndItsBox) {
    engine::GameObject* object = engine::GameObject::Create("Line");
    auto* rect = object->AddComponent<engine::RectTransform>();
    // The starting width of 1 must be replaced by the measured one, while the 24 is there to show
    // that the height is left alone.
    rect->SetSizeDelta({1.0f, 24.0f});
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    // The heroes stand 300 apart on the vertical axis: the line's object goes to the midpoint at
    // 150, turns by 90 degrees and becomes 300 wide, and its box gets 300 - 50 = 250.
    HeroLine::Measure({0, 300}, {0, 0}).ApplyTo(*rect, box);
    EXPECT_FLOAT_EQ(rect->position().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->position().y, 150.0f);
    EXPECT_NEAR(rect->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 24.0f);  // height kept
    EXPECT_FLOAT_EQ(box->size().x, 250.0f);
    EXPECT_FLOAT_EQ(box->size().y, 10.0f);
}

}  // namespace
