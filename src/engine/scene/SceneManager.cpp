/*
 * Loads and unloads scenes, at once or as queued jobs, over one shared State. A load takes a
 * checked description, builds an inactive tree from it, and then finishes: other scenes go if the
 * mode is Single, the new one wakes, and listeners hear of it. A direct load in mid-frame stops
 * after the build and leaves the finish to the step-7 hook. That hook first finishes such scenes,
 * then moves the job queue on, strictly in order. Scenes awaiting a later step are held by handle,
 * not by pointer, because they may be gone by then.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <set>
#include <vector>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/FrameWake.h"
#include "engine/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

using scenefile::SceneBuilder;
using scenefile::TemplateLibrary;

namespace {

constexpr const char* kDomain = "Scene";
// Reading files fills progress up to this value; a load then stays here until activation is
// allowed and the scene is built.
constexpr float kLoadedProgress = 0.9f;

// Mirrors whether the current runtime holds our step-7 hook: the hook owns the token, so it
// expires with the runtime that held it.
std::weak_ptr<void>& HookToken() {
    static std::weak_ptr<void> token;
    return token;
}

// Returns the position of the first equal name in the build list, or -1. With the list {"Menu",
// "Level1"}, "Level1" gives 1.
int32_t BuildIndexOf(std::string_view name) {
    const auto& scenes = Assets::BuildScenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The reverse lookup, which throws instead of returning a marker: with two scenes in the list, 0
// and 1 are valid, while -1 and 2 raise SceneLoadError.
std::string NameOfBuildIndex(int32_t buildIndex) {
    const auto& scenes = Assets::BuildScenes();
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size())
        throw SceneLoadError("scenes/build.json", "",
                             "no scene at build index " + std::to_string(buildIndex));
    return scenes[static_cast<size_t>(buildIndex)];
}

// A load must name a scene of the build list; its build index comes from there.
int32_t RequireBuildIndex(std::string_view name) {
    const std::string file = Assets::ScenePath(name);
    const int32_t index = BuildIndexOf(name);
    if (index < 0)
        throw SceneLoadError(file, "",
                             "scene '" + std::string(name) + "' is not in scenes/build.json");
    return index;
}

}  // namespace

// Looks the scene up by handle on each call, so a scene unloaded since then yields null, not a
// dangling pointer. Handle 0 stands for no scene yet.
Scene* SceneOperation::scene() const {
    return sceneHandle_ == 0 ? nullptr : Runtime::Get().FindSceneByHandle(sceneHandle_);
}

class SceneManager::State {
public:
    // A scene that is built but not yet awake. The builder is kept because it knows which top
    // objects Activate has to wake.
    struct Deferred {
        int32_t sceneHandle;
        std::unique_ptr<SceneBuilder> builder;
        LoadSceneMode mode;
    };
    // One queued load or unload. An unload uses only the handle; a load gathers its files here
    // across frames. toRead holds templates still to be read, seen every template name met so far,
    // and read the number of files dealt with, the scene's own included.
    struct Job {
        bool unload = false;
        std::shared_ptr<SceneOperation> op;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::string name;
        int32_t buildIndex = -1;
        int32_t unloadHandle = 0;
        bool sceneRead = false;
        scenefile::FileRead file;
        std::deque<std::string> toRead;
        std::set<std::string> seen;
        size_t read = 0;
    };

    Scene* Load(const std::string& name, int32_t buildIndex, scenefile::FileRead& read,
                LoadSceneMode mode, bool mayDefer);
    void Finish(Scene& scene, SceneBuilder& builder, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void EnsureHook();
    void Work();
    bool Advance(Job& job);
    void ReadNextFile(Job& job);
    void Queue(Job& job, const std::string& templateName);
    void Fail(SceneOperation& op, const std::string& message);

    std::deque<Job> jobs;
    std::vector<Deferred> deferred;
    core::Event<Scene&, LoadSceneMode> loaded;
    core::Event<const SceneInfo&> unloaded;
};

// Creates the state on first use and again after a reset. The reset is registered just once,
// however often the state is rebuilt. It drops queued jobs, deferred scenes and listeners
// together, so don't keep a reference to the state beyond it.
SceneManager::State& SceneManager::Get() {
    static std::unique_ptr<State> state;
    static const bool registered = [] {
        core::Statics::Register("engine::SceneManager", [] { state.reset(); });
        return true;
    }();
    (void)registered;
    if (!state)
        state = std::make_unique<State>();
    return *state;
}

// Throws when the description is bad or the build fails. With mayDefer false the scene is finished
// before the call returns.
Scene* SceneManager::State::Load(const std::string& name, int32_t buildIndex,
                                 scenefile::FileRead& read, LoadSceneMode mode, bool mayDefer) {
    const std::string file = Assets::ScenePath(name);
    TemplateLibrary& library = TemplateLibrary::Instance();
    scenefile::SceneDoc doc;
    if (read.scene) {
        // Checked when it was stored in the cache, from the very files the reading ahead read.
        doc = std::move(read.scene->doc);
    } else if (std::optional<scenefile::ReadAhead::CheckedScene> checked =
                   scenefile::ReadAhead::TakeChecked(file, read.raw)) {
        // Checked on the reading's thread from this very JSON and the same template files.
        for (const auto& [templateName, t] : checked->templates)
            library.Adopt(templateName, t.raw, t.doc);
        doc = std::move(checked->doc);
    } else {
        doc = scenefile::ReadScene(name, file, read.raw, library);
    }
    // The description is complete before the scene is created, so a file that fails its check
    // leaves no empty scene behind.
    Runtime& rt = Runtime::Get();
    Scene& scene = rt.CreateScene(name, buildIndex);
    scene.SetPath(file);
    auto builder = std::make_unique<SceneBuilder>(&scene, nullptr);
    try {
        // The builder's pending references point into doc, which must therefore stay alive and
        // unchanged during this call.
        builder->BuildScene(doc);
    } catch (...) {
        // Undone in reverse: first the objects built so far, then the scene made for them. The
        // caller still gets the original error.
        builder->Abort();
        rt.UnloadScene(scene);
        throw;
    }
    // Mid-frame, other scenes may only go and the new one wake at step 7.
    if (mayDefer && rt.inFrame() && rt.phase() != FramePhase::Cleanup) {
        // The caller gets a scene whose top objects are still inactive. For a Single load the old
        // scenes also stay until the hook runs Finish.
        deferred.push_back(Deferred{scene.handle(), std::move(builder), mode});
        EnsureHook();
        return &scene;
    }
    Finish(scene, *builder, mode);
    return &scene;
}

// The order matters: the other scenes are gone and the new one is already the active scene when
// Activate runs, and listeners are told only after it has been woken.
void SceneManager::State::Finish(Scene& scene, SceneBuilder& builder, LoadSceneMode mode) {
    Runtime& rt = Runtime::Get();
    if (mode == LoadSceneMode::Single) {
        for (Scene* other : rt.scenes()) {
            if (other != &scene)
                UnloadNow(*other);
        }
    }
    // An additive load takes over as active scene only when there is none.
    if (mode == LoadSceneMode::Single || rt.activeScene() == nullptr)
        rt.SetActiveScene(scene);
    builder.Activate();
    // The scene is loaded whatever a listener does; its failure is its own.
    try {
        loaded.Invoke(scene, mode);
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, "a sceneLoaded listener failed: " + std::string(e.what()));
    }
}

void SceneManager::State::UnloadNow(Scene& scene) {
    // Copied out while the scene still exists; listeners get this record because the scene itself
    // is already unloaded when they run.
    const SceneInfo info{scene.name(), scene.buildIndex(), scene.handle()};
    Runtime::Get().UnloadScene(scene);
    try {
        unloaded.Invoke(info);
    } catch (const std::exception& e) {
        core::Log::Error(kDomain, "a sceneUnloaded listener failed: " + std::string(e.what()));
    }
}

void SceneManager::State::EnsureHook() {
    // A live token means the hook is already in place. Adding another would run Work twice in one
    // step.
    if (!HookToken().expired())
        return;
    auto token = std::make_shared<int>(0);
    HookToken() = token;
    // The lambda's copy of the token is the only owner left once this function returns, so the
    // token lives exactly as long as the hook. The state is fetched anew on each run, since it may
    // have been reset in between.
    Runtime::Get().AddHook(
        Hook::SceneWork, [token] { SceneManager::Get().Work(); }, HookOrder::kSceneLoads);
}

// Ends an operation as failed. The flag and text are set before Complete, so whoever sees it
// completed can already read them.
void SceneManager::State::Fail(SceneOperation& op, const std::string& message) {
    core::Log::Error(kDomain, message);
    op.failed_ = true;
    op.error_ = message;
    op.Complete();
}

void SceneManager::State::Work() {
    // Taken out of the member first, because a listener run by Finish may load another scene and
    // append to deferred during the loop.
    std::vector<Deferred> ready = std::move(deferred);
    deferred.clear();
    for (Deferred& d : ready) {
        // The scene may be gone by now. If A and B were both deferred as Single, finishing A
        // unloads B, and B's entry is then skipped.
        Scene* scene = Runtime::Get().FindSceneByHandle(d.sceneHandle);
        if (!scene)
            continue;
        try {
            Finish(*scene, *d.builder, d.mode);
        } catch (const std::exception& e) {
            core::Log::Error(kDomain,
                             std::string("after loading ") + scene->name() + ": " + e.what());
        }
    }
    // Ended jobs make room for the next one in the same run, but the first unfinished job stops
    // the loop. A load held back by allowSceneActivation thus also holds up all jobs behind it.
    while (!jobs.empty()) {
        // The job stays at the front while it runs. Listeners may queue more jobs meanwhile, as
        // push_back on a deque leaves references to its elements valid.
        if (!Advance(jobs.front()))
            break;
        jobs.pop_front();
    }
}

// Adds a template to the reading list unless the library knows it; for a known one it follows the
// templates that one names, since these may still be unread. The seen set skips repeats and also
// ends the recursion when templates name each other in a circle.
void SceneManager::State::Queue(Job& job, const std::string& templateName) {
    if (!job.seen.insert(templateName).second)
        return;
    TemplateLibrary& library = TemplateLibrary::Instance();
    if (!library.IsKnown(templateName)) {
        job.toRead.push_back(templateName);
    } else {
        for (const std::string& nested : library.Named(templateName))
            Queue(job, nested);
    }
}

// The scene's file, then one template file that it needs.
void SceneManager::State::ReadNextFile(Job& job) {
    if (!job.sceneRead) {
        const std::string file = Assets::ScenePath(job.name);
        job.file = scenefile::ReadSceneFile(file);
        job.sceneRead = true;
        job.read = 1;
        for (const std::string& name : job.file.templates)
            Queue(job, name);
        return;
    }
    // Needs a non-empty toRead, which Advance checks before calling.
    const std::string name = job.toRead.front();
    job.toRead.pop_front();
    TemplateLibrary& library = TemplateLibrary::Instance();
    try {
        library.Preload(name);
        for (const std::string& nested : library.Named(name))
            Queue(job, nested);
    } catch (const SceneLoadError&) {
        // Reported by the final check, with the place in the file that names the template.
    }
    // Counted even when the preload failed, so progress moves on; the name stays in seen and isn't
    // tried again.
    ++job.read;
}

// One unit of work for the job at the head of the queue; true once it has ended.
bool SceneManager::State::Advance(Job& job) {
    SceneOperation& op = *job.op;
    try {
        if (job.unload) {
            // A scene that went away before the job's turn is no error: the operation completes
            // just the same.
            if (Scene* scene = Runtime::Get().FindSceneByHandle(job.unloadHandle))
                UnloadNow(*scene);
            FrameWake::NoteProgress();
            op.Complete();
            return true;
        }
        if (!job.sceneRead || !job.toRead.empty()) {
            // A file per frame; one still being read ahead on its thread is waited for over
            // frames, not in one.
            const std::string next = !job.sceneRead ? Assets::ScenePath(job.name)
                                     : Assets::IsValidName(job.toRead.front())
                                         ? Assets::TemplatePath(job.toRead.front())
                                         : std::string();
            if (scenefile::ReadAhead::Reading(next))
                return false;
            ReadNextFile(job);
            FrameWake::NoteProgress();
        } else {
            op.SetProgress(kLoadedProgress);
            if (!op.allowSceneActivation())
                return false;
            // The scene being checked ahead is waited for over frames too.
            if (scenefile::ReadAhead::Checking(Assets::ScenePath(job.name)))
                return false;
            // Deferring is off because this already runs from the hook. The scene is awake before
            // its handle is stored and the operation completes.
            Scene* scene = Load(job.name, job.buildIndex, job.file, job.mode, false);
            op.sceneHandle_ = scene->handle();
            op.Complete();
            return true;
        }
        // The divisor is at least 1, as the scene's file has been counted by now. A scene naming
        // two unread templates gives 0.9 * 1/3 = 0.3 after its own file; if the first template
        // names no others, the next value is 0.9 * 2/3 = 0.6.
        op.SetProgress(kLoadedProgress * static_cast<float>(job.read) /
                       static_cast<float>(job.read + job.toRead.size()));
        return false;
    } catch (const std::exception& e) {
        Fail(op, e.what());
        return true;
    }
}

// Reads and builds within the call, ahead of any queued jobs, and lets SceneLoadError reach the
// caller.
Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int32_t index = RequireBuildIndex(name);
    const std::string file = Assets::ScenePath(name);
    scenefile::FileRead read = scenefile::ReadSceneFile(file);
    return Get().Load(std::string(name), index, read, mode, true);
}

Scene* SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) {
    return LoadScene(NameOfBuildIndex(buildIndex), mode);
}

// Doesn't throw for a name outside the build list: the returned operation is then already complete
// and marked failed, and nothing is queued.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    State& state = Get();
    auto op = std::make_shared<SceneOperation>();
    op->sceneName_ = std::string(name);
    State::Job job;
    try {
        job.buildIndex = RequireBuildIndex(name);
    } catch (const SceneLoadError& e) {
        state.Fail(*op, e.what());
        return op;
    }
    job.op = op;
    job.mode = mode;
    job.name = std::string(name);
    state.jobs.push_back(std::move(job));
    state.EnsureHook();
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int32_t buildIndex,
                                                             LoadSceneMode mode) {
    std::string name;
    try {
        name = NameOfBuildIndex(buildIndex);
    } catch (const SceneLoadError& e) {
        // The name is unknown here, so the failed operation carries only the error text.
        auto op = std::make_shared<SceneOperation>();
        Get().Fail(*op, e.what());
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        core::Log::Error(kDomain,
                         "cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

// Unlike a failed load, a refused unload returns null, so callers must check before using the
// result.
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (!scene.isLoaded() || scene.isPersistent()) {
        core::Log::Error(kDomain, "cannot unload scene '" + scene.name() + "'");
        return nullptr;
    }
    State& state = Get();
    auto op = std::make_shared<SceneOperation>();
    op->sceneName_ = scene.name();
    State::Job job;
    job.unload = true;
    job.op = op;
    job.name = scene.name();
    // Kept as a handle because the scene may be unloaded by other means before this job is
    // reached.
    job.unloadHandle = scene.handle();
    state.jobs.push_back(std::move(job));
    state.EnsureHook();
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return Runtime::Get().activeScene();
}

bool SceneManager::SetActiveScene(Scene& scene) {
    return Runtime::Get().SetActiveScene(scene);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    return Runtime::Get().FindScene(name);
}

// The same scene can be loaded more than once additively; the first match in the runtime's order
// is returned.
Scene* SceneManager::GetSceneByBuildIndex(int32_t buildIndex) {
    for (Scene* s : Runtime::Get().scenes()) {
        if (s->buildIndex() == buildIndex)
            return s;
    }
    return nullptr;
}

// Counts through the loaded scenes, not the build list, and gives null when out of range.
Scene* SceneManager::GetSceneAt(int32_t index) {
    const auto scenes = Runtime::Get().scenes();
    if (index < 0 || static_cast<size_t>(index) >= scenes.size())
        return nullptr;
    return scenes[static_cast<size_t>(index)];
}

int32_t SceneManager::sceneCount() {
    return static_cast<int32_t>(Runtime::Get().scenes().size());
}

int32_t SceneManager::sceneCountInBuildSettings() {
    return static_cast<int32_t>(Assets::BuildScenes().size());
}

int32_t SceneManager::GetBuildIndexByName(std::string_view name) {
    return BuildIndexOf(name);
}

// The event belongs to the state and goes with it on a reset, so fetch it anew instead of storing
// the reference.
core::Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Get().loaded;
}

core::Event<const SceneInfo&>& SceneManager::sceneUnloaded() {
    return Get().unloaded;
}

}  // namespace engine
