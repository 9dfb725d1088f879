/*
 * Drives the player's control with queued pointer input and direct calls, and checks what comes
 * out of it: launch speeds, the aiming arrow, selection with its layers and broadcasts, and the
 * tap on a spell's event. Launch, selection and spell tests share a small arena in which a launch
 * has the hero's speed times the drag's length, the length being capped at a maximum. Queued input
 * takes effect when a frame runs, so the helpers queue first and step frames after. The tests on
 * how a move ends load the full arena instead, since they follow the move's recording and its
 * watchdog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/FirstTurn.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchLayers.h"
#include "match/spells/framework/SpellBase.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using matchtest::MiniArena;

// Aiming and launching on the arena built in code: side 1's turn, its heroes movable.
class PlayerControlLaunchTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<MiniArena>();
        Frames(1);
        // The turn manager starts with no side on turn; these tests play side 1's turn.
        arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
        // Sets the flag on both sides: true for side 1, false for the others, so that a press on a
        // hero of side 2 starts no launch.
        for (auto* hero : arena_->heroes) {
            hero->canBeActivated = hero->owner == PLAYER_ID::PLAYER_1;
        }
    }
    PlayerControl& c() { return *arena_->control; }
    // A hero's world position serves directly as a pointer position here. Read it before the
    // launch, because the hero moves afterwards.
    core::Vector2 At(int32_t id) {
        const core::Vector3 p = arena_->heroes[static_cast<size_t>(id)]->transform()->position();
        return {p.x, p.y};
    }
    // Press on the hero (its handler selects it), move the pointer to `to`; still held.
    void PressAndDrag(int32_t id, core::Vector2 from, core::Vector2 to) {
        // Selection comes first, so that the frame which reads the press already has a selected
        // hero to aim. The press and the move get a frame each, and the drag is measured from
        // `from`, which need not be on the hero.
        arena_->heroes[static_cast<size_t>(id)]->OnPointerDown();
        engine::Input::QueuePointerDown(-1, from);
        Frames(1);
        engine::Input::QueuePointerMove(-1, to);
        Frames(1);
    }
    void Release(core::Vector2 at) {
        engine::Input::QueuePointerUp(-1, at);
        Frames(1);
    }
    engine::Image& Indicator() { return *arena_->indicator->GetComponent<engine::Image>(); }
    core::Vector2 Velocity(int32_t id) {
        return arena_->heroes[static_cast<size_t>(id)]->RigidbodyHero()->velocity();
    }

    // Heroes 0 to 3 are side 1's and 4 to 7 are side 2's; the tests rely on these indexes.
    std::unique_ptr<MiniArena> arena_;
};

TEST_F(PlayerControlLaunchTest, AHalfDragFillsHalfTheIndicator) {
    // Curve 1 everywhere, speed 2, maximum 300, drag 150: a = 150, v = 300, fill 0.5.
    const core::Vector2 from = At(0);
    // The fill is the drag over the maximum, 150 / 300. The speed is 2 * 150 = 300, short of the
    // 400 a launch needs.
    PressAndDrag(0, from, {from.x + 150.0f, from.y});
    EXPECT_FLOAT_EQ(Indicator().fillAmount(), 0.5f);
    EXPECT_EQ(Indicator().color.g, PlayerControl::ARROW_YELLOW_COLOR.g);
    EXPECT_TRUE(arena_->arrow->gameObject()->activeSelf());
    EXPECT_FALSE(arena_->arrow->isShakingCoroutineMustBeRunning);
    EXPECT_EQ(c().textHeroArrowCount->text(), "x1");
    // A speed of 300 is below the weak-release speed: released here it launches nothing.
    Release({from.x + 150.0f, from.y});
    EXPECT_EQ(arena_->heroes[0]->movesPlayed, 0);
}

TEST_F(PlayerControlLaunchTest, AReleaseLaunchesAtSpeedTimesAmplitudeAndEndsTheSelection) {
    const core::Vector2 from = At(0);
    PressAndDrag(0, from, {from.x + 250.0f, from.y});
    Release({from.x + 250.0f, from.y});
    EXPECT_EQ(arena_->heroes[0]->movesPlayed, 1);
    // 2 * 250 = 500: the drag is under the maximum of 300, so nothing is cut off.
    EXPECT_NEAR(Velocity(0).x, 500.0f, 1e-3f);
    EXPECT_NEAR(Velocity(0).y, 0.0f, 1e-3f);
    // A launch uses up the hero's move: it can't be launched again until something makes it
    // movable.
    EXPECT_FALSE(arena_->heroes[0]->canBeActivated);
    EXPECT_TRUE(arena_->heroes[0]->hasBeenMovedByPlayer);
    EXPECT_TRUE(arena_->heroes[0]->isActivated);
    EXPECT_FALSE(c().goSelectedHero);
    EXPECT_FALSE(c().areAllHeroesImmobile);
    EXPECT_FALSE(arena_->arrow->gameObject()->activeSelf());
    // The others of the side are shown as not movable.
    EXPECT_TRUE(arena_->heroes[1]->shownGrey);
}

TEST_F(PlayerControlLaunchTest, AWholeFlickThatArrivesInOneFrameLaunchesAsDrawn) {
    // A slow frame takes in the press, the moves and the release at once; each press and
    // release is still read where it happened.
    const core::Vector2 from = At(0);
    arena_->heroes[0]->OnPointerDown();
    engine::Input::QueuePointerDown(-1, from);
    engine::Input::QueuePointerMove(-1, {from.x + 100.0f, from.y});
    engine::Input::QueuePointerMove(-1, {from.x + 250.0f, from.y});
    engine::Input::QueuePointerUp(-1, {from.x + 250.0f, from.y});
    // One frame would leave the moves and the release still waiting in the queue.
    Frames(2);  // the press's frame, then the moves' and the release's
    EXPECT_EQ(arena_->heroes[0]->movesPlayed, 1);
    EXPECT_NEAR(Velocity(0).x, 500.0f, 1e-3f);
    EXPECT_NEAR(Velocity(0).y, 0.0f, 1e-3f);
}

TEST_F(PlayerControlLaunchTest, ADragBeyondTheMaximumShakesRedAndLaunchesAsTheMaximum) {
    const core::Vector2 from = At(1);
    // The drag of 450 counts as 300: the indicator stops at a fill of 1 and the speed is 2 * 300 =
    // 600, not 900.
    PressAndDrag(1, from, {from.x, from.y + 450.0f});
    EXPECT_EQ(Indicator().color.r, 1.0f);
    EXPECT_EQ(Indicator().color.g, 0.0f);
    EXPECT_TRUE(arena_->arrow->isShakingCoroutineMustBeRunning);
    EXPECT_FLOAT_EQ(Indicator().fillAmount(), 1.0f);
    Release({from.x, from.y + 450.0f});
    EXPECT_NEAR(Velocity(1).y, 2.0f * 300.0f, 1e-3f);
}

TEST_F(PlayerControlLaunchTest, AWeakReleaseLaunchesNothingAndRestsTheArrow) {
    // Maximum 400, speed 1, drag 350: speed 350 is below 400, amplitude 0 goes on.
    matchtest::SetDefines({.moveMaxAmplitude = 400.0f});
    arena_->heroes[2]->speed = 1.0f;
    const core::Vector2 from = At(2);
    PressAndDrag(2, from, {from.x - 350.0f, from.y});
    Release({from.x - 350.0f, from.y});
    EXPECT_EQ(arena_->heroes[2]->movesPlayed, 0);
    // A weak release costs the player nothing: the hero keeps its move and can be aimed again.
    EXPECT_TRUE(arena_->heroes[2]->canBeActivated);
    EXPECT_TRUE(arena_->heroes[2]->PlayAnim);
    // The arrow's rest scale is not the same on both axes, so a reset to a scale of one would be
    // wrong.
    EXPECT_EQ(arena_->arrow->transform()->localScale().x, 1.28f);
    EXPECT_EQ(arena_->arrow->transform()->localScale().y, 1.0f);
    EXPECT_EQ(Velocity(2).sqrMagnitude(), 0.0f);
}

TEST_F(PlayerControlLaunchTest, TheLaunchGoesAlongTheDragFromThePressPointNotFromTheHero) {
    const core::Vector2 hero = At(0);
    // Pressing 200 left of the hero and dragging 200 up separates the two possible origins. From
    // the press point the launch is straight up at 2 * 200 = 400; measured from the hero it would
    // lean left and be faster. The speed of 400 also shows that the weak-release limit itself
    // still launches.
    const core::Vector2 press{hero.x - 200.0f, hero.y};
    PressAndDrag(0, press, {press.x, press.y + 200.0f});
    Release({press.x, press.y + 200.0f});
    const core::Vector2 v = Velocity(0);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.y, 400.0f, 1e-3f);
}

TEST_F(PlayerControlLaunchTest, ADragOfTenUnitsEndsThePressAndHoldAndOneJustShortDoesNot) {
    // The limit is inclusive: 10 ends the press-and-hold and 9.9 does not.
    const struct {
        float drag;
        int releases;
    } cases[] = {{10.0f, 1}, {9.9f, 0}};
    for (const auto& k : cases) {
        auto* hero = arena_->heroes[3];
        // Both cases use the same hero, so the counter has to start again from 0.
        hero->releaseCalls = 0;
        const core::Vector2 from = At(3);
        PressAndDrag(3, from, {from.x + k.drag, from.y});
        EXPECT_EQ(hero->releaseCalls, k.releases) << k.drag;
        // Cancelling leaves nothing selected or aimed for the next case to start from.
        engine::Input::QueuePointerDown(-2, from);  // the secondary button cancels the aim
        Frames(1);
        engine::Input::QueuePointerUp(-2, from);
        engine::Input::QueuePointerUp(-1, from);
        Frames(2);  // a release a frame
    }
}

TEST_F(PlayerControlLaunchTest, TheTeleportBonusIsTakenOffOnceAtTheLaunch) {
    // At 3 the launch takes off 2 and leaves 1. At 1.5 there is less than the bonus to take, so
    // the value stays whole rather than falling to -0.5.
    const struct {
        float alteration;
        float left;
    } cases[] = {{3.0f, 1.0f}, {1.5f, 1.5f}};
    int32_t id = 0;
    for (const auto& k : cases) {
        auto* hero = arena_->heroes[static_cast<size_t>(id)];
        hero->heroAlterationMgr.AddAlterationCaract("speed", k.alteration, 2);
        const core::Vector2 from = At(id);
        // A drag of 200 reaches 400 with the base speed of 2 alone, so both cases launch whatever
        // the alteration adds.
        PressAndDrag(id, from, {from.x + 200.0f, from.y});
        Release({from.x + 200.0f, from.y});
        EXPECT_EQ(hero->movesPlayed, 1);
        EXPECT_FLOAT_EQ(hero->heroAlterationMgr.GetCaractAlterationsValue("speed"), k.left);
        // A launched hero can't be launched again, so each case takes a fresh one.
        ++id;
    }
}

TEST_F(PlayerControlLaunchTest, ALaunchWithTheArrowHiddenNeedsForce) {
    engine::GameObject* hero = arena_->heroes[0]->gameObject();
    // No press came before, so the arrow is hidden, and without force, the last argument, the call
    // is refused and reports it.
    EXPECT_FALSE(c().MoveHero(hero, {1.0f, 0.0f}, 200.0f, true, false));
    // The direction's length of 2 does not count: it is normalised, so the speed is 2 * 200 = 400
    // and not 800. Force lifts the need for the arrow but not the cap checked below.
    EXPECT_TRUE(c().MoveHero(hero, {0.0f, -2.0f}, 200.0f, true, true));
    EXPECT_NEAR(Velocity(0).y, -400.0f, 1e-3f);
    EXPECT_TRUE(c().MoveHero(arena_->heroes[1]->gameObject(), {1.0f, 0.0f}, 9000.0f, true, true));
    EXPECT_NEAR(Velocity(1).x, 600.0f, 1e-3f);  // amplitude clamped to the maximum
}

// A hero launched while held in place never gets under way: it ends no motion, and its move,
// which nothing else closes, ends by the end-of-motion check all the same, not by the watchdog.
class PlayerControlMoveEndTest : public matchtest::MatchFixture {
protected:
    // The order matters: roster, arena, first turn, then enough frames for that turn's recording
    // to close. Otherwise a test could take the turn's sampler for that of its own move.
    void SetUp() override {
        MatchFixture::SetUp();
        matchtest::SetRoster();
        LoadArena();
        matchtest::LaunchFirstTurn();
        Frames(90);                                    // the turn start's own recording closed
        Round_Manager::Instance()->TimerTurn = 60.0f;  // no end-of-turn check meanwhile
    }
};

TEST_F(PlayerControlMoveEndTest, ALaunchedHeroThatNeverGetsUnderWayStillEndsItsMove) {
    HeroScript& held = hero(1);
    // The launch still succeeds and opens a move, but the frozen body can't travel, so no stop
    // follows to close it.
    held.RigidbodyHero()->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    const core::LogCapture log;
    ASSERT_TRUE(
        PlayerControl::Instance()->MoveHero(held.gameObject(), {1.0f, 0.0f}, 200.0f, true, true));
    // Without this check the later test for an inactive sampler would also pass if no recording
    // had begun.
    ASSERT_TRUE(sync().isSamplerActive);
    // One second at 60 frames a second, well short of the watchdog's 3.5 s, so a move closed by
    // now was closed by the end-of-motion check.
    Frames(60);
    EXPECT_FALSE(held.isMoving);
    EXPECT_FALSE(sync().isSamplerActive) << PlayerControl::Instance()->DescribeBusy();
    EXPECT_FALSE(log.Contains("forcing")) << "a move closed by the watchdog";
}

// A move that nothing closes is forced closed by the watchdog, whose line says what the last
// end-of-motion check of that move found, so that the piece that ended without asking for the
// check can be traced.
TEST_F(PlayerControlMoveEndTest, TheWatchdogNamesWhatTheLastEndOfMotionCheckFound) {
    // In the second case the expected text joins the label given to the check, "probe", with what
    // it found, hero 1 moving.
    const struct {
        const char* name;
        bool check;
        const char* named;
    } cases[] = {
        {"no check", false, "last end-of-motion check: none"},
        {"a check that found a hero moving", true,
         "last end-of-motion check: probe found busy: hero 1 moving"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::LogCapture log;
        // Opens a recording with no launch behind it, so no hero's stop will close it and the
        // watchdog has to.
        sync().Start_Sampler("test");
        if (c.check) {
            // Moving as far as the check can tell, then at rest without asking for it again.
            hero(1).isMoving = true;
            PlayerControl::Instance()->CheckAllHeroesInactive("probe", false);
            // Writing the flag directly asks for no new check, so the busy result stays the last
            // one noted.
            hero(1).isMoving = false;
        }
        Frames(300);  // 5 s: past the watchdog's 3.5 s
        EXPECT_FALSE(sync().isSamplerActive);
        EXPECT_TRUE(log.Contains(c.named)) << c.named;
    }
}

// --- Selection ---

class PlayerControlSelectionTest : public PlayerControlLaunchTest {
protected:
    // The listener is in place before any selection, so the list holds each broadcast in order: 1
    // for a selection, 0 for a return to idle. Layer 0 is a neutral start that makes any layer set
    // by a selection show up.
    void SetUp() override {
        PlayerControlLaunchTest::SetUp();
        Messenger::AddListener(MatchEvents::EVENT_HERO_SELECTED,
                               [this](int state) { states_.push_back(state); });
        for (auto* hero : arena_->heroes) {
            hero->gameObject()->SetLayer(0);
        }
    }
    std::vector<int> states_;
};

TEST_F(PlayerControlSelectionTest, AHeroThatHasMovedIsSelectedWithoutLiftingTheOthers) {
    // A hero that has used its move can still be selected, and the selection is still broadcast.
    arena_->heroes[0]->canBeActivated = false;
    c().SelectHero(arena_->heroes[0]->gameObject());
    EXPECT_EQ(c().SelectedHero(), arena_->heroes[0]);
    EXPECT_EQ(states_, std::vector<int>{1});
    // A movable selection would put every hero on its layer; this one leaves the other side
    // alone.
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(arena_->heroes[i]->gameObject()->layer(), 0);
    }
}

TEST_F(PlayerControlSelectionTest, SelectingAnotherHeroEndsTheFirstWithoutAnIdleBroadcast) {
    auto* a = arena_->heroes[0];
    auto* b = arena_->heroes[1];
    // Puts the first hero where a selection might have lifted it, so that its return to the
    // heroes' container can be seen.
    a->transform()->SetParent(arena_->movingContainer);
    c().SelectHero(a->gameObject());
    c().SelectHero(b->gameObject());
    EXPECT_EQ(c().SelectedHero(), b);
    EXPECT_EQ(a->transform()->parent(), c().transform_HeroesContainer.get());
    EXPECT_FALSE(a->shownGrey);
    // No 0 stands between the two: the first hero's end is silent, and listeners don't see an idle
    // moment while the selection passes on.
    EXPECT_EQ(states_, (std::vector<int>{1, 1}));
    c().SelectHero(b->gameObject());  // already selected: nothing
    EXPECT_EQ(states_.size(), 2u);
    c().DeselectHero(false, true, false);
    EXPECT_EQ(states_.back(), 0);
    EXPECT_FALSE(c().goSelectedHero);
}

TEST_F(PlayerControlSelectionTest, FlyingHeroesTakeTheirLayerAndTheMovingContainer) {
    // Both cases are in the sky, so the place alone does not decide: 45 keeps its side's ordinary
    // layer and container, while 46 gets the flying layer and is moved.
    const struct {
        int32_t heroID;
        int32_t layer;
        bool moved;
    } cases[] = {{45, MatchLayers::PLAYER2_HERO, false}, {46, MatchLayers::PLAYER2_FLY, true}};
    for (const auto& k : cases) {
        auto* flyer = arena_->heroes[5];
        flyer->Place = "Sky";
        flyer->heroID = k.heroID;
        // Put back for each case, so that a move into the other container comes from this
        // selection.
        flyer->transform()->SetParent(c().transform_HeroesContainer.get());
        c().SelectHero(arena_->heroes[0]->gameObject());
        EXPECT_EQ(flyer->gameObject()->layer(), k.layer) << k.heroID;
        EXPECT_EQ(flyer->transform()->parent() == arena_->movingContainer, k.moved) << k.heroID;
        EXPECT_EQ(arena_->heroes[0]->gameObject()->layer(), MatchLayers::PLAYER1_HERO);
        // Selecting a hero already selected does nothing, so without this the second case would
        // leave the layers unset.
        c().DeselectHero(true, true, false);
    }
}

TEST_F(PlayerControlSelectionTest,
       AHeroUnderTheOctopusKeepsItsLayerAndDeadlyGripPreventsSelection) {
    // The alteration sets the layer at once, before any selection. Selecting hero 0 then sets hero
    // 7's layer but must leave this one as it is.
    arena_->heroes[6]->heroAlterationMgr.AddAlterationSpecial(
        GameConstants::ALTERATION_TYPES::ALT_OCTOPUS, -1);
    EXPECT_EQ(arena_->heroes[6]->gameObject()->layer(), MatchLayers::P2_TRANSFORMED);
    c().SelectHero(arena_->heroes[0]->gameObject());
    EXPECT_EQ(arena_->heroes[6]->gameObject()->layer(), MatchLayers::P2_TRANSFORMED);
    EXPECT_EQ(arena_->heroes[7]->gameObject()->layer(), MatchLayers::PLAYER2_HERO);

    arena_->heroes[2]->spellEffectMgr.AddSpellEffect(
        nullptr, HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP, -1);
    c().SelectHero(arena_->heroes[2]->gameObject());
    // The refused selection leaves the earlier one standing instead of clearing it.
    EXPECT_EQ(c().SelectedHero(), arena_->heroes[0]);
}

// --- Current spell ---

class CountingPowers : public GamePlayEntity_Manager {
public:
    // Notes the call in place of the manager's own response, repeats included, so the size of the
    // list is the number of successes reported.
    void OnSuccessQTE(GameConstants::PLAYER_ID side, SpellBase* spell) override {
        told.push_back({side, spell});
    }
    std::vector<std::pair<GameConstants::PLAYER_ID, SpellBase*>> told;
};

class PlayerControlSpellTest : public PlayerControlLaunchTest {
protected:
    // Gives hero 0 a spell with its event's visuals already built: a red circle with the finger as
    // its child. The red matters, because its green of 0 lets a test see the circle turn white.
    void SetUp() override {
        PlayerControlLaunchTest::SetUp();
        powers_ = engine::GameObject::Create("Powers")->AddComponent<CountingPowers>();
        engine::GameObject* heroObject = arena_->heroes[0]->gameObject();
        auto* spells = heroObject->GetComponent<HeroSpellsManager>();
        // Reuses the hero's spell manager if the arena gave it one, so that the hero does not end
        // up with two.
        if (spells == nullptr) {
            spells = heroObject->AddComponent<HeroSpellsManager>();
        }
        spell_ = spells->AddSpellOfClass<SpellBase>(7, arena_->heroes[0]);
        circle_ = engine::GameObject::CreateUI("GlowingQTE");
        circle_->AddComponent<engine::Image>()->color = core::Color::red();
        finger_ = engine::GameObject::Create("TapFinger", circle_->transform());
        spell_->prefGlowingQTE = circle_;
        // The spell image the event shows at its owner.
        spell_->prefQTE = engine::GameObject::Create("SpellImage");
    }
    // The press and the release have a frame each, so the press is handled while the spell is
    // current.
    void Tap() {
        engine::Input::QueuePointerDown(-1, {0.0f, 0.0f});
        Frames(1);
        engine::Input::QueuePointerUp(-1, {0.0f, 0.0f});
        Frames(1);
    }
    // Plain pointers for looking only: the objects live in the scene and the fixture does not free
    // them.
    CountingPowers* powers_ = nullptr;
    SpellBase* spell_ = nullptr;
    engine::GameObject* circle_ = nullptr;
    engine::GameObject* finger_ = nullptr;
};

TEST_F(PlayerControlSpellTest, ATapWhileTheEventShowsExecutesTheSpellWithItsSuccessVisuals) {
    c().SetCurrentSpell(spell_);
    // Nothing calls ExecuteActiveSpell here: the frames themselves must notice the click and run
    // the spell.
    Tap();
    EXPECT_TRUE(spell_->isActivated);
    EXPECT_FALSE(finger_->activeSelf());
    // The circle went back, white and inactive, and the tap flag went with it.
    EXPECT_EQ(spell_->GetQTE(), nullptr);
    EXPECT_FALSE(circle_->activeSelf());
    EXPECT_FALSE(spell_->isQTE_Succeeded);
    EXPECT_EQ(circle_->GetComponent<engine::Image>()->color.g, 1.0f);
    ASSERT_EQ(powers_->told.size(), 1u);
    EXPECT_EQ(powers_->told[0].first, PLAYER_ID::PLAYER_1);
    // Executing hid the event: both the spell and the click are cleared.
    EXPECT_EQ(c().GetCurrentSpell(), nullptr);
    EXPECT_FALSE(c().isClickedCurrentSpell);
}

TEST_F(PlayerControlSpellTest, APressBeforeTheEventShowsDoesNotCount) {
    // The press is read in a frame when no spell is current. The release comes after the spell is
    // set, and must not be taken for a click on it.
    engine::Input::QueuePointerDown(-1, {0.0f, 0.0f});
    Frames(1);
    c().SetCurrentSpell(spell_);
    engine::Input::QueuePointerUp(-1, {0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(spell_->isActivated);
    EXPECT_FALSE(c().ExecuteActiveSpell());
    EXPECT_TRUE(powers_->told.empty());
}

TEST_F(PlayerControlSpellTest, DispersionAndTheComputersTurnSkipTheSuccessVisuals) {
    // Each case has one reason to skip the visuals: the spell's id in the first, the computer's
    // turn in the second. The finger is the sign, as the success visuals would switch it off.
    const struct {
        int32_t id;
        GameConstants::GAME_MODE mode;
        PLAYER_ID turn;
    } cases[] = {
        {HeroSpellsManager::SPELL_DISPERSION, GameConstants::GAME_MODE::PVP, PLAYER_ID::PLAYER_1},
        {7, GameConstants::GAME_MODE::AI, PLAYER_ID::PLAYER_2}};
    for (const auto& k : cases) {
        GameConstants::GAME_MODE_CURRENT = k.mode;
        arena_->rounds->player_turn = k.turn;
        spell_->id = k.id;
        // Undoes what the previous case left, since both share one spell and one finger.
        spell_->isActivated = false;
        finger_->SetActive(true);
        c().SetCurrentSpell(spell_);
        c().OnClick();
        EXPECT_TRUE(c().ExecuteActiveSpell());
        EXPECT_TRUE(spell_->isActivated);
        EXPECT_TRUE(finger_->activeSelf());
    }
    // One report for each case: the powers hear of the success even where the visuals are skipped.
    EXPECT_EQ(powers_->told.size(), 2u);
}

TEST_F(PlayerControlSpellTest, HidingTheEventClearsTheSpellAndTheClick) {
    c().SetCurrentSpell(spell_);
    c().OnClick();
    EXPECT_TRUE(c().isClickedCurrentSpell);
    c().HideCurrentSpellQTE();
    EXPECT_EQ(c().GetCurrentSpell(), nullptr);
    EXPECT_FALSE(c().isClickedCurrentSpell);
    // The click went away together with the event, so it can't set off a spell that becomes
    // current later.
    EXPECT_FALSE(c().ExecuteActiveSpell());
}

}  // namespace
