/*
 * Tracks achievements whose progress is the sum of their first two statistics, runs callbacks on
 * completion and reports changed progress to a social platform. LoadAchievements builds the list;
 * each call of UpdateAchievements then reads the needed statistics, lets the achievements fetch
 * them back through GetStatisticValue, and sends the dirty ones. Achievements refer to statistics
 * by position in _statisticsNeeded, so a load rebuilds both lists together.
 * ReportProgressFailureSecurity lengthens the wait between reports after failures. Answers may
 * arrive late, so their callbacks check that the objects they concern still exist and still mean
 * the same achievement.
 */
#include "framework/system/AchievementUpdaterSystem.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "framework/system/SystemErrors.h"

namespace quenor::system::achievement {

namespace {
constexpr const char* kLog = "framework";
}

// Gives all listed achievements the same statistics and target, overwriting values set on one of
// them alone. Null entries are skipped.
void AchievementConfigurationHelper::SetStatisticsToAllAchievements() {
    for (const auto& achievement : _achievements) {
        if (achievement) {
            achievement->StatisticsToUse = _statisticsToPutInAchievements;
            achievement->ValueToReach = _maxValueForAchievement;
        }
    }
}

// --- Achievement ---

void Achievement::UpdateObject(const std::string& achievementIdentifier, float numberToReach,
                               std::vector<int32_t> statisticsToUse,
                               const ICachedStatisticRetriever* statisticRetriever) {
    // Objects come from a pool, so each field has to be set again here; a leftover isCompleted_
    // would keep the next achievement from ever completing.
    identifier_ = achievementIdentifier;
    isCompleted_ = false;
    progress_ = 0.0f;
    progressToReach_ = numberToReach;
    // Sized before the move on the next line, which may leave statisticsToUse empty.
    // UpdateAchievement relies on both vectors having the same length.
    _statisticsValues.assign(statisticsToUse.size(), 0);
    _statisticsWanted = std::move(statisticsToUse);
    // A plain pointer that is not owned: the retriever must outlive its use by this object.
    _statisticRetriever = statisticRetriever;
    isDirty_ = false;
}

void Achievement::UpdateAchievement() {
    for (size_t i = 0; i < _statisticsWanted.size(); ++i) {
        _statisticsValues[i] =
            _statisticRetriever ? _statisticRetriever->GetStatisticValue(_statisticsWanted[i]) : 0;
    }
    // With fewer than two statistics the missing ones count as 0.
    int64_t sum = 0;
    // Only the first two values count: 3, 4 and 5 give 7. The 64-bit sum cannot overflow with two
    // 32-bit values.
    for (size_t i = 0; i < _statisticsValues.size() && i < 2; ++i) {
        sum += _statisticsValues[i];
    }
    const float progress = static_cast<float>(sum);
    // A negative sum is stored as progress but does not mark the achievement for reporting. The
    // flag is only ever raised here, so progress that was not yet reported stays dirty. The
    // comparison is between floats, so above 16777216 a step of 1 can go unnoticed.
    if (progress != progress_ && sum >= 0) {
        isDirty_ = true;
    }
    progress_ = progress;
}

bool Achievement::HasBeenCompletedNow() {
    // Returns true once, on the update that reaches the target. The completed state stays even if
    // the progress falls again, until UpdateObject resets it. A target of 0 completes on the first
    // update, unless the progress is negative.
    if (!isCompleted_ && progress_ >= progressToReach_) {
        isCompleted_ = true;
        return true;
    }
    return false;
}

// --- ReportProgressFailureSecurity ---

void ReportProgressFailureSecurity::UpdateWaitTime(float unscaledDeltaTime) {
    _timeWaitedForSocialUpdate += unscaledDeltaTime;
    if (_isOneAchievementHasSucceedToReportProgress) {
        // After a success the wait falls back to its initial length at once, however often it was
        // doubled before.
        _currentTryNumber = 0;
        _totalTimeBeforeReportingAgainSocialUpdate = INITIAL_TIME_BEFORE_RECHECK;
    } else if (_reportedFailVersionNumber == _currentReportVersionNumber) {
        ++_currentReportVersionNumber;
        _timeWaitedForSocialUpdate = 0.0f;
        ++_currentTryNumber;
        _totalTimeBeforeReportingAgainSocialUpdate *= 2.0f;
    }
}

bool ReportProgressFailureSecurity::IsWaitTimeOver() const {
    // Both comparisons are strict. The wait doubles with each failed batch, for example 30, 60,
    // 120, and once it reaches MAXIMUM_CHECK_TIME this stays false until a success or
    // ResetSecurity shortens it.
    return _totalTimeBeforeReportingAgainSocialUpdate < MAXIMUM_CHECK_TIME &&
           _totalTimeBeforeReportingAgainSocialUpdate < _timeWaitedForSocialUpdate;
}

void ReportProgressFailureSecurity::AchievementHasSucceedToReportProgress(bool success,
                                                                          uint32_t versionNumber) {
    // Holds the outcome of the latest answer only; the effect on the wait comes with the next
    // UpdateWaitTime.
    _isOneAchievementHasSucceedToReportProgress = success;
    if (!success) {
        core::Log::Error(kLog, core::Format("Fail to report progress for an achievement. Version "
                                            "number for reporting vs current version number : "
                                            "'{0} vs '{1}",
                                            versionNumber, _currentReportVersionNumber));
        _reportedFailVersionNumber = versionNumber;
    }
}

void ReportProgressFailureSecurity::ResetSecurity() {
    *this = ReportProgressFailureSecurity();
}

// --- AchievementUpdaterSystem ---

AchievementUpdaterSystem::AchievementUpdaterSystem(
    std::shared_ptr<IStatisticReader> statisticReader,
    std::shared_ptr<ISocialAchievement> socialPlatform, std::function<float()> unscaledDelta)
    : _statisticReader(std::move(statisticReader)),
      _socialPlatform(std::move(socialPlatform)),
      _reportFailSecurity(std::make_shared<ReportProgressFailureSecurity>()),
      unscaledDelta_(unscaledDelta ? std::move(unscaledDelta)
                                   : std::function<float()>(&engine::Time::unscaledDeltaTime)) {
    // UpdateAchievements does nothing in this state. LoadAchievements makes the system READY;
    // AddAchievement alone does not.
    _currentState = SystemState::INITIALIZING;
}

int AchievementUpdaterSystem::Find(const std::string& identifier) const {
    for (size_t i = 0; i < _achievements.size(); ++i) {
        if (_achievements[i]->Identifier() == identifier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Turns an unknown identifier into an ArgumentError that names the caller's parameter. The
// progress getters use it, whereas IsAchievementCompleted answers false for an unknown identifier.
const Achievement& AchievementUpdaterSystem::Require(const std::string& id,
                                                     const char* paramName) const {
    const int at = Find(id);
    if (at < 0) {
        throw ArgumentError(paramName,
                            "Cannot retrieve the achievement referenced by "
                            "achievementId, it hasn't been added to the system");
    }
    return *_achievements[static_cast<size_t>(at)];
}

bool AchievementUpdaterSystem::Exists(const std::string& achievementIdentifier) const {
    return Find(achievementIdentifier) >= 0;
}

void AchievementUpdaterSystem::AddAchievement(const AchievementSkeleton& achievement) {
    // Checked before anything changes, so a refused achievement adds no statistics and no
    // references.
    if (Exists(achievement.AchievementIdentifier)) {
        throw ArgumentError("achievement", "You cannot add twice the same achievement : " +
                                               achievement.AchievementIdentifier);
    }
    // Translates statistic identifiers into positions in _statisticsNeeded, adding those not yet
    // present. If the list holds only 7, an achievement on 40 and 7 appends 40 and gets the
    // positions 1 and 0. A statistic named twice gets its position twice and so counts double in
    // the sum.
    std::vector<int32_t> positions;
    positions.reserve(achievement.StatisticsIdentifiers.size());
    for (const int32_t statistic : achievement.StatisticsIdentifiers) {
        int at = -1;
        for (int i = static_cast<int>(_statisticsNeeded.size()) - 1; i >= 0; --i) {
            if (_statisticsNeeded[static_cast<size_t>(i)].Identifier == statistic) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            _statisticsNeeded.push_back({statistic, 0, 0});
            at = static_cast<int>(_statisticsNeeded.size()) - 1;
        }
        ++_statisticsNeeded[static_cast<size_t>(at)].NumberOfReferences;
        positions.push_back(at);
    }
    std::shared_ptr<Achievement> item = _achievementPool.Get();
    // The system passes itself as the retriever, which is why the achievement is given positions
    // and not identifiers.
    item->UpdateObject(achievement.AchievementIdentifier, achievement.ProgressToReach,
                       std::move(positions), this);
    _achievements.push_back(std::move(item));
    _achievementCompletionCallbacks.emplace_back();
}

void AchievementUpdaterSystem::LoadAchievements(
    const std::vector<AchievementSkeleton>& achievements) {
    _currentState = SystemState::INITIALIZING;
    std::vector<std::string> duplicates;
    // Collects each repeated identifier once, walking from the end: a, b, a, b is reported as "b,
    // a".
    for (int i = static_cast<int>(achievements.size()) - 1; i >= 0; --i) {
        for (size_t j = static_cast<size_t>(i) + 1; j < achievements.size(); ++j) {
            const std::string& id = achievements[static_cast<size_t>(i)].AchievementIdentifier;
            if (id == achievements[j].AchievementIdentifier &&
                std::find(duplicates.begin(), duplicates.end(), id) == duplicates.end()) {
                duplicates.push_back(id);
            }
        }
    }
    // Thrown before the lists are touched, so the earlier achievements remain. The state is
    // already INITIALIZING, though, so updates pause until a load succeeds.
    if (!duplicates.empty()) {
        std::string text = "You cannot add twice the same achievements : ";
        for (size_t i = 0; i < duplicates.size(); ++i) {
            text += (i ? ", " : "") + duplicates[i];
        }
        throw ArgumentError("achievements", text + ".");
    }
    // Positions held by the old achievements lose their meaning here, so those achievements go
    // back to the pool and new positions are built below.
    _statisticsNeeded.clear();
    for (auto it = _achievements.rbegin(); it != _achievements.rend(); ++it) {
        _achievementPool.Pool(*it);
    }
    _achievements.clear();
    for (const AchievementSkeleton& achievement : achievements) {
        AddAchievement(achievement);
    }
    _currentState = SystemState::READY;
}

void AchievementUpdaterSystem::LoadSocialAchievementProgress() {
    // The answer may come after a reload: look each identifier up again when it arrives.
    std::weak_ptr<bool> alive = alive_;
    _socialPlatform->AsyncLoadSocialAchievements(
        [this, alive](const std::vector<SocialAchievement>& list) {
            // The lambda holds a plain this, so the token has to be tested before any member is
            // used; it expires with the system's own alive_.
            if (alive.expired()) {
                return;
            }
            for (const SocialAchievement& social : list) {
                const int at = Find(social.AchievementId);
                if (at < 0) {
                    core::Log::Error(kLog, core::Format("No achievement with the id \"{0}\"",
                                                        social.AchievementId));
                } else if (social.IsCompleted) {
                    _achievements[static_cast<size_t>(at)]->ForceCompletion();
                }
            }
        });
}

float AchievementUpdaterSystem::GetAchievementProgress(const std::string& achievementId) const {
    return Require(achievementId, "achievementId").Progress();
}

float AchievementUpdaterSystem::GetAchievementMaxProgress(const std::string& achievementId) const {
    return Require(achievementId, "achievementId").ProgressToReach();
}

bool AchievementUpdaterSystem::IsAchievementCompleted(
    const std::string& achievementIdentifier) const {
    const int at = Find(achievementIdentifier);
    return at >= 0 && _achievements[static_cast<size_t>(at)]->IsCompleted();
}

std::vector<AchievementCallbackPtr>& AchievementUpdaterSystem::CallbacksOf(
    const std::string& achievementIdentifier) {
    const int at = Find(achievementIdentifier);
    if (at < 0) {
        throw ArgumentError("achievementIdentifier",
                            "The achievementIdentifier referenced an unknown achievement. It "
                            "certainly hasn't been registered into the system : " +
                                achievementIdentifier);
    }
    return _achievementCompletionCallbacks[static_cast<size_t>(at)];
}

// The same callback registered twice is called twice, and each unregistration removes one entry.
// An unknown achievement throws in both methods, but unregistering an unknown callback does
// nothing.
void AchievementUpdaterSystem::RegisterCallbackToAchievementCompletion(
    const std::string& achievementIdentifier, AchievementCallbackPtr callback) {
    CallbacksOf(achievementIdentifier).push_back(std::move(callback));
}

void AchievementUpdaterSystem::UnregisterCallbackToAchievementCompletion(
    const std::string& achievementIdentifier, const AchievementCallbackPtr& callback) {
    auto& list = CallbacksOf(achievementIdentifier);
    const auto found = std::find(list.begin(), list.end(), callback);
    if (found != list.end()) {
        list.erase(found);
    }
}

// Despite the parameter name, this takes a position in _statisticsNeeded, as handed out by
// AddAchievement. A position out of range gives kUnknownValue.
int32_t AchievementUpdaterSystem::GetStatisticValue(int32_t statisticIdentifier) const {
    if (statisticIdentifier < 0 ||
        static_cast<size_t>(statisticIdentifier) >= _statisticsNeeded.size()) {
        return StatisticSystem::kUnknownValue;
    }
    return _statisticsNeeded[static_cast<size_t>(statisticIdentifier)].Value;
}

void AchievementUpdaterSystem::UpdateAchievements() {
    if (_currentState != SystemState::READY) {
        return;
    }
    // Has to come before the achievements are updated, since they read these stored values. A
    // statistic shared by several achievements is read once per update.
    for (StatisticForAchievement& statistic : _statisticsNeeded) {
        statistic.Value = _statisticReader->ReadStatistic(statistic.Identifier);
    }
    _reportFailSecurity->UpdateWaitTime(unscaledDelta_());
    bool anyDirty = false;
    for (size_t i = 0; i < _achievements.size(); ++i) {
        Achievement& achievement = *_achievements[i];
        achievement.UpdateAchievement();
        // Includes achievements still dirty from earlier updates, so progress whose report failed
        // or was held back is tried again.
        anyDirty = anyDirty || achievement.IsDirty();
        if (achievement.HasBeenCompletedNow()) {
            // Over a copy: a callback may unregister itself.
            const std::vector<AchievementCallbackPtr> callbacks =
                _achievementCompletionCallbacks[i];
            for (const AchievementCallbackPtr& callback : callbacks) {
                if (callback) {
                    callback->Call();
                }
            }
        }
    }
    // Only reporting is held back by the wait; progress and completion callbacks above run on
    // every update.
    if (!anyDirty || !_reportFailSecurity->IsWaitTimeOver()) {
        return;
    }
    // Copying the list keeps the loop valid if ReportProgress answers at once and that leads to a
    // reload.
    const std::vector<std::shared_ptr<Achievement>> reported = _achievements;
    for (const std::shared_ptr<Achievement>& achievement : reported) {
        if (!achievement->IsDirty()) {
            continue;
        }
        const uint32_t version = _reportFailSecurity->CurrentVersionNumber();
        // Progress 30 of 120 is sent as 25. Nothing caps the value, so 150 of 120 is sent as 125.
        const float percent = achievement->Progress() * 100.0f / achievement->ProgressToReach();
        std::weak_ptr<ReportProgressFailureSecurity> security = _reportFailSecurity;
        const std::string identifier = achievement->Identifier();
        _socialPlatform->ReportProgress(identifier, static_cast<double>(percent),
                                        [achievement, identifier, security, version](bool success) {
                                            // A pooled object reused by a later load must not take
                                            // this answer.
                                            if (achievement->Identifier() == identifier) {
                                                // A success clears the flag; a failure keeps it set
                                                // for the next report.
                                                achievement->IsDirty(!success);
                                            }
                                            // The weak reference lets an answer that arrives after
                                            // the system is gone pass without effect on the wait.
                                            if (auto held = security.lock()) {
                                                held->AchievementHasSucceedToReportProgress(
                                                    success, version);
                                            }
                                        });
    }
}

}  // namespace quenor::system::achievement
