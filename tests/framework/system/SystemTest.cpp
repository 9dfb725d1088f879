/*
 * Checks the launcher, the statistics, the saver, the social system and the achievement updater
 * without an engine. The achievement tests connect the parts: statistics are summed into progress,
 * progress is compared with the goal, and changes go to a scripted social service as a percentage.
 * A failed report makes the updater wait longer before the next one, and the fixture controls both
 * the service's answer and the frame time that this wait is measured with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Log.h"
#include "framework/system/QuenorKeychain.h"
#include "framework/system/SaverSystem.h"
#include "framework/system/SimplePool.h"
#include "framework/system/SystemErrors.h"
#include "framework/system/SystemLauncher.h"

using namespace quenor::system;
using namespace quenor::system::achievement;

namespace {

// A social service that answers every report at once with a scripted result.
class ScriptedSocial : public ISocialAchievement {
public:
    bool succeed = true;
    std::vector<std::pair<std::string, double>> reports;
    std::vector<SocialAchievement> list;

    // Records the report before answering and answers within the call, so the updater knows the
    // outcome before its update returns and a test can count reports frame by frame.
    void ReportProgress(const std::string& id, double progress, ReportCallback cb) override {
        reports.emplace_back(id, progress);
        cb(succeed);
    }
    void AsyncLoadSocialAchievements(LoadAchievementsCallback cb) override { cb(list); }
    void ShowAchievementsUI() override {}
    void Authenticate() override {}
};

struct CountingCallback : IOnAchievementCompleteCallback {
    int calls = 0;
    void Call() override { ++calls; }
};

class AchievementTest : public ::testing::Test {
protected:
    std::shared_ptr<StatisticSystem> stats = std::make_shared<StatisticSystem>();
    std::shared_ptr<ScriptedSocial> social = std::make_shared<ScriptedSocial>();
    // The updater reads this through a lambda on every request, so a test can change the frame
    // length after construction. The updater is built from the members above it, and members are
    // initialised in declaration order, so it has to stay last.
    float dt = 0.016f;
    std::shared_ptr<AchievementUpdaterSystem> updater =
        std::make_shared<AchievementUpdaterSystem>(stats, social, [this] { return dt; });

    // Loads the achievement "hunter", whose progress is kills plus assists measured against the
    // goal. Statistics are referenced by the hash of their name, the same id that the name-based
    // calls lead to.
    void LoadOne(float goal) {
        stats->AddStatistic(std::string("kills"));
        stats->AddStatistic(std::string("assists"));
        updater->LoadAchievements(
            {{"hunter",
              goal,
              {StatisticSystem::HashName("kills"), StatisticSystem::HashName("assists")}}});
    }
};

}  // namespace

TEST(SystemLauncherTest, EmptyConfigurationsStillRegisterEveryServiceAndAreReady) {
    SystemLauncher launcher;
    launcher.LaunchSystems({}, {});
    EXPECT_EQ(launcher.RegisteredCount(), 4u);
    auto reader = launcher.RetrieveSystem<IStatisticReader>();
    auto updater = launcher.RetrieveSystem<IStatisticUpdater>();
    ASSERT_TRUE(reader && updater);
    // The two interface pointers have different types and cannot be compared directly. Casting
    // both to the concrete class shows that one object serves reading and updating, so a write is
    // visible to readers at once.
    EXPECT_EQ(dynamic_cast<StatisticSystem*>(reader.get()),
              dynamic_cast<StatisticSystem*>(updater.get()));
    auto achievements = launcher.RetrieveSystem<IAchievementUpdaterSystem>();
    ASSERT_TRUE(achievements);
    EXPECT_TRUE(dynamic_cast<AchievementUpdaterSystem*>(achievements.get())->IsSystemReady());
    EXPECT_TRUE(launcher.RetrieveSystem<ISocialAchievement>());

    core::LogCapture log;
    // Asking for a service that was not registered gives null and an error in the log, not an
    // exception.
    EXPECT_EQ(launcher.RetrieveSystem<SaverSystem>(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "Default T"));
}

TEST(SystemLauncherTest, ADuplicateStatisticStopsTheLaunch) {
    SystemLauncher launcher;
    StatisticSystemConfiguration config{{{"a"}, {"a"}}};
    // The exception leaves LaunchSystems before the social service can be retrieved, so a caller
    // that catches it must not expect a usable launcher.
    EXPECT_THROW(launcher.LaunchSystems(config, {}), ArgumentError);
    core::LogCapture log;
    EXPECT_EQ(launcher.RetrieveSystem<ISocialAchievement>(), nullptr);
}

TEST(SystemLauncherTest, ThePoolHandsBackTheObjectItWasGiven) {
    quenor::utils::SimplePool<StatisticInternal> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    // Two objects that are out at the same time must be distinct. Only after a is handed back may
    // Get return it again.
    EXPECT_NE(a, b);
    pool.Pool(a);
    EXPECT_EQ(pool.Get(), a);
}

TEST(SystemLauncherTest, TheKeychainRefusesEveryUse) {
    core::LogCapture log;
    QuenorKeychain::SetValue("g", "k", "secret");
    EXPECT_FALSE(QuenorKeychain::GetValue("g", "k").has_value());
    // One error for the write and one for the read. The value passed to SetValue must not appear
    // in either message.
    EXPECT_EQ(log.Count(core::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("No keychain on this platform"));
    EXPECT_FALSE(log.Contains("secret"));
}

// The three calls treat a missing id differently: reading returns the smallest int32, adding is
// ignored without creating the counter, and setting throws. A counter can also hold that smallest
// value legitimately, so Exists is the way to tell the cases apart.
TEST(StatisticSystemTest, AnUnknownStatisticReadsTheSmallestIntAndCannotBeSet) {
    StatisticSystem stats;
    EXPECT_EQ(stats.ReadStatistic("never"), -2147483648);
    stats.AddToStatistic("never", 5);
    EXPECT_FALSE(stats.Exists("never"));
    try {
        stats.SetStatisticTo("never", 1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "statisticId");
        EXPECT_STREQ(e.what(),
                     "The statisticId isn't correct : no statistic with this id is in the system");
    }
}

TEST(StatisticSystemTest, RegistrationErrorsKeepTheFirstCounter) {
    StatisticSystem stats;
    stats.AddStatistic(std::string("taps"));
    stats.AddToStatistic("taps", 3);
    try {
        stats.AddStatistic(std::string("taps"));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(
            e.what(),
            "You are trying to register a statistic that has already been registered : taps");
    }
    // A missing name is refused with the same exception type as a duplicate. Neither attempt adds
    // an entry or resets the counter, which still reads 3.
    EXPECT_THROW(stats.AddStatistic(std::nullopt), ArgumentError);
    EXPECT_EQ(stats.Statistics().size(), 1u);
    EXPECT_EQ(stats.ReadStatistic("taps"), 3);
}

TEST(StatisticSystemTest, AddingWrapsAndSettingMarksDirty) {
    StatisticSystem stats;
    const int32_t id = stats.AddStatistic(std::string("x"));
    stats.SetStatisticTo(id, INT32_MAX);
    // 2147483647 + 1 wraps to -2147483648. Overflow of a signed int is undefined in C++, so this
    // result cannot be left to a plain int32 addition.
    stats.AddToStatistic(id, 1);
    EXPECT_EQ(stats.ReadStatistic(id), INT32_MIN);
    EXPECT_TRUE(stats.Statistics()[0].IsDirty);
    EXPECT_TRUE(stats.RemoveStatistic("x"));
    // The return value tells whether something was removed, so a second removal of the same name
    // yields false.
    EXPECT_FALSE(stats.RemoveStatistic("x"));
}

TEST(StatisticSystemTest, SavedDataRoundTripsAndBrokenDataChangesNothing) {
    StatisticSystem stats;
    stats.AddStatistic(std::string("a"));
    stats.AddStatistic(std::string("b"));
    stats.SetStatisticTo("b", -7);
    const core::Bytes saved = stats.SaveData();
    // Saving clears the dirty mark that SetStatisticTo left on "b", the second statistic added.
    EXPECT_FALSE(stats.Statistics()[1].IsDirty);

    StatisticSystem other;
    other.AddStatistic(std::string("z"));
    core::Bytes broken = saved;
    // A single missing byte at the end is enough for the load to throw. The old statistic "z"
    // survives and the state does not move to READY, so a failed load leaves the system as it was.
    broken.pop_back();
    EXPECT_THROW(other.LoadData(broken), std::runtime_error);
    EXPECT_EQ(other.CurrentState(), SystemState::INITIALIZING);
    EXPECT_TRUE(other.Exists("z"));
    core::Bytes huge = {0xff, 0xff, 0xff, 0x7f};
    EXPECT_THROW(other.LoadData(huge), std::runtime_error);

    other.LoadData(saved);
    EXPECT_EQ(other.CurrentState(), SystemState::READY);
    // A good load replaces the whole set and does not merge: "z" is gone because the saved data
    // does not contain it.
    EXPECT_FALSE(other.Exists("z"));
    EXPECT_EQ(other.ReadStatistic("b"), -7);
}

TEST(SaverSystemTest, RemovingAnIdentifierAddedTwiceRemovesTheLaterEntry) {
    struct Savable : ISavable {
        int saves = 0;
        core::Bytes SaveData() override {
            ++saves;
            return {};
        }
        void LoadData(const core::Bytes&) override {}
    };
    SaverSystem saver;
    // Saving with nothing registered is allowed. It also runs before the objects are added, so it
    // does not count towards the single save expected below.
    saver.SaveAll();
    auto first = std::make_shared<Savable>();
    auto second = std::make_shared<Savable>();
    saver.AddSavable("s", first);
    saver.AddSavable("s", second);
    // An identifier may be added twice, and removal takes the later entry. The first object stays
    // registered and is the one saved afterwards.
    EXPECT_TRUE(saver.RemoveSavable("s"));
    ASSERT_EQ(saver.Objects().size(), 1u);
    EXPECT_EQ(saver.Objects()[0].ObjectToSave, first);
    saver.SaveAll();
    EXPECT_EQ(first->saves, 1);
    EXPECT_FALSE(saver.RemoveSavable("t"));
}

TEST(SocialSystemTest, TheStandInSaysNotAvailableAndReportsFailAtOnce) {
    SocialSystem social;
    core::LogCapture log;
    social.Authenticate();
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "Not authenticated to the social platform!"));
    EXPECT_TRUE(log.Contains("not available"));
    int answers = 0;
    social.ReportProgress("a", 50.0, [&](bool ok) {
        EXPECT_FALSE(ok);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    // Starts at a value the callback would not deliver, so reading 0 proves that the callback ran
    // and passed an empty list.
    size_t loaded = 99;
    social.AsyncLoadSocialAchievements(
        [&](const std::vector<SocialAchievement>& l) { loaded = l.size(); });
    EXPECT_EQ(loaded, 0u);
}

// Kills 2 plus assists 1 reach the goal of 3, which is reported as 3 / 3 = 100 percent. The
// callback fires when the achievement completes and not again on later updates.
TEST_F(AchievementTest, ProgressReachingTheGoalCompletesCallsBackOnceAndReportsFullPercent) {
    LoadOne(3.0f);
    auto callback = std::make_shared<CountingCallback>();
    updater->RegisterCallbackToAchievementCompletion("hunter", callback);
    updater->UpdateAchievements();
    EXPECT_TRUE(social->reports.empty());  // progress 0, unchanged: nothing to report

    stats->SetStatisticTo("kills", 2);
    stats->SetStatisticTo("assists", 1);
    updater->UpdateAchievements();
    EXPECT_TRUE(updater->IsAchievementCompleted("hunter"));
    EXPECT_EQ(callback->calls, 1);
    ASSERT_EQ(social->reports.size(), 1u);
    EXPECT_DOUBLE_EQ(social->reports[0].second, 100.0);

    updater->UpdateAchievements();  // unchanged after a good report: nothing more
    EXPECT_EQ(social->reports.size(), 1u);
    EXPECT_EQ(callback->calls, 1);
}

TEST_F(AchievementTest, TwelveFailedRoundsStopReportingForGood) {
    LoadOne(10.0f);
    social->succeed = false;
    stats->SetStatisticTo("kills", 1);
    core::LogCapture log;
    dt = 100.0f;  // long frames: every wait below the cap runs out in one frame
    for (int frame = 0; frame < 200; ++frame) {
        updater->UpdateAchievements();
    }
    // Twelve failures leave a wait of 4096, which fits one doubling per failure starting from 1.
    // At 100 per frame even that wait would run out after 41 frames, well within the 200, so a
    // count of exactly 12 shows that reporting has stopped and is not merely waiting.
    EXPECT_EQ(social->reports.size(), 12u);
    EXPECT_EQ(updater->ReportSecurity().TotalTimeBeforeReporting(), 4096.0f);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "Fail to report progress for an achievement"));
}

TEST_F(AchievementTest, OneSuccessBeforeTheCapResetsTheWait) {
    LoadOne(10.0f);
    social->succeed = false;
    stats->SetStatisticTo("kills", 1);
    core::LogCapture log;
    dt = 100.0f;
    // Stops at the fifth failure, well short of the twelve that end reporting for good. The frame
    // limit only keeps the loop finite if no reports come.
    for (int frame = 0; frame < 50 && social->reports.size() < 5; ++frame) {  // five failed rounds
        updater->UpdateAchievements();
    }
    ASSERT_EQ(social->reports.size(), 5u);
    social->succeed = true;
    for (int frame = 0; frame < 40 && social->reports.size() < 6; ++frame) {
        updater->UpdateAchievements();
    }
    ASSERT_EQ(social->reports.size(), 6u);
    updater->UpdateAchievements();
    EXPECT_EQ(updater->ReportSecurity().TotalTimeBeforeReporting(), 1.0f);
    stats->SetStatisticTo("kills", 2);
    // With such short frames a wait of 1 would take over sixty updates. The seventh report
    // arriving in a single update shows that a new change does not have to wait after a success.
    dt = 0.016f;
    updater->UpdateAchievements();  // the next change goes out at once
    EXPECT_EQ(social->reports.size(), 7u);
}

// The goal is 0 on purpose: were the sum of the two smallest values to wrap to 0 in 32 bits, the
// achievement would count as complete. Held in a wider type the sum is -4294967296, below the
// goal.
TEST_F(AchievementTest, UnknownStatisticsNeverMakeProgress) {
    // Both statistics unknown: each reads the smallest int32, and their sum must not wrap to 0.
    updater->LoadAchievements({{"ghost", 0.0f, {1, 2}}});
    updater->UpdateAchievements();
    EXPECT_TRUE(social->reports.empty());
    EXPECT_LT(updater->GetAchievementProgress("ghost"), 0.0f);
    EXPECT_FALSE(updater->IsAchievementCompleted("ghost"));
}

TEST_F(AchievementTest, ADuplicateLoadIsRefusedWholeAndStopsUpdates) {
    LoadOne(3.0f);
    try {
        // Two separate duplicates check that all of them are named in one message. They appear in
        // reverse order, "b, a", and nothing from the list is added, while "hunter" from the
        // earlier load stays.
        updater->LoadAchievements({{"a", 1, {}}, {"a", 1, {}}, {"b", 1, {}}, {"b", 1, {}}});
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.paramName(), "achievements");
        EXPECT_STREQ(e.what(), "You cannot add twice the same achievements : b, a.");
    }
    EXPECT_EQ(updater->CurrentState(), SystemState::INITIALIZING);
    EXPECT_TRUE(updater->Exists("hunter"));
    // Reaches the goal of 3, so an update would normally complete "hunter". It does not, because
    // the refused load left the system in INITIALIZING, where updates have no effect.
    stats->SetStatisticTo("kills", 3);
    updater->UpdateAchievements();
    EXPECT_FALSE(updater->IsAchievementCompleted("hunter"));
}

TEST_F(AchievementTest, UnknownIdentifiersRaiseTheirArgumentErrors) {
    LoadOne(3.0f);
    EXPECT_THROW(updater->GetAchievementProgress("none"), ArgumentError);
    EXPECT_THROW(updater->GetAchievementMaxProgress("none"), ArgumentError);
    EXPECT_THROW(updater->RegisterCallbackToAchievementCompletion("none", nullptr), ArgumentError);
    // The completion query answers false for an unknown id where the progress calls throw, so it
    // can be used without checking Exists first.
    EXPECT_FALSE(updater->IsAchievementCompleted("none"));
    // Adding an existing id throws and keeps the first entry, so the goal remains 3 and does not
    // become 1.
    EXPECT_THROW(updater->AddAchievement({"hunter", 1, {}}), ArgumentError);
    EXPECT_EQ(updater->GetAchievementMaxProgress("hunter"), 3.0f);
}

TEST_F(AchievementTest, SocialProgressCompletesOnlyCompletedKnownAchievements) {
    LoadOne(3.0f);
    updater->AddAchievement({"other", 3.0f, {}});
    auto callback = std::make_shared<CountingCallback>();
    updater->RegisterCallbackToAchievementCompletion("hunter", callback);
    // One entry for each path: completed and known, known but not completed, and completed but
    // unknown. Only the first changes anything, and the last is logged as an error.
    social->list = {{"hunter", true}, {"other", false}, {"stranger", true}};
    core::LogCapture log;
    updater->LoadSocialAchievementProgress();
    EXPECT_TRUE(updater->IsAchievementCompleted("hunter"));
    EXPECT_FALSE(updater->IsAchievementCompleted("other"));
    // Completion taken over from the social service does not fire the callback, unlike completion
    // reached through statistics.
    EXPECT_EQ(callback->calls, 0);
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "No achievement with the id \"stranger\""));
    // "other" uses no statistics, so only kills and assists are listed, and the first of them is
    // referenced once, by "hunter".
    EXPECT_EQ(updater->StatisticsNeeded().size(), 2u);
    EXPECT_EQ(updater->StatisticsNeeded()[0].NumberOfReferences, 1);
}
