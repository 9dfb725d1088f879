// The hero's spell registry: what it refuses, what each id builds, its look-ups, the answers
// of the end-of-move check and the walk of its hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/SpellAnalepse.h"
#include "match/spells/map_objects/SpellGoule.h"
#include "match/spells/map_objects/SpellOctopus.h"
#include "match/spells/marks/SpellDeadlyGrip.h"
#include "match/spells/projectiles/SpellDispersion.h"
#include "match/spells/projectiles/SpellFireBall.h"
#include "support/EngineFixture.h"

namespace {

using M = HeroSpellsManager;

// What the hooks told, shared so that it outlives a removed spell.
struct Journal {
    std::vector<std::string> calls;
};

// Writes each hook call into the journal as the hook's name and the spell's id. The journal is
// handed over after construction, so a spell of this class must be made through Journaled before a
// hook reaches it.
class JournalSpell : public SpellBase {
public:
    JournalSpell(int32_t id, HeroScript* owner) : SpellBase(id, owner) {}
    void OnBeginTurn() override {
        journal->calls.push_back("begin " + std::to_string(id));
        // Runs after the entry is written, so whatever the callback sets off is journaled behind
        // this spell's own line.
        if (onBeginTurn) {
            onBeginTurn();
        }
    }
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override {
        (void)target;
        // A record without arguments leaves the bare id; one with arguments must carry the key
        // "k", as its value is read without a check.
        journal->calls.push_back("replay " + std::to_string(id) +
                                 (spellArgs != nullptr ? " " + *spellArgs->Find("k") : ""));
    }
    // The same journal goes to every spell made by Journaled, which keeps the order of calls
    // across spells visible.
    std::shared_ptr<Journal> journal;
    std::function<void()> onBeginTurn;
};

class HeroSpellsManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        spells_ = engine::GameObject::Create("Hero")->AddComponent<HeroSpellsManager>();
    }
    JournalSpell* Journaled(int32_t id) {
        // A refused id gives null here, so callers must pass an id within range that the hero does
        // not carry yet.
        JournalSpell* spell = spells_->AddSpellOfClass<JournalSpell>(id, nullptr);
        spell->journal = journal_;
        return spell;
    }
    HeroSpellsManager* spells_ = nullptr;
    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
};

TEST_F(HeroSpellsManagerTest, BadAndRepeatedIdsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(spells_->AddSpell(M::SPELL_BOUNCE, nullptr));
    // One below the range, the first past its end, one far beyond, and one already carried.
    for (int32_t id : {-1, M::kSpellCount, 1000, M::SPELL_BOUNCE}) {
        EXPECT_FALSE(spells_->AddSpell(id, nullptr)) << id;
        EXPECT_EQ(spells_->AddSpellOfClass<JournalSpell>(id, nullptr), nullptr) << id;
    }
    // Eight refused calls later, the list still holds just the first spell.
    EXPECT_EQ(spells_->SpellIDs(), std::vector<int32_t>{M::SPELL_BOUNCE});
    EXPECT_EQ(spells_->Spells().size(), 1u);
}

TEST_F(HeroSpellsManagerTest, EveryIdBuildsASpellOfItsClassInTheOrderAdded) {
    // The spells that read their tuning when they are made.
    for (const char* key : {"SPELL_EXPLOSION_BASE_DAMAGE", "SPELL_MINIGUN_BASE_DAMAGE",
                            "SPELL_MINIGUN_BULLET_COLLISION_MAX"})
        GDDefines::instance().AddValue(key, core::Value::Table({{"type", "number"}, {"value", 1}}));
    // These are registered as "float" and the group above as "number": the type tag is stored next
    // to the value in each entry.
    for (const char* key : {"SPELL_MINIGUN_RATIO", "SPELL_MINIGUN_NUMBER_OF_TURNS",
                            "SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME", "SPELL_MINIGUN_RATE_OF_FIRE",
                            "SPELL_MINIGUN_BULLET_LIFETIME", "SPELL_MINIGUN_BULLET_VELOCITY",
                            "SPELL_MINIGUN_BULLET_MASS", "SPELL_MINIGUN_BULLET_LINEAR_DRAG",
                            "SPELL_MINIGUN_BULLET_ANGULAR_DRAG"})
        GDDefines::instance().AddValue(key, core::Value::Table({{"type", "float"}, {"value", 1}}));
    GDDefines::instance().AddValue("SPELL_MINIGUN_FREEZE_ON_ATTACK",
                                   core::Value::Table({{"type", "bool"}, {"value", true}}));
    // Filling an empty list in id order makes index and id the same number, which the look-ups by
    // index below rely on.
    for (int32_t id = 0; id < M::kSpellCount; ++id) {
        ASSERT_TRUE(spells_->AddSpell(id, nullptr)) << id;
    }
    for (int32_t id = 0; id < M::kSpellCount; ++id) {
        ASSERT_NE(spells_->GetSpellByID(id), nullptr) << id;
        EXPECT_EQ(spells_->GetSpellByID(id)->id, id);
        EXPECT_EQ(spells_->GetSpellByIndex(id)->id, id);
    }
    // The count is one past the last index; both ends must answer null instead of reaching outside
    // the list.
    EXPECT_EQ(spells_->GetSpellByIndex(M::kSpellCount), nullptr);
    EXPECT_EQ(spells_->GetSpellByIndex(-1), nullptr);
    // The two derived families, and the classes with a behaviour of their own.
    EXPECT_NE(dynamic_cast<SpellDispersion*>(spells_->GetSpellByID(M::SPELL_SHURIKEN)), nullptr);
    EXPECT_NE(dynamic_cast<SpellGoule*>(spells_->GetSpellByID(M::SPELL_SPECTRAL_MINIONS_EBENE)),
              nullptr);
    EXPECT_NE(dynamic_cast<SpellOctopus*>(spells_->GetSpellByID(M::SPELL_OCTOPUS)), nullptr);
    EXPECT_NE(dynamic_cast<SpellFireBall*>(spells_->GetSpellByID(M::SPELL_FIREBALL)), nullptr);
    EXPECT_NE(dynamic_cast<SpellDeadlyGrip*>(spells_->GetSpellByID(M::SPELL_OCTOPUS_DEADLY_GRIP)),
              nullptr);
    const SpellBase* analepse = spells_->GetSpellByID(M::SPELL_ANALEPSE);
    ASSERT_NE(dynamic_cast<const SpellAnalepse*>(analepse), nullptr);
    // The picture and the feedback key are separate settings, 38 and 60 for this spell, so both
    // are checked.
    EXPECT_EQ(analepse->prefImageName, 38);
    EXPECT_EQ(analepse->get_prefQteFeedbackKey(), 60);
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_BOUNCE)->prefImageName, 34);
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_BOUNCE)->get_prefQteFeedbackKey(), 63);
    // A spell that names none starts without pictures.
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_HAMMER_HIT)->prefImageName, -1);
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_HAMMER_HIT)->get_prefQteFeedbackKey(), -1);
}

TEST_F(HeroSpellsManagerTest, TheEndOfMoveAnswersNameTheFirstSpellInProgressById) {
    spells_->AddSpell(M::SPELL_FLAG, nullptr);
    spells_->AddSpell(M::SPELL_POISON, nullptr);
    SpellBase* flag = spells_->GetSpellByIndex(0);
    SpellBase* poison = spells_->GetSpellByIndex(1);
    // -1 stands for no spell in progress, which is safe as an answer because no spell can be added
    // under that id.
    EXPECT_EQ(spells_->HasSpellInProgress(), -1);
    EXPECT_FALSE(spells_->HasSpellActive());

    poison->isActivated = true;  // an event on screen, not dispatched
    // Being activated counts for HasSpellActive alone; HasSpellInProgress must not name such a
    // spell.
    EXPECT_EQ(spells_->HasSpellInProgress(), -1);
    EXPECT_TRUE(spells_->HasSpellActive());
    poison->isActivated = false;
    poison->setInProgress(true);  // running, no longer activated
    EXPECT_EQ(spells_->HasSpellInProgress(), M::SPELL_POISON);
    EXPECT_TRUE(spells_->HasSpellActive());
    // Both spells now run, and the answer moves from poison to flag, which comes first in the list
    // as well as by id.
    flag->setInProgress(true);
    EXPECT_EQ(spells_->HasSpellInProgress(), M::SPELL_FLAG);

    // Clears the progress of both spells at once.
    spells_->ResetSpells();
    EXPECT_EQ(spells_->HasSpellInProgress(), -1);
    EXPECT_FALSE(spells_->HasSpellActive());
}

TEST_F(HeroSpellsManagerTest, APlayedBackRecordReachesOnlyTheSpellOfItsId) {
    Journaled(M::SPELL_FLAG);
    Journaled(M::SPELL_POISON);
    RecordArgs args;
    args.Set("k", "v");
    // This id is not carried, so the call must pass silently and reach neither of the two spells.
    spells_->ExecuteSpell(M::SPELL_BOUNCE, nullptr, &args);
    EXPECT_TRUE(journal_->calls.empty());
    spells_->ExecuteSpell(M::SPELL_POISON, nullptr, &args);
    spells_->ExecuteSpell(M::SPELL_FLAG, nullptr, nullptr);
    // The journal follows the calls and not the list: poison, id 5, was played first and adds the
    // value of "k", then flag, id 4, came with null arguments and adds nothing.
    EXPECT_EQ(journal_->calls, (std::vector<std::string>{"replay 5 v", "replay 4"}));
}

TEST_F(HeroSpellsManagerTest, HooksWalkTheListInOrderAndReachASpellAddedOnTheWay) {
    JournalSpell* first = Journaled(M::SPELL_FLAG);
    Journaled(M::SPELL_POISON);
    // The list grows while OnBeginTurn is still walking it, so a walk that took the size
    // beforehand would miss the new spell. The look-up keeps a further call from adding the same
    // id twice, which would be refused.
    first->onBeginTurn = [this] {
        if (spells_->GetSpellByID(M::SPELL_OCTOPUS_BLACK_VENOM) == nullptr) {
            Journaled(M::SPELL_OCTOPUS_BLACK_VENOM);
        }
    };
    spells_->OnBeginTurn();
    // Spell 4 writes its line, then adds 25 at the end of the list; the walk goes on to 5 and
    // still finds 25 behind it.
    EXPECT_EQ(journal_->calls, (std::vector<std::string>{"begin 4", "begin 5", "begin 25"}));
}

TEST_F(HeroSpellsManagerTest, TheOctopusSpellsAreGoneForLookUpsAndHooksOnceRemoved) {
    Journaled(M::SPELL_FLAG);
    Journaled(M::SPELL_OCTOPUS_BLACK_VENOM);
    Journaled(M::SPELL_OCTOPUS_DEADLY_GRIP);
    // Both removed spells stand behind the flag spell, which must keep its place and its hooks.
    spells_->RemoveSpell(M::SPELL_OCTOPUS_BLACK_VENOM);
    spells_->RemoveSpell(M::SPELL_OCTOPUS_DEADLY_GRIP);
    spells_->RemoveSpell(M::SPELL_BOUNCE);  // not carried: nothing
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_OCTOPUS_BLACK_VENOM), nullptr);
    EXPECT_EQ(spells_->GetSpellByID(M::SPELL_OCTOPUS_DEADLY_GRIP), nullptr);
    EXPECT_EQ(spells_->SpellIDs(), std::vector<int32_t>{M::SPELL_FLAG});
    spells_->OnBeginTurn();
    // A removed spell that was still reached would have added "begin 25" or another line to the
    // shared journal, which outlives it.
    EXPECT_EQ(journal_->calls, std::vector<std::string>{"begin 4"});
    // Added again by a later transformation.
    EXPECT_TRUE(spells_->AddSpell(M::SPELL_OCTOPUS_BLACK_VENOM, nullptr));
}

}  // namespace
