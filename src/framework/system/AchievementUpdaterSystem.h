#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/system/ASystem.h"
#include "framework/system/SimplePool.h"
#include "framework/system/SocialSystem.h"
#include "framework/system/StatisticSystem.h"

namespace quenor::system::achievement {

struct AchievementConfiguration {
    std::string AchievementIdentifier;
    float ValueToReach = 0.0f;
    std::vector<StatisticConfiguration> StatisticsToUse;
};

struct AchievementSystemConfiguration {
    std::vector<AchievementConfiguration> Configurations;
};

// An authoring aid for configuration assets: gives every achievement the same statistics and
// goal.
struct AchievementConfigurationHelper {
    std::vector<StatisticConfiguration> _statisticsToPutInAchievements;
    std::vector<std::shared_ptr<AchievementConfiguration>> _achievements;
    float _maxValueForAchievement = 1.0f;

    void SetStatisticsToAllAchievements();
};

struct AchievementSkeleton {
    std::string AchievementIdentifier;
    float ProgressToReach = 0.0f;
    std::vector<int32_t> StatisticsIdentifiers;
};

struct StatisticForAchievement {
    int32_t Identifier = 0;
    int32_t Value = 0;
    int32_t NumberOfReferences = 0;
};

class ICachedStatisticRetriever {
public:
    virtual ~ICachedStatisticRetriever() = default;
    // position: an index into the retriever's statistic cache.
    virtual int32_t GetStatisticValue(int32_t statisticIdentifier) const = 0;
};

class IOnAchievementCompleteCallback {
public:
    virtual ~IOnAchievementCompleteCallback() = default;
    virtual void Call() = 0;
};
using AchievementCallbackPtr = std::shared_ptr<IOnAchievementCompleteCallback>;

class IAchievementUpdaterSystem {
public:
    virtual ~IAchievementUpdaterSystem() = default;
    virtual bool Exists(const std::string& achievementIdentifier) const = 0;
    virtual void AddAchievement(const AchievementSkeleton& achievement) = 0;
    virtual void LoadAchievements(const std::vector<AchievementSkeleton>& achievements) = 0;
    virtual void LoadSocialAchievementProgress() = 0;
    virtual float GetAchievementProgress(const std::string& achievementId) const = 0;
    virtual bool IsAchievementCompleted(const std::string& achievementIdentifier) const = 0;
    virtual void UpdateAchievements() = 0;
    virtual float GetAchievementMaxProgress(const std::string& achievementId) const = 0;
    virtual void RegisterCallbackToAchievementCompletion(const std::string& achievementIdentifier,
                                                         AchievementCallbackPtr callback) = 0;
    virtual void UnregisterCallbackToAchievementCompletion(
        const std::string& achievementIdentifier, const AchievementCallbackPtr& callback) = 0;
};

// One achievement; reused through a pool across loads.
class Achievement {
public:
    const std::string& Identifier() const { return identifier_; }
    bool IsCompleted() const { return isCompleted_; }
    float Progress() const { return progress_; }
    float ProgressToReach() const { return progressToReach_; }
    bool IsDirty() const { return isDirty_; }
    void IsDirty(bool dirty) { isDirty_ = dirty; }

    void UpdateObject(const std::string& achievementIdentifier, float numberToReach,
                      std::vector<int32_t> statisticsToUse,
                      const ICachedStatisticRetriever* statisticRetriever);
    // Progress is the sum of the first two statistics. The sum is taken in 64 bits: two
    // unknown statistics (each the smallest int32) must not wrap round to a progress of 0.
    void UpdateAchievement();
    bool HasBeenCompletedNow();
    void ForceCompletion() { isCompleted_ = true; }

private:
    std::string identifier_;
    bool isCompleted_ = false;
    float progress_ = 0.0f;
    float progressToReach_ = 0.0f;
    bool isDirty_ = false;
    std::vector<int32_t> _statisticsWanted;
    std::vector<int32_t> _statisticsValues;
    const ICachedStatisticRetriever* _statisticRetriever = nullptr;
};

// When progress reports go out: at once while they succeed; after a failed round the wait
// doubles (2, 4 ... 2048 s), and once it reaches 3600 s nothing is reported again.
class ReportProgressFailureSecurity {
public:
    static constexpr float INITIAL_TIME_BEFORE_RECHECK = 1.0f;
    static constexpr float MAXIMUM_CHECK_TIME = 3600.0f;

    void UpdateWaitTime(float unscaledDeltaTime);
    bool IsWaitTimeOver() const;
    void AchievementHasSucceedToReportProgress(bool success, uint32_t versionNumber);
    uint32_t CurrentVersionNumber() const { return _currentReportVersionNumber; }
    void ResetSecurity();

    float TotalTimeBeforeReporting() const { return _totalTimeBeforeReportingAgainSocialUpdate; }
    uint32_t CurrentTryNumber() const { return _currentTryNumber; }

private:
    bool _isOneAchievementHasSucceedToReportProgress = false;
    float _totalTimeBeforeReportingAgainSocialUpdate = 1.0f;
    float _timeWaitedForSocialUpdate = 1.0f;
    uint32_t _reportedFailVersionNumber = 0;
    uint32_t _currentReportVersionNumber = 1;
    uint32_t _currentTryNumber = 0;
};

// Turns statistics into achievement progress every frame and reports changed progress to the
// social service in percent.
class AchievementUpdaterSystem : public ASystem,
                                 public IAchievementUpdaterSystem,
                                 public ICachedStatisticRetriever {
public:
    // unscaledDelta: the frame's unscaled time in seconds (the engine's by default).
    AchievementUpdaterSystem(std::shared_ptr<IStatisticReader> statisticReader,
                             std::shared_ptr<ISocialAchievement> socialPlatform,
                             std::function<float()> unscaledDelta = nullptr);

    bool Exists(const std::string& achievementIdentifier) const override;
    void AddAchievement(const AchievementSkeleton& achievement) override;
    void LoadAchievements(const std::vector<AchievementSkeleton>& achievements) override;
    void LoadSocialAchievementProgress() override;
    float GetAchievementProgress(const std::string& achievementId) const override;
    bool IsAchievementCompleted(const std::string& achievementIdentifier) const override;
    void UpdateAchievements() override;
    float GetAchievementMaxProgress(const std::string& achievementId) const override;
    void RegisterCallbackToAchievementCompletion(const std::string& achievementIdentifier,
                                                 AchievementCallbackPtr callback) override;
    void UnregisterCallbackToAchievementCompletion(const std::string& achievementIdentifier,
                                                   const AchievementCallbackPtr& callback) override;

    int32_t GetStatisticValue(int32_t statisticIdentifier) const override;

    const std::vector<StatisticForAchievement>& StatisticsNeeded() const {
        return _statisticsNeeded;
    }
    const ReportProgressFailureSecurity& ReportSecurity() const { return *_reportFailSecurity; }

private:
    int Find(const std::string& identifier) const;
    const Achievement& Require(const std::string& id, const char* paramName) const;
    // The callback list of that achievement; an argument error for an unknown one.
    std::vector<AchievementCallbackPtr>& CallbacksOf(const std::string& achievementIdentifier);

    std::shared_ptr<IStatisticReader> _statisticReader;
    std::vector<std::shared_ptr<Achievement>> _achievements;
    std::vector<StatisticForAchievement> _statisticsNeeded;
    std::vector<std::vector<AchievementCallbackPtr>> _achievementCompletionCallbacks;
    std::shared_ptr<ISocialAchievement> _socialPlatform;
    // Shared with the report callbacks, which may come after the service is gone.
    std::shared_ptr<ReportProgressFailureSecurity> _reportFailSecurity;
    quenor::utils::SimplePool<Achievement> _achievementPool;
    std::function<float()> unscaledDelta_;
    // Lets a late answer of the social service see that this service is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quenor::system::achievement
