// The test arena of assets/scenes/Game.json played through a person's gestures: the local
// move from the launch to the message that closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "match/arena/CoreScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/feedback/HeroSmallFeedback.h"
#include "match/session/MatchLayers.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"
#include "ui/effects/FluidLayer.h"
#include "ui/effects/RotateOnMove.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using CollisionType = MoveRecordFormat::CollisionType;
using matchtest::ScriptedLaunch;

class ArenaSceneTest : public matchtest::MatchFixture {
protected:
    // The arena at the launch of side 1's first turn, its start-of-turn record closed.
    void StartFirstTurn() {
        LoadArena();
        // The first switch has no change delay; the launch follows after its own.
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        for (int i = 0; i < 60 && !rounds().isPlaying; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(rounds().isPlaying);
        matchtest::RunUntilMoveSent();
        ASSERT_FALSE(sync().isSamplerActive);
        ASSERT_FALSE(control().isBeginningTurn);
        game_->requests.clear();
    }

    MoveMessage Read(const platform::SocketObject& message) {
        std::vector<std::string> warnings;
        std::optional<MoveMessage> move = MoveMessage::Read(message, {}, warnings);
        EXPECT_TRUE(move.has_value());
        EXPECT_TRUE(warnings.empty());
        return move.value_or(MoveMessage{});
    }

    // The move messages of a scripted turn: each launch runs until its move is sent.
    std::vector<std::vector<uint8_t>> PlayScriptedTurn() {
        StartFirstTurn();
        const struct {
            int32_t hero;
            float angle;
            float amplitude;
        } launches[] = {{0, 70.0f, 280.0f}, {2, 110.0f, 300.0f}, {3, 35.0f, 220.0f}};
        for (const auto& l : launches) {
            EXPECT_TRUE(ScriptedLaunch(l.hero, l.angle, l.amplitude));
            matchtest::RunUntilMoveSent();
        }
        std::vector<std::vector<uint8_t>> bytes;
        for (const platform::SocketObject& move : Moves()) {
            bytes.push_back(move.ToBinary());
        }
        return bytes;
    }
};

TEST_F(ArenaSceneTest, TheArenaHoldsBothSidesInItsSynchronisedOrder) {
    LoadArena();
    PlayerControl& c = control();
    ASSERT_EQ(c.globalHeroesScriptList.size(), 8u);
    EXPECT_EQ(c.playerHeroesScriptList().size(), 4u);
    EXPECT_EQ(c.towerList.size(), 8u);
    EXPECT_EQ(c.PlayerTowersList(PLAYER_ID::PLAYER_1).size(), 4u);
    ASSERT_NE(c.corePlayer1.get(), nullptr);
    EXPECT_EQ(c.corePlayer2->owner, PLAYER_ID::PLAYER_2);
    // Heroes first, by unique id, so that both clients number them alike.
    for (int32_t id = 0; id < 8; ++id) {
        EXPECT_EQ(hero(id).GetIndex(), id);
        EXPECT_EQ(sync().goHeroesList[static_cast<size_t>(id)].get(), hero(id).gameObject());
    }
    for (size_t i = 0; i < sync().goList.size(); ++i) {
        EXPECT_EQ(sync().GetCollider(static_cast<int32_t>(i))->GetIndex(), static_cast<int32_t>(i));
    }
    // The obstacles' second states and the six camps follow the structures (32 to 39), then
    // the two bushes (40, 41), the octopus's eight tentacles and the four bumpers, the two
    // switchable ones last (42 to 53), the terraforming rocks, the groves' rocks and rubble (54
    // to 59), the bare grow spots' bushes and the groves' bushes (60 to 63).
    EXPECT_EQ(sync().goList.size(), 64u);
}

TEST_F(ArenaSceneTest, ALaunchRecordsTheSelectedHeroWithItsVelocityAndTheMoveEndsByItself) {
    StartFirstTurn();
    Resources_Manager::instance->AddGoldValue(25);
    ASSERT_TRUE(ScriptedLaunch(1, 90.0f, 250.0f));
    EXPECT_TRUE(sync().isSamplerActive);
    const core::Vector2 velocity = hero(1).RigidbodyHero()->velocity();
    EXPECT_NEAR(velocity.y, 4.0f * 250.0f, 1e-2f);

    float seconds = 0.0f;
    while (sync().isSamplerActive && seconds < 6.0f) {
        Frames(1);
        seconds += 1.0f / 60.0f;
    }
    // At rest well before the synchroniser's limit forces the end.
    EXPECT_LT(seconds, 3.5f);
    const std::vector<platform::SocketObject> moves = Moves();
    ASSERT_EQ(moves.size(), 1u);
    const MoveMessage move = Read(moves[0]);
    ASSERT_GE(move.collisions.size(), 2u);
    const auto& selected = move.collisions.front();
    EXPECT_EQ(selected.type, CollisionType::SELECTED_HERO);
    EXPECT_EQ(selected.idSrc, hero(1).GetIndex());
    EXPECT_EQ(selected.idTarget, -1);
    EXPECT_NEAR(selected.collisionPosition.x, -velocity.x, 1e-2f);  // stored negated
    EXPECT_NEAR(selected.collisionPosition.y, -velocity.y, 1e-2f);
    EXPECT_EQ(move.collisions.back().type, CollisionType::STOP_SAMPLER);
    EXPECT_GE(move.samples.size(), 2u);
    ASSERT_TRUE(move.gold.has_value());
    EXPECT_EQ(move.gold->playerId, 1);
    // With the two vials of the obstacle the hero bounces off.
    EXPECT_EQ(move.gold->value, 27);
    EXPECT_EQ(move.samples.front().size(), 8u);
    EXPECT_FALSE(hero(1).isMoving);
    EXPECT_FALSE(hero(1).isActivated);
    EXPECT_EQ(control().numberOfHeroesMovedThisRound, 1);
    // A stop after a launch leaves the others shown as not movable (the end-of-turn sound
    // plays instead of the refresh that follows a stop without a launch).
    EXPECT_TRUE(hero(2).shownGrey);
}

// What a launch shows on the shipped hero: the side's trail under its spell effects, its ring
// of spikes spinning; a launch too weak to go shows neither.
TEST_F(ArenaSceneTest, ALaunchLeavesItsTrailAndSpinsItsSpikes) {
    StartFirstTurn();
    engine::Transform* spikes =
        hero(2).transform()->Find("Animated_Graphics_Container/Animated_Graphics/CircleSpikes");
    engine::Transform* effects =
        hero(2).transform()->Find("Animated_Graphics_Container/Animated_Graphics/SpellEffect");
    ASSERT_NE(spikes, nullptr);
    ASSERT_NE(effects, nullptr);
    auto* spin = spikes->gameObject()->GetComponent<RotateOnMove>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->enabled());
    EXPECT_FALSE(ScriptedLaunch(2, 90.0f, 20.0f));
    EXPECT_FALSE(spin->enabled());
    ASSERT_TRUE(ScriptedLaunch(2, 90.0f, 250.0f));
    EXPECT_TRUE(spin->enabled());
    engine::Transform* trail = effects->Find("TrailHero");
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->gameObject()->activeInHierarchy());
    // The pool takes the trail back after a second and a half.
    Advance(1.6);
    EXPECT_EQ(effects->Find("TrailHero"), nullptr);
}

// A launch pours one impulse into the arena's fluid at the hero, bound to the fluid's
// simulation, turned along the launch as side 1's end sees it and as strong as the launch's
// speed; a launch too weak to go pours none.
TEST_F(ArenaSceneTest, ALaunchPoursAnImpulseIntoTheArenasFluid) {
    StartFirstTurn();
    FluidLayer* layer = control()._fluidLayer.get();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->FluidPlane(), nullptr);
    const auto impulses = [&] {
        return layer->gameObject()->GetComponentsInChildren<HeroMoveFluidInpulse>();
    };
    EXPECT_FALSE(ScriptedLaunch(2, 90.0f, 20.0f));
    EXPECT_TRUE(impulses().empty());
    const core::Vector3 from = hero(2).transform()->position();
    ASSERT_TRUE(ScriptedLaunch(2, 90.0f, 250.0f));
    const auto poured = impulses();
    ASSERT_EQ(poured.size(), 1u);
    HeroMoveFluidInpulse& impulse = *poured[0];
    ASSERT_NE(impulse.Emitter(), nullptr);
    ASSERT_NE(impulse.VelocityEffector(), nullptr);
    EXPECT_EQ(impulse.Emitter()->simulation.get(), layer->FluidPlane());
    EXPECT_EQ(impulse.VelocityEffector()->fluid.get(), layer->FluidPlane());
    // Hero speed 4 times an amplitude of 250: a launch of 1000, a tenth of it in the push.
    EXPECT_NEAR(impulse.VelocityEffector()->speed, 10.0f, 1e-3f);
    // The layer lies in the arena's plane, its height the depth behind the arena.
    const core::Vector3 at = impulse.transform()->position();
    EXPECT_NEAR(at.x, from.x, 1e-2f);
    EXPECT_NEAR(at.y, from.y, 1e-2f);
    EXPECT_NEAR(at.z, FluidLayer::kLayerHeight, 1e-2f);
    // Straight up the arena, seen from side 1's end: down.
    EXPECT_NEAR(impulse.transform()->forward().y, -1.0f, 1e-3f);
}

// The shipped hero's life bar: one segment per "HEALTH_HERO_BAR_SIZE" of life in the bar's
// clipped fill, in the side's colour, and the fill narrows with the life.
TEST_F(ArenaSceneTest, TheShippedHeroCarriesASegmentedLifeBar) {
    matchtest::SetDefine("HEALTH_HERO_BAR_SIZE", "float", "100");
    matchtest::RosterRow row;
    row.base_HP = 350;
    row.current_hp = 350;
    matchtest::SetRoster(row);
    StartFirstTurn();
    HeroScript& h = hero(0);
    engine::GameObject* bar = h.goLifeBarContainer.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->transform()->childCount(), 0);
    engine::Transform* fill = bar->transform()->GetChild(0);
    EXPECT_NE(fill->gameObject()->GetComponent<engine::Mask>(), nullptr);
    ASSERT_EQ(h.lifeBarSegments.size(), 4u);
    EXPECT_EQ(fill->childCount(), 4);
    const float u = (170.0f - 30.0f) / 3.5f - 10.0f;
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(h.lifeBarSegments[k]->sizeDelta().x, u);
        EXPECT_FLOAT_EQ(h.lifeBarSegments[k]->anchoredPosition().x,
                        static_cast<float>(k) * (u + 10.0f) + 40.0f);
    }
    EXPECT_NEAR(h.lifeBarSegments[3]->sizeDelta().x, 0.5f * u, 1e-3f);
    engine::Transform* line = bar->transform()->Find("Mask/Horizontal_HP_Bar_Feedback/LifeBar");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject()->GetComponent<engine::Image>()->color,
              GameConstants::PLAYER_1_COLOR);
    h.set_HP(175);
    EXPECT_NEAR(static_cast<engine::RectTransform*>(fill)->sizeDelta().x, 85.0f, 1e-3f);
}

TEST_F(ArenaSceneTest, ClosingTheStartOfTurnRecordRefreshesTheLocalHeroes) {
    StartFirstTurn();
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_TRUE(hero(id).canBeActivated);
        EXPECT_FALSE(hero(id).shownGrey);
        EXPECT_EQ(hero(id).gameObject()->layer(), MatchLayers::PLAYER1_HERO);
    }
    EXPECT_EQ(control().numberOfHeroesMovedThisRound, 0);
}

TEST_F(ArenaSceneTest, TheStopWaitsAtLeastHalfASecondAndGivesUpWhileACoreAttacks) {
    StartFirstTurn();
    ASSERT_TRUE(ScriptedLaunch(0, 0.0f, 200.0f));
    control().corePlayer2->nbAttackInProgress = 1;
    const auto anyMoving = [this] {
        for (const auto& h : control().globalHeroesScriptList) {
            if (h->isMoving) {
                return true;
            }
        }
        return false;
    };
    int frames = 0;
    for (; frames < 150 && anyMoving(); ++frames) {
        Frames(1);
    }
    ASSERT_FALSE(anyMoving());
    // Long enough for every delayed stop to find the core busy, short of the 3.5 s limit.
    Advance(0.7);
    ASSERT_LT(frames / 60.0 + 0.7 + 0.55, 3.5);
    EXPECT_TRUE(sync().isSamplerActive);
    EXPECT_TRUE(Moves().empty());

    control().corePlayer2->nbAttackInProgress = 0;
    control().CheckAllHeroesInactive("core done", false);
    Advance(0.45);  // 0.2 s of separation and 0.3 s of delay have not both passed
    EXPECT_TRUE(sync().isSamplerActive);
    matchtest::RunUntilMoveSent(1.0f);
    EXPECT_FALSE(sync().isSamplerActive);
    EXPECT_EQ(Moves().size(), 1u);
}

TEST_F(ArenaSceneTest, TheSameScriptedTurnGivesTheSameBytes) {
    const std::vector<std::vector<uint8_t>> first = PlayScriptedTurn();
    ASSERT_EQ(first.size(), 3u);
    TearDown();
    SetUp();
    const std::vector<std::vector<uint8_t>> second = PlayScriptedTurn();
    EXPECT_EQ(first, second);
}

}  // namespace
