// The spore: an enemy turned to the caster's side with less vision, on both clients, and
// everything given back when the spore ends.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/marks/SpellSpore.h"
#include "match/support/MatchContacts.h"
#include "match/support/ReplayHarness.h"
#include "match/support/TwoClientHarness.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;

using matchtest::Touch;

// Reads the radius of the hero's vision collider, or -1 if the child or its circle is absent. A
// test can so tell a missing collider from a radius of zero, and should check for it before doing
// sums with the result.
float VisionRadius(HeroScript& hero) {
    engine::Transform* child = hero.transform()->Find("pref_VisionCollider");
    auto* circle =
        child == nullptr ? nullptr : child->gameObject()->GetComponent<engine::CircleCollider2D>();
    return circle == nullptr ? -1.0f : circle->radius();
}

TEST(SpellSporeVisionTest, TheReductionIsTheFloorOfTheShareOfTheBaseVision) {
    EXPECT_EQ(SpellSpore::VisionReduction(0.25f, 130), 32);
    EXPECT_EQ(SpellSpore::VisionReduction(0.25f, 128), 32);
    EXPECT_EQ(SpellSpore::VisionReduction(0.1f, 9), 0);
}

// Gives hero 0 the spore with a duration of 2 and a reduction of a quarter. With the base vision
// of 130 set here, the loss is 32 in every test that reads it.
class SpellSporeTest : public matchtest::ReplayFixture {
protected:
    void SetUp() override {
        ReplayFixture::SetUp();
        for (const auto& [key, type, value] :
             {std::tuple{"SPELL_SPORE_DURATION", GDDefines::DEFINE_TYPE_INTEGER, "2"},
              std::tuple{"SPELL_SPORE_VISION_REDUCTION", GDDefines::DEFINE_TYPE_FLOAT, "0.25"}}) {
            GDDefines::instance().AddValue(key,
                                           core::Value::Table({{"type", type}, {"value", value}}));
        }
        // Set before any client starts, so that both clients build their heroes from the same base
        // vision.
        row.base_visionRange = 130;
        SetSpells(0, HeroSpellsManager::SPELL_SPORE, -1);
    }
    SpellSpore& Spore() {
        return *static_cast<SpellSpore*>(
            hero(0).GetSpellMgr()->GetSpellByID(HeroSpellsManager::SPELL_SPORE));
    }
};

TEST_F(SpellSporeTest, ASporedEnemyChangesSideAndSeesLessOnBothClientsUntilItEnds) {
    StartDecider();
    AddPool();
    const float radius = VisionRadius(hero(5));
    ASSERT_GE(radius, 0.0f);
    Spore().OnCollide(Touch(hero(1)), false);  // an ally: nothing to spore
    // The ally must leave no target behind, or the enemy touched next could not be told from it.
    EXPECT_FALSE(Spore().goOppTarget);
    Spore().OnCollide(Touch(hero(5)), false);
    // Called with no arguments, the execution works on the target held since OnCollide, so the
    // contact has to come first.
    Spore().OnExecution(nullptr, nullptr);
    EXPECT_EQ(hero(5).GetOwner(), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(hero(5).heroAlterationMgr.GetCaractAlterationsValue("visionRange"), -32.0f);
    // The stat and the collider are checked apart, because the alteration value could change while
    // the circle that does the seeing kept its size.
    EXPECT_FLOAT_EQ(VisionRadius(hero(5)), radius - 32.0f);
    EXPECT_TRUE(hero(5).forceVisionInBush);
    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    EXPECT_EQ(live.heroes[5].effects, (std::vector<int32_t>{Effects::SPELL_EFFECT_SPORE}));

    StartWatcher(GAME_MODE::REPLAY);
    AddPool();
    Replay(moves);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    EXPECT_EQ(hero(5).GetOwner(), PLAYER_ID::PLAYER_1);

    // Runs on the replaying client, so removing the effect there must undo the side, the stat, the
    // collider and the bush vision by itself, with nothing carried over from the deciding client.
    hero(5).spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_SPORE, true);
    EXPECT_EQ(hero(5).GetOwner(), PLAYER_ID::PLAYER_2);
    EXPECT_EQ(hero(5).heroAlterationMgr.GetCaractAlterationsValue("visionRange"), 0.0f);
    // Compared with the base vision of 130, not with `radius`, which was read on the other client.
    EXPECT_FLOAT_EQ(VisionRadius(hero(5)), 130.0f);
    EXPECT_FALSE(hero(5).forceVisionInBush);
    EXPECT_FALSE(Spore().goSaveTarget);
}

TEST_F(SpellSporeTest, OctopusOrDeadEnemiesCannotBeSporedAndAChargeBreaksTheEvent) {
    StartDecider();
    AddPool();
    hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, -1);
    hero(6).deadNbRound = 1;
    // A refused contact holds no target, so hero 6 is tested from the same state as hero 5.
    for (int32_t id : {5, 6}) {
        Spore().OnCollide(Touch(hero(id)), false);
        EXPECT_FALSE(Spore().goOppTarget) << id;
    }
    // Hero 7 is a living enemy whose one obstacle to the spore is this alteration. The touch uses
    // it up: afterwards the alteration is gone and no target is held.
    hero(7).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, 1);
    Spore().OnCollide(Touch(hero(7)), true);
    EXPECT_FALSE(Spore().goOppTarget);
    EXPECT_FALSE(hero(7).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
}

}  // namespace
