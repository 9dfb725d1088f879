// The client executable: starts the local server when the site is local, boots the boot scene,
// runs the frame loop and tells on stdout what the boot went through.

#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ServedNames.h"
#include "app/pictures/ImageManager.h"
#include "app/shell/App.h"
#include "core/JsonCache.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "engine/FrameWake.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Presenter.h"
#include "engine/scene/AskedNames.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ReadAhead.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/WindowPresenter.h"
#include "main/BootReport.h"
#include "main/ClientWindow.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "main/TutorialDriver.h"
#include "match/api/MatchEntry.h"
#include "net/GameGateway.h"
#include "net/QGateway.h"
#include "net/SocketConnectionBase.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "server/http/ImageVersionsSection.h"
#include "tutorial/TutorialManager.h"
#include "ui/popups/BackButtonHandler.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest a headless frame loop waits between two frames that changed nothing while other
// threads work for the game (engine::FrameWake): what game time runs meanwhile is caught up in
// the next frame.
constexpr double kHeadlessLongestIdle = 0.25;

// The moment the process started, as the wall clock measures it.
Clock::time_point ProcessStart() {
    static const Clock::time_point start = Clock::now();
    return start;
}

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

// A number with one decimal, whatever the locale.
std::string OneDecimal(double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// A run with --until ends the process as soon as it is over: the data folder and the logs are
// flushed and the local server's database written into its file, but the scenes are left
// standing and the server is not stopped, since taking every object down one by one and waiting
// out the server's keep-alive connections cost more than the whole start-up.
[[noreturn]] void EndProcess(int status, LocalSite* localSite) {
    FlushForExit();
    if (localSite != nullptr) {
        localSite->Checkpoint();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// A match of its own (--match local, --replay FILE) loads no site. Where it is drawn, a local
// server serves it the content's pictures through a picture cache of its own, so that its heroes
// wear their faces and its items their icons as in a match from the lobby. None when the content
// folder is missing (the heroes stay the side-coloured discs). Its labels read the content's
// texts in the device's language.
std::unique_ptr<LocalSite> ServeMatchPictures(const CommandLine& cl) {
    const auto content = LocalSite::FindContentDir(cl.contentDir);
    if (!content) {
        core::Log::Warning("main", "no game content folder: the match is drawn without pictures");
        return nullptr;
    }
    auto site = std::make_unique<LocalSite>(
        LocalSite::InBackground{}, *content,
        platform::Files::PersistentDataPath() / "local-server.db", cl.LocalServerDefines());
    ImageManager* cache = engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>();
    cache->SetPictureRootWithoutSite(site->rootUrl() + "pictures");
    cache->LoadServerVersion(server::ImageVersionsSection((*content / "pictures").string()));
    if (!LocalSite::LoadShippedTexts(*content, platform::Device::SystemLanguage())) {
        core::Log::Warning("main", "no texts in the game content: the match shows its raw labels");
    }
    return site;
}

// The headless match: one digest line per turn and the result on stdout.
// Online, the client is logged in first (the lobby ready) and the engine is left running for
// the caller to shut down.
int PlayMatch(const CommandLine& cl, Clock::time_point started,
              const engine::SoftwareRasterizer& rasterizer, engine::WindowPresenter* window,
              bool online = false) {
    engine::Runtime& rt = engine::Runtime::Get();
    // The lobby's run (online) ended by asking the runtime to stop; from here a stop is the
    // window's close.
    rt.ClearStopRequest();
    if (window != nullptr && !BackButtonHandler::instance()) {
        // The back key's handler stands on the boot scene, which a match of its own skips:
        // the key then does what it does in any match (the menus first, then surrender).
        engine::GameObject::Create("BackButtonHandler")->AddComponent<BackButtonHandler>();
    }
    if (window != nullptr && engine::EventSystem::current() == nullptr) {
        // So is the event system that takes the mouse to the HUD's buttons (End turn, the
        // shops, the surrender question); headless runs press nothing.
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(events);
    }
    MatchEntry::HeadlessMatchOptions options;
    options.seed = cl.seed;
    const double fps = cl.fast ? 0.0 : window ? window->refreshRate() : CommandLine::kHeadlessFps;
    Clock::time_point next = Clock::now();
    int frames = 0;
    options.afterFrame = [&] {
        ++frames;
        if (cl.frames >= 0 && frames >= cl.frames) {
            return false;
        }
        if (rt.stopRequested()) {
            return false;  // the window was closed
        }
        if (cl.seconds > 0 &&
            std::chrono::duration<double>(Clock::now() - started).count() >= cl.seconds) {
            return false;
        }
        // Pacing only: the match runs on its own frame clock whatever the real time.
        if (fps > 0) {
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    const auto print = [](const std::string& line) {
        std::printf("%s\n", core::TerminalSafe(line).c_str());
        std::fflush(stdout);
    };
    if (cl.checkServed) {
        engine::AskedNames::StartRecording();
    }
    std::optional<MatchEntry::HeadlessMatchResult> result;
    if (!cl.replay.empty()) {
        options.replayFrom = cl.replay;
        options.personAnswersEnd = window != nullptr;
        std::printf("arena: replay %s\n", core::TerminalSafe(cl.replay).c_str());
        result = MatchEntry::PlayHeadlessReplay(options, print);
    } else if (online && cl.match == MatchMode::Ai) {
        options.personLocalSide = window != nullptr;
        std::printf("arena: training match, seed %u\n", cl.seed);
        result = MatchEntry::PlayHeadlessTrainingMatch(options, print);
    } else if (online) {
        options.botClient = cl.bot;
        std::printf("arena: online match%s, seed %u\n", cl.bot ? " (bot client)" : "", cl.seed);
        result = MatchEntry::PlayHeadlessOnlineMatch(options, print);
    } else {
        options.recordReplayTo = cl.recordReplay;
        options.rotateRosters = cl.rotateRosters;
        options.computerPlayer1 = cl.match == MatchMode::Ai;
        options.computerPlayer2 = cl.match == MatchMode::Ai && cl.bot;
        // In a window the person plays side 1 of a local match with the mouse.
        options.personPlayer1 = window != nullptr && cl.match == MatchMode::Local;
        std::printf("arena: %s match, seed %u\n", cl.match == MatchMode::Ai ? "computer" : "local",
                    cl.seed);
        result = MatchEntry::PlayHeadlessLocalMatch(options, print);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    int status = 0;
    if (!result || !result->ended) {
        const std::string reason = result ? result->stopReason : std::string();
        std::printf("arena: the match stopped before its end%s%s\n", reason.empty() ? "" : ": ",
                    core::TerminalSafe(reason).c_str());
        status = 1;
    } else {
        std::printf("match over: %s after %d rounds, %s s of game time in %s s\n",
                    result->outcome.c_str(), result->rounds,
                    OneDecimal(result->gameSeconds).c_str(), OneDecimal(wall).c_str());
    }
    if (!cl.screenshot.empty() && !ClientWindow::WriteScreenshot(cl.screenshot, rasterizer)) {
        status = 1;
    }
    if (cl.checkServed) {
        if (const auto content = LocalSite::FindContentDir(cl.contentDir)) {
            ServedNames::WarnUnserved(*content);
        } else {
            core::Log::Warning("main", "no game content folder: the names asked for are unchecked");
        }
    }
    if (!online && !cl.until.empty()) {
        EndProcess(status, nullptr);
    }
    if (!online) {
        Shutdown(rt);
    }
    return status;
}

// --replay ID, once the lobby is ready: asks the server for the stored match (frames run until
// it answers, 30 s at most), keeps it in the data folder and plays it back like a file.
int PlayStoredReplay(const CommandLine& cl, Clock::time_point started,
                     engine::SoftwareRasterizer& rasterizer, engine::WindowPresenter* window) {
    engine::Runtime& rt = engine::Runtime::Get();
    bool answered = false;
    std::optional<core::Bytes> container;
    GameGateway::GetReplay(cl.replayId, [&](bool ok, const std::optional<core::Bytes>& bytes) {
        answered = true;
        if (ok && bytes && !bytes->empty()) {
            container = *bytes;
        }
    });
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (!answered && Clock::now() < deadline) {
        rt.RunThrottled(1, CommandLine::kHeadlessFps);
    }
    if (!container) {
        std::printf("arena: the server has no replay %lld for this account%s\n",
                    static_cast<long long>(cl.replayId), answered ? "" : " (no answer)");
        return 1;
    }
    const std::filesystem::path file =
        platform::Files::PersistentDataPath() / ("replay-" + std::to_string(cl.replayId) + ".bin");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(container->data()),
              static_cast<std::streamsize>(container->size()));
    out.close();
    if (!out) {
        std::printf("arena: cannot keep the replay in %s\n",
                    core::TerminalSafe(file.string()).c_str());
        return 1;
    }
    CommandLine fromFile = cl;
    fromFile.replay = file.string();
    // The lobby's run owns the shutdown, as for an online match.
    return PlayMatch(fromFile, started, rasterizer, window, true);
}

// --click: each button pressed in turn, then a second of frames so that what it opened shows.
bool PressButtons(const CommandLine& cl, engine::Runtime& rt, engine::WindowPresenter* window) {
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
        const auto run = [&](int frames) {
            if (cl.fast) {
                rt.RunFor(frames);
            } else {
                rt.RunThrottled(
                    frames, window != nullptr ? window->refreshRate() : CommandLine::kHeadlessFps);
            }
        };
        constexpr int kFramesAfterAPress = 60;
        run(kFramesAfterAPress);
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
            run(kSettleFrames);
        }
        run(kSettleFrames);
    }
    return true;
}

// --tutorial, once the boot scene is loaded: frames run until the scripted player has taken the
// tutorial to its end or the deadline passes. The start-up runs on the real clock (its
// exchanges with the server take real time); from the first tutorial step on, frames are of
// the fixed step, as in a headless match.
int PlayTutorial(const CommandLine& cl, Clock::time_point deadline,
                 const engine::SoftwareRasterizer& rasterizer, engine::WindowPresenter* window) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.ClearStopRequest();
    TutorialDriver driver([](const std::string& line) {
        std::printf("%s\n", core::TerminalSafe(line).c_str());
        std::fflush(stdout);
    });
    bool shotsWritten = true;
    if (!cl.tutorialShots.empty()) {
        driver.OnBeat([&cl, &rasterizer, &shotsWritten](const TutorialDriver::Beat& beat) {
            const std::string name = "tutorial-step-" + std::to_string(beat.step) +
                                     (beat.hand ? "-hand" : "-line-" + std::to_string(beat.count));
            if (beat.hand) {
                std::printf("arena: %s: the hand at %.0f, %.0f\n", name.c_str(), beat.x, beat.y);
            } else {
                std::printf("arena: %s: \"%s\" at %.0f, %.0f in %.0f x %.0f\n", name.c_str(),
                            core::TerminalSafe(beat.line).c_str(), beat.x, beat.y, beat.width,
                            beat.height);
                if (beat.icon) {
                    std::printf("arena: %s: its icon at %.0f, %.0f\n", name.c_str(), beat.iconX,
                                beat.iconY);
                }
            }
            for (const TutorialDriver::Beat::Hero& hero : beat.heroes) {
                std::printf("arena: %s: hero %d (%s) at %.0f, %.0f\n", name.c_str(), hero.id,
                            core::TerminalSafe(hero.role).c_str(), hero.x, hero.y);
            }
            shotsWritten =
                ClientWindow::WriteScreenshot(cl.tutorialShots + "/" + name + ".png", rasterizer) &&
                shotsWritten;
            std::fflush(stdout);
        });
    }
    const double fps = cl.fast ? 0.0 : window ? window->refreshRate() : CommandLine::kHeadlessFps;
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    int frames = 0;
    while (!driver.finished() && Clock::now() < deadline && !rt.stopRequested() &&
           (cl.frames < 0 || frames < cl.frames)) {
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        rt.Step(driver.started() ? rt.stepSize() : real);
        ++frames;
        driver.Step();
        if (fps > 0) {
            next += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            if (next < Clock::now()) {
                next = Clock::now();
            }
            std::this_thread::sleep_until(next);
        }
    }
    if (driver.finished()) {
        return shotsWritten ? 0 : 1;
    }
    std::printf("arena: the tutorial stalled: %s\n",
                core::TerminalSafe(driver.Situation()).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = ProcessStart();
#ifdef __GLIBC__
    // Four malloc arenas for the process, set before any thread starts. An arena apiece for the
    // thirty threads of a start kept some 4 MiB more pages resident and faulted in; one arena
    // made the threads that allocate at the same time (the main thread's registration and
    // scene build, the scene readers, the local server's content and database) queue on its
    // lock: up to a thousand futex sleeps a start, and more time lost when a holder is preempted
    // on a busy machine. Four keep those apart for about 1.5 MiB more (docs/boot.md).
    mallopt(M_ARENA_MAX, 4);
    // Each arena grows by 2 MiB of address space at a time instead of a page: a thread's arena
    // otherwise took one mprotect call a page as it grew (some 600 a start). The pages are
    // faulted in only when used. Setting the pad fixes the thresholds that glibc would raise as
    // large blocks are freed, so they are set here at the ceiling it would raise them to: a
    // freed block below 32 MiB is kept for reuse instead of unmapped and faulted in again.
    mallopt(M_TOP_PAD, 2 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "arena: %s\n%s", core::TerminalSafe(error).c_str(),
                     CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::unique_ptr<LocalSite> localSite;
    int status = 0;
    try {
        if (!cl->dataDir.empty())
            platform::Files::SetPersistentDataPath(cl->dataDir);
        // The scenes, templates and content read at every start are decoded from their binary
        // form there instead of lexed (each checked against the JSON it was made from).
        core::JsonCache::SetFolder(platform::Files::PersistentDataPath() / "json-cache");
        // A training match (the computer on one side only) is played through its own session,
        // logged in to the server like an online one.
        const bool online = cl->match == MatchMode::Pvp || (cl->match == MatchMode::Ai && !cl->bot);
        const bool storedReplay = cl->replayId != 0;
        const bool offlineMatch = (cl->match != MatchMode::None && !online) || !cl->replay.empty();
        BootReport report(stdout, started);
        // A window when there is a display and --headless was not given; texts are drawn
        // with the system font, for the window and for screenshots alike. It opens before any
        // thread of ours starts: the video system may fork a helper (the session bus's
        // launcher), and a fork beside running threads can leave the child waiting forever
        // on a lock one of them held.
        engine::SoftwareRasterizer rasterizer;
        engine::WindowPresenter* window = nullptr;
        if (!cl->headless && engine::WindowPresenter::DisplayAvailable()) {
            rasterizer = ClientWindow::MakeRasterizer();
            window = ClientWindow::Open(rasterizer);
        } else if (!cl->screenshot.empty() || !cl->tutorialShots.empty()) {
            rasterizer = ClientWindow::MakeRasterizer();
        }
        // The game is heard where it is seen; headless runs keep the null output.
        std::optional<ClientWindow::SoundOutput> sound;
        if (window != nullptr)
            sound.emplace();
        std::string root = cl->serverUrl;
        if (!offlineMatch) {
            // The boot scene and the lobby it loads are read while the classes register, and
            // the local server reads its content meanwhile: its port listens at once.
            engine::scenefile::ReadAhead::Start({"Boot", "MainMenu"});
            if (root.empty() && cl->site == "local") {
                const auto content = LocalSite::FindContentDir(cl->contentDir);
                if (!content) {
                    std::fprintf(stderr, "arena: no game content folder%s%s (use --content DIR)\n",
                                 cl->contentDir.empty() ? "" : " at ",
                                 core::TerminalSafe(cl->contentDir).c_str());
                    engine::scenefile::ReadAhead::Stop();
                    return 1;
                }
                const std::vector<content::DefineOverride> defines = cl->LocalServerDefines();
                localSite = std::make_unique<LocalSite>(
                    LocalSite::InBackground{}, *content,
                    platform::Files::PersistentDataPath() / "local-server.db", defines);
                root = localSite->rootUrl();
                std::string overridden;
                for (const content::DefineOverride& d : defines) {
                    overridden +=
                        (overridden.empty() ? "; defines " : ", ") + d.key + "=" + d.value;
                }
                report.Note("local server " + root + " (content " + content->string() + overridden +
                            ")");
            } else if (!root.empty()) {
                report.Note("server " + root);
            }
        }
        RegisterClientComponents();
        // The tutorial runs for the new account even on a server that has it off.
        TutorialManager::enabledWhateverTheDefine = cl->tutorial;
        if (cl->advancedTutorial) {
            TutorialManager::modeAskedFor = TutorialManager::MODE_ADVANCED;
        }
        InstallClientLinks();
        if (cl->fast) {
            // The frames run back to back, many game seconds to a real one: the socket
            // watchdog measures the servers' silences on the wall clock.
            SocketConnectionBase::SetClock(
                [] { return std::chrono::duration<float>(Clock::now() - ProcessStart()).count(); });
        }
        ClientWindow::InstallScreenShoot(rasterizer);
        if (offlineMatch) {
            if (window != nullptr || !cl->screenshot.empty()) {
                localSite = ServeMatchPictures(*cl);
            }
            return PlayMatch(*cl, started, rasterizer, window);
        }

        engine::Runtime& rt = engine::Runtime::Get();
        if (localSite) {
            // A local server that could not start ends the run (its error is thrown below).
            rt.AddHook(engine::Hook::BeginFrame, [site = localSite.get(), &rt] {
                if (site->Failed())
                    rt.RequestStop();
            });
        }
        core::Log::Info("main", "site " + cl->site + (window ? ", in a window" : ", headless") +
                                    ", loading the boot scene");
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        if (cl->match == MatchMode::Pvp && cl->bot && App::Instance) {
            App::Instance->ai = true;  // the boot scene's bot setting, before App starts
        }
        ChooseSite(*cl, root);
        if (cl->tutorial) {
            // A device the server has not met: it makes a new account, whose tutorial starts
            // at its first step.
            platform::Prefs::DeleteKey(QGateway::GetDeviceIDKey());
        }
        report.Note("boot scene loaded");

        // Without limits a headless run stops at the lobby; a window stays until it is closed.
        const bool untilClosed = cl->DefaultRun() && window != nullptr;
        const bool toLobby =
            cl->until == "lobby" || (cl->DefaultRun() && !untilClosed) || online || storedReplay;
        report.StopAtLobby(toLobby);
        report.Attach();
        const double seconds = cl->DefaultRun() && !untilClosed   ? CommandLine::kDefaultSeconds
                               : cl->tutorial && cl->seconds <= 0 ? CommandLine::kTutorialSeconds
                                                                  : cl->seconds;
        if (seconds > 0) {
            const Clock::time_point deadline =
                started +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            rt.AddHook(engine::Hook::BeginFrame, [deadline, &rt] {
                if (Clock::now() >= deadline)
                    rt.RequestStop();
            });
        }

        if (window == nullptr) {
            // Nothing is drawn: between frames that change nothing, the loop waits for the
            // server's replies and the files and pictures read on other threads instead of
            // polling for them a thousand times a second.
            engine::FrameWake::SetLongestIdle(kHeadlessLongestIdle);
        }
        if (cl->tutorial) {
            status = PlayTutorial(*cl,
                                  started + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(seconds)),
                                  rasterizer, window);
        } else if (cl->fast) {
            rt.RunFor(cl->frames);
        } else if (window != nullptr) {
            rt.RunThrottled(cl->frames, window->refreshRate());
        } else {
            rt.RunThrottled(cl->frames, CommandLine::kHeadlessFps);
        }
        if (localSite) {
            localSite->Wait();
        }
        if (report.lobbyReady() && !PressButtons(*cl, rt, window)) {
            status = 1;
        }
        PrintSummary(rt, cl->printScenes);
        if (!cl->screenshot.empty() && !ClientWindow::WriteScreenshot(cl->screenshot, rasterizer)) {
            status = 1;
        }
        if (toLobby && !report.lobbyReady()) {
            std::printf("arena: stopped before the lobby was ready\n");
            status = 1;
        } else if (report.lobbyReady()) {
            std::printf("arena: lobby ready %.3f s after start\n", report.lobbyReadySeconds());
        }
        report.Detach();
        if (online && report.lobbyReady()) {
            status = PlayMatch(*cl, started, rasterizer, window, true);
        } else if (storedReplay && report.lobbyReady()) {
            status = PlayStoredReplay(*cl, started, rasterizer, window);
        }
        if (!cl->until.empty()) {
            EndProcess(status, localSite.get());
        }
        Shutdown(rt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arena: %s\n", core::TerminalSafeLines(e.what()).c_str());
        status = 1;
    }
    if (localSite) {
        localSite->Stop();
    }
    // The window closes while the client still runs; one left standing at exit is left to
    // the system.
    engine::Presenters::Set(nullptr);
    // The reading ahead's threads end before the statics they use go.
    engine::scenefile::ReadAhead::Stop();
    return status;
}
