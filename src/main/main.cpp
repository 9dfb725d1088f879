// The client executable: starts the local server when the site is local, boots the boot scene,
// runs the frame loop and tells on stdout what the boot went through.

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonCache.h"
#include "core/SafeText.h"
#include "engine/render/Presenter.h"
#include "engine/scene/ReadAhead.h"
#include "main/BootReport.h"
#include "main/BootRun.h"
#include "main/ClientRun.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/MatchRun.h"
#include "platform/Files.h"

namespace {

// Four malloc arenas for the process, set before any thread starts. An arena apiece for the
// thirty threads of a start kept some 4 MiB more pages resident and faulted in; one arena made
// the threads that allocate at the same time (the main thread's registration and scene build,
// the scene readers, the local server's content and database) queue on its lock: up to a
// thousand futex sleeps a start, and more time lost when a holder is preempted on a busy
// machine. Four keep those apart for about 1.5 MiB more (docs/boot.md).
//
// Each arena grows by 2 MiB of address space at a time instead of a page: a thread's arena
// otherwise took one mprotect call a page as it grew (some 600 a start). The pages are faulted
// in only when used. Setting the pad fixes the thresholds that glibc would raise as large blocks
// are freed, so they are set here at the ceiling it would raise them to: a freed block below
// 32 MiB is kept for reuse instead of unmapped and faulted in again.
void SetUpMalloc() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 4);
    mallopt(M_TOP_PAD, 2 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const RunClock::time_point started = ProcessStart();
    SetUpMalloc();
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
        BootReport report(stdout, started);
        const ClientScreen screen(*cl);
        std::string root = cl->serverUrl;
        if (!cl->OwnMatch() && !StartSite(*cl, report, root, localSite)) {
            return 1;
        }
        SetUpClient(*cl, screen);
        if (cl->OwnMatch()) {
            return PlayOwnMatch(*cl, started, screen, localSite);
        }
        status = RunFromBoot(*cl, started, screen, report, root, localSite.get());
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
