// The bush spike bomb: planted at the bush its launched owner enters, it hits the other side's
// heroes already inside its circle when it explodes and those that come in during the blast,
// never allies and never later; the damage is the deciding client's and reaches the others
// through its record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/Bush.h"
#include "match/spells/map_objects/SpellBushSpikeBomb.h"
#include "match/support/MapObjectArena.h"

namespace {

using M = HeroSpellsManager;
using ALT = GameConstants::ALTERATION_TYPES;

class SpellBushSpikeBombTest : public matchtest::MapObjectFixture {
protected:
    void SetUp() override {
        MapObjectFixture::SetUp();
        Define("SPELL_BUSH_SPIKE_BOMB_RATIO", GDDefines::DEFINE_TYPE_FLOAT, "0.75");
        Define("SPELL_BUSH_SPIKE_BOMB_BASE_DAMAGE", GDDefines::DEFINE_TYPE_INTEGER, "7");
    }
    static Bush& BushOf(const std::string& spot) {
        for (Bush* b : Bush::All()) {
            if (b->spellGrowForestParent &&
                b->spellGrowForestParent->gameObject()->name() == spot) {
                return *b;
            }
        }
        throw std::runtime_error("no bush " + spot);
    }
    static core::Vector3 Centre(const Bush& bush) { return bush.transform()->parent()->position(); }
    void Put(int32_t heroId, const core::Vector3& at) {
        hero(heroId).transform()->SetPosition(at);
        hero(heroId).RigidbodyHero()->SetVelocity({0.0f, 0.0f});
    }
    void Plant(Bush& bush) {
        Launched(0);
        hero(0).GetSpellMgr()->OnBushEnter(&bush);
    }
    // floor(0.75 x attack + 7)
    int32_t Damage() const {
        return static_cast<int32_t>(
            std::floor(0.75f * static_cast<float>(hero(0).get_heroAttack(false)) + 7.0f));
    }
};

TEST_F(SpellBushSpikeBombTest, TheBlastHitsAnEnemyAlreadyInsideAndOneComingInButNoAllyOrLateComer) {
    SetSpells(0, M::SPELL_BUSH_SPIKE_BOMB, -1);
    StartDecider();
    Bush& bush = BushOf("Bush_P1");
    const core::Vector3 centre = Centre(bush);
    // Heroes never overlap one another or an obstacle here: only the bomb's circle reaches
    // them.
    Put(4, centre);                                      // an enemy hidden in the bush
    Put(1, centre + core::Vector3{105.0f, 0.0f, 0.0f});  // an ally beside it
    Put(5, centre + core::Vector3{0.0f, -200.0f, 0.0f});
    Frames(2);
    const matchtest::ClientState start = matchtest::ReadClientState();
    Plant(bush);
    EXPECT_FALSE(SpellOf<SpellBushSpikeBomb>(0, M::SPELL_BUSH_SPIKE_BOMB).IsInProgress());
    // Still swelling: nobody is hit.
    Advance(0.5);
    EXPECT_EQ(hero(4).HP(), start.heroes[4].hp);
    Advance(0.6);
    EXPECT_EQ(hero(4).HP(), start.heroes[4].hp - Damage());
    EXPECT_EQ(hero(1).HP(), start.heroes[1].hp);
    // An enemy that comes in during the blast is hit; one that comes after it is not.
    Put(5, centre + core::Vector3{0.0f, -105.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(hero(5).HP(), start.heroes[5].hp - Damage());
    Advance(0.6);
    Put(6, centre + core::Vector3{-80.0f, 80.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(hero(6).HP(), start.heroes[6].hp);

    const std::vector<MoveMessage> moves = FinishMove();
    const matchtest::ClientState live = matchtest::ReadClientState();
    const auto records = matchtest::SpellRecords(moves);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].idTarget, bush.index);
    EXPECT_EQ(records[0].args, nullptr);

    StartWatcher();
    Replay(moves, 3.0f);
    EXPECT_EQ(matchtest::ReadClientState(), live);
    WatchReplay(moves, 3.0f);
    EXPECT_EQ(matchtest::ReadClientState(), live);
}

TEST_F(SpellBushSpikeBombTest, NothingIsPlantedByAPushedOrAnOctopusOwner) {
    enum class Who { Pushed, Octopus };
    for (Who who : {Who::Pushed, Who::Octopus}) {
        SCOPED_TRACE(static_cast<int>(who));
        SetSpells(0, M::SPELL_BUSH_SPIKE_BOMB, -1);
        StartDecider();
        Launched(0);
        if (who == Who::Pushed) {
            hero(0).playing = false;
        } else {
            hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 1);
        }
        hero(0).GetSpellMgr()->OnBushEnter(&BushOf("Bush_P2"));
        EXPECT_EQ(engine::GameObject::Find(SpellBushSpikeBomb::kBombName), nullptr);
        EXPECT_TRUE(matchtest::SpellRecords(FinishMove()).empty());
        TearDown();
        SetUp();
    }
}

}  // namespace
