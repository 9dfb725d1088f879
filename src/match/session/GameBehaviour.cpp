/*
 * Starts each kind of match and owns its session until another replaces it or DestroyGame() ends
 * it. Online starts go through SetGame(), which asks the web gateway for a token; OnTokenResult()
 * then builds the session, sets its mode and connects it, while local, computer and replay matches
 * connect at once. The retry coroutine, tokenRequest_ and hasDestroyGame together decide whether a
 * token reply still counts. Once an opponent is found, ShowPopupOpponent() stores the message that
 * team selection is opened with, so it must come before the delay of ShowTeamSelect() runs out.
 */
#include "match/session/GameBehaviour.h"

#include "app/texts/TextManager.h"
#include "app/util/HashtableExtensions.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/GameConstants.h"
#include "match/api/MatchSessionScreens.h"
#include "match/session/Game.h"
#include "match/session/GameLocal.h"
#include "match/session/SessionHost.h"
#include "net/QGateway.h"
#include "platform/socket/wire/SocketValues.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupOpponentFound.h"

engine::Ref<GameBehaviour> GameBehaviour::instance;
GameBehaviour::AISessionFactory GameBehaviour::aiSessionFactory;
GameBehaviour::ReplaySessionFactory GameBehaviour::replaySessionFactory;

GameBehaviour& GameBehaviour::Holder() {
    if (!instance) {
        // Awake() sets instance, so the dereference below relies on AddComponent having run it.
        engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
    }
    return *instance;
}

namespace {

// Runs during static initialisation, before a holder exists. The reset clears the factories too,
// so they must be installed again before SetGameAI() or SetReplay() can start a match.
[[maybe_unused]] const bool kResetRegistered = [] {
    core::Statics::Register("GameBehaviour::instance", [] {
        GameBehaviour::instance.reset();
        GameBehaviour::aiSessionFactory = nullptr;
        GameBehaviour::replaySessionFactory = nullptr;
    });
    return true;
}();

// The lobby's text of a reply field: "true", a number in text, or the value itself.
std::string TextOf(const core::Value& value) {
    if (value.IsText()) {
        return value.AsText();
    }
    if (value.IsBool()) {
        return value.AsBool() ? "true" : "false";
    }
    if (value.IsInteger()) {
        return std::to_string(value.ToInt64());
    }
    // Other kinds give empty text. For "success", the boolean true and the text "true" both pass,
    // while the integer 1 becomes "1" and does not.
    return "";
}

}  // namespace

GameBehaviour::GameBehaviour() = default;

GameBehaviour::~GameBehaviour() {
    if (instance.get() == this) {
        instance.reset();
    }
}

void GameBehaviour::Awake() {
    // A second holder removes itself, so the first one and the session it owns stay in place.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<GameBehaviour>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void GameBehaviour::Start() {
    engine::TextureCache::ReleaseUnused();
}

void GameBehaviour::FixedUpdate() {
    if (game) {
        game->PumpEvents();
    }
}

void GameBehaviour::OnApplicationPause(bool paused) {
    if (!game) {
        return;
    }
    platform::SocketObject args;
    args.PutBool("pause", paused);
    game->SendRequestToServer(GameConstants::RQ_ON_APPLICATION_PAUSE, args);
}

void GameBehaviour::OnDestroy() {
    // A duplicate removed by Awake() is not the instance, and so skips the teardown.
    if (instance.get() == this) {
        DestroyGame();
    }
}

void GameBehaviour::Adopt(std::unique_ptr<Game> session) {
    MatchSessionScreens::Get().SetInteractableGameButton(false);
    screenSleepTimeout = -1;
    hasDestroyGame = false;
    game = std::move(session);
}

void GameBehaviour::FillTutorialMatchDefines() {
    if (SessionHost* host = SessionHost::Required("GameBehaviour::FillTutorialMatchDefines")) {
        host->FillTutorialMatchDefines();
    }
}

void GameBehaviour::SetGame(bool pvp_local, bool isTutorial, bool rankedGame) {
    MatchSessionScreens::Get().SetInteractableGameButton(false);
    if (isTutorial) {
        FillTutorialMatchDefines();
    }
    // DestroyGame() sets the sleep time-out back to 300 and hasDestroyGame to true, so the new
    // match's values are set after it. With the flag still true, OnTokenResult() would drop the
    // token reply.
    if (game) {
        DestroyGame();
    }
    screenSleepTimeout = -1;
    if (pvp_local) {
        auto local = std::make_unique<GameLocal>(isTutorial);
        GameLocal* session = local.get();
        // Outside the tutorial, which sets the sides' cards itself, both sides play the deck.
        session->deckFromAccount = !isTutorial;
        game = std::move(local);
        session->ConnectToSocketServer();
        return;
    }
    ranked = rankedGame;
    GameConstants::isTutorial = isTutorial;
    hasDestroyGame = false;
    RequestToken();
}

// The id waits here until the token arrives: OnTokenResult() hands it to the session and sets it
// back to 0, so that a later plain start does not join the same challenge.
void GameBehaviour::SetGameChallenge(int32_t id) {
    challengeID = id;
    SetGame(false, false, false);
}

void GameBehaviour::SetGameAI(bool tutorial) {
    // A start without a factory is refused before anything is changed, so a session already held
    // goes on.
    if (!aiSessionFactory) {
        core::Log::Warning("match", "GameBehaviour: no session against the computer is available");
        return;
    }
    if (tutorial) {
        FillTutorialMatchDefines();
    }
    // The current session is not destroyed first: the new one takes its place.
    GameConstants::isTutorial = tutorial;
    Adopt(aiSessionFactory(tutorial));
    if (game) {
        game->ConnectToSocketServer();
    }
}

void GameBehaviour::SetReplay(const GameHistory& gameHistory, const core::Bytes& compressedReplay,
                              bool compressed) {
    if (!replaySessionFactory) {
        core::Log::Warning("match", "GameBehaviour: no replay session is available");
        return;
    }
    GameConstants::isTutorial = false;
    Adopt(replaySessionFactory(gameHistory, compressedReplay, compressed));
    if (game) {
        game->ConnectToSocketServer();
    }
}

// The retry and tokenRequest_ are in place before the request goes out, so its reply finds both.
// Replacing tokenRequest_ expires the weak pointers of earlier requests, and their replies are
// then ignored.
void GameBehaviour::RequestToken() {
    if (waitAndRetry_getToken) {
        StopCoroutine(waitAndRetry_getToken);
    }
    waitAndRetry_getToken = StartCoroutine(WaitAndRetryGetToken());
    tokenRequest_ = std::make_shared<int>(0);
    std::weak_ptr<int> request = tokenRequest_;
    engine::Ref<GameBehaviour> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getToken", core::Value::Table({}),
                                  [self, request](const core::Value& data) {
                                      GameBehaviour* holder = self.get();
                                      if (holder != nullptr && !request.expired()) {
                                          holder->OnTokenResult(data);
                                      }
                                  });
}

// Waits in real time, so the game's time scale does not stretch the delay: requests go out at
// about 0, 30 and 60 s until the chain is stopped. Each round starts the next wait before it sends
// its own request, so a reply has a handle to stop.
engine::Routine GameBehaviour::WaitAndRetryGetToken() {
    co_await engine::WaitForSecondsRealtime(TOKEN_RETRY_SECONDS);
    waitAndRetry_getToken = {};
    // The earlier request stays open: whichever reply comes first is taken.
    std::weak_ptr<int> request = tokenRequest_;
    waitAndRetry_getToken = StartCoroutine(WaitAndRetryGetToken());
    engine::Ref<GameBehaviour> self(this);
    QGateway::ExecuteWithCallback("PlayerGateway_getToken", core::Value::Table({}),
                                  [self, request](const core::Value& data) {
                                      GameBehaviour* holder = self.get();
                                      if (holder != nullptr && !request.expired()) {
                                          holder->OnTokenResult(data);
                                      }
                                  });
}

void GameBehaviour::OnTokenResult(const core::Value& data) {
    if (hasDestroyGame) {
        return;
    }
    if (!data.IsTable()) {
        // Not an answer (a transport failure): the retry goes on asking.
        core::Log::Warning("match", "GameBehaviour: the token reply is not a table");
        return;
    }
    if (waitAndRetry_getToken) {
        StopCoroutine(waitAndRetry_getToken);
        waitAndRetry_getToken = {};
    }
    tokenRequest_.reset();  // later replies to older requests are dropped
    const core::Table& reply = *data.AsTable();
    std::string token;
    if (TextOf(reply.Get("success")) == "true") {
        token = TextOf(reply.Get("token"));
    } else {
        // A refusal is shown and cancelled, but the method goes on: token stays empty, the player
        // count is still read, and the empty-token test below ends it.
        Game::ShowPopupSafely([]() -> Popup* {
            return PopupAlert::Show(TextManager::Tr("_POPUP_TITLE", "Popup title"),
                                    TextManager::Tr("_ERROR_GET_TOKEN", "Error get token"));
        });
        Cancel();
    }
    if (const core::Value* players = reply.Find("nb_players")) {
        const std::string text = TextOf(*players);
        // stoi throws on text with no leading number, such as "abc" or empty text, and on values
        // outside int; the warning is then logged and the start goes on.
        try {
            MatchSessionScreens::Get().SetSearchPlayers(std::stoi(text));
        } catch (const std::exception&) {
            core::Log::Warning("match", "GameBehaviour: \"nb_players\" is not a number");
        }
    }
    if (token.empty()) {
        return;
    }
    std::string host;
    int32_t portTcp = 0;
    int32_t portWs = 0;
    // An address that cannot be read cancels the start, since the retry is already stopped and the
    // lobby would otherwise stay waiting.
    try {
        host = GDDefines::GetString("SOCKET_GAME_IP");
        portTcp = GDDefines::GetInt("SOCKET_GAME_PORT");
        portWs = GDDefines::GetInt("SOCKET_GAME_PORT_WS");
    } catch (const std::exception& error) {
        core::Log::Warning("match",
                           std::string("GameBehaviour: no match server address: ") + error.what());
        Cancel();
        return;
    }
    game = std::make_unique<Game>(host, portTcp, portWs, token);
    // The mode is set before connecting because ConnectToSocketServer() and the login read it.
    if (ranked) {
        game->SetGameRanked();
    } else {
        game->SetGame(challengeID);
    }
    game->ConnectToSocketServer();
    challengeID = 0;
}

// Also works with no session, for instance while the token is still awaited. Dropping
// tokenRequest_ makes replies under way find their weak pointer expired, and hasDestroyGame stops
// one handed straight to OnTokenResult().
void GameBehaviour::DestroyGame() {
    if (waitAndRetry_getToken) {
        StopCoroutine(waitAndRetry_getToken);
        waitAndRetry_getToken = {};
    }
    tokenRequest_.reset();
    screenSleepTimeout = SCREEN_SLEEP_SECONDS;
    hasDestroyGame = true;
    if (game) {
        game->DisconnectSocketServer();
        game.reset();
    }
}

// Gives the lobby its game button back and hides the waiting display, then ends the session and
// the token requests. A refused token and a failed login both come here.
void GameBehaviour::Cancel() {
    MatchSessionScreens& screens = MatchSessionScreens::Get();
    screens.SetInteractableGameButton(true);
    screens.SetWaitingOpponentUIVisible(false, -1);
    DestroyGame();
}

void GameBehaviour::CloseGamePopup() {
    if (Popup* popup = joinGamePopup.get()) {
        popup->Close();
    }
    joinGamePopup.reset();
}

void GameBehaviour::ShowPopupOpponent(const platform::SocketObject& param) {
    // Kept whole for TeamSelectRoutine(), which reads it after the delay.
    initParams = param;
    if (engine::Ref<Popup> shown = PopupManager::current()) {
        shown->Close();
    }
    // A field counts only with the expected type: an opp_score sent as text gives the fallback 0,
    // and a missing opp_league gives 1.
    const auto text = [&](const char* key) {
        return param.ContainsKey(key) && param.GetType(key) == platform::SocketDataType::Text
                   ? param.GetUtfString(key)
                   : std::string();
    };
    const auto number = [&](const char* key, int32_t fallback) {
        return param.ContainsKey(key) && param.GetType(key) == platform::SocketDataType::Int
                   ? param.GetInt(key)
                   : fallback;
    };
    if (game) {
        game->oppNickname = text("opp_nickname");
        game->oppTeamName = text("opp_team_name");
        game->oppLeague = number("opp_league", 1);
        game->oppTeamLocalization = text("opp_team_localization");
    }
    const std::string message = OpponentFoundMessage(text("opp_nickname"));
    const std::string title =
        GameConstants::IS_CHALLENGE
            ? TextManager::Tr("_POPUP_CHALLENGE_FOUND_TITLE", "Challenge found")
            : TextManager::Tr("_POPUP_MATCH_FOUND_TITLE", "Game found");
    const int32_t score = number("opp_score", 0);
    joinGamePopup = engine::Ref<Popup>(Game::ShowPopupSafely([&]() -> Popup* {
        PopupOpponentFound* popup = PopupOpponentFound::Show(title, message, score, false);
        // The score alone is a bare number: it is the opponent's trophies.
        if (popup != nullptr && popup->scoreCaption) {
            popup->scoreCaption->SetText(TextManager::Tr("_POPUP_MATCH_FOUND_SCORE", "TROPHIES"));
        }
        return popup;
    }));
}

std::string GameBehaviour::OpponentFoundMessage(const std::string& oppNickname) {
    // The search gives npos for empty text as well as for blanks alone, so both are shown as a new
    // player; a name with blanks around it keeps them.
    const bool blank = oppNickname.find_first_not_of(" \t\r\n") == std::string::npos;
    const std::string name =
        blank ? TextManager::Tr("_TXT_PLAYER_WITHOUT_NICKNAME", "A new player") : oppNickname;
    return TextManager::Tr("_POPUP_MATCH_FOUND_PLAYER_V2", "{0}", name);
}

void GameBehaviour::ShowTeamSelect() {
    // A second call restarts the delay: called at 0 s and again at 2 s, the selection opens at 5
    // s.
    if (showTeamSelect) {
        StopCoroutine(showTeamSelect);
    }
    MatchSessionScreens::Get().HideSocialWindows();
    showTeamSelect = StartCoroutine(TeamSelectRoutine());
}

void GameBehaviour::CancelTeamSelect() {
    if (showTeamSelect) {
        StopCoroutine(showTeamSelect);
    }
    showTeamSelect = {};
}

engine::Routine GameBehaviour::TeamSelectRoutine() {
    co_await engine::WaitForSecondsRealtime(TEAM_SELECT_DELAY_SECONDS);
    CloseGamePopup();
    MatchSessionScreens::Get().OpenTeamSelect(platform::ToValue(initParams));
    // The handle is cleared at the end so that a later call does not try to stop a finished
    // routine.
    showTeamSelect = {};
}

void GameBehaviour::SendHeroStat(bool isOwner, int32_t heroID, int32_t distance, int32_t towerHit) {
    if (!game) {
        return;
    }
    platform::SocketObject stat;
    stat.PutBool("is_owner", isOwner);
    stat.PutInt("hero_id", heroID);
    stat.PutInt("distance", distance);
    stat.PutInt("tower_hit", towerHit);
    game->SendRequestToServer(GameConstants::RQ_HERO_STAT, stat);
}

void GameBehaviour::Register() {
    engine::ComponentRegistry::Register<GameBehaviour>("GameBehaviour");
}
