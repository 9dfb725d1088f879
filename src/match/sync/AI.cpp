/*
 * Holds a single bot client and lets MatchEntry switch it on and off. SetActive passes a change of
 * the flag to Apply, which moves the App listener and the canvas along with it; while listening,
 * the bot logs level loads.
 */
#include "match/sync/AI.h"

#include "app/shell/App.h"
#include "core/Log.h"
#include "core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/api/MatchEntry.h"

engine::Ref<AI> AI::instance;

AI::AI() {
    // Initialised once per process, so the reset hook is registered a single time however many
    // bots are built.
    static const bool registered = [] {
        core::Statics::Register("AI::instance", [] { AI::instance.reset(); });
        return true;
    }();
    (void)registered;
}

AI::~AI() = default;

void AI::Awake() {
    if (!instance) {
        instance = this;
    }
}

void AI::OnDestroy() {
    if (listenedApp_) {
        listenedApp_->RemoveListener(this);
        listenedApp_.reset();
    }
    // A second bot that never became the instance must not clear it.
    if (instance == this) {
        instance.reset();
    }
}

void AI::SetActive(bool on) {
    const engine::Ref<AI> bot = instance;
    if (!bot) {
        core::Log::Warning("sync", "AI: no bot client in the scene");
        return;
    }
    if (bot->active != on) {
        bot->Apply(on);
    }
}

void AI::Apply(bool on) {
    active = on;
    // Removal goes through the stored App, because App::Instance may be a different object by now.
    if (listenedApp_) {
        listenedApp_->RemoveListener(this);
        listenedApp_.reset();
    }
    if (on && App::Instance) {
        listenedApp_ = App::Instance;
        listenedApp_->AddListener(this);
    }
    if (engine::GameObject* shown = canvas.get()) {
        shown->SetActive(on);
    }
}

void AI::OnStartLoadLevel(int32_t buildIndex, const std::string& sceneName) {
    core::Log::Info("sync", "AI: loading " + sceneName + " (" + std::to_string(buildIndex) + ")");
}

void AI::OnLevelLoaded(int32_t buildIndex, const std::string& sceneName) {
    core::Log::Info("sync", "AI: loaded " + sceneName + " (" + std::to_string(buildIndex) + ")");
}

void AI::Register() {
    engine::ComponentRegistry::Register<AI>("AI").Member("canvas", &AI::canvas);
    MatchEntry::InstallBotClient({&AI::SetActive, [] { return instance && instance->active; }});
}
