#include "main/BootRun.h"

#include <cstdio>
#include <vector>

#include "app/pictures/ImageManager.h"
#include "app/shell/App.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "engine/FrameWake.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "main/BootReport.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/MatchRun.h"
#include "main/Startup.h"
#include "main/TutorialRun.h"
#include "net/QGateway.h"
#include "net/SocketConnectionBase.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "tutorial/TutorialManager.h"

namespace {

// The longest a headless frame loop waits between two frames that changed nothing while other
// threads work for the game (engine::FrameWake): what game time runs meanwhile is caught up in
// the next frame.
constexpr double kHeadlessLongestIdle = 0.25;

std::string ComponentNames(const engine::GameObject& go) {
    std::string names;
    for (engine::Component* c : go.components()) {
        const auto* entry = engine::ComponentRegistry::FindByObject(*c);
        if (!entry)
            continue;  // the transform and unregistered helpers
        if (!names.empty())
            names += ", ";
        names += entry->name;
    }
    return names;
}

void PrintObject(const engine::GameObject& go, int depth) {
    std::printf("%*s- %s%s [%s]\n", 2 + depth * 2, "", core::TerminalSafe(go.name()).c_str(),
                go.activeSelf() ? "" : " (inactive)", ComponentNames(go).c_str());
    for (int i = 0; i < go.transform()->childCount(); ++i) {
        PrintObject(*go.transform()->GetChild(i)->gameObject(), depth + 1);
    }
}

void PrintScene(engine::Scene& scene) {
    std::printf("scene %s (build index %d, %d root objects)\n",
                core::TerminalSafe(scene.name()).c_str(), scene.buildIndex(), scene.rootCount());
    for (engine::GameObject* go : scene.GetRootGameObjects())
        PrintObject(*go, 0);
}

void PrintSummary(engine::Runtime& rt, bool scenesToo) {
    std::printf(
        "arena: ran %d frames, %.2f s of game time; %d objects, %d behaviours, %d "
        "routines running\n",
        engine::Time::frameCount(), engine::Time::time(), rt.objectCount(), rt.behaviourCount(),
        rt.runningRoutineCount());
    if (scenesToo) {
        for (engine::Scene* s : rt.scenes())
            PrintScene(*s);
        if (rt.persistentScene().rootCount() > 0)
            PrintScene(rt.persistentScene());
    }
}

// The local server inside the client, reading its content in the background; null (said on
// stderr) when there is no content folder.
std::unique_ptr<LocalSite> StartLocalServer(const CommandLine& cl, BootReport& report) {
    const auto content = LocalSite::FindContentDir(cl.contentDir);
    if (!content) {
        std::fprintf(stderr, "arena: no game content folder%s%s (use --content DIR)\n",
                     cl.contentDir.empty() ? "" : " at ",
                     core::TerminalSafe(cl.contentDir).c_str());
        return nullptr;
    }
    const std::vector<content::DefineOverride> defines = cl.LocalServerDefines();
    auto localSite = std::make_unique<LocalSite>(
        LocalSite::InBackground{}, *content,
        platform::Files::PersistentDataPath() / "local-server.db", defines);
    std::string overridden;
    for (const content::DefineOverride& d : defines) {
        overridden += (overridden.empty() ? "; defines " : ", ") + d.key + "=" + d.value;
    }
    report.Note("local server " + localSite->rootUrl() + " (content " + content->string() +
                overridden + ")");
    return localSite;
}

// The boot scene loaded and pointed at the site, before its first frame.
void LoadBoot(const CommandLine& cl, const ClientScreen& screen, const std::string& root,
              LocalSite* localSite) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (localSite != nullptr) {
        // A local server that could not start ends the run (its error is thrown below).
        rt.AddHook(engine::Hook::BeginFrame, [localSite, &rt] {
            if (localSite->Failed())
                rt.RequestStop();
        });
    }
    core::Log::Info("main", std::string("site ") + SiteName(cl.site) +
                                (screen.window ? ", in a window" : ", headless") +
                                ", loading the boot scene");
    engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
    if (cl.match == MatchMode::Pvp && cl.bot && App::Instance) {
        App::Instance->ai = true;  // the boot scene's bot setting, before App starts
    }
    ChooseSite(cl, root);
    if (cl.tutorial) {
        // A device the server has not met: it makes a new account, whose tutorial starts at its
        // first step.
        platform::Prefs::DeleteKey(QGateway::GetDeviceIDKey());
    }
}

// The run's limit of wall seconds (0 or less: none), counted from the process start: the
// default run's, the tutorial's, or --seconds.
double RunSeconds(const CommandLine& cl, bool untilClosed) {
    if (cl.DefaultRun() && !untilClosed) {
        return CommandLine::kDefaultSeconds;
    }
    if (cl.tutorial && cl.seconds <= 0) {
        return CommandLine::kTutorialSeconds;
    }
    return cl.seconds;
}

RunClock::time_point After(RunClock::time_point started, double seconds) {
    return started +
           std::chrono::duration_cast<RunClock::duration>(std::chrono::duration<double>(seconds));
}

// --click: each button pressed in turn, then a second of frames so that what it opened shows.
bool PressButtons(const CommandLine& cl, engine::Runtime& rt, const ClientScreen& screen) {
    for (const std::string& path : cl.clicks) {
        engine::GameObject* object = engine::GameObject::Find(path);
        engine::Button* button =
            object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            std::printf("arena: no active button at %s\n", core::TerminalSafe(path).c_str());
            return false;
        }
        button->Press();
        std::printf("arena: pressed %s\n", core::TerminalSafe(path).c_str());
        constexpr int kFramesAfterAPress = 60;
        screen.RunFrames(rt, cl.fast, kFramesAfterAPress);
        // What the press opened shows once its pictures are read and the server has answered
        // what it asked (a farm monster's kill): a loaded machine's loader threads and server
        // may take longer than the second of frames (at most ten more seconds).
        const auto loading = [] {
            const ImageManager* pictures = ImageManager::instance().get();
            return platform::Http::Pending() > 0 ||
                   (pictures != nullptr &&
                    (pictures->GetCurrentThreadsCount() > 0 || pictures->GetWaitingCount() > 0));
        };
        constexpr int kSettleFrames = 10;
        for (int waited = 0; loading() && waited < 60 * 10; waited += kSettleFrames) {
            screen.RunFrames(rt, cl.fast, kSettleFrames);
        }
        screen.RunFrames(rt, cl.fast, kSettleFrames);
    }
    return true;
}

// What the boot's frames reached, told on stdout: the buttons of --click pressed, the summary,
// the screenshot and the lobby's time. 1 when any of them failed or a lobby it waited for did
// not come.
int ReportBoot(const CommandLine& cl, const ClientScreen& screen, const BootReport& report,
               bool toLobby) {
    engine::Runtime& rt = engine::Runtime::Get();
    int status = 0;
    if (report.lobbyReady() && !PressButtons(cl, rt, screen)) {
        status = 1;
    }
    PrintSummary(rt, cl.printScenes);
    if (!cl.screenshot.empty() &&
        !ClientWindow::WriteScreenshot(cl.screenshot, screen.rasterizer)) {
        status = 1;
    }
    if (toLobby && !report.lobbyReady()) {
        std::printf("arena: stopped before the lobby was ready\n");
        status = 1;
    } else if (report.lobbyReady()) {
        std::printf("arena: lobby ready %.3f s after start\n", report.lobbyReadySeconds());
    }
    return status;
}

}  // namespace

bool StartSite(const CommandLine& cl, BootReport& report, std::string& root,
               std::unique_ptr<LocalSite>& localSite) {
    // The boot scene and the lobby it loads are read while the classes register, and the local
    // server reads its content meanwhile: its port listens at once.
    engine::scenefile::ReadAhead::Start({"Boot", "MainMenu"});
    if (root.empty() && cl.site == Site::Local) {
        localSite = StartLocalServer(cl, report);
        if (!localSite) {
            engine::scenefile::ReadAhead::Stop();
            return false;
        }
        root = localSite->rootUrl();
    } else if (!root.empty()) {
        report.Note("server " + root);
    }
    return true;
}

void SetUpClient(const CommandLine& cl, const ClientScreen& screen) {
    RegisterClientComponents();
    // The tutorial runs for the new account even on a server that has it off.
    TutorialManager::enabledWhateverTheDefine = cl.tutorial;
    if (cl.advancedTutorial) {
        TutorialManager::modeAskedFor = TutorialManager::MODE_ADVANCED;
    }
    InstallClientLinks();
    if (cl.fast) {
        // The frames run back to back, many game seconds to a real one: the socket watchdog
        // measures the servers' silences on the wall clock.
        SocketConnectionBase::SetClock(
            [] { return std::chrono::duration<float>(RunClock::now() - ProcessStart()).count(); });
    }
    ClientWindow::InstallScreenShoot(screen.rasterizer);
}

int RunFromBoot(const CommandLine& cl, RunClock::time_point started, const ClientScreen& screen,
                BootReport& report, const std::string& root, LocalSite* localSite) {
    engine::Runtime& rt = engine::Runtime::Get();
    LoadBoot(cl, screen, root, localSite);
    report.Note("boot scene loaded");

    // Without limits a headless run stops at the lobby; a window stays until it is closed.
    const bool untilClosed = cl.DefaultRun() && screen.window != nullptr;
    const bool toLobby =
        cl.until == Until::Lobby || (cl.DefaultRun() && !untilClosed) || cl.PlaysFromTheLobby();
    report.StopAtLobby(toLobby);
    report.Attach();
    const double seconds = RunSeconds(cl, untilClosed);
    if (seconds > 0) {
        rt.AddHook(engine::Hook::BeginFrame, [deadline = After(started, seconds), &rt] {
            if (RunClock::now() >= deadline)
                rt.RequestStop();
        });
    }
    if (screen.window == nullptr) {
        // Nothing is drawn: between frames that change nothing, the loop waits for the server's
        // replies and the files and pictures read on other threads instead of polling for them
        // a thousand times a second.
        engine::FrameWake::SetLongestIdle(kHeadlessLongestIdle);
    }
    int status = 0;
    if (cl.tutorial) {
        status = PlayTutorial(cl, After(started, seconds), screen);
    } else {
        screen.RunFrames(rt, cl.fast, cl.frames);
    }
    if (localSite != nullptr) {
        localSite->Wait();
    }
    status = ReportBoot(cl, screen, report, toLobby) != 0 ? 1 : status;
    report.Detach();
    if (cl.OnlineMatch() && report.lobbyReady()) {
        status = PlayOnlineMatch(cl, started, screen);
    } else if (cl.replayId != 0 && report.lobbyReady()) {
        status = PlayStoredReplay(cl, started, screen);
    }
    if (cl.until != Until::None) {
        EndProcess(status, localSite);
    }
    Shutdown(rt);
    return status;
}
