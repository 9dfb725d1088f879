// The climber: marking two allies, the ropes and their crossing on both clients, and the end
// of the ropes taking the marks and the forced vision with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/marks/SpellClimber.h"
#include "match/support/MatchContacts.h"
#include "match/support/MatchDefines.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using Effects = HeroSpellsEffectManager;

using matchtest::SetDefine;

using matchtest::Touch;

// Checks the crossing damage formula on its own, then plays the spell on a live client. The
// fixture sets the defines and the spell, and Rope builds the shared starting point through
// contacts spread over two moves. From there one test crosses a rope and replays the recorded
// messages on a second client, and another runs the rope counter down. The last test skips Rope,
// so that a single mark exists without ropes.
TEST(SpellClimberDamageTest, TheRatioProductIsTruncatedTowardZeroBeforeTheBase) {
    struct Case {
        int32_t base;
        float ratio;
        int32_t attack;
        int32_t damage;
    };
    // 0.5 x 7 is 3.5, cut to 3, so 13. The negative row tells truncation from flooring: -3.5
    // becomes -3 and gives 7, where flooring, or cutting the finished sum 6.5, would give 6.
    for (const Case& c : {Case{10, 0.5f, 7, 13}, Case{10, 0.5f, 8, 14}, Case{0, 0.99f, 1, 0},
                          Case{10, -0.5f, 7, 7}}) {
        EXPECT_EQ(SpellClimber::CrossingDamage(c.base, c.ratio, c.attack), c.damage)
            << c.base << " " << c.ratio << " " << c.attack;
    }
}

class SpellClimberTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        // The ropes last 2 turns, which the two OnBeginTurn calls of the end test use up. The
        // marks get 3, so they outlast the ropes unless the ropes take them along.
        SetDefine("SPELL_CLIMBER_MARKER_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "3");
        SetDefine("SPELL_CLIMBER_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2");
        SetDefine("SPELL_CLIMBER_SLOWDOWN", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        SetDefine("SPELL_CLIMBER_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "10");
        SetDefine("SPELL_CLIMBER_RATIO_DAMAGE", GDDefines::DEFINE_TYPE_FLOAT, "0.5");
        SetSpells(0, HeroSpellsManager::SPELL_CLIMBER, -1);
    }
    // Looks the spell up on every call, so after StartWatcher it reads the client now running. The
    // cast is unchecked and relies on SetUp having given hero 0 this spell.
    SpellClimber& Climber() {
        return *static_cast<SpellClimber*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_CLIMBER));
    }
    // The caster and its two allies in a corner of their own, then the two anchorings (two
    // moves): the ropes stand.
    void Rope() {
        // A right triangle with legs of 400: the point (4200, 4000) used by the crossing test lies
        // midway between heroes 0 and 1.
        hero(0).transform()->SetPosition({4000.0f, 4000.0f, 0.0f});
        hero(1).transform()->SetPosition({4400.0f, 4000.0f, 0.0f});
        hero(2).transform()->SetPosition({4000.0f, 4400.0f, 0.0f});
        hero(0).playing = true;
        Climber().OnMove();
        Climber().OnCollide(Touch(hero(1)), false);
        Climber().OnCollide(Touch(hero(2)), false);  // one ally a move
        // A failed ASSERT leaves only this helper; the calling test carries on without ropes.
        ASSERT_EQ(Climber().heroList.size(), 1u);
        // A new move is what lets the second ally be anchored; the same contact was ignored a
        // moment ago.
        Climber().OnMove();
        Climber().OnCollide(Touch(hero(2)), false);
        ASSERT_EQ(Climber().lineList.size(), 3u);
        Advance(0.6);  // past the ropes' spawn guard
    }
};

TEST_F(SpellClimberTest, AnEnemyCrossingARopeIsDamagedOnceAndBothClientsAgree) {
    StartDecider();
    AddPool();
    Rope();
    const int32_t hp = hero(5).HP();
    hero(5).transform()->SetPosition({4200.0f, 4000.0f, 0.0f});
    Frames(3);
    const int32_t expected =
        10 + static_cast<int32_t>(0.5f * static_cast<float>(hero(0).get_heroAttack(false)));
    // The enemy stays on the rope for three frames, so exact equality also rules out a second hit.
    EXPECT_EQ(hero(5).HP(), hp - expected);
    EXPECT_TRUE(hero(1).forceVisionInBush);
    EXPECT_TRUE(hero(0).forceVisionInBush);
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    EXPECT_EQ(live.heroes[1].effects, (std::vector<int32_t>{Effects::SPELL_EFFECT_CLIMBER}));
    EXPECT_EQ(live.heroes[2].effects, (std::vector<int32_t>{Effects::SPELL_EFFECT_CLIMBER}));

    StartWatcher();
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    EXPECT_EQ(Climber().lineList.size(), 3u);
}

TEST_F(SpellClimberTest, TheEndOfTheRopesEndsTheMarksAndTheForcedVisionOnce) {
    StartDecider();
    AddPool();
    Rope();
    std::vector<engine::Ref<engine::GameObject>> flags = Climber().listFlags;
    ASSERT_EQ(flags.size(), 2u);
    Climber().OnBeginTurn();
    Climber().OnBeginTurn();  // the counter runs out: the ropes go
    EXPECT_TRUE(Climber().lineList.empty());
    EXPECT_TRUE(Climber().listFlags.empty());
    EXPECT_TRUE(Climber().heroList.empty());
    for (int32_t id : {1, 2}) {
        EXPECT_FALSE(hero(id).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CLIMBER)) << id;
        EXPECT_FALSE(hero(id).forceVisionInBush) << id;
    }
    EXPECT_FALSE(hero(0).forceVisionInBush);
    // Later switches find no mark left to hand a flag back a second time.
    for (int round = 1; round < 5; ++round) {
        // The rounds run to 4, beyond the marks' own duration of 3, so a leftover countdown would
        // have ended in here.
        hero(1).spellEffectMgr.OnSwitchTurn(round);
    }
    // A new pair of marks can be made at once.
    Rope();
    // Rope also asserts a single hero after its first contact, which would fail if the old pair
    // were still listed.
    EXPECT_EQ(Climber().lineList.size(), 3u);
}

TEST_F(SpellClimberTest, TheCastersDeathWithOnlyAWaitingMarkRemovesNothing) {
    StartDecider();
    AddPool();
    hero(0).playing = true;
    Climber().OnCollide(Touch(hero(1)), false);
    // One mark makes no ropes, so there is nothing whose end could take the mark away.
    Climber().OnDead();
    EXPECT_TRUE(hero(1).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CLIMBER));
    EXPECT_EQ(Climber().heroList.size(), 1u);
}

}  // namespace
