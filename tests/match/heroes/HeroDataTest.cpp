// A hero's set-up from the roster and the catalogue, its stat reads and the physics switch.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/pictures/AsyncImage.h"
#include "core/Log.h"
#include "data/HeroInfo_Manager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroArena.h"
#include "match/session/Round_Manager.h"

namespace {

// Checks how a hero takes its values from its roster row and how its reads and switches behave
// afterwards. No arena is loaded in a shared set-up: a test either calls StartFirstTurn with row
// values, or fills the roster with SetRoster, edits rows and then calls LoadArena. The edits must
// come before LoadArena, since the heroes take their values from the rows while loading. Ids 0 to
// 3 are side 1 and 4 to 7 side 2, so hero 5 reads slot 1 of side 2.
class HeroDataTest : public matchtest::HeroArenaTest {};

TEST_F(HeroDataTest, EachHeroReadsItsOwnSidesRowAndLoadsItsSidedFace) {
    // Capturing starts before the arena loads, because the picture warnings checked at the end are
    // logged during the load.
    core::LogCapture log;
    matchtest::SetRoster();
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    roster.player2HeroesInfo[1]->base_HP = 450;
    roster.player2HeroesInfo[1]->base_speed = 3.0f;
    // One row value feeds three reads: the attack, the impact force and the body's mass must all
    // come out as 17.
    roster.player2HeroesInfo[1]->impactForce = 17;
    LoadArena();
    const HeroScript& h = hero(5);
    EXPECT_EQ(h.HP(), 450);
    EXPECT_FLOAT_EQ(h.speed, 3.0f);
    EXPECT_EQ(h.heroAttack, 17);
    EXPECT_EQ(h.forceImpact(), 17);
    EXPECT_FLOAT_EQ(h.RigidbodyHero()->mass(), 17.0f);
    EXPECT_EQ(h.heroInfo(), roster.player2HeroesInfo[1]);
    // The faces reach the picture layer (which has no cache to show them here).
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "entity_hero/face_v2/R_knight.png"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "entity_hero/face_v2/B_knight.png"));
}

// The shipped hero carries its role symbol beside its life bar, in its side's colour.
TEST_F(HeroDataTest, TheShippedHeroShowsItsRoleSymbolInItsSidesColour) {
    core::LogCapture log;
    matchtest::SetRoster();
    HeroInfo_Manager& roster = HeroInfo_Manager::instance();
    roster.player1HeroesInfo[0]->role = "tank";
    roster.player2HeroesInfo[2]->role = "support";
    LoadArena();
    // Hero 6 is slot 2 of side 2 (6 - 4), hence the support role set above and the blue picture.
    for (const auto& [id, picture] : {std::pair{0, "tank_red"}, std::pair{6, "support_blue"}}) {
        const HeroScript& h = hero(id);
        ASSERT_NE(h.goRoleIcon.get(), nullptr) << id;
        EXPECT_TRUE(h.goRoleIcon->activeInHierarchy()) << id;
        EXPECT_NE(h.goRoleIcon->GetComponent<AsyncImage>(), nullptr) << id;
        // The picture reaches the picture layer (which has no cache to show it here).
        EXPECT_TRUE(log.Contains(core::LogLevel::Warning,
                                 std::string("entity_hero/role/") + picture + ".png"))
            << id;
    }
}

TEST_F(HeroDataTest, ARepeatedSetUpKeepsTheLevelAndTheFaceAndMayKeepTheCurrentLife) {
    StartFirstTurn({.tier = 3, .current_hp = 60});
    HeroScript& h = hero(1);
    EXPECT_EQ(h.level, 3);  // starts at its tier
    // The first set-up gives the full 100 although the row's current life is 60.
    EXPECT_EQ(h.HP(), 100);
    h.level = 5;
    // With these flags false the second set-up takes the row's current life, 60, and leaves the
    // level at 5 instead of going back to tier 3.
    h.InitHeroWithHeroInfo(1, false, false, false);
    EXPECT_EQ(h.HP(), 60);
    EXPECT_EQ(h.level, 5);
}

TEST_F(HeroDataTest, APictureNameThatIsNotAPlainFileNameIsNeverRequested) {
    core::LogCapture log;
    StartFirstTurn({.image_name = "../../etc/passwd"});
    EXPECT_EQ(hero(0).heroImageName, "");
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "refused picture name"));
    // The warning must report the refusal without repeating the refused text.
    EXPECT_FALSE(log.Contains("passwd"));
}

TEST_F(HeroDataTest, TheSpeedAlterationCountsTwiceUpToTheCap) {
    StartFirstTurn({.base_speed = 3.5f});
    const struct {
        float alteration;
        float speed;
    } cases[] = {{0.0f, 3.5f}, {1.0f, 5.5f}, {1.25f, 6.0f}, {2.0f, 6.0f}, {-1.0f, 1.5f}};
    for (const auto& c : cases) {
        HeroAlterationMgr& mgr = hero(0).heroAlterationMgr;
        // Without this the alterations of the earlier rows would still be on the hero.
        mgr.alterationsCaract.clear();
        mgr.AddAlterationCaract("speed", c.alteration, -1);
        EXPECT_FLOAT_EQ(hero(0).get_speed(), c.speed) << c.alteration;
    }
}

TEST_F(HeroDataTest, TheSporeEffectTurnsTheCurrentSideButNotTheOwner) {
    StartFirstTurn();
    HeroScript& h = hero(1);
    h.spellEffectMgr.AddSpellEffect(nullptr, HeroSpellsEffectManager::SPELL_EFFECT_SPORE, 1);
    // GetOwner() follows the effect, while the owner field and the colour keep the hero's original
    // side.
    EXPECT_EQ(h.GetOwner(), PLAYER_ID::PLAYER_2);
    EXPECT_EQ(h.owner, PLAYER_ID::PLAYER_1);
    EXPECT_EQ(h.colorToApply, GameConstants::PLAYER_1_COLOR);
}

TEST_F(HeroDataTest, ActivationIsRefusedOnlineDuringTheOpponentsTurnAndDeactivationAlwaysRuns) {
    StartFirstTurn();
    HeroScript& h = hero(4);
    // Starts from the switched-off state, so that a refused activation can be told from an
    // accepted one.
    h.SetPhysics(false, "");
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    h.SetPhysics(true, "");  // the opponent's turn, online: ignored
    EXPECT_FALSE(h.circleCollider()->enabled());
    EXPECT_TRUE(h.RigidbodyHero()->isKinematic());
    // The turn still belongs to side 2, so only the change of mode lets the same call through.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::LOCAL;
    h.SetPhysics(true, "");
    EXPECT_TRUE(h.circleCollider()->enabled());
    EXPECT_FALSE(h.RigidbodyHero()->isKinematic());
    // Back to the conditions that refused the activation: switching off must still work there.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
    h.SetPhysics(false, "");
    EXPECT_FALSE(h.circleCollider()->enabled());
    EXPECT_TRUE(h.RigidbodyHero()->isKinematic());
}

TEST_F(HeroDataTest, TheFogRevealerFollowsTheLocalSideAndBothSidesRevealOnOneDevice) {
    const struct {
        GameConstants::GAME_MODE mode;
        bool side2Reveals;
    } cases[] = {{GameConstants::GAME_MODE::PVP, false}, {GameConstants::GAME_MODE::LOCAL, true}};
    for (const auto& c : cases) {
        // The mode is set before the load, since the revealers are checked as the load left them.
        GameConstants::GAME_MODE_CURRENT = c.mode;
        matchtest::SetRoster({.base_visionRange = 250});
        LoadArena();
        for (int32_t id : {0, 6}) {
            const engine::Transform* revealer = hero(id).transform()->Find("FOGRevealer");
            ASSERT_NE(revealer, nullptr);
            // Side 1 is the local side here, so hero 0 reveals in both modes and hero 6 only when
            // both sides share the device.
            EXPECT_EQ(revealer->gameObject()->activeSelf(), id < 4 || c.side2Reveals) << id;
        }
        // The revealer's scale is twice the vision range: 2 x 250.
        EXPECT_FLOAT_EQ(hero(0).transform()->Find("FOGRevealer")->localScale().x, 500.0f);
    }
}

}  // namespace
