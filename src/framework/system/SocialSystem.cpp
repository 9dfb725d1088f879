/*
 * Passes social requests to a platform service and brings its answers back through callbacks.
 * SocialSystem adds the sign-in check for reports and logs the outcome of authentication, while
 * the unavailable platform answers at once with failure or an empty list, so a waiting caller
 * still gets its answer.
 */
#include "framework/system/SocialSystem.h"

#include "core/Log.h"

namespace quenor::system {

namespace {
constexpr const char* kLog = "framework";
}

void UnavailableSocialPlatform::Authenticate(std::function<void(bool success)> done) {
    core::Log::Info(kLog, kNotAvailable);
    if (done) {
        done(false);
    }
}

void UnavailableSocialPlatform::LoadAchievements(
    std::function<void(const std::vector<SocialAchievement>&)> done) {
    if (done) {
        done({});
    }
}

void UnavailableSocialPlatform::ReportProgress(const std::string& /*achievementId*/,
                                               double /*progress*/,
                                               std::function<void(bool success)> done) {
    if (done) {
        done(false);
    }
}

void UnavailableSocialPlatform::ShowAchievementsUI() {
    core::Log::Info(kLog, kNotAvailable);
}

// A null platform is replaced here, so platform_ is set from the start and the methods below use
// it without a test.
SocialSystem::SocialSystem(std::shared_ptr<ISocialPlatform> platform)
    : platform_(platform ? std::move(platform) : std::make_shared<UnavailableSocialPlatform>()) {}

void SocialSystem::Authenticate() {
    platform_->Authenticate([](bool success) {
        if (success) {
            core::Log::Info(kLog, "Authenticated to the social plateform");
        } else {
            core::Log::Error(kLog, "Not authenticated to the social platform!");
        }
    });
}

void SocialSystem::AsyncLoadSocialAchievements(LoadAchievementsCallback callback) {
    // The lambda holds its own reference to the translator. A second request replaces
    // _achievementTranslator, yet the answer to the first still reaches its own callback.
    auto translator = std::make_shared<SocialAchievementTranslator>(std::move(callback));
    _achievementTranslator = translator;
    platform_->LoadAchievements(
        [translator](const std::vector<SocialAchievement>& list) { translator->Translate(list); });
}

void SocialSystem::SocialAchievementTranslator::Translate(
    const std::vector<SocialAchievement>& achievements) const {
    if (_callback) {
        _callback(achievements);
    }
}

void SocialSystem::ReportProgress(const std::string& achievementId, double progress,
                                  ReportCallback callback) {
    // Without sign-in the platform is not asked and the callback gets false before this call
    // returns, so callers must be ready for an answer inside their own call.
    if (!platform_->IsAuthenticated()) {
        if (callback) {
            callback(false);
        }
        return;
    }
    platform_->ReportProgress(achievementId, progress, std::move(callback));
}

void SocialSystem::ShowAchievementsUI() {
    platform_->ShowAchievementsUI();
}

}  // namespace quenor::system
