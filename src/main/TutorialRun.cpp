/*
 * Runs the tutorial to its end by alternating one engine frame with one step of the driver, which
 * may play more frames itself. The loop stops when the driver finishes, the deadline passes, a
 * stop is requested or the frame limit is reached, and only the first can give status 0. Pictures
 * are taken from inside the driver's step, through the beat callback.
 */
#include "main/TutorialRun.h"

#include <cstdio>
#include <string>
#include <thread>

#include "core/SafeText.h"
#include "engine/Runtime.h"
#include "main/CommandLine.h"
#include "main/TutorialDriver.h"

namespace {

void PrintLine(const std::string& line) {
    std::printf("%s\n", core::TerminalSafe(line).c_str());
    // Flushed at once so that progress shows while the run goes on, even through a pipe.
    std::fflush(stdout);
}

// --tutorial-shots: where the beat's line or hand stands, and its picture. False when the
// picture could not be written.
bool ShootBeat(const CommandLine& cl, const ClientScreen& screen,
               const TutorialDriver::Beat& beat) {
    // The second line of step 3 gives "tutorial-step-3-line-2", its hand "tutorial-step-3-hand".
    const std::string name = "tutorial-step-" + std::to_string(beat.step) +
                             (beat.hand ? "-hand" : "-line-" + std::to_string(beat.count));
    if (beat.hand) {
        std::printf("arena: %s: the hand at %.0f, %.0f\n", name.c_str(), beat.x, beat.y);
    } else {
        std::printf("arena: %s: \"%s\" at %.0f, %.0f in %.0f x %.0f\n", name.c_str(),
                    core::TerminalSafe(beat.line).c_str(), beat.x, beat.y, beat.width, beat.height);
        if (beat.icon) {
            std::printf("arena: %s: its icon at %.0f, %.0f\n", name.c_str(), beat.iconX,
                        beat.iconY);
        }
    }
    for (const TutorialDriver::Beat::Hero& hero : beat.heroes) {
        std::printf("arena: %s: hero %d (%s) at %.0f, %.0f\n", name.c_str(), hero.id,
                    core::TerminalSafe(hero.role).c_str(), hero.x, hero.y);
    }
    const bool written =
        ClientWindow::WriteScreenshot(cl.tutorialShots + "/" + name + ".png", screen.rasterizer);
    std::fflush(stdout);
    return written;
}

}  // namespace

int PlayTutorial(const CommandLine& cl, RunClock::time_point deadline, const ClientScreen& screen) {
    engine::Runtime& rt = engine::Runtime::Get();
    // A stop request left from before would end the loop ahead of its first frame.
    rt.ClearStopRequest();
    TutorialDriver driver(PrintLine);
    bool shotsWritten = true;
    if (!cl.tutorialShots.empty()) {
        driver.OnBeat([&cl, &screen, &shotsWritten](const TutorialDriver::Beat& beat) {
            // ShootBeat stands first in the condition, so later pictures are still taken after one
            // has failed.
            shotsWritten = ShootBeat(cl, screen, beat) && shotsWritten;
        });
    }
    const double fps = screen.FrameRate(cl.fast);
    RunClock::time_point last = RunClock::now();
    RunClock::time_point next = last;
    int frames = 0;
    // A negative frame limit means none. The count is of passes through this loop, without the
    // frames the driver plays itself.
    while (!driver.finished() && RunClock::now() < deadline && !rt.stopRequested() &&
           (cl.frames < 0 || frames < cl.frames)) {
        const RunClock::time_point now = RunClock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        rt.Step(driver.started() ? rt.stepSize() : real);
        ++frames;
        driver.Step();
        if (fps > 0) {
            // The due time advances from the last due time, not from now, so small delays even
            // out. At 50 frames a second a pass of 35 ms overruns its 20 ms; the schedule then
            // restarts from now, so no burst of frames follows to catch up.
            next += std::chrono::duration_cast<RunClock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            if (next < RunClock::now()) {
                next = RunClock::now();
            }
            std::this_thread::sleep_until(next);
        }
    }
    // Checked before anything else, so finishing on the last allowed frame still counts.
    if (driver.finished()) {
        return shotsWritten ? 0 : 1;
    }
    std::printf("arena: the tutorial stalled: %s\n",
                core::TerminalSafe(driver.Situation()).c_str());
    return 1;
}
