// The shield push: the wave an opponent's hit sets off in the opponent's turn, and the passage
// through allies in the owner's own turn.
#include <gtest/gtest.h>

#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/ProjectileSpellSupport.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/projectiles/SpellShieldPush.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using P = Prefabs_Container;

// Checks the shield push from both of its sides: the wave set off by an opponent's contact, and
// the layer change that lets the owner through its allies. Strike hands hero 4's spell a made-up
// contact with hero 0 during side 1's turn; the tests then follow the wave through velocities,
// records and the prefab pool. Waves counts the waves still alive, and the recorded move is
// replayed on fresh clients to compare their end state.
class ShieldPushTest : public matchtest::ProjectileSpellFixture {
protected:
    void SetUp() override {
        ProjectileSpellFixture::SetUp();
        KeepDefine("SPELL_SHIELD_PUSH_DEFENSE_PUSH", GDDefines::DEFINE_TYPE_INTEGER, "800");
        // Hero 4 plays for side 2: side 1's turn is its opponent's.
        SetSpells(4, HeroSpellsManager::SPELL_SHIELD_PUSH, -1);
        // Hero 0 carries the spell too, for the cases where the owner's side is the one playing.
        SetSpells(0, HeroSpellsManager::SPELL_SHIELD_PUSH, -1);
    }
    void PrepareClient() override {
        AddPool();
        ClearMiddle();
    }
    static SpellShieldPush& spell(HeroScript& hero) {
        return static_cast<SpellShieldPush&>(*hero.GetSpellMgr()->GetSpellByIndex(0));
    }
    // Hero 0 strikes hero 4 in side 1's turn; hero 1 (side 1) stands by hero 4 too, hero 5 (hero
    // 4's ally) as well.
    void Strike() {
        Spread();
        Place(hero(4), 0.0f, 0.0f);
        Place(hero(0), 110.0f, 0.0f);
        // Hero 1 touches nobody; it stands 120 below the owner to show that the wave reaches
        // opponents other than the striker.
        Place(hero(1), 0.0f, -120.0f);
        Place(hero(5), -110.0f, 0.0f);
        // The first hero given to Hit is the one whose spell receives the contact, the second is
        // the striker.
        spell(hero(4)).OnCollide(Hit(hero(4), *hero(0).gameObject()), false);
    }
    // A wave waiting in the pool still exists as an object, so waves are told apart by timerLife:
    // zero or more means alive, negative means finished.
    static int32_t Waves() {
        int32_t n = 0;
        for (SpellShieldPushTrigger* wave : engine::FindObjectsOfType<SpellShieldPushTrigger>(true))
            n += wave->timerLife >= 0.0f ? 1 : 0;
        return n;
    }
};

TEST_F(ShieldPushTest, AnOpponentsHitThrowsEveryOpponentTheWaveTouchesAwayFromTheOwner) {
    StartDecider();
    Strike();
    // The burst of the push plays where the owner stands.
    const auto bursts = PlayingEffects("pref_particleSpellShieldPush");
    ASSERT_EQ(bursts.size(), 1u) << "the push plays no burst";
    EXPECT_NEAR(bursts[0]->transform()->position().x, hero(4).transform()->position().x, 1.0f);
    EXPECT_NEAR(bursts[0]->transform()->position().y, hero(4).transform()->position().y, 1.0f);
    // The contact only starts the wave; the throw is read after two frames have run.
    Frames(2);
    const core::Vector2 v0 = hero(0).RigidbodyHero()->velocity();
    const core::Vector2 v1 = hero(1).RigidbodyHero()->velocity();
    // The bounds of 600 go with the push of 800 defined in SetUp. Hero 0 stands at (110, 0) from
    // the owner, so it flies along +x, and hero 1 at (0, -120) flies along -y.
    EXPECT_GT(v0.x, 600.0f);  // along +x, away from the owner
    EXPECT_NEAR(v0.y, 0.0f, 5.0f);
    EXPECT_LT(v1.y, -600.0f);
    EXPECT_NEAR(hero(5).RigidbodyHero()->velocity().magnitude(), 0.0f, 1.0f);  // an ally
    EXPECT_FALSE(spell(hero(4)).IsInProgress());                               // finished at once
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    // Two heroes are thrown but a single record is made, and it names the striker.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, hero(0).index);
    ASSERT_TRUE(records[0].args);
    ASSERT_NE(records[0].args->Find("pop_defense"), nullptr);
    EXPECT_EQ(*records[0].args->Find("pop_defense"), "a");
}

TEST_F(ShieldPushTest, NoWaveFromAnAllyOrInTheOwnersOwnTurnOrWhenTransformed) {
    StartDecider();
    Spread();
    // Each row breaks one condition of the wave: the striker's side, whose turn it is, or the
    // owner's form.
    const struct {
        const char* name;
        int32_t owner;
        int32_t hitter;
        bool octopus;
    } cases[] = {
        {"an ally's hit", 4, 5, false},
        {"the owner's own turn", 0, 4, false},
        {"an octopus", 4, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.octopus)
            hero(c.owner).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 1);
        spell(hero(c.owner)).OnCollide(Hit(hero(c.owner), *hero(c.hitter).gameObject()), false);
        // A wave exists as soon as OnCollide returns, as the pool test shows, so counting without
        // running a frame is enough.
        EXPECT_EQ(Waves(), 0);
        // Heroes are shared by the rows, so the alteration is taken off before the next one; rows
        // that never added it pass here too.
        hero(c.owner).heroAlterationMgr.RemoveAlterationSpecialByID(ALT::ALT_OCTOPUS);
    }
}

TEST_F(ShieldPushTest, TheWaveGoesBackToThePoolOnceWhenItsLifeIsOver) {
    StartDecider();
    Strike();
    EXPECT_EQ(Waves(), 1);
    Frames(54);  // 0.9 s
    EXPECT_EQ(Waves(), 1);
    // 84 frames in all, 1.4 s: the wave's life has to end between 0.9 s and here.
    Frames(30);
    EXPECT_EQ(Waves(), 0);
    // One more second gives a second return the chance to show; it would leave 2 waves in the
    // pool.
    Frames(60);
    EXPECT_EQ(P::Instance()->pool[P::PREFAB_SPELL_SHIELD_PUSH_DEFENSE].size(), 1u);
}

TEST_F(ShieldPushTest, TheRecordMakesTheSameWaveOnTheOtherClientAndInAReplay) {
    StartDecider();
    Strike();
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    for (GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(static_cast<int>(mode));
        StartWatcher(mode);
        // Taken after StartWatcher, so that the count is the new client's, and before Replay adds
        // to it.
        const auto before = P::Instance()->pool[P::PREFAB_SPELL_SHIELD_PUSH_DEFENSE].size();
        Replay(moves);
        // Made once and back in the pool after its life.
        EXPECT_EQ(P::Instance()->pool[P::PREFAB_SPELL_SHIELD_PUSH_DEFENSE].size(), before + 1);
        EXPECT_EQ(matchtest::ReadClientState(), live);
    }
}

TEST_F(ShieldPushTest, TheOwnerPassesThroughItsAlliesOnlyInItsOwnTurn) {
    StartDecider();
    const int32_t normal = engine::LayerMask::NameToLayer("PLAYER1_HERO");
    const int32_t pass = engine::LayerMask::NameToLayer("P1_NO_ALLY_COLLISION");
    // If both names gave the same layer, the checks below would pass without any change of layer.
    ASSERT_NE(normal, pass);
    spell(hero(0)).OnSelect();
    EXPECT_EQ(hero(0).gameObject()->layer(), pass);
    spell(hero(0)).OnDeselect();
    EXPECT_EQ(hero(0).gameObject()->layer(), normal);
    const int32_t before = hero(4).gameObject()->layer();
    spell(hero(4)).OnSelect();  // side 2 in side 1's turn
    EXPECT_EQ(hero(4).gameObject()->layer(), before);
}

}  // namespace
