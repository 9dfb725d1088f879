/*
 * Plays team members against the social server over sockets and checks the replies, the messages
 * the rest of the team receives and the rows left in the store. Accounts and teams are made
 * through HTTP commands; a login token then opens the socket session, and the login's first batch
 * of messages tells the player's room, which later commands must name. Sends and waits alternate
 * on one thread, so a test's steps depend on the state that the steps before them left behind. The
 * last test goes on to the match server and follows the result back into the team's chat.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "SocketTestClient.h"
#include "core/Log.h"
#include "server/storage/ProgressStore.h"

namespace {

using platform::SocketObject;
using servertest::Args;
using servertest::ServerFixture;
using sockettest::Params;
using sockettest::SocketTestClient;

constexpr int32_t kCard = 201;  // rarity 1 in these rules: a request asks for 3 copies

// Adds small social limits, players with an open socket, and shortcuts for teams and card counts.
// Team and members are set by TwoMembers or by the test itself; until then the ids are 0.
class SocialZoneTest : public ServerFixture {
protected:
    void Configure(server::ServerOptions& options) override {
        server::GameRules rules = server::GameRules::Defaults();
        rules.SetEntity({kCard, false, {}, 1});
        rules.SetEntity({111, true, {}, 5});
        // The assignment replaces the whole table, so rarity 1 is the only one that can be
        // requested. Entity 111 has rarity 5 and therefore no amount.
        rules.social.amountByRarity = {{1, 3}};
        // With 3 copies asked for and at most 2 from one member, a request needs at least two
        // givers to be completed.
        rules.social.maxDonationPerRequest = 2;
        // Counted on the fixture's manual clock. No test here moves it, so a second request always
        // comes too soon.
        rules.social.minutesBetweenRequests = 60;
        options.rules = rules;
    }

    // A player logged into the social server, in his team's room once he has a team.
    struct Player {
        Account account;
        std::unique_ptr<SocketTestClient> socket;
        // Stays -1 when no history arrives, which is how a test recognises a player without a
        // room.
        int32_t room = -1;
        SocketObject history;  // the first TEAM_MSGS_RECEIVE
    };

    // Logs in with a token fetched over HTTP for this connection, then waits for the history. The
    // wait also fills in the room. A player without a team uses up the full 2 seconds and comes
    // back with room -1 and an empty history.
    Player Connect(const Account& who) {
        Player p;
        p.account = who;
        p.socket = std::make_unique<SocketTestClient>(server().socialPort());
        const core::Value token = Call(who, "PlayerGateway", "getToken").Section("token");
        p.socket->Enter(token.AsText(), Params({{"target_zone", "KarvendoRT_Social"}}));
        if (auto history = p.socket->WaitResponse("TEAM_MSGS_RECEIVE", 2.0, &p.room)) {
            p.history = *history;
        }
        return p;
    }

    // An "opened" team can be joined directly with joinOpenedTeam; the "invitation" type used
    // below takes join requests instead. The new team's id lies one level down, in the part of the
    // answer that holds its persistent fields.
    int32_t CreateTeam(const Account& who, const std::string& type = "opened") {
        auto data = Ok(who, "TeamGateway", "createTeam",
                       Args({{"team_name", "Wolves"},
                             {"team_description", "We bite"},
                             {"team_type", type},
                             {"team_minimum_score_requirment", 0},
                             {"team_location", "FR"}}));
        return data->Get("team")
            .AsTable()
            ->Get("HeritablePersistentObject")
            .AsTable()
            ->Get("id")
            .AsInt32();
    }

    // Leader alice and member bob in one team.
    void TwoMembers() {
        // Alice creates the team and so leads it; bob joins afterwards as a plain member. Call
        // this before Connect, because a player learns his room at login.
        alice_ = NewAccount("alice");
        bob_ = NewAccount("bob");
        team_ = CreateTeam(alice_);
        Ok(bob_, "TeamGateway", "joinOpenedTeam", Args({{"team_id", team_}}));
    }

    // SUM over no rows is NULL, which COALESCE turns into 0. A card never held and a card given
    // away completely therefore both count as 0, and Scalar's -1 for a missing row cannot occur.
    int64_t Count(int32_t player, int32_t entity) {
        return Scalar("SELECT COALESCE(SUM(quantity), 0) FROM collection WHERE player_id = " +
                      std::to_string(player) + " AND entity_id = " + std::to_string(entity));
    }

    static SocketObject Proxy(const SocketObject& messages, size_t index) {
        return messages.GetSocketArray("team_messages").GetSocketObject(index);
    }

    Account alice_, bob_;
    int32_t team_ = 0;
};

TEST_F(SocialZoneTest, APlayerWithoutATeamIsToldSoAndPlacedNowhere) {
    Player loner = Connect(NewAccount("loner"));
    EXPECT_EQ(loner.room, -1);
    // "no-team" was sent before the waiting ran out; it is the first response.
    SocketTestClient again(server().socialPort());
    // The first login spent its time waiting for a history that never comes. A second login with
    // its own token looks for the refusal directly.
    const core::Value token = Call(loner.account, "PlayerGateway", "getToken").Section("token");
    again.Enter(token.AsText(), Params({{"target_zone", "KarvendoRT_Social"}}));
    EXPECT_TRUE(again.WaitResponse("no-team"));
}

// Two good lines and two bad ones go in. Both members must see the good ones in the order sent,
// the store must hold just those, and a later login must bring them back.
TEST_F(SocialZoneTest, ChatLinesReachTheWholeTeamInOrderAndComeBackAtTheNextLogin) {
    TwoMembers();
    Player alice = Connect(alice_);
    Player bob = Connect(bob_);
    // The room goes into every later message, so there is no point in going on without it.
    ASSERT_NE(alice.room, -1);
    EXPECT_EQ(alice.room, bob.room);

    // The second line carries markup, which must be neither stripped nor escaped on its way.
    for (const char* text : {"hello", "<b>bold</b> stays as typed"}) {
        SocketObject p;
        p.PutUtfString("message", text);
        p.PutBool("db", true);
        alice.socket->Extension("CLI_SEND_MESSAGE", p, alice.room);
    }
    // Opened before the send, because the server logs from its own threads and could be quicker
    // than the next line here.
    core::LogCapture refusals;  // the long line is refused with a warning
    SocketObject tooLong;
    tooLong.PutUtfString("message", std::string(501, 'x'));
    bob.socket->Extension("CLI_SEND_MESSAGE", tooLong, bob.room);
    SocketObject blank;
    // Three spaces are not an empty string, so a test for length zero alone would let this line
    // through.
    blank.PutUtfString("message", "   ");
    bob.socket->Extension("CLI_SEND_MESSAGE", blank, bob.room);

    // The sender gets his own lines back like the rest of the team. Each line comes in a batch of
    // its own, hence two waits and index 0 both times.
    for (Player* p : {&alice, &bob}) {
        std::vector<std::string> seen;
        for (int i = 0; i < 2; ++i) {
            auto got = p->socket->WaitResponse("TEAM_MSGS_RECEIVE");
            ASSERT_TRUE(got);
            const SocketObject proxy = Proxy(*got, 0);
            EXPECT_EQ(proxy.GetUtfString("className"), "MessageTextProxy");
            const SocketObject part = proxy.GetSocketObject("MessageProxy");
            EXPECT_EQ(part.GetSocketObject("signature")
                          .GetSocketObject("MessageSignaturePlayer")
                          .GetInt("player_id"),
                      alice_.id);
            seen.push_back(part.GetSocketObject("message")
                               .GetSocketObject("MessageText")
                               .GetUtfString("text"));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"hello", "<b>bold</b> stays as typed"}));
    }
    // Asked only after both good lines were taken in, since a line still under way would count as
    // noise.
    EXPECT_TRUE(bob.socket->Quiet());  // neither the long nor the blank line went out
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM team_chat"), 2);

    // The last line seen only rises, and only to a line of the member's own team.
    const int32_t last = static_cast<int32_t>(Scalar("SELECT MAX(id) FROM team_chat"));
    // With a last id of 2 this reports 2, 1 and 102. The first raises the mark, the second would
    // lower it and the third belongs to no line, so 2 must remain.
    for (int32_t id : {last, last - 1, last + 100}) {
        SocketObject p;
        p.PutInt("message_id", id);
        bob.socket->Extension("RQ_LAST_MSG_SEEN", p, bob.room);
    }
    // The test awaits no answer to these reports. Sync makes sure the server has worked through
    // them before the table is read.
    ASSERT_TRUE(bob.socket->Sync());
    EXPECT_EQ(Scalar("SELECT last_message_id_seen FROM team_members WHERE player_id = " +
                     std::to_string(bob_.id)),
              last);

    // Closing the old socket first makes the next login a return after an absence, not a second
    // connection beside a live one.
    bob.socket.reset();
    Player later = Connect(bob_);
    EXPECT_EQ(later.history.GetSocketArray("team_messages").Size(), 2u);
}

// Leads one challenge through its states: nothing to cancel, offered, offered twice, taken up by
// its owner, taken up by bob, started. Each refusal depends on the state reached before it, so the
// steps cannot be reordered freely.
TEST_F(SocialZoneTest, AChallengeGoesFromOfferToReadyForBothPlayers) {
    TwoMembers();
    Player alice = Connect(alice_);
    Player bob = Connect(bob_);
    SocketObject text;
    text.PutUtfString("text", "Can you beat me?");

    // Bob has made no offer, so there is nothing to cancel.
    bob.socket->Extension("CANCEL_CHALLENGE", {}, bob.room);
    EXPECT_TRUE(bob.socket->WaitResponse("CANCEL_CHALLENGE_FAILED"));

    alice.socket->Extension("CREATE_CHALLENGE", text, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("CHALLENGE_CREATED"));
    auto offer = bob.socket->WaitResponse("TEAM_MSGS_RECEIVE");
    ASSERT_TRUE(offer);
    // The offer names its owner, and JOIN_CHALLENGE picks the challenge by that owner. The
    // challenge's own id first appears in CHALLENGE_READY.
    const SocketObject part = Proxy(*offer, 0).GetSocketObject("MessageTeamChallengeProxy");
    EXPECT_EQ(part.GetInt("player_owner_id"), alice_.id);
    EXPECT_EQ(part.GetUtfString("text"), "Can you beat me?");
    // The first offer is still open, and a player can have only one.
    alice.socket->Extension("CREATE_CHALLENGE", text, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("CREATE_CHALLENGE_FAILED"));

    // A player cannot take up his own offer.
    SocketObject owner;
    owner.PutInt("challenge_owner_id", alice_.id);
    alice.socket->Extension("JOIN_CHALLENGE", owner, alice.room);
    // The same answer is used for a challenge that has really started, so its name does not tell
    // the reason.
    EXPECT_TRUE(alice.socket->WaitResponse("CHALLENGE_ALREADY_STARTED"));

    bob.socket->Extension("JOIN_CHALLENGE", owner, bob.room);
    int32_t ids[2] = {0, 0};
    int i = 0;
    // Owner and opponent get the same three messages. Each ends up with an id in the array,
    // alice's first, and the two must agree, because both take that id to the match.
    for (Player* p : {&alice, &bob}) {
        EXPECT_TRUE(p->socket->WaitResponse("PREP_CHALENGE"));
        auto ready = p->socket->WaitResponse("CHALLENGE_READY");
        ASSERT_TRUE(ready);
        ids[i++] = ready->GetInt("challenge_id");
        auto removed = p->socket->WaitResponse("RM_CHALLENGE_MESSAGE");
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->GetInt("player_owner_id"), alice_.id);
    }
    EXPECT_EQ(ids[0], ids[1]);
    // Looks into the zone itself to see that the roles are kept: the one who offered is the owner,
    // the one who joined the opponent.
    const auto ready = server().socialZone().FindReadyChallenge(ids[0]);
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->ownerId, alice_.id);
    EXPECT_EQ(ready->opponentId, bob_.id);

    // Started: a second join is refused.
    bob.socket->Extension("JOIN_CHALLENGE", owner, bob.room);
    EXPECT_TRUE(bob.socket->WaitResponse("CHALLENGE_ALREADY_STARTED"));
}

// Alice asks for 3 copies, bob gives 2 and carol 1. Around these gifts come the refusals: no
// amount for the rarity, card not held, asked too soon, own request, giver's limit reached,
// request complete.
TEST_F(SocialZoneTest, CardRequestsMoveCopiesWithinTheirLimits) {
    TwoMembers();
    const Account carol = NewAccount("carol");
    Ok(carol, "TeamGateway", "joinOpenedTeam", Args({{"team_id", team_}}));
    Store([&](server::Storage& s) {
        s.collection().Grant(alice_.id, kCard, 1);
        s.collection().Grant(bob_.id, kCard, 5);
        s.collection().Grant(carol.id, kCard, 1);
        // Alice holds this one, so its refusal below must come from the rarity and not from a
        // missing card.
        s.collection().Grant(alice_.id, 111, 1);
        return 0;
    });
    Player alice = Connect(alice_);
    Player bob = Connect(bob_);
    Player carolP = Connect(carol);

    // A hero's rarity is not listed: refused; a card alice does not hold: refused.
    for (int32_t entity : {111, 202}) {
        SocketObject p;
        p.PutInt("entity_id", entity);
        alice.socket->Extension("RQ_REQUEST_ENTITY_CREATE", p, alice.room);
        EXPECT_TRUE(alice.socket->WaitResponse("RP_REQUEST_ENTITY_CREATE_FAILED"));
    }
    // Comes straight after two refusals at the same clock time: a refused request must not start
    // the 60-minute wait.
    SocketObject create;
    create.PutInt("entity_id", kCard);
    alice.socket->Extension("RQ_REQUEST_ENTITY_CREATE", create, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("RP_REQUEST_ENTITY_CREATE_SUCCESS"));
    auto posted = bob.socket->WaitResponse("TEAM_MSGS_RECEIVE");
    ASSERT_TRUE(posted);
    const SocketObject request = Proxy(*posted, 0)
                                     .GetSocketObject("MessageRequestEntityProxy")
                                     .GetSocketObject("request_entity")
                                     .GetSocketObject("RequestEntity");
    const int64_t requestId = request.GetLong("id");
    // The amount that the rules above set for rarity 1.
    EXPECT_EQ(request.GetInt("amount_expected"), 3);
    // Too soon for a second request.
    alice.socket->Extension("RQ_REQUEST_ENTITY_CREATE", create, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("RP_REQUEST_ENTITY_CREATE_FAILED"));

    SocketObject give;
    give.PutLong("request_entity_id", requestId);
    // The owner cannot give to his own request.
    alice.socket->Extension("RQ_REQUEST_ENTITY_GIVE", give, alice.room);
    auto own = alice.socket->WaitResponse("RP_REQUEST_ENTITY_GIVE_FAILED");
    ASSERT_TRUE(own);
    // The answer uses another key than the command and carries the id as an int, where the command
    // sent a long.
    EXPECT_EQ(own->GetInt("message_request_entity_id"), requestId);

    // Bob gives two copies, then reaches the per-member limit.
    for (int gift = 1; gift <= 3; ++gift) {
        bob.socket->Extension("RQ_REQUEST_ENTITY_GIVE", give, bob.room);
        if (gift <= 2) {
            auto ok = bob.socket->WaitResponse("RP_REQUEST_ENTITY_GIVE_SUCCESS");
            ASSERT_TRUE(ok);
            EXPECT_EQ(ok->GetInt("new_counter"), 5 - gift);
            // Alice is told after every gift, with the request's progress and her own new count:
            // copies reach her one by one, not when the request is complete.
            auto update = alice.socket->WaitResponse("RP_REQUEST_ENTITY_UPDATE");
            ASSERT_TRUE(update);
            EXPECT_EQ(update->GetSocketObject("request_entity")
                          .GetSocketObject("RequestEntity")
                          .GetInt("amount_received"),
                      gift);
            const SocketObject counter = update->GetSocketObject("new_counter");
            EXPECT_EQ(counter.GetLong("player_id"), alice_.id);
            EXPECT_EQ(counter.GetInt("value"), 1 + gift);
        } else {
            EXPECT_TRUE(bob.socket->WaitResponse("RP_REQUEST_ENTITY_GIVE_FAILED"));
        }
    }
    // Carol's single copy is the third of 3. It may be given although she is left with none, and
    // it completes the request, so the owner is told to remove it.
    carolP.socket->Extension("RQ_REQUEST_ENTITY_GIVE", give, carolP.room);
    EXPECT_TRUE(carolP.socket->WaitResponse("RP_REQUEST_ENTITY_GIVE_SUCCESS"));
    auto removed = alice.socket->WaitResponse("RP_REQUEST_ENTITY_REMOVE");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetLong("request_entity_id"), requestId);
    // Complete: no more gifts.
    bob.socket->Extension("RQ_REQUEST_ENTITY_GIVE", give, bob.room);
    EXPECT_TRUE(bob.socket->WaitResponse("RP_REQUEST_ENTITY_GIVE_FAILED"));

    // Before the gifts the three held 1 + 5 + 1 copies, now 4 + 3 + 0. The sum stays 7: copies
    // change hands and none are made or lost.
    EXPECT_EQ(Count(alice_.id, kCard), 4);
    EXPECT_EQ(Count(bob_.id, kCard), 3);
    EXPECT_EQ(Count(carol.id, kCard), 0);
    // One row for each gift, not for each giver: two from bob and one from carol.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM request_entity_givers"), 3);
}

// The team takes members only by request. Dave asks first and bob second, so in alice's history
// index 0 is dave's request and index 1 is bob's; swapping the two calls would swap the roles
// below.
TEST_F(SocialZoneTest, OnlyOfficersAnswerJoinRequestsAndAnAcceptedPlayerJoins) {
    alice_ = NewAccount("alice");
    bob_ = NewAccount("bob");
    const Account dave = NewAccount("dave");
    team_ = CreateTeam(alice_, "invitation");
    Ok(dave, "TeamGateway", "sendRequestToTeam",
       Args({{"team_id", team_}, {"message", "let me in"}}));
    // Bob joins through an accepted request of his own first, as a plain member.
    Ok(bob_, "TeamGateway", "sendRequestToTeam", Args({{"team_id", team_}, {"message", "me"}}));
    // Alice logs in after both requests were made, so they reach her as part of the history and
    // not as live messages.
    Player alice = Connect(alice_);
    ASSERT_EQ(alice.history.GetSocketArray("team_messages").Size(), 2u);
    // Reads from the history saved at alice's login. Later answers do not change that copy, so the
    // indexes hold for the whole test.
    const auto requestIdOf = [&](size_t i) {
        return Proxy(alice.history, i)
            .GetSocketObject("MessageTeamRequestProxy")
            .GetSocketObject("team_request")
            .GetSocketObject("TeamRequest")
            .GetInt("id");
    };
    SocketObject bobs;
    bobs.PutInt("request_id", requestIdOf(1));
    alice.socket->Extension("RQ_ACCEPT_TEAM_REQUEST", bobs, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("RP_ACCEPT_TEAM_REQUEST_SUCCESS"));
    // Besides the reply to her command, alice gets the request's message again with its new state
    // and the name of the member who decided.
    auto update = alice.socket->WaitResponse("UP_TEAM_REQUEST_MESSAGE");
    ASSERT_TRUE(update);
    const SocketObject message = update->GetSocketObject("message_team_request")
                                     .GetSocketObject("MessageProxy")
                                     .GetSocketObject("message")
                                     .GetSocketObject("MessageTeamRequest");
    EXPECT_EQ(message.GetUtfString("state"), "accepted");
    EXPECT_EQ(message.GetUtfString("actor_member_name"), "alice");

    // Bob connects only once he is accepted, because the login decides whether he gets a room.
    Player bob = Connect(bob_);
    ASSERT_NE(bob.room, -1);
    SocketObject daves;
    daves.PutInt("request_id", requestIdOf(0));
    // Both commands go out before either answer is awaited; each has a failure reply with its own
    // name, so they cannot be confused.
    for (const char* cmd : {"RQ_ACCEPT_TEAM_REQUEST", "RQ_REJECT_TEAM_REQUEST"}) {
        bob.socket->Extension(cmd, daves, bob.room);
    }
    EXPECT_TRUE(bob.socket->WaitResponse("RP_ACCEPT_TEAM_REQUEST_FAILED"));
    EXPECT_TRUE(bob.socket->WaitResponse("RP_REJECT_TEAM_REQUEST_FAILED"));
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM team_members WHERE player_id = " + std::to_string(dave.id)),
        0);
    // That alice can still reject the request shows that bob's refused attempts left it open.
    alice.socket->Extension("RQ_REJECT_TEAM_REQUEST", daves, alice.room);
    EXPECT_TRUE(alice.socket->WaitResponse("RP_REJECT_TEAM_REQUEST_SUCCESS"));
}

// Bob leaves over HTTP while his socket stays open and still names the old room. The server has to
// look up his membership for each line and cannot go by the room given at login; the line must not
// be stored either.
TEST_F(SocialZoneTest, AMemberWhoLeftIsToldHeHasNoTeam) {
    TwoMembers();
    Player bob = Connect(bob_);
    Ok(bob_, "TeamGateway", "leaveTeam", Args({{"team_id", team_}}));
    SocketObject p;
    p.PutUtfString("message", "still here?");
    bob.socket->Extension("CLI_SEND_MESSAGE", p, bob.room);
    EXPECT_TRUE(bob.socket->WaitResponse("no-team"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM team_chat"), 0);
}

// Follows a challenge across both servers: agreed in the social zone, played on the match server
// under the same id, and reported back to the team as a chat message.
TEST_F(SocialZoneTest, AChallengePlayedThroughTheMatchServerPostsItsResultToTheTeam) {
    TwoMembers();
    Player alice = Connect(alice_);
    Player bob = Connect(bob_);
    SocketObject text;
    text.PutUtfString("text", "Can you beat me?");
    alice.socket->Extension("CREATE_CHALLENGE", text, alice.room);
    ASSERT_TRUE(alice.socket->WaitResponse("CHALLENGE_CREATED"));
    SocketObject owner;
    owner.PutInt("challenge_owner_id", alice_.id);
    bob.socket->Extension("JOIN_CHALLENGE", owner, bob.room);
    auto ready = bob.socket->WaitResponse("CHALLENGE_READY");
    ASSERT_TRUE(ready);
    const int32_t challenge = ready->GetInt("challenge_id");

    // Both log into the match server with the challenge's id (each with a team of four in the
    // deck, without which a search is refused) and play it to its end.
    Store([&](server::Storage& s) {
        server::ProgressStore progress(s.database());
        for (const Account* who : {&alice_, &bob_}) {
            for (int32_t slot = 1; slot <= 4; ++slot) {
                progress.SetDeckSlot(who->id, {true, slot, 100 + slot, 0});
            }
        }
        return 0;
    });
    // One player's connection to the match server. The room is unknown until response "5" arrives.
    struct MatchSide {
        std::unique_ptr<SocketTestClient> socket;
        int32_t room = -1;
    };
    const auto enter = [&](const Account& who) {
        MatchSide side;
        side.socket = std::make_unique<SocketTestClient>(server().matchPort());
        SocketObject login;
        login.PutInt("challenge_id", challenge);
        side.socket->Enter(Call(who, "PlayerGateway", "getToken").Section("token").AsText(), login);
        return side;
    };
    MatchSide first = enter(alice_);
    MatchSide second = enter(bob_);
    // Each stage is done for both sides before the next one starts. The test has a single thread,
    // so waiting for one side while the other still owes its part could run out of time.
    for (MatchSide* side : {&first, &second}) {
        ASSERT_TRUE(side->socket->WaitResponse("5", 2.0, &side->room));
        // The numbers are command names, and the two directions use them separately: "5" and "10"
        // are both awaited from the server and sent to it in this test.
        side->socket->Extension("10", {}, side->room);
        side->socket->Extension("6", {}, side->room);
    }
    for (MatchSide* side : {&first, &second}) {
        ASSERT_TRUE(side->socket->WaitResponse("7"));
        side->socket->Extension("4", {}, side->room);
    }
    ASSERT_TRUE(first.socket->WaitResponse("9"));
    SocketObject end;
    // Sent by bob, so the win is his own: the posted result must show the second player as the
    // winner.
    end.PutBool("winner", true);
    end.PutBool("opponentLeave", false);
    second.socket->Extension("5", end, second.room);
    ASSERT_TRUE(first.socket->WaitResponse("10"));

    // The result reaches both members (after the offer's own batch).
    std::vector<SocketObject> seen;
    // Looks through at most three batches for each member and stops at the result. If one never
    // gets it, the list stays short and the size check below fails.
    for (Player* p : {&alice, &bob}) {
        for (int batches = 0; batches < 3; ++batches) {
            auto batch = p->socket->WaitResponse("TEAM_MSGS_RECEIVE", 3.0);
            ASSERT_TRUE(batch);
            const SocketObject proxy = Proxy(*batch, 0);
            if (proxy.GetUtfString("className") == "MessageTeamChallengeFinishedProxy") {
                seen.push_back(proxy.GetSocketObject("MessageTeamChallengeFinishedProxy"));
                break;
            }
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const SocketObject& part : seen) {
        // The owner of the challenge is player 1, the one who joined is player 2, whoever won.
        EXPECT_EQ(part.GetLong("pid1"), alice_.id);
        EXPECT_EQ(part.GetLong("pid2"), bob_.id);
        EXPECT_EQ(part.GetUtfString("p1_nickname"), "alice");
        EXPECT_EQ(part.GetUtfString("p2_nickname"), "bob");
        EXPECT_FALSE(part.GetBool("p1_win"));
        EXPECT_TRUE(part.GetBool("p2_win"));
        EXPECT_EQ(part.GetInt("can_replay"), 1);
        // A challenge with id 7 would give "challenge_7".
        EXPECT_EQ(part.GetUtfString("type"), "challenge_" + std::to_string(challenge));
    }
    // The challenge is done; the result stays in the team's chat for the next login.
    EXPECT_FALSE(server().socialZone().FindReadyChallenge(challenge));
    Player again = Connect(bob_);
    const auto lines = again.history.GetSocketArray("team_messages");
    // The index of the last line is Size() - 1, which needs at least one line.
    ASSERT_GE(lines.Size(), 1u);
    EXPECT_EQ(lines.GetSocketObject(lines.Size() - 1).GetUtfString("className"),
              "MessageTeamChallengeFinishedProxy");
}

}  // namespace
