// Recall to spawn points: the recall time of a press, the turn-time rule, the timed jump and
// its record, the cancels, and the spawn points' rules for opening and looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Input.h"
#include "match/arena/MapEventHooks.h"
#include "match/arena/StructureArena.h"
#include "match/control/MatchPointer.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroVisionHooks.h"
#include "match/session/MatchEvents.h"
#include "match/session/Round_Manager.h"
#include "match/support/SilentMatchHosts.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Drives recalls through real spawn points placed around hero 1, with the map's hooks replaced by
// a stub that answers from fields and counts calls. A test starts the arena, builds a point with
// Spawn, sets the hook answers it needs and presses the point. It then reads the outcome from the
// control's recall state, the hero's timer, the point's looks and the hook counters. StartArena
// has to come before Spawn, because Spawn measures its offset from hero 1's current position.
class FakeHooks : public testsupport::SilentMapEventHooks {
public:
    bool teleport = false;
    // Unique ids of the heroes that may teleport. While it is empty no hero may, even with the
    // teleport flag on.
    std::vector<int32_t> mayTeleport;
    int32_t recalls = 0;
    int32_t tooltips = 0;

    // This and HasTeleportList read the same flag, so a test switches the power and its list on
    // together.
    bool TeleportationActive(PLAYER_ID) const override { return teleport; }
    bool HasTeleportList(PLAYER_ID) const override { return teleport; }
    bool MayTeleport(PLAYER_ID, const HeroScript& hero) const override {
        return std::find(mayTeleport.begin(), mayTeleport.end(), hero.uniqueID) !=
               mayTeleport.end();
    }
    void OnHeroRecall(HeroScript&, engine::GameObject*) override { ++recalls; }
    void ShowToolTipTeleport(engine::GameObject*) override { ++tooltips; }
};

class RecallTest : public matchtest::StructureFixture {
protected:
    void SetUp() override {
        StructureFixture::SetUp();
        // Installed as a bare pointer to a member of the fixture, so TearDown has to clear it
        // before the fixture goes away.
        MapEventHooks::Install(&hooks);
    }
    void TearDown() override {
        MapEventHooks::Install(nullptr);
        StructureFixture::TearDown();
    }

    // A spawn point of side 1 at that offset from hero 1 (a jungle one unless told).
    SpwanScript& Spawn(core::Vector2 offset, bool base = false,
                       PLAYER_ID side = PLAYER_ID::PLAYER_1) {
        engine::GameObject* object = engine::GameObject::Create("Spawn");
        const core::Vector3 at = hero(1).transform()->position();
        // The offset is added to the hero's place at this moment, so its length is the recall
        // distance: {0, 950} puts the point 950 units away.
        object->transform()->SetPosition({at.x + offset.x, at.y + offset.y, 0.0f});
        auto* spawn = object->AddComponent<SpwanScript>();
        spawn->owner = side;
        spawn->isBaseSpawner = base;
        spawn->analytics_field = base ? "spawn_base" : "spawn_jungle";
        // The name picks the field as well: "Particle" fills particle, the other one fills
        // particleIDLE.
        for (const char* name : {"Particle", "ParticleIDLE"}) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->transform()->SetParent(object->transform());
            (std::string(name) == "Particle" ? spawn->particle : spawn->particleIDLE) = child;
        }
        // The frame runs after the owner, kind and particles are set, so the component's first
        // frame already sees them.
        Frames(1);
        return *spawn;
    }
    // Selects hero 1 and presses the spawn point with that much turn time left.
    void Press(SpwanScript& spawn, float timeLeft = 30.0f) {
        // The time left goes in before the press, because the press decides by it whether the
        // recall may start.
        rounds().TimerTurn = timeLeft;
        control().SelectHero(hero(1).gameObject());
        spawn.OnPress();
    }
    core::Vector2 HeroAt(int32_t id) const {
        const core::Vector3 p = hero(id).transform()->position();
        return {p.x, p.y};
    }

    FakeHooks hooks;
};

// The distances sit below, on, between and beyond the limits 200 and 1700. 950 is halfway between
// them, and its 1.75 s is halfway between 0.5 and 3. From 1700 on the time stays at 3 s.
TEST_F(RecallTest, AJungleRecallTakesLongerWithTheDistance) {
    StartArena();
    const struct {
        float distance;
        // -1 means the point sets no time of its own. The default of two seconds then counts, as
        // the 100 unit cases of the next test show.
        float time;
    } cases[] = {
        {150.0f, -1.0f}, {200.0f, -1.0f}, {950.0f, 1.75f}, {1700.0f, 3.0f}, {2600.0f, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(Spawn({0.0f, c.distance}).RecallTimeFor(hero(1)), c.time);
    }
    // A base point gives no time of its own even at 1700 units, where a jungle point gives 3 s.
    EXPECT_FLOAT_EQ(Spawn({0.0f, 1700.0f}, true).RecallTimeFor(hero(1)), -1.0f);
}

// The comparison is strict: at 100 units the recall takes 2 s, so 2.0 s left refuses it and 2.1 s
// starts it. At 1700 units it takes 3 s, so 2.5 s is refused although it is more than the default.
TEST_F(RecallTest, ARecallStartsOnlyWhenItsTimeIsBelowTheTurnTimeLeft) {
    StartArena();  // "HERO_BACK_TIMER" 2
    const struct {
        float distance;
        float timeLeft;
        bool starts;
    } cases[] = {{100.0f, 1.9f, false},
                 {100.0f, 2.0f, false},
                 {100.0f, 2.1f, true},
                 {1700.0f, 2.5f, false},
                 {1700.0f, 3.1f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " with " << c.timeLeft << " s left");
        SpwanScript& spawn = Spawn({0.0f, c.distance});
        Press(spawn, c.timeLeft);
        EXPECT_EQ(control().IsRecallUnderWay(), c.starts);
        EXPECT_EQ(control().spwanCurrent.get() == spawn.gameObject(), c.starts);
        EXPECT_EQ(hero(1).timerRecall != -1.0f, c.starts);
        // A refused recall leaves the spawn points open for another try.
        EXPECT_EQ(static_cast<bool>(control().spawnTarget), c.starts);
        // The press drops the selection whether or not the recall started.
        EXPECT_EQ(control().SelectedHero(), nullptr);
        // Clears a started recall so that the next case begins without one. It also runs after a
        // refused press, when there is nothing to cancel.
        control().CancelRecall();
    }
}

TEST_F(RecallTest, TheHeroJumpsToTheSpawnPointWhenTheTimeIsOverAndTheMoveIsRecorded) {
    StartArena();
    SpwanScript& spawn = Spawn({0.0f, 950.0f});  // 1.75 s
    const core::Vector2 from = HeroAt(1);
    Press(spawn);
    ASSERT_TRUE(control().IsRecallUnderWay());
    EXPECT_TRUE(control().recallParticle->activeSelf());
    // 1.7 s is just short of the 1.75 s, so the hero must not have moved at all. The next 0.1 s
    // brings the total to 1.8 s and past the end.
    Advance(1.7);
    EXPECT_EQ(HeroAt(1), from);
    EXPECT_EQ(hooks.recalls, 0);
    Advance(0.1);
    EXPECT_FALSE(control().IsRecallUnderWay());
    EXPECT_EQ(hooks.recalls, 1);
    EXPECT_FALSE(control().spawnTarget);
    EXPECT_EQ(hero(1).timerRecall, -1.0f);
    EXPECT_FALSE(control().recallParticle->activeSelf());
    // The jump itself turns the sampler on, which is how it becomes part of a recorded move.
    EXPECT_TRUE(sync().isSamplerActive);
    matchtest::RunUntilMoveSent();
    const core::Vector3 at = spawn.transform()->position();
    EXPECT_NEAR(HeroAt(1).x, at.x, 1.0f);
    EXPECT_NEAR(HeroAt(1).y, at.y, 1.0f);
    ASSERT_EQ(Moves().size(), 1u);
    // The move's last sample carries the jump to the other client.
    std::vector<std::string> warnings;
    const std::optional<MoveMessage> move = MoveMessage::Read(Moves()[0], {}, warnings);
    ASSERT_TRUE(move.has_value());
    ASSERT_FALSE(move->samples.empty());
    // Without this flag a last sample that lacks hero 1 would pass, since the loop would then
    // check nothing.
    bool found = false;
    for (const MoveMessage::SampleEntry& entry : move->samples.back()) {
        if (entry.id == 1) {
            found = true;
            EXPECT_NEAR(entry.x, at.x, 1.0f);
            EXPECT_NEAR(entry.y, at.y, 1.0f);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(RecallTest, ADragOfTenUnitsOrTheEndOfTheTurnCancelsTheRecall) {
    const struct {
        const char* cause;
        float drag;  // -1: the turn ends
        bool cancelled;
    } cases[] = {{"drag 9.9", 9.9f, false}, {"drag 10", 10.0f, true}, {"end of turn", -1.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        // Gives each case a fresh arena, but the hooks member and its counters live on. The 9.9
        // case therefore has to end before its 1.75 s are over, or its jump would count in the
        // later cases.
        TearDown();
        SetUp();
        StartArena();
        SpwanScript& spawn = Spawn({0.0f, 950.0f});
        const core::Vector2 from = HeroAt(1);
        Press(spawn);
        ASSERT_TRUE(control().IsRecallUnderWay());
        if (c.drag >= 0.0f) {
            // The recalled hero held again and dragged.
            // The hero's press handler would cancel the recall by itself: the press here
            // reaches no arena object, so that only the drag rule is at work.
            MatchPointer::RemoveSceneRaycaster();
            // Set by hand because the press on the spawn point has dropped the selection and,
            // without the raycaster, the pointer cannot pick the hero again.
            control().goSelectedHero = hero(1).gameObject();
            engine::Input::QueuePointerDown(-1, MatchPointer::WorldToScreen({from.x, from.y, 0}));
            // The press and the move get a frame each, so the drag is measured from a press
            // already taken in.
            Frames(1);
            engine::Input::QueuePointerMove(
                -1, MatchPointer::WorldToScreen({from.x + c.drag, from.y, 0.0f}));
            Frames(1);
        } else {
            // No frame follows, so the end of the turn has to cancel the recall within this call.
            rounds().Forced_EndTurn();
        }
        EXPECT_EQ(control().IsRecallUnderWay(), !c.cancelled);
        if (c.cancelled) {
            EXPECT_EQ(hero(1).timerRecall, -1.0f);
            EXPECT_FALSE(control().spawnTarget);
            EXPECT_FALSE(control().recallParticle->activeSelf());
            // Cancelled, the spawn point shows its idle look again.
            EXPECT_TRUE(spawn.IdleGlowOn());
            // Longer than the 1.75 s of the recall: a timer left running would have moved the hero
            // by now.
            Advance(2.0);
            EXPECT_EQ(HeroAt(1), from);
            EXPECT_EQ(hooks.recalls, 0);
        }
    }
}

TEST_F(RecallTest, BaseSpawnPointsOpenOnlyWithTheTeleportationPowerForTheHeroesItLists) {
    StartArena();
    SpwanScript& base = Spawn({0.0f, 100.0f}, true);
    // Asks the spawn points for their idle look. Without the power the base point must stay dark
    // all the same.
    Messenger::Broadcast(MatchEvents::EVENT_HERO_SELECTED, SpwanScript::IDLE);
    Press(base);
    EXPECT_FALSE(control().IsRecallUnderWay());
    EXPECT_FALSE(base.IdleGlowOn());
    EXPECT_FALSE(base.BurstOn());
    EXPECT_EQ(hooks.tooltips, 0);

    hooks.teleport = true;  // hero 1 has used his teleport already
    // The list has an entry, but not hero 1, so the power alone does not open the point for him.
    hooks.mayTeleport = {0};
    Press(base);
    EXPECT_FALSE(control().IsRecallUnderWay());
    hooks.mayTeleport = {1};
    Press(base);
    EXPECT_TRUE(control().IsRecallUnderWay());
}

TEST_F(RecallTest, AHeroUnderDeadlyGripIsNotRecalledAndTheJunglePointShowsItsTooltip) {
    StartArena();
    rounds().isStarted = true;
    SpwanScript& jungle = Spawn({0.0f, 100.0f});
    hero(1).spellEffectMgr.AddSpellEffect(nullptr,
                                          HeroSpellsEffectManager::SPELL_EFFECT_DEADLY_GRIP, 2);
    control().goSelectedHero = hero(1).gameObject();  // selected before the grip
    // Far more than the 2 s a recall from 100 units takes, so the refusal can only come from the
    // grip. The Press helper is left out because it would select the hero anew after the grip.
    rounds().TimerTurn = 30.0f;
    jungle.OnPress();
    EXPECT_FALSE(control().IsRecallUnderWay());
    EXPECT_EQ(hooks.tooltips, 1);
}

TEST_F(RecallTest, SpawnPointLooksFollowTheSideAndTheWatchedSide) {
    StartArena();
    SpwanScript& own = Spawn({0.0f, 300.0f});
    SpwanScript& other = Spawn({0.0f, 400.0f}, false, PLAYER_ID::PLAYER_2);
    // Both points get the same event, and the owner alone decides which one lights up.
    Messenger::Broadcast(MatchEvents::EVENT_HERO_SELECTED, SpwanScript::IDLE);
    EXPECT_TRUE(own.IdleGlowOn());
    EXPECT_FALSE(other.IdleGlowOn());

    // A replay watching side 2 (its viewer sits on side 2): side 2's jungle spawn points
    // start idle, side 1's off.
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::REPLAY;
    // The mode, the viewer's side and the view filter are set before the next points are built,
    // because the test reads the look they start with.
    control().player_owner = PLAYER_ID::PLAYER_2;
    HeroReplayView::Install([](PLAYER_ID side) { return side == PLAYER_ID::PLAYER_2; });
    SpwanScript& watched = Spawn({0.0f, 500.0f}, false, PLAYER_ID::PLAYER_2);
    SpwanScript& unwatched = Spawn({0.0f, 600.0f});
    EXPECT_TRUE(watched.IdleGlowOn());
    EXPECT_FALSE(unwatched.IdleGlowOn());
    // The mode and the view filter are static and would reach later tests. The checks above are
    // EXPECTs, so a failed one still gets here.
    HeroReplayView::Install(nullptr);
    control().player_owner = PLAYER_ID::PLAYER_1;
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
}

}  // namespace
