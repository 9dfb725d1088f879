// A local server built with a content folder and a static folder serves the whole start-up of
// the client by itself: the download with live socket servers in its defines and the picture
// versions, the texts page from the content's texts, and the usage reports the client sends.

#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "core/TextForm.h"
#include "server/LocalServer.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::WireReply;

class LocalServerStartupTest : public servertest::ServerFixture {
protected:
    // OverriddenDefinesTest calls this before adding its own options, so whatever is set here also
    // holds for its tests.
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
        options.staticDir = ARENA_CONTENT_DIR;  // pictures/ of the content
    }

    // A raw command's "success", or a failure.
    static bool Succeeded(const WireReply& reply) {
        // The table check comes first because AsTable() is dereferenced right after it; a reply of
        // another form counts as a failure. Only the boolean true passes.
        return reply.value.IsTable() && reply.value.AsTable()->Get("success") == Value(true);
    }
};

TEST_F(LocalServerStartupTest, TheDownloadComesWithTheContentTheLiveSocketsAndThePictures) {
    const Account alice = NewAccount("alice");
    const WireReply reply = Call(alice, "DataLoader", "getAllData");
    // An assertion that stops the test, since the next lines dereference the reply's data.
    ASSERT_TRUE(Succeeded(reply)) << reply.body;
    const core::TablePtr data = reply.value.AsTable()->Get("data").AsTable();

    const core::Table& defines = *data->Get("gddefines").AsTable();
    // A define is itself a table, with its "type" beside its "value"; this picks the value.
    const auto define = [&defines](const char* key) {
        return defines.Get(key).AsTable()->Get("value");
    };
    // The expected ports are asked of the running server, so the test holds whichever ports it
    // listens on.
    EXPECT_EQ(define("SOCKET_GAME_PORT"), Value(server().matchPort()));
    EXPECT_EQ(define("SOCKET_SOCIAL_PORT"), Value(server().socialPort()));
    EXPECT_EQ(define("SOCKET_GAME_IP"), Value("127.0.0.1"));

    const Value& pictures = data->Get("image_versions");
    ASSERT_TRUE(pictures.IsList());
    // A lower bound rather than an exact count, so pictures can be added without touching the
    // test.
    EXPECT_GT(pictures.AsList()->Count(), 100u);
    bool octopus = false;
    for (const Value& row : *pictures.AsList()) {
        const core::Table& t = *row.AsTable();
        // Category and name must match in the same row; once found, the flag stays true for the
        // remaining rows.
        octopus = octopus || (t.Get("category") == Value("entity_hero/face_v2") &&
                              t.Get("name") == Value("Octopus.png"));
    }
    EXPECT_TRUE(octopus);
    // ... and the picture page serves what the section lists.
    EXPECT_EQ(client().Get("/pictures/entity_hero/face_v2/Octopus.png").status, 200);
}

TEST_F(LocalServerStartupTest, TheTextsPageServesTheContentsTextsByCodeOrName) {
    struct Case {
        const char* lang;
        const char* root;
    };
    // "fr" is asked for by code and "English" by name. The root element's lang attribute tells
    // which texts were served, and for English it is "us".
    for (const Case& c : {Case{"fr", "lang=\"fr\""}, Case{"English", "lang=\"us\""},
                          Case{"de", "lang=\"us\""}}) {  // no German: English
        const WireReply page = client().Get(std::string("/i18n/toXML.php?lang=") + c.lang);
        EXPECT_EQ(page.status, 200) << c.lang;
        EXPECT_NE(page.body.find(c.root), std::string::npos)
            << c.lang << ": " << page.body.substr(0, 80);
    }
    // %2F decodes to a slash, so the language reads "../defines", a path out of the texts. It gets
    // 404, not the English texts that the unknown "de" falls back to.
    EXPECT_EQ(client().Get("/i18n/toXML.php?lang=..%2Fdefines").status, 404);
}

TEST_F(LocalServerStartupTest, UsageReportsAreAcknowledgedWhenWellFormedOnly) {
    const Account alice = NewAccount("alice");
    const Account nobody;  // reports may come before the login answered
    struct Case {
        const char* method;
        Value args;
        bool accepted;
    };
    // The activity must be a text and may come without parameters; the 65-letter one is refused
    // for its length. An item report needs both ids as numbers in text form, and 4294967301 (2^32
    // + 5) shows that a game id may pass 32 bits.
    const Case cases[] = {
        {"logActivity", Args({{"activity", "LoadScene"}, {"activity_params", "MainMenu"}}), true},
        {"logActivity", Args({{"activity", "ShowStartScene"}, {"activity_params", ""}}), true},
        {"logActivity", Args({{"activity", "ShowScene"}}), true},
        {"logActivity", Args({{"activity_params", "MainMenu"}}), false},
        {"logActivity", Args({{"activity", 12}}), false},
        {"logActivity", Args({{"activity", std::string(65, 'a')}}), false},
        {"logItemGame", Args({{"gameID", "4294967301"}, {"itemClientID", "7"}}), true},
        {"logItemGame", Args({{"gameID", "four"}, {"itemClientID", "7"}}), false},
        {"logItemGame", Args({{"gameID", "12"}}), false},
    };
    // The nine reports are sent for both accounts, 18 calls, and the expected answer does not
    // depend on who sends.
    for (const Account& who : {alice, nobody}) {
        for (const Case& c : cases) {
            const WireReply reply = Call(who, "Analytics", c.method, c.args);
            // A refused report must still be answered with a table; the refusal shows only in its
            // "success".
            EXPECT_TRUE(reply.value.IsTable()) << c.method << " " << reply.body;
            EXPECT_EQ(Succeeded(reply), c.accepted) << c.method << " " << core::ToText(c.args);
        }
    }
}

// A match's telemetry goes through the typed gateway: acknowledged when it names its match.
TEST_F(LocalServerStartupTest, MatchTelemetryIsAcknowledgedWhenItNamesItsMatch) {
    const Account alice = NewAccount("alice");
    // Only the presence of game_id matters here: -7 and 0 are acknowledged like 3, while the last
    // call, which has none, fails.
    EXPECT_TRUE(Ok(alice, "Analytics", "receive",
                   Args({{"game_id", -7}, {"game_analytics", Value::Table()}})));
    EXPECT_TRUE(Ok(alice, "Analytics", "receiveResources",
                   Args({{"game_id", 0}, {"resources_player", Value::Table()}})));
    EXPECT_TRUE(Ok(alice, "Analytics", "endgame", Args({{"game_id", 3}, {"victory", 1}})));
    EXPECT_NE(Call(alice, "Analytics", "endgame", Args({{"victory", 1}})).Failure(), "");
}

// A define override changes what every player's download says, in the define's own type.
class OverriddenDefinesTest : public LocalServerStartupTest {
protected:
    void Configure(server::ServerOptions& options) override {
        // The base options must be set too: they name the content folder, without which a server
        // with define overrides does not start.
        LocalServerStartupTest::Configure(options);
        // Overrides are given as text and converted to the define's type: "false" becomes a
        // boolean, "2.5" a number.
        options.defineOverrides = {{"TUTORIAL_ENABLED", "false"},
                                   {"TIME_BEFORE_ASKING_TO_GO_TRAINING", "2.5"}};
    }
};

TEST_F(OverriddenDefinesTest, TheDownloadCarriesTheOverriddenValues) {
    const Account alice = NewAccount("alice");
    const WireReply reply = Call(alice, "DataLoader", "getAllData");
    ASSERT_TRUE(Succeeded(reply)) << reply.body;
    const core::Table& defines =
        *reply.value.AsTable()->Get("data").AsTable()->Get("gddefines").AsTable();
    const core::Table& tutorial = *defines.Get("TUTORIAL_ENABLED").AsTable();
    // The type is still the content's, and the value is compared with a boolean, so the text
    // "false" would not pass.
    EXPECT_EQ(tutorial.Get("type"), Value("bool"));
    EXPECT_EQ(tutorial.Get("value"), Value(false));
    EXPECT_EQ(defines.Get("TIME_BEFORE_ASKING_TO_GO_TRAINING").AsTable()->Get("value").ToDouble(),
              2.5);
    // The live socket servers still take the content's zeros' place.
    EXPECT_EQ(defines.Get("SOCKET_GAME_PORT").AsTable()->Get("value"), Value(server().matchPort()));
}

// A plain TEST without the fixture, because here the server's construction itself has to fail.
TEST(LocalServerDefineOverrides, AServerWithAnOverrideItCannotApplyDoesNotStart) {
    struct Case {
        const char* contentDir;
        content::DefineOverride override;
        // A part of the expected message, looked up anywhere in what() below.
        const char* error;
    };
    const Case cases[] = {
        {ARENA_CONTENT_DIR, {"NO_SUCH_DEFINE", "1"}, "define NO_SUCH_DEFINE: overridden, but"},
        {ARENA_CONTENT_DIR, {"TUTORIAL_ENABLED", "yes"}, "not of its type \"bool\""},
        {"", {"TUTORIAL_ENABLED", "false"}, "define overrides need a content folder"},
    };
    for (const Case& c : cases) {
        server::ServerOptions options;
        options.contentDir = c.contentDir;
        options.defineOverrides = {c.override};
        try {
            // The constructor must throw; Start is never called.
            server::LocalServer refused(options);
            // Reached only when the constructor returned; without it an accepted override would
            // pass unnoticed.
            ADD_FAILURE() << c.override.key << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
