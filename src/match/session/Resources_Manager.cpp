#include "match/session/Resources_Manager.h"

#include <algorithm>

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"

engine::Ref<Resources_Manager> Resources_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Resources_Manager::instance",
                            [] { Resources_Manager::instance.reset(); });
    return true;
}();
}  // namespace

void Resources_Manager::Awake() {
    instance = this;
}

void Resources_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

int32_t Resources_Manager::GetResourceCounter(int32_t type) const {
    const auto found = counters_.find(type);
    return found == counters_.end() ? 0 : found->second;
}

void Resources_Manager::AddGoldValue(int32_t amount) {
    counters_[GameConstants::RESOURCE_GOLD] += amount;
}

void Resources_Manager::RemoveGold(int32_t amount) {
    int32_t& gold = counters_[GameConstants::RESOURCE_GOLD];
    gold = std::max(0, gold - amount);
}

void Resources_Manager::Register() {
    engine::ComponentRegistry::Register<Resources_Manager>("Resources_Manager");
}
