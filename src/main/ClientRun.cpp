/*
 * Sets up a run's window, rasteriser and sound in one constructor, paces its frames by what that
 * constructor found, and ends the process without taking its objects down.
 */
#include "main/ClientRun.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Runtime.h"
#include "engine/window/WindowPresenter.h"
#include "main/CommandLine.h"
#include "main/LocalSite.h"
#include "main/Startup.h"

RunClock::time_point ProcessStart() {
    // The clock is read at the first call only; later calls return that same moment.
    static const RunClock::time_point start = RunClock::now();
    return start;
}

void EndProcess(int status, LocalSite* localSite) {
    FlushForExit();
    if (localSite != nullptr) {
        localSite->Checkpoint();
    }
    // _Exit runs no destructors and need not flush stdio, so the last buffered lines could be
    // lost.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

ClientScreen::ClientScreen(const CommandLine& cl) {
    if (!cl.headless && engine::WindowPresenter::DisplayAvailable()) {
        rasterizer = ClientWindow::MakeRasterizer();
        window = ClientWindow::Open(rasterizer);
    } else if (!cl.screenshot.empty() || !cl.tutorialShots.empty()) {
        rasterizer = ClientWindow::MakeRasterizer();
    }
    if (window != nullptr) {
        sound.emplace();
    }
}

double ClientScreen::FrameRate(bool fast) const {
    return fast ? 0.0 : window ? window->refreshRate() : CommandLine::kHeadlessFps;
}

void ClientScreen::RunFrames(engine::Runtime& rt, bool fast, int frames) const {
    if (fast) {
        rt.RunFor(frames);
    } else {
        rt.RunThrottled(frames, FrameRate(fast));
    }
}
