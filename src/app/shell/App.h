#pragma once

#include "app/bus/BusEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppListener.h"
#include "core/Value.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class DataLoader;
class ScreenLoading;
namespace engine {
class SceneOperation;
}

// Progress of the start-up.
enum class AppState : int32_t {
    Unloaded = 0,
    Loading = 1,
    Loaded = 2,
};

// The boot scene's component that starts the client and changes scenes. The boot scene stays
// loaded for the whole run; "MainMenu" and "Game" are loaded additively on top of it, one at a
// time, always through LoadScene.
//
// Before the first frame it starts loading the lobby behind the loading screen and runs the
// start-up routine LoadApp: the connection (GameManager), the start-up download (DataLoader),
// the picture pre-downloads, then the wait for the lobby to report itself ready and the start
// scene. A failure shows "Connection failed" and runs the start-up again after 5 seconds of game
// time, without limit.
//
// Each load of the boot scene brings a new App, which replaces the instance (no duplicate check,
// unlike the other long-lived components). Listeners are held without ownership: an observer
// removes itself before it goes.
class App : public engine::Behaviour {
public:
    // Bus events of the two account restarts; each destroys the player-data object.
    static constexpr BusEvent<> ON_CLIK_ON_CONFIRM_CHANGE_RESULT{"OnClikOnConfirmChangeResult"};
    static constexpr BusEvent<> RELAUNCH_GAME_AFTER_LIKED{"RelaunchGameAfterLiked"};
    // The reply section of a message the server pushes to the player.
    static constexpr const char* ALERT_PLAYER = "alert_player";
    // Game seconds between a failed start-up and the next attempt.
    static constexpr float RETRY_SECONDS = 5.0f;
    // The title of the local reminders and the product name given to the rating prompt.
    static constexpr const char* PRODUCT_NAME = "Vornhal";

    // One picture of the start-up's pre-download list.
    struct PictureRequest {
        std::string category;
        std::string fileName;
        std::string format;
        bool operator==(const PictureRequest&) const = default;
    };

    App();
    ~App() override;

    // The instance; null before the first App is created and once it is destroyed.
    static engine::Ref<App> Instance;
    static engine::Ref<App> GetInstance() { return Instance; }

    // Creation: the instance, single-touch input.
    void Awake() override;
    // Before the first frame: the bot client when `ai`, the lobby's load, the start-up routine,
    // the restart listeners, the "alert_player" listener and the rating prompt.
    void Start() override;
    void OnDestroy() override;
    // Going to the background once the start-up has ended schedules the local reminders.
    void OnApplicationPause(bool paused) override;

    // ---- Application state (read by many screens) ----

    // Name of the scene loaded on top of the boot scene; "" before the first load.
    std::string current;
    // The start scene has been shown.
    bool isDone = false;
    // True from creation until the second scene load starts.
    bool loadFromApp = true;
    AppState state = AppState::Unloaded;
    std::vector<AppListener*> listeners;
    // The scene being loaded has reported that it is ready.
    bool targetSceneReady = false;

    // Append, and removal of the first occurrence (no duplicate check).
    void AddListener(AppListener* listener);
    void RemoveListener(AppListener* listener);

    bool IsReady() const { return targetSceneReady && state == AppState::Loaded; }
    AppState GetState() const { return state; }
    bool IsLoadedFromApp() const { return loadFromApp; }

    // Tell every observer, over a copy of the list, so that an observer may add or remove
    // observers while it is called.
    void NotifyShowStartScene();
    void NotifyStartLoadLevel(int32_t buildIndex, const std::string& sceneName);
    void NotifyLevelLoaded(int32_t buildIndex, const std::string& sceneName);

    // ---- Scene flow ----

    // Changes the scene on top of the boot scene: tells the observers, stops a scene load still
    // running and starts LoadSceneProgress.
    void LoadScene(const std::string& sceneName, bool isGame, bool showLoadingScreen);
    // The scene being loaded is ready (the lobby, a match's turn manager); resets the back-key
    // stacks.
    void SetTargetSceneReady();
    // Ends the start-up: shows the first scene (unless the tutorial does), the push object and
    // the pop-up layer, and tells the observers.
    void ShowStartScene();
    // Hides the boot scene's loading visuals (the loading screen, camera and canvas stay for a
    // match, whose start hides them) and shows the scene.
    void ShowScene();
    // The loading screen of a match of the current game mode, its bar filling over `seconds`:
    // the training or tutorial caption on one device, the replay background for a replay, the
    // versus screen online (with the heroes' entrance at its first showing, the quests after).
    void ShowGameLoadingScreen(int32_t seconds, bool firstShowing);
    // The sides the versus screen shows for the online match about to load.
    void SetVersusSides(bool localIsPlayer1, int32_t oppLeague, const std::string& oppNickname);
    // The match has started: the loading screen, the boot camera and the boot canvas go.
    void HideLoadingVisuals();

    // The start-up routine; it starts itself again after a failure.
    engine::Routine LoadApp();
    // One scene change: unload the previous scene, empty the bus, release what is no longer
    // used, then load the new scene additively behind the loading screen.
    engine::Routine LoadSceneProgress(std::string sceneName, bool isGame, bool showLoadingScreen);
    engine::Routine CoroutineShowScene();

    // The start-up's picture pre-downloads, in order, from the tables as they stand. Hero
    // records of id 111 or more keep their bare picture name from then on.
    static std::vector<PictureRequest> CollectPreDownloads();

    // ---- Listeners ----

    // Reply-key listener of "alert_player" {"title", "message"}: an alert whose texts are the
    // localised texts of those keys, or the texts themselves when they are no keys.
    void PopupMessageToPlayer(const core::Value& data);
    // Bus listeners of the two account restarts.
    void OnClikOnConfirmChangeResult();
    void RelaunchGameAfterLiked();

    // ---- Scene settings ----

    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> loadingAnim;
    engine::Ref<engine::GameObject> popupLayer;
    engine::Ref<engine::GameObject> pushNotificationObject;
    engine::Ref<ScreenLoading> loadingScreen;
    // The client runs as the unattended bot client.
    bool ai = false;
    // What the rating prompt opens: the store page, the store's application id, the support
    // address.
    std::string storePageUrl;
    std::string storeAppId;
    std::string supportMail;

    // ---- Scene-load state ----

    // The running additive load (kept once done, for CoroutineShowScene).
    std::shared_ptr<engine::SceneOperation> loading;
    bool isGameScene = false;
    bool isFirstLoad = true;
    engine::Coroutine currentLoad;

    // ---- The start-up attempt in progress or last ended ----

    // Why the attempt failed ("" while it has not).
    std::string loadError;
    // The attempt's download; null before the connection succeeded.
    std::unique_ptr<DataLoader> dataLoader;
    // Pictures of the pre-download list, and those of them not yet on the device; of those,
    // the ones that arrived and the ones that did not, once the pre-download has ended.
    int32_t picturesListed = 0;
    int32_t picturesQueued = 0;
    int32_t picturesDownloaded = 0;
    int32_t picturesFailed = 0;
    // Start-up attempts begun (the first is 1).
    int32_t loadAttempts = 0;

    // Registers the component for scene files (and core::Reflect) as "App".
    static void Register();

private:
    void QueuePreDownloads();
    void ReportPictureFailures(bool toThePlayer);
    void InitRater();
    void ScheduleReminders();
    // The two restart listeners, subscribed again after each emptying of the bus so that an
    // account restart after a scene change still finds them.
    void SubscribeRestartListeners();
    void UnsubscribeRestartListeners();
    void DestroyPlayerData();

    // The unload of the previous scene, while it runs.
    std::shared_ptr<engine::SceneOperation> unloading_;
    bool listeningRestarts_ = false;
};
