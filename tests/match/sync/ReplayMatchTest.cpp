// A recorded match played back from its file: a match given up on one device ends in its
// replay as it did, and in a window the replay's end panel waits for the person's answer.
#include "match/modes/ReplayMatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/modes/LocalMatch.h"
#include "match/replays/ReplayUI.h"
#include "match/session/Base_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "platform/socket/wire/SocketObject.h"

namespace {

class ReplayMatchTest : public matchtest::MatchFixture {
protected:
    struct Run {
        std::vector<std::string> lines;
        MatchEntry::HeadlessMatchResult result;
    };
    void TearDown() override {
        std::filesystem::remove(file_);
        MatchFixture::TearDown();
    }
    void Fresh() {
        MatchFixture::TearDown();
        SetUp();
        game_.reset();
        // The catalogue's heroes ask for their faces; there is no picture cache to show them.
        core::Log::ExpectMessage(core::LogLevel::Warning, "no picture cache to show");
    }
    // The scripted match of that seed, given up by the side on turn as round `round` starts
    // (as a person does from the match's menu), recorded to the file.
    Run PlayGivenUp(uint32_t seed, int32_t round) {
        Fresh();
        Run run;
        MatchEntry::HeadlessMatchOptions options;
        options.seed = seed;
        options.recordReplayTo = file_.string();
        options.afterFrame = [round] {
            const Round_Manager* rounds = Round_Manager::instance.get();
            Base_Manager* base = Base_Manager::instance.get();
            if (rounds != nullptr && base != nullptr && rounds->isPlaying &&
                rounds->roundCounter >= round && !base->gameIsEnd) {
                base->Surrender(false);
            }
            return true;
        };
        run.result =
            LocalMatch::Play(options, [&](const std::string& line) { run.lines.push_back(line); });
        return run;
    }
    Run Replay(MatchEntry::HeadlessMatchOptions options, double maxGameSeconds) {
        Fresh();
        Run run;
        options.replayFrom = file_.string();
        options.maxGameSeconds = maxGameSeconds;
        run.result =
            ReplayMatch::Play(options, [&](const std::string& line) { run.lines.push_back(line); });
        return run;
    }
    static void Press(const char* name) {
        EndGameReplay* panel = EndGameReplay::_instance.get();
        ASSERT_NE(panel, nullptr);
        engine::Transform* found = panel->visibleObject->transform()->Find(name);
        ASSERT_NE(found, nullptr) << name;
        found->gameObject()->GetComponent<engine::Button>()->Press();
    }
    static bool PanelShown() {
        const EndGameReplay* panel = EndGameReplay::_instance.get();
        return panel != nullptr && panel->visibleObject &&
               panel->visibleObject->activeInHierarchy();
    }

    const std::filesystem::path file_ =
        std::filesystem::temp_directory_path() /
        ("arena-replay-match-test-" + std::to_string(::getpid()) + ".bin");
};

// The replay of a match given up stopped at the last move and never ended: the surrender was
// not in the recorded streams.
TEST_F(ReplayMatchTest, AMatchGivenUpOnOneDeviceReplaysToItsEndAlike) {
    const Run played = PlayGivenUp(7, 5);
    ASSERT_TRUE(played.result.ended);
    ASSERT_EQ(played.lines.size(), 4u);
    EXPECT_EQ(played.result.outcome, "PLAYER_1 won (surrender)");  // side 2 plays round 5
    const Run replayed = Replay({}, played.result.gameSeconds + 120.0);
    ASSERT_TRUE(replayed.result.ended);
    EXPECT_EQ(replayed.lines, played.lines);
    EXPECT_EQ(replayed.result.outcome, played.result.outcome);
    EXPECT_EQ(replayed.result.rounds, played.result.rounds);
}

// In a window the run goes on with the end panel: "Watch again" plays the replay again to its
// panel, and only "Leave" ends the run.
TEST_F(ReplayMatchTest, InAWindowTheEndPanelWaitsForWatchAgainAndLeave) {
    const Run played = PlayGivenUp(7, 3);
    ASSERT_TRUE(played.result.ended);
    int panels = 0;
    bool shownBefore = false;
    bool leaveFrame = false;
    int framesAfterLeave = 0;
    MatchEntry::HeadlessMatchOptions options;
    options.personAnswersEnd = true;
    options.afterFrame = [&] {
        if (leaveFrame) {
            ++framesAfterLeave;
        }
        const bool shown = PanelShown();
        if (shown && !shownBefore) {
            ++panels;
            // Side 2 gave the match up; a file brings no history row to tell it.
            EXPECT_EQ(EndGameReplay::_instance->scorePlayer1->text(), "Win") << panels;
            EXPECT_EQ(EndGameReplay::_instance->scorePlayer2->text(), "Lose") << panels;
            if (panels == 1) {
                Press("Rewatch");
            } else {
                Press("Leave");
                leaveFrame = true;
            }
        }
        shownBefore = shown && panels < 2;
        return true;
    };
    const Run watched = Replay(options, 2.0 * played.result.gameSeconds + 240.0);
    ASSERT_TRUE(watched.result.ended);
    EXPECT_EQ(watched.result.outcome, played.result.outcome);
    EXPECT_EQ(panels, 2);
    EXPECT_TRUE(leaveFrame);
    EXPECT_LE(framesAfterLeave, 1);
    EXPECT_LT(watched.result.gameSeconds, 2.0 * played.result.gameSeconds + 240.0);
}

// A match of the server's carries the defines it was played with; a file played with no
// server takes each of them the define table lacks, read back in the kind its value has, and
// keeps what the table holds already. The octopus's order beside them is no define.
TEST(ReplayCarriedDefinesTest, TheDefinesTheTableLacksAreTakenInTheirKinds) {
    matchtest::SetDefine("CARRIED_KEPT", GDDefines::DEFINE_TYPE_INTEGER, "7");
    const platform::SocketObject rosters = platform::SocketObject::FromJson(R"({"gd_defines": {
        "CARRIED_LIFE": 1000, "CARRIED_RATIO": 0.25, "CARRIED_WHOLE_RATIO": 2.0,
        "CARRIED_ON": true, "CARRIED_NAME": "arena", "CARRIED_STEPS": [100, 300],
        "CARRIED_KEPT": 5, "randomOctupusIndex": ["3", "1", "2", "0"]}})");
    EXPECT_EQ(ReplayMatch::TakeCarriedDefines(rosters), 6);
    EXPECT_EQ(GDDefines::GetInt("CARRIED_LIFE"), 1000);
    EXPECT_FLOAT_EQ(GDDefines::GetFloat("CARRIED_RATIO"), 0.25f);
    EXPECT_FLOAT_EQ(GDDefines::GetFloat("CARRIED_WHOLE_RATIO"), 2.0f);
    EXPECT_TRUE(GDDefines::GetBool("CARRIED_ON"));
    EXPECT_EQ(GDDefines::GetString("CARRIED_NAME"), "arena");
    ASSERT_NE(GDDefines::GetArray("CARRIED_STEPS"), nullptr);
    EXPECT_EQ(GDDefines::GetArray("CARRIED_STEPS")->Count(), 2u);
    EXPECT_EQ(GDDefines::GetInt("CARRIED_KEPT"), 7);
    GDDefine octopus;
    EXPECT_FALSE(GDDefines::instance().GetDefine("randomOctupusIndex", octopus));
    // A local match's rosters carry the octopus's order alone; none carry nothing.
    EXPECT_EQ(ReplayMatch::TakeCarriedDefines(platform::SocketObject::FromJson(
                  R"({"gd_defines": {"randomOctupusIndex": ["0", "1", "2", "3"]}})")),
              0);
    EXPECT_EQ(ReplayMatch::TakeCarriedDefines(platform::SocketObject()), 0);
}

}  // namespace
