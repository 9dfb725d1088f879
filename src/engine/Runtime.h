#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;
namespace detail {
class RoutineScheduler;
class ObjectRegistry;
}  // namespace detail

// Where a frame is (for diagnostics and for code that must know, like Destroy).
enum class FramePhase {
    Idle,
    Input,
    Start,
    FixedUpdate,
    PhysicsStep,
    PhysicsCallbacks,
    FixedRoutines,
    Update,
    FrameRoutines,
    Animators,
    LateUpdate,
    UILayout,
    Present,
    EndOfFrameRoutines,
    Cleanup,
};

// Extension points of the frame that other subsystems fill (input, physics, animation, UI,
// presenter, scene loading, picture cache).
enum class Hook {
    BeginFrame,        // right after time advanced: pump outside events (network, HTTP)
    Input,             // step 2: pointer events to UI, then to scene colliders; keys
    PhysicsStep,       // step 4, each fixed step, after FixedUpdate
    PhysicsCallbacks,  // step 4, after the physics step: contact and trigger callbacks
    Animators,         // step 5, after the frame's routines
    UILayout,          // step 6
    Present,           // step 6, after layout
    SceneWork,         // step 7, after destroyed objects went: scene loads and unloads
    ReleaseResources,  // step 7, last
    Idle,              // between the frames of RunThrottled, until idleUntil(): a hook may wait
                       // there for outside events (the network) instead of the loop sleeping
};

// The order of every hook the engine and its hosts install, within its Hook: lower runs first,
// equal orders in order of addition. Kept in one list so that a new hook is placed against the
// others by name.
namespace HookOrder {
inline constexpr int kDefault = 0;
// Hook::BeginFrame
inline constexpr int kHttpPump = 0;  // finished transfers reach their callbacks
// Hook::Input
inline constexpr int kUIInput = -100;  // pointer events reach the UI before other input hooks
// Hook::PhysicsStep, Hook::PhysicsCallbacks
inline constexpr int kPhysics = 0;
// Hook::Animators: animators, then tweens (which may set what animators drove), then audio
// (which follows the objects both moved)
inline constexpr int kAnimators = 0;
inline constexpr int kTweens = 10;
inline constexpr int kAudio = 20;
// Hook::UILayout
inline constexpr int kUILayout = 0;
// Hook::Present: particles and trails advance before the presenter draws them
inline constexpr int kEffects = -100;
inline constexpr int kPresenter = 0;
// Hook::SceneWork
inline constexpr int kSceneLoads = 0;
// Hook::ReleaseResources
inline constexpr int kTextureRelease = 0;
inline constexpr int kAfterEngine = 1000;  // reports on the finished frame (the boot report)
}  // namespace HookOrder

// The one frame loop. A frame:
//  1. time advances (scaled delta = delta x time scale; unscaled kept apart);
//  2. input hooks;
//  3. pending Starts;
//  4. fixed steps while the accumulator holds one (at most 8): FixedUpdate, physics step,
//     contact callbacks, routines waiting for the fixed update;
//  5. Update, routines waiting for the next frame / seconds / conditions, animators, LateUpdate;
//  6. UI layout, presenter, routines waiting for the end of the frame;
//  7. destroyed objects go, scene work, resources released.
// Tests drive it on the manual clock (Step, Advance, Frames); runs use the steady clock.
class Runtime {
public:
    using HookId = uint64_t;

    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr double kDefaultStepSize = 1.0 / 60.0;

    // The single instance (made on first use; core::Statics::ResetAll replaces it).
    static Runtime& Get();
    // Tears the current runtime down (its objects are freed without callbacks, its routines
    // dropped) and starts a fresh one.
    static void Reset();

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Manual clock: one frame of dt seconds.
    void Step(double dt);
    // Frames of stepSize() (the last one shorter if needed) until that many seconds passed.
    void Advance(double seconds);
    // n frames of stepSize().
    void Frames(int n);
    double stepSize() const { return stepSize_; }
    void SetStepSize(double seconds);
    // Starts the game clock afresh (outside a frame): game time and fixed time at 0 and an
    // empty fixed-step accumulator, so that what follows steps alike whatever frames came
    // before (a match after the lobby's frames of real length). Routines waiting for game
    // seconds and delayed destroys keep what remained of their waits. The real and unscaled
    // times since the start go on, and so does the frame count.
    void RestartGameClock();

    // Steady clock: frames back to back, each as long as it really took. frames < 0 runs until
    // RequestStop().
    void RunFor(int frames);
    // Steady clock, sleeping so that frames start at most fps times a second; the Idle hooks
    // run before each sleep.
    void RunThrottled(int frames, double fps = 60.0);
    // The start of the next frame, while the Idle hooks run.
    std::chrono::steady_clock::time_point idleUntil() const { return idleUntil_; }
    // Ends a RunFor/RunThrottled after the current frame.
    void RequestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }
    // Forgets a stop that an earlier run asked for (RunFor and RunThrottled do it themselves),
    // for a caller that steps the frames by hand afterwards.
    void ClearStopRequest() { stopRequested_ = false; }

    FramePhase phase() const { return phase_; }
    bool inFrame() const { return phase_ != FramePhase::Idle; }

    // Hooks run in order of `order`, then of addition. A hook may add or remove hooks: one
    // added while hooks run waits for the next pass, one removed is not run again (not even
    // later in the same pass). Hooks belong to this runtime: Reset drops them with it.
    HookId AddHook(Hook where, std::function<void()> fn, int order = HookOrder::kDefault);
    void RemoveHook(HookId id);

    // Broadcasts OnApplicationPause(paused) to every active and enabled behaviour when the
    // state changes.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Scenes. The first scene created becomes the active one; new objects go to the active
    // scene (one named "Untitled" is made when there is none).
    Scene& CreateScene(std::string name, int32_t buildIndex = -1);
    Scene* activeScene() const { return active_; }
    // False (logged) when the scene is not loaded or is the persistent one.
    bool SetActiveScene(Scene& scene);
    // The scene of DontDestroyOnLoad objects ("DontDestroyOnLoad").
    Scene& persistentScene() { return *persistent_; }
    // Loaded scenes in load order, the persistent one excluded.
    std::vector<Scene*> scenes() const;
    // Position of a loaded scene in scenes() (without building that list); -1 for the
    // persistent scene and scenes not loaded.
    int32_t SceneIndex(const Scene* scene) const;
    Scene* FindScene(std::string_view name) const;
    Scene* FindSceneByHandle(int32_t handle) const;
    // Moves a root object (with its children) to another loaded scene.
    void MoveGameObjectToScene(GameObject* go, Scene& scene);
    // Destroys the scene's roots now (OnDisable/OnDestroy) and marks it unloaded (the Scene
    // object itself stays readable). Call it from the SceneWork hook or outside a frame. The
    // persistent scene cannot go.
    void UnloadScene(Scene& scene);

    // Routines hosted by the runtime itself (they end only by themselves, by StopRoutine or at
    // Reset).
    Coroutine StartRoutine(Routine routine);
    void StopRoutine(const Coroutine& routine);

    int32_t objectCount() const;
    int32_t behaviourCount() const;
    int32_t runningRoutineCount() const;

    // Internal to the engine (objects, routines and Time call these).
    struct TimeState {
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        double fixedTime = 0.0;
        double accumulator = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int32_t frameCount = 0;
        bool inFixedStep = false;
    };
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    detail::RoutineScheduler& scheduler() { return *scheduler_; }
    detail::ObjectRegistry& registry() { return *registry_; }

private:
    struct HookEntry {
        HookId id;
        Hook where;
        int order;
        uint64_t sequence;
        std::function<void()> fn;
        bool removed = false;  // removed during a pass; erased when the pass ends
    };

    void RunHooks(Hook where);
    void InsertHook(HookEntry entry);
    void ApplyHookChanges();
    void AdvanceTime(double dt);
    void RunFixedSteps();
    void RunFrameAt(double dt);

    TimeState time_;
    double stepSize_ = kDefaultStepSize;
    FramePhase phase_ = FramePhase::Idle;
    bool stopRequested_ = false;
    std::chrono::steady_clock::time_point idleUntil_{};
    bool paused_ = false;

    // The hooks run in place: while a pass runs, additions wait in addedHooks_ and removals
    // only mark their entry, so the entry being called never moves or goes.
    std::vector<HookEntry> hooks_;
    std::vector<HookEntry> addedHooks_;
    int hookPasses_ = 0;  // passes running (a hook may, in principle, run another)
    bool hooksRemoved_ = false;
    HookId nextHookId_ = 1;
    uint64_t hookSequence_ = 0;

    std::vector<std::shared_ptr<Scene>> scenes_;
    std::vector<std::shared_ptr<Scene>> unloaded_;  // kept so that old Scene* stay readable
    std::shared_ptr<Scene> persistentOwner_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    int32_t nextSceneHandle_ = 1;

    std::unique_ptr<detail::ObjectRegistry> registry_;
    std::unique_ptr<detail::RoutineScheduler> scheduler_;
};

}  // namespace engine
