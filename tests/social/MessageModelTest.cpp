/*
 * Checks how message proxies are read from their two serialized forms, the socket objects and the
 * web tables. In both, a className field picks the class to create, and in most cases the fields
 * sit in nested parts named after the class that owns them. The helpers build such nested objects,
 * and the tests pass them to the generic readers, cast the result to the expected kind and compare
 * its fields. Broken input is covered too: unknown kinds, absent parts and the exact error texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Clock.h"
#include "social/MessageProxy.h"

namespace {

using platform::SocketArray;
using platform::SocketObject;
using V = core::Value;

// Nests each part under its key. With an empty className the field is left out altogether, which
// suits inner objects that are identified by their key alone.
SocketObject Obj(std::initializer_list<std::pair<std::string, SocketObject>> parts,
                 const std::string& className = "") {
    SocketObject o;
    if (!className.empty()) {
        o.PutUtfString("className", className);
    }
    for (const auto& [key, part] : parts) {
        o.PutSocketObject(key, part);
    }
    return o;
}

// Each giver record has the same id and an amount of 1, so records can only be told apart by
// player_id. That is what lets the test show that totals are kept per player and not per record.
SocketObject Giver(int64_t player, const std::string& nickname) {
    SocketObject fields;
    fields.PutLong("id", 1);
    fields.PutLong("request_entity_id", 9);
    fields.PutLong("player_id", player);
    fields.PutUtfString("player_nickname", nickname);
    fields.PutInt("amount", 1);
    return Obj({{"RequestEntityGiver", fields}});
}

// The request is wrapped twice: "request_entity" names the field and "RequestEntity" inside it
// names the class. The givers keep the order in which they are passed.
SocketObject RequestProxy(const std::vector<SocketObject>& givers) {
    SocketObject request;
    request.PutLong("id", 9);
    request.PutLong("owner_player_id", 3);
    request.PutInt("entity_id", 201);
    request.PutInt("amount_received", 0);
    request.PutInt("amount_expected", 4);
    SocketObject own = Obj({{"request_entity", Obj({{"RequestEntity", request}})}});
    SocketArray list;
    for (const auto& g : givers) {
        list.AddSocketObject(g);
    }
    own.PutSocketArray("givers", list);
    return Obj({{"MessageRequestEntityProxy", own}}, "MessageRequestEntityProxy");
}

// Covers the three ways givers reach a proxy: a socket list, a web list and AddGiver on a proxy
// made by hand. In each, realGivers is keyed by player id and holds that player's total.
TEST(MessageModelTest, RealGiversCountEachSocketRecordOnceAndStartTheWebFormAtItsAmount) {
    auto socket = std::dynamic_pointer_cast<MessageRequestEntityProxy>(
        MessageProxy::UnserializeGenericFromSocketObject(
            RequestProxy({Giver(5, "ann"), Giver(6, "bob"), Giver(5, "ann")})));
    ASSERT_TRUE(socket);
    // Three records make two entries: ann appears twice and reaches 2, bob once and stays at 1.
    ASSERT_EQ(socket->realGivers.size(), 2u);
    EXPECT_EQ(socket->realGivers.at(5).amount, 2);
    EXPECT_EQ(socket->realGivers.at(6).amount, 1);
    EXPECT_EQ(socket->requestEntity->amountExpected, 4);

    // The web form carries its numbers as strings, so "5" has to be converted before it can serve
    // as the key 5.
    const auto webGiver = [](const char* player, const char* amount) {
        return V::Table({{"RequestEntityGiver", V::Table({{"id", "1"},
                                                          {"player_id", player},
                                                          {"player_nickname", "ann"},
                                                          {"amount", amount}})}});
    };
    auto web =
        std::dynamic_pointer_cast<MessageRequestEntityProxy>(MessageProxy::UnserializeGeneric(
            V::Table({{"className", "MessageRequestEntityProxy"},
                      {"MessageRequestEntityProxy",
                       V::Table({{"request_entity",
                                  V::Table({{"RequestEntity", V::Table({{"id", "9"}})}})},
                                 {"givers", V::List({webGiver("5", "3"), webGiver("5", "1")})}})}})
                .AsTable()));
    ASSERT_TRUE(web);
    // The first record starts ann at 3 and the second adds one, which gives 4.
    EXPECT_EQ(web->realGivers.at(5).amount, 4);
    EXPECT_EQ(web->requestEntity->amountReceived, 0);  // absent in the web form: 0

    // A proxy made by hand has no giver list yet. AddGiver has to create the list and update the
    // totals in the same call, or the two would disagree.
    MessageRequestEntityProxy bare;
    bare.AddGiver(RequestEntityGiver::UnserializeFromSocketObject(Giver(7, "cy")));
    ASSERT_TRUE(bare.givers);
    EXPECT_EQ(bare.givers->size(), 1u);
    EXPECT_EQ(bare.realGivers.at(7).amount, 1);
}

TEST(MessageModelTest, ASocketListKeepsAnUnknownKindAsAnEmptyEntry) {
    SocketArray list;
    list.AddSocketObject(Obj({}, "MessageTextProxy"));
    list.AddSocketObject(Obj({}, "MessageNobodyKnows"));
    list.AddSocketObject(Obj({}, "MessageTeamChallengeResultProxy"));
    // The third lacks its part: a read error stops the whole list.
    EXPECT_THROW(MessageProxy::UnserilizeGenericListFromSocketObject(list), std::exception);
    // Here the third entry can be read, so the list survives. The unknown kind becomes a null
    // entry and is not dropped, so the positions still match the incoming list; whoever walks the
    // result must check for null.
    SocketArray ok;
    ok.AddSocketObject(Obj({}, "MessageTextProxy"));
    ok.AddSocketObject(Obj({}, "MessageNobodyKnows"));
    ok.AddSocketObject(Obj({}, "MessageProxy"));
    const auto proxies = MessageProxy::UnserilizeGenericListFromSocketObject(ok);
    ASSERT_EQ(proxies.size(), 3u);
    EXPECT_TRUE(proxies[0]);
    EXPECT_FALSE(proxies[1]);
    EXPECT_TRUE(proxies[2]);
    // Without its "MessageProxy" part a proxy has nothing.
    EXPECT_FALSE(proxies[0]->message);
    EXPECT_FALSE(proxies[0]->signature);
    EXPECT_EQ(proxies[0]->score, 0);
    EXPECT_FALSE(proxies[0]->teamRank);
}

TEST(MessageModelTest, ReadersFailWithTheirClassMessage) {
    SocketObject id;
    id.PutInt("id", 4);
    struct Case {
        const char* className;
        SocketObject object;
        const char* error;
    };
    // The first object lacks both its own part and the persistent one, and the error names the
    // class, so the own part is checked first. The second has its own part and therefore gets as
    // far as the persistent check. The texts are compared letter by letter, spelling included.
    const Case cases[] = {
        {"MessageText", Obj({{"Message", SocketObject()}}, "MessageText"),
         "given object is not a MessageText object"},
        {"MessageText", Obj({{"MessageText", SocketObject()}}, "MessageText"),
         "Serialized object is not a Persistant object"},
        {"MessageTeamRequest", Obj({}, "MessageTeamRequest"),
         "given object is not a MessageTeamRequest object"},
        {"MessageSignaturePlayer",
         Obj({{"MessageSignature", SocketObject()}}, "MessageSignaturePlayer"),
         "given object is not a MessageSignaturePlayer object"},
    };
    for (const Case& c : cases) {
        try {
            // Matches the prefix at position 0 only, and so sends the signature classes to their
            // own reader; "MessageText" and "MessageTeamRequest" go to the message reader.
            if (std::string(c.className).rfind("MessageSignature", 0) == 0) {
                MessageSignature::UnserializeGenericFromSocketObject(c.object);
            } else {
                Message::UnserializeGenericFromSocketObject(c.object);
            }
            // Reached only when the reader did not throw. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.className << " read without error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.className;
        }
    }
}

TEST(MessageModelTest, TypedAccessorsAnswerOnlyTheirKind) {
    SocketObject message;
    message.PutInt("mailbox_recepter_id", 1);
    message.PutInt("date", 100);
    SocketObject request;
    request.PutInt("team_request_id", 12);
    request.PutUtfString("state", "waiting");
    request.PutUtfString("message", "let me in");
    SocketObject id;
    id.PutInt("id", 4);
    // A stored message has one part for each level of its class: the id, the fields common to
    // messages, and the request's own fields.
    const SocketObject persisted = Obj(
        {{"HeritablePersistentObject", id}, {"Message", message}, {"MessageTeamRequest", request}},
        "MessageTeamRequest");
    const SocketObject proxy = Obj({{"MessageProxy", Obj({{"message", persisted}})},
                                    {"MessageTeamRequestProxy", SocketObject()}},
                                   "MessageTeamRequestProxy");
    auto read = std::dynamic_pointer_cast<MessageTeamRequestProxy>(
        MessageProxy::UnserializeGenericFromSocketObject(proxy));
    ASSERT_TRUE(read && read->GetMessageTeamRequest());
    EXPECT_EQ(read->GetMessageTeamRequest()->teamRequestID, 12);
    // The request has no actor yet, and the absent field stays unset instead of becoming an empty
    // name.
    EXPECT_FALSE(read->GetMessageTeamRequest()->actorMemberName);
    EXPECT_FALSE(read->teamRequest);  // the part has no "team_request"
    // The message is a team request, so asking for it as a text gives null and not a wrongly typed
    // object.
    EXPECT_FALSE(read->MessageAs<MessageText>());

    // The scores differ widely and the result is still a draw, because ownerWon is false and
    // nothing marks the opponent as the winner: the flags decide, not the scores.
    SocketObject result;
    result.PutUtfString("owner", "ann");
    result.PutUtfString("opponent", "bob");
    result.PutLong("ownerScore", 5'000'000'000LL);
    result.PutLong("opponentScore", 3);
    result.PutBool("ownerWon", false);
    auto draw = std::dynamic_pointer_cast<MessageTeamChallengeResultProxy>(
        MessageProxy::UnserializeGenericFromSocketObject(
            Obj({{"MessageTeamChallengeResultProxy", result}}, "MessageTeamChallengeResultProxy")));
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->isDraw());
    // The score arrives as 64 bits and is kept in 32, so 5,000,000,000 wraps to 705,032,704.
    EXPECT_EQ(draw->scoreOwner, static_cast<int32_t>(5'000'000'000LL));
}

// A finished challenge in the socket form: the version is read only for a replayable game and
// the date moves by the difference between the server's clock and the device's.
SocketObject FinishedPart(int32_t canReplay, int32_t date, int32_t serverTime) {
    SocketObject part;
    part.PutLong("id", 77);
    part.PutUtfString("type", "challenge_3");
    part.PutLong("pid1", 5);
    part.PutUtfString("p1_nickname", "ann");
    part.PutBool("p1_win", true);
    part.PutLong("pid2", 6);
    part.PutUtfString("p2_nickname", "bob");
    part.PutBool("p2_win", false);
    part.PutUtfString("condition", "victory");
    part.PutInt("can_replay", canReplay);
    // The version is sent in every case, even when the game cannot be replayed, so a 0 after
    // reading shows that the reader skipped it.
    part.PutInt("gameplay_version", 12);
    part.PutInt("date", date);
    part.PutInt("server_time", serverTime);
    return part;
}

// In the first case the server is at 10,030 and the device at 10,000, so the date 10,000 moves
// back by 30 to 9,970. In the second the clocks agree and the date stays as sent.
TEST(MessageModelTest, AFinishedChallengeReadsItsGameRecordFromTheSocketForm) {
    auto clock = std::make_shared<core::ManualClock>(10'000.0);
    core::Clock::SetCurrent(clock);
    struct Case {
        int32_t canReplay;
        int32_t serverTime;
        int32_t version;
        double date;
    };
    // The server's clock 30 s ahead of the device's gives a date 30 s earlier.
    for (const Case& c : {Case{0, 10'030, 0, 9'970.0}, Case{1, 10'000, 12, 10'000.0}}) {
        SCOPED_TRACE(c.canReplay);
        auto read = std::dynamic_pointer_cast<MessageTeamChallengeFinishedProxy>(
            MessageProxy::UnserializeGenericFromSocketObject(
                Obj({{"MessageTeamChallengeFinishedProxy",
                      FinishedPart(c.canReplay, 10'000, c.serverTime)}},
                    "MessageTeamChallengeFinishedProxy")));
        ASSERT_TRUE(read);
        const GameHistory game = read->GetGameHistory();
        EXPECT_EQ(game.gameID, 77);
        EXPECT_EQ(game.gameType, "challenge_3");
        EXPECT_EQ(game.pid1, 5);
        EXPECT_EQ(game.pid2, 6);
        EXPECT_EQ(game.nicknamePlayer1, "ann");
        // The socket form sends the wins as booleans, but the record keeps them as "1" and "0",
        // the same strings that the web form delivers.
        EXPECT_EQ(game.winPlayer1, "1");
        EXPECT_EQ(game.nicknamePlayer2, "bob");
        EXPECT_EQ(game.winPlayer2, "0");
        EXPECT_EQ(game.condition, "victory");
        EXPECT_EQ(game.canReplay, c.canReplay > 0);
        EXPECT_EQ(read->GetGameplayVersion(), c.version);
        EXPECT_DOUBLE_EQ(game.date.ToUnixSeconds(), c.date);
    }
    // A plain TEST has no TearDown, so the global clock is put back by hand for the tests that
    // follow.
    core::Clock::SetCurrent(nullptr);

    // The socket reader does not check the part first: a missing one fails the read.
    EXPECT_ANY_THROW(MessageProxy::UnserializeGenericFromSocketObject(
        Obj({}, "MessageTeamChallengeFinishedProxy")));
}

TEST(MessageModelTest, AFinishedChallengeReadsItsGameRecordFromTheWebFormsTopLevel) {
    // In the web form the game's fields lie at the top level beside className, while the score
    // shared by all proxies still sits in its "MessageProxy" part. A reader that looked for a part
    // named after the class would find nothing here.
    auto table = V::Table({{"className", "MessageTeamChallengeFinishedProxy"},
                           {"MessageProxy", V::Table({{"score", 40}})},
                           {"id", "77"},
                           {"type", "challenge_3"},
                           {"pid1", "5"},
                           {"p1_nickname", "ann"},
                           {"p1_win", "0"},
                           {"p2_nickname", "bob"},
                           {"p2_win", "1"},
                           {"condition", "surrender"},
                           {"can_replay", "0"},
                           {"gameplay_version", "12"}});
    auto read = std::dynamic_pointer_cast<MessageTeamChallengeFinishedProxy>(
        MessageProxy::UnserializeGeneric(table.AsTable()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->score, 40);
    EXPECT_EQ(read->gameHistory.gameID, 77);
    EXPECT_EQ(read->gameHistory.winPlayer1, "0");
    EXPECT_EQ(read->gameHistory.winPlayer2, "1");
    EXPECT_FALSE(read->gameHistory.canReplay);
    EXPECT_EQ(read->GetGameplayVersion(), 12);  // read even without a replay
}

}  // namespace
