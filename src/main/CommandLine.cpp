#include "main/CommandLine.h"

#include <charconv>
#include <cmath>

#include "core/TextForm.h"
#include "platform/Http.h"

namespace {

bool ParseFrames(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0;
}

bool ParseSeed(const std::string& text, uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool IsWebRoot(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: arena [options]\n"
           "  --site local|test|prod  server site (default local: the local server, started\n"
           "                          inside the client on a free loopback port)\n"
           "  --server-url URL        use the server at this web root (https://, or http:// to\n"
           "                          a loopback host) instead of the site's; no local server\n"
           "                          is started\n"
           "  --tls-authority FILE    a PEM file of authorities to trust beside the system's\n"
           "                          store, for the gateway and the match and social\n"
           "                          connections alike (a server of a private authority)\n"
           "  --content DIR           the local server's game content (default: the content/\n"
           "                          folder next to the client or of its source tree)\n"
           "  --headless              run without a window even when a display is there\n"
           "                          (without a display the client is always headless);\n"
           "                          headless frames run at up to 1000 a second\n"
           "  --fast                  do not throttle frames (1000 a second headless, the\n"
           "                          display's rate with a window): run them back to back\n"
           "  --screenshot FILE       write a PNG of the last frame when the run ends (with or\n"
           "                          without a window)\n"
           "  --click PATH            with --until lobby: once the lobby is ready, press the\n"
           "                          button at that object path (\"LobbyCanvas/Home/...\"),\n"
           "                          then run a second; may be given several times\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S seconds\n"
           "  --until lobby           stop once the lobby is ready (exit 1 if a limit comes\n"
           "                          first); without --frames, --seconds or --until the client\n"
           "                          runs until the lobby is ready, 60 seconds at most, or\n"
           "                          with a window until the window is closed\n"
           "  --match local           play a whole match of two scripted players on one device\n"
           "                          on the test arena, with no server; prints one line per\n"
           "                          turn (\"turn ...\") and the result; in a window the\n"
           "                          person plays side 1 with the mouse\n"
           "  --match ai              log in, then play a training match against the\n"
           "                          computer player (side 1), the local side played by the\n"
           "                          same script (in a window by the person); the server\n"
           "                          stores the game and takes its end\n"
           "  --bot                   with --match ai: the computer player plays both sides\n"
           "                          of a match on one device, with no server;\n"
           "                          with --match pvp: the client is an unattended bot (it\n"
           "                          searches, tells the server it is a bot and its computer\n"
           "                          player plays the match)\n"
           "  --match pvp             log in, then play a whole match against another client\n"
           "                          through the match server, the local side played by the\n"
           "                          same seeded script\n"
           "  --tutorial              log in with a new account and play the guided tutorial\n"
           "                          from its start to its end with a scripted player (also\n"
           "                          where a server has \"TUTORIAL_ENABLED\" off); prints\n"
           "                          \"tutorial step N done\" as each step is completed and\n"
           "                          \"tutorial finished\" at the end (exit 0), or why it\n"
           "                          stalled when --seconds (default 600) runs out (exit 1)\n"
           "  --tutorial-mode MODE    with --tutorial: the sequence the new account asks for,\n"
           "                          beginner (the default, as every new player) or advanced\n"
           "  --tutorial-shots DIR    with --tutorial: in each tutorial match, once its first\n"
           "                          narrator's line has been read and once the pointing hand\n"
           "                          has shown as long, write DIR/tutorial-step-N-line.png and\n"
           "                          -hand.png and print where the line and the hand stand\n"
           "                          on the screen (points from the lower left)\n"
           "  --seed N                the match's random seed (default 1)\n"
           "  --until match-end       with --match: play until the match has ended (the default)\n"
           "  --record-replay FILE    with --match local or --match ai --bot: write both\n"
           "                          sides' moves to FILE as a replay container at the end\n"
           "  --rotate-rosters        with --match local or --match ai --bot: heroes and powers\n"
           "                          taken in turn from the catalogue by the seed\n"
           "  --check-served          with --match or --replay: at the match's end, warn of\n"
           "                          each text key and picture it asked for that the content\n"
           "                          folder does not serve (\"missing piece: ...\")\n"
           "  --replay FILE           play the replay container FILE back headless; prints the\n"
           "                          turn lines and the result as the match did\n"
           "  --replay ID             log in, fetch the match the server stored under that\n"
           "                          number (one of the account's, or a featured one) and\n"
           "                          play it back the same way (a file named by digits alone:\n"
           "                          ./NAME)\n"
           "  --define KEY=VALUE      the local server's define KEY takes VALUE (JSON: false,\n"
           "                          3, [1,2]; a string define also plain text) in place of\n"
           "                          the content's; may be given several times; not with\n"
           "                          --server-url nor another site. The shipped content has\n"
           "                          \"TUTORIAL_ENABLED\" on: a new account's first boot goes\n"
           "                          on from the start-up into the tutorial's first match\n"
           "                          (--until lobby stops before it loads) unless given\n"
           "                          --define TUTORIAL_ENABLED=false. --match ai\n"
           "                          (without --bot), --match pvp and --replay ID set that\n"
           "                          themselves on the local server, so that their new account\n"
           "                          reaches the lobby; an outside server needs it set there\n"
           "                          (arena-server --define TUTORIAL_ENABLED=false)\n"
           "  --data-dir DIR          persistent data folder (preferences, picture cache, the\n"
           "                          local server's database)\n"
           "  --print-scenes          list the loaded scenes' objects at the end\n"
           "  --help                  this text\n"
           "The boot's steps are printed on stdout as they happen.\n"
           "In a window: press one of your heroes, drag away from it to aim and release to\n"
           "flick it (the right button cancels the aim); the HUD's end-turn button ends the\n"
           "turn; Escape goes back (the pop-up or panel on top); F11 switches full screen.\n";
}

std::vector<content::DefineOverride> CommandLine::LocalServerDefines() const {
    std::vector<content::DefineOverride> out;
    const char* const kTutorial = "TUTORIAL_ENABLED";
    bool tutorialGiven = false;
    for (const content::DefineOverride& d : defines) {
        tutorialGiven = tutorialGiven || d.key == kTutorial;
    }
    if (PlaysFromTheLobby() && !tutorialGiven) {
        out.push_back({kTutorial, "false"});
    }
    out.insert(out.end(), defines.begin(), defines.end());
    return out;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    bool tutorialModeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--bot") {
            cl.bot = true;
        } else if (a == "--rotate-rosters") {
            cl.rotateRosters = true;
        } else if (a == "--check-served") {
            cl.checkServed = true;
        } else if (a == "--fast") {
            cl.fast = true;
        } else if (a == "--tutorial") {
            cl.tutorial = true;
        } else if (a == "--tutorial-mode") {
            const std::string* v = value("--tutorial-mode");
            if (!v)
                return std::nullopt;
            if (*v != "beginner" && *v != "advanced") {
                error = "--tutorial-mode must be beginner or advanced, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.advancedTutorial = *v == "advanced";
            tutorialModeGiven = true;
        } else if (a == "--tutorial-shots") {
            const std::string* v = value("--tutorial-shots");
            if (!v)
                return std::nullopt;
            cl.tutorialShots = *v;
        } else if (a == "--print-scenes") {
            cl.printScenes = true;
        } else if (a == "--site") {
            const std::string* v = value("--site");
            if (!v)
                return std::nullopt;
            if (*v != "local" && *v != "test" && *v != "prod") {
                error = "--site must be local, test or prod, not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.site = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v)
                return std::nullopt;
            if (!ParseFrames(*v, cl.frames)) {
                error = "--frames needs a whole number of frames >= 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            const std::string* v = value("--seconds");
            if (!v)
                return std::nullopt;
            if (!ParseSeconds(*v, cl.seconds)) {
                error = "--seconds needs a number of seconds > 0, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--click") {
            const std::string* v = value("--click");
            if (!v)
                return std::nullopt;
            cl.clicks.push_back(*v);
        } else if (a == "--until") {
            const std::string* v = value("--until");
            if (!v)
                return std::nullopt;
            if (*v != "lobby" && *v != "match-end") {
                error = "--until knows only \"lobby\" and \"match-end\", not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.until = *v;
        } else if (a == "--match") {
            const std::string* v = value("--match");
            if (!v)
                return std::nullopt;
            if (*v != "local" && *v != "pvp" && *v != "ai") {
                error = "--match knows only \"local\", \"ai\" and \"pvp\", not \"" + *v + "\"";
                return std::nullopt;
            }
            cl.match = *v;
        } else if (a == "--replay" || a == "--record-replay") {
            const std::string* v = value(a.c_str());
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = a + " needs a file";
                return std::nullopt;
            }
            int64_t id = 0;
            if (a == "--replay" && core::TryParseInt64(*v, id) &&
                v->find_first_not_of("0123456789") == std::string::npos) {
                if (id < 1) {
                    error = "--replay needs a stored match number of 1 or more, not \"" + *v + "\"";
                    return std::nullopt;
                }
                cl.replayId = id;
            } else {
                (a == "--replay" ? cl.replay : cl.recordReplay) = *v;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v)
                return std::nullopt;
            if (!ParseSeed(*v, cl.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--server-url") {
            const std::string* v = value("--server-url");
            if (!v)
                return std::nullopt;
            if (!IsWebRoot(*v)) {
                error = "--server-url needs an http:// or https:// address, not \"" + *v + "\"";
                return std::nullopt;
            }
            // The session's tokens travel in every request: in the clear to loopback only.
            if (v->rfind("http://", 0) == 0 && !platform::IsLoopbackUrl(*v)) {
                error = "--server-url: plain http:// goes to a loopback host only, not to " +
                        std::string(platform::UrlHost(*v)) +
                        " (the session's tokens would travel in the clear): use https://";
                return std::nullopt;
            }
            cl.serverUrl = *v;
        } else if (a == "--tls-authority") {
            const std::string* v = value("--tls-authority");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--tls-authority needs a PEM file";
                return std::nullopt;
            }
            cl.tlsAuthority = *v;
        } else if (a == "--content") {
            const std::string* v = value("--content");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--content needs a folder";
                return std::nullopt;
            }
            cl.contentDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            cl.screenshot = *v;
        } else if (a == "--define") {
            const std::string* v = value("--define");
            if (!v)
                return std::nullopt;
            std::string why;
            auto parsed = content::ParseDefineOverride(*v, why);
            if (!parsed) {
                error = "--define: " + why;
                return std::nullopt;
            }
            cl.defines.push_back(std::move(*parsed));
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (cl.until == "match-end" && cl.match.empty() && cl.replay.empty() && cl.replayId == 0) {
        error = "--until match-end needs --match or --replay";
        return std::nullopt;
    }
    if ((!cl.replay.empty() || cl.replayId != 0) && !cl.match.empty()) {
        error = "--replay does not go with --match";
        return std::nullopt;
    }
    if (!cl.recordReplay.empty() && cl.match.empty()) {
        error = "--record-replay needs --match";
        return std::nullopt;
    }
    // Only a match played on one device keeps both sides' streams.
    if (!cl.recordReplay.empty() && cl.match != "local" && !(cl.match == "ai" && cl.bot)) {
        error = "--record-replay needs --match local or --match ai --bot";
        return std::nullopt;
    }
    if (cl.checkServed && cl.match.empty() && cl.replay.empty()) {
        error = "--check-served needs --match or --replay";
        return std::nullopt;
    }
    if (cl.rotateRosters && cl.match != "local" && !(cl.match == "ai" && cl.bot)) {
        error = "--rotate-rosters needs --match local or --match ai --bot";
        return std::nullopt;
    }
    if (cl.bot && cl.match != "ai" && cl.match != "pvp") {
        error = "--bot needs --match ai or --match pvp";
        return std::nullopt;
    }
    if (cl.tutorial && (!cl.match.empty() || !cl.replay.empty() || cl.replayId != 0 ||
                        !cl.until.empty() || !cl.recordReplay.empty())) {
        error = "--tutorial goes with none of --match, --replay, --record-replay and --until";
        return std::nullopt;
    }
    if (tutorialModeGiven && !cl.tutorial) {
        error = "--tutorial-mode needs --tutorial";
        return std::nullopt;
    }
    if (!cl.tutorialShots.empty() && !cl.tutorial) {
        error = "--tutorial-shots needs --tutorial";
        return std::nullopt;
    }
    if (cl.until == "lobby" && !cl.match.empty()) {
        error = "--until lobby does not go with --match";
        return std::nullopt;
    }
    if (!cl.defines.empty() && (!cl.serverUrl.empty() || cl.site != "local")) {
        error = "--define sets the local server's defines: not with --server-url nor another site";
        return std::nullopt;
    }
    if (!cl.clicks.empty() && cl.until != "lobby") {
        error = "--click needs --until lobby";
        return std::nullopt;
    }
    return cl;
}
