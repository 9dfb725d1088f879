/*
 * Runs the server as a console program: it parses the command line, starts a LocalServer, reports
 * its address and ports, and waits for SIGINT or SIGTERM. The signal handler and the main loop
 * share a single flag. Failures to start, run or stop end up in the handlers at the bottom, which
 * turn them into exit statuses.
 */
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/SafeText.h"
#include "server/LocalServer.h"
#include "server/ServerCommandLine.h"
#include "server/storage/DatabaseCheck.h"

namespace {

// This is the type a signal handler may portably write; volatile makes the waiting loop read it
// afresh each time.
volatile std::sig_atomic_t stopRequested = 0;

// The other statuses are 0 for help or a clean stop, 1 for any other caught failure and 2 for a
// bad command line.
constexpr int kDatabaseRefusedStatus = 3;

void OnSignal(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    server::CommandLine line =
        server::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the error, so a request for help wins and exits with 0 on standard output.
    if (line.help) {
        std::cout << server::HelpText();
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "arena-server: " << core::TerminalSafe(line.error) << "\n"
                  << server::HelpText();
        return 2;
    }
    server::UseShippedContent(line, ARENA_SOURCE_DIR);
    // Before the start: a stop asked for as soon as the first lines are out is a clean stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        server::LocalServer localServer(line.options);
        localServer.Start(line.address, line.port);
        std::cout << "arena-server: serving " << localServer.rootUrl() << " (gateway "
                  << line.options.gatewayPath << "; match server port " << localServer.matchPort()
                  << ", social server port " << localServer.socialPort() << ", HTTP tunnel port "
                  << localServer.tunnelPort() << (line.options.socketTls ? ", TLS" : "") << ")"
                  << std::endl;
        if (line.options.contentDir.empty()) {
            std::cout << "arena-server: no content: built-in rules, the start-up download is "
                         "refused"
                      << std::endl;
        } else {
            std::cout << "arena-server: content " << core::TerminalSafe(line.options.contentDir)
                      << std::endl;
        }
        // The handler only sets the flag, so the loop polls it; a stop is noticed within about 100
        // ms.
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Called inside the try rather than left to the destructor, so an exception while stopping
        // is reported and gives a failure status.
        localServer.Stop();
        return 0;
    } catch (const server::DatabaseRefused& e) {
        // Its own status, so that a script can tell a refused database from other failures.
        std::cerr << "arena-server: " << core::TerminalSafeLines(e.what()) << std::endl;
        return kDatabaseRefusedStatus;
    } catch (const std::exception& e) {
        std::cerr << "arena-server: " << core::TerminalSafeLines(e.what()) << std::endl;
        return 1;
    }
}
