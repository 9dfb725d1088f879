/*
 * Turns the argument list into a CommandLine or one error text, and builds the help from the same
 * option table. Parse looks each flag up, lets that option's reader check and store its value, and
 * stops at the first error. Only when all the arguments are read does it test the rules between
 * options, so the order of the flags doesn't matter to them. The word tables serve both
 * directions, from enum to text and back.
 */
#include "main/CommandLine.h"

#include <string_view>

#include "main/CommandLineOptions.h"

namespace {

using commandline::Option;
using commandline::Options;
using commandline::Parsing;

// The pointer leads into the table Options() keeps for the life of the process; null means an
// unknown flag. Only --help has a second spelling.
const Option* Find(const std::string& flag) {
    const std::string& name = flag == "-h" ? std::string("--help") : flag;
    for (const Option& option : Options()) {
        if (name == option.flag) {
            return &option;
        }
    }
    return nullptr;
}

// The words of an enum's values on the command line.
template <class E>
struct Word {
    E value;
    const char* text;
};

constexpr Word<Site> kSiteWords[] = {
    {Site::Local, "local"}, {Site::Test, "test"}, {Site::Prod, "prod"}};
constexpr Word<MatchMode> kMatchModeWords[] = {
    {MatchMode::Local, "local"}, {MatchMode::Ai, "ai"}, {MatchMode::Pvp, "pvp"}};

// "" for a value without a word (MatchMode::None).
template <class E, size_t N>
const char* WordOf(const Word<E> (&words)[N], E value) {
    for (const Word<E>& word : words) {
        if (word.value == value) {
            return word.text;
        }
    }
    return "";
}

template <class E, size_t N>
std::optional<E> ValueOf(const Word<E> (&words)[N], std::string_view text) {
    // Matches the whole word and its case. A value without a word can't be reached: no text gives
    // MatchMode::None.
    for (const Word<E>& word : words) {
        if (text == word.text) {
            return word.value;
        }
    }
    return std::nullopt;
}

// The options that go only with others: a broken rule is the command line's error.
struct Rule {
    // True when the rule is violated, not when it holds.
    bool (*broken)(const CommandLine& cl, const Parsing& parsing);
    const char* error;
};

bool AnyReplay(const CommandLine& cl) {
    // 0 can stand for no stored replay because --replay refuses numbers below 1.
    return !cl.replay.empty() || cl.replayId != 0;
}

// Tested in this order, and the first broken one is reported: --record-replay without --match gets
// the plain message, and with --match pvp the later one about one-device matches.
const Rule kRules[] = {
    {[](const CommandLine& cl, const Parsing&) {
         return cl.until == Until::MatchEnd && cl.match == MatchMode::None && !AnyReplay(cl);
     },
     "--until match-end needs --match or --replay"},
    {[](const CommandLine& cl, const Parsing&) {
         return AnyReplay(cl) && cl.match != MatchMode::None;
     },
     "--replay does not go with --match"},
    {[](const CommandLine& cl, const Parsing&) {
         return !cl.recordReplay.empty() && cl.match == MatchMode::None;
     },
     "--record-replay needs --match"},
    // Only a match played on one device keeps both sides' streams.
    {[](const CommandLine& cl, const Parsing&) {
         return !cl.recordReplay.empty() && !cl.OneDeviceMatch();
     },
     "--record-replay needs --match local or --match ai --bot"},
    {[](const CommandLine& cl, const Parsing&) {
         return cl.checkServed && cl.match == MatchMode::None && cl.replay.empty();
     },
     "--check-served needs --match or --replay"},
    {[](const CommandLine& cl, const Parsing&) { return cl.rotateRosters && !cl.OneDeviceMatch(); },
     "--rotate-rosters needs --match local or --match ai --bot"},
    {[](const CommandLine& cl, const Parsing&) {
         return cl.bot && cl.match != MatchMode::Ai && cl.match != MatchMode::Pvp;
     },
     "--bot needs --match ai or --match pvp"},
    {[](const CommandLine& cl, const Parsing&) {
         return cl.tutorial && (cl.match != MatchMode::None || AnyReplay(cl) ||
                                cl.until != Until::None || !cl.recordReplay.empty());
     },
     "--tutorial goes with none of --match, --replay, --record-replay and --until"},
    {[](const CommandLine& cl, const Parsing& parsing) {
         // advancedTutorial can't tell: --tutorial-mode beginner leaves it at its default false,
         // so the parse notes that the flag was seen.
         return parsing.tutorialModeGiven && !cl.tutorial;
     },
     "--tutorial-mode needs --tutorial"},
    {[](const CommandLine& cl, const Parsing&) {
         return !cl.tutorialShots.empty() && !cl.tutorial;
     },
     "--tutorial-shots needs --tutorial"},
    {[](const CommandLine& cl, const Parsing&) {
         return cl.until == Until::Lobby && cl.match != MatchMode::None;
     },
     "--until lobby does not go with --match"},
    {[](const CommandLine& cl, const Parsing&) {
         return !cl.defines.empty() && (!cl.serverUrl.empty() || cl.site != Site::Local);
     },
     "--define sets the local server's defines: not with --server-url nor another site"},
    {[](const CommandLine& cl, const Parsing&) {
         return !cl.clicks.empty() && cl.until != Until::Lobby;
     },
     "--click needs --until lobby"},
};

std::string BuildUsage() {
    constexpr size_t kColumn = 24;  // the texts' column after the two-space indent
    std::string out = "usage: arena [options]\n";
    for (const Option& option : Options()) {
        for (const commandline::Help& help : option.help) {
            const std::string usage = help.usage;
            out += "  " + usage +
                   std::string(usage.size() + 2 <= kColumn ? kColumn - usage.size() : 2, ' ');
            for (const char* c = help.text; *c != '\0'; ++c) {
                out += *c;
                if (*c == '\n') {
                    // Continuation lines start under the first: the column plus the two-space
                    // indent, 26 spaces.
                    out += std::string(kColumn + 2, ' ');
                }
            }
            out += '\n';
        }
    }
    out +=
        "The boot's steps are printed on stdout as they happen.\n"
        "In a window: press one of your heroes, drag away from it to aim and release to\n"
        "flick it (the right button cancels the aim); the HUD's end-turn button ends the\n"
        "turn; Escape goes back (the pop-up or panel on top); F11 switches full screen.\n";
    return out;
}

}  // namespace

const char* SiteName(Site site) {
    return WordOf(kSiteWords, site);
}

std::optional<Site> ParseSite(std::string_view text) {
    return ValueOf(kSiteWords, text);
}

const char* MatchModeName(MatchMode mode) {
    return WordOf(kMatchModeWords, mode);
}

std::optional<MatchMode> ParseMatchMode(std::string_view text) {
    return ValueOf(kMatchModeWords, text);
}

const char* CommandLine::Usage() {
    // Built once and kept static, so the returned pointer stays valid.
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

std::vector<content::DefineOverride> CommandLine::LocalServerDefines() const {
    std::vector<content::DefineOverride> out;
    const char* const kTutorial = "TUTORIAL_ENABLED";
    bool tutorialGiven = false;
    for (const content::DefineOverride& d : defines) {
        tutorialGiven = tutorialGiven || d.key == kTutorial;
    }
    // With --match pvp and no such --define the list starts with TUTORIAL_ENABLED=false; with
    // --define TUTORIAL_ENABLED=true only that one goes in, so the user's value wins.
    if (PlaysFromTheLobby() && !tutorialGiven) {
        out.push_back({kTutorial, "false"});
    }
    out.insert(out.end(), defines.begin(), defines.end());
    return out;
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    Parsing parsing;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = Find(args[i]);
        if (option == nullptr) {
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
        // A last argument such as a lone --seed has nothing to follow it.
        if (option->takesValue && i + 1 >= args.size()) {
            error = std::string(option->flag) + " needs a value";
            return std::nullopt;
        }
        static const std::string kNone;
        // ++i consumes the value, so the loop doesn't read it as a flag; whatever follows is
        // taken, even a word starting with dashes. The reader's empty text means success. On
        // failure cl is dropped, so half-stored values never get out.
        error = option->read(cl, parsing, option->takesValue ? args[++i] : kNone);
        if (!error.empty()) {
            return std::nullopt;
        }
    }
    for (const Rule& rule : kRules) {
        if (rule.broken(cl, parsing)) {
            error = rule.error;
            return std::nullopt;
        }
    }
    return cl;
}
