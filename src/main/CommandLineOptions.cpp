/*
 * Holds the table of command line options: for each flag whether it takes a value, the function
 * that reads it, and its help rows. Options() joins the groups once and returns the same list to
 * the parse and to the help text. A reader checks one value, stores it in the CommandLine and
 * returns an empty text, or returns the message to show. Readers judge their own value alone; what
 * one option demands of another is checked by the parse after they have all run.
 */
#include "main/CommandLineOptions.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/TextForm.h"
#include "platform/Http.h"

namespace commandline {

namespace {

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty text and
// one too large for int. Zero is a real limit; negatives are refused because CommandLine::frames
// uses -1 for no limit.
bool ParseFrames(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// from_chars also reads "inf" and "nan", which isfinite turns away; "0.5" and "1e3" pass. Values
// must be above 0, so the field's default of -1 keeps meaning no time limit.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0;
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails instead of wrapping round.
// 4294967295 is the largest that fits; 4294967296 comes back as out of range.
bool ParseSeed(const std::string& text, uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool IsWebRoot(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A switch: the option sets its field.
template <bool CommandLine::*Field>
std::string Switch(CommandLine& cl, Parsing& /*parsing*/, const std::string& /*value*/) {
    // The field is a template argument, so each switch gets a plain function of its own that fits
    // the table's reader.
    cl.*Field = true;
    return {};
}

// A file, folder or text that must not be empty.
template <std::string CommandLine::*Field>
std::string NonEmpty(CommandLine& cl, const std::string& value, const char* what) {
    // An empty text is how these fields say not given, so storing one would silently drop the
    // option.
    if (value.empty()) {
        return what;
    }
    cl.*Field = value;
    return {};
}

// The server: the site, an outside one, its authorities, the local one's content.
std::vector<Option> SiteOptions() {
    // The order inside a group, and of the groups in Options(), is the order of the help text.
    return {
        {"--site",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // A new site needs its word in ParseSite's table, and also in the message and the
             // help row here, since both spell the words out.
             const std::optional<Site> site = ParseSite(v);
             if (!site) {
                 return "--site must be local, test or prod, not \"" + v + "\"";
             }
             cl.site = *site;
             return {};
         },
         {{"--site local|test|prod",
           "server site (default local: the local server, started\n"
           "inside the client on a free loopback port)"}}},
        {"--server-url",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // The scheme is checked first, so that the loopback test below only has to tell http
             // from https.
             if (!IsWebRoot(v)) {
                 return "--server-url needs an http:// or https:// address, not \"" + v + "\"";
             }
             // The session's tokens travel in every request: in the clear to loopback only.
             if (v.rfind("http://", 0) == 0 && !platform::IsLoopbackUrl(v)) {
                 return "--server-url: plain http:// goes to a loopback host only, not to " +
                        std::string(platform::UrlHost(v)) +
                        " (the session's tokens would travel in the clear): use https://";
             }
             cl.serverUrl = v;
             return {};
         },
         {{"--server-url URL",
           "use the server at this web root (https://, or http:// to\n"
           "a loopback host) instead of the site's; no local server\n"
           "is started"}}},
        {"--tls-authority",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             return NonEmpty<&CommandLine::tlsAuthority>(cl, v, "--tls-authority needs a PEM file");
         },
         {{"--tls-authority FILE",
           "a PEM file of authorities to trust beside the system's\n"
           "store, for the gateway and the match and social\n"
           "connections alike (a server of a private authority)"}}},
        {"--content",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             return NonEmpty<&CommandLine::contentDir>(cl, v, "--content needs a folder");
         },
         {{"--content DIR",
           "the local server's game content (default: the content/\n"
           "folder next to the client or of its source tree)"}}},
    };
}

// The run: its window, its pace, its pictures and what ends it.
std::vector<Option> RunOptions() {
    // --fast and --headless are independent: FrameRate gives 0 with --fast whether or not there is
    // a window.
    return {
        {"--headless",
         false,
         Switch<&CommandLine::headless>,
         {{"--headless",
           "run without a window even when a display is there\n"
           "(without a display the client is always headless);\n"
           "headless frames run at up to 1000 a second"}}},
        {"--fast",
         false,
         Switch<&CommandLine::fast>,
         {{"--fast",
           "do not throttle frames (1000 a second headless, the\n"
           "display's rate with a window): run them back to back"}}},
        {"--screenshot",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // A path here also makes a headless ClientScreen build the font rasteriser, which it
             // otherwise skips.
             return NonEmpty<&CommandLine::screenshot>(cl, v, "--screenshot needs a file");
         },
         {{"--screenshot FILE",
           "write a PNG of the last frame when the run ends (with or\n"
           "without a window)"}}},
        {"--click",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // Appends instead of replacing, so a repeated --click adds a button and the order
             // given is kept.
             cl.clicks.push_back(v);
             return {};
         },
         {{"--click PATH",
           "with --until lobby: once the lobby is ready, press the\n"
           "button at that object path (\\\"LobbyCanvas/Home/...\\\"),\n"
           "then run a second; may be given several times"}}},
        {"--frames",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // The text is parsed straight into cl.frames, so a refused one such as "12x" may
             // leave 12 there; the parse throws cl away on an error, so nobody reads it.
             if (!ParseFrames(v, cl.frames)) {
                 return "--frames needs a whole number of frames >= 0, not \"" + v + "\"";
             }
             return {};
         },
         {{"--frames N", "stop after N frames"}}},
        {"--seconds",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // "--seconds 0" is an error, unlike "--frames 0", which is accepted as a limit.
             if (!ParseSeconds(v, cl.seconds)) {
                 return "--seconds needs a number of seconds > 0, not \"" + v + "\"";
             }
             return {};
         },
         {{"--seconds S", "stop after S seconds"}}},
        {"--until",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // Checked before the choice below, which would take any other word for match-end.
             if (v != "lobby" && v != "match-end") {
                 return "--until knows only \"lobby\" and \"match-end\", not \"" + v + "\"";
             }
             // Until::Lobby is not the same as leaving the option out: DefaultRun() is true only
             // for Until::None.
             cl.until = v == "lobby" ? Until::Lobby : Until::MatchEnd;
             return {};
         },
         {{"--until lobby",
           "stop once the lobby is ready (exit 1 if a limit comes\n"
           "first); without --frames, --seconds or --until the client\n"
           "runs until the lobby is ready, 60 seconds at most, or\n"
           "with a window until the window is closed"},
          {"--until match-end", "with --match: play until the match has ended (the default)"}}},
    };
}

// What the run plays: a match of one kind, or the tutorial.
std::vector<Option> PlayOptions() {
    // One option may carry several help rows: --match has one per mode, yet its flag is in the
    // table once and one reader serves them all.
    return {
        {"--match",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // No word stands for MatchMode::None, so "--match none" is refused; leaving the
             // option out is how to get it.
             const std::optional<MatchMode> mode = ParseMatchMode(v);
             if (!mode) {
                 return "--match knows only \"local\", \"ai\" and \"pvp\", not \"" + v + "\"";
             }
             // The mode alone doesn't settle where the match is played: ai counts as an online
             // match, and adding --bot makes it a one-device one.
             cl.match = *mode;
             return {};
         },
         {{"--match local",
           "play a whole match of two scripted players on one device\n"
           "on the test arena, with no server; prints one line per\n"
           "turn (\\\"turn ...\\\") and the result; in a window the\n"
           "person plays side 1 with the mouse"},
          {"--match ai",
           "log in, then play a training match against the\n"
           "computer player (side 1), the local side played by the\n"
           "same script (in a window by the person); the server\n"
           "stores the game and takes its end"},
          {"--match pvp",
           "log in, then play a whole match against another client\n"
           "through the match server, the local side played by the\n"
           "same seeded script"}}},
        {"--bot",
         false,
         Switch<&CommandLine::bot>,
         {{"--bot",
           "with --match ai: the computer player plays both sides\n"
           "of a match on one device, with no server;\n"
           "with --match pvp: the client is an unattended bot (it\n"
           "searches, tells the server it is a bot and its computer\n"
           "player plays the match)"}}},
        {"--tutorial",
         false,
         Switch<&CommandLine::tutorial>,
         {{"--tutorial",
           "log in with a new account and play the guided tutorial\n"
           "from its start to its end with a scripted player (also\n"
           "where a server has \\\"TUTORIAL_ENABLED\\\" off); prints\n"
           "\\\"tutorial step N done\\\" as each step is completed and\n"
           "\\\"tutorial finished\\\" at the end (exit 0), or why it\n"
           "stalled when --seconds (default 600) runs out (exit 1)"}}},
        {"--tutorial-mode",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             if (v != "beginner" && v != "advanced") {
                 return "--tutorial-mode must be beginner or advanced, not \"" + v + "\"";
             }
             // Assigned both ways, so of two --tutorial-mode options the later wins: advanced and
             // then beginner ends false.
             cl.advancedTutorial = v == "advanced";
             // Set for both words, since the parse asks whether the flag was given, not which
             // value it had.
             parsing.tutorialModeGiven = true;
             return {};
         },
         {{"--tutorial-mode MODE",
           "with --tutorial: the sequence the new account asks for,\n"
           "beginner (the default, as every new player) or advanced"}}},
        {"--tutorial-shots",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             cl.tutorialShots = v;
             return {};
         },
         {{"--tutorial-shots DIR",
           "with --tutorial: in each tutorial match, once its first\n"
           "narrator's line has been read and once the pointing hand\n"
           "has shown as long, write DIR/tutorial-step-N-line.png and\n"
           "-hand.png and print where the line and the hand stand\n"
           "on the screen (points from the lower left)"}}},
    };
}

// The match: its seed, its replay written or played back, the names it asks for checked.
std::vector<Option> MatchOptions() {
    // Several of these options go only with certain matches; the readers don't look at cl.match,
    // as --match may come later in the arguments.
    return {
        {"--seed",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // "--seed 0" is valid: no value of the seed means not given, and the default is 1.
             if (!ParseSeed(v, cl.seed)) {
                 return "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
             }
             return {};
         },
         {{"--seed N", "the match's random seed (default 1)"}}},
        {"--record-replay",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             return NonEmpty<&CommandLine::recordReplay>(cl, v, "--record-replay needs a file");
         },
         {{"--record-replay FILE",
           "with --match local or --match ai --bot: write both\n"
           "sides' moves to FILE as a replay container at the end"}}},
        {"--rotate-rosters",
         false,
         Switch<&CommandLine::rotateRosters>,
         {{"--rotate-rosters",
           "with --match local or --match ai --bot: heroes and powers\n"
           "taken in turn from the catalogue by the seed"}}},
        {"--check-served",
         false,
         Switch<&CommandLine::checkServed>,
         {{"--check-served",
           "with --match or --replay: at the match's end, warn of\n"
           "each text key and picture it asked for that the content\n"
           "folder does not serve (\\\"missing piece: ...\\\")"}}},
        {"--replay",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             // An empty value would leave both replay and replayId unset, and the run would go on
             // as if --replay were absent.
             if (v.empty()) {
                 return "--replay needs a file";
             }
             // Digits alone name a match the server stored; anything else is a file.
             int64_t id = 0;
             // "42" is stored match 42 and "007" is match 7, while "./42", "-5" and "match7" hold
             // other characters and are files. Digits that TryParseInt64 turns down are taken as a
             // file name too.
             if (core::TryParseInt64(v, id) &&
                 v.find_first_not_of("0123456789") == std::string::npos) {
                 // With digits alone only zero gets here, such as "0" or "000"; it must be
                 // refused, as replayId 0 means no stored replay.
                 if (id < 1) {
                     return "--replay needs a stored match number of 1 or more, not \"" + v + "\"";
                 }
                 // Which of the two fields is set decides the kind of run: replayId boots to the
                 // lobby first (PlaysFromTheLobby), replay is a run of its own without a boot
                 // (OwnMatch).
                 cl.replayId = id;
             } else {
                 cl.replay = v;
             }
             return {};
         },
         {{"--replay FILE",
           "play the replay container FILE back headless; prints the\n"
           "turn lines and the result as the match did"},
          {"--replay ID",
           "log in, fetch the match the server stored under that\n"
           "number (one of the account's, or a featured one) and\n"
           "play it back the same way (a file named by digits alone:\n"
           "./NAME)"}}},
    };
}

// The local server's defines and the data folder.
std::vector<Option> DataOptions() {
    return {
        {"--define",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             std::string why;
             // The content code takes the KEY=VALUE text apart and says in why what was wrong;
             // only the flag's name is added here.
             auto parsed = content::ParseDefineOverride(v, why);
             if (!parsed) {
                 return "--define: " + why;
             }
             // Kept in the order given, repeated keys included; LocalServerDefines() hands them on
             // unchanged.
             cl.defines.push_back(std::move(*parsed));
             return {};
         },
         {{"--define KEY=VALUE",
           "the local server's define KEY takes VALUE (JSON: false,\n"
           "3, [1,2]; a string define also plain text) in place of\n"
           "the content's; may be given several times; not with\n"
           "--server-url nor another site. The shipped content has\n"
           "\\\"TUTORIAL_ENABLED\\\" on: a new account's first boot goes\n"
           "on from the start-up into the tutorial's first match\n"
           "(--until lobby stops before it loads) unless given\n"
           "--define TUTORIAL_ENABLED=false. --match ai\n"
           "(without --bot), --match pvp and --replay ID set that\n"
           "themselves on the local server, so that their new account\n"
           "reaches the lobby; an outside server needs it set there\n"
           "(arena-server --define TUTORIAL_ENABLED=false)"}}},
        {"--data-dir",
         true,
         [](CommandLine& cl, Parsing& parsing, const std::string& v) -> std::string {
             (void)parsing;
             return NonEmpty<&CommandLine::dataDir>(cl, v, "--data-dir needs a folder");
         },
         {{"--data-dir DIR",
           "persistent data folder (preferences, picture cache, the\n"
           "local server's database)"}}},
    };
}

// What the run prints besides its lines.
std::vector<Option> OutputOptions() {
    // --help is an ordinary switch: it doesn't end the parse, so a wrong option beside it is still
    // an error. Find maps -h to this entry, so it needs none of its own.
    return {
        {"--print-scenes",
         false,
         Switch<&CommandLine::printScenes>,
         {{"--print-scenes", "list the loaded scenes' objects at the end"}}},
        {"--help", false, Switch<&CommandLine::help>, {{"--help", "this text"}}},
    };
}

}  // namespace

const std::vector<Option>& Options() {
    // Built at the first call, and once even when threads race for it. The list is never changed
    // afterwards, which keeps the option pointers the parse takes valid.
    static const std::vector<Option> options = [] {
        std::vector<Option> all;
        // A new group reaches the parse and the help only once its function is named here.
        for (auto group :
             {SiteOptions, RunOptions, PlayOptions, MatchOptions, DataOptions, OutputOptions}) {
            const std::vector<Option> part = group();
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }();
    return options;
}

}  // namespace commandline
