#include "match/computer/GameAI.h"

#include <exception>
#include <optional>
#include <utility>

#include "core/Log.h"
#include "core/Value.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/PlayerEntityDeck.h"
#include "engine/GameObject.h"
#include "match/api/MatchEntry.h"
#include "match/computer/PlayerAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameLocal.h"
#include "match/session/MatchComputerHooks.h"
#include "match/session/MatchDefines.h"
#include "match/session/MatchTutorialHooks.h"
#include "match/session/Round_Manager.h"
#include "net/GatewayAccessor.h"

namespace {
using PLAYER_ID = GameConstants::PLAYER_ID;

bool ReadBool(const platform::SocketObject& args, const char* key) {
    if (!args.ContainsKey(key)) {
        return false;
    }
    try {
        return args.GetBool(key);
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

GameAI::GameAI(bool isTutorial) {
    GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::AI;
    GameConstants::isTutorial = isTutorial;
}

GameAI::~GameAI() = default;

GameAI* GameAI::Instance() {
    return dynamic_cast<GameAI*>(Game::instance);
}

PlayerAI* GameAI::GetAI() const {
    return playerAI.get();
}

void GameAI::ChooseOwnHero(int32_t slot) {
    GameLocal::ChooseOwnHero(slot);
}

void GameAI::SetHero(PLAYER_ID player, int32_t slot, int32_t id, int32_t tier) {
    GameLocal::SetHero(player, slot, id, tier);
}

void GameAI::ChooseOwnItem(int32_t slot) {
    GameLocal::ChooseOwnItem(slot);
}

void GameAI::FillTrainingRosters() {
    const auto heroes = EntityHeroDatas::instance().GetHeroes();
    for (int32_t slot = 1; slot <= 4; ++slot) {
        ChooseOwnHero(slot);
        ChooseOwnItem(slot);
        const auto index = static_cast<size_t>(slot - 1);
        const int32_t id = heroes != nullptr && index < heroes->size() ? (*heroes)[index]->id : 0;
        GameLocal::SetHero(PLAYER_ID::PLAYER_1, slot, id, 1);
        GameLocal::SetItem(PLAYER_ID::PLAYER_1, slot, 0, 1);
    }
}

void GameAI::StoreRosters(const platform::SocketObject& rosters) {
    GameLocal::StoreRosters(rosters);
    ItemInfo_Manager::instance().Fill(ItemInfo_Manager::DecksOf(rosters, "match"),
                                      ItemInfo_Manager::WholeCards::Ignored);
}

void GameAI::ConnectToSocketServer() {
    // The lobby's training match would otherwise play whatever the last tutorial left in the
    // tables (nothing at all on a fresh start).
    if (!GameConstants::isTutorial) {
        FillTrainingRosters();
    }
    const platform::SocketObject rosters =
        platform::SocketObject::FromJson(JSONDatas::GenerateRP_HEROES(
            GameLocal::player1HeroesSelections, GameLocal::player2HeroesSelections,
            &GameLocal::player1ItemsSelections, &GameLocal::player2ItemsSelections));
    localPlayerID = PLAYER_ID::PLAYER_2;
    StoreRosters(rosters);
    currentState = GameState::GameStarting;
    // Through the application, as every match scene loads: the boot scene stays (with the
    // event system that the match's buttons take their presses from).
    LoadScene("Game", true);
}

void GameAI::SendRequestToServer(const std::string& rqName, const platform::SocketObject& args) {
    if (rqName == GameConstants::RQ_START_GAME) {
        if (Round_Manager* rounds = Round_Manager::instance.get()) {
            rounds->StartCoroutine(LaunchGame(this));
        }
    } else if (rqName == GameConstants::RQ_END_GAME) {
        if (Base_Manager* base = Base_Manager::instance.get()) {
            base->ServerConfirmEndGame(-1, ReadBool(args, "winner"),
                                       ReadBool(args, "opponentLeave"), nullptr);
        }
    } else if (rqName == GameConstants::RQ_SURRENDER) {
        // No server answers a surrender here: the local side gives the match up, which is
        // confirmed at once as its loss (the end screen waits for that confirmation).
        if (Base_Manager* base = Base_Manager::instance.get()) {
            base->ServerConfirmEndGame(-1, false, false, nullptr);
        }
    }
}

engine::Routine GameAI::LaunchGame(GameAI* session) {
    co_await engine::WaitForSeconds(1.0f);
    Round_Manager* rounds = Round_Manager::instance.get();
    if (Game::instance != session || rounds == nullptr) {
        co_return;
    }
    engine::GameObject* object = engine::GameObject::Create("Player AI");
    session->playerAI = object->AddComponent<PlayerAI>();
    session->playerAI->SetPlayerID(PLAYER_ID::PLAYER_1);
    if (session->computerSeed) {
        session->playerAI->random.Seed(*session->computerSeed);
    }
    // The training's power, unless the bot client holds the one the server sent.
    if (!MatchEntry::IsBotActive() && MatchDefines::Has("AI_TUTO_POWER")) {
        PlayerAI::PlayerPowerTest = MatchDefines::Int("AI_TUTO_POWER", PlayerAI::PlayerPowerTest);
    }
    if (Player_UI* ui = rounds->Players_UI.get()) {
        ui->Init_PlayerUI();
    }
    rounds->Init(PLAYER_ID::PLAYER_2);
    if (GameConstants::isTutorial) {
        if (MatchTutorialHooks* tutorial = MatchTutorialHooks::Hub()) {
            tutorial->OnLaunchGame(session);
        }
    } else if (session->useWebGateway) {
        // A match over before its id came (a short one, a loaded server) is reported with it.
        session->start_.Ask(session, "ia", session->gameID,
                            [session](bool won) { session->ReportEnd(won); });
    }
    co_await engine::NextFrame{};
}

void GameAI::OnEndSwitchTurn() {
    PlayerAI* ai = playerAI.get();
    PlayerControl* control = PlayerControl::Instance();
    if (ai == nullptr || control == nullptr) {
        return;
    }
    // A hero the tutorial's step keeps from moving stays as it is, as the setter would keep it.
    const MatchTutorialHooks* tutorial = MatchTutorialHooks::InTutorial();
    for (const auto& hero : control->heroesScriptList(ai->playerID)) {
        if (hero && (tutorial == nullptr || tutorial->CanMove(hero.get()))) {
            hero->canBeActivated = true;
        }
    }
    ai->OnStartRound();
}

void GameAI::OnEndGame(bool doYouWinTheGame, bool opponentLeave) {
    (void)opponentLeave;
    if (PlayerAI* ai = playerAI.get()) {
        ai->OnEndGame();
    }
    if (GameConstants::isTutorial) {
        endDone = true;
        return;
    }
    // The server has not answered the match's start yet: its id may still come.
    if (start_.KeepEnd(doYouWinTheGame)) {
        return;
    }
    ReportEnd(doYouWinTheGame);
}

void GameAI::ReportEnd(bool doYouWinTheGame) {
    // Without an id there is nothing to report; the end screen still offers its button.
    if (gameID == -1 || !useWebGateway) {
        endDone = true;
        ShowEndButton();
        return;
    }
    // The server cannot tell the result of a match played on the device: the report says it.
    auto args = core::Value::Table({{"gameID", gameID}, {"win", doYouWinTheGame}});
    GatewayAccessor::ExecuteCommand(
        "GameGateway", "endGamePve", args.AsTable(), [this](const GatewayMessage& message) {
            if (Game::instance != this) {
                return;
            }
            const core::Value chest = message.GetData("chest_reward");
            if (!message.HaveErrors() && chest.kind() == core::ValueKind::Int32) {
                chestReward = chest.AsInt32();
                ChestDatas::instance().SetWinChest(chestReward);
            }
            endDone = true;
            ShowEndButton();
        });
}

void GameAI::ShowEndButton() {
    if (const Base_Manager* base = Base_Manager::instance.get()) {
        if (EndGame* screen = base->endGame.get()) {
            screen->ShowButton();
        }
    }
}

namespace {

// The session tells the match against the computer of its turn through its hooks.
[[maybe_unused]] const bool kHooksTaken = [] {
    MatchComputerHooks::ComputerMatch part;
    part.computerTurnShown = [] {
        if (GameAI* session = GameAI::Instance()) {
            session->OnEndSwitchTurn();
        }
    };
    MatchComputerHooks::Take(part);
    return true;
}();

}  // namespace
