/*
 * Feeds argument lists to CommandLine::Parse and checks what comes back: the filled fields of an
 * accepted line, or no value and an error text for a refused one. Most tests walk a table of
 * cases, so a new option or rule usually means a new row. Beyond the plain fields they check the
 * answers derived from them: whether the run is a default one, which kind of match it plays, and
 * which defines the local server gets. The help text is read back through the same parser, so the
 * two cannot drift apart. The tests share no state and can run in any order.
 */
#include "main/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lets a test write its arguments as a braced list. An empty result means the line was refused,
// and `error` then holds the reason.
std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error) {
    return CommandLine::Parse(args, error);
}

// One line with many options at once, so that reading one option's value must not disturb the
// next; the two switches before --screenshot take no value.
TEST(CommandLine, ReadsTheRunOptions) {
    std::string error;
    const auto cl =
        Parse({"--site", "test", "--server-url", "https://play.example/", "--content", "content",
               "--frames", "30", "--seconds", "2.5", "--until", "lobby", "--data-dir", "/tmp/d",
               "--print-scenes", "--headless", "--screenshot", "lobby.png"},
              error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->site, Site::Test);
    EXPECT_EQ(cl->serverUrl, "https://play.example/");
    EXPECT_EQ(cl->contentDir, "content");
    EXPECT_EQ(cl->frames, 30);
    EXPECT_DOUBLE_EQ(cl->seconds, 2.5);
    EXPECT_EQ(cl->until, Until::Lobby);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_TRUE(cl->printScenes);
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->screenshot, "lobby.png");
    // The line carries a frame count, a time limit and a goal; the next test shows that one of
    // them is enough to end the default run.
    EXPECT_FALSE(cl->DefaultRun());
}

TEST(CommandLine, WithoutALimitTheRunGoesToTheLobby) {
    std::string error;
    const auto plain = Parse({"--site", "local"}, error);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->DefaultRun());
    EXPECT_EQ(plain->site, Site::Local);
    // The first list names its type so that the plain braces after it can be read as the same
    // vector. Zero frames is a limit too, so `--frames 0` must be told apart from no --frames at
    // all.
    for (const std::vector<std::string>& limited :
         {std::vector<std::string>{"--frames", "0"}, {"--seconds", "1"}, {"--until", "lobby"}}) {
        const auto cl = Parse(limited, error);
        ASSERT_TRUE(cl) << limited[0];
        EXPECT_FALSE(cl->DefaultRun()) << limited[0];
    }
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected message, not all of it; rows for the same rule can therefore give
        // only its start.
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--until", "match"}, "--until knows only \"lobby\" and \"match-end\""},
        {{"--until", "match-end"}, "--until match-end needs --match"},
        {{"--match", "local", "--until", "lobby"}, "--until lobby does not go with --match"},
        {{"--click", "LobbyCanvas/Home/PlayButton"}, "--click needs --until lobby"},
        {{"--until", "lobby", "--click"}, "--click needs a value"},
        {{"--match", "solo"}, "--match knows only \"local\", \"ai\" and \"pvp\""},
        {{"--bot"}, "--bot needs --match ai"},
        {{"--match", "local", "--bot"}, "--bot needs --match ai"},
        {{"--replay", "r.bin", "--match", "local"}, "--replay does not go with --match"},
        {{"--record-replay", "r.bin"}, "--record-replay needs --match"},
        {{"--match", "ai", "--record-replay", "r.bin"}, "--record-replay needs --match local or"},
        {{"--match", "pvp", "--record-replay", "r.bin"}, "--record-replay needs --match local or"},
        {{"--match", "ai", "--rotate-rosters"}, "--rotate-rosters needs --match local or"},
        {{"--rotate-rosters"}, "--rotate-rosters needs --match local or"},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs"},
        {{"--seed", ""}, "--seed needs"},
        {{"--until"}, "--until needs a value"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds > 0"},
        {{"--seconds", "-3"}, "--seconds needs"},
        {{"--seconds", "inf"}, "--seconds needs"},
        {{"--seconds", "2s"}, "--seconds needs"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--server-url", "127.0.0.1:8080"}, "--server-url needs an http:// or https:// address"},
        {{"--server-url", "ftp://host/"}, "--server-url needs"},
        {{"--server-url", "http://play.example/"},
         "--server-url: plain http:// goes to a loopback host only, not to play.example"},
        {{"--server-url", "http://10.0.0.1:8080/"}, "not to 10.0.0.1"},
        {{"--server-url", "http://localhost.example/"}, "not to localhost.example"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--site", "staging"}, "--site must be local, test or prod"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"--tutorial", "--match", "local"}, "--tutorial goes with none of --match"},
        {{"--tutorial", "--replay", "r.bin"}, "--tutorial goes with none of"},
        {{"--tutorial", "--until", "lobby"}, "--tutorial goes with none of"},
        {{"--tutorial-mode", "advanced"}, "--tutorial-mode needs --tutorial"},
        {{"--tutorial", "--tutorial-mode", "pro"}, "--tutorial-mode must be beginner or advanced"},
        {{"--tutorial-shots", "shots"}, "--tutorial-shots needs --tutorial"},
        {{"--define", "TUTORIAL_ENABLED"}, "--define: a define override is KEY=VALUE"},
        {{"--define", "=1"}, "--define: a define override needs the define's key"},
        {{"--define"}, "--define needs a value"},
        {{"--define", "A=1", "--server-url", "https://h/"}, "--define sets the local server's"},
        {{"--site", "test", "--define", "A=1"}, "--define sets the local server's"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by the row before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
    }
}

// The path is kept as it was given. An empty value is refused with a message of its own, different
// from the one for a missing value.
TEST(CommandLine, TheTlsAuthorityNamesAFile) {
    std::string error;
    const auto run = Parse({"--tls-authority", "/etc/private-ca.pem"}, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->tlsAuthority, "/etc/private-ca.pem");
    EXPECT_FALSE(Parse({"--tls-authority", ""}, error));
    EXPECT_NE(error.find("--tls-authority needs a PEM file"), std::string::npos) << error;
}

// The three loopback forms, with and without a port and with the IPv6 address in brackets, pass
// over plain http; https may go to another host. The address must come back unchanged.
TEST(CommandLine, PlainHttpGoesToALoopbackServerOnly) {
    for (const char* url : {"http://127.0.0.1:8080/", "http://localhost/", "http://[::1]:9/",
                            "https://play.example/"}) {
        std::string error;
        const auto run = Parse({"--server-url", url}, error);
        ASSERT_TRUE(run) << url << ": " << error;
        EXPECT_EQ(run->serverUrl, url);
    }
}

// --tutorial alone already makes the run a special one, with or without a time limit.
TEST(CommandLine, ATutorialRunIsNoDefaultRun) {
    std::string error;
    const auto run = Parse({"--tutorial", "--headless", "--seconds", "90"}, error);
    ASSERT_TRUE(run) << error;
    EXPECT_TRUE(run->tutorial);
    EXPECT_FALSE(run->DefaultRun());
    const auto bare = Parse({"--tutorial"}, error);
    ASSERT_TRUE(bare) << error;
    EXPECT_FALSE(bare->DefaultRun());
    EXPECT_FALSE(bare->advancedTutorial) << "a new player starts as a beginner";
    // The mode stands before the --tutorial it depends on, so that dependency can only be judged
    // once the whole line has been read, not while each option is taken.
    const auto advanced = Parse({"--tutorial-mode", "advanced", "--tutorial"}, error);
    ASSERT_TRUE(advanced) << error;
    EXPECT_TRUE(advanced->advancedTutorial);
    // Without --tutorial-shots the folder stays empty, which is how a run without pictures is told
    // apart.
    EXPECT_TRUE(advanced->tutorialShots.empty());
    const auto shots = Parse({"--tutorial", "--tutorial-shots", "shots"}, error);
    ASSERT_TRUE(shots) << error;
    EXPECT_EQ(shots->tutorialShots, "shots");
}

// 4294967295 is 2^32 - 1, the largest seed that fits; the refusal table holds the number after it.
TEST(CommandLine, AMatchRunTakesItsSeedAndStopsAtTheEnd) {
    std::string error;
    const auto cl =
        Parse({"--match", "local", "--seed", "4294967295", "--until", "match-end"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->match, MatchMode::Local);
    EXPECT_EQ(cl->seed, 4294967295u);
    EXPECT_EQ(cl->until, Until::MatchEnd);
    EXPECT_FALSE(cl->headless) << "a window unless --headless (when there is a display)";
    EXPECT_FALSE(cl->DefaultRun());
    EXPECT_FALSE(cl->bot);
    // --bot is accepted here because --match ai stands with it; alone or with a local match it is
    // refused.
    const auto computer =
        Parse({"--match", "ai", "--headless", "--fast", "--bot", "--seed", "7"}, error);
    ASSERT_TRUE(computer) << error;
    EXPECT_EQ(computer->match, MatchMode::Ai);
    EXPECT_TRUE(computer->bot);
    EXPECT_EQ(computer->seed, 7u);
}

// The two file options are opposites: --replay plays a file and stands without --match, while
// --record-replay writes one and needs a match to record.
TEST(CommandLine, AReplayRunTakesItsFileAndAMatchRunItsRecording) {
    std::string error;
    const auto replay = Parse({"--replay", "r.bin", "--until", "match-end", "--fast"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->replay, "r.bin");
    EXPECT_FALSE(replay->DefaultRun());
    const auto recorded = Parse({"--match", "local", "--record-replay", "out.bin"}, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->recordReplay, "out.bin");
    // The recording's file must not land in the field of the file to play.
    EXPECT_EQ(recorded->replay, "");
    EXPECT_FALSE(recorded->rotateRosters);
    // An ai match can be recorded, and its rosters rotated, only together with --bot; the refusal
    // table has the same options without it.
    const auto rotated =
        Parse({"--match", "ai", "--bot", "--rotate-rosters", "--record-replay", "out.bin"}, error);
    ASSERT_TRUE(rotated) << error;
    EXPECT_TRUE(rotated->rotateRosters);
    // Digits alone name a match the server stored; a path with digits stays a file.
    const auto stored = Parse({"--replay", "42", "--until", "match-end"}, error);
    ASSERT_TRUE(stored) << error;
    // The number goes to replayId and the file name stays empty, so just one of the two fields is
    // set for a replay.
    EXPECT_EQ(stored->replayId, 42);
    EXPECT_EQ(stored->replay, "");
    EXPECT_FALSE(stored->DefaultRun());
    const auto file = Parse({"--replay", "./42"}, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->replay, "./42");
    // Zero stands for "no stored match", which is why the next check refuses 0 as a number.
    EXPECT_EQ(file->replayId, 0);
    EXPECT_FALSE(Parse({"--replay", "0"}, error));
    EXPECT_NE(error.find("stored match number of 1 or more"), std::string::npos) << error;
    // A stored match is bound by the same rule as a replay file: it does not go with --match.
    EXPECT_FALSE(Parse({"--replay", "42", "--match", "local"}, error));
}

// Checks both directions for each word, then the word through the full parse. Reading is exact
// about case, and an empty word is no mode.
TEST(CommandLine, TheMatchModeTravelsAsItsEnumAndIsWrittenAsItsWord) {
    const struct {
        const char* word;
        MatchMode mode;
    } cases[] = {{"local", MatchMode::Local}, {"ai", MatchMode::Ai}, {"pvp", MatchMode::Pvp}};
    std::string error;
    for (const auto& c : cases) {
        EXPECT_EQ(ParseMatchMode(c.word), c.mode) << c.word;
        EXPECT_STREQ(MatchModeName(c.mode), c.word);
        const auto cl = Parse({"--match", c.word}, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->match, c.mode) << c.word;
    }
    EXPECT_EQ(ParseMatchMode("PVP"), std::nullopt);
    EXPECT_EQ(ParseMatchMode(""), std::nullopt);
    // None is written as an empty word, yet reading an empty word gives no value instead of None,
    // so this one mode does not make the round trip.
    EXPECT_STREQ(MatchModeName(MatchMode::None), "");
    // An empty command line is valid and leaves the mode at None.
    const auto none = Parse({}, error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->match, MatchMode::None);
}

// The same round trip for the sites. Here the case rule is also checked through the full parse, so
// "PROD" is refused as an option value and not only by ParseSite.
TEST(CommandLine, TheSiteTravelsAsItsEnumAndIsWrittenAsItsWord) {
    const struct {
        const char* word;
        Site site;
    } cases[] = {{"local", Site::Local}, {"test", Site::Test}, {"prod", Site::Prod}};
    std::string error;
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSite(c.word), c.site) << c.word;
        EXPECT_STREQ(SiteName(c.site), c.word);
        const auto cl = Parse({"--site", c.word}, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->site, c.site) << c.word;
    }
    EXPECT_EQ(ParseSite("PROD"), std::nullopt);
    EXPECT_FALSE(Parse({"--site", "PROD"}, error));
}

// Which run the client makes of a command line: a match of its own (no boot), a boot to the
// lobby and then an online match or a stored replay, or a boot alone.
TEST(CommandLine, EachMatchKindTakesItsRun) {
    // --bot turns an ai match from an online one into one of the client's own, but changes nothing
    // for pvp. A replay file is the client's own run, whereas a stored number starts from the
    // lobby without being an online match. The tutorial and the empty line are none of the three.
    const struct {
        std::vector<std::string> args;
        bool online, own, fromLobby;
    } cases[] = {
        {{"--match", "local"}, false, true, false},
        {{"--match", "ai"}, true, false, true},
        {{"--match", "ai", "--bot"}, false, true, false},
        {{"--match", "pvp"}, true, false, true},
        {{"--match", "pvp", "--bot"}, true, false, true},
        {{"--replay", "r.bin"}, false, true, false},
        {{"--replay", "42"}, false, false, true},
        {{"--tutorial"}, false, false, false},
        {{}, false, false, false},
    };
    std::string error;
    for (const auto& c : cases) {
        const auto cl = Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        // The arguments are joined for the failure text because one row is empty, where taking its
        // first or last element would be undefined.
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(cl->OnlineMatch(), c.online) << line;
        EXPECT_EQ(cl->OwnMatch(), c.own) << line;
        EXPECT_EQ(cl->PlaysFromTheLobby(), c.fromLobby) << line;
    }
}

// Each switch sets its own field and no other.
TEST(CommandLine, EachSwitchSetsItsOwnField) {
    // A pointer to the member lets each row name the field it expects, so one loop can compare
    // every switch with every field in the table.
    const struct {
        std::vector<std::string> args;
        // Some rows carry a --match as well, since --bot, --rotate-rosters and --check-served are
        // given with one here. The mode is an enum and not among these fields, so it does not
        // upset the comparison.
        bool CommandLine::*field;
    } cases[] = {
        {{"--headless"}, &CommandLine::headless},
        {{"--fast"}, &CommandLine::fast},
        {{"--match", "ai", "--bot"}, &CommandLine::bot},
        {{"--tutorial"}, &CommandLine::tutorial},
        {{"--match", "local", "--rotate-rosters"}, &CommandLine::rotateRosters},
        {{"--match", "local", "--check-served"}, &CommandLine::checkServed},
        {{"--print-scenes"}, &CommandLine::printScenes},
        {{"--help"}, &CommandLine::help},
        {{"-h"}, &CommandLine::help},
    };
    std::string error;
    for (const auto& c : cases) {
        const auto cl = Parse(c.args, error);
        ASSERT_TRUE(cl) << c.args.back() << ": " << error;
        // The inner loop includes the row itself, where the field must be true. For the others,
        // the expected value comes from comparing fields and not rows: --help and -h share one
        // field, so each sets the other's, while --headless must leave `fast` false.
        for (const auto& other : cases) {
            EXPECT_EQ((*cl).*other.field, other.field == c.field)
                << c.args.back() << " and " << other.args.back();
        }
    }
}

// Each option is the only argument, so nothing follows it to be taken as a value. The message is
// compared in full here, and it must begin with the option's own name. An option that takes a
// value belongs in this list.
TEST(CommandLine, EveryOptionWithAValueRefusesToEndTheLine) {
    for (const char* flag :
         {"--site", "--server-url", "--tls-authority", "--content", "--screenshot", "--click",
          "--frames", "--seconds", "--until", "--match", "--tutorial-mode", "--tutorial-shots",
          "--seed", "--record-replay", "--replay", "--define", "--data-dir"}) {
        std::string error;
        EXPECT_FALSE(Parse({flag}, error)) << flag;
        EXPECT_EQ(error, std::string(flag) + " needs a value");
    }
}

// Reads the options out of the help itself, so an option described there but not known to the
// parser is found without a list to keep up.
TEST(CommandLine, EveryOptionOfTheHelpIsOneTheParseKnowsAtTheHelpsColumn) {
    const std::string usage = CommandLine::Usage();
    size_t lines = 0;
    // Looks for a newline, two spaces and two dashes, so only lines that begin with a long option
    // count, not mentions inside a text. `at` stands on the newline, and the increment moves past
    // it to find the next one.
    for (size_t at = 0; (at = usage.find("\n  --", at)) != std::string::npos; ++at) {
        // Skips the newline and two spaces to reach the first dash; the name then ends at the next
        // space or newline, so "--seed N" gives "--seed".
        const size_t start = at + 3;
        const std::string flag = usage.substr(start, usage.find_first_of(" \n", start) - start);
        std::string error;
        // The result is ignored on purpose: many options fail when alone, for want of a value or
        // of a partner, and only the "unknown option" message matters.
        Parse({flag}, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << flag;
        // The option's text starts at column 26, after at least two spaces.
        const size_t end = usage.find('\n', start);
        // The line starts after the newline, so its column 0 is the first of the two leading
        // spaces and the dashes begin at column 2. An option with its value may therefore fill
        // columns 2 to 23, which is 22 characters, before the gap at 24 and 25.
        const std::string line = usage.substr(at + 1, end - at - 1);
        // Stops the test on a short line, because the checks below read up to column 26.
        ASSERT_GT(line.size(), 26u) << line;
        EXPECT_EQ(line.substr(24, 2), "  ") << line;
        EXPECT_NE(line[26], ' ') << line;
        ++lines;
    }
    // The count also guards the loop, which would pass without a single check if the help's layout
    // changed and nothing matched. A new option line in the help has to raise it.
    EXPECT_EQ(lines, 29u);  // the options, with --match, --until and --replay by each form
    std::string error;
    // The short form does not begin with two dashes, so the loop above cannot meet it and it is
    // tried by hand.
    Parse({"-h"}, error);
    EXPECT_TRUE(error.empty()) << error;
}

// The opposite direction to the test before: the help must mention these names, several with the
// placeholder of their value or with a fixed word, so each form of --match, --until and --replay
// listed here needs its own text.
TEST(CommandLine, HelpNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--site",
                               "--server-url",
                               "--content",
                               "--headless",
                               "--fast",
                               "--frames",
                               "--seconds",
                               "--until",
                               "--data-dir",
                               "--print-scenes",
                               "--help",
                               "--match local",
                               "--seed N",
                               "--until match-end",
                               "--replay FILE",
                               "--replay ID",
                               "--record-replay FILE",
                               "--screenshot FILE",
                               "--define KEY=VALUE",
                               "--tls-authority FILE"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// The local server inside the client: the --define overrides as given, and the runs that play a
// match from the lobby keep their new account out of the tutorial unless a --define says.
TEST(CommandLine, TheLocalServerTakesTheDefinesAndTheLobbyRunsSkipTheTutorial) {
    // The rows pair a command line with the full list of defines the local server should get, so
    // an extra define fails as much as a missing one.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> defines;  // KEY=VALUE, in order
    };
    // The tutorial is switched off for the runs that play from the lobby: ai without --bot, pvp
    // with or without it, and a stored replay. --until lobby alone adds nothing. A --define of the
    // same key takes the place of that default, so the ai row with `true` yields one entry and not
    // two; a --define of another key comes after it.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"--until", "lobby"}, {}},
        {{"--match", "local"}, {}},
        {{"--match", "ai", "--bot"}, {}},
        {{"--tutorial"}, {}},
        {{"--match", "ai"}, {"TUTORIAL_ENABLED=false"}},
        {{"--match", "pvp"}, {"TUTORIAL_ENABLED=false"}},
        {{"--match", "pvp", "--bot"}, {"TUTORIAL_ENABLED=false"}},
        {{"--replay", "42"}, {"TUTORIAL_ENABLED=false"}},
        {{"--until", "lobby", "--define", "TUTORIAL_ENABLED=false", "--define", "NOTE=a=b"},
         {"TUTORIAL_ENABLED=false", "NOTE=a=b"}},
        {{"--match", "ai", "--define", "TUTORIAL_ENABLED=true"}, {"TUTORIAL_ENABLED=true"}},
        {{"--match", "pvp", "--define", "NOTE=x"}, {"TUTORIAL_ENABLED=false", "NOTE=x"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto cl = Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        // Each override is joined back to KEY=VALUE, and comparing the vectors then checks their
        // number and order as well as their texts.
        std::vector<std::string> defines;
        for (const content::DefineOverride& d : cl->LocalServerDefines()) {
            defines.push_back(d.key + "=" + d.value);
        }
        // The test for an empty row comes first, because the first and last elements of an empty
        // vector must not be read.
        EXPECT_EQ(defines, c.defines) << (c.args.empty() ? "" : c.args[0] + " " + c.args.back());
    }
}

}  // namespace
