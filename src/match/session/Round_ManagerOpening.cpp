// The opening of a match: the staged reveal once the first player is known, the close of the
// swap phase with the report of the hero order, the top bar and the first turn.
#include <utility>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/shell/App.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/Game.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchEvents.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "platform/socket/wire/SocketObject.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using GAME_MODE = GameConstants::GAME_MODE;

// The standing towers (not portals) of the player control's registry.
std::vector<TowerScript*> ActiveBasicTowers() {
    std::vector<TowerScript*> towers;
    if (const PlayerControl* control = PlayerControl::Instance()) {
        for (const auto& tower : control->FullTowersList()) {
            if (tower && tower->type == GameConstants::TOWER_TYPE::TOWER_BASIC &&
                tower->gameObject()->activeSelf()) {
                towers.push_back(tower.get());
            }
        }
    }
    return towers;
}

// The side's core when it stands in the scene, else null.
CoreScript* ActiveCore(GameConstants::PLAYER_ID side) {
    const Base_Manager* bases = Base_Manager::instance.get();
    if (bases == nullptr) {
        return nullptr;
    }
    engine::GameObject* base =
        (side == GameConstants::PLAYER_ID::PLAYER_1 ? bases->goPlayer1_Base : bases->goPlayer2_Base)
            .get();
    return base != nullptr && base->activeInHierarchy() ? base->GetComponent<CoreScript>()
                                                        : nullptr;
}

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
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (const PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        std::vector<HeroScript*> heroes;
        for (const auto& hero : control->heroesScriptList(side)) {
            heroes.push_back(hero.get());
        }
        control->StandOnSpawnPoints(side, heroes);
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
    const PlayerControl* control = PlayerControl::Instance();
    std::vector<int32_t> ids;
    if (control != nullptr) {
        for (const auto& hero : control->playerHeroesScriptList()) {
            ids.push_back(hero ? hero->heroID : 0);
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
    for (TowerScript* tower : ActiveBasicTowers()) {
        ui::SetShown(tower->imgLinksTower, true);
    }
}

void Round_Manager::ShowPlayerPortalShield(bool red, bool blue) {
    PlaySound("AudioS TowerZap");
    PlaySound("AudioS Shockwave");
    for (TowerScript* tower : ActiveBasicTowers()) {
        if ((tower->owner == PLAYER_ID::PLAYER_1 && !red) ||
            (tower->owner == PLAYER_ID::PLAYER_2 && !blue)) {
            continue;
        }
        ui::SetShown(tower->goShieldLinked, true);
    }
    for (const auto& [side, shown] :
         {std::pair{PLAYER_ID::PLAYER_1, red}, std::pair{PLAYER_ID::PLAYER_2, blue}}) {
        if (CoreScript* core = shown ? ActiveCore(side) : nullptr) {
            ui::SetShown(core->link, true);
        }
    }
}

void Round_Manager::ShowCoreShield(bool red, bool blue) {
    PlaySound("AudioS TowerZap");
    for (const auto& [side, shown] :
         {std::pair{PLAYER_ID::PLAYER_1, red}, std::pair{PLAYER_ID::PLAYER_2, blue}}) {
        if (CoreScript* core = shown ? ActiveCore(side) : nullptr) {
            ui::SetShown(core->shield, true);
        }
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
    if (const PlayerControl* control = PlayerControl::Instance()) {
        MatchComputerHooks::BotPlayerPlaySide(control->player_owner);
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
    PlayerControl* control = PlayerControl::Instance();
    const bool localTurn = control != nullptr && player_turn == control->player_owner;
    const int32_t orientation = player_turn == PLAYER_ID::PLAYER_2 ? -1 : 1;
    if (control != nullptr) {
        if (localTurn) {
            control->OnSwitchTurn(0.0f, 0, orientation);
        } else {
            control->OnSwitchTurnOther(0.0f, 0, orientation);
        }
    }
    TimerTurn = TurnLength();
    ++roundCounter;
    Messenger::Broadcast(MatchEvents::ON_START_SWITCH_TURN, roundCounter);
    if (engine::GameObject* cover = fadeOut.get()) {
        cover->SetActive(false);
    }
    if (control != nullptr) {
        if (localTurn || GameConstants::GAME_MODE_CURRENT == GAME_MODE::AI) {
            control->OnChangeRound();
        } else {
            control->OnChangeRoundOther();
        }
    }
    Messenger::Broadcast(MatchEvents::ON_SWITCH_TURN, roundCounter);
}

std::pair<int32_t, int32_t> Round_Manager::SwapHeroes(int32_t draggedIndex, int32_t targetIndex) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr || draggedIndex == targetIndex) {
        return {0, 0};
    }
    PlayerControl::HeroList list = control->playerHeroesScriptList();
    const auto size = static_cast<int32_t>(list.size());
    if (draggedIndex < 0 || targetIndex < 0 || draggedIndex >= size || targetIndex >= size) {
        return {0, 0};
    }
    std::swap(list[static_cast<size_t>(draggedIndex)], list[static_cast<size_t>(targetIndex)]);
    control->SetHeroesScriptList(control->player_owner, list);
    return {targetIndex + 1, draggedIndex + 1};
}
