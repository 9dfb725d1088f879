// A hero's contacts on the test arena: the delayed handling two physics steps after the
// contact, the speed regain of the first three contacts, each kind of contact with the record
// it writes, and the playback of those records on a freshly loaded arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArena.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace {

using Key = MoveRecordFormat::CollisionKeyArgsAdditional;
using Effects = HeroSpellsEffectManager;

// Samples its hero before every physics step and notes the step of its first contact.
class ContactProbe : public engine::Behaviour {
public:
    void FixedUpdate() override {
        const HeroScript* hero = gameObject()->GetComponent<HeroScript>();
        hp.push_back(hero->HP());
        speed.push_back(hero->RigidbodyHero()->velocity().magnitude());
        level.push_back(hero->currentSpeedLostModifierLevel);
    }
    void OnCollisionEnter2D(engine::Collision2D&) override {
        if (contactStep < 0) {
            contactStep = static_cast<int>(hp.size());
        }
        ++contacts;
    }
    // Index i holds the state before step i + 1; contactStep is the 1-based step of contact.
    std::vector<int32_t> hp;
    std::vector<float> speed;
    std::vector<int32_t> level;
    int contactStep = -1;
    int contacts = 0;
};

class HeroCollisionTest : public matchtest::HeroArenaTest {
protected:
    // The collision records of every move sent so far.
    std::vector<CollisionInfo> SentCollisions() const {
        std::vector<CollisionInfo> all;
        for (const platform::SocketObject& message : Moves()) {
            std::vector<std::string> warnings;
            const std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
            if (move) {
                all.insert(all.end(), move->collisions.begin(), move->collisions.end());
            }
        }
        return all;
    }
    ContactProbe& Probe(int32_t id) { return *hero(id).gameObject()->AddComponent<ContactProbe>(); }
    core::Vector2 Toward(int32_t from, core::Vector2 to, float speed) {
        return (to - WorldOf(from)).normalized() * speed;
    }
    // Steps until the probe has seen a contact and `after` more steps have run.
    void StepsUntilContact(const ContactProbe& probe, int after, int limit = 200) {
        for (int i = 0; i < limit && probe.contactStep < 0; ++i) {
            Steps(1);
        }
        ASSERT_GE(probe.contactStep, 0);
        Steps(after);
    }
    // The indexed defence two levels below the named structure.
    // The life of the tower or core whose defence has that parent (-1 without one).
    int32_t StructureLife(const char* objectName) {
        const int32_t index = IndexOfChild(objectName);
        const GoColliderIndexed* defense = index >= 0 ? sync().GetCollider(index) : nullptr;
        if (defense == nullptr) {
            return -1;
        }
        if (const auto* tower = defense->GetComponentInParent<TowerScript>(true)) {
            return tower->GetHp();
        }
        const auto* core = defense->GetComponentInParent<CoreScript>(true);
        return core != nullptr ? core->GetLife() : -1;
    }
    int32_t IndexOfChild(const char* objectName) {
        for (size_t i = 0; i < sync().goList.size(); ++i) {
            const engine::GameObject* object = sync().goList[i].get();
            const engine::Transform* parent =
                object != nullptr ? object->transform()->parent() : nullptr;
            if (parent != nullptr && parent->parent() != nullptr &&
                parent->parent()->gameObject()->name() == objectName) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
};

// The contact arrives after the step that solved it, and that step's end counts as the first
// of the two: the hit lands at the end of the next step.
TEST_F(HeroCollisionTest, AStrikeOnAnOpponentDealsTheAttackTwoStepsAfterTheContactAndRecordsIt) {
    StartFirstTurn();
    Place(0, {250.0f, -300.0f});
    Place(4, {250.0f, -120.0f});
    ContactProbe& struck = Probe(4);
    Push(0, {0.0f, 900.0f}, true);
    StepsUntilContact(struck, 3);

    const size_t k = static_cast<size_t>(struck.contactStep);
    EXPECT_EQ(struck.hp[k - 1], 100);  // before the contact's step
    EXPECT_EQ(struck.hp[k], 100);      // before the next one
    EXPECT_EQ(struck.hp[k + 1], 90);   // handled at its end
    EXPECT_EQ(hero(4).HP(), 90);
    EXPECT_EQ(hero(0).totalDamageGiven, 10);
    EXPECT_EQ(hero(0).damageDoneThisMove, 10);
    EXPECT_EQ(hero(4).assistHeroes[rounds().roundCounter], std::vector<int32_t>{0});

    const std::vector<CollisionInfo> hits = RecordsOf(CollisionType::HERO_OPPHERO);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].idSrc, hero(0).GetIndex());
    EXPECT_EQ(hits[0].idTarget, hero(4).GetIndex());
    ASSERT_NE(hits[0].args, nullptr);
    const std::vector<RecordArgs::Entry> expected = {{"COL_KEY_DMG_VALUE", "10"},
                                                     {"COL_KEY_ADD_CRITIC", "1"},
                                                     {"COL_KEY_IMPACT_FEDDBACK", "False"}};
    EXPECT_EQ(hits[0].args->Entries(), expected);
    // The contact point lies between the two, stored negated; the hit effect plays there.
    EXPECT_NEAR(-hits[0].collisionPosition.x, 250.0f, 1.0f);
    const std::vector<engine::GameObject*> effects = Playing("pref_particleHit");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(effects[0]->transform()->position().y, -hits[0].collisionPosition.y, 1.0f);
    // Only the striker deals damage; both fan the contact out.
    EXPECT_EQ(hero(0).HP(), 100);
    EXPECT_EQ(hero(0).bounceCount, 1);
    EXPECT_EQ(hero(4).bounceCount, 1);
    // The striker is in a river-deflected move: its contacts are not counted for the river.
    EXPECT_EQ(hero(0).riverHitCount, 0);
}

TEST_F(HeroCollisionTest, EnemyStructuresGetTheirRecordsAndNeutralThingsOnlyTheFanOut) {
    struct Case {
        const char* name;
        core::Vector2 start;
        core::Vector2 target;
        CollisionType type;
        const char* struckParent;  // the indexed object's parent, "" for no record
    };
    const Case cases[] = {
        {"enemy core", {0.0f, 650.0f}, {0.0f, 880.0f}, CollisionType::HERO_CORE_DEFENSE, "Core_P2"},
        {"enemy tower",
         {350.0f, 380.0f},
         {350.0f, 600.0f},
         CollisionType::HERO_TOWER_DEFENSE,
         "Tower_P2_Bottom"},
        {"border", {250.0f, 750.0f}, {250.0f, 1100.0f}, CollisionType::HERO_TOWER_DEFENSE, ""},
        {"obstacle", {420.0f, -250.0f}, {420.0f, 0.0f}, CollisionType::HERO_TOWER_DEFENSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        Place(0, c.start);
        const int32_t lifeBefore = StructureLife(c.struckParent);
        ContactProbe& probe = Probe(0);
        Push(0, Toward(0, c.target, 700.0f), true);
        StepsUntilContact(probe, 3);
        // The hero's contact records (the structures add their damage records, with a value).
        std::vector<CollisionInfo> records;
        for (const CollisionInfo& r : RecordsOf(c.type)) {
            if (r.args == nullptr) {
                records.push_back(r);
            }
        }
        if (std::string(c.struckParent).empty()) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].idSrc, hero(0).GetIndex());
            EXPECT_EQ(records[0].idTarget, IndexOfChild(c.struckParent));
            EXPECT_EQ(records[0].args, nullptr);
            // The strike reached the structure's own rules (an enemy tower takes damage; the
            // core stands while its towers do).
            if (std::string(c.name) == "enemy tower") {
                EXPECT_LT(StructureLife(c.struckParent), lifeBefore);
            }
        }
        EXPECT_TRUE(RecordsOf(CollisionType::HERO_OPPHERO).empty());
        EXPECT_GE(hero(0).bounceCount, 1);
        const bool bump = std::string(c.name) == "border" || std::string(c.name) == "obstacle";
        EXPECT_EQ(Playing("pref_particleObstacleHit").size(), bump ? 1u : 0u);
    }
}

TEST_F(HeroCollisionTest, AnAllyOrASporedStrikerPushesWithoutDamage) {
    struct Case {
        const char* name;
        int32_t struck;
        bool spored;
    };
    for (const Case c : {Case{"ally", 1, false}, Case{"spored striker", 4, true}}) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        Place(0, {250.0f, -300.0f});
        Place(c.struck, {250.0f, -120.0f});
        hero(0).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_DEADLY_GRIP, 2);
        if (c.spored) {
            hero(0).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SPORE, 1);
        }
        ContactProbe& probe = Probe(c.struck);
        Push(0, {0.0f, 900.0f}, true);
        StepsUntilContact(probe, 3);
        EXPECT_EQ(hero(c.struck).HP(), 100);
        EXPECT_TRUE(RecordsOf(CollisionType::HERO_OPPHERO).empty());
        EXPECT_FALSE(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP));
        EXPECT_EQ(hero(0).bounceCount, 1);
    }
}

TEST_F(HeroCollisionTest, AFlyingAndAGroundHeroIgnoreEachOther) {
    StartFirstTurn();
    Place(0, {250.0f, -300.0f});
    Place(4, {250.0f, -120.0f});
    hero(4).Place = "Sky";
    ContactProbe& probe = Probe(4);
    Push(0, {0.0f, 900.0f}, true);
    StepsUntilContact(probe, 3);
    EXPECT_EQ(hero(4).HP(), 100);
    EXPECT_EQ(hero(0).bounceCount, 0);
    EXPECT_EQ(hero(4).bounceCount, 0);
}

TEST_F(HeroCollisionTest, ADeadOrUnharmableStrikerDealsNothingAndFansNothingOut) {
    struct Case {
        const char* name;
        void (*prepare)(HeroScript&);
    };
    const Case cases[] = {
        {"dead", [](HeroScript& h) { h.deadNbRound = 1; }},
        {"no damage",
         [](HeroScript& h) {
             h.heroAlterationMgr.AddAlterationSpecial(
                 GameConstants::ALTERATION_TYPES::ALT_NO_DAMAGE, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        Place(0, {250.0f, -300.0f});
        Place(4, {250.0f, -120.0f});
        c.prepare(hero(0));
        ContactProbe& probe = Probe(4);
        Push(0, {0.0f, 900.0f}, true);
        StepsUntilContact(probe, 3);
        EXPECT_EQ(hero(4).HP(), 100);
        EXPECT_TRUE(RecordsOf(CollisionType::HERO_OPPHERO).empty());
        EXPECT_EQ(hero(0).bounceCount, 0);
        // The regain still ran: the level rose.
        EXPECT_EQ(hero(0).currentSpeedLostModifierLevel, 2);
    }
}

TEST_F(HeroCollisionTest, TheFirstThreeContactsOfALaunchedHeroGiveBackTheirShareOfLostSpeed) {
    // One bounce on the top border, with and without a share given back, launched or pushed.
    struct Run {
        float before = 0.0f;  // speed when the contact's step began
        float after = 0.0f;   // speed once handled
        int32_t level = 0;
    };
    auto bounce = [this](float share, bool launched) {
        matchtest::ArenaDefines defines;
        defines.regainBounce[0] = share;
        matchtest::SetDefines(defines);
        StartFirstTurn();
        Place(0, {250.0f, 750.0f});
        ContactProbe& probe = Probe(0);
        Push(0, {0.0f, 1200.0f}, launched);
        StepsUntilContact(probe, 3);
        const size_t k = static_cast<size_t>(probe.contactStep);
        return Run{probe.speed[k - 1], probe.speed[k + 1], probe.level[k + 1]};
    };
    const Run none = bounce(0.0f, true);
    const Run some = bounce(0.3f, true);
    const Run pushed = bounce(0.3f, false);
    ASSERT_LT(none.after, none.before);
    EXPECT_NEAR(some.after, none.after + 0.3f * (some.before - none.after), 0.5f);
    EXPECT_EQ(some.level, 2);
    EXPECT_NEAR(pushed.after, none.after, 1e-3f);
    EXPECT_EQ(pushed.level, 1);
}

TEST_F(HeroCollisionTest, OnlyThreeContactsOfAMoveRegainAndTheLevelReturnsAtItsEnd) {
    StartFirstTurn();
    HeroScript& h = hero(0);
    // Away from the river, whose regulation would change the speed.
    Place(0, {0.0f, -650.0f});
    h.RigidbodyHero()->SetDrag(0.0f);
    sync().Start_Sampler("test");
    h.OnHeroPlay();
    h.isMoving = true;
    engine::Collision2D wall;
    const float sqrt2 = std::sqrt(2.0f);
    for (int contact = 1; contact <= 5; ++contact) {
        h.RigidbodyHero()->SetVelocity({400.0f / sqrt2, 400.0f / sqrt2});
        h.origineSpeed = 500.0f;
        h.StartCoroutine(h.CoroutineDelayCollision(wall));
        Steps(2);
        const float speed = h.RigidbodyHero()->velocity().magnitude();
        const float share =
            contact <= 3 ? matchtest::ArenaDefines{}.regainBounce[contact - 1] : 0.0f;
        EXPECT_NEAR(speed, 400.0f + 100.0f * share, 0.5f) << contact;
        EXPECT_EQ(h.currentSpeedLostModifierLevel, std::min(contact, 3) + 1);
    }
    h.set_isMoving(false);
    EXPECT_EQ(h.currentSpeedLostModifierLevel, 1);
}

TEST_F(HeroCollisionTest, TheRecordsOfAStrikePlayedBackOnAFreshArenaGiveTheSameLives) {
    StartFirstTurn();
    Place(0, {250.0f, -300.0f});
    Place(4, {250.0f, -120.0f});
    hero(4).heroAlterationMgr.AddAlterationSpecial(
        GameConstants::ALTERATION_TYPES::ALT_JUNGLE_REFLECTION, 2);
    hero(4).jungleReflection_DamageRatio = 0.5f;
    ContactProbe& probe = Probe(4);
    Push(0, {0.0f, 900.0f}, true);
    StepsUntilContact(probe, 3);
    const std::vector<CollisionInfo> records = Records();
    const int32_t live0 = hero(0).HP();
    const int32_t live4 = hero(4).HP();
    ASSERT_EQ(live4, 90);
    ASSERT_EQ(live0, 95);  // half of the hit reflected
    ASSERT_EQ(RecordsOf(CollisionType::HERO_DAMAGE).size(), 1u);

    // The other client: the same arena, driven by the records alone.
    StartFirstTurn();
    for (const CollisionInfo& record : records) {
        if (auto* source = dynamic_cast<HeroScript*>(sync().GetCollider(record.idSrc))) {
            source->OnReplaySimulation_CollisionEnter(record);
        }
    }
    EXPECT_EQ(hero(4).HP(), live4);
    EXPECT_EQ(hero(0).HP(), live0);
    EXPECT_TRUE(RecordsOf(CollisionType::HERO_OPPHERO).empty());  // playback writes nothing
}

// A hero still sliding once its move was closed strikes an enemy structure: the strike and its
// damage reach the recording it opens, so the other client, played from it, gives the structure
// the same life.
TEST_F(HeroCollisionTest, AStrikeOnAStructureOutsideARecordedMoveReachesTheRecordWithItsDamage) {
    const struct {
        const char* name;
        core::Vector2 start;
        core::Vector2 target;
        CollisionType type;
        const char* struck;
    } cases[] = {
        {"enemy tower",
         {350.0f, 380.0f},
         {350.0f, 600.0f},
         CollisionType::HERO_TOWER_DEFENSE,
         "Tower_P2_Bottom"},
        {"enemy core", {0.0f, 650.0f}, {0.0f, 880.0f}, CollisionType::HERO_CORE_DEFENSE, "Core_P2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        // The core takes strikes once one of its portals has fallen.
        control()
            .TowersContainer()
            ->Find("Portal_P2_Top")
            ->GetComponent<TowerScript>()
            ->Deactivate(false);
        Place(0, c.start);
        ContactProbe& probe = Probe(0);
        Push(0, Toward(0, c.target, 700.0f), true);
        Steps(1);
        ASSERT_TRUE(hero(0).isMoving);
        sync().Stop_Sampler("test");
        ASSERT_FALSE(sync().isSamplerActive);
        StepsUntilContact(probe, 3);
        const int32_t life = StructureLife(c.struck);
        ASSERT_LT(life, 1000);
        // What the other client receives: the moves sent once everything has come to rest.
        matchtest::RunUntilMoveSent();
        int32_t contacts = 0;
        int32_t recordedDamage = 0;
        for (const CollisionInfo& r : SentCollisions()) {
            if (r.type != c.type) {
                continue;
            }
            if (r.args == nullptr) {
                ++contacts;
            } else {
                recordedDamage += std::stoi(Arg(r, Key::COL_KEY_DMG_VALUE));
            }
        }
        EXPECT_EQ(contacts, 1);
        EXPECT_EQ(1000 - life, recordedDamage);
    }
}

// A hero given its body back at rest against an enemy structure (a saved hero returning where it
// fell) strikes it while no move is recorded: the strike opens a recording, and with nothing in
// motion afterwards that recording still ends by itself, not by the watchdog.
TEST_F(HeroCollisionTest, AStrikeAtRestOutsideARecordedMoveEndsTheMoveItOpened) {
    const struct {
        const char* name;
        core::Vector2 start;
        core::Vector2 toward;
    } cases[] = {
        {"enemy tower", {350.0f, 380.0f}, {0.0f, 1.0f}},
        {"enemy core", {0.0f, 650.0f}, {0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFirstTurn();
        Round_Manager::Instance()->TimerTurn = 60.0f;  // no end-of-turn check meanwhile
        Steps(100);                                    // the turn start's stops all run
        ASSERT_FALSE(sync().isSamplerActive);
        control()
            .TowersContainer()
            ->Find("Portal_P2_Top")
            ->GetComponent<TowerScript>()
            ->Deactivate(false);
        // Without its body, crept up to the structure a unit at a time until it would touch
        // it, then given its body back there at rest, as a hero's return does.
        hero(0).SetPhysics(false, "test");
        const engine::CircleCollider2D* circle = hero(0).circleCollider();
        const core::Vector3 scale = hero(0).transform()->lossyScale();
        const float radius =
            circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)) + 0.5f;
        bool touching = false;
        for (int i = 0; i < 400 && !touching; ++i) {
            const core::Vector2 at = c.start + c.toward * static_cast<float>(i);
            Place(0, at);
            for (const engine::Collider2D* found : engine::Physics2D::OverlapCircleAll(
                     at, radius, engine::Physics2D::kDefaultRaycastLayers,
                     engine::QueryTriggers::Ignore)) {
                touching = touching || found->gameObject()->CompareTag("TOWER_DEFENSE") ||
                           found->gameObject()->CompareTag("CORE_DEFENSE");
            }
        }
        ASSERT_TRUE(touching);
        ContactProbe& probe = Probe(0);
        const core::LogCapture log;
        hero(0).SetPhysics(true, "test");
        Steps(1);
        ASSERT_GE(probe.contactStep, 0);
        ASSERT_FALSE(hero(0).isMoving);
        Steps(3);
        ASSERT_TRUE(sync().isSamplerActive) << "the strike opens a recording";
        // Whatever the strike sets off (a tower's return fire, a death) comes to rest well
        // within the watchdog's limit.
        for (int i = 0; i < 300 && sync().isSamplerActive; ++i) {
            Steps(1);
        }
        EXPECT_FALSE(sync().isSamplerActive) << PlayerControl::Instance()->DescribeBusy();
        EXPECT_FALSE(log.Contains("forcing")) << "a move closed by the watchdog";
    }
}

}  // namespace
