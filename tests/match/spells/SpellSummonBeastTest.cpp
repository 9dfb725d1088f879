// The summoned beasts: the camps shown while the caster is selected, the one camp chosen per
// move and turn, its respawn at the end of the move, and the playback that summons the camp
// named by the earlier "WaitToSummon" record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match/spells/map_objects/SpellSummonBeast.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;

// Shared helpers for a caster with the beast spell. The tests drive the spell through the hero's
// spell manager in the order of a real move: select, launch, camp contact, end of move.
class SpellSummonBeastTest : public matchtest::MapObjectFixture {
protected:
    SpellSummonBeast& Spell(int32_t heroId = 0) const {
        return SpellOf<SpellSummonBeast>(heroId, M::SPELL_SUMMON_BEAST);
    }
    // Finds a camp's position in the container's list by comparing addresses, or -1 if it is not
    // there. The wait record stores this position as text, which is not the same thing as the
    // camp's own `index`.
    static int32_t IndexOf(const Jungle& camp) {
        const auto& list = ObstaclesContainer::Instance()->jungleCamps_List;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == &camp) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    static std::shared_ptr<RecordArgs> Args(const char* key, const std::string& value) {
        auto args = std::make_shared<RecordArgs>();
        args->Set(key, value);
        return args;
    }
    // The caster is selected, launched, runs into the camp, and its move ends.
    std::vector<MoveMessage> SummonLive(Jungle& camp) {
        hero(0).GetSpellMgr()->OnSelect();
        Launched(0);
        hero(0).GetSpellMgr()->OnJungleCollide(&camp);
        hero(0).GetSpellMgr()->OnEndMove();
        return FinishMove();
    }
};

TEST_F(SpellSummonBeastTest, SelectingShowsEveryEmptyCampAndTheChosenOneComesBack) {
    SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
    StartDecider();
    Jungle& chosen = Camp("Jungle_B_A");
    Jungle& other = Camp("Jungle_R_C");
    // Only empty camps show a beast on selection, so the test needs this one to start empty.
    ASSERT_FALSE(chosen.isActivated);
    hero(0).GetSpellMgr()->OnSelect();
    EXPECT_TRUE(chosen.GetIsShowJungleBeast());
    EXPECT_TRUE(other.GetIsShowJungleBeast());
    Launched(0);
    hero(0).GetSpellMgr()->OnJungleCollide(&chosen);
    // A second camp in the same move is not chosen.
    hero(0).GetSpellMgr()->OnJungleCollide(&other);
    // Choosing the first camp also hides the beasts at the others, which is why the second contact
    // finds nothing to choose.
    EXPECT_FALSE(other.GetIsShowJungleBeast());
    EXPECT_EQ(Spell().goBeastToSpwan.get(), &chosen);
    hero(0).GetSpellMgr()->OnEndMove();
    const std::vector<MoveMessage> moves = FinishMove();
    // The turn's single summon is used up when the camp respawns, not when it is chosen.
    EXPECT_EQ(Spell().nbSummonPerTurn, 0);
    EXPECT_FALSE(Spell().IsInProgress());
    EXPECT_TRUE(chosen.isActivated);
    EXPECT_FALSE(other.isActivated);

    const auto records = matchtest::SpellRecords(moves);
    // The order matters for playback: the wait record names the camp when it is chosen, and the
    // summon record follows at the end of the move.
    ASSERT_EQ(records.size(), 2u);
    const std::string* wait = records[0].args->Find(SpellSummonBeast::kWaitKey);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(*wait, std::to_string(IndexOf(chosen)));
    EXPECT_NE(records[1].args->Find(SpellSummonBeast::kSummonKey), nullptr);
    // The record's target is the camp's `index`, while the wait argument checked above is its
    // position in the list.
    EXPECT_EQ(records[0].idTarget, chosen.index);

    // Both other clients bring the same camp back from the records alone.
    StartWatcher();
    Replay(moves);
    // Looked up again by name, because `chosen` and `other` were taken on the deciding client.
    EXPECT_TRUE(Camp("Jungle_B_A").isActivated);
    EXPECT_FALSE(Camp("Jungle_R_C").isActivated);
    WatchReplay(moves);
    EXPECT_TRUE(Camp("Jungle_B_A").isActivated);
    EXPECT_FALSE(Camp("Jungle_R_C").isActivated);
}

TEST_F(SpellSummonBeastTest, ACasterSetRollingAgainAfterChoosingStillSummonsWhenItsMoveEnds) {
    SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
    StartDecider();
    Jungle& camp = Camp("Jungle_B_A");
    hero(0).GetSpellMgr()->OnSelect();
    Launched(0);
    hero(0).GetSpellMgr()->OnJungleCollide(&camp);
    ASSERT_TRUE(Spell().IsInProgress());
    // It stops, and an ally's touch sets it rolling for a moment before its end of move runs.
    hero(0).set_isMoving(false);
    hero(0).set_isMoving(true);
    EXPECT_EQ(Spell().goBeastToSpwan.get(), &camp);
    hero(0).set_isMoving(false);
    const std::vector<MoveMessage> moves = FinishMove();
    EXPECT_FALSE(Spell().IsInProgress());
    EXPECT_EQ(Spell().nbSummonPerTurn, 0);
    // The respawn can take time to play out, so the camp is checked after many frames.
    Frames(150);
    EXPECT_TRUE(camp.isActivated);
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[1].args->Find(SpellSummonBeast::kSummonKey), nullptr);
    // The next launch starts with no camp chosen.
    hero(0).GetSpellMgr()->OnMove();
    EXPECT_EQ(Spell().goBeastToSpwan.get(), nullptr);
}

TEST_F(SpellSummonBeastTest, ThePlaybackSummonsTheCampOfTheEarlierWaitRecord) {
    SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
    StartWatcher();
    Jungle& waited = Camp("Jungle_R_B");
    Jungle& named = Camp("Jungle_B_C");
    Spell().OnExecutionReplay(
        &waited, Args(SpellSummonBeast::kWaitKey, std::to_string(IndexOf(waited))).get());
    // This record points at a different camp on purpose. The spell must remember the one from the
    // wait record, so `named` has to stay empty.
    Spell().OnExecutionReplay(&named, Args(SpellSummonBeast::kSummonKey, "0").get());
    Frames(150);
    EXPECT_TRUE(waited.isActivated);
    EXPECT_FALSE(named.isActivated);
}

TEST_F(SpellSummonBeastTest, ASpellThatHasNotSeenABeginTurnPlaysBackWithoutMarkers) {
    StartWatcher();
    auto* spell =
        hero(1).GetSpellMgr()->AddSpellOfClass<SpellSummonBeast>(M::SPELL_SUMMON_BEAST, &hero(1));
    ASSERT_NE(spell, nullptr);
    ASSERT_FALSE(spell->markersMade);
    Jungle& camp = Camp("Jungle_B_B");
    // An index no marker list holds, before any marker exists.
    spell->OnExecutionReplay(&camp, Args(SpellSummonBeast::kWaitKey, "99").get());
    spell->HideBeasts();
    // Both records have the same camp as target, so it can still come back although 99 leads to no
    // marker.
    spell->OnExecutionReplay(&camp, Args(SpellSummonBeast::kSummonKey, "0").get());
    Frames(150);
    EXPECT_TRUE(camp.isActivated);
    EXPECT_EQ(spell->feedbackSummonBeast.get(), nullptr);
}

TEST_F(SpellSummonBeastTest, AnOctopusCasterShowsNoBeasts) {
    SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
    StartDecider();
    hero(0).heroAlterationMgr.AddAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_OCTOPUS, 1);
    hero(0).GetSpellMgr()->OnSelect();
    for (Jungle* camp : Jungle::GetAllJungles()) {
        EXPECT_FALSE(camp->GetIsShowJungleBeast()) << camp->gameObject()->name();
    }
}

TEST_F(SpellSummonBeastTest, NoCampIsChosenByAPushedOrADeadCasterNorAfterTheTurnsSummon) {
    enum class Who { Pushed, Dead, AfterTheTurnsSummon };
    for (Who who : {Who::Pushed, Who::Dead, Who::AfterTheTurnsSummon}) {
        SCOPED_TRACE(static_cast<int>(who));
        SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
        StartDecider();
        Jungle& camp = Camp("Jungle_B_B");
        if (who == Who::AfterTheTurnsSummon) {
            // The state a real summon leaves behind, as the first test shows: the counter falls
            // from 1 to 0.
            Spell().nbSummonPerTurn = 0;
        }
        hero(0).GetSpellMgr()->OnSelect();
        // Beasts shown by another selection, so that only the caster's own state decides.
        camp.ShowSummonBeasts();
        Launched(0);
        // Being pushed or dead is set only after the launch, so that the launch itself is an
        // ordinary one and the contact is what gets refused.
        if (who == Who::Pushed) {
            hero(0).playing = false;
        }
        if (who == Who::Dead) {
            hero(0).deadNbRound = 2;
        }
        hero(0).GetSpellMgr()->OnJungleCollide(&camp);
        EXPECT_EQ(Spell().goBeastToSpwan.get(), nullptr);
        hero(0).GetSpellMgr()->OnEndMove();
        EXPECT_TRUE(matchtest::SpellRecords(FinishMove()).empty());
        // Each case gets a fresh fixture. Ending on SetUp keeps the calls in pairs, since the
        // framework runs TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(SpellSummonBeastTest, ACasterThatDiesAfterChoosingSummonsNothingAndLetsTheMoveEnd) {
    SetSpells(0, M::SPELL_SUMMON_BEAST, -1);
    StartDecider();
    Jungle& camp = Camp("Jungle_B_A");
    hero(0).GetSpellMgr()->OnSelect();
    Launched(0);
    hero(0).GetSpellMgr()->OnJungleCollide(&camp);
    ASSERT_TRUE(Spell().IsInProgress());
    hero(0).GetSpellMgr()->OnDead();
    EXPECT_FALSE(Spell().IsInProgress());
    hero(0).GetSpellMgr()->OnEndMove();
    const auto records = matchtest::SpellRecords(FinishMove());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].args->Find(SpellSummonBeast::kWaitKey), nullptr);
    // The summon is not spent: choosing a camp and dying leaves the counter at 1, in contrast to a
    // move that ends normally.
    EXPECT_EQ(Spell().nbSummonPerTurn, 1);
}

}  // namespace
