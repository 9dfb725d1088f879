/*
 * Tracks the wait for a match and shows it in a small notification. SetMode picks the texts and
 * starts or stops the clock, Update rewrites the waiting time while a classic search runs, and
 * CancelMatchSearch stops the clock and withdraws the request. The clock and the player count are
 * static, so all instances share them. Showing and hiding goes through ShowNotification, which
 * also ends any pending timed hide.
 */
#include "lobby/GameSearchNotification.h"

#include <cmath>

#include "app/texts/TextManager.h"
#include "app/util/TimeUtils.h"
#include "core/Statics.h"
#include "data/GDDefines.h"
#include "data/PlayerData.h"
#include "engine/scene/ComponentRegistry.h"
#include "lobby/LaunchMenu.h"
#include "lobby/api/LobbyLinks.h"

// -1 means that no clock is running; Update tests for exactly this value.
double GameSearchNotification::beginningTime = -1.0;
double GameSearchNotification::ellapsedTime = -1.0;
int32_t GameSearchNotification::nbPlayers = 0;
bool GameSearchNotification::hasAlreadyAskedToGoInTraining = false;

GameSearchNotification::GameSearchNotification() {
    // A local static is initialised once, so the reset is registered by the first instance only.
    // The callback touches nothing but statics and therefore does not depend on that instance
    // staying alive.
    static const bool registered = [] {
        core::Statics::Register("GameSearchNotification::timer", [] {
            beginningTime = -1.0;
            ellapsedTime = -1.0;
            nbPlayers = 0;
            hasAlreadyAskedToGoInTraining = false;
        });
        return true;
    }();
    (void)registered;
}

void GameSearchNotification::Init() {
    // The three lists are indexed by mode, so their order must match the mode constants. This one
    // and the cancel list hold finished texts, while waitingTimeTxtList holds keys that are looked
    // up when needed.
    gameModeTxtList = {TextManager::Tr("POPUP_GAME_MODE_TITLE_CLASSIC_MODE", "CLASSIC MODE"),
                       TextManager::Tr("POPUP_GAME_MODE_TITLE_CHALLENGE_MODE", "CHALLENGE MODE")};
    waitingTimeTxtList = {"WAITING_TIME_CLASSIC_MODE_V2", "WAITING_TIME_CHALLENGE_MODE"};
    cancelMatchTxtList = {
        TextManager::Tr("CANCEL_MATCH_SEARCH_BTN_CLASSIC_MODE", "Leave queue"),
        TextManager::Tr("CANCEL_MATCH_SEARCH_BTN_CHALLENGE_MODE", "Cancel request")};
    hasAlreadyAskedToGoInTraining = false;
    timeBeforeAskingToGoTraining = GDDefines::GetFloat("TIME_BEFORE_ASKING_TO_GO_TRAINING");
    prepared_ = true;
}

void GameSearchNotification::SetMode(int32_t mode) {
    // The lists must be filled before they are indexed below, so the first call prepares them if
    // Init has not run.
    if (!prepared_) {
        Init();
    }
    gameMode = mode;
    if (mode == CLASSIC_MODE) {
        ellapsedTime = 0.0;
        beginningTime = TimeUtils::GetTimeStamp();
    } else {
        beginningTime = -1.0;
    }
    // An unknown mode is still stored and stops the clock, but leaves here, before it could index
    // past the two entries.
    if (mode != CLASSIC_MODE && mode != CHALLENGE_MODE) {
        return;
    }
    const auto index = static_cast<size_t>(mode);
    if (gameModeTxt) {
        gameModeTxt->SetText(gameModeTxtList[index]);
    }
    if (waitingTimeTxt) {
        // The challenge text has no English default of its own.
        waitingTimeTxt->SetText(TextManager::Tr(waitingTimeTxtList[index], ""));
    }
    if (cancelMatchTxt) {
        cancelMatchTxt->SetText(cancelMatchTxtList[index]);
    }
}

void GameSearchNotification::ReactiveTimer() {
    beginningTime = TimeUtils::GetTimeStamp();
    ellapsedTime = 0.0;
}

// ellapsedTime is left alone and keeps the last measured wait.
void GameSearchNotification::StopTimer() {
    beginningTime = -1.0;
    hasAlreadyAskedToGoInTraining = false;
}

// Expects zero or more seconds. Below 600 the minutes have one digit and get a leading zero: 75
// gives "01 : 15" and 600 gives "10 : 00". There is no hour part, so 3600 gives "60 : 00".
std::string GameSearchNotification::QueueTime(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t rest = seconds % 60;
    return std::string(seconds < 600 ? "0" : "") + std::to_string(minutes) + " : " +
           (rest < 10 ? "0" : "") + std::to_string(rest);
}

void GameSearchNotification::Update() {
    // The exact comparison works because -1.0 is assigned as a marker, not calculated.
    if (beginningTime == -1.0 || gameMode != CLASSIC_MODE || !gameObject()->activeInHierarchy()) {
        return;
    }
    ellapsedTime = TimeUtils::GetTimeStamp() - beginningTime;
    // A clock set back during the search would make the wait negative; the text then stays at
    // zero, while ellapsedTime keeps the raw difference.
    const auto seconds = static_cast<int64_t>(std::floor(std::max(ellapsedTime, 0.0)));
    // The player count is passed as a second argument, which the English default does not use.
    std::string text = TextManager::Tr("WAITING_TIME_CLASSIC_MODE_V2", "In queue for {0}",
                                       {QueueTime(seconds), nbPlayers});
    const PlayerData* player = PlayerData::instance().get();
    if (player != nullptr && player->IsAdmin()) {
        text += " \n Nb player connected : " + std::to_string(nbPlayers);
    }
    if (waitingTimeTxt) {
        waitingTimeTxt->SetText(text);
    }
}

void GameSearchNotification::CancelMatchSearch() {
    // Stopped first and in every mode, so Update no longer rewrites the text whatever the calls
    // below do.
    StopTimer();
    if (gameMode == CLASSIC_MODE) {
        // With a lobby menu, the team selection is closed before the matchmaking is cancelled;
        // without one, the cancel goes straight to the link.
        if (LaunchMenu* menu = LaunchMenu::instance.get()) {
            menu->CloseTeamSelect();
            menu->CancelMatchMaking();
        } else {
            LobbyLinks::Current().CancelGame();
        }
    } else if (gameMode == CHALLENGE_MODE) {
        LobbyLinks::Current().CancelChallenge();
    }
}

void GameSearchNotification::ShowNotification(bool show) {
    // A hide still pending from an earlier call would otherwise close a window that has just been
    // shown again.
    if (fadeOut_.isRunning()) {
        StopCoroutine(fadeOut_);
    }
    fadeOut_ = {};
    if (notifWindow) {
        notifWindow->SetActive(show);
    }
    if (raycastTarget) {
        raycastTarget->SetActive(show);
    }
}

void GameSearchNotification::ShowOrHideNotification() {
    // A missing window counts as hidden, so the call then asks to show.
    ShowNotification(!(notifWindow && notifWindow->activeSelf()));
}

void GameSearchNotification::ShowNotificationAndFadeOut() {
    // Must come before the new coroutine starts, since ShowNotification stops whatever fadeOut_
    // holds. A second call during the wait thus begins the full delay again.
    ShowNotification(true);
    fadeOut_ = StartCoroutine(FadeOut());
}

engine::Routine GameSearchNotification::FadeOut() {
    co_await engine::WaitForSeconds(FADE_OUT_SECONDS);
    // Cleared first, so that ShowNotification does not try to stop the very coroutine that is
    // calling it.
    fadeOut_ = {};
    ShowNotification(false);
}

void GameSearchNotification::OnApplicationPause(bool /*paused*/) {
    // A search never survives the application going to the background (or coming back).
    if (gameObject()->activeInHierarchy()) {
        CancelMatchSearch();
    }
}

void GameSearchNotification::Register() {
    // The names bind scene data to these references. One left unbound stays empty, hence the
    // checks before each use.
    engine::ComponentRegistry::Register<GameSearchNotification>("GameSearchNotification")
        .Member("gameModeTxt", &GameSearchNotification::gameModeTxt)
        .Member("waitingTimeTxt", &GameSearchNotification::waitingTimeTxt)
        .Member("cancelMatchTxt", &GameSearchNotification::cancelMatchTxt)
        .Member("notifWindow", &GameSearchNotification::notifWindow)
        .Member("raycastTarget", &GameSearchNotification::raycastTarget);
}

const engine::MethodTable& GameSearchNotification::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("CancelMatchSearch", &GameSearchNotification::CancelMatchSearch)
            .Add("ShowOrHideNotification", &GameSearchNotification::ShowOrHideNotification);
    return table;
}
