// The client executable: boots the boot scene and runs the frame loop.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "main/CommandLine.h"
#include "main/Startup.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

namespace {

constexpr int kDefaultHeadlessFrames = 120;

std::string ComponentNames(const engine::GameObject& go) {
    std::string names;
    for (engine::Component* c : go.components()) {
        const auto* entry = engine::ComponentRegistry::FindByObject(*c);
        if (!entry) continue;  // the transform and unregistered helpers
        if (!names.empty()) names += ", ";
        names += entry->name;
    }
    return names;
}

void PrintObject(const engine::GameObject& go, int depth) {
    std::printf("%*s- %s%s [%s]\n", 2 + depth * 2, "", go.name().c_str(),
                go.activeSelf() ? "" : " (inactive)", ComponentNames(go).c_str());
    for (int i = 0; i < go.transform()->childCount(); ++i) {
        PrintObject(*go.transform()->GetChild(i)->gameObject(), depth + 1);
    }
}

void PrintScene(engine::Scene& scene) {
    std::printf("scene %s (build index %d, %d root objects)\n", scene.name().c_str(),
                scene.buildIndex(), scene.rootCount());
    for (engine::GameObject* go : scene.GetRootGameObjects()) PrintObject(*go, 0);
}

void PrintReport(engine::Runtime& rt) {
    std::printf("arena: ran %d frames, %.2f s of game time\n", engine::Time::frameCount(),
                engine::Time::time());
    for (engine::Scene* s : rt.scenes()) PrintScene(*s);
    if (rt.persistentScene().rootCount() > 0) PrintScene(rt.persistentScene());
    std::printf("arena: %d objects, %d behaviours, %d routines running\n", rt.objectCount(),
                rt.behaviourCount(), rt.runningRoutineCount());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "arena: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        if (!cl->dataDir.empty()) platform::Files::SetPersistentDataPath(cl->dataDir);
        RegisterClientComponents();

        engine::Runtime& rt = engine::Runtime::Get();
        core::Log::Info("main", "site " + cl->site + ", headless, loading the boot scene");
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);

        const int frames = cl->frames >= 0 ? cl->frames : kDefaultHeadlessFrames;
        if (cl->headless || cl->fast) {
            rt.RunFor(frames);
        } else {
            rt.RunThrottled(frames);
        }
        PrintReport(rt);
        platform::Prefs::Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arena: %s\n", e.what());
        return 1;
    }
    return 0;
}
