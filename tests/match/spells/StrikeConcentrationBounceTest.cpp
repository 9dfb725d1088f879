// The concentration shield stocks the hits it absorbs until one exhausts it; the bounce spends
// that stock in strikes at the opponent the owner hit.
#include <gtest/gtest.h>

#include <vector>

#include "match/spells/StrikeSupportFixture.h"
#include "match/spells/strikes/SpellBounce.h"
#include "match/spells/support/SpellConcentration.h"
#include "match/spells/support/SpellTurn.h"

namespace {

using matchtest::SetIntDefine;

// BounceTest derives from this class too, so hero 0 gets both spells in one Start: the shield that
// fills the stock and the bounce that spends it.
class ConcentrationTest : public matchtest::StrikeSupportFixture {
protected:
    void Start(int32_t breakpoint) {
        // SetUp has already given this define the value 3. The test's own value goes in before
        // StartDecider, so the client starts with it.
        SetIntDefine("SPELL_CONCENTRATION_SHIELD_BREAKPOINT", breakpoint);
        SetSpells(0, HeroSpellsManager::SPELL_CONCENTRATION, HeroSpellsManager::SPELL_BOUNCE);
        StartDecider();
        AddPool();
    }
    SpellConcentration& concentration() const {
        return Spell<SpellConcentration>(0, HeroSpellsManager::SPELL_CONCENTRATION);
    }
    // Hero 5 hits the owner, as a strike that records its damage does.
    void HitOwner(int32_t damage) {
        // A recording is opened only when none runs, so several hits in a row land in the same
        // move.
        if (!sync().isSamplerActive) {
            sync().Start_Sampler("test");
        }
        hero(0).LoseHP(damage, &hero(5), "test", 1);
        // The life loss is applied first and recorded after it. The record is what lets a watching
        // client replay the hit.
        spellturn::RecordDamage(&hero(5), &hero(0), damage);
    }
};

struct BreakpointCase {
    int32_t breakpoint;
    // Cumulative loss measured from the life before the first hit, not the loss of each hit.
    std::vector<int32_t> lossAfterEachHit;  // hits of 10
    int32_t damageStockedAfter;
    int32_t hitStockedAfter;
};

TEST_F(ConcentrationTest, TheHitThatExhaustsTheShieldGoesThroughAndLosesTheStock) {
    // With a breakpoint of 2, the first hit is absorbed (loss 0), the second exhausts the shield
    // and goes through (loss 10), and the third meets no shield (loss 20). The break has emptied
    // both counters by then. With 5, three hits leave the shield up with 30 damage and 3 hits in
    // stock.
    const std::vector<BreakpointCase> cases = {
        {1, {10, 20, 30}, 0, 0},
        {2, {0, 10, 20}, 0, 0},
        {3, {0, 0, 10}, 0, 0},
        {5, {0, 0, 0}, 30, 3},
    };
    for (const BreakpointCase& c : cases) {
        SCOPED_TRACE(c.breakpoint);
        Start(c.breakpoint);
        // Contact with ally 1 is what raises the shield.
        Touch(concentration(), 1);
        ASSERT_TRUE(concentration().isConcentrationActivated);
        const int32_t life = hero(0).HP();
        for (size_t i = 0; i < c.lossAfterEachHit.size(); ++i) {
            HitOwner(10);
            EXPECT_EQ(life - hero(0).HP(), c.lossAfterEachHit[i]) << "hit " << i + 1;
        }
        EXPECT_EQ(concentration().damageStocked, c.damageStockedAfter);
        EXPECT_EQ(concentration().hitStocked, c.hitStockedAfter);
        // Three hits are dealt in each case, so only a breakpoint above 3 leaves the shield and
        // its stock effect on the hero.
        const bool holds = c.breakpoint > 3;
        EXPECT_EQ(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CONCENTRATION),
                  holds);
        EXPECT_EQ(hero(0).spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_CONCENTRATION_STOCK),
                  holds);
        // The cases share one test body, so each ends its match and opens a new one by hand. The
        // last SetUp is matched by the TearDown that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ConcentrationTest, TheStockedHitCountReadsAtMostFour) {
    // A breakpoint of 10 outlasts the six hits, so none goes through. The raw counter reaches 6
    // while its getter stops at 4. The damage getter isn't cut the same way: 6 hits of 5 read 30.
    Start(10);
    Touch(concentration(), 1);
    const int32_t life = hero(0).HP();
    for (int i = 0; i < 6; ++i) {
        HitOwner(5);
    }
    EXPECT_EQ(concentration().hitStocked, 6);
    EXPECT_EQ(concentration().get_hitStocked(), 4);
    EXPECT_EQ(concentration().get_damageStocked(), 30);
    EXPECT_EQ(hero(0).HP(), life);
}

TEST_F(ConcentrationTest, NoShieldRisesOutsideAPlainAllyContact) {
    // Each case spoils a single condition of a contact that would otherwise raise the shield. None
    // prepares nothing, because there the contact with an opponent is itself the obstacle.
    enum class Prepare { None, FlagOnAlly, SporedOwner, StockLeft, OctopusOwner };
    struct Case {
        const char* what;
        int32_t other;
        Prepare prepare;
    };
    const std::vector<Case> cases = {
        {"an opponent", 5, Prepare::None},
        {"an ally carrying a flag", 1, Prepare::FlagOnAlly},
        {"a spored owner", 1, Prepare::SporedOwner},
        {"a stock left", 1, Prepare::StockLeft},
        {"an octopus owner", 1, Prepare::OctopusOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3);
        switch (c.prepare) {
            case Prepare::None:
                break;
            case Prepare::FlagOnAlly:
                hero(1).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_FLAG, 2);
                break;
            case Prepare::SporedOwner:
                hero(0).spellEffectMgr.AddSpellEffect(nullptr, Effects::SPELL_EFFECT_SPORE, 2);
                break;
            case Prepare::StockLeft:
                // Written straight into the field, so a stock exists without any shield having
                // been raised.
                concentration().damageStocked = 5;
                break;
            case Prepare::OctopusOwner:
                hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
                break;
        }
        Touch(concentration(), c.other);
        EXPECT_FALSE(concentration().isConcentrationActivated);
        // No spell record may leave either, or the other client would raise a shield that this one
        // doesn't have.
        EXPECT_TRUE(matchtest::SpellRecords(SentMoves()).empty());
        TearDown();
        SetUp();
    }
}

TEST_F(ConcentrationTest, ASecondAllyWhileTheShieldHoldsChangesNothing) {
    Start(3);
    Touch(concentration(), 1);
    HitOwner(10);
    Touch(concentration(), 2);
    // One absorbed hit takes the breakpoint of 3 down to 2. A shield raised again by the second
    // ally would read 3 here, and a stacked one would show two effects below.
    EXPECT_EQ(concentration().shieldDurability, 2);
    EXPECT_EQ(hero(0).spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_CONCENTRATION).size(),
              1u);
}

TEST_F(ConcentrationTest, TheOtherClientStocksAndBreaksFromTheRecords) {
    Start(3);
    const int32_t life = hero(0).HP();
    Touch(concentration(), 1);
    Run(0.1f);
    HitOwner(10);
    Run(0.1f);
    HitOwner(12);
    // Taken while the shield still holds two hits. It must differ from the final state, which
    // proves that the state comparison can see the stock and the break at all.
    const matchtest::ClientState stocked = matchtest::ReadClientState();
    Run(0.1f);
    HitOwner(7);
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    const auto records = matchtest::SpellRecords(moves);
    // Absorbed hits send no spell record of their own: only the raising and the break do. The
    // watcher has to rebuild the stock from the damage records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(SpellArg(records[0], "start_con"), "s");
    EXPECT_EQ(SpellArg(records[1], "break_con"), "b");
    // The hits of 10 and 12 are absorbed. The third exhausts the breakpoint of 3, so only its 7 is
    // lost.
    EXPECT_EQ(live.heroes[0].hp, life - 7);
    EXPECT_NE(stocked, live);

    StartWatcher();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    // The accessor looks the spell up through hero 0 at each call, so after StartWatcher it reads
    // the watching client's spell.
    EXPECT_EQ(concentration().damageStocked, 0);
    EXPECT_FALSE(concentration().IsAbsorbingDamage());
}

class BounceTest : public ConcentrationTest {
protected:
    SpellBounce& bounce() const { return Spell<SpellBounce>(0, HeroSpellsManager::SPELL_BOUNCE); }
    // A stock as the shield leaves it, and the owner launched at hero 5.
    void Arm(int32_t damage, int32_t hits) {
        // The stock is written directly, without going through the shield, so the breakpoint
        // passed to Start has no bearing on the bounce.
        concentration().damageStocked = damage;
        concentration().hitStocked = hits;
        Place(0, {0.0f, 0.0f});
        Place(5, {300.0f, 0.0f});
        // Launching first means a recording is already running when the contact makes the bounce
        // aim.
        Launch(0);
        Touch(bounce(), 5);
    }
};

TEST_F(BounceTest, AStrikeDealsItsShareOfTheStockRoundedHalfToEven) {
    Start(3);
    struct Case {
        int32_t nbHit;
        int32_t stock;
        int32_t damage;
    };
    // The strike index counts from 0 and picks the ratios 0.25, 0.5, 0.75 and 1 set by the
    // fixture. Halves go to the even neighbour: 10 * 0.25 = 2.5 gives 2, while 14 * 0.25 = 3.5
    // gives 4. Plain rounding up would give 3 for the first.
    const std::vector<Case> cases = {
        {0, 10, 2},   // 2.5
        {0, 14, 4},   // 3.5
        {1, 5, 2},    // 2.5
        {1, 7, 4},    // 3.5
        {3, 7, 7},    //
        {4, 100, 0},  // no fifth strike
        {0, -40, 0},  // never below 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpellBounce::StrikeDamage(c.nbHit, c.stock), c.damage)
            << c.nbHit << " " << c.stock;
    }
}

TEST_F(BounceTest, ADashStrikesOncePerStockedHitWithTheSharesInOrder) {
    struct Case {
        int32_t hits;
        std::vector<int32_t> strikes;  // stock of 40
    };
    // Each share is taken from the full stock of 40, not from what earlier strikes left, so four
    // hits deal 10 + 20 + 30 + 40 = 100.
    const std::vector<Case> cases = {{1, {10}}, {2, {10, 20}}, {4, {10, 20, 30, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        Start(3);
        Arm(40, c.hits);
        const int32_t life = hero(5).HP();
        ASSERT_TRUE(bounce().goTargetOpponent);
        ASSERT_TRUE(bounce().CanSpellBeTriggered(&hero(5), nullptr, nullptr, nullptr));
        ASSERT_TRUE(Tap());
        EXPECT_TRUE(bounce().isBouncing);
        // Twelve frames in, nothing has struck yet; after eighteen, exactly one strike has. This
        // pins the first strike between the two, and the next ones later, whatever the number of
        // hits.
        Run(0.2f);
        EXPECT_TRUE(RecordedCollisions(CollisionType::HERO_DAMAGE).empty());
        Run(0.1f);
        EXPECT_EQ(RecordedCollisions(CollisionType::HERO_DAMAGE).size(), 1u);
        const std::vector<MoveMessage> moves = FinishMove();
        const auto strikes = Collisions(moves, CollisionType::HERO_DAMAGE);
        ASSERT_EQ(strikes.size(), c.strikes.size());
        int32_t total = 0;
        for (size_t i = 0; i < strikes.size(); ++i) {
            EXPECT_EQ(Arg(strikes[i], Keys::COL_KEY_DMG_VALUE), std::to_string(c.strikes[i]));
            total += c.strikes[i];
        }
        EXPECT_EQ(hero(5).HP(), life - total);
        EXPECT_FALSE(bounce().isBouncing);
        EXPECT_FALSE(bounce().IsInProgress());
        EXPECT_EQ(concentration().damageStocked, 0);
        EXPECT_EQ(concentration().hitStocked, 0);
        // The dash must give the body back to the physics, or the hero could no longer roll.
        EXPECT_FALSE(hero(0).RigidbodyHero()->isKinematic());
        const auto records = matchtest::SpellRecords(moves);
        // The start of the bounce is recorded without arguments and its end with one. The strikes
        // travel as collision records instead.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].args, nullptr);
        EXPECT_EQ(SpellArg(records[1], "end_bounce"), "e");
        TearDown();
        SetUp();
    }
}

TEST_F(BounceTest, NothingIsAimedWithoutAStockOrAtAnAllyOrThroughABreak) {
    struct Case {
        const char* what;
        int32_t stock;
        int32_t other;
        bool breakQTE;
    };
    const std::vector<Case> cases = {
        {"an ally", 40, 1, false},
        {"no stock", 0, 5, false},
        {"a breaking opponent", 40, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(3);
        // Hero 5 carries the break in all three cases, so the last check shows that only a contact
        // flagged as breaking uses it up.
        hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 2);
        concentration().damageStocked = c.stock;
        concentration().hitStocked = c.stock > 0 ? 2 : 0;
        Launch(0);
        bounce().OnCollide(matchtest::ContactWith(hero(c.other).gameObject()), c.breakQTE);
        EXPECT_FALSE(bounce().goTargetOpponent);
        EXPECT_EQ(hero(5).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK),
                  !c.breakQTE);
        TearDown();
        SetUp();
    }
}

TEST_F(BounceTest, AHeroWithoutTheConcentrationSpellHasNoStock) {
    // BounceTest's usual Start would equip the concentration as well. Here the second slot stays
    // empty, so the bounce finds no spell to read a stock from.
    SetSpells(0, HeroSpellsManager::SPELL_BOUNCE, -1);
    StartDecider();
    Launch(0);
    EXPECT_FALSE(bounce().CanSpellBeTriggered(&hero(5), nullptr, nullptr, nullptr));
    Touch(bounce(), 5);
    EXPECT_FALSE(bounce().goTargetOpponent);
}

TEST_F(BounceTest, TheEndRecordEmptiesTheStockOnTheOtherClientAndOnAReplay) {
    for (const GAME_MODE mode : {GAME_MODE::PVP, GAME_MODE::REPLAY}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(3);
        Arm(40, 2);
        ASSERT_TRUE(Tap());
        const std::vector<MoveMessage> moves = FinishMove();
        const matchtest::ClientState live = matchtest::ReadClientState();
        StartWatcher(mode);
        // The recorded move holds the bounce but not the hits that filled the stock. The watcher's
        // stock is therefore set to the live values by hand; left at 0, the checks below would
        // pass without the end record doing anything.
        concentration().damageStocked = 40;
        concentration().hitStocked = 2;
        Replay(moves);
        EXPECT_EQ(concentration().damageStocked, 0);
        EXPECT_EQ(concentration().hitStocked, 0);
        EXPECT_EQ(matchtest::ReadClientState(), live);
        TearDown();
        SetUp();
    }
}

}  // namespace
