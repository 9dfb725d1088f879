#pragma once

#include <chrono>
#include <optional>

#include "engine/raster/SoftwareRasterizer.h"
#include "main/ClientWindow.h"

struct CommandLine;
class LocalSite;

namespace engine {
class Runtime;
class WindowPresenter;
}  // namespace engine

// What every kind of run of the client shares: its clock, its screen and its frames.
using RunClock = std::chrono::steady_clock;

// The moment the process started, as the wall clock measures it.
RunClock::time_point ProcessStart();

// A run with --until ends the process as soon as it is over: the data folder and the logs are
// flushed and the local server's database written into its file, but the scenes are left
// standing and the server is not stopped, since taking every object down one by one and waiting
// out the server's keep-alive connections cost more than the whole start-up.
[[noreturn]] void EndProcess(int status, LocalSite* localSite);

// What a run draws with and is heard through: a window when there is a display and --headless
// was not given; texts are drawn with the system font, for the window and for screenshots
// alike. It opens before any thread of ours starts: the video system may fork a helper (the
// session bus's launcher), and a fork beside running threads can leave the child waiting
// forever on a lock one of them held. The window holds the rasteriser: the screen never moves.
struct ClientScreen {
    explicit ClientScreen(const CommandLine& cl);
    ClientScreen(const ClientScreen&) = delete;
    ClientScreen& operator=(const ClientScreen&) = delete;

    // Frames a second for a run's own frame loop: the window's rate, the headless cap, or 0 (no
    // pacing) with --fast.
    double FrameRate(bool fast) const;
    // Runs that many frames through the runtime at the screen's pace (back to back with --fast).
    void RunFrames(engine::Runtime& rt, bool fast, int frames) const;

    engine::SoftwareRasterizer rasterizer;
    engine::WindowPresenter* window = nullptr;  // null: headless
    // The game is heard where it is seen; headless runs keep the null output.
    std::optional<ClientWindow::SoundOutput> sound;
};
