#include "match/items/GamePlayEntity_Manager.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"

engine::Ref<GamePlayEntity_Manager> GamePlayEntity_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GamePlayEntity_Manager::instance",
                            [] { GamePlayEntity_Manager::instance.reset(); });
    return true;
}();
}  // namespace

void GamePlayEntity_Manager::Awake() {
    instance = this;
}

void GamePlayEntity_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void GamePlayEntity_Manager::Register() {
    engine::ComponentRegistry::Register<GamePlayEntity_Manager>("GamePlayEntity_Manager");
}
