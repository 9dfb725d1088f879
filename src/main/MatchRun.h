#pragma once

#include <memory>

#include "main/ClientRun.h"

struct CommandLine;
class LocalSite;

// The runs that play one match headless (or in the window): one digest line per turn and the
// result on stdout.

// A match of its own (--match local, --match ai --bot, --replay FILE): no site is loaded. Where
// it is drawn, `localSite` becomes the server of its pictures. Ends the process under --until;
// otherwise shuts the engine down. The run's exit status.
int PlayOwnMatch(const CommandLine& cl, RunClock::time_point started, const ClientScreen& screen,
                 std::unique_ptr<LocalSite>& localSite);

// The online match (--match pvp, --match ai without --bot), once the lobby is ready. The engine
// is left running for the caller to shut down.
int PlayOnlineMatch(const CommandLine& cl, RunClock::time_point started,
                    const ClientScreen& screen);

// --replay ID, once the lobby is ready: asks the server for the stored match (frames run until
// it answers, 30 s at most), keeps it in the data folder and plays it back like a file. The
// engine is left running for the caller to shut down.
int PlayStoredReplay(const CommandLine& cl, RunClock::time_point started,
                     const ClientScreen& screen);
