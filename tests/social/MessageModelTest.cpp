#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "social/MessageProxy.h"

namespace {

using platform::SocketArray;
using platform::SocketObject;
using V = core::Value;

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

SocketObject Giver(int64_t player, const std::string& nickname) {
    SocketObject fields;
    fields.PutLong("id", 1);
    fields.PutLong("request_entity_id", 9);
    fields.PutLong("player_id", player);
    fields.PutUtfString("player_nickname", nickname);
    fields.PutInt("amount", 1);
    return Obj({{"RequestEntityGiver", fields}});
}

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

TEST(MessageModelTest, RealGiversCountEachSocketRecordOnceAndStartTheWebFormAtItsAmount) {
    auto socket = std::dynamic_pointer_cast<MessageRequestEntityProxy>(
        MessageProxy::UnserializeGenericFromSocketObject(
            RequestProxy({Giver(5, "ann"), Giver(6, "bob"), Giver(5, "ann")})));
    ASSERT_TRUE(socket);
    ASSERT_EQ(socket->realGivers.size(), 2u);
    EXPECT_EQ(socket->realGivers.at(5).amount, 2);
    EXPECT_EQ(socket->realGivers.at(6).amount, 1);
    EXPECT_EQ(socket->requestEntity->amountExpected, 4);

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
    EXPECT_EQ(web->realGivers.at(5).amount, 4);
    EXPECT_EQ(web->requestEntity->amountReceived, 0);  // absent in the web form: 0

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
            if (std::string(c.className).rfind("MessageSignature", 0) == 0) {
                MessageSignature::UnserializeGenericFromSocketObject(c.object);
            } else {
                Message::UnserializeGenericFromSocketObject(c.object);
            }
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
    EXPECT_FALSE(read->GetMessageTeamRequest()->actorMemberName);
    EXPECT_FALSE(read->teamRequest);  // the part has no "team_request"
    EXPECT_FALSE(read->MessageAs<MessageText>());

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
    EXPECT_EQ(draw->scoreOwner, static_cast<int32_t>(5'000'000'000LL));
}

}  // namespace
