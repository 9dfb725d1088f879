/*
 * Builds the statistic, social and achievement services in order of dependency and files them in a
 * registry under the interfaces that callers ask for. A launch empties the registry, creates the
 * configured statistics, then hands the achievement updater the statistic and social services it
 * works with. The wrapper makes a launcher with default arguments and drives the updater from its
 * own Update.
 */
#include "framework/system/SystemLauncher.h"

namespace quenor::system {

using achievement::AchievementSkeleton;
using achievement::AchievementSystemConfiguration;
using achievement::AchievementUpdaterSystem;
using achievement::IAchievementUpdaterSystem;

SystemLauncher::SystemLauncher(std::shared_ptr<ISocialPlatform> platform,
                               std::function<float()> unscaledDelta)
    : platform_(std::move(platform)), unscaledDelta_(std::move(unscaledDelta)) {}

void SystemLauncher::LaunchSystems(
    const StatisticSystemConfiguration& statisticConfiguration,
    const AchievementSystemConfiguration& achievementsConfiguration) {
    _typeToObject.clear();
    InitializeStatisticSystem(statisticConfiguration);
    // The cast to the interface comes before the pointer is stored as void: RetrieveSystem casts
    // it straight back to that interface, whose address can differ from the object's own when a
    // class has several bases.
    Register<IStatisticReader>(std::static_pointer_cast<IStatisticReader>(_statisticSystem));
    Register<IStatisticUpdater>(std::static_pointer_cast<IStatisticUpdater>(_statisticSystem));
    _socialSystem = std::make_shared<SocialSystem>(platform_);
    Register<ISocialAchievement>(std::static_pointer_cast<ISocialAchievement>(_socialSystem));
    InitializeAchievementSystem(achievementsConfiguration);
    Register<IAchievementUpdaterSystem>(
        std::static_pointer_cast<IAchievementUpdaterSystem>(_achievementUpdater));
}

void SystemLauncher::InitializeStatisticSystem(const StatisticSystemConfiguration& configuration) {
    _statisticSystem = std::make_shared<StatisticSystem>();
    for (const StatisticConfiguration& statistic : configuration.Statistics) {
        _statisticSystem->AddStatistic(statistic.StatisticIdentifier);
    }
}

void SystemLauncher::InitializeAchievementSystem(
    const AchievementSystemConfiguration& achievementsConfiguration) {
    // Both services must already exist, so LaunchSystems calls this after creating them.
    _achievementUpdater =
        std::make_shared<AchievementUpdaterSystem>(_statisticSystem, _socialSystem, unscaledDelta_);
    std::vector<AchievementSkeleton> skeletons;
    skeletons.reserve(achievementsConfiguration.Configurations.size());
    for (const auto& configuration : achievementsConfiguration.Configurations) {
        AchievementSkeleton skeleton;
        skeleton.AchievementIdentifier = configuration.AchievementIdentifier;
        skeleton.ProgressToReach = configuration.ValueToReach;
        for (const StatisticConfiguration& statistic : configuration.StatisticsToUse) {
            // Skeletons refer to statistics by the hash of the name, the same identifier
            // StatisticSystem uses; an absent name is hashed as an empty string.
            skeleton.StatisticsIdentifiers.push_back(
                StatisticSystem::HashName(statistic.StatisticIdentifier.value_or(std::string())));
        }
        skeletons.push_back(std::move(skeleton));
    }
    _achievementUpdater->LoadAchievements(skeletons);
}

void SystemLauncher::UpdateSystems() {
    if (_achievementUpdater) {
        _achievementUpdater->UpdateAchievements();
    }
}

void SystemLauncherWrapper::Launch() {
    // Replaces an earlier launcher, so pointers obtained from Launcher() before this call are no
    // longer valid.
    _launcher = std::make_unique<SystemLauncher>();
    _launcher->LaunchSystems(_statisticSystemConfiguration, _achievementSystemConfiguration);
}

void SystemLauncherWrapper::Update() {
    if (_launcher) {
        _launcher->UpdateSystems();
    }
}

}  // namespace quenor::system
