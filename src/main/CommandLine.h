#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/DefineOverrides.h"

// The match a run plays (--match local|ai|pvp; None: no match).
enum class MatchMode { None, Local, Ai, Pvp };
// "local", "ai", "pvp" ("" for None): the words of the command line.
const char* MatchModeName(MatchMode mode);
// The mode of one of those words (never None).
std::optional<MatchMode> ParseMatchMode(std::string_view text);

// The server site a run boots at (--site local|test|prod): the boot scene's site records.
enum class Site { Local, Test, Prod };
// "local", "test", "prod": the words of the command line (and of the log).
const char* SiteName(Site site);
// The site of one of those words.
std::optional<Site> ParseSite(std::string_view text);

// What ends a run besides its limits (--until lobby|match-end; None: the run's default).
enum class Until { None, Lobby, MatchEnd };

// The client's command line. Parse never exits: it returns the options or an error text. The
// options are one table (CommandLine.cpp) that both the parse and the help text read.
struct CommandLine {
    Site site = Site::Local;
    bool headless = false;  // --headless: no window even when a display is there
    bool fast = false;
    int frames = -1;                    // -1: no frame limit
    double seconds = -1;                // -1: no time limit
    Until until = Until::None;          // stop once that has happened
    MatchMode match = MatchMode::None;  // a whole match instead of the boot's run to the lobby
    bool tutorial = false;          // --tutorial: a new account plays the whole tutorial, scripted
    bool advancedTutorial = false;  // --tutorial-mode advanced: the advanced sequence instead
    // --tutorial-shots DIR: pictures of each tutorial match's first line and first hand
    std::string tutorialShots;
    bool bot = false;            // --match ai: the computer plays the local side too
    uint32_t seed = 1;           // the match's random source
    std::string replay;          // a replay container file to play back headless
    int64_t replayId = 0;        // --replay ID: a match the server stored, fetched after login
    std::string recordReplay;    // --match local: write the match's replay container here
    bool rotateRosters = false;  // --match local: rosters and decks rotate with the seed
    // --check-served: at the end of a match, every text and picture it asked for is held
    // against the content folder; each one not served is warned as a missing piece.
    bool checkServed = false;
    std::string serverUrl;     // an outside server's web root instead of the site's
    std::string tlsAuthority;  // a PEM file of authorities trusted beside the system's store
    std::string contentDir;    // the local server's content (default: found next to the client)
    std::string dataDir;
    std::string screenshot;  // a PNG of the last frame, written when the run ends
    // --click PATH: buttons pressed in turn once the lobby is ready, each given a second to show
    // what it opens (before the screenshot).
    std::vector<std::string> clicks;
    // --define KEY=VALUE: the local server's defines in place of the content's.
    std::vector<content::DefineOverride> defines;
    bool printScenes = false;
    bool help = false;

    // Without --frames, --seconds or --until a run stops once the lobby is ready, or after
    // this many seconds.
    static constexpr double kDefaultSeconds = 60.0;
    // --tutorial without --seconds gives up after this long.
    static constexpr double kTutorialSeconds = 600.0;
    // Headless frames are capped at this rate (unless --fast): fast enough that the start-up is
    // bound by its network and disk, without spinning a core while a routine waits (the 5-second
    // start-up retry would otherwise run a million empty frames).
    static constexpr double kHeadlessFps = 1000.0;

    // No limit was given: the default run (until lobby, kDefaultSeconds at most).
    bool DefaultRun() const {
        return frames < 0 && seconds < 0 && until == Until::None && match == MatchMode::None &&
               replay.empty() && replayId == 0 && !tutorial;
    }

    // A match played through the match server once logged in (--match pvp, and --match ai
    // without --bot: a training match, the computer on one side only, has a session of its own
    // logged in like an online one).
    bool OnlineMatch() const { return match == MatchMode::Pvp || (match == MatchMode::Ai && !bot); }
    // A match played on one device, both sides' streams kept: --match local, --match ai --bot.
    bool OneDeviceMatch() const {
        return match == MatchMode::Local || (match == MatchMode::Ai && bot);
    }
    // A match of its own, with no boot and no site: a match on one device, --replay FILE.
    bool OwnMatch() const { return OneDeviceMatch() || !replay.empty(); }
    // The runs that play a match after a boot to the lobby (--match ai without --bot, --match
    // pvp, --replay ID): developer and test entry points, whose new accounts go past the
    // tutorial to the lobby.
    bool PlaysFromTheLobby() const { return OnlineMatch() || replayId != 0; }
    // What the local server started inside the client overrides: the --define ones, and for
    // the runs that play from the lobby "TUTORIAL_ENABLED" false unless --define sets it.
    std::vector<content::DefineOverride> LocalServerDefines() const;

    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};
