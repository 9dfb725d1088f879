#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "framework/system/AchievementUpdaterSystem.h"
#include "framework/system/SocialSystem.h"
#include "framework/system/StatisticSystem.h"

namespace quenor::system {

// Builds the statistic, social and achievement services and hands them out by interface.
class SystemLauncher {
public:
    // platform: the social service under the social layer; none means the "not available"
    // stand-in. unscaledDelta: the achievement service's clock (the engine's by default).
    explicit SystemLauncher(std::shared_ptr<ISocialPlatform> platform = nullptr,
                            std::function<float()> unscaledDelta = nullptr);

    void LaunchSystems(
        const StatisticSystemConfiguration& statisticConfiguration,
        const achievement::AchievementSystemConfiguration& achievementsConfiguration);

    // The service registered for T, or null after logging "Default T".
    template <class T>
    std::shared_ptr<T> RetrieveSystem() const {
        const auto found = _typeToObject.find(std::type_index(typeid(T)));
        if (found == _typeToObject.end()) {
            core::Log::Error("framework", "Default T");
            return nullptr;
        }
        return std::static_pointer_cast<T>(found->second);
    }

    void UpdateSystems();

    void InitializeStatisticSystem(const StatisticSystemConfiguration& configuration);
    void InitializeAchievementSystem(
        const achievement::AchievementSystemConfiguration& achievementsConfiguration);

    size_t RegisteredCount() const { return _typeToObject.size(); }

private:
    template <class T>
    void Register(const std::shared_ptr<T>& service) {
        _typeToObject[std::type_index(typeid(T))] = std::shared_ptr<void>(service);
    }

    std::shared_ptr<ISocialPlatform> platform_;
    std::function<float()> unscaledDelta_;
    std::shared_ptr<StatisticSystem> _statisticSystem;
    std::shared_ptr<achievement::AchievementUpdaterSystem> _achievementUpdater;
    std::shared_ptr<SocialSystem> _socialSystem;
    // Each entry holds the service as the interface it is registered for.
    std::map<std::type_index, std::shared_ptr<void>> _typeToObject;
};

// The scene component that owns a launcher and updates the achievements every frame.
class SystemLauncherWrapper : public engine::Behaviour {
public:
    StatisticSystemConfiguration _statisticSystemConfiguration;
    achievement::AchievementSystemConfiguration _achievementSystemConfiguration;

    template <class T>
    std::shared_ptr<T> RetrieveSystem() const {
        return _launcher ? _launcher->RetrieveSystem<T>() : nullptr;
    }
    SystemLauncher* Launcher() const { return _launcher.get(); }
    // A new launcher over the present configurations (Awake does this once).
    void Launch();

    void Awake() override { Launch(); }
    void Update() override;

private:
    std::unique_ptr<SystemLauncher> _launcher;
};

}  // namespace quenor::system
