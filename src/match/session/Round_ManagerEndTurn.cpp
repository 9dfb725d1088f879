// The end of a turn on the side that plays it: the end request, the delayed switch and the
// switch message that hands the turn over.
#include <cmath>
#include <optional>
#include <string>

#include "app/pools/QGSoundManager.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnHost.h"
#include "match/session/TurnHudHost.h"
#include "match/session/TurnMoveHost.h"
#include "platform/socket/wire/SocketObject.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

bool SamplerActive() {
    const TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager SamplerActive");
    return moves != nullptr && moves->Recording();
}

// The longest the turn's end waits for a running move to close by itself: past the watchdog's
// own bound, after which the move is stopped here as it stands.
float LongestMoveWait() {
    const TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager LongestMoveWait");
    return (moves != nullptr ? moves->LongestMove() : 0.0f) + 1.0f;
}

// The move's watchdog counts from the move's last fresh motion (a hero's return after its
// death arms it again), not from the turn's end: while it still holds the move, the move is
// still to close by itself. The wait follows it up to this bound, for a move armed without end.
float LongestArmedMoveWait() {
    return 4.0f * LongestMoveWait();
}

bool MoveWatched() {
    const TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager MoveWatched");
    return moves != nullptr && moves->Watched();
}

void EndTurnsMove(const char* reason) {
    if (TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager EndTurnsMove")) {
        moves->EndTurnsMove(reason);
    }
}

// A hero on its way back (the respawn checker's half second), whose life it gets at the end.
bool AnyHeroReturning() {
    const TurnHost* turn = TurnHost::Required("Round_Manager AnyHeroReturning");
    return turn != nullptr && turn->HeroesReturning();
}

// The side acting on this device, none without a player control.
std::optional<GameConstants::PLAYER_ID> ActingSide() {
    const TurnHost* turn = TurnHost::Required("Round_Manager ActingSide");
    return turn != nullptr ? turn->ActingSide() : std::nullopt;
}
}  // namespace

void Round_Manager::OnEndTurn() {
    const std::optional<PLAYER_ID> acting = ActingSide();
    if (acting.has_value() && player_turn == *acting) {
        if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::OnEndTurn")) {
            hud->ShowBonusTimerText(Players_UI, false);
        }
    }
}

void Round_Manager::Btn_EndTurn() {
    EndTurn(true);
}

void Round_Manager::OnEndTurnButton() {
    EndTurn(true);
    const TurnHost* turn = TurnHost::Required("Round_Manager::OnEndTurnButton");
    const std::optional<PLAYER_ID> acting = ActingSide();
    endTurnButtonPending_ = acting.has_value() && !turn->EndRequested() && isPlaying &&
                            player_turn == *acting && SamplerActive();
}

void Round_Manager::ResumePendingEndTurn() {
    if (!endTurnButtonPending_ || (isPlaying && SamplerActive())) {
        return;
    }
    endTurnButtonPending_ = false;
    if (isPlaying) {
        EndTurn(true);
    }
}

void Round_Manager::Forced_EndTurn() {
    EndTurn(false);
}

void Round_Manager::EndTurn(bool checkActingSide) {
    // The tutorial hears the end-turn button on the player's turn while time is left.
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
        tutorial != nullptr && player_turn == PLAYER_ID::PLAYER_2 && TimerTurn > 0.0f) {
        tutorial->OnEndTurnButtonClick();
    }
    TurnHost* turn = TurnHost::Required("Round_Manager::EndTurn");
    const std::optional<PLAYER_ID> acting = ActingSide();
    if (!acting.has_value() || turn->EndRequested()) {
        return;
    }
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot("AudioS Skip");
    }
    if (checkActingSide &&
        !(player_turn == *acting && !SamplerActive() && turn->SpellsFinished() && isPlaying)) {
        return;
    }
    if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::EndTurn")) {
        hud->StopNextTurnButtonPulsing(Players_UI);
    }
    turn->MarkEndRequested();
    timerTurnToSend = std::floor(TimerTurn);
    // The gold for the time left is fixed now and credited once the turn has passed, so that
    // neither the frame times nor the transfer's pace change it; the transfer only shows it.
    const int32_t elapsed = static_cast<int32_t>(std::floor(TurnLength() - TimerTurn));
    if (elapsed <= 0 || timerTurnToSend < 0.0f) {
        // No time gold: the switch then hands over no time either, since the other client
        // credits this side the gold of the time it is told of.
        timerTurnToSend = 0.0f;
    }
    pendingTimeGold_ = TimeGold(timerTurnToSend);
    timeGoldSide_ = player_turn;
    turn->CancelRecall();
    OnEndTurn();
    turn->DeselectAll();
    turn->EndTurnReinit(TimerTurn);
    SetTimerColor(true, false);
    OnEndTurnAccepted.Invoke();
    switchTurnAfterDelayRoutine = StartCoroutine(SwitchTurnAfterDelay(time_anim_reset_timer));
    MatchComputerHooks::BotPlayerEndTurnRequested();
}

engine::Routine Round_Manager::SwitchTurnAfterDelay(float _delay) {
    core::Log::Info("match", "switch turn after delay : " + std::to_string(_delay));
    co_await engine::WaitForSeconds(_delay);
    co_await engine::WaitForSeconds(0.5f);
    co_await WaitForRunningMoveEnd();
    const TurnHost* turn = TurnHost::Required("Round_Manager::SwitchTurnAfterDelay");
    if (turn != nullptr && turn->HasStackedForces()) {
        // The knock-back stored this turn is released before the turn passes; the handle
        // follows the release so that a switch or a launch can still stop it.
        EndTurnsMove("Before ProcessingCumuledForces");
        switchTurnAfterDelayRoutine = StartCoroutine(ProcessStackedForcesThenSwitch());
        co_return;
    }
    co_await CloseTurnsLastMove("SwitchTurnAfterDelay");
    SwitchTurn();
    StartCoroutine(ClearSwitchRoutineNextFrame());
}

engine::Routine Round_Manager::ProcessStackedForcesThenSwitch() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (TurnHost* turn = TurnHost::Required("Round_Manager::ProcessStackedForcesThenSwitch")) {
        turn->ReleaseStackedForces();
    }
    for (const TurnHost* turn = TurnHost::Required("Round_Manager::ProcessStackedForcesThenSwitch");
         turn != nullptr && turn->ReleasingStackedForces();
         turn = TurnHost::Required("Round_Manager::ProcessStackedForcesThenSwitch")) {
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(1.0f);
    // A release can set off a move of its own that outlasts the wait (a hero pushed into a
    // tower draws its return fire, which lands a second and a half later).
    co_await WaitForRunningMoveEnd();
    co_await CloseTurnsLastMove("ProcessStackedForcesThenSwitch");
    SwitchTurn();
    StartCoroutine(ClearSwitchRoutineNextFrame());
}

engine::Routine Round_Manager::WaitForRunningMoveEnd() {
    // The turn passes only once the move under way is closed and sent: what lands after the
    // switch (a tower's shot, a death) would be decided outside any record, so this client
    // would keep an outcome the other one never hears of, or hear it a turn late.
    // Cut at a fixed time after the turn's end, a move whose hero died late in it closed with
    // the hero still shrinking: this turn's line showed it dying, while the other client,
    // playing the move's records out, had it back before the switch came.
    for (float waited = 0.0f; SamplerActive() && (waited < LongestMoveWait() || MoveWatched()) &&
                              waited < LongestArmedMoveWait();) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
}

engine::Routine Round_Manager::CloseTurnsLastMove(const char* reason) {
    EndTurnsMove(reason);
    // That stop, or the one that closed the move just before (the switch waited for it),
    // brings back the heroes the resurrection power kept waiting: here over the respawn
    // checker's half second, their life given at its end, while the other client, playing the
    // stop back, has them back at once with their life. The turn passes once they are back, so
    // that both clients' turn lines show them alike, and once the move their return's pushes
    // may have opened is closed and sent.
    const TurnHost* turn = TurnHost::Required("Round_Manager::CloseTurnsLastMove");
    const float returnTime = turn != nullptr ? turn->ReturnTime() : 0.0f;
    for (float waited = 0.0f; AnyHeroReturning() && waited < 2.0f * returnTime;) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    co_await WaitForRunningMoveEnd();
    EndTurnsMove(reason);
}

engine::Routine Round_Manager::ClearSwitchRoutineNextFrame() {
    co_await engine::NextFrame();
    switchTurnAfterDelayRoutine = engine::Coroutine();
}

void Round_Manager::SwitchTurn() {
    if (TurnHost* turn = TurnHost::Required("Round_Manager::SwitchTurn")) {
        turn->HideLastRange();
    }
    if (Base_Manager::IsGameEnded()) {
        return;
    }
    if (switchTurnAfterDelayRoutine.isRunning()) {
        StopCoroutine(switchTurnAfterDelayRoutine);
    }
    switchTurnAfterDelayRoutine = engine::Coroutine();
    if (animTimersAfterDelayRoutine.isRunning()) {
        StopCoroutine(animTimersAfterDelayRoutine);
    }
    animTimersAfterDelayRoutine = engine::Coroutine();
    if (engine::GameObject* container = timerSpriteContainer.get()) {
        if (auto* image = container->GetComponent<engine::Image>()) {
            image->color = core::Color::white();
        }
    }
    if (engine::GameObject* alert = endTurnAlert.get()) {
        alert->SetActive(false);
    }
    isPlaying = false;
    // The turn passes with the heroes where this client's record left them.
    if (TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager::SwitchTurn");
        moves != nullptr && !moves->Recording()) {
        moves->KeepRecordedPlaces();
    }
    Resources_Manager* purse = Resources_Manager::instance.get();
    if (purse != nullptr) {
        // The purse this side hands the turn over with, its time gold included, as the other
        // client takes it from the switch.
        purse->SetSwitchPurse(
            static_cast<int32_t>(player_turn),
            purse->GetResourceCounter(GameConstants::RESOURCE_GOLD) + pendingTimeGold_);
    }
    OnTurnHandedOver.Invoke();
    const PLAYER_ID sender = player_turn;
    player_turn = player_turn == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;

    platform::SocketObject message;
    message.PutInt("player_turn", static_cast<int32_t>(player_turn));
    message.PutFloat("timer_bonus", timerTurnToSend);
    // The team level-ups this side applied in the turn it ends; the next turn counts anew.
    const int32_t levelUpsHandedOver = nblevelUpToSend;
    nblevelUpToSend = 0;
    message.PutInt("nblevelUp", levelUpsHandedOver);
    message.PutUtfString("turn_param", GameConstants::RQ_END_TURN);
    const Resources_Manager* resources = Resources_Manager::instance.get();
    message.PutInt(
        sender == PLAYER_ID::PLAYER_1 ? "p1_gold" : "p2_gold",
        resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) : 0);
    const GAME_MODE mode = GameConstants::GAME_MODE_CURRENT;
    if (mode == GAME_MODE::PVP || mode == GAME_MODE::AI) {
        // No playback of the other side's moves runs on the sender: its own switch comes
        // first, with no gold of the opponent.
        OnSwitchTurn(player_turn, timerTurnToSend, levelUpsHandedOver, -1);
    }
    if (TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager::SwitchTurn")) {
        moves->SendMove(message);
    }
    CreditTimeGold();
    if (purse != nullptr && mode == GAME_MODE::PVP &&
        purse->GetResourceCounter(GameConstants::RESOURCE_GOLD) !=
            purse->SwitchPurse(static_cast<int32_t>(sender))) {
        core::Log::Warning(
            "match", "the purse after the switch (" +
                         std::to_string(purse->GetResourceCounter(GameConstants::RESOURCE_GOLD)) +
                         ") is not the one the switch reported (" +
                         std::to_string(purse->SwitchPurse(static_cast<int32_t>(sender))) + ")");
    }
}

int32_t Round_Manager::TimeGold(float timeBonus) const {
    return timeBonus > 0.0f
               ? static_cast<int32_t>(std::floor(timeBonus)) * nbFiolesPerRemainingTimeBlock
               : 0;
}

void Round_Manager::CreditTimeGold() {
    Resources_Manager* resources = Resources_Manager::instance.get();
    const int32_t units = pendingTimeGold_;
    pendingTimeGold_ = 0;
    if (resources == nullptr || timeGoldSide_ == player_turn) {
        return;
    }
    for (int32_t i = 0; i < units; ++i) {
        resources->PopResources({0.0f, 0.0f, 0.0f});
    }
}
