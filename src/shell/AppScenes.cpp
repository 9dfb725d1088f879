// App's scene flow: a change of the scene above the boot scene, the show of the new scene and
// the end of the start-up.

#include "app/shell/App.h"

#include "app/bus/Messenger.h"
#include "app/pools/QGSoundManager.h"
#include "app/services/QGAnalytics.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "lobby/MainMenu.h"
#include "lobby/ScreenLoading.h"
#include "match/api/GameConstants.h"
#include "net/ConnectManager.h"
#include "platform/Device.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/BackButtonHandler.h"

namespace {

constexpr const char* kDomain = "app";
constexpr const char* kLobby = "MainMenu";
constexpr const char* kMatch = "Game";
// How long the match's loading screen counts on its own.
constexpr int32_t kGameLoadingSeconds = 60;
// Scene loads run at the lowest background priority.
constexpr int kLowLoadingPriority = 0;
constexpr float kLobbyMusicFade = 2.0f;

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(active);
    }
}

engine::Ref<ConnectManager> AccountSession() {
    const engine::Ref<GameManager> manager = GameManager::instance();
    if (!manager) {
        return {};
    }
    engine::Ref<ConnectManager> session = manager->connectManager;
    if (!session) {
        session = manager->gameObject()->GetComponent<ConnectManager>();
    }
    return session;
}

}  // namespace

void App::LoadScene(const std::string& sceneName, bool isGame, bool showLoadingScreen) {
    QGAnalytics::LogEvent("LoadScene", "sceneName", core::Value(sceneName), 0);
    const engine::Scene* loaded = engine::SceneManager::GetSceneByName(sceneName);
    NotifyStartLoadLevel(loaded != nullptr ? loaded->buildIndex() : -1, sceneName);
    if (currentLoad) {
        StopCoroutine(currentLoad);
    }
    currentLoad = StartCoroutine(LoadSceneProgress(sceneName, isGame, showLoadingScreen));
}

engine::Routine App::LoadSceneProgress(std::string sceneName, bool isGame, bool showLoadingScreen) {
    targetSceneReady = false;
    const std::string previous = current;
    isGameScene = isGame;

    if (!previous.empty()) {
        QGAnalytics::LogActivity("LoadScene", core::Value(sceneName));
        loadFromApp = false;
        SetObjectActive(cam, true);
        SetObjectActive(canvas, true);
        if (isGameScene && showLoadingScreen) {
            // A new load starts its bar empty: the bar only widens while a load runs.
            if (ScreenLoading* screen = loadingScreen.get()) {
                screen->ResetProgress();
            }
            ShowGameLoadingScreen(kGameLoadingSeconds, true);
        }
        co_await engine::NextFrame();

        // A load or unload that a stopped change left running ends first, so that the previous
        // scene is really there (or really gone) when it is unloaded.
        while ((loading && !loading->isDone()) || (unloading_ && !unloading_->isDone())) {
            co_await engine::NextFrame();
        }
        if (engine::SceneManager::GetSceneByName(previous) != nullptr) {
            unloading_ = engine::SceneManager::UnloadSceneAsync(previous);
            while (unloading_ && !unloading_->isDone()) {
                co_await engine::NextFrame();
            }
        }
        unloading_.reset();

        // The new scene's components subscribe again when they are created.
        Messenger::Cleanup();
        SubscribeRestartListeners();
        co_await engine::NextFrame();

        // Pictures no longer referenced; there is no garbage collector to run after it.
        engine::TextureCache::ReleaseUnused();
        co_await engine::NextFrame();
    }

    loading = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    loading->SetPriority(kLowLoadingPriority);
    current = sceneName;
    while (!loading->isDone()) {
        if (ScreenLoading* screen = loadingScreen.get()) {
            screen->SetProgress(0.0f);
        }
        co_await engine::NextFrame();
    }

    currentLoad = {};
    engine::Scene* scene = loading->scene();
    if (loading->failed() || scene == nullptr) {
        core::Log::Error(kDomain,
                         "App: the scene \"" + sceneName + "\" did not load: " + loading->error());
        co_return;
    }
    engine::SceneManager::SetActiveScene(*scene);
    NotifyLevelLoaded(scene->buildIndex(), current);

    if (isFirstLoad) {
        // The start-up routine shows the first scene.
        SetObjectActive(loadingAnim, true);
        isFirstLoad = false;
        co_return;
    }
    while (true) {
        const bool ready = targetSceneReady;
        co_await engine::NextFrame();
        if (ready) {
            break;
        }
    }
    ShowScene();
}

void App::ShowGameLoadingScreen(int32_t seconds, bool firstShowing) {
    ScreenLoading* screen = loadingScreen.get();
    if (screen == nullptr) {
        return;
    }
    bool local = false;
    bool tutorial = false;
    bool replay = false;
    switch (GameConstants::GAME_MODE_CURRENT) {
        case GameConstants::GAME_MODE::LOCAL:
        case GameConstants::GAME_MODE::AI:
            local = true;
            tutorial = GameConstants::isTutorial;
            break;
        case GameConstants::GAME_MODE::REPLAY:
            replay = true;
            break;
        case GameConstants::GAME_MODE::PVP:
            break;
    }
    screen->gameObject()->SetActive(true);
    screen->Init(seconds, local, tutorial, replay, firstShowing, 0.0f);
}

void App::SetVersusSides(bool localIsPlayer1, int32_t oppLeague, const std::string& oppNickname) {
    if (ScreenLoading* screen = loadingScreen.get()) {
        screen->versusSides = {localIsPlayer1, oppLeague, oppNickname};
    }
}

void App::HideLoadingVisuals() {
    if (ScreenLoading* screen = loadingScreen.get()) {
        screen->gameObject()->SetActive(false);
    }
    SetObjectActive(cam, false);
    SetObjectActive(canvas, false);
}

void App::ShowScene() {
    const bool match = current == kMatch;
    if (!match) {
        if (ScreenLoading* screen = loadingScreen.get()) {
            screen->gameObject()->SetActive(false);
        }
    }
    StartCoroutine(CoroutineShowScene());
    // A match's start hides them itself, with the loading screen.
    if (!match) {
        SetObjectActive(cam, false);
        SetObjectActive(canvas, false);
    }
}

engine::Routine App::CoroutineShowScene() {
    while (loading && !loading->isDone()) {
        co_await engine::NextFrame();
    }
    QGAnalytics::LogActivity("ShowScene", core::Value(current));
    if (current != kLobby) {
        co_return;
    }
    if (const engine::Ref<ConnectManager> session = AccountSession()) {
        session->gameServicesConnection = true;
        session->InitGameServices(false);
    }
    if (const engine::Ref<MainMenu> lobby = MainMenu::instance) {
        if (engine::Camera* camera = lobby->mainCamera.get()) {
            camera->gameObject()->SetActive(true);
            camera->SetEnabled(true);
        }
    }
    if (const engine::Ref<QGSoundManager> sounds = QGSoundManager::instance()) {
        sounds->PlayMusic("AudioS MainMenu", kLobbyMusicFade);
    }
}

void App::ShowStartScene() {
    QGAnalytics::LogActivity("ShowStartScene", core::Value());
    if (platform::Device::isMobile()) {
        if (const engine::Ref<ConnectManager> session = AccountSession()) {
            session->InitGameServices(false);
        }
    }
    // A tutorial step that opens on a match leaves the loading screen to that match's start; one
    // that guides in the lobby needs the lobby seen, and may have shown it already.
    const bool tutorial = TutorialManager::instance().IsActive();
    const ScreenLoading* screen = loadingScreen.get();
    const bool loadingShown = screen != nullptr && screen->gameObject()->activeSelf();
    if (!tutorial || (current != kMatch && loadingShown)) {
        ShowScene();
    }
    if (!tutorial) {
        SetObjectActive(pushNotificationObject, true);
    }
    SetObjectActive(popupLayer, true);
    isDone = true;
    NotifyShowStartScene();
}

void App::SetTargetSceneReady() {
    targetSceneReady = true;
    BackButtonHandler::ResetBackFunctionStacks();
}
