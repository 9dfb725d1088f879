#include "match/session/Analytics_Manager.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<Analytics_Manager> Analytics_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Analytics_Manager::instance",
                            [] { Analytics_Manager::instance.reset(); });
    return true;
}();
}  // namespace

void Analytics_Manager::Awake() {
    instance = this;
    IsActivated = false;
}

void Analytics_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void Analytics_Manager::AddResource(const std::string& key, int32_t value) {
    if (Analytics_Manager* analytics = instance.get()) {
        analytics->SetAnalyticsGameResources(key, value);
    }
}

void Analytics_Manager::SetAnalyticsGameResources(const std::string& key, int32_t value) {
    (void)key;
    (void)value;
}

void Analytics_Manager::sendEndGame(GameConstants::PLAYER_ID winner) {
    (void)winner;
}

void Analytics_Manager::Register() {
    engine::ComponentRegistry::Register<Analytics_Manager>("Analytics_Manager");
}
