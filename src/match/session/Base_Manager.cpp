#include "match/session/Base_Manager.h"

#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"

engine::Ref<Base_Manager> Base_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Base_Manager::instance", [] { Base_Manager::instance.reset(); });
    return true;
}();
}  // namespace

void Base_Manager::Awake() {
    instance = this;
}

void Base_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void Base_Manager::EndGame(GameConstants::PLAYER_ID winner, bool opponentLeave,
                           bool opponentSurrender, bool directEndGame, bool draw) {
    (void)winner;
    (void)opponentLeave;
    (void)opponentSurrender;
    (void)directEndGame;
    (void)draw;
    if (gameIsEnd) {
        return;
    }
    gameIsEnd = true;
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->HideCurrentSpellQTE();
    }
}

void Base_Manager::Register() {
    engine::ComponentRegistry::Register<Base_Manager>("Base_Manager")
        .Member("goPlayer1_Base", &Base_Manager::goPlayer1_Base)
        .Member("goPlayer2_Base", &Base_Manager::goPlayer2_Base);
}
