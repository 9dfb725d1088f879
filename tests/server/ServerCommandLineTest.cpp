/*
 * Checks how the server's arguments become its options, without starting a server.
 * ParseCommandLine takes the arguments without the program's name and reports trouble through the
 * error text of its result, which stays empty on success. UseShippedContent is a second step on
 * that same result: it fills in a content folder where the arguments left the choice open. The
 * tests therefore parse first, then let it run, and compare the options that come out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/ServerCommandLine.h"

namespace {

using server::ParseCommandLine;

// One line carries many options at once, so an option that took too many or too few arguments
// would shift those after it. The last three are switches without a value. Parsing an empty list
// alongside shows that the values seen come from the arguments and are not defaults.
TEST(ServerCommandLine, ReadsEveryOption) {
    const auto line = ParseCommandLine({"--address",
                                        "0.0.0.0",
                                        "--port",
                                        "0",
                                        "--db",
                                        "/tmp/a.db",
                                        "--content",
                                        "content",
                                        "--static",
                                        "site",
                                        "--threads",
                                        "4",
                                        "--match-port",
                                        "9933",
                                        "--social-port",
                                        "9934",
                                        "--drop-after-moves",
                                        "12",
                                        "--answer-late",
                                        "250",
                                        "--exit-at-end",
                                        "--exit-after-store",
                                        "--drop-at-end"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.address, "0.0.0.0");
    // Zero is accepted as a port; by the usual socket convention it asks the system to pick a free
    // one.
    EXPECT_EQ(line.port, 0);
    EXPECT_EQ(line.options.databasePath, "/tmp/a.db");
    EXPECT_EQ(line.options.contentDir, "content");
    EXPECT_EQ(line.options.staticDir, "site");
    EXPECT_EQ(line.options.threads, 4);
    EXPECT_EQ(line.options.matchPort, 9933);
    EXPECT_EQ(line.options.socialPort, 9934);
    EXPECT_EQ(line.options.match.dropAfterMoves, 12);
    EXPECT_EQ(ParseCommandLine({}).options.match.dropAfterMoves, 0);
    EXPECT_EQ(line.options.answerDelayMs, 250);
    EXPECT_EQ(ParseCommandLine({}).options.answerDelayMs, 0);
    EXPECT_TRUE(line.options.match.exitAtEnd);
    EXPECT_FALSE(ParseCommandLine({}).options.match.exitAtEnd);
    EXPECT_TRUE(line.options.match.exitAfterStore);
    EXPECT_TRUE(line.options.match.dropAtEnd);
    EXPECT_FALSE(ParseCommandLine({}).options.match.exitAfterStore);
    EXPECT_FALSE(ParseCommandLine({}).options.match.dropAtEnd);
    // In order, each split at its first '=' (the server checks them against its content).
    const auto defined =
        ParseCommandLine({"--define", "TUTORIAL_ENABLED=false", "--define", "NOTE=a=b"});
    EXPECT_TRUE(defined.error.empty()) << defined.error;
    ASSERT_EQ(defined.options.defineOverrides.size(), 2u);
    EXPECT_EQ(defined.options.defineOverrides[0].key, "TUTORIAL_ENABLED");
    EXPECT_EQ(defined.options.defineOverrides[0].value, "false");
    EXPECT_EQ(defined.options.defineOverrides[1].key, "NOTE");
    EXPECT_EQ(defined.options.defineOverrides[1].value, "a=b");
    EXPECT_TRUE(line.options.defineOverrides.empty());
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(ServerCommandLine, ReadsTheTlsIdentityFilesAndTheTunnelPort) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto cert =
        dir / ("arena-cli-cert-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".pem");
    const auto key =
        dir / ("arena-cli-key-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".pem");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // parser opens the file.
    std::ofstream(cert) << "CERT";
    std::ofstream(key) << "KEY";
    const auto line = ParseCommandLine(
        {"--tls-cert", cert.string(), "--tls-key", key.string(), "--tunnel-port", "9443"});
    // The files are gone before the options are checked, so the parser must have read their
    // contents and not just kept the paths. Removing them ahead of the assertions also leaves
    // nothing behind when one fails.
    std::filesystem::remove(cert);
    std::filesystem::remove(key);
    EXPECT_TRUE(line.error.empty()) << line.error;
    ASSERT_TRUE(line.options.socketTls.has_value());
    // The parser hands on the text as it is: "CERT" is no real certificate, yet it is accepted at
    // this stage.
    EXPECT_EQ(line.options.socketTls->certificateChainPem, "CERT");
    EXPECT_EQ(line.options.socketTls->privateKeyPem, "KEY");
    EXPECT_EQ(line.options.tunnelPort, 9443);
    EXPECT_FALSE(ParseCommandLine({}).options.socketTls.has_value());
}

TEST(ServerCommandLine, TheContentServesTheStaticPagesUnlessAFolderIsGiven) {
    // With no --static the static folder copies the content folder; with neither option it stays
    // empty.
    EXPECT_EQ(ParseCommandLine({"--content", "content"}).options.staticDir, "content");
    EXPECT_EQ(ParseCommandLine({"--content", "c", "--static", "s"}).options.staticDir, "s");
    EXPECT_EQ(ParseCommandLine({}).options.staticDir, "");
}

// Without --content the server takes the shipped content as the client does: the test
// executable sits in the build folder inside the source tree, so the search from it finds the
// source tree's content/ (never the stand-in given last). --no-content and --content keep theirs.
TEST(ServerCommandLine, FindsTheShippedContentUnlessToldOtherwise) {
    // ARENA_CONTENT_DIR must be defined by the build as the path of the source tree's content
    // folder.
    const std::filesystem::path shipped = std::filesystem::path(ARENA_CONTENT_DIR);
    auto found = ParseCommandLine({"--port", "0"});
    server::UseShippedContent(found, "/nonexistent");
    ASSERT_FALSE(found.options.contentDir.empty());
    // Compares what the paths lead to on disk, so a different spelling of the same folder passes.
    // The ASSERT above keeps an empty path from getting here.
    EXPECT_TRUE(std::filesystem::equivalent(found.options.contentDir, shipped))
        << found.options.contentDir;
    // The static folder was empty after parsing, so it follows the content folder found later,
    // just as it follows one given by --content.
    EXPECT_EQ(found.options.staticDir, found.options.contentDir);

    // A given static folder does not stop the search for content; the two are settled separately.
    auto ownStatic = ParseCommandLine({"--static", "site"});
    server::UseShippedContent(ownStatic, "/nonexistent");
    EXPECT_FALSE(ownStatic.options.contentDir.empty());
    EXPECT_EQ(ownStatic.options.staticDir, "site");

    auto none = ParseCommandLine({"--no-content"});
    EXPECT_TRUE(none.error.empty()) << none.error;
    // The fallback is now the folder above the real content, so an empty result shows that
    // --no-content was obeyed and not merely that nothing was found.
    server::UseShippedContent(none, shipped.parent_path());
    EXPECT_EQ(none.options.contentDir, "");
    EXPECT_EQ(none.options.staticDir, "");

    auto given = ParseCommandLine({"--content", "elsewhere"});
    // A folder given by name is kept without a look at whether it exists, even with real content
    // within reach.
    server::UseShippedContent(given, shipped.parent_path());
    EXPECT_EQ(given.options.contentDir, "elsewhere");
}

TEST(ServerCommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        // Just a piece of the expected message, searched for within the error, so the rest of the
        // wording may change freely.
        const char* error;
    };
    // Numbers are tried outside their range and as words: 65536 is one above the highest 16-bit
    // port, and 60001 is too long a delay. A certificate without its key is refused for the
    // missing partner, before any complaint about reading the file; when both are given but
    // unreadable, the certificate is the one named. "=false" does contain a '=', but splits into
    // an empty key and "false", so it gets a different message from a define with no '=' at all.
    const std::vector<Case> cases = {
        {{"--port"}, "needs a value"},
        {{"--port", "70000"}, "--port takes"},
        {{"--port", "http"}, "--port takes"},
        {{"--threads", "0"}, "--threads takes"},
        {{"--tunnel-port", "-1"}, "--tunnel-port takes"},
        {{"--match-port", "65536"}, "--match-port takes"},
        {{"--social-port", "x"}, "--social-port takes"},
        {{"--drop-after-moves", "-2"}, "--drop-after-moves takes"},
        {{"--answer-late", "60001"}, "--answer-late takes"},
        {{"--tls-cert", "cert.pem"}, "--tls-cert and --tls-key go together"},
        {{"--tls-cert", "/nonexistent/cert.pem", "--tls-key", "/nonexistent/key.pem"},
         "cannot read /nonexistent/cert.pem"},
        {{"--define", "TUTORIAL_ENABLED"}, "--define: a define override is KEY=VALUE"},
        {{"--define", "=false"}, "--define: a define override needs the define's key"},
        {{"--no-content", "--content", "content"}, "--content and --no-content do not go"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"content"}, "unknown option content"},
    };
    for (const Case& c : cases) {
        // The first argument labels a failure, so each case needs at least one.
        EXPECT_NE(ParseCommandLine(c.args).error.find(c.error), std::string::npos) << c.args[0];
    }
}

TEST(ServerCommandLine, HelpNamesEveryOption) {
    const std::string help = server::HelpText();
    // This list is kept by hand: a new option is covered here only once it is added. The search is
    // for plain text, so it shows that the name appears, not that its description is right.
    for (const char* option :
         {"--address", "--port", "--db", "--content", "--no-content", "--static", "--threads",
          "--tls-cert", "--tls-key", "--tunnel-port", "--match-port", "--social-port", "--define",
          "--answer-late", "--exit-at-end", "--exit-after-store", "--drop-at-end", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
