// The core: struck only while at most one of its portals stands, shield charges, hit counts,
// double and triple hits, the damage record, the fall ending the match, its life bar and shield.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/CoreScript.h"
#include "match/arena/StructureArena.h"
#include "match/arena/StructureHero.h"
#include "match/arena/StructurePlayback.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Piercing = ArenaPowers::PiercingTarget;

// A strike reaching the life counts twice for the hero (the strike and the damage); an extra hit
// only through the damage.
class CoreScriptTest : public matchtest::StructureFixture {
protected:
    // Side 2's core with one of its portals fallen.
    CoreScript& OpenCore() {
        // Both portals of side 2 stand when the arena starts. Taking the top one out leaves one in
        // listPortals, which is the most a core may still have to be struck.
        tower("Portal_P2_Top").Deactivate(false);
        CoreScript& c = core(PLAYER_ID::PLAYER_2);
        EXPECT_EQ(c.listPortals.size(), 1u);
        return c;
    }
    // Counts the core records that carry damage, and checks on the way that each of them names the
    // core at coreIndex. Records of the same type with a negative damage, such as an absorbed
    // strike's, are left out of the count.
    static int32_t DamageRecords(const std::vector<Record>& records, int32_t coreIndex) {
        int32_t n = 0;
        for (const Record& r : records) {
            if (r.type == CollisionType::HERO_CORE_DEFENSE && Damage(r) >= 0) {
                EXPECT_EQ(r.idTarget, coreIndex);
                ++n;
            }
        }
        return n;
    }
};

TEST_F(CoreScriptTest, WithTwoPortalsStandingAStrikeChangesNothing) {
    StartArena();
    // With the triple hit on, a strike that got past the portals would also leave extra hits
    // pending, so AttackInProgress would show it.
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_TRIPLE_HIT, -1);
    CoreScript& c = core(PLAYER_ID::PLAYER_2);
    // The charge is still there after the strike: the portals are checked before the shield, so a
    // refused strike does not use one up.
    c.Increment_nb_HitAbsorb();
    StrikeCore(0, c);
    EXPECT_FALSE(c.AttackInProgress());
    EXPECT_EQ(c.nb_HitAbsorb, 1);
    EXPECT_EQ(hero(0).get_tower_hit(), 0);
    EXPECT_EQ(c.GetLife(), 1000);
}

// In each row towerHits is 1 for the strike plus 1 for each hit that reaches the life. A triple
// hit against two charges lands three hits, two are absorbed and one costs 100, which gives 1 + 1
// = 2 tower hits and one damage record.
TEST_F(CoreScriptTest, TheStrikeTable) {
    const struct {
        const char* name;
        std::optional<ALT> alteration;
        int32_t charges;
        Piercing piercing;
        int32_t impact;
        const char* weapon;
        int32_t lifeLost;
        int32_t chargesLeft;
        int32_t towerHits;
        int32_t damageRecords;
    } cases[] = {
        {"a damaging strike counts twice", std::nullopt, 0, Piercing::NONE, 100, "", 100, 0, 2, 1},
        {"a charge absorbs and counts once", std::nullopt, 1, Piercing::NONE, 100, "", 0, 0, 1, 0},
        {"a sword hero deals 30 % truncated", std::nullopt, 0, Piercing::NONE, 7, "Sword", 2, 0, 2,
         1},
        {"a triple hit strikes three times", ALT::ALT_TRIPLE_HIT, 0, Piercing::NONE, 100, "", 300,
         0, 4, 3},
        {"a triple hit spends two charges first", ALT::ALT_TRIPLE_HIT, 2, Piercing::NONE, 100, "",
         100, 0, 2, 1},
        {"a double hit strikes twice", ALT::ALT_DOUBLE_HIT, 0, Piercing::NONE, 100, "", 200, 0, 3,
         2},
        {"a towers-only double hit strikes once", ALT::ALT_DOUBLE_HIT_ONLY_ON_TOWERS, 0,
         Piercing::NONE, 100, "", 100, 0, 2, 1},
        {"piercing on every building strikes twice", std::nullopt, 0, Piercing::EVERY_BUILDINGS,
         100, "", 200, 0, 3, 2},
        {"piercing on towers and portals strikes once", std::nullopt, 0, Piercing::TOWER_AND_PORTAL,
         100, "", 100, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the body, so each row first takes that
        // arena down and builds a new one. The last row's arena is left for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        matchtest::FakePowers powers;
        powers.piercing = c.piercing;
        // Install is given the address of a local, so powers has to stay in scope until the row's
        // last hit has landed.
        ArenaPowers::Install(&powers);
        StartArena();
        CoreScript& target = OpenCore();
        for (int32_t i = 0; i < c.charges; ++i) {
            target.Increment_nb_HitAbsorb();
        }
        // A row without an alteration leaves the hero bare, so extra hits can then come only from
        // the piercing power.
        if (c.alteration) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(*c.alteration, -1);
        }
        // The impact is the damage before the weapon's share: 7 with a sword gives 7 x 0.3 = 2.1,
        // cut to 2.
        hero(0).heroForceImpact = c.impact;
        hero(0).FireballWeapon = c.weapon;

        StrikeCore(0, target);
        // The extra hits land some time after the strike, so the move has to be finished before
        // life, charges and counts are read.
        const std::vector<Record> records = FinishMove();

        EXPECT_EQ(1000 - target.GetLife(), c.lifeLost);
        EXPECT_EQ(target.nb_HitAbsorb, c.chargesLeft);
        EXPECT_EQ(hero(0).get_tower_hit(), c.towerHits);
        EXPECT_EQ(DamageRecords(records, target.GetIndex()), c.damageRecords);
        // Every hit must give its unit back, absorbed or not. A unit left over would keep the core
        // busy after the move.
        EXPECT_FALSE(target.AttackInProgress());
        EXPECT_FALSE(hero(0).bIsDoingMultiHitOnBuilding);
    }
}

TEST_F(CoreScriptTest, ATripleHitKeepsTheCoreBusyForItsTwoExtraHits) {
    StartArena();
    CoreScript& target = OpenCore();
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_TRIPLE_HIT, -1);
    StrikeCore(0, target);
    // The first hit has already landed and holds no unit any more; the two units are the extra
    // hits still to come.
    EXPECT_EQ(target.nbAttackInProgress, 2);
    Advance(0.65);
    EXPECT_EQ(target.nbAttackInProgress, 1);
    // The strike and the first extra hit have each taken 100, so 1000 is down to 800. The second
    // extra hit, due before 1.25 s in all, brings it to 700.
    EXPECT_EQ(target.GetLife(), 800);
    // The hero's body is held kinematic between the hits and let go only after the last one, so
    // physics does not carry it off meanwhile.
    EXPECT_TRUE(hero(0).RigidbodyHero()->isKinematic());
    Advance(0.6);
    EXPECT_FALSE(target.AttackInProgress());
    EXPECT_EQ(target.GetLife(), 700);
    EXPECT_FALSE(hero(0).RigidbodyHero()->isKinematic());
}

TEST_F(CoreScriptTest, ExtraHitsRefuseWhileTheHeroIsDoingOthers) {
    StartArena();
    CoreScript& target = OpenCore();
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_DOUBLE_HIT, -1);
    // Raised by hand, the flag makes the hero look busy with another series of hits before the
    // strike lands.
    hero(0).bIsDoingMultiHitOnBuilding = true;
    StrikeCore(0, target);
    // The refused hits give their units back at once.
    EXPECT_FALSE(target.AttackInProgress());
    // One second is longer than the 0.65 s within which an extra hit lands in the triple-hit case.
    // The life of 900 therefore shows that only the first strike counted.
    Advance(1.0);
    EXPECT_EQ(target.GetLife(), 900);
}

TEST_F(CoreScriptTest, TheFallEndsTheMatchOnceAndTellsTheServerOnTheLocalTurn) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    StartArena();
    CoreScript& target = OpenCore();
    // With six states listed, the fallen core reports six hits although a single strike brought it
    // down.
    target.listCoreStates.resize(6);
    // Exactly one strike's worth of life is left, so the core falls at 0 and not only below it.
    target.SetLife(100);
    StrikeCore(0, target);
    EXPECT_TRUE(target.IsDestroyed());
    EXPECT_EQ(target.GetNumberHit(), 6);
    EXPECT_EQ(target.GetHp(), 0);
    EXPECT_FALSE(target.physicalCollider->enabled());
    EXPECT_TRUE(Base_Manager::IsGameEnded());
    const auto notices = Requests(GameConstants::RQ_TOWER_DESTROYED);
    ASSERT_EQ(notices.size(), 1u);
    // The notice is told from the local side's view, and the fallen core belongs to the other
    // side.
    EXPECT_FALSE(notices[0].GetBool("isPlayerTower"));
    // Neither a second destruction nor a further loss of life may repeat the fall: the server
    // still has one notice and the hit count stays at 6.
    target.DestroyCore();
    target.SetLife(-50);
    EXPECT_EQ(Requests(GameConstants::RQ_TOWER_DESTROYED).size(), 1u);
    EXPECT_EQ(target.GetNumberHit(), 6);
}

TEST_F(CoreScriptTest, TheOtherClientDestroysItsCopyWhenTheRecordedDamageArrives) {
    StartArena(PLAYER_ID::PLAYER_2);
    CoreScript& own = core(PLAYER_ID::PLAYER_2);
    // The core has less life than the recorded damage, so playing the record has to bring it down
    // without any strike on this client.
    own.SetLife(40);
    Record record;
    record.idSrc = hero(0).GetIndex();
    record.idTarget = own.GetIndex();
    record.type = CollisionType::HERO_CORE_DEFENSE;
    record.args = ArenaSession::DamageArgs(100);
    StructurePlayback::Play(record);
    EXPECT_TRUE(own.IsDestroyed());
    // 40 - 100 = -60: the life is not stopped at zero, so code that reads GetLife must expect
    // negative values.
    EXPECT_EQ(own.GetLife(), -60);
    EXPECT_TRUE(Base_Manager::IsGameEnded());
    // Not the local turn: no notice from this client.
    EXPECT_TRUE(Requests(GameConstants::RQ_TOWER_DESTROYED).empty());
}

TEST_F(CoreScriptTest, APortalsFallBlinksTheCoresShieldForOneAndAHalfSeconds) {
    StartArena();
    CoreScript& c = core(PLAYER_ID::PLAYER_2);
    engine::GameObject* shieldObject = engine::GameObject::Create("Shield", c.transform());
    engine::GameObject* linkObject = engine::GameObject::Create("Link", c.transform());
    c.shield = shieldObject;
    c.link = linkObject;
    // The references turn false once their object is destroyed. The raw pointers could not be
    // tested after that.
    engine::Ref<engine::GameObject> shield(shieldObject);
    engine::Ref<engine::GameObject> link(linkObject);
    // The link goes by the next frame, while the shield is still there after 1.4 s and gone 0.2 s
    // later, on either side of the one and a half seconds.
    c.OnPortalDestroy(&tower("Portal_P2"));
    Frames(1);
    EXPECT_FALSE(link);
    Advance(1.4);
    EXPECT_TRUE(shield);
    Advance(0.2);
    EXPECT_FALSE(shield);
}

TEST_F(CoreScriptTest, TheLifeBarShowsTenSegmentsAndTheFillFollowsTheLife) {
    StartArena();
    engine::GameObject* bar = engine::GameObject::CreateUI("HP_Bar");
    auto* barRect = dynamic_cast<engine::RectTransform*>(bar->transform());
    barRect->SetSizeDelta({330.0f, 20.0f});
    engine::GameObject* fill = engine::GameObject::CreateUI("Fill", bar->transform());
    engine::GameObject* segment = engine::GameObject::CreateUI("Segment", fill->transform());
    dynamic_cast<engine::RectTransform*>(segment->transform())->SetSizeDelta({10.0f, 12.0f});
    engine::GameObject* object = engine::GameObject::Create("Core_Test");
    auto* c = object->AddComponent<CoreScript>();
    // The container, its fill and the segment with its size must be in place before the first
    // frame, because that is when the core lays out its bar.
    c->HP_Bar_Container = barRect;
    Frames(1);
    // The fill began with one child, the model segment, and holds ten once the bar is laid out.
    ASSERT_EQ(fill->transform()->childCount(), 10);
    // w = (330 - 30) / 10 - 10 = 20, at x = 20 + k (w + 10).
    auto* last = dynamic_cast<engine::RectTransform*>(fill->transform()->GetChild(9));
    EXPECT_FLOAT_EQ(last->anchoredPosition().x, 20.0f + 9.0f * 30.0f);
    EXPECT_FLOAT_EQ(last->sizeDelta().x, 20.0f);
    // Only the width is worked out from the bar; the height of 12 comes from the model segment.
    EXPECT_FLOAT_EQ(last->sizeDelta().y, 12.0f);
    // A quarter of the 1000 lives leaves a quarter of the bar's width: 330 / 4 = 82.5.
    c->SetLife(250);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(fill->transform())->sizeDelta().x,
                    330.0f / 4.0f);
}

}  // namespace
