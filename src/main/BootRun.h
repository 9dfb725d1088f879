#pragma once

#include <memory>
#include <string>

#include "main/ClientRun.h"

struct CommandLine;
class BootReport;
class LocalSite;

// The runs that boot the client from its boot scene (to the lobby, the tutorial, or on to a
// match from the lobby), and what every run sets up before its first frame.

// The server the boot talks to, before the client's classes register: the boot scene and the
// lobby it loads are read ahead, and with --site local (no --server-url) the local server starts
// reading its content meanwhile, into `localSite`; `root` becomes its web root. False (said on
// stderr, the reading ahead stopped) when there is no game content for it.
bool StartSite(const CommandLine& cl, BootReport& report, std::string& root,
               std::unique_ptr<LocalSite>& localSite);

// Every component kind registered, the links between the screens installed, and the
// command line's settings of the tutorial, the sockets' clock and the screenshots.
void SetUpClient(const CommandLine& cl, const ClientScreen& screen);

// Loads the boot scene at the site and runs frames until the run's end (the lobby, a limit,
// the window's close, the tutorial's end), then plays the match or the stored replay that
// waited for the lobby. Ends the process under --until; otherwise shuts the engine down. The
// run's exit status.
int RunFromBoot(const CommandLine& cl, RunClock::time_point started, const ClientScreen& screen,
                BootReport& report, const std::string& root, LocalSite* localSite);
