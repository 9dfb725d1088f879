#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenor::system {

struct SocialAchievement {
    std::string AchievementId;
    bool IsCompleted = false;
};

using ReportCallback = std::function<void(bool success)>;
using LoadAchievementsCallback = std::function<void(const std::vector<SocialAchievement>&)>;

class ISocialAchievement {
public:
    virtual ~ISocialAchievement() = default;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                ReportCallback callback) = 0;
    virtual void AsyncLoadSocialAchievements(LoadAchievementsCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void Authenticate() = 0;
};

// The platform's social and achievement service, as the social layer needs it. Answers come
// later on the main thread through the callbacks.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void LoadAchievements(
        std::function<void(const std::vector<SocialAchievement>&)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool success)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
};

// This machine has no social service: sign-in fails, the list is empty, reports fail and the
// achievement screen only says so.
class UnavailableSocialPlatform : public ISocialPlatform {
public:
    static constexpr const char* kNotAvailable = "social service: not available";

    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return false; }
    void LoadAchievements(std::function<void(const std::vector<SocialAchievement>&)> done) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool success)> done) override;
    void ShowAchievementsUI() override;
};

// The social layer over the platform's service.
class SocialSystem : public ISocialAchievement {
public:
    // Without a platform the stand-in that says "not available" serves.
    explicit SocialSystem(std::shared_ptr<ISocialPlatform> platform = nullptr);

    void ReportProgress(const std::string& achievementId, double progress,
                        ReportCallback callback) override;
    void AsyncLoadSocialAchievements(LoadAchievementsCallback callback) override;
    void ShowAchievementsUI() override;
    void Authenticate() override;

    // Holds the callback of the last load request only.
    class SocialAchievementTranslator {
    public:
        explicit SocialAchievementTranslator(LoadAchievementsCallback callback)
            : _callback(std::move(callback)) {}
        void Translate(const std::vector<SocialAchievement>& achievements) const;

    private:
        LoadAchievementsCallback _callback;
    };

private:
    std::shared_ptr<ISocialPlatform> platform_;
    std::shared_ptr<SocialAchievementTranslator> _achievementTranslator;
};

}  // namespace quenor::system
