/*
 * Checks that a recorded match survives being packed, unpacked and fed back, and that a watching
 * session can be built from it. The container tests take one small sample replay through gzip and
 * Base64, through the merging of its two message streams into one order, and through refusals of
 * damaged bytes. The session tests pass the same encoded sample to GameReplay::Create and then
 * look at the watch mode, the reuse of inflated bytes and the game id. The last test goes through
 * the card store, a singleton that it empties itself, so it depends on that order of clearing.
 */
#include "match/sync/record/ReplayContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/replays/GameReplay.h"
#include "match/replays/LocalReplayRecorder.h"
#include "support/EngineFixture.h"

namespace {

using platform::SocketObject;
using PLAYER_ID = GameConstants::PLAYER_ID;

// The feed changes sides after a message whose param is "0"; "3" leaves the side as it is. The tag
// passes through feeding untouched, so it tells which message came out where.
SocketObject Turn(const std::string& param, const std::string& tag) {
    SocketObject o;
    o.PutUtfString("turn_param", param);
    o.PutUtfString("tag", tag);
    o.PutInt("msgID", 99);  // the sender's own number: replaced when fed
    return o;
}
// Has neither turn_param nor msgID, so the feed must pass it on without changing sides and give it
// a number where it had none.
SocketObject Move(const std::string& tag) {
    SocketObject o;
    o.PutSocketArray("zipped", platform::SocketArray());
    o.PutUtfString("tag", tag);
    return o;
}

// The streams are uneven on purpose: side 1 has a second stretch, "a4", after its switch, while
// side 2 ends on its own. The first player id does not fit in 32 bits. Each call returns a new
// container, so a test may alter its copy freely.
ReplayContainer SampleReplay() {
    ReplayContainer c;
    c.playersHeroes.PutUtfString("marker", "rosters");
    c.startGold = 10;
    c.firstPlayer = 1;
    c.hasPlayer1Info = c.hasPlayer2Info = true;
    c.player1Info = {5000000000LL, "Ann", 1200};
    c.player2Info = {7, "Bob", 900};
    c.replayPlayer1 = {Turn("3", "a1"), Move("a2"), Turn("0", "a3"), Turn("3", "a4")};
    c.replayPlayer2 = {Turn("3", "b1"), Move("b2"), Turn("0", "b3")};
    return c;
}

// Also checks the numbering: each message must carry its own index in the feed, counted from 0
// across both sides. A wrong number is reported without stopping, so the order is still compared.
std::vector<std::string> Tags(const std::vector<SocketObject>& feed) {
    std::vector<std::string> tags;
    for (size_t i = 0; i < feed.size(); ++i) {
        EXPECT_EQ(feed[i].GetInt("msgID"), static_cast<int32_t>(i));
        tags.push_back(feed[i].GetUtfString("tag"));
    }
    return tags;
}

TEST(ReplayContainerTest, RoundTripsThroughGzipAndBase64) {
    const ReplayContainer c = SampleReplay();
    const std::vector<uint8_t> bytes = c.Encode();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x1f);  // gzip
    EXPECT_EQ(bytes[1], 0x8b);
    const std::vector<uint8_t> decoded = core::DecodeBase64(core::EncodeBase64(bytes));
    std::string error;
    const auto back = ReplayContainer::Decode(decoded, error);
    ASSERT_TRUE(back.has_value()) << error;
    // Equality is judged on the written form; the lines after it read the decoded fields
    // themselves. An id cut to 32 bits would come back as 705032704.
    EXPECT_EQ(back->ToSocketObject(), c.ToSocketObject());
    EXPECT_EQ(back->player1Info.playerDbId, 5000000000LL);
    EXPECT_EQ(back->player2Info.nickname, "Bob");
}

TEST(ReplayContainerTest, FeedsTheFirstPlayerFirstRenumberedAndSwitchesOnEachSwitchOfTurn) {
    ReplayContainer c = SampleReplay();
    // Side 1 runs up to its "0" in a3, side 2 up to its "0" in b3, then side 1 goes on with a4,
    // giving numbers 0 to 6.
    EXPECT_EQ(Tags(c.FeedOrder()),
              (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2", "b3", "a4"}));
    // Side 2 first: its stream opens the feed at 0. After side 1's switch "a3" side 2 has
    // nothing left, so feeding ends there and "a4" never comes.
    c.firstPlayer = 2;
    EXPECT_EQ(Tags(c.FeedOrder()), (std::vector<std::string>{"b1", "b2", "b3", "a1", "a2", "a3"}));
    // firstPlayer is still 2, so the feed opens on an empty stream and ends at once, although side
    // 1 still holds four messages.
    c.replayPlayer2.clear();
    EXPECT_TRUE(c.FeedOrder().empty());
}

TEST(ReplayContainerTest, RefusesBytesThatAreNotAContainer) {
    std::string error;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<uint8_t> good = SampleReplay().Encode();
    // Each broken object starts from a full sample with one change, so a refusal can only come
    // from that change.
    SocketObject noStreams = SampleReplay().ToSocketObject();
    noStreams.Remove("replay_player_2");
    SocketObject badSide = SampleReplay().ToSocketObject();
    badSide.PutInt("first_player", 3);
    SocketObject badEntry = SampleReplay().ToSocketObject();
    platform::SocketArray entries;
    entries.AddInt(4);
    badEntry.PutSocketArray("replay_player_1", entries);
    // The last four cases are properly deflated, so they get past the unzipping and must be
    // refused by the reading of the object or its fields.
    const Case cases[] = {
        {"not gzip", {1, 2, 3, 4}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"not a typed object", ReplayContainer::Deflate(std::vector<uint8_t>{0xff, 0xff, 0xff})},
        {"no stream", ReplayContainer::Deflate(noStreams.ToBinary())},
        {"first player 3", ReplayContainer::Deflate(badSide.ToBinary())},
        {"an entry not a message", ReplayContainer::Deflate(badEntry.ToBinary())},
    };
    for (const Case& c : cases) {
        // Without this, the text left by the previous case would satisfy the check that a refusal
        // gives a reason.
        error.clear();
        EXPECT_FALSE(ReplayContainer::Decode(c.bytes, error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(ReplayContainerTest, InflatingStopsAtTheCap) {
    const std::vector<uint8_t> zeros(1u << 20, 0);
    const std::vector<uint8_t> packed = ReplayContainer::Deflate(zeros);
    ASSERT_LT(packed.size(), 10000u);
    // The cap is inclusive: 1048576 bytes fit a cap of 1048576, while a cap one lower yields
    // nothing at all rather than a shortened result.
    EXPECT_FALSE(ReplayContainer::Inflate(packed, (1u << 20) - 1).has_value());
    const auto whole = ReplayContainer::Inflate(packed, 1u << 20);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, zeros);
}

class GameReplayTest : public testsupport::EngineFixture {};

TEST_F(GameReplayTest, TheWatchModeDecidesWhichSideIsWatchedAndWhoseTurnIsShown) {
    std::string error;
    const std::vector<uint8_t> bytes = SampleReplay().Encode();
    auto replay = GameReplay::Create(GameHistory{}, bytes, true, error);
    ASSERT_NE(replay, nullptr) << error;
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::REPLAY);
    EXPECT_EQ(GameReplay::instance(), replay.get());
    struct Case {
        bool both;
        PLAYER_ID target;
        bool watches1, watches2, turn1, turn2;
    };
    // One session goes through the rows in order, so the second row also shows that choosing a
    // player undoes watching both.
    const Case cases[] = {
        {true, PLAYER_ID::PLAYER_2, true, true, true, true},
        {false, PLAYER_ID::PLAYER_1, true, false, true, false},
        {false, PLAYER_ID::PLAYER_2, false, true, false, true},
    };
    for (const Case& c : cases) {
        if (c.both) {
            replay->SetReplayAll();
        } else {
            replay->SetReplayPlayer(c.target);
        }
        EXPECT_EQ(replay->IsWatchingPlayer(PLAYER_ID::PLAYER_1), c.watches1);
        EXPECT_EQ(replay->IsWatchingPlayer(PLAYER_ID::PLAYER_2), c.watches2);
        EXPECT_EQ(replay->IsPlayerTurn(PLAYER_ID::PLAYER_1), c.turn1);
        EXPECT_EQ(replay->IsPlayerTurn(PLAYER_ID::PLAYER_2), c.turn2);
    }
    EXPECT_EQ(replay->GetMode(), GameReplay::ReplayMode::OnePlayer);
    EXPECT_EQ(replay->getTargetPlayerID(), PLAYER_ID::PLAYER_2);
}

TEST_F(GameReplayTest, WatchingAgainReusesTheInflatedBytesAndBadBytesMakeNoSession) {
    std::string error;
    auto first = GameReplay::Create(GameHistory{}, SampleReplay().Encode(), true, error);
    ASSERT_NE(first, nullptr);
    // getReplayBytes gives the bytes already inflated, hence the false here where freshly encoded
    // bytes take true.
    auto again = GameReplay::Create(first->gameHistory, first->getReplayBytes(), false, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->firstPlayer, 1);
    EXPECT_EQ(again->startGold, 10);
    EXPECT_EQ(again->player1Info.nickname, "Ann");
    EXPECT_EQ(again->getReplayBytes(), first->getReplayBytes());

    // Opens with gzip's two marker bytes but is too short for a gzip header, so looking at the
    // marker alone would not refuse it.
    const std::vector<uint8_t> garbage{0x1f, 0x8b, 0, 0};
    EXPECT_EQ(GameReplay::Create(GameHistory{}, garbage, true, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(GameReplayTest, KeepsA64BitGameIdAndOnlyOnSuccess) {
    std::string error;
    auto replay = GameReplay::Create(GameHistory{}, SampleReplay().Encode(), true, error);
    ASSERT_NE(replay, nullptr);
    // A failed reply may still carry an id; it must not be kept, and gameID stays at -1.
    replay->OnPlay(core::Value::Table({{"success", false}, {"gameID", 5}}));
    EXPECT_EQ(replay->gameID, -1);
    replay->OnPlay(core::Value::Table({{"success", true}, {"gameID", int64_t{6000000000}}}));
    EXPECT_EQ(replay->gameID, 6000000000LL);
}

// A one-device match's decks are its own cards: the container carries each whole, and the card
// store takes such an entry as written (no catalogue), while a bare id the catalogue lacks is
// left out.
TEST_F(GameReplayTest, TheOneDeviceDecksTravelWholeInTheRostersAndFillTheCardStore) {
    ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    cards.Clear();
    ItemInfo_Manager::ItemInfo life;
    life.id = 3;
    life.tier = 1;
    life.client_id = 18;
    life.cost = 3;
    life.rarity = 1;
    life.imageName = "life";
    life.tierJsonExtras = R"({"args":[["life",2]]})";
    cards.player2ItemsInfo.emplace(0, life);
    // The recorder has recorded nothing here: the decks in its rosters come from the card store as
    // it stands.
    const ReplayContainer container = LocalReplayRecorder().Container();
    const platform::SocketArray deck =
        container.playersHeroes.GetSocketObject("player2").GetSocketArray("items");
    ASSERT_EQ(deck.Size(), 1u);
    EXPECT_EQ(deck.GetSocketObject(0).GetInt("client_id"), 18);
    EXPECT_EQ(deck.GetSocketObject(0).GetUtfString("tier_extras"), life.tierJsonExtras);
    EXPECT_EQ(container.playersHeroes.GetSocketObject("player1").GetSocketArray("items").Size(),
              0u);

    // Emptied again so that the card found below can only have come from Fill.
    cards.Clear();
    const core::Value whole = core::Value::Table({{"id", 3},
                                                  {"tier", 1},
                                                  {"client_id", 18},
                                                  {"cost", 3},
                                                  {"rarity", 1},
                                                  {"image", "life"},
                                                  {"tier_extras", life.tierJsonExtras}});
    // Only an id and a tier, with nothing to build a card from unless the catalogue knows the id;
    // it is skipped without costing the whole entry beside it.
    const core::Value unknown = core::Value::Table({{"id", 987654}, {"tier", 1}});
    cards.Fill(core::Value::Table(
        {{"player2", core::Value::Table({{"items", core::Value::List({whole, unknown})}})}}));
    ASSERT_EQ(cards.player2ItemsInfo.size(), 1u);
    const ItemInfo_Manager::ItemInfo* got = cards.GetItemByClientId(PLAYER_ID::PLAYER_2, 18);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->id, 3);
    EXPECT_EQ(got->cost, 3);
    EXPECT_EQ(got->imageName, "life");
    EXPECT_EQ(got->tierJsonExtras, life.tierJsonExtras);
    EXPECT_TRUE(cards.player1ItemsInfo.empty());
    cards.Clear();
}

}  // namespace
