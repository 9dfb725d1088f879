// The receiving sequence of a switch of turn (both clients), the change of turn with its
// delays, the launch of a turn and the round limit.
#include <cmath>
#include <optional>
#include <string>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/texts/TextManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnBoardHost.h"
#include "match/session/TurnHost.h"
#include "match/session/TurnHudHost.h"
#include "match/session/TurnMoveHost.h"
#include "platform/socket/wire/SocketObject.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;
using PLAYER_ID = GameConstants::PLAYER_ID;

bool ModeIs(GAME_MODE mode) {
    return GameConstants::GAME_MODE_CURRENT == mode;
}

bool IsActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.get();
    return go != nullptr && go->activeInHierarchy();
}

PLAYER_ID OtherSide(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

}  // namespace

void Round_Manager::SetRoundLabels(int32_t round) {
    const std::string label = std::to_string(round) + "/" + std::to_string(kRoundLimit);
    if (engine::Text* text = RoundText.get()) {
        text->fontSize = 40;
        text->color = core::Color::white();
        text->SetText(label);
    }
    for (const auto* banner : {&player1AnimThisRoundText, &player1AnimEnemyRoundText,
                               &player2AnimThisRoundText, &player2AnimEnemyRoundText}) {
        if (engine::Text* text = banner->get()) {
            text->SetText(label);
        }
    }
}

void Round_Manager::SetBanners() {
    const TurnHudHost* hud = TurnHudHost::Required("Round_Manager::SetBanners");
    if (hud != nullptr && hud->OneDeviceMatch()) {
        // One device plays both sides, and the side that acts becomes the local one at each
        // switch: "your turn" would be every turn. The banner names the side by its colour (the
        // tutorial's matches keep theirs: the player has one side there).
        const bool first = player_turn == PLAYER_ID::PLAYER_1;
        for (const auto& [banner, shown] :
             {std::pair{&player1AnimThis, first}, std::pair{&player2AnimThis, !first}}) {
            ui::SetShown(*banner, shown);
            engine::GameObject* go = banner->get();
            engine::Transform* title = go != nullptr ? go->transform()->Find("Title") : nullptr;
            engine::Text* text =
                title != nullptr ? title->gameObject()->GetComponent<engine::Text>() : nullptr;
            if (text != nullptr) {
                text->SetText(banner == &player1AnimThis
                                  ? TextManager::Tr("_IN_GAME_RED_SIDE_TURN_TXT", "RED'S TURN")
                                  : TextManager::Tr("_IN_GAME_BLUE_SIDE_TURN_TXT", "BLUE'S TURN"));
            }
        }
        ui::SetShown(player1AnimEnemy, false);
        ui::SetShown(player2AnimEnemy, false);
        return;
    }
    const TurnHost* turn = TurnHost::Required("Round_Manager::SetBanners");
    const PLAYER_ID local =
        turn != nullptr ? turn->LocalSide().value_or(PLAYER_ID::PLAYER_1) : PLAYER_ID::PLAYER_1;
    ui::SetShown(player1AnimThis,
                 player_turn == PLAYER_ID::PLAYER_1 && local == PLAYER_ID::PLAYER_1);
    ui::SetShown(player1AnimEnemy,
                 player_turn == PLAYER_ID::PLAYER_1 && local != PLAYER_ID::PLAYER_1);
    ui::SetShown(player2AnimThis,
                 player_turn == PLAYER_ID::PLAYER_2 && local == PLAYER_ID::PLAYER_2);
    ui::SetShown(player2AnimEnemy,
                 player_turn == PLAYER_ID::PLAYER_2 && local != PLAYER_ID::PLAYER_2);
}

int32_t Round_Manager::ActiveTowers(PLAYER_ID side) const {
    const auto& [first, second] = side == PLAYER_ID::PLAYER_1
                                      ? std::pair{&Player1Tower1, &Player1Tower2}
                                      : std::pair{&Player2Tower1, &Player2Tower2};
    return (IsActive(*first) ? 1 : 0) + (IsActive(*second) ? 1 : 0);
}

void Round_Manager::EndOnRoundLimit() {
    if (engine::Text* text = RoundText.get()) {
        text->SetText("");
        text->color = core::Color::black();
    }
    // W is the side that holds the first tower object of side A in this scene's placement.
    PLAYER_ID w = PLAYER_ID::PLAYER_1;
    if (const engine::GameObject* tower = Player1Tower1.get()) {
        const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::EndOnRoundLimit");
        const std::optional<PLAYER_ID> owner =
            board != nullptr ? board->TowerOwner(*tower) : std::nullopt;
        if (owner.has_value() && *owner == PLAYER_ID::PLAYER_2) {
            w = PLAYER_ID::PLAYER_2;
        }
    }
    const PLAYER_ID l = w == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    const int32_t a = ActiveTowers(PLAYER_ID::PLAYER_1);
    const int32_t b = ActiveTowers(PLAYER_ID::PLAYER_2);
    Base_Manager* base = Base_Manager::instance.get();
    if (base == nullptr) {
        return;
    }
    if (a > b) {
        base->EndGame(w, false, false, false, false);
    } else if (b > a) {
        base->EndGame(l, false, false, false, false);
    } else {
        base->EndGame(w, false, false, true, true);
    }
}

void Round_Manager::TakeReportedGold(PLAYER_ID sender, int32_t gold, float timeBonus) {
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (resources == nullptr) {
        return;
    }
    // The sender credits itself the gold of its time left once the switch has left.
    const int32_t reported = gold + TimeGold(timeBonus);
    resources->Set_opponentGoldCounter(reported);
    resources->SetSwitchPurse(static_cast<int32_t>(sender), reported);
}

void Round_Manager::OnSwitchTurn(PLAYER_ID _playerTurn, float timeBonus, int32_t nbLvlUp,
                                 int32_t _opponentGolds) {
    TurnHost* turn = TurnHost::Required("Round_Manager::OnSwitchTurn");
    if (turn != nullptr) {
        turn->TintFluid(_playerTurn == PLAYER_ID::PLAYER_1 ? _player1FluidColorGradient
                                                           : _player2FluidColorGradient);
    }
    SetRoundLabels(roundCounter + 1);
    if (roundCounter == kRoundLimit) {
        EndOnRoundLimit();
        return;
    }
    ui::SetShown(desyncTimerAlert, false);
    Resources_Manager* resources = Resources_Manager::instance.get();
    if (_opponentGolds != -1) {
        TakeReportedGold(OtherSide(_playerTurn), _opponentGolds, timeBonus);
    }
    player_turn = _playerTurn;
    if (roundCounter > 1 && resources != nullptr) {
        resources->FreezeTimerBonusSystem();
    }
    const bool localTurn = LocalTurn();
    if (ModeIs(GAME_MODE::PVP)) {
        if (localTurn) {
            SetTimerColor(true, false);
        } else if (roundCounter >= 1) {
            SetBanners();
        }
    }
    isPlaying = false;
    // Under way from the heroes' turn hooks on, so that what they start waits for the count.
    switchUnderWay_ = true;
    const int32_t orientation = player_turn == PLAYER_ID::PLAYER_2 ? -1 : 1;
    if (turn != nullptr && turn->LocalSide().has_value()) {
        turn->SwitchTurn(localTurn, timeBonus, nbLvlUp, orientation);
    }
    if (ModeIs(GAME_MODE::PVP)) {
        Messenger::Broadcast(
            MatchEvents::EVENT_HERO_SELECTED,
            static_cast<int>(localTurn ? SpwanScriptState::IDLE : SpwanScriptState::DESACTIVATED));
    }
    TimerTurn = TurnLength();
    currentTimerIndex = -1;
    ++roundCounter;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, roundCounter);
    StartCoroutine(
        OnChangeRound(isStarted ? time_anim_reset_timer + time_anim_switch_round : 0.0f));
}

engine::Routine Round_Manager::OnChangeRound(float delay) {
    if (delay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(delay);
    }
    OnChangeRound();
    co_await engine::NextFrame();
}

void Round_Manager::OnChangeRound() {
    TurnHost* turn = TurnHost::Required("Round_Manager::OnChangeRound");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    const bool localTurn = local.has_value() && player_turn == *local;
    // In a game against the computer this device also plays the computer's turn.
    if (localTurn || (ModeIs(GAME_MODE::AI) && local.has_value())) {
        turn->ChangeRound(true);
        StartCoroutine(LaunchAfterDelay());
        // The computer's turn on this device: it starts playing once the switch is shown.
        if (ModeIs(GAME_MODE::AI) && player_turn != turn->LocalSide().value_or(*local)) {
            MatchComputerHooks::ComputerTurnShown();
        }
    } else {
        if (local.has_value()) {
            turn->ChangeRound(false);
        }
        if (desyncTimerAfterDelayRoutine.isRunning()) {
            StopCoroutine(desyncTimerAfterDelayRoutine);
        }
        desyncTimerAfterDelayRoutine = StartCoroutine(DesyncWatch());
    }
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, roundCounter);
    // The powers bought for this turn start once the switch's handlers are done (a respawn, the
    // alterations' counts), where their records play back on the other client.
    if (turn != nullptr) {
        turn->ActivatePendingPowers();
    }
    switchUnderWay_ = false;
    // The venom's loss sees the alterations and effects of the new turn, as its record's
    // playback does on the other client.
    if (local.has_value()) {
        turn->TakeTurnStartVenom();
    }
}

engine::Routine Round_Manager::SwitchDone() {
    for (const Round_Manager* rounds = Instance(); rounds != nullptr && rounds->SwitchUnderWay();
         rounds = Instance()) {
        co_await engine::NextFrame{};
    }
}

engine::Routine Round_Manager::LaunchAfterDelay() {
    co_await engine::WaitForSecondsRealtime(time_anim_switch_round);
    OnLaunchRound();
}

engine::Routine Round_Manager::DesyncWatch() {
    co_await engine::WaitForSecondsRealtime(time_anim_switch_round + 6.0f);
    if (!isPlaying && ModeIs(GAME_MODE::PVP)) {
        ui::SetShown(desyncTimerAlert, true);
    }
    desyncTimerAfterDelayRoutine = engine::Coroutine();
}

void Round_Manager::OnLaunchRound() {
    if (!isStarted && roundCounter == 0 && player_turn == PLAYER_ID::NEUTRAL &&
        ModeIs(GAME_MODE::PVP)) {
        // Each client opens its first turn when the other's swap reaches it: the opponent's
        // start of turn can come first. Launched now, the first turn's switch would undo it.
        launchAwaitingFirstTurn = true;
        return;
    }
    if (desyncTimerAfterDelayRoutine.isRunning()) {
        StopCoroutine(desyncTimerAfterDelayRoutine);
    }
    desyncTimerAfterDelayRoutine = engine::Coroutine();
    ui::SetShown(desyncTimerAlert, false);
    TurnHost* turn = TurnHost::Required("Round_Manager::OnLaunchRound");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    const bool localTurn = local.has_value() && player_turn == *local;
    if (roundCounter == 1 || localTurn) {
        if (Resources_Manager* resources = Resources_Manager::instance.get()) {
            resources->UnFreezeTimerBonusSystem();
        }
    }
    Messenger::Broadcast(MatchEvents::ON_END_SWITCH_TURN, roundCounter);
    if (!ModeIs(GAME_MODE::REPLAY)) {
        SetBanners();
        if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
            sounds->PlayOneShot("AudioS Whip");
        }
    }
    // The transfer of the last turn's time waits in game time, the launch in real time: on slow
    // frames it could begin after this turn's clock has filled the bar, and empty it. Not begun
    // by now, it is dropped.
    if (animTimersAfterDelayRoutine.isRunning()) {
        StopCoroutine(animTimersAfterDelayRoutine);
    }
    animTimersAfterDelayRoutine = engine::Coroutine();
    // The clock runs from the next frame; this one, which shows the banner, shows it full
    // already, not the last turn's seconds over an emptied bar.
    ShowLaunchedClock();
    isPlaying = true;
    if (TurnHudHost* hud = TurnHudHost::Required("Round_Manager::OnLaunchRound")) {
        hud->StopNextTurnButtonPulsing(Players_UI);
    }
    if (!local.has_value()) {
        return;
    }
    if (localTurn) {
        if (TurnMoveHost* moves = TurnMoveHost::Required("Round_Manager::OnLaunchRound")) {
            platform::SocketObject start;
            start.PutUtfString("turn_param", GameConstants::RQ_START_OPPONENT_TIMER);
            moves->SendMove(start);
        }
    }
    turn->StartRound(localTurn);
    turn->HoldHeroesOffTurn(player_turn);
    MatchComputerHooks::BotPlayerStartRound();
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnLaunchRound(player_turn, roundCounter);
    }
}
