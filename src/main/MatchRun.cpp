#include "main/MatchRun.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/ServedNames.h"
#include "app/pictures/ImageManager.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/scene/AskedNames.h"
#include "engine/ui/EventSystem.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/Startup.h"
#include "match/api/MatchEntry.h"
#include "net/GameGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "server/http/ImageVersionsSection.h"
#include "ui/popups/BackButtonHandler.h"

namespace {

using Options = MatchEntry::HeadlessMatchOptions;
using Result = std::optional<MatchEntry::HeadlessMatchResult>;

// A number with one decimal, whatever the locale.
std::string OneDecimal(double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// A match of its own loads no site. Where it is drawn, a local server serves it the content's
// pictures through a picture cache of its own, so that its heroes wear their faces and its items
// their icons as in a match from the lobby. None when the content folder is missing (the heroes
// stay the side-coloured discs). Its labels read the content's texts in the device's language.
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

// In a window, what a match from the lobby finds on the boot scene, which a match of its own
// skips: the back key's handler (the key then does what it does in any match: the menus first,
// then surrender) and the event system that takes the mouse to the HUD's buttons (End turn, the
// shops, the surrender question). Headless runs press nothing.
void StandUpMatchInput(const ClientScreen& screen) {
    if (screen.window == nullptr) {
        return;
    }
    if (!BackButtonHandler::instance()) {
        engine::GameObject::Create("BackButtonHandler")->AddComponent<BackButtonHandler>();
    }
    if (engine::EventSystem::current() == nullptr) {
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        engine::DontDestroyOnLoad(events);
    }
}

// What runs after every frame of a match: the run's limits (--frames, --seconds, the window's
// close) and the pacing.
class MatchFrames {
public:
    MatchFrames(const CommandLine& cl, RunClock::time_point started, double fps)
        : cl_(cl), started_(started), fps_(fps), next_(RunClock::now()) {}

    // False to stop the match.
    bool AfterFrame() {
        ++frames_;
        if (cl_.frames >= 0 && frames_ >= cl_.frames) {
            return false;
        }
        if (engine::Runtime::Get().stopRequested()) {
            return false;  // the window was closed
        }
        if (cl_.seconds > 0 &&
            std::chrono::duration<double>(RunClock::now() - started_).count() >= cl_.seconds) {
            return false;
        }
        // Pacing only: the match runs on its own frame clock whatever the real time.
        if (fps_ > 0) {
            next_ += std::chrono::duration_cast<RunClock::duration>(
                std::chrono::duration<double>(1.0 / fps_));
            std::this_thread::sleep_until(next_);
        }
        return true;
    }

private:
    const CommandLine& cl_;
    RunClock::time_point started_;
    double fps_;
    RunClock::time_point next_;
    int frames_ = 0;
};

// Plays the kind of match the command line asks for, telling on stdout which one.
Result PlayTheMatch(const CommandLine& cl, Options& options, const ClientScreen& screen,
                    bool online) {
    const bool windowed = screen.window != nullptr;
    const auto print = [](const std::string& line) {
        std::printf("%s\n", core::TerminalSafe(line).c_str());
        std::fflush(stdout);
    };
    if (!cl.replay.empty()) {
        options.replayFrom = cl.replay;
        options.personAnswersEnd = windowed;
        std::printf("arena: replay %s\n", core::TerminalSafe(cl.replay).c_str());
        return MatchEntry::PlayHeadlessReplay(options, print);
    }
    if (online && cl.match == MatchMode::Ai) {
        options.personLocalSide = windowed;
        std::printf("arena: training match, seed %u\n", cl.seed);
        return MatchEntry::PlayHeadlessTrainingMatch(options, print);
    }
    if (online) {
        options.botClient = cl.bot;
        std::printf("arena: online match%s, seed %u\n", cl.bot ? " (bot client)" : "", cl.seed);
        return MatchEntry::PlayHeadlessOnlineMatch(options, print);
    }
    options.recordReplayTo = cl.recordReplay;
    options.rotateRosters = cl.rotateRosters;
    options.computerPlayer1 = cl.match == MatchMode::Ai;
    options.computerPlayer2 = cl.match == MatchMode::Ai && cl.bot;
    // In a window the person plays side 1 of a local match with the mouse.
    options.personPlayer1 = windowed && cl.match == MatchMode::Local;
    std::printf("arena: %s match, seed %u\n", cl.match == MatchMode::Ai ? "computer" : "local",
                cl.seed);
    return MatchEntry::PlayHeadlessLocalMatch(options, print);
}

// The match's last line on stdout; 1 when it stopped before its end.
int ReportResult(const Result& result, RunClock::time_point started) {
    const double wall = std::chrono::duration<double>(RunClock::now() - started).count();
    if (!result || !result->ended) {
        const std::string reason = result ? result->stopReason : std::string();
        std::printf("arena: the match stopped before its end%s%s\n", reason.empty() ? "" : ": ",
                    core::TerminalSafe(reason).c_str());
        return 1;
    }
    std::printf("match over: %s after %d rounds, %s s of game time in %s s\n",
                result->outcome.c_str(), result->rounds, OneDecimal(result->gameSeconds).c_str(),
                OneDecimal(wall).c_str());
    return 0;
}

// --check-served: every text and picture the match asked for, held against the content folder.
void WarnUnserved(const CommandLine& cl) {
    if (const auto content = LocalSite::FindContentDir(cl.contentDir)) {
        ServedNames::WarnUnserved(*content);
    } else {
        core::Log::Warning("main", "no game content folder: the names asked for are unchecked");
    }
}

// Online, the client is logged in first (the lobby ready) and the engine is left running for
// the caller to shut down.
int PlayMatch(const CommandLine& cl, RunClock::time_point started, const ClientScreen& screen,
              bool online) {
    engine::Runtime& rt = engine::Runtime::Get();
    // The lobby's run (online) ended by asking the runtime to stop; from here a stop is the
    // window's close.
    rt.ClearStopRequest();
    StandUpMatchInput(screen);
    Options options;
    options.seed = cl.seed;
    MatchFrames frames(cl, started, screen.FrameRate(cl.fast));
    options.afterFrame = [&frames] { return frames.AfterFrame(); };
    if (cl.checkServed) {
        engine::AskedNames::StartRecording();
    }
    const Result result = PlayTheMatch(cl, options, screen, online);
    int status = ReportResult(result, started);
    if (!cl.screenshot.empty() &&
        !ClientWindow::WriteScreenshot(cl.screenshot, screen.rasterizer)) {
        status = 1;
    }
    if (cl.checkServed) {
        WarnUnserved(cl);
    }
    if (!online && cl.until != Until::None) {
        EndProcess(status, nullptr);
    }
    if (!online) {
        Shutdown(rt);
    }
    return status;
}

}  // namespace

int PlayOwnMatch(const CommandLine& cl, RunClock::time_point started, const ClientScreen& screen,
                 std::unique_ptr<LocalSite>& localSite) {
    if (screen.window != nullptr || !cl.screenshot.empty()) {
        localSite = ServeMatchPictures(cl);
    }
    return PlayMatch(cl, started, screen, false);
}

int PlayOnlineMatch(const CommandLine& cl, RunClock::time_point started,
                    const ClientScreen& screen) {
    return PlayMatch(cl, started, screen, true);
}

int PlayStoredReplay(const CommandLine& cl, RunClock::time_point started,
                     const ClientScreen& screen) {
    engine::Runtime& rt = engine::Runtime::Get();
    bool answered = false;
    std::optional<core::Bytes> container;
    GameGateway::GetReplay(cl.replayId, [&](bool ok, const std::optional<core::Bytes>& bytes) {
        answered = true;
        if (ok && bytes && !bytes->empty()) {
            container = *bytes;
        }
    });
    const RunClock::time_point deadline = RunClock::now() + std::chrono::seconds(30);
    while (!answered && RunClock::now() < deadline) {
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
    return PlayMatch(fromFile, started, screen, true);
}
