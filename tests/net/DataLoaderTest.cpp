/*
 * Builds a complete startup reply from the game content, hands it to a loader whole or damaged,
 * and checks the loader's final state, its failure text and what reached the tables. The first
 * fixture passes replies straight to OnDataReceived; the other two run Load through a fake
 * transport and through a local server. Section receivers are registered through static calls and
 * the tables are reached through instance(), so each SetUp registers the receivers again before a
 * test runs. Over a gateway the reply arrives later, so those tests pump frames until the state
 * leaves Loading.
 */
#include "net/DataLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "content/WireForm.h"
#include "core/Log.h"
#include "data/AssetsBundlesDatas.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/GDDefines.h"
#include "data/LeagueDatas.h"
#include "data/LocalizationDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerEntityDeck.h"
#include "data/PlayerRewards.h"
#include "data/ShopDatas.h"
#include "data/SpellsDatas.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "net/GatewayTestSupport.h"
#include "serializer/Serializer.h"
#include "serializer/UError.h"
#include "shell/StartupSections.h"
#include "social/TeamSystem.h"
#include "tutorial/TutorialManager.h"

#include "server/LocalServer.h"
#include "server/commands/DataLoaderCommands.h"

namespace {

using core::Value;

using testsupport::kNow;

// The static local loads the content on the first call and shares it between the tests of this
// program. Expected sizes are read from it too, so they follow the content files.
const content::GameContent& Content() {
    static const content::GameContent game =
        content::LoadContent(engine::Assets::SourceDir() / "content");
    return game;
}

// A whole reply as the server sends it: the content's shared sections and a new player's own,
// through the wire and back (so the tables see what a client receives).
Value FullReply() {
    const content::GameContent& game = Content();
    Value data = content::StartupSections(game);
    // The pointer is dereferenced without a check, so the content must hold a starter table.
    const core::Table& starter = *game.starter.AsTable();
    // A reference to the table inside data, so every Set below lands in the reply that is encoded
    // at the end.
    core::Table& d = *data.AsTable();
    d.Set("image_versions",
          Value::List(
              {Value::Table({{"category", "entity/icon"}, {"name", "a.png"}, {"version", 2}})}));
    d.Set("player_rewards", Value::List({"FIRST_CLAN"}));
    // The server time lies 60 seconds ahead of kNow, and the full-reply test expects exactly that
    // 60 back from GetServerDecalTime.
    d.Set("player", Value::Table({{"properties", Value::Table({{"server_time", kNow + 60},
                                                               {"nickname", "ann"},
                                                               {"soft_currency", 500}})}}));
    d.Set("entity_collection", content::ToWire(starter.Get("collection")));
    d.Set("entity_deck", content::ToWire(Value::Table({{"hero_deck", starter.Get("hero_deck")},
                                                       {"item_deck", starter.Get("item_deck")}})));
    d.Set("chests",
          Value::Table({{"chest_list", Value::List({Value::Table({{"id", 1},
                                                                  {"slot", 1},
                                                                  {"chest_type", 1},
                                                                  {"start_time", 0},
                                                                  {"open_time", 60},
                                                                  {"elapsed_time", 0},
                                                                  {"state", "slot"}})})}}));
    d.Set("tutorial", Value::Table({{"mode", 1}, {"current_step", 3}}));
    // A list of two: a table with the season's end, then a time. Their difference, (kNow + 1000) -
    // kNow = 1000, is what GetEndSeasonTime is expected to give.
    d.Set("league_time", Value::List({Value::Table({{"end", kNow + 1000}}), kNow}));
    // A hero text quoting a define: it expands only if the defines came first.
    d.Get("heroes").AsList()->At(0).AsTable()->Set("name", "Hero #GD_HERO_MAX_LEVEL#");
    const Value reply = Value::Table({{"success", true}, {"data", data}});
    // Decoding builds a new tree from the bytes, so a test can set or remove sections in one reply
    // without changing the next one.
    return Ostrel::Serializer().Decode(Ostrel::Serializer().Encode(reply));
}

// Gives access to the reply's own "data" table, so edits through the result change the reply even
// though it is passed as const. The reply must be a table with a "data" table in it, and must
// outlive the reference.
core::Table& Data(const Value& reply) {
    return *reply.AsTable()->Get("data").AsTable();
}

class DataLoaderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Puts back receivers that an earlier test replaced or took away with ReceiveSection.
        RegisterStartupSections();
        // The "player" section is read into this component, which is why it exists before any
        // reply is handed over.
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    }

    // Not owned here: the pointer is the component that AddComponent returned for the game object.
    PlayerData* player = nullptr;
};

TEST_F(DataLoaderTest, AFullReplyFillsEveryTable) {
    Value versions;
    // Takes over the section with a receiver that writes to a local variable, so it may be called
    // only while this test is running.
    DataLoader::ReceiveSection("image_versions", [&](const Value& v) { versions = v; });
    DataLoader loader;
    EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
    loader.OnDataReceived(FullReply());
    ASSERT_EQ(loader.GetState(), DataLoaderState::Loaded) << loader.GetFailure();

    const content::GameContent& game = Content();
    // Sizes taken from the content stay right when the content grows. The literal ones below, such
    // as 4 roles, 8 collection entries or 7 for the chest count, have to be changed along with it.
    EXPECT_EQ(GDDefines::instance().GetAllDatas()->Count(), game.defines.AsTable()->Count());
    ASSERT_TRUE(versions.IsList());
    EXPECT_EQ(versions.AsList()->Count(), 1u);
    EXPECT_TRUE(PlayerRewards::IsRewardObtained("FIRST_CLAN"));
    EXPECT_EQ(player->GetNickName(), "ann");
    EXPECT_EQ(player->GetServerDecalTime(), 60);
    EXPECT_EQ(EntityHeroDatas::instance().GetHeroes()->size(), game.heroes.AsList()->Count());
    const int32_t firstHero = game.heroes.AsList()->At(0).AsTable()->Get("id").ToInt32();
    // The reply's name was "Hero #GD_HERO_MAX_LEVEL#". Reading 10 here shows that the quoted
    // define was already loaded when the heroes were read.
    EXPECT_EQ(EntityHeroDatas::instance().GetHero(firstHero)->name, "Hero 10");
    EXPECT_EQ(SpellsDatas::instance().GetSpells().size(), game.spells.AsList()->Count());
    EXPECT_EQ(EntityItemDatas::instance().GetItems()->size(), game.items.AsList()->Count());
    EXPECT_EQ(TeamSystem::GetRoles().size(), 4u);
    EXPECT_NE(ShopDatas::instance().GetShopDatas("pack"), nullptr);
    EXPECT_EQ(AssetsBundlesDatas::instance().GetState(), DatasFromServerState::Loaded);
    EXPECT_EQ(LocalizationDatas::instance().GetState(), DatasFromServerState::Loaded);
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollections()->size(), 8u);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 111);
    EXPECT_EQ(ChestDatas::instance().GetChestCount(), 7);
    EXPECT_EQ(ChestDatas::instance().GetChestList()->Count(), 1u);
    EXPECT_EQ(TutorialManager::instance().GetProgression(), 3);
    EXPECT_EQ(LeagueDatas::instance().GetIdLeagues().size(), game.leagues.AsList()->Count());
    EXPECT_EQ(LeagueDatas::instance().GetEndSeasonTime(), 1000);
}

TEST_F(DataLoaderTest, SectionsSentOnlyWhenPresentAreSkippedAndTheirTablesKept) {
    DataLoader first;
    first.OnDataReceived(FullReply());
    ASSERT_EQ(first.GetState(), DataLoaderState::Loaded);
    int versionsReceived = 0;
    // Registered after the first download, so the counter sees only the later ones. It must stay
    // at 0, since an absent section of this kind does not call its receiver at all, not even with
    // null.
    DataLoader::ReceiveSection("image_versions", [&](const Value&) { ++versionsReceived; });

    Value reply = FullReply();
    for (const char* optional : {"image_versions", "leagues", "league_time"}) {
        Data(reply).Remove(optional);
    }
    // A tutorial that is not a table reaches the tutorial as null: it keeps its progress.
    Data(reply).Set("tutorial", Value::List({1, 2}));
    DataLoader second;
    second.OnDataReceived(reply);
    ASSERT_EQ(second.GetState(), DataLoaderState::Loaded) << second.GetFailure();
    EXPECT_EQ(versionsReceived, 0);
    // The second reply had no leagues, so these values can only come from the first download.
    EXPECT_EQ(LeagueDatas::instance().GetIdLeagues().size(), Content().leagues.AsList()->Count());
    EXPECT_NE(LeagueDatas::instance().GetSeasonInfos(), nullptr);
    EXPECT_EQ(TutorialManager::instance().GetProgression(), 3);

    // Without its key the tutorial is told nothing either.
    Data(reply).Remove("tutorial");
    DataLoader third;
    third.OnDataReceived(reply);
    EXPECT_EQ(third.GetState(), DataLoaderState::Loaded) << third.GetFailure();
}

TEST_F(DataLoaderTest, ARefusedReplyEndsUnloadedAndChangesNoTable) {
    // Leaves a single known define in the table. A reply that got through would replace it with
    // the content's defines, so a count of 1 after each case proves that nothing was handed over.
    GDDefines::instance().LoadExternal(
        Value::Table({{"KEPT", Value::Table({{"type", "number"}, {"value", 1}})}}));
    struct Case {
        const char* name;
        Value reply;
        const char* reason;
    };
    // Starts from a complete reply and spoils one section, so a refusal can only be due to that
    // section.
    auto with = [](const char* key, Value value) {
        Value reply = FullReply();
        Data(reply).Set(key, std::move(value));
        return reply;
    };
    // Each reason is a part of the expected failure text. The garbage case expects control
    // characters spelled out, so the byte 0x1b appears as the four characters \x1b. The text
    // "True" counts as success, because that case gets as far as the check of "data", while the
    // number 1 is refused. The last three cases have a section of the wrong kind, which is found
    // before any table is touched.
    const std::vector<Case> cases = {
        {"a transport error", Value("Could not connect to server"), "Could not connect"},
        {"4 KiB of garbage with escape sequences",
         Value("\x1b]0;owned\x07" + std::string(4096, 'g')), "no reply: \\x1b]0;owned\\x07ggg"},
        {"not a table", Value::List(), "not a table"},
        {"success false",
         Value::Table({{"success", false}, {"data", Data(FullReply()).Get("gddefines")}}),
         "refused"},
        {"success missing", Value::Table({{"data", Value::Table()}}), "refused"},
        {"success not a boolean", Value::Table({{"success", 1}, {"data", Value::Table()}}),
         "refused"},
        {"data missing", Value::Table({{"success", true}}), "no \"data\""},
        {"data not a table", Value::Table({{"success", "True"}, {"data", Value::List()}}),
         "no \"data\""},
        {"a section of another kind", with("chests", Value("none")), "\"chests\" is not a table"},
        {"rewards not a list", with("player_rewards", Value::Table()), "\"player_rewards\" is not"},
        {"versions not a list", with("image_versions", Value::Table()),
         "\"image_versions\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::LogCapture capture;
        DataLoader loader;
        // The reply is passed in without Load, and a new loader is already Unloaded. Setting
        // Loading by hand makes the Unloaded below a real change of state and not just the
        // starting value.
        loader.state = DataLoaderState::Loading;
        loader.OnDataReceived(c.reply);
        EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
        EXPECT_NE(loader.GetFailure().find(c.reason), std::string::npos) << loader.GetFailure();
        // The garbage case carries more than 4096 characters, so a failure text that quoted it
        // whole would break this limit by far.
        EXPECT_LT(loader.GetFailure().size(), 400u);  // a garbage reply is cut, never kept whole
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "DataLoader"));
        // Still only the KEPT define from the top of the test.
        EXPECT_EQ(GDDefines::instance().GetAllDatas()->Count(), 1u);
        EXPECT_EQ(EntityHeroDatas::instance().GetState(), DatasFromServerState::Unloaded);
    }
}

// The tables register their receivers by section key: a section that none takes over is a
// failed download, refused before any table changes, and registering again mends it.
TEST_F(DataLoaderTest, ASectionNoTableReceivesRefusesTheReplyBeforeAnyHandOver) {
    // The keys include sections that are handed over late and one that may be absent from a reply.
    // The outcome is the same for each, because the receivers are checked for the whole reply
    // before the first hand-over.
    for (const char* key : {"gddefines", "shop", "tutorial", "league_time"}) {
        SCOPED_TRACE(key);
        // A null receiver takes the registered one away, which leaves the section in the reply
        // with nobody to read it.
        DataLoader::ReceiveSection(key, nullptr);
        core::LogCapture capture;
        DataLoader loader;
        loader.OnDataReceived(FullReply());
        EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "no table receives"));
        EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
        // Compared as a whole, so both the wording and the quoted key have to match.
        EXPECT_EQ(loader.GetFailure(),
                  std::string("no table receives the section \"") + key + "\"");
        EXPECT_EQ(GDDefines::instance().GetState(), DatasFromServerState::Unloaded);
        EXPECT_EQ(EntityHeroDatas::instance().GetState(), DatasFromServerState::Unloaded);
        // Without this the key would still lack its receiver in the next round, and the failure
        // could name it instead of the key under test.
        RegisterStartupSections();
    }
    DataLoader again;
    again.OnDataReceived(FullReply());
    EXPECT_EQ(again.GetState(), DataLoaderState::Loaded) << again.GetFailure();
}

TEST_F(DataLoaderTest, AnAbsentSectionReachesItsReceiverAsNullAndTheDownloadGoesOn) {
    // Without the defines, the player or the heroes the client cannot run: the reply is a
    // failed download, refused before any table changes. Any other absent section reaches its
    // receiver as null, dealt with as its own rules say. The team roles and the chests cannot
    // be read from nothing, so those two refusals end the download as any refused section does.
    const struct {
        const char* key;
        bool loaded;
        // Used by the rows that give just two values and are expected to fail: "team_system_data",
        // "chest_infos" and "chests". Rows that load do not look at it.
        const char* failure = "was refused";
    } cases[] = {
        {"gddefines", false, "lacks the section"},
        {"player_rewards", true},
        {"player", false, "lacks the section"},
        {"heroes", false, "lacks the section"},
        {"spells", true},
        {"items", true},
        {"team_system_data", false},
        {"shop", true},
        {"assets_bundles", true},
        {"localizations", true},
        {"entity_collection", true},
        {"entity_deck", true},
        {"chest_infos", false},
        {"chests", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        core::LogCapture capture;
        // A new complete reply for each row, so exactly one section is missing at a time. The
        // tables are not reset between rows; only the loader's state and failure text are checked
        // here.
        Value reply = FullReply();
        Data(reply).Remove(c.key);
        DataLoader loader;
        loader.state = DataLoaderState::Loading;
        loader.OnDataReceived(reply);
        if (c.loaded) {
            EXPECT_EQ(loader.GetState(), DataLoaderState::Loaded) << loader.GetFailure();
        } else {
            EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
            EXPECT_NE(loader.GetFailure().find(c.failure), std::string::npos)
                << loader.GetFailure();
            // The failure must also name the section in quotes, so a refusal caused by some other
            // section does not pass for the expected one.
            EXPECT_NE(loader.GetFailure().find(std::string("\"") + c.key + "\""), std::string::npos)
                << loader.GetFailure();
        }
    }

    // A server-fed table told null is emptied and left unloaded; the sections after it load.
    DataLoader full;
    full.OnDataReceived(FullReply());
    ASSERT_EQ(full.GetState(), DataLoaderState::Loaded) << full.GetFailure();
    // The items must be filled first, or the count of 0 further down would hold even if null did
    // not empty the table.
    ASSERT_GT(EntityItemDatas::instance().GetAllDatas()->Count(), 0u);
    Value reply = FullReply();
    Data(reply).Remove("items");
    DataLoader loader;
    loader.OnDataReceived(reply);
    EXPECT_EQ(loader.GetState(), DataLoaderState::Loaded);
    EXPECT_EQ(EntityItemDatas::instance().GetState(), DatasFromServerState::Unloaded);
    EXPECT_EQ(EntityItemDatas::instance().GetAllDatas()->Count(), 0u);
    // The deck and the tutorial are handed over after the items, so these two show that the
    // download went on.
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 111);
    EXPECT_TRUE(TutorialManager::instance().IsLoaded());
}

TEST_F(DataLoaderTest, ASectionItsTableRefusesStopsTheHandOverThere) {
    Value reply = FullReply();
    // The section is still a table, so it passes the check of kinds made before the hand-over. Its
    // broken list is noticed only by the chests' own receiver, when earlier sections are already
    // in.
    Data(reply).Set("chests", Value::Table({{"chest_list", "broken"}}));
    // A valid tutorial that would load if it were reached, so IsLoaded staying false below shows
    // that the hand-over stopped at the chests.
    Data(reply).Set("tutorial", Value::Table({{"mode", 2}, {"current_step", 9}}));
    core::LogCapture capture;
    DataLoader loader;
    loader.OnDataReceived(reply);
    EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
    EXPECT_NE(loader.GetFailure().find("\"chests\" was refused"), std::string::npos);
    // The sections before it are in; those after it are not.
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 111);
    EXPECT_FALSE(TutorialManager::instance().IsLoaded());

    // So does a player record that does not read.
    reply = FullReply();
    // Again a table by kind, with text where the score belongs, so the refusal comes from reading
    // the record itself.
    Data(reply).Set("player", Value::Table({{"properties", Value::Table({{"score", "lots"}})}}));
    DataLoader second;
    second.OnDataReceived(reply);
    EXPECT_EQ(second.GetState(), DataLoaderState::Unloaded);
    EXPECT_NE(second.GetFailure().find("\"player\" was refused"), std::string::npos);
}

TEST_F(DataLoaderTest, WithoutAGatewayToSendThroughTheLoadEndsAtOnce) {
    core::LogCapture capture;
    DataLoader loader;
    loader.Load();
    // Checked right after Load without pumping a frame: a command that cannot be sent must not
    // leave the loader in Loading, since no reply would ever end it.
    EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
    EXPECT_NE(loader.GetFailure().find("not sent"), std::string::npos) << loader.GetFailure();
}

class DataLoaderGatewayTest : public nettest::FakeGatewayFixture {
protected:
    void SetUp() override {
        FakeGatewayFixture::SetUp();
        RegisterStartupSections();
    }
};

TEST_F(DataLoaderGatewayTest, LoadSendsTheCommandWithTheVersionAndEndsWithTheReply) {
    // Created here and not in SetUp because this is the one test of the fixture in which a reply
    // is handed over to the tables.
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    ReplyWith(FullReply());
    DataLoader loader;
    loader.Load();
    // Load returns before the reply is in. It is delivered while frames are pumped, so the result
    // can be read only after the wait below.
    EXPECT_EQ(loader.GetState(), DataLoaderState::Loading);
    ASSERT_TRUE(PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; }));
    EXPECT_EQ(loader.GetState(), DataLoaderState::Loaded) << loader.GetFailure();
    // The load's own command goes first; the spell catalogue's trigger texts without a
    // translation are then reported, one text command each.
    const auto field = [&](size_t request, const std::string& name) {
        for (const auto& part : fake_->sent()[request].request.form.parts()) {
            if (part.name == name && !part.binary) {
                return part.text;
            }
        }
        return std::string("<none>");
    };
    // Guards the indexing of request 0 in the lines that follow.
    ASSERT_FALSE(fake_->sent().empty());
    EXPECT_EQ(field(0, "t"), "DataLoader");
    EXPECT_EQ(field(0, "m"), "getAllData");
    for (size_t i = 1; i < fake_->sent().size(); ++i) {
        EXPECT_EQ(field(i, "t"), "TextManager") << i;
    }
    Value arguments;
    // The arguments travel as encoded bytes, so they are decoded before they are compared. If no
    // part is called "data", arguments stays null and the table check below fails.
    for (const auto& part : fake_->sent()[0].request.form.parts()) {
        if (part.name == "data") {
            arguments = nettest::Decode(std::string(part.data.begin(), part.data.end()));
        }
    }
    ASSERT_TRUE(arguments.IsTable());
    EXPECT_EQ(arguments.AsTable()->Get("version"), Value(kVersion));
}

TEST_F(DataLoaderGatewayTest, ATransportFailureOrAnErrorObjectEndsUnloaded) {
    core::LogCapture capture;
    // Answers every request with HTTP status 500, so the failure comes from the transport and its
    // text has to contain the code.
    reply_ = [](const platform::HttpRequest&) { return platform::FakeHttpTransport::Reply(500); };
    DataLoader loader;
    loader.Load();
    ASSERT_TRUE(PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; }));
    EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
    EXPECT_NE(loader.GetFailure().find("500"), std::string::npos) << loader.GetFailure();

    // This time the transport succeeds and the decoded reply is itself an error object, which must
    // end the load just as a failed request does.
    ReplyWith(Value(std::make_shared<Ostrel::UError>(404, "Unknown command")));
    DataLoader second;
    second.Load();
    ASSERT_TRUE(PumpUntil([&] { return second.GetState() != DataLoaderState::Loading; }));
    EXPECT_EQ(second.GetState(), DataLoaderState::Unloaded);
}

TEST_F(DataLoaderGatewayTest, ALoaderDroppedBeforeItsReplyIsNotCalledBack) {
    ReplyWith(FullReply());
    // Held by pointer so that the loader can be destroyed while its request is still under way.
    auto loader = std::make_unique<DataLoader>();
    loader->Load();
    loader.reset();
    // These frames let the reply arrive after the loader is gone, when calling it back would touch
    // freed memory. Nothing pending afterwards means that the request was finished and not just
    // left waiting.
    Frames(3);
    EXPECT_EQ(platform::Http::Pending(), 0u);
}

// The download against the local server with the full content, as the client runs it.
class DataLoaderLocalServerTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        RegisterStartupSections();
        server::ServerOptions options;
        options.contentDir = (engine::Assets::SourceDir() / "content").string();
        server_ = std::make_unique<server::LocalServer>(options);
        auto content = server::StartupContent::Load(options.contentDir);
        // Lets the server put its own socket values into the defines, such as the match port
        // compared with SOCKET_GAME_PORT below. The function reaches the server through this
        // fixture, so it must not run once TearDown has reset server_.
        content->adjustDefines = [this](core::Table& d) { server_->ApplySocketDefines(d); };
        server::RegisterDataLoaderCommands(server_->gateway(), content);
        // Port 0 lets the system choose a free port. The root URL is therefore read only after
        // Start, and the gateway is set up last.
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
        player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    }
    void TearDown() override {
        // The server is stopped before it is destroyed, and both happen before the base fixture
        // takes down the client side.
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }
    // Runs one whole download with a new loader, as a start of the client does. The result of the
    // wait is not checked here: if it gives up, the state returned is still Loading and the
    // caller's comparison with Loaded fails.
    DataLoaderState Run() {
        DataLoader loader;
        loader.Load();
        PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; });
        EXPECT_EQ(loader.GetFailure(), "");
        return loader.GetState();
    }

    std::unique_ptr<server::LocalServer> server_;
    PlayerData* player = nullptr;
};

TEST_F(DataLoaderLocalServerTest, ANewAccountLoadsEverySectionAndTheSameDeviceLoadsItAgain) {
    const auto account = server_->CreateAccount("ann");
    // The account's token serves as the device ID, which is how the server finds the account. Both
    // runs use it, so the second one gets the same player.
    QGateway::SetDeviceID(account.token);
    ASSERT_EQ(Run(), DataLoaderState::Loaded);

    EXPECT_EQ(GDDefines::GetInt("SOCKET_GAME_PORT"), server_->matchPort());
    EXPECT_EQ(player->GetNickName(), "ann");
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 500);
    EXPECT_EQ(EntityHeroDatas::instance().GetHeroes()->size(), Content().heroes.AsList()->Count());
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollections()->size(), 8u);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(4), 114);
    EXPECT_EQ(PlayerEntityDeck::instance().GetItem(3), 208);
    EXPECT_EQ(ChestDatas::instance().GetChestCount(), 7);
    // The starter chest: a wooden chest in the first slot.
    ASSERT_EQ(ChestDatas::instance().GetChestList()->Count(), 1u);
    const core::Value& chest = ChestDatas::instance().GetChestList()->At(0);
    ASSERT_TRUE(chest.IsTable());
    // Read as doubles, so the check does not depend on which number type came off the wire.
    EXPECT_EQ(chest.AsTable()->Get("chest_type").ToDouble(), 1.0);
    EXPECT_EQ(chest.AsTable()->Get("slot").ToDouble(), 1.0);
    EXPECT_TRUE(TutorialManager::instance().IsLoaded());
    EXPECT_EQ(TeamSystem::GetRoles().size(), 4u);
    EXPECT_GT(LeagueDatas::instance().GetEndSeasonTime(), 0);

    // The server's state moves on; the next start of the same device sees it.
    {
        // The inner block frees the database mutex before the next Run. Holding it longer could
        // block the server while it reads the same storage for its reply.
        std::lock_guard lock(server_->storage().database().mutex());
        server_->storage().players().ChangeCurrencies(account.id, 25, 0);
    }
    ASSERT_EQ(Run(), DataLoaderState::Loaded);
    EXPECT_EQ(player->GetNickName(), "ann");
    // The 500 from the first run plus the 25 added on the server.
    EXPECT_EQ(player->GetSoftCurrencyBalance().validatedAmount, 525);
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollections()->size(), 8u);
    EXPECT_EQ(PlayerEntityDeck::instance().GetHero(1), 111);
}

TEST_F(DataLoaderLocalServerTest, ADeviceWithoutAnAccountIsRefused) {
    core::LogCapture capture;
    DataLoader loader;
    // No account was created and no device ID was set in this test, so the server has no player to
    // answer for. The defines staying Unloaded shows that the refusal came before any hand-over.
    loader.Load();
    ASSERT_TRUE(PumpUntil([&] { return loader.GetState() != DataLoaderState::Loading; }));
    EXPECT_EQ(loader.GetState(), DataLoaderState::Unloaded);
    EXPECT_EQ(GDDefines::instance().GetState(), DatasFromServerState::Unloaded);
}

}  // namespace
