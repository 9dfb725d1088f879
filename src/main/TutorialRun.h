#pragma once

#include "main/ClientRun.h"

struct CommandLine;

// --tutorial, once the boot scene is loaded: frames run until the scripted player has taken the
// tutorial to its end or the deadline passes. The start-up runs on the real clock (its
// exchanges with the server take real time); from the first tutorial step on, frames are of
// the fixed step, as in a headless match. 0 when the tutorial finished (and every picture of
// --tutorial-shots was written); otherwise why it stalled is printed and the status is 1.
int PlayTutorial(const CommandLine& cl, RunClock::time_point deadline, const ClientScreen& screen);
