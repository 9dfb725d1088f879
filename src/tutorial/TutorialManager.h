#pragma once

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

namespace engine {
class Button;
class EventSystem;
class PointerEventData;
}  // namespace engine
class HandHelper;
class TutorialFirstChest;
class TutorialPopup;
class TutorialStep;
class TutorialTextFade;

// The guided tutorial's engine, a component of the boot scene that lives for the whole run.
// It takes the player's progress from the start-up download ("tutorial" {"mode",
// "current_step"}), agrees the mode with the server, runs one step of the current sequence at
// a time (plus the first-chest side step), reports each completed step and starts the next one
// 2 seconds of game time later, lets the player skip the whole tutorial and forwards scene
// loads to the running steps.
//
// Step numbers are 1-based: n runs element n - 1 of the mode's sequence (beginner for mode 1,
// advanced for mode 2); a number beyond the sequence means finished; -1 means not loaded or
// skipped (finished too); 0 means stopped (not finished, no step runs).
class TutorialManager : public engine::Behaviour {
public:
    static constexpr int32_t MODE_NONE = 0;
    static constexpr int32_t MODE_BEGINNER = 1;
    static constexpr int32_t MODE_ADVANCED = 2;
    // Game seconds between a completed step and the next one.
    static constexpr float NEXT_STEP_SECONDS = 2.0f;
    // A refused mode selection is sent again after this many game seconds, at most
    // MODE_SELECTION_ATTEMPTS times in all; a progress update that got no table is sent again
    // after PROGRESS_RESEND_SECONDS until one comes.
    static constexpr float MODE_RESEND_SECONDS = 5.0f;
    static constexpr int32_t MODE_SELECTION_ATTEMPTS = 5;
    static constexpr float PROGRESS_RESEND_SECONDS = 5.0f;

    // The manager's listener of the application's scene events.
    class TutoAppListener : public AppListener {
    public:
        explicit TutoAppListener(TutorialManager* owner) : tutorialManager(owner) {}
        void OnShowStartScene() override;
        void OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) override;
        void OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) override;
        TutorialManager* tutorialManager;
    };

    TutorialManager();
    ~TutorialManager() override;

    // The scene's manager, null before it wakes and once it goes.
    static engine::Ref<TutorialManager> _instance;
    // A developer's switch (`arena --tutorial`): the tutorial runs for a player who has one to
    // run even while the define "TUTORIAL_ENABLED" is off.
    static bool enabledWhateverTheDefine;
    // The mode the start asks the server for when none is chosen yet: the beginner's. A
    // developer's switch (`arena --tutorial --tutorial-mode advanced`) asks for the advanced
    // one, to play that sequence with a new account.
    static int32_t modeAskedFor;
    // The scene's manager. Before it wakes (and where there is no boot scene, as in the
    // tables' own tests) a detached manager holds the progress; the scene's manager takes that
    // progress over when it wakes.
    static TutorialManager& instance();

    // ---- Scene-set ----
    engine::Ref<engine::GameObject> tutorialCanvas;
    // The hand's own layer, over the match's HUD (the tutorial layer is seen through the match
    // camera, under the HUD): shown and hidden with the tutorial layer.
    engine::Ref<engine::GameObject> tutorialHandCanvas;
    std::vector<engine::Ref<TutorialStep>> stepsBeginner;
    int32_t maxBeginnerProgressionVisible = 5;
    std::vector<engine::Ref<TutorialStep>> stepsPro;
    int32_t maxProProgressionVisible = 4;
    engine::Ref<TutorialFirstChest> tutorialFirstChest;
    engine::Ref<engine::EventSystem> eventSystem;
    std::string tutorialPopupPrefab;
    std::string tutorialTextFadePrefab;
    engine::Ref<engine::Button> clickCatcher;
    engine::Ref<HandHelper> hand;
    // Made from the templates when these are not set in the scene.
    engine::Ref<TutorialPopup> tutorialPopup;
    engine::Ref<TutorialTextFade> tutorialTextFade;

    // ---- State ----
    int32_t currentStep = -1;
    engine::Ref<TutorialStep> currentStepScript;
    bool loaded = false;
    int32_t gameID = 0;
    int32_t tutorialMode = MODE_NONE;
    // A replay from the guides, and what it gives back at its end.
    bool replaying = false;
    int32_t replayReturnStep = -1;
    int32_t replayReturnMode = MODE_NONE;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Null does nothing. Otherwise reads "mode" and "current_step" (texts parsed as integers,
    // each only when present) and marks the progress loaded when "current_step" is there. A
    // value that does not parse raises FormatException before anything changes.
    void LoadExternal(const core::Value& data);

    bool IsFinished() const;
    // The tutorial runs for this client: asked for on its command line, or on by the server's
    // define.
    bool IsEnabled() const;
    // Nothing more of the tutorial is to come: finished, or never to run here. The screens that
    // wait for the tutorial's end read this.
    bool IsOver() const;
    bool IsActive() const;
    // The running step of the sequence, or null.
    TutorialStep* GetCurrentStep() const;
    int32_t GetProgression() const { return currentStep; }
    int32_t GetMode() const { return tutorialMode; }
    bool IsLoaded() const { return loaded; }
    bool HasTutorialMode() const { return tutorialMode > MODE_NONE; }
    bool IsTutorialBeginerMobaPlayer() const { return tutorialMode == MODE_BEGINNER; }
    bool IsTutorialProMobaPlayer() const { return tutorialMode == MODE_ADVANCED; }
    TutorialPopup* GetPopup() const;
    TutorialTextFade* GetTextFade() const;
    int32_t GetGameID() const { return gameID; }
    void OnReceiveGameID(int32_t id);

    // Completed stages for the lobby's bar: step n of the mode's sequence gives n, its last
    // step as much as the one before it (1,2,3,4,5,6,6 for a sequence of 7); anything else 0.
    // The scene's totals are the sequences' lengths less 2, so that the last two steps show
    // the bar full.
    int32_t GetGameProgression() const;
    // The bar's total for the current mode.
    int32_t GetMaxProgressionVisible() const;
    // The lobby hub's bar shows GetGameProgression() - 1 of the total (when the hub exists).
    void UpdateProgressBar();

    // The start-up decision, once the application is ready: nothing on the bot client, without
    // progress, when finished or when "TUTORIAL_ENABLED" is off; else the mode selection
    // (mode 0) or the current step.
    void OnApplicationReady();
    // "PlayerGateway_selectTutorialMode" {"mode"}; success runs the tutorial.
    void SelectTutorialMode(int32_t mode);
    // The bar, the first-chest step, the current step, the tutorial flag.
    void ExecuteTutorial();

    // The running step's goal is reached: the number advances, the server is told, the next
    // step runs 2 s later. Nothing on the bot client.
    void terminateCurrentStep();
    // Guides' "Play the tutorial": the beginner's first match runs again as its step runs in
    // the tutorial (the narrator, the rosters, the hints). Its end is told to no server and
    // leaves the mode and the step as they were. Nothing while a step runs.
    void ReplayFirstMatch();
    bool IsReplaying() const { return replaying; }
    // Stops the tutorial, marks it finished and asks the server to skip it; a successful reply
    // restarts the start-up.
    void SkipTutorial();
    // The tutorial layer and the hand's layer on or off together.
    void SetLayersActive(bool active);
    void Pause();
    void Resume();
    void Stop();
    // The match server's forced step on the bot client.
    void forceRunStep(int16_t step);
    void OnClickCatched();
    // A press on the tutorial's layer reaches the hero under it: the first UI element under the
    // press whose great-grandparent carries a hero gets the press on that hero's object.
    void OnPopupClose(engine::PointerEventData& eventData);

    void OnLevelLoaded(int32_t index, const std::string& name);
    void OnShowStartScene();

    // The running routines of the 2-second wait (tests).
    int32_t PendingStepWaits() const { return pendingStepWaits; }

    // The click catcher's and the skip's named calls.
    const engine::MethodTable& Methods() const override;
    static void Register();

private:
    struct ProgressUpdate {
        int32_t step = 0;
        bool finished = false;
        int32_t endGameId = 0;
        core::Value Args() const;
    };

    engine::Routine StartRoutine();
    engine::Routine RunNextStepLater();
    engine::Routine SelectModeLater();
    engine::Routine ResendProgressLater(ProgressUpdate update, int32_t serial);
    void EndReplay();
    engine::Routine LeaveTutorialFlagLater();
    void SendSelectMode();
    void OnSelectModeReply(const core::Value& reply);
    void SendProgress(const ProgressUpdate& update, int32_t serial);
    void OnProgressReply(const ProgressUpdate& update, int32_t serial, const core::Value& reply);
    const std::vector<engine::Ref<TutorialStep>>& StepsOfMode() const;
    // The first-chest step guides the lobby: the current step waits for its Resume.
    bool FirstChestHoldsTheLobby() const;
    // The step of number index + 1 of the mode's sequence, kept as the current one; null (and
    // none current) for a number outside it or in mode 0.
    TutorialStep* SetStep(int32_t index);
    void RunCurrent();
    void ShowProgressWidget();
    void AdoptDetachedProgress();

    std::unique_ptr<TutoAppListener> appListener;
    bool listening = false;
    int32_t modeAttempts = 0;
    int32_t progressSerial = 0;
    int32_t repliedSerial = 0;
    int32_t pendingStepWaits = 0;
};
