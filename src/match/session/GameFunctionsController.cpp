/*
 * Keeps one live controller behind the static instance and lets callers read and flip its
 * switches. Awake claims the instance and OnDestroy gives it up again. The camp methods go through
 * JungleSwitch, which maps a camp number to the field holding its flag, so a new camp needs a case
 * there.
 */
#include "match/session/GameFunctionsController.h"

#include "core/Statics.h"
#include "engine/Object.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/session/SessionHudHost.h"

engine::Ref<GameFunctionsController> GameFunctionsController::instance;

namespace {
// The constant exists to run the lambda during static initialisation.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GameFunctionsController::instance",
                            [] { GameFunctionsController::instance.reset(); });
    return true;
}();
}  // namespace

void GameFunctionsController::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
}

void GameFunctionsController::OnDestroy() {
    // A duplicate that Awake removed may come through here too; the test keeps it from clearing
    // the first controller's claim.
    if (instance == this) {
        instance.reset();
    }
}

void GameFunctionsController::SetArrowHidden(bool hidden) {
    // Stored before the HUD is looked up, so IsArrowHidden is right even with no HUD.
    arrowHidden = hidden;
    if (SessionHudHost* hud = SessionHudHost::Required("GameFunctionsController::SetArrowHidden")) {
        hud->ShowAimingArrow(!hidden);
    }
}

bool* GameFunctionsController::JungleSwitch(int32_t jungleType) {
    switch (jungleType) {
        case JUNGLE_B_A:
            return &jungleBAEnabled;
        case JUNGLE_B_B:
            return &jungleBBEnabled;
        case JUNGLE_B_C:
            return &jungleBCEnabled;
        case JUNGLE_R_A:
            return &jungleRAEnabled;
        case JUNGLE_R_B:
            return &jungleRBEnabled;
        case JUNGLE_R_C:
            return &jungleRCEnabled;
        default:
            return nullptr;
    }
}

bool GameFunctionsController::IsJungleActive(int32_t jungleType) const {
    const bool* found = const_cast<GameFunctionsController*>(this)->JungleSwitch(jungleType);
    return found == nullptr || *found;
}

void GameFunctionsController::SetJungleActive(int32_t jungleType, bool active) {
    if (bool* found = JungleSwitch(jungleType)) {
        *found = active;
    }
}

void GameFunctionsController::SetJunglesActives(bool active) {
    // Relies on the camp values running from 0 to kJungleCount - 1 without gaps.
    for (int32_t i = 0; i < kJungleCount; ++i) {
        SetJungleActive(i, active);
    }
}

void GameFunctionsController::Register() {
    engine::ComponentRegistry::Register<GameFunctionsController>("GameFunctionsController");
}
