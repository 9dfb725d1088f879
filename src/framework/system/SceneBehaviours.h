#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/system/SystemLauncher.h"

namespace quenor::system {

// The scene behaviours over the launcher's services. A service the launcher does not have
// leaves the behaviour idle instead of failing at its first use.

// Counts button presses into a statistic and shows its value.
class StatisticIncrementor : public engine::Behaviour {
public:
    StatisticConfiguration _statisticToIncrement;
    engine::Ref<SystemLauncherWrapper> _launcher;
    engine::Ref<engine::Text> _textPrintingNumberOfTouch;

    void Start() override;
    void Update() override;
    void OnClick();

private:
    std::shared_ptr<IStatisticUpdater> _updater;
    std::shared_ptr<IStatisticReader> _reader;
    int32_t _statisticIdentifier = 0;
};

class AuthenticateOnClick : public engine::Behaviour {
public:
    engine::Ref<SystemLauncherWrapper> _launcher;

    void Start() override;
    void OnClick();

private:
    std::shared_ptr<ISocialAchievement> _socialAchievement;
};

// Shows an achievement's progress.
class AchievementProgressGetter : public engine::Behaviour {
public:
    achievement::AchievementConfiguration _achievement;
    engine::Ref<SystemLauncherWrapper> _launcher;
    engine::Ref<engine::Text> _textPrintingNumberOfTouch;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<achievement::IAchievementUpdaterSystem> _updater;
};

class AchievementsShowerOnClick : public engine::Behaviour {
public:
    engine::Ref<SystemLauncherWrapper> _launcher;

    void Start() override;
    void OnClick();

private:
    std::shared_ptr<ISocialAchievement> _socialAchievement;
};

}  // namespace quenor::system
