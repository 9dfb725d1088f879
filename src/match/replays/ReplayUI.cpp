/*
 * Runs the on-screen controls of a replayed match: player panels, gold, choice of sight, speed,
 * leaving, a duration label and the end panel. A watch toggle first tells GameReplay whose view is
 * wanted, then sets the fog flag, and RefreshVisibles carries both into Round_Manager, heroes,
 * towers and cores. Leaving from the HUD or from the end panel meets in ReplayUI::LeaveReplay,
 * which loads the lobby. The global time scale is shared by the speed buttons, the leave pause and
 * both ways out, so every path that pauses or ends must put it back.
 */
#include "match/replays/ReplayUI.h"

#include "app/shell/App.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ItemReplayUI.h"
#include "match/heroes/HeroScript.h"
#include "match/replays/GameReplay.h"
#include "match/session/Base_Manager.h"
#include "match/session/Round_Manager.h"
#include "ui/popups/BasicPopupTemplate.h"
#include "ui/popups/PopupConfirm.h"
#include "ui/widgets/WidgetSteps.h"

// The HUD that woke last. MatchPlaybackHost and EndGameReplay reach the HUD through it and do
// nothing when it is empty.
engine::Ref<ReplayUI> ReplayUI::instance;

namespace {

bool InReplay() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
}

// Switches the first direct child named "FOGRevealer" and stops there. Deeper descendants are not
// searched, and an object without such a child is left as it is.
void SetRevealer(engine::GameObject* object, bool on) {
    if (object == nullptr) {
        return;
    }
    engine::Transform* t = object->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        if (child != nullptr && child->gameObject()->name() == "FOGRevealer") {
            child->gameObject()->SetActive(on);
            return;
        }
    }
}

// Default for ReplayUI::confirm. Exactly one of the two actions is meant to run, as the caller has
// stopped time and relies on them to start it again.
void ShowConfirm(const std::string& title, const std::string& message, const std::string& positive,
                 const std::string& negative, std::function<void()> onPositive,
                 std::function<void()> onNegative) {
    // With no template to show, nobody could answer and the match would stay paused, so the
    // positive action runs at once and the negative one is dropped.
    if (!BasicPopupTemplateBehaviour::instance()) {
        core::Log::Warning("replay", "no pop-up templates: the replay is left at once");
        onPositive();
        return;
    }
    PopupConfirm::Show(BasicPopupTemplateBehaviour::Templates().defaultPositiveNegativeLittle,
                       title, message, positive, negative, Popup::Action(std::move(onPositive)),
                       Popup::Action(std::move(onNegative)), false, true);
}

}  // namespace

// The id is kept even when the panel lacks its texts; each text is optional on its own.
void ReplayPlayerInfo::SetPlayer(int64_t playerID, const std::string& nickname, int32_t score) {
    ID = playerID;
    if (engine::Text* text = nicknameText.get()) {
        text->SetText(nickname);
    }
    if (engine::Text* text = scoreText.get()) {
        text->SetText(std::to_string(score));
    }
}

ReplayUI::ReplayUI() {
    // A function-local static is initialised once, so the reset is registered by the first HUD
    // built and not again by later ones. The lambda captures nothing and so does not depend on
    // that HUD's life.
    static const bool registered = [] {
        core::Statics::Register("ReplayUI::instance", [] { ReplayUI::instance.reset(); });
        return true;
    }();
    (void)registered;
    // Both hooks are plain members set here, so a replacement has to be put in after construction.
    confirm = &ShowConfirm;
    loadLobby = [] {
        // The application is looked up when the lobby is asked for, not when the HUD is built;
        // without one nothing loads.
        if (engine::Ref<App> app = App::GetInstance()) {
            app->LoadScene("MainMenu", false, true);
        }
    };
}

ReplayUI::~ReplayUI() = default;

void ReplayUI::Awake() {
    instance = this;
}

void ReplayUI::OnDestroy() {
    // If a newer HUD has woken before this one is destroyed, the pointer already names the newer
    // one and must stay.
    if (instance == this) {
        instance.reset();
    }
}

void ReplayUI::Start() {
    // Outside a replay the scene's objects keep the state they were given; Update then switches
    // the HUD off.
    if (!InReplay()) {
        return;
    }
    if (engine::GameObject* o = replayIgUI.get()) {
        o->SetActive(true);
    }
    // The live match's gold button gives way to the container with both sides' gold.
    if (engine::GameObject* o = originalGoldsButton.get()) {
        o->SetActive(false);
    }
    if (engine::GameObject* o = playerGoldsContainer.get()) {
        o->SetActive(true);
    }
}

void ReplayUI::Update() {
    // The HUD sits in every match scene but lives only in replays.
    if (!InReplay()) {
        SetEnabled(false);
        gameObject()->SetActive(false);
    }
}

void ReplayUI::SetReplay(const GameReplay& replay) {
    // A side is filled only if the replay carries its info and the panel is linked; otherwise the
    // panel keeps the text it had.
    if (replay.hasPlayer1Info && player1Info) {
        player1Info->SetPlayer(replay.player1Info.playerDbId, replay.player1Info.nickname,
                               replay.player1Info.score);
    }
    if (replay.hasPlayer2Info && player2Info) {
        player2Info->SetPlayer(replay.player2Info.playerDbId, replay.player2Info.nickname,
                               replay.player2Info.score);
    }
}

void ReplayUI::UpdatePlayerGolds(int32_t playerID, int32_t golds) {
    if (engine::Text* text = (playerID == 1 ? player1Golds : player2Golds).get()) {
        text->SetText(std::to_string(golds));
    }
}

engine::Routine ReplayUI::ShowVersus() {
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine ReplayUI::ExpandTimeScaler() {
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine ReplayUI::CollapseTimeScaler() {
    co_await engine::WaitForSeconds(1.0f);
}

// Unlike the three watch toggles, this acts on false as well. It leaves the watched side alone,
// and the next watch toggle that is switched on overwrites the flag.
void ReplayUI::SetFog(bool enabled) {
    fogEnabled = enabled;
    RefreshVisibles();
}

void ReplayUI::SetReplayAll(bool enable) {
    if (!enable) {
        return;
    }
    // The replay must hold the new choice before the refresh, since RefreshSide asks it which
    // sides are watched.
    if (GameReplay* replay = GameReplay::instance()) {
        replay->SetReplayAll();
    }
    fogEnabled = false;
    RefreshVisibles();
    RefreshVisibles();
}

void ReplayUI::SetReplayPlayerOne(bool enable) {
    if (!enable) {
        return;
    }
    if (GameReplay* replay = GameReplay::instance()) {
        replay->SetReplayPlayer(PLAYER_ID::PLAYER_1);
    }
    // Watching one side brings the fog back, while watching all turns it off.
    fogEnabled = true;
    RefreshVisibles();
    RefreshVisibles();
}

void ReplayUI::SetReplayPlayerTwo(bool enable) {
    if (!enable) {
        return;
    }
    if (GameReplay* replay = GameReplay::instance()) {
        replay->SetReplayPlayer(PLAYER_ID::PLAYER_2);
    }
    fogEnabled = true;
    RefreshVisibles();
    RefreshVisibles();
}

void ReplayUI::RefreshVisibles() {
    // The jungle camps re-check their sight here once the arena has them.
    if (Round_Manager* rounds = Round_Manager::instance.get()) {
        // Set before the sides are refreshed, so hero checks that consult the round manager meet
        // the new value.
        rounds->isFogActive = fogEnabled;
    }
    const GameReplay* replay = GameReplay::instance();
    // Both sides are refreshed on each change: moving from side 1 to side 2 must switch the first
    // side's revealers off as well as the second's on.
    RefreshSide(PLAYER_ID::PLAYER_1, replay);
    RefreshSide(PLAYER_ID::PLAYER_2, replay);
}

void ReplayUI::RefreshSide(PLAYER_ID side, const GameReplay* replay) {
    PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    // Without a replay session both sides count as watched, so every revealer found is switched
    // on.
    const bool watched = replay == nullptr || replay->IsWatchingPlayer(side);
    for (const auto& hero : control->heroesScriptList(side)) {
        if (hero) {
            // Visibility is rechecked for heroes only; towers and the core just have their
            // revealer switched.
            hero->CheckVisibility(true);
            SetRevealer(hero->gameObject(), watched);
        }
    }
    for (TowerScript* tower : control->PlayerTowersList(side)) {
        if (tower != nullptr) {
            SetRevealer(tower->gameObject(), watched);
        }
    }
    const CoreScript* core = control->PlayerCoreScript(side);
    if (core != nullptr) {
        SetRevealer(core->gameObject(), watched);
    }
}

void ReplayUI::LeaveReplayWithConfirm() {
    // Read before the pause and captured by value. With the speed at 2, the scale goes 2, 0, and
    // Cancel brings back 2 rather than 1.
    const float before = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::Ref<ReplayUI> self(this);
    confirm(
        TextManager::Tr("_POPUP_QUIT_APPLICATION_TITLE", "Are you sure ?"), "",
        TextManager::Tr("_TEAM_INFO_LEAVE_BTN", "Leave"),
        TextManager::Tr("_POPUP_QUIT_APPLICATION_BTN_CANCEL", "Cancel"),
        [self] {
            // The answer comes later, when the HUD may be gone. Time must then still restart, or
            // the game would stay at scale 0.
            if (self) {
                self->LeaveReplay();
            } else {
                engine::Time::SetTimeScale(1.0f);
            }
        },
        [before] { engine::Time::SetTimeScale(before); });
}

void ReplayUI::LeaveReplay() {
    // The end routine is stopped before the lobby is asked for, so leaving does not go on
    // alongside it.
    if (Base_Manager* base = Base_Manager::instance.get()) {
        base->StopReplayEndRoutine();
    }
    // The scale is global and is still 0 when the confirmation leads here; the lobby would
    // otherwise start with time stopped.
    engine::Time::SetTimeScale(1.0f);
    if (loadLobby) {
        loadLobby();
    }
}

const engine::MethodTable& ReplayUI::Methods() const {
    // Built once and returned by reference, on top of the base behaviour's table. The strings are
    // what controls call by, so renaming a method in C++ must leave its string alone or change the
    // scene with it.
    static const engine::MethodTable table =
        engine::MethodTable(&engine::Behaviour::Methods())
            .Add("SetFog", &ReplayUI::SetFog)
            .Add("SetReplayAll", &ReplayUI::SetReplayAll)
            .Add("SetReplayPlayerOne", &ReplayUI::SetReplayPlayerOne)
            .Add("SetReplayPlayerTwo", &ReplayUI::SetReplayPlayerTwo)
            .Add("LeaveReplayWithConfirm", &ReplayUI::LeaveReplayWithConfirm);
    return table;
}

const engine::MethodTable& ReplayTimerScaler::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&engine::Behaviour::Methods())
            .Add("SetTimeScale", &ReplayTimerScaler::SetTimeScale);
    return table;
}

// Registers the HUD and its companion components in one call. The member strings tie scene data to
// fields, so a new field the scene should fill needs a line here.
void ReplayUI::Register() {
    engine::ComponentRegistry::Register<ReplayUI>("ReplayUI")
        .Member("replayIgUI", &ReplayUI::replayIgUI)
        .Member("visibleObject", &ReplayUI::visibleObject)
        .Member("player1Info", &ReplayUI::player1Info)
        .Member("player2Info", &ReplayUI::player2Info)
        .Member("expandTime", &ReplayUI::expandTime)
        .Member("player1Golds", &ReplayUI::player1Golds)
        .Member("player2Golds", &ReplayUI::player2Golds)
        .Member("originalGoldsButton", &ReplayUI::originalGoldsButton)
        .Member("playerGoldsContainer", &ReplayUI::playerGoldsContainer)
        .Member("fogEnabled", &ReplayUI::fogEnabled);
    ReplayPlayerInfo::Register();
    ItemReplayUI::Register();
    // Registered here without members, like the duration label below; a field the scene should
    // fill in either would have to be added at this place.
    engine::ComponentRegistry::Register<ReplayTimerScaler>("ReplayTimerScaler");
    engine::ComponentRegistry::Register<ShowGameDuration>("ShowGameDuration");
    EndGameReplay::Register();
}

engine::Ref<EndGameReplay> EndGameReplay::_instance;

EndGameReplay::EndGameReplay() {
    static const bool registered = [] {
        core::Statics::Register("EndGameReplay::_instance",
                                [] { EndGameReplay::_instance.reset(); });
        return true;
    }();
    (void)registered;
}

void EndGameReplay::Awake() {
    _instance = this;
}

void EndGameReplay::OnDestroy() {
    // Same guard as the HUD's: a panel being destroyed clears the pointer only while it is its
    // own.
    if (_instance == this) {
        _instance.reset();
    }
}

void EndGameReplay::Show() {
    ui::SetShown(visibleObject, true);
}

void EndGameReplay::Hide() {
    ui::SetShown(visibleObject, false);
}

void EndGameReplay::SetReplay(const GameHistory& history) {
    // Kept as a copy because Replay starts the next session from it, so SetReplay has to come
    // before Replay.
    gameHistory = history;
    if (engine::Text* t = nicknamePlayer1.get()) {
        t->SetText(history.nicknamePlayer1);
    }
    if (engine::Text* t = nicknamePlayer2.get()) {
        t->SetText(history.nicknamePlayer2);
    }
    // Text and colour come from the same pair of values, seen from one side. The two calls below
    // swap the pair, so each player's result is told from their own view and a draw reads alike
    // for both.
    const auto result = [this](engine::Text* text, const std::string& win,
                               const std::string& otherWin) {
        if (text == nullptr) {
            return;
        }
        text->SetText(GameHistory::ResultText(win, otherWin));
        text->color = GameHistory::ResultColors{winColor, loseColor, drawColor}.Of(win, otherWin);
    };
    result(scorePlayer1.get(), history.winPlayer1, history.winPlayer2);
    result(scorePlayer2.get(), history.winPlayer2, history.winPlayer1);
}

void EndGameReplay::Leave() {
    // Set here too, so that time runs again even when there is no HUD to do the leaving.
    engine::Time::SetTimeScale(1.0f);
    if (ReplayUI* ui = ReplayUI::instance.get()) {
        ui->LeaveReplay();
    }
}

void EndGameReplay::Replay() {
    const GameReplay* current = GameReplay::instance();
    if (current == nullptr) {
        return;
    }
    // The bytes are copied before the current session is replaced.
    const std::vector<uint8_t> bytes = current->getReplayBytes();
    std::string error;
    // A null result means the start failed, with the reason in error; the panel only logs it.
    if (GameReplay::Start(gameHistory, bytes, false, error) == nullptr) {
        core::Log::Warning("replay", "watching again failed: " + error);
    }
    // Reached after success and failure alike, so a speed chosen in the last viewing does not
    // carry over.
    engine::Time::SetTimeScale(1.0f);
}

const engine::MethodTable& EndGameReplay::Methods() const {
    static const engine::MethodTable table = engine::MethodTable(&engine::Behaviour::Methods())
                                                 .Add("Replay", &EndGameReplay::Replay)
                                                 .Add("Leave", &EndGameReplay::Leave);
    return table;
}

void EndGameReplay::Register() {
    engine::ComponentRegistry::Register<EndGameReplay>("EndGameReplay")
        .Member("visibleObject", &EndGameReplay::visibleObject)
        .Member("nicknamePlayer1", &EndGameReplay::nicknamePlayer1)
        .Member("nicknamePlayer2", &EndGameReplay::nicknamePlayer2)
        .Member("scorePlayer1", &EndGameReplay::scorePlayer1)
        .Member("scorePlayer2", &EndGameReplay::scorePlayer2)
        .Member("winColor", &EndGameReplay::winColor)
        .Member("loseColor", &EndGameReplay::loseColor)
        .Member("drawColor", &EndGameReplay::drawColor);
}

// Changes the speed of the whole game, not just of the replay. The value holds until another
// button, the leave pause or a way out sets it again.
void ReplayTimerScaler::SetTimeScale(float timescale) {
    engine::Time::SetTimeScale(timescale);
}

// Empty because ReplayUI::Register already registers this type.
void ReplayTimerScaler::Register() {}

// Starts the count again from 0 and shows round 1 until SetTurnNumber gives another.
void ShowGameDuration::Init() {
    GameStartTime = engine::Time::time();
    GameDuration = 0.0;
    turnNumber = 1;
}

std::string ShowGameDuration::Label(double seconds, int32_t turn) {
    // The fraction is cut off, not rounded: 545.9 gives 545, so m is 9 and s is 5, shown as
    // "09.05". Below 600 seconds the minutes have one digit and get a zero. Minutes do not turn
    // into hours: 3725 shows "62.05".
    const auto whole = static_cast<int64_t>(seconds);
    const int64_t m = whole / 60;
    const int64_t s = whole % 60;
    return "Timer : " + std::string(whole < 600 ? "0" : "") + std::to_string(m) + "." +
           std::string(s < 10 ? "0" : "") + std::to_string(s) + " Round : " + std::to_string(turn);
}

void ShowGameDuration::Update() {
    const Round_Manager* rounds = Round_Manager::instance.get();
    // Time before the match has started is not counted, and the label is left untouched until
    // then.
    if (rounds == nullptr || !rounds->isStarted) {
        return;
    }
    // Frame times are summed as a double, which keeps the rounding error of many small steps low.
    // The sum grows even if the object has no text to show it.
    GameDuration += engine::Time::deltaTime();
    if (auto* text = gameObject()->GetComponent<engine::Text>()) {
        text->SetText(Label(GameDuration, turnNumber));
    }
}

void ShowGameDuration::Register() {}

void ReplayPlayerInfo::Register() {
    engine::ComponentRegistry::Register<ReplayPlayerInfo>("ReplayPlayerInfo")
        .Member("nicknameText", &ReplayPlayerInfo::nicknameText)
        .Member("scoreText", &ReplayPlayerInfo::scoreText);
}
