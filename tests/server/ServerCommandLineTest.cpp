#include <gtest/gtest.h>

#include "server/ServerCommandLine.h"

namespace {

using server::ParseCommandLine;

TEST(ServerCommandLine, ReadsEveryOption) {
    const auto line =
        ParseCommandLine({"--address", "0.0.0.0", "--port", "0", "--db", "/tmp/a.db", "--content",
                          "content", "--static", "site", "--threads", "4"});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.address, "0.0.0.0");
    EXPECT_EQ(line.port, 0);
    EXPECT_EQ(line.options.databasePath, "/tmp/a.db");
    EXPECT_EQ(line.options.contentDir, "content");
    EXPECT_EQ(line.options.staticDir, "site");
    EXPECT_EQ(line.options.threads, 4);
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

TEST(ServerCommandLine, TheContentServesTheStaticPagesUnlessAFolderIsGiven) {
    EXPECT_EQ(ParseCommandLine({"--content", "content"}).options.staticDir, "content");
    EXPECT_EQ(ParseCommandLine({"--content", "c", "--static", "s"}).options.staticDir, "s");
    EXPECT_EQ(ParseCommandLine({}).options.staticDir, "");
}

TEST(ServerCommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--port"}, "needs a value"},
        {{"--port", "70000"}, "--port takes"},
        {{"--port", "http"}, "--port takes"},
        {{"--threads", "0"}, "--threads takes"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"content"}, "unknown option content"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ParseCommandLine(c.args).error.find(c.error), std::string::npos) << c.args[0];
    }
}

TEST(ServerCommandLine, HelpNamesEveryOption) {
    const std::string help = server::HelpText();
    for (const char* option :
         {"--address", "--port", "--db", "--content", "--static", "--threads", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
