// The opening of a match: the staged reveal once the first player is known, the close of the
// swap phase with the report of the hero order, the top bar and the first turn.
#include <optional>
#include <utility>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/App.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "match/session/Game.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnBoardHost.h"
#include "match/session/TurnHost.h"
#include "platform/socket/wire/SocketObject.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;

// The match is under way: the boot scene's loading screen, camera and canvas go.
void HideBootLoading() {
    if (const engine::Ref<App> app = App::Instance) {
        app->HideLoadingVisuals();
    }
}

void PlaySound(const char* name) {
    if (QGSoundManager* sounds = QGSoundManager::instance().get()) {
        sounds->PlayOneShot(name);
    }
}
}  // namespace

void Round_Manager::Init(PLAYER_ID firstPlayer) {
    SetMapColor();
    first_Player = firstPlayer;
    firstPlayerGiven = true;
    if (GameConstants::GAME_MODE_CURRENT == GAME_MODE::PVP && !GameConstants::isTutorial) {
        StandHeroesOnSpawnPoints();
    }
    StartCoroutine(InitPartOne(static_cast<float>(MatchDefines::Int("LOADING_SCREEN_TIME", 0))));
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial()) {
        tutorial->OnRoundManagerInit();
    }
    if (firstTurnAwaitingInit) {
        firstTurnAwaitingInit = false;
        InitPartTwo();
    }
}

// Online each client places the opponent's heroes on his spawn points when his swap arrives,
// and the swap exchanges heroes between spawn points: its own heroes must stand on its own
// spawn points from the start, or the two clients begin the first turn from different boards
// (each with its own heroes where the scene has them) until the first move's playback.
void Round_Manager::StandHeroesOnSpawnPoints() {
    if (TurnHost* turn = TurnHost::Required("Round_Manager::StandHeroesOnSpawnPoints")) {
        turn->StandHeroesOnSpawnPoints();
    }
}

engine::Routine Round_Manager::InitPartOne(float delay) {
    if (GameConstants::isTutorial) {
        // The tutorial runs its own opening, in sight from its start.
        HideBootLoading();
        co_return;
    }
    co_await engine::WaitForSeconds(delay);
    HideBootLoading();
    if (engine::GameObject* cover = fadeOut.get()) {
        cover->SetActive(true);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    ShowTowerLink();
    co_await engine::WaitForSecondsRealtime(0.3f);
    ShowPlayerPortalShield(true, true);
    co_await engine::WaitForSecondsRealtime(0.5f);
    ShowCoreShield(true, true);
    co_await engine::WaitForSecondsRealtime(0.5f);
    ActiveTeleport();
    co_await engine::WaitForSecondsRealtime(0.5f);
    ShowHeroes();
    co_await engine::WaitForSecondsRealtime(0.5f);
    ShowEnemies();
    // The swap runs while the reveal waits; a replay only shows the order it was played in.
    if (GameConstants::GAME_MODE_CURRENT != GAME_MODE::REPLAY) {
        InitSwap();
    }
    co_await engine::WaitForSecondsRealtime(
        static_cast<float>(MatchDefines::Int("GAME_SWAP_WAIT_TIME", 0)));
    SwapFinished();
    // Online the bars wait for the server's answer to the swap. Everywhere else they follow
    // the swap, games against the computer included, which would otherwise never start.
    if (GameConstants::GAME_MODE_CURRENT == GAME_MODE::PVP) {
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(0.5f);
    ShowBars();
}

void Round_Manager::SwapFinished() {
    swap_finished = true;
    if (engine::Text* label = swap_Text.get()) {
        label->gameObject()->SetActive(false);
    }
    std::vector<int32_t> ids;
    if (const TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::SwapFinished")) {
        for (const engine::GameObject* hero : board->PlayerHeroes()) {
            ids.push_back(hero != nullptr ? board->HeroID(*hero) : 0);
        }
    }
    platform::SocketObject message;
    message.PutIntArray("ids", ids);
    if (Game* game = Game::instance) {
        game->SendRequestToServer(GameConstants::RQ_PLAYER_SWAP, message);
    }
    CloseSwap();
}

void Round_Manager::ShowBars() {
    engine::GameObject* bar = topBar.get();
    if (bar != nullptr) {
        bar->SetActive(true);
    }
    // The top bar's opening animation starts the first turn when it ends; a bar without one
    // starts it at once.
    if (bar == nullptr || bar->GetComponent<engine::Animator>() == nullptr) {
        InitPartTwo();
    }
}

void Round_Manager::ShowTowerLink() {
    if (engine::GameObject* cover = fadeOut.get()) {
        cover->SetActive(false);
    }
    PlaySound("AudioS TowerZap");
    PlaySound("AudioS Shockwave");
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::ShowTowerLink")) {
        board->ShowTowerLinks();
    }
}

void Round_Manager::ShowPlayerPortalShield(bool red, bool blue) {
    PlaySound("AudioS TowerZap");
    PlaySound("AudioS Shockwave");
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::ShowPlayerPortalShield")) {
        board->ShowPortalShields(red, blue);
    }
}

void Round_Manager::ShowCoreShield(bool red, bool blue) {
    PlaySound("AudioS TowerZap");
    if (TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::ShowCoreShield")) {
        board->ShowCoreShields(red, blue);
    }
}

void Round_Manager::InitPartTwo() {
    if (isStarted) {
        return;
    }
    if (!firstPlayerGiven && MatchTutorialHooks::InTutorial() != nullptr) {
        firstTurnAwaitingInit = true;
        return;
    }
    BuildTimerBar();
    OnSwitchTurn(first_Player, 0.0f, 0, -1);
    isStarted = true;
    if (launchAwaitingFirstTurn) {
        launchAwaitingFirstTurn = false;
        OnLaunchRound();
    }
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnGameReady();
    }
    PlayBotOnLocalSide();
}

void Round_Manager::PlayBotOnLocalSide() {
    const TurnHost* turn = TurnHost::Required("Round_Manager::PlayBotOnLocalSide");
    if (const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt) {
        MatchComputerHooks::BotPlayerPlaySide(*local);
    }
}

void Round_Manager::StartTutorialRound(PLAYER_ID _playerTurn) {
    BuildTimerBar();
    isStarted = true;
    isPlaying = true;
    if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
        tutorial->OnGameReady();
    }
    PlayBotOnLocalSide();
    if (engine::GameObject* alert = desyncTimerAlert.get()) {
        alert->SetActive(false);
    }
    player_turn = _playerTurn;
    if (roundCounter > 1) {
        if (Resources_Manager* resources = Resources_Manager::instance.get()) {
            resources->FreezeTimerBonusSystem();
        }
    }
    TurnHost* turn = TurnHost::Required("Round_Manager::StartTutorialRound");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    const bool localTurn = local.has_value() && player_turn == *local;
    const int32_t orientation = player_turn == PLAYER_ID::PLAYER_2 ? -1 : 1;
    if (local.has_value()) {
        turn->SwitchTurn(localTurn, 0.0f, 0, orientation);
    }
    TimerTurn = TurnLength();
    ++roundCounter;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, roundCounter);
    if (engine::GameObject* cover = fadeOut.get()) {
        cover->SetActive(false);
    }
    if (local.has_value()) {
        turn->ChangeRound(localTurn || GameConstants::GAME_MODE_CURRENT == GAME_MODE::AI);
    }
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, roundCounter);
}

std::pair<int32_t, int32_t> Round_Manager::SwapHeroes(int32_t draggedIndex, int32_t targetIndex) {
    TurnHost* turn = TurnHost::Required("Round_Manager::SwapHeroes");
    return turn != nullptr ? turn->SwapHeroes(draggedIndex, targetIndex) : std::pair{0, 0};
}
