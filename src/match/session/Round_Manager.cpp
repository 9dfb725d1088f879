#include "match/session/Round_Manager.h"

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/session/MatchEvents.h"
#include "match/sync/Network_Synchronizator.h"
#include "platform/socket/wire/SocketObject.h"

engine::Ref<Round_Manager> Round_Manager::instance;

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("Round_Manager::instance", [] { Round_Manager::instance.reset(); });
    return true;
}();

bool SamplerActive() {
    const Network_Synchronizator* sync = Network_Synchronizator::Instance();
    return sync != nullptr && sync->isSamplerActive;
}
}  // namespace

void Round_Manager::Awake() {
    instance = this;
}

void Round_Manager::OnDestroy() {
    if (instance == this) {
        instance.reset();
    }
}

void Round_Manager::Update() {
    PlayerControl* control = PlayerControl::Instance();
    if (control != nullptr && TimerTurn <= 0.0f && !control->isEndTurnRequested) {
        control->CheckAllHeroesInactive("Round_Manager - Update", false);
    }
}

void Round_Manager::Btn_EndTurn() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->isEndTurnRequested) {
        return;
    }
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot("AudioS Skip");
    }
    if (player_turn == control->player_owner_AI() && !SamplerActive() &&
        control->areAllSpellFinished && isPlaying) {
        EndTurn();
    }
}

void Round_Manager::Forced_EndTurn() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || control->isEndTurnRequested) {
        return;
    }
    EndTurn();
}

void Round_Manager::EndTurn() {
    PlayerControl* control = PlayerControl::Instance();
    control->isEndTurnRequested = true;
    control->CancelRecall();
    control->DeselectHero(true, true, true);
    control->EndTurnReinit(TimerTurn);
    isPlaying = false;
    OnEndTurnAccepted.Invoke();
}

void Round_Manager::OnSwitchTurn(PLAYER_ID playerTurn, float timeBonus, int32_t nbLvlUp,
                                 int32_t opponentGolds) {
    (void)opponentGolds;
    ++roundCounter;
    player_turn = playerTurn;
    isStarted = true;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, roundCounter);
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, roundCounter);
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    const int32_t orientation = playerTurn == PLAYER_ID::PLAYER_2 ? -1 : 1;
    if (control->IsPlayerTurn()) {
        control->OnSwitchTurn(timeBonus, nbLvlUp, orientation);
    } else {
        control->OnSwitchTurnOther(timeBonus, nbLvlUp, orientation);
    }
}

void Round_Manager::OnChangeRound() {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // In a game against the computer this device also opens the computer's turn.
    if (control->IsPlayerTurn() || player_turn == control->player_owner_AI()) {
        control->OnChangeRound();
    } else {
        control->OnChangeRoundOther();
    }
}

void Round_Manager::OnLaunchRound() {
    isPlaying = true;
    Messenger::Broadcast(MatchEvents::ON_END_SWITCH_TURN, roundCounter);
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    if (control->IsPlayerTurn()) {
        if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
            platform::SocketObject start;
            start.PutUtfString("turn_param", GameConstants::RQ_START_OPPONENT_TIMER);
            sync->SendMove(start);
        }
        control->OnStartRound();
    } else {
        control->OnStartRoundOther();
    }
}

void Round_Manager::SetMapColor() {
    const PlayerControl* control = PlayerControl::Instance();
    const bool red = control == nullptr || control->player_owner == PLAYER_ID::PLAYER_1;
    if (engine::GameObject* background = mapBackgroundRed.get()) {
        background->SetActive(red);
    }
    if (engine::GameObject* background = mapBackgroundBlue.get()) {
        background->SetActive(!red);
    }
}

void Round_Manager::Register() {
    engine::ComponentRegistry::Register<Round_Manager>("Round_Manager")
        .Member("player_turn", &Round_Manager::player_turn)
        .Member("TimerTurn", &Round_Manager::TimerTurn)
        .Member("mapBackgroundRed", &Round_Manager::mapBackgroundRed)
        .Member("mapBackgroundBlue", &Round_Manager::mapBackgroundBlue);
}
