/*
 * Checks what a client receives in the full download at startup, and the extra sections that
 * commands can attach to their replies. The fixture builds a picture folder, starts the server,
 * then registers the download again with content that knows this folder and the live ports. A
 * later registration replaces an earlier one, which one test uses to take the content away.
 * Account state is changed directly in the store between downloads, so each test compares stored
 * rows with what goes out.
 */
#include "server/commands/DataLoaderCommands.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/commands/PushedSections.h"
#include "server/storage/ProgressStore.h"

namespace {

using core::Value;
using servertest::Args;
using servertest::kNow;
using servertest::ServerFixture;
using servertest::WireReply;

// The server with the full content, its download registered as the serving server does, and a
// static folder holding two pictures (and a file whose name the picture page would refuse).
class DataLoaderCommandsTest : public ServerFixture {
protected:
    // The order matters: the pictures must exist before the content is loaded with their folder,
    // and the base SetUp must run before server() is used.
    void SetUp() override {
        // An array and not a string constant, because mkdtemp writes the real name over the X
        // characters. The path is therefore copied only after the call.
        char pattern[] = "/tmp/arena-startup-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        staticDir = pattern;
        Write("pictures/entity/icon/hero_111.png");
        Write("pictures/league/wood.png");
        Write("pictures/league/bad name.png");
        // Lies directly in the pictures folder, so it has no category to be listed under.
        Write("pictures/loose.png");
        ServerFixture::SetUp();
        auto content = server::StartupContent::Load(ARENA_CONTENT_DIR, staticDir.string());
        // The ports belong to the running server and cannot stand in the content files, so this
        // hook writes them into the defines.
        content->adjustDefines = [this](core::Table& defines) {
            server().ApplySocketDefines(defines);
        };
        server::RegisterDataLoaderCommands(server().gateway(), content);
    }
    // The server goes down before its folder is removed. With an error code, a failed removal does
    // not throw and cannot turn a passed test into a failed one.
    void TearDown() override {
        ServerFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(staticDir, ec);
    }
    void Configure(server::ServerOptions& options) override {
        options.contentDir = ARENA_CONTENT_DIR;
    }

    // The bytes are not a real picture; the tests depend on the path and name alone.
    void Write(const std::string& relative) {
        const auto path = staticDir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "png";
    }

    // The download's sections, expecting success.
    core::TablePtr Download(const Account& who) {
        const WireReply reply = Call(who, "DataLoader", "getAllData");
        EXPECT_TRUE(reply.value.IsTable());
        // EXPECT does not stop the function, so this return keeps the next lines from reading a
        // reply that is not a table.
        if (!reply.value.IsTable()) {
            return core::Table::Make();
        }
        EXPECT_EQ(reply.value.AsTable()->Get("success"), Value(true));
        const Value& data = reply.value.AsTable()->Get("data");
        return data.IsTable() ? data.AsTable() : core::Table::Make();
    }
    // T and L do not check the kind of the value, so use them only where a table or a list is
    // certain. The reference points into the reply, which must be kept while it is used.
    static const core::Table& T(const Value& v) { return *v.AsTable(); }
    static const core::List& L(const Value& v) { return *v.AsList(); }

    std::filesystem::path staticDir;
};

TEST_F(DataLoaderCommandsTest, ANewAccountGetsAllNineteenSections) {
    const auto data = Download(NewAccount("ann"));
    const std::vector<std::string> expected = {
        "gddefines",   "image_versions", "player_rewards", "player",
        "heroes",      "spells",         "items",          "team_system_data",
        "shop",        "assets_bundles", "localizations",  "entity_collection",
        "entity_deck", "chest_infos",    "chests",         "tutorial",
        "leagues",     "league_time",    "player_spells"};
    // The keys are compared as a list, so the order of the sections is checked as well as their
    // names.
    std::vector<std::string> keys;
    for (const Value& key : data->Keys()) {
        keys.push_back(key.AsText());
    }
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(T(T(data->Get("player")).Get("properties")).Get("nickname"), Value("ann"));
    EXPECT_EQ(L(data->Get("player_rewards")).Count(), 0u);
    EXPECT_EQ(L(data->Get("heroes")).Count(), 25u);
    // Eight cards, matching the four heroes and four items that fill the deck further down.
    EXPECT_EQ(L(data->Get("entity_collection")).Count(), 8u);
    const core::Table& card = T(L(data->Get("entity_collection"))[0]);
    EXPECT_EQ(card.Get("id_entity"), Value(111));
    EXPECT_EQ(card.Get("tier"), Value(1));
    EXPECT_EQ(card.Get("isNew"), Value(true));
    // The tutorial starts at its first step, its mode not agreed yet.
    EXPECT_EQ(T(data->Get("tutorial")).Get("current_step"), Value(1));
    EXPECT_EQ(T(data->Get("tutorial")).Get("mode"), Value(0));
    // The starter chest: a wooden chest in the first slot, not started.
    const core::List& chests = L(T(data->Get("chests")).Get("chest_list"));
    ASSERT_EQ(chests.Count(), 1u);
    EXPECT_EQ(T(chests[0]).Get("chest_type"), Value(1));
    // This list pairs the season at index 0 with the server's current time at index 1, which gives
    // the client a clock to measure the end against.
    EXPECT_EQ(T(chests[0]).Get("slot"), Value(1));
    // The season is the calendar month: it ends on the first of the next one.
    EXPECT_EQ(L(data->Get("league_time"))[1], Value(kNow));
    // 1701388800 is 19692 whole days of 86400 s, so the season ends exactly at a UTC midnight.
    EXPECT_EQ(T(L(data->Get("league_time"))[0]).Get("end"), Value(1701388800));

    const core::Table& deck = T(data->Get("entity_deck"));
    ASSERT_EQ(L(deck.Get("hero_deck")).Count(), 4u);
    EXPECT_EQ(T(L(deck.Get("hero_deck"))[0]).Get("slot"), Value(1));
    EXPECT_EQ(T(L(deck.Get("hero_deck"))[0]).Get("id_hero"), Value(111));
    ASSERT_EQ(L(deck.Get("item_deck")).Count(), 4u);
    EXPECT_EQ(T(L(deck.Get("item_deck"))[3]).Get("id_item"), Value(203));
    EXPECT_EQ(T(L(deck.Get("item_deck"))[3]).Get("cost_category"), Value(8));
}

TEST_F(DataLoaderCommandsTest, TheDefinesCarryTheLiveSocketServers) {
    const auto data = Download(NewAccount("ann"));
    const core::Table& defines = T(data->Get("gddefines"));
    // Compared with the ports the server really listens on, which shows that the hook set in SetUp
    // reached the download.
    EXPECT_EQ(T(defines.Get("SOCKET_GAME_PORT")).Get("value"), Value(server().matchPort()));
    EXPECT_EQ(T(defines.Get("SOCKET_GAME_PORT")).Get("type"), Value("number"));
    EXPECT_EQ(T(defines.Get("SOCKET_SOCIAL_PORT")).Get("value"), Value(server().socialPort()));
    EXPECT_EQ(T(defines.Get("SOCKET_SOCIAL_IP")).Get("value"), Value("127.0.0.1"));
    EXPECT_EQ(T(defines.Get("REFRESH_STATUS_SECONDS")).Get("value"), Value(30));
    // Each define goes out as a row with its value and type; an "about" key must not be sent
    // along.
    EXPECT_FALSE(T(defines.Get("REFRESH_STATUS_SECONDS")).Contains("about"));
}

TEST_F(DataLoaderCommandsTest, PicturesAreListedByCategoryWhenThePagesWouldServeThem) {
    const auto data = Download(NewAccount("ann"));
    const core::List& rows = L(data->Get("image_versions"));
    std::set<std::string> listed;
    // Joins category and name back into the path below the pictures folder; a category may span
    // several folders, as entity/icon does. Comparing the whole set also proves that the two other
    // files are left out.
    for (const Value& row : rows) {
        listed.insert(T(row).Get("category").AsText() + "/" + T(row).Get("name").AsText());
        EXPECT_EQ(T(row).Get("version"), Value(1));
    }
    EXPECT_EQ(listed, (std::set<std::string>{"entity/icon/hero_111.png", "league/wood.png"}));
}

TEST_F(DataLoaderCommandsTest, TheStartingStateIsGivenOnceWhoeverMadeTheAccount) {
    const Account ann = NewAccount("ann");
    // Two downloads in a row: the counts below would double if the starting state were given each
    // time.
    Download(ann);
    Download(ann);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM deck_slots WHERE player_id = " + std::to_string(ann.id)),
              8);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM collection WHERE player_id = " + std::to_string(ann.id)),
              8);
    // One copy of each card, five of Brutus.
    EXPECT_EQ(
        Scalar("SELECT SUM(quantity) FROM collection WHERE player_id = " + std::to_string(ann.id)),
        12);

    // An account made without its cards gets them with the rest.
    const auto bare = Store([](server::Storage& s) { return s.players().Create("bob", kNow); });
    // The account was created through the store alone, so its id and token are enough to log in
    // and the missing cards must be filled in on the way to the download.
    const auto data = Download(Account{bare.id, bare.token});
    EXPECT_EQ(L(data->Get("entity_collection")).Count(), 8u);
    EXPECT_EQ(T(T(data->Get("player")).Get("properties")).Get("nickname"), Value("bob"));
}

TEST_F(DataLoaderCommandsTest, TheAccountsOwnStateGoesOut) {
    const Account ann = NewAccount("ann");
    // Settles the starting state first, so the rows added below come on top of it.
    Download(ann);
    Store([&](server::Storage& s) {
        server::ProgressStore progress(s.database());
        server::ChestRecord started;
        // Started 100 s before kNow with a length of 600 s, so it is still running when stored and
        // done once the clock has moved.
        started.chestType = 2;
        started.slot = 2;
        started.openTime = 600;
        started.startTime = kNow - 100;
        progress.GrantChest(ann.id, started, kNow);
        server::ChestRecord waiting;
        // Has neither a slot nor a start time, which must go out as slot 0 and elapsed time 0 and
        // not as time counted from zero.
        waiting.chestType = 1;
        waiting.state = "daily_slot";
        waiting.openTime = 60;
        progress.GrantChest(ann.id, waiting, kNow);
        progress.SetTutorial(ann.id, server::TutorialRecord{2, 7});
        const int32_t team = s.teams().Create({"Lions", "roar", "opened", "FR", 0}, kNow);
        s.teams().AddMember(team, ann.id, 1, kNow);
        s.collection().MarkSeen(ann.id, 111);
        return 0;
    });
    clock().Set(kStart + 1000);  // the started chest is done: it never counts past its length
    const auto data = Download(ann);

    const core::List& chests = L(T(data->Get("chests")).Get("chest_list"));
    ASSERT_EQ(chests.Count(), 3u);  // the starter chest in slot 1 comes first
    EXPECT_EQ(T(chests[0]).Get("slot"), Value(1));
    EXPECT_EQ(T(chests[1]).Get("slot"), Value(2));
    // More than 600 s have passed since the start, yet the elapsed time stops at the chest's
    // length and the remaining time at 0, never below.
    EXPECT_EQ(T(chests[1]).Get("elapsed_time"), Value(600));
    EXPECT_EQ(T(chests[1]).Get("remaining_time"), Value(0));
    EXPECT_EQ(T(chests[1]).Get("start_time"), Value(kNow - 100));
    EXPECT_EQ(T(chests[2]).Get("state"), Value("daily_slot"));
    EXPECT_EQ(T(chests[2]).Get("slot"), Value(0));
    EXPECT_EQ(T(chests[2]).Get("elapsed_time"), Value(0));
    // The daily stack's count is the client's to write: a chest that carried one would show it.
    for (size_t i = 0; i < chests.Count(); ++i) {
        EXPECT_FALSE(T(chests[i]).Contains("counter")) << i;
    }
    EXPECT_EQ(T(data->Get("tutorial")).Get("current_step"), Value(7));
    // The list was empty for a new account; joining the team is what brings this entry and the
    // team in the player's properties.
    EXPECT_EQ(L(data->Get("player_rewards"))[0], Value("FIRST_CLAN"));
    EXPECT_TRUE(T(T(data->Get("player")).Get("properties")).Contains("team"));
    // A card that has been seen loses the key altogether; it is not sent as false.
    EXPECT_FALSE(T(L(data->Get("entity_collection"))[0]).Contains("isNew"));
}

TEST_F(DataLoaderCommandsTest, ADownloadWithoutAnAccountOrWithoutContentIsRefused) {
    // A default Account stands for a caller who has not logged in. The refusal is still a readable
    // table with success and error, like the one for missing content.
    const WireReply anonymous = Call(Account{}, "DataLoader", "getAllData");
    EXPECT_EQ(anonymous.Section("success"), Value(false));
    EXPECT_EQ(anonymous.Section("error"), Value("Unknown device: log in first"));

    // Registering without content replaces the command set up by the fixture, so the next call
    // reaches a server that has nothing to send.
    server::RegisterDataLoaderCommands(server().gateway());
    const WireReply bare = Call(NewAccount("ann"), "DataLoader", "getAllData");
    EXPECT_EQ(bare.Section("success"), Value(false));
    EXPECT_EQ(bare.Section("error"), Value("the server has no game content"));
    EXPECT_FALSE(bare.value.AsTable()->Contains("data"));
}

TEST_F(DataLoaderCommandsTest, CommandsAttachThePushedSections) {
    const Account ann = NewAccount("ann");
    const Account bob = NewAccount("bob");
    Download(ann);
    // The handler captures bob by reference, so it may only be called while this test is running.
    // It pushes one of each section, and the checks below read them from a single reply.
    server().gateway().Register("Test", "push", [&](server::CommandContext& c) {
        server::PushedSections push(c);
        push.Player();
        push.LevelUps(0, 350);  // levels 2 and 3 start at 100 and 300
        push.Rewards({5, 0, 2, 0, "", "well done"});
        push.Notifications({{"chest", 3600, "Your chest is ready", ""}});
        push.CancelNotifications({"old"});
        push.ChestList();
        push.OpenChestReward(Value::Table({{"gold", 30}}));
        push.ProgressQuest(Value::List({Value::Table({{"id", 4}, {"progress", 2}})}));
        push.SuccessQuest(Value::List());
        // To() redirects what follows to another account, so this reward must stay out of ann's
        // reply.
        server::PushedSections(c).To(bob.id).Rewards({0, 10, 0, 0, "Gift", ""});
        return server::Reply::Data();
    });

    const WireReply reply = Call(ann, "Test", "push");
    EXPECT_TRUE(T(reply.Section("player")).Contains("properties"));
    const core::List& levels = L(reply.Section("levelup"));
    ASSERT_EQ(levels.Count(), 2u);
    EXPECT_EQ(T(levels[0]).Get("level"), Value(2));
    // A level carries the experience at which it starts and the next one begins: level 2 starts at
    // 100, and level 3 ends at 600. With 350 the player stays below 600, so only two levels are
    // reported.
    EXPECT_EQ(T(levels[0]).Get("previous_xp"), Value(100));
    EXPECT_EQ(T(levels[1]).Get("level"), Value(3));
    EXPECT_EQ(T(levels[1]).Get("next_xp"), Value(600));
    // Amounts of zero are left out, so the table holds only what was really given.
    EXPECT_TRUE(
        DeepEquals(reply.Section("rewards"),
                   Value::Table({{"score", 5}, {"hardCurrency", 2}, {"msg", "well done"}})));
    EXPECT_TRUE(
        DeepEquals(reply.Section("notifications"),
                   Value::List({Value::Table(
                       {{"key", "chest"}, {"time", 3600}, {"message", "Your chest is ready"}})})));
    EXPECT_EQ(L(reply.Section("notifications_cancel"))[0], Value("old"));
    EXPECT_TRUE(T(reply.Section("chests_datas")).Contains("chest_list"));
    EXPECT_EQ(T(reply.Section("open_chest_reward")).Get("gold"), Value(30));
    EXPECT_EQ(L(reply.Section("progress_quest")).Count(), 1u);
    // An empty list that was pushed on purpose is still sent as a list, unlike a section that was
    // never pushed, which reads as null.
    EXPECT_TRUE(reply.Section("success_quest").IsList());
    EXPECT_TRUE(reply.Section("rewards").AsTable()->Get("title").IsNull()) << "bob's went to bob";

    // Bob's reward waits for his next reply, once.
    const WireReply bobs = Call(bob, "PlayerGateway", "getPasswordExist");
    // The reward comes with a reply to an unrelated command, so waiting sections are attached
    // whatever the player calls next. The second call shows they are removed once delivered.
    EXPECT_EQ(T(bobs.Section("rewards")).Get("title"), Value("Gift"));
    EXPECT_TRUE(Call(bob, "PlayerGateway", "getPasswordExist").Section("rewards").IsNull());
}

TEST_F(DataLoaderCommandsTest, NoLevelGainedPushesNothing) {
    const Account ann = NewAccount("ann");
    server().gateway().Register("Test", "push", [](server::CommandContext& c) {
        // Both 120 and 250 lie between 100 and 300, inside level 2. No threshold is crossed, so
        // the section is absent and not an empty list.
        server::PushedSections(c).LevelUps(120, 250);
        return server::Reply::Data();
    });
    EXPECT_TRUE(Call(ann, "Test", "push").Section("levelup").IsNull());
}

}  // namespace
