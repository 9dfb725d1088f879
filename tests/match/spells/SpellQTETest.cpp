// The quick-time event of a tap spell: when it shows, what it shows, its forced and drained
// hides, the tap during the drain, and the disruption.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pools/Prefabs_Container.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/HeroSpellsManager.h"
#include "match/spells/framework/QTE_Success.h"
#include "match/support/TwoClientHarness.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;

// A tap spell with the pictures of a real one and nothing of its own.
class TapSpell : public SpellBase {
public:
    // The picture keys are the same whatever the id, so a test can give this class under another
    // spell's id and still have something to show.
    TapSpell(int32_t id, HeroScript* owner) : SpellBase(id, owner) {
        prefImageName = Prefabs_Container::PREFAB_SPELL_BOUNCE;
        prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_BOUNCE_QTE;
    }
};

class SpellQTETest : public matchtest::TwoClientFixture {
protected:
    // The order matters: the spell needs a running client's hero, its circle needs the pool, and
    // ShowQTE refuses a hero that is not launched. Tests that loop over cases call this again and
    // get a new spell_.
    void SetUp() override {
        TwoClientFixture::SetUp();
        StartDecider();
        AddPool();
        spell_ = Give(0, HeroSpellsManager::SPELL_BOUNCE);
        Launched(hero(0));
    }

    // The manager refuses an id the hero already has, so use each id once per hero.
    TapSpell* Give(int32_t heroId, int32_t spellId) {
        return hero(heroId).GetSpellMgr()->AddSpellOfClass<TapSpell>(spellId, &hero(heroId));
    }
    // The hero launched in this move, still moving.
    static void Launched(HeroScript& h) {
        h.playing = true;
        h.isActivated = true;
    }
    // Game time at the slowed scale: frames of 1/60 s of real time.
    void GameSeconds(float seconds) {
        // At scale 0.25, half a second of game time takes 2 s of real time, or 120 frames; the
        // added 0.5 rounds to the nearest frame. The scale is read once, so if it changes on the
        // way the frames cover a different span of game time.
        const float scale = engine::Time::timeScale();
        Frames(static_cast<int>(seconds / scale * 60.0f + 0.5f));
    }
    // Valid only while a circle is up; tests assert that GetQTE() is not null before they call it.
    float Fill() const { return spell_->GetQTE()->GetComponent<engine::Image>()->fillAmount(); }

    // Points at hero 0's spell on the current client; each SetUp replaces it, so no copy may be
    // kept across a TearDown.
    TapSpell* spell_ = nullptr;
};

TEST_F(SpellQTETest, ShowingSlowsTimeAndPutsUpTheCircleLineAndTargetMarker) {
    ASSERT_TRUE(spell_->ShowQTE(hero(5).gameObject()));
    EXPECT_EQ(control().GetCurrentSpell(), spell_);
    EXPECT_TRUE(spell_->isActivated);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    // The minimal time the event stays up. An unanswered hide adds what is left of it to the fade.
    EXPECT_FLOAT_EQ(spell_->lockQteTimer, 0.3f);
    ASSERT_NE(spell_->prefQTE.get(), nullptr);
    engine::GameObject* circle = spell_->GetQTE();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(spell_->QTELine);
    EXPECT_EQ(spell_->LineSource.get(), hero(0).gameObject());
    ASSERT_NE(spell_->goQteFeedback.get(), nullptr);
    // A marked target: the tap hint goes and the circle follows the target.
    EXPECT_FALSE(circle->transform()->Find("TapFinger")->gameObject()->activeSelf());
    // The minimal time counts down with the hero's frames, never below 0.
    GameSeconds(0.5f);
    // 0.5 s have passed against a lock of 0.3 s, so without the stop at 0 the timer would stand
    // near -0.2.
    EXPECT_EQ(spell_->lockQteTimer, 0.0f);
}

TEST_F(SpellQTETest, NothingShowsWhenTheSpellCannotActivate) {
    // Each case breaks one condition of a set-up in which the event would otherwise show. The
    // lambdas reach everything through the fixture, so they act on the client that was just
    // rebuilt.
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {{"owner not launched", [this] { hero(0).playing = false; }},
                 {"owner's move ended", [this] { hero(0).isActivated = false; }},
                 {"another spell's event up",
                  [this] {
                      Launched(hero(1));
                      ASSERT_TRUE(Give(1, HeroSpellsManager::SPELL_POISON)->ShowQTE(nullptr));
                  }},
                 {"turn timer out", [this] { rounds().TimerTurn = 0.0f; }},
                 {"beginning of a turn", [this] { control().isBeginningTurn = true; }},
                 {"octopus form",
                  [this] { hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2); }}};
    for (const auto& c : cases) {
        // The fixture is rebuilt by hand so that no case inherits the alteration, timer or open
        // event of the one before. The framework has already run SetUp once, hence TearDown first;
        // its own final TearDown then closes the last round.
        TearDown();
        SetUp();
        c.arrange();
        // Taken after the arrangement, because one case leaves hero 1's spell current; a refusal
        // must leave that spell in place, not clear it.
        SpellBase* before = control().GetCurrentSpell();
        EXPECT_FALSE(spell_->ShowQTE(nullptr)) << c.name;
        EXPECT_FALSE(spell_->isActivated) << c.name;
        EXPECT_EQ(spell_->prefQTE.get(), nullptr) << c.name;
        EXPECT_EQ(control().GetCurrentSpell(), before) << c.name;
    }
}

TEST_F(SpellQTETest, UnderTheOctopusOnlyTheDeadlyGripShowsAndNoSpellTriggers) {
    // Given first: the transformation's own grip is then refused as a duplicate.
    TapSpell* grip = Give(0, HeroSpellsManager::SPELL_OCTOPUS_DEADLY_GRIP);
    ASSERT_NE(grip, nullptr);
    hero(0).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_OCTOPUS, 2);
    // The hero is launched again after the transformation, so the refusals below come from the
    // form and not from a hero outside its move.
    Launched(hero(0));
    EXPECT_FALSE(spell_->CanSpellBeTriggered(&hero(5), nullptr, nullptr, nullptr));
    // Triggering and showing are separate questions: the grip may not be triggered by a contact in
    // this form, yet its event still shows.
    EXPECT_FALSE(grip->CanSpellBeTriggered(&hero(5), nullptr, nullptr, nullptr));
    EXPECT_FALSE(spell_->ShowQTE(nullptr));
    EXPECT_TRUE(grip->ShowQTE(nullptr));
}

TEST_F(SpellQTETest, DuringTheComputersTurnTheSpellIsCurrentWithNothingDrawn) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::AI;
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    TapSpell* enemy = Give(5, HeroSpellsManager::SPELL_BOUNCE);
    Launched(hero(5));
    // False here means only that nothing was drawn. Unlike a refusal, the call has made the spell
    // current and active, so a caller cannot take the result as a sign that nothing changed.
    EXPECT_FALSE(enemy->ShowQTE(nullptr));
    EXPECT_EQ(control().GetCurrentSpell(), enemy);
    EXPECT_TRUE(enemy->isActivated);
    EXPECT_EQ(enemy->prefQTE.get(), nullptr);
    EXPECT_EQ(enemy->GetQTE(), nullptr);
    // Time is left at full speed, since there is no circle for the player to answer.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SpellQTETest, TakingTheEventOverWorksOnlyInTheOwnersTurn) {
    Launched(hero(1));
    TapSpell* first = Give(1, HeroSpellsManager::SPELL_POISON);
    ASSERT_TRUE(first->ShowQTE(nullptr));
    // An event that is already up blocks a plain show, even for a hero of the same side.
    EXPECT_FALSE(spell_->ShowQTE(nullptr));
    TapSpell* enemy = Give(5, HeroSpellsManager::SPELL_BOUNCE);
    Launched(hero(5));
    // Forcing does not lift the turn rule: hero 5 belongs to the side that is not playing, so the
    // open event stays as it was.
    EXPECT_FALSE(enemy->Force_ShowQTE(nullptr));
    EXPECT_EQ(control().GetCurrentSpell(), first);

    // Taking over ends the earlier event completely: its activation, its prefab and its circle all
    // go, so two circles never stand together.
    EXPECT_TRUE(spell_->Force_ShowQTE(nullptr));
    EXPECT_EQ(control().GetCurrentSpell(), spell_);
    EXPECT_FALSE(first->isActivated);
    EXPECT_EQ(first->prefQTE.get(), nullptr);
    EXPECT_EQ(first->GetQTE(), nullptr);
}

TEST_F(SpellQTETest, AForcedHideWithNothingShownChangesNothing) {
    // The spell is made current and active by hand, without a circle. The scale of 0.5 is neither
    // the slowed 0.25 nor the normal 1, so a hide that wrote either value would be noticed.
    control().SetCurrentSpell(spell_);
    spell_->isActivated = true;
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FALSE(spell_->HideQTE(true));
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(control().GetCurrentSpell(), spell_);
    EXPECT_TRUE(spell_->isActivated);
}

TEST_F(SpellQTETest, AForcedHideRestoresTimeAndKeepsTheOwnerActiveOnlyForAMovingHarpoon) {
    const struct {
        bool harpoon;
        bool moving;
        bool stillActive;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    // Carrying the harpoon and moving are each tried without the other, and neither alone keeps
    // the hero active.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.harpoon) {
            // The harpoon only has to be among the hero's spells; the event being hidden is still
            // that of spell_.
            hero(0).GetSpellMgr()->AddSpell(HeroSpellsManager::SPELL_HARPOON, &hero(0));
        }
        hero(0).isMoving = c.moving;
        ASSERT_TRUE(spell_->ShowQTE(nullptr));
        EXPECT_TRUE(spell_->HideQTE(true));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(control().GetCurrentSpell(), nullptr);
        EXPECT_FALSE(spell_->isActivated);
        EXPECT_EQ(spell_->lockQteTimer, 0.0f);
        EXPECT_EQ(hero(0).isActivated, c.stillActive) << c.harpoon << c.moving;
        // The circle goes back only through its release.
        EXPECT_NE(spell_->GetQTE(), nullptr);
        spell_->ReleaseQTEFeeback();
        EXPECT_EQ(spell_->GetQTE(), nullptr);
    }
}

TEST_F(SpellQTETest, AnUnansweredEventDrainsOverTheFadeTimePlusTheMinimalTimeLeft) {
    ASSERT_TRUE(spell_->ShowQTE(nullptr));
    // 0.3 s of minimal time left and a fade time of 0.5 s: 0.8 s of draining.
    EXPECT_FALSE(spell_->HideQTE(false));
    // The hide returned false although it started the drain; this flag is what tells a running
    // drain from a hide that did nothing.
    EXPECT_TRUE(spell_->isQTEFade_Launched);
    GameSeconds(0.4f);
    ASSERT_NE(spell_->GetQTE(), nullptr);
    // 0.4 s of the 0.8 s are gone, so the fill is 1 - 0.4 / 0.8 = 0.5. The tolerance takes up the
    // rounding to whole frames.
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    // A second hide during the drain starts nothing new.
    EXPECT_FALSE(spell_->HideQTE(false));
    GameSeconds(0.3f);
    ASSERT_NE(spell_->GetQTE(), nullptr);
    // 0.7 s of 0.8 s are gone: 1 - 0.7 / 0.8 = 0.125. The second hide neither restarted nor
    // shortened the drain.
    EXPECT_NEAR(Fill(), 0.125f, 0.05f);
    // This brings the total to 0.9 s, past the end of the drain, which takes down the event and
    // restores time by itself.
    GameSeconds(0.2f);
    EXPECT_EQ(spell_->GetQTE(), nullptr);
    EXPECT_EQ(control().GetCurrentSpell(), nullptr);
    EXPECT_FALSE(spell_->isActivated);
    EXPECT_FALSE(spell_->isQTEFade_Launched);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SpellQTETest, AnUnansweredEventOfAHeroTakenOutOfPlayEndsAtOnce) {
    ASSERT_TRUE(spell_->ShowQTE(nullptr));
    // No routine can run on an inactive hero: the event must not stay up, time slowed.
    hero(0).gameObject()->SetActive(false);
    // The result is false as for a drain, though the event is already down; only a forced hide of
    // a shown event returns true.
    EXPECT_FALSE(spell_->HideQTE(false));
    EXPECT_EQ(spell_->GetQTE(), nullptr);
    EXPECT_EQ(control().GetCurrentSpell(), nullptr);
    EXPECT_FALSE(spell_->isActivated);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SpellQTETest, ATapDuringTheDrainStillCastsAndStopsIt) {
    ASSERT_TRUE(spell_->ShowQTE(nullptr));
    spell_->HideQTE(false);
    // Only 0.2 s of the 0.8 s drain have run, so it would still have 0.6 s to go when the tap
    // comes.
    GameSeconds(0.2f);
    control().OnClick();
    ASSERT_TRUE(control().ExecuteActiveSpell());
    EXPECT_TRUE(spell_->IsInProgress());
    EXPECT_TRUE(spell_->isActivated);
    EXPECT_EQ(spell_->GetQTE(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Time is back at full speed, so 120 frames are 2 s, well past the point where the drain would
    // have ended.
    Frames(120);
    // The stopped drain hid nothing afterwards: the cast spell is still running.
    EXPECT_TRUE(spell_->isActivated);
    // The cast stays in progress until it is finished; the move then holds the one record that the
    // tap dispatched.
    spell_->FinishSpell();
    ASSERT_EQ(matchtest::SpellRecords(FinishMove()).size(), 1u);
}

TEST_F(SpellQTETest, AHitOnAQteBreakerShowsTheRedFlashInsteadAndUsesTheBreakerUp) {
    hero(5).heroAlterationMgr.AddAlterationSpecial(ALT::ALT_QTE_BREAK, -1);
    Analytics_Manager* analytics = Analytics_Manager::instance.get();
    ASSERT_NE(analytics, nullptr);
    // Prepared before the hit, because the block is counted in the analytics' scene objects, read
    // back below.
    analytics->Init(5, 1);
    analytics->OnSwitchTurn(1);
    spell_->ShowBrokenQTE(&hero(5));
    EXPECT_FALSE(hero(5).heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_QTE_BREAK));
    EXPECT_EQ(analytics->analyticsSceneObjects[2].AsTable()->Get("maraudeur_qte_block").AsInt32(),
              1);
    // The breaker's flash is no event: the spell does not become active or current, and no circle
    // is created.
    EXPECT_FALSE(spell_->isActivated);
    EXPECT_EQ(control().GetCurrentSpell(), nullptr);
    EXPECT_EQ(spell_->prefQTE.get(), nullptr);
    // The flash is found by its type, which works because no other QTE_Success is in the scene.
    QTE_Success* flash = engine::Object::FindObjectOfType<QTE_Success>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isQteDisruption);
    Frames(2);
    const core::Color shown = flash->GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(shown.r, 1.0f);
    EXPECT_NEAR(shown.g, 50.0f / 255.0f, 1e-6f);
    // Two frames in, the flash is already fading.
    EXPECT_LT(shown.a, 0.75f);
    Frames(20);  // past 0.3 s: back in its pool
    // The flash is parked and not destroyed, so the pointer can still be read after it has ended.
    EXPECT_FALSE(flash->isBlinkLaunched);
    ASSERT_NE(flash->transform()->parent(), nullptr);
    EXPECT_EQ(flash->transform()->parent()->name(), Prefabs_Container::kParkingName);
}

TEST_F(SpellQTETest, TheTurnsStartClearsTheActivationAndReleasesTheCircle) {
    ASSERT_TRUE(spell_->ShowQTE(nullptr));
    // A forced hide leaves the circle waiting for its release and clears the activation. The flag
    // is set again by hand so that the turn's start has both to clean up.
    spell_->HideQTE(true);
    ASSERT_NE(spell_->GetQTE(), nullptr);
    spell_->isActivated = true;
    hero(0).GetSpellMgr()->OnBeginTurn();
    EXPECT_FALSE(spell_->isActivated);
    EXPECT_EQ(spell_->GetQTE(), nullptr);
}

TEST_F(SpellQTETest, ThePassiveRingGrowsByHalfAndFadesOverItsTimeThenGoesBack) {
    engine::GameObject* ring = engine::GameObject::CreateUI("Ring");
    auto* image = ring->AddComponent<engine::Image>();
    auto* feedback = ring->AddComponent<PassiveSpellActivationFeedback>();
    feedback->InitFeedback();
    EXPECT_TRUE(feedback->bIsInit);
    Frames(12);  // 0.2 s: half way
    auto* rect = dynamic_cast<engine::RectTransform*>(ring->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->sizeDelta().x, 150.0f, 4.0f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    // 25 frames are about 0.42 s, just past the ring's full time of 0.4 s.
    Frames(13);
    EXPECT_FALSE(feedback->bIsInit);
    EXPECT_EQ(ring->transform()->parent()->name(), Prefabs_Container::kParkingName);
}

}  // namespace
