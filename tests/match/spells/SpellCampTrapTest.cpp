// The camp spells with no state of their own: the scorched camp (flagged everywhere, shown only
// to the trapping side, taken over by the other side) and the outpost (a camp's spawn point
// becomes the caster's side's); spored and octopus casters do neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/control/SpwanScript.h"
#include "match/spells/map_objects/SpellOutpost.h"
#include "match/spells/map_objects/SpellScorchedJungle.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;
using ALT = GameConstants::ALTERATION_TYPES;

// Tests two camp spells through what they leave on the camp: the trap's flag, owner and loop, and
// the outpost's spawn point. Enter launches a hero and reports the camp contact to its spell
// manager, while the outpost test calls OnExecution directly. FinishMove then yields the records,
// which are counted or replayed on the other side's client.
class SpellCampTrapTest : public matchtest::MapObjectFixture {
protected:
    // Looks by name among the camp's direct children only, so a loop attached any deeper would
    // count as not shown.
    static bool ShowsLoop(const Jungle& camp) {
        const engine::Transform* t = camp.transform();
        for (int32_t i = 0; i < t->childCount(); ++i) {
            if (t->GetChild(i)->gameObject()->name() == SpellScorchedJungle::kLoopName) {
                return true;
            }
        }
        return false;
    }
    // The launch comes first, so that the contact reaches the spells of a hero in motion.
    void Enter(int32_t heroId, Jungle& camp) {
        Launched(heroId);
        hero(heroId).GetSpellMgr()->OnJungleCollide(&camp);
    }
};

TEST_F(SpellCampTrapTest, ATrappedCampIsFlaggedOnEveryClientAndShownOnlyToItsSide) {
    SetSpells(0, M::SPELL_SCORCHED_JUNGLE, -1);
    StartDecider();
    Jungle& camp = Camp("Jungle_R_A");
    // Trapped by the other side before: entering takes it over, and each entry is recorded.
    camp.isAffectedBySpell_ScorchedJungle = true;
    camp.scorchedJungleOwner = PLAYER_ID::PLAYER_2;
    Enter(0, camp);
    // By now the camp belongs to the caster's own side, and the entry still adds a record, hence
    // the two expected below.
    Enter(0, camp);
    EXPECT_TRUE(camp.isAffectedBySpell_ScorchedJungle);
    EXPECT_EQ(camp.scorchedJungleOwner, PLAYER_ID::PLAYER_1);
    EXPECT_TRUE(ShowsLoop(camp));
    const std::vector<MoveMessage> moves = FinishMove();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].idTarget, camp.index);
    EXPECT_FALSE(SpellOf<SpellScorchedJungle>(0, M::SPELL_SCORCHED_JUNGLE).IsInProgress());

    // The other side's client flags it, without the picture or the loop.
    StartWatcher();
    Replay(moves);
    // The camp is looked up by name again, because the reference above was taken on the deciding
    // client.
    EXPECT_TRUE(Camp("Jungle_R_A").isAffectedBySpell_ScorchedJungle);
    EXPECT_EQ(Camp("Jungle_R_A").scorchedJungleOwner, PLAYER_ID::PLAYER_1);
    EXPECT_FALSE(ShowsLoop(Camp("Jungle_R_A")));
}

TEST_F(SpellCampTrapTest, ThePreviewOverACampTrappedByTheCastersOwnSideIsFalse) {
    SetSpells(0, M::SPELL_SCORCHED_JUNGLE, M::SPELL_OUTPOST);
    StartDecider();
    Jungle& camp = Camp("Jungle_B_B");
    auto& trap = SpellOf<SpellScorchedJungle>(0, M::SPELL_SCORCHED_JUNGLE);
    auto& outpost = SpellOf<SpellOutpost>(0, M::SPELL_OUTPOST);
    // A free camp and one trapped by side 2 give true; one trapped by side 1, hero 0's own side,
    // gives false. Both spells have to give the same answer in each row.
    const struct {
        bool trapped;
        PLAYER_ID by;
        bool preview;
    } cases[] = {
        {false, PLAYER_ID::NEUTRAL, true},
        {true, PLAYER_ID::PLAYER_2, true},
        {true, PLAYER_ID::PLAYER_1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.by));
        camp.isAffectedBySpell_ScorchedJungle = c.trapped;
        camp.scorchedJungleOwner = c.by;
        EXPECT_EQ(trap.CanSpellBeTriggered(nullptr, nullptr, &camp, nullptr), c.preview);
        EXPECT_EQ(outpost.CanSpellBeTriggered(nullptr, nullptr, &camp, nullptr), c.preview);
    }
    // With no camp at all the preview is false, and the null pointer has to be accepted.
    EXPECT_FALSE(trap.CanSpellBeTriggered(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(SpellCampTrapTest, AnOutpostTakesTheCampsSpawnPointForTheCastersSide) {
    // Hero 4 plays for side 2, so the spawn point has to end up with PLAYER_2.
    SetSpells(4, M::SPELL_OUTPOST, -1);
    StartDecider();
    Jungle& camp = Camp("Jungle_B_C");
    engine::GameObject* point = engine::GameObject::Create("JungleSpawn");
    auto* spawner = point->AddComponent<SpwanScript>();
    // Switched off so that the check after OnExecution proves the spell turned it on.
    point->SetActive(false);
    camp.spawnPointLinked = point;
    auto& outpost = SpellOf<SpellOutpost>(4, M::SPELL_OUTPOST);
    outpost.OnExecution(&camp, nullptr);
    EXPECT_TRUE(point->activeSelf());
    EXPECT_EQ(spawner->owner, PLAYER_ID::PLAYER_2);
    EXPECT_TRUE(spawner->isActivated);
    // The spawner has to point back at the camp's game object, not only change owner.
    EXPECT_EQ(spawner->jungle.get(), camp.gameObject());
    EXPECT_FALSE(outpost.IsInProgress());
    // A camp without a spawn point is still recorded and finishes the spell.
    outpost.OnExecution(&Camp("Jungle_R_C"), nullptr);
    EXPECT_EQ(matchtest::SpellRecords(FinishMove()).size(), 2u);
}

TEST_F(SpellCampTrapTest, SporedAndOctopusCastersNeitherTrapNorTakeOutposts) {
    // Both spells are equipped in both rounds, so the empty record list covers the trap and the
    // outpost at once.
    for (const bool octopus : {false, true}) {
        SCOPED_TRACE(octopus);
        SetSpells(0, M::SPELL_SCORCHED_JUNGLE, M::SPELL_OUTPOST);
        StartDecider();
        if (octopus) {
            hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 1);
        } else {
            hero(0).spellEffectMgr.AddSpellEffect(nullptr,
                                                  HeroSpellsEffectManager::SPELL_EFFECT_SPORE, 2);
        }
        Jungle& camp = Camp("Jungle_B_A");
        Enter(0, camp);
        EXPECT_FALSE(camp.isAffectedBySpell_ScorchedJungle);
        EXPECT_TRUE(matchtest::SpellRecords(FinishMove()).empty());
        // The fixture is rebuilt by hand so that the spore of the first round does not reach the
        // octopus round. SetUp also runs after the last round, which leaves a complete fixture for
        // the TearDown that gtest calls itself.
        TearDown();
        SetUp();
    }
}

}  // namespace
