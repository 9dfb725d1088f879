/*
 * Turns chat, game and gift records into the nested socket objects the client reads. Persisted
 * opens a stored record, Message adds the part that chat records share, and Proxy wraps the result
 * with the sender's signature, score and rank; the public builders then add the part under their
 * own class name. The functions keep no state, take no lock and read no store, so what they send
 * is exactly what the caller passed in.
 */
#include "server/social/SocialWire.h"

namespace server::socialwire {

namespace {

// Leaves the object open on purpose: the caller still has to add the parts for the class named
// here, since only the base part with the id is filled.
SocketObject Persisted(const char* className, int32_t id) {
    SocketObject o;
    o.PutUtfString("className", className);
    SocketObject heritable;
    heritable.PutInt("id", id);
    o.PutSocketObject("HeritablePersistentObject", heritable);
    return o;
}

// The player's id is used twice, as the id of the persisted record and as "player_id": player 7
// gives 7 in both places.
SocketObject Signature(const Sender& sender) {
    SocketObject s = Persisted("MessageSignaturePlayer", sender.playerId);
    // This level has no fields of its own, but its empty part keeps the chain of class levels
    // complete.
    s.PutSocketObject("MessageSignature", SocketObject());
    SocketObject part;
    part.PutInt("player_id", sender.playerId);
    part.PutUtfString("player_name", sender.name);
    s.PutSocketObject("MessageSignaturePlayer", part);
    return s;
}

// The id is that of the stored chat line, the same number LastMessageSeen later looks up when the
// client reports "message_id". The team's id travels as "mailbox_recepter_id"; the key is part of
// the wire format and must keep this spelling.
SocketObject Message(const char* className, const ChatRecord& line) {
    SocketObject m = Persisted(className, line.id);
    SocketObject part;
    part.PutInt("mailbox_recepter_id", line.teamId);
    part.PutInt("date", line.createdAt);
    m.PutSocketObject("Message", part);
    return m;
}

// Without a message the "message" key is left out entirely, not sent as an empty object.
SocketObject Proxy(const char* className, const std::optional<SocketObject>& message,
                   const Sender& sender) {
    SocketObject proxy;
    proxy.PutUtfString("className", className);
    SocketObject part;
    if (message) {
        part.PutSocketObject("message", *message);
    }
    part.PutSocketObject("signature", Signature(sender));
    part.PutInt("score", sender.score);
    part.PutUtfString("team_rank", sender.teamRank);
    proxy.PutSocketObject("MessageProxy", part);
    return proxy;
}

}  // namespace

SocketObject TextProxy(const ChatRecord& line, const Sender& sender) {
    SocketObject message = Message("MessageText", line);
    SocketObject part;
    part.PutUtfString("text", line.text);
    message.PutSocketObject("MessageText", part);
    SocketObject proxy = Proxy("MessageTextProxy", message, sender);
    // The text sits in the inner message, so the proxy's own level is empty but still present.
    proxy.PutSocketObject("MessageTextProxy", SocketObject());
    return proxy;
}

// The owner's id identifies the offer, as there is no message id: JoinChallenge gets it back as
// "challenge_owner_id". The time is passed in so that a later login shows the moment of creation.
SocketObject ChallengeProxy(const Sender& owner, int32_t time, const std::string& text) {
    SocketObject proxy = Proxy("MessageTeamChallengeProxy", std::nullopt, owner);
    SocketObject part;
    part.PutInt("player_owner_id", owner.playerId);
    part.PutUtfString("player_owner_name", owner.name);
    part.PutInt("time", time);
    part.PutUtfString("text", text);
    proxy.PutSocketObject("MessageTeamChallengeProxy", part);
    return proxy;
}

// The date and "server_time" come from one clock, so the client can work out the age without
// trusting its own: date 1000 and now 1060 mean the game is 60 seconds old.
SocketObject ChallengeFinishedProxy(const ChatRecord& line, const GameRecord& game,
                                    const Sender& sender, int32_t now) {
    // The rules of play have one version so far; replays carry it.
    constexpr int32_t kGameplayVersion = 1;
    SocketObject message = Message("MessageTeamChallengeFinished", line);
    SocketObject own;
    own.PutLong("game_id", game.id);
    message.PutSocketObject("MessageTeamChallengeFinished", own);
    SocketObject proxy = Proxy("MessageTeamChallengeFinishedProxy", message, sender);
    SocketObject part;
    part.PutLong("id", game.id);
    part.PutUtfString("type", game.type);
    part.PutLong("pid1", game.pid1);
    part.PutUtfString("p1_nickname", game.p1Nickname);
    part.PutBool("p1_win", game.p1Win);
    part.PutLong("pid2", game.pid2);
    part.PutUtfString("p2_nickname", game.p2Nickname);
    part.PutBool("p2_win", game.p2Win);
    part.PutUtfString("condition", game.condition);
    // Sent as the integer 1 or 0, unlike the two win flags, which are booleans.
    part.PutInt("can_replay", game.hasReplay ? 1 : 0);
    part.PutInt("gameplay_version", kGameplayVersion);
    part.PutInt("date", game.date);
    part.PutInt("server_time", now);
    proxy.PutSocketObject("MessageTeamChallengeFinishedProxy", part);
    return proxy;
}

// The actor is the member who answered the request. While it is still waiting there is none, and
// the key is left out. The inner "message" is the request's own text, not the chat record that
// Proxy stores under the same key.
SocketObject TeamRequestProxy(const ChatRecord& line, const TeamRequestRecord& request,
                              const Sender& sender, const std::optional<std::string>& actor) {
    SocketObject message = Message("MessageTeamRequest", line);
    SocketObject part;
    part.PutInt("team_request_id", request.id);
    if (actor) {
        part.PutUtfString("actor_member_name", *actor);
    }
    part.PutUtfString("state", request.state);
    part.PutUtfString("message", request.message);
    message.PutSocketObject("MessageTeamRequest", part);
    SocketObject proxy = Proxy("MessageTeamRequestProxy", message, sender);
    SocketObject teamRequest;
    SocketObject fields;
    fields.PutInt("id", request.id);
    fields.PutInt("player_id", request.playerId);
    fields.PutInt("team_id", request.teamId);
    fields.PutInt("date", request.createdAt);
    teamRequest.PutSocketObject("TeamRequest", fields);
    SocketObject own;
    own.PutSocketObject("team_request", teamRequest);
    proxy.PutSocketObject("MessageTeamRequestProxy", own);
    return proxy;
}

// Carries no class name or base part, unlike the chat records. GiveEntity also sends it alone, to
// refresh the amounts of a request already on screen.
SocketObject RequestEntity(const RequestEntityRecord& request) {
    SocketObject fields;
    fields.PutLong("id", request.id);
    fields.PutLong("owner_player_id", request.ownerId);
    fields.PutInt("entity_id", request.entityId);
    fields.PutInt("amount_received", request.received);
    fields.PutInt("amount_expected", request.expected);
    SocketObject o;
    o.PutSocketObject("RequestEntity", fields);
    return o;
}

SocketObject Giver(const GiftRecord& gift) {
    SocketObject fields;
    fields.PutLong("id", gift.id);
    fields.PutLong("request_entity_id", gift.requestId);
    fields.PutLong("player_id", gift.playerId);
    fields.PutUtfString("player_nickname", gift.nickname);
    // One gift record stands for one copy, so a player who gave three copies appears as three
    // givers with amount 1.
    fields.PutInt("amount", 1);
    SocketObject o;
    o.PutSocketObject("RequestEntityGiver", fields);
    return o;
}

// Givers keep the order of the vector. With no gifts the "givers" array is still sent, empty, as
// for a request just created.
SocketObject RequestEntityProxy(const ChatRecord& line, const RequestEntityRecord& request,
                                const std::vector<GiftRecord>& gifts, const Sender& sender) {
    SocketObject message = Message("MessageRequestEntity", line);
    SocketObject part;
    part.PutLong("request_entity_id", request.id);
    message.PutSocketObject("MessageRequestEntity", part);
    SocketObject proxy = Proxy("MessageRequestEntityProxy", message, sender);
    SocketObject own;
    own.PutSocketObject("request_entity", RequestEntity(request));
    platform::SocketArray givers;
    for (const GiftRecord& gift : gifts) {
        givers.AddSocketObject(Giver(gift));
    }
    own.PutSocketArray("givers", givers);
    proxy.PutSocketObject("MessageRequestEntityProxy", own);
    return proxy;
}

// The value is the full count after the change, not the difference, so applying it twice does no
// harm.
SocketObject NewCounter(int32_t playerId, int32_t entityId, int32_t value) {
    SocketObject o;
    o.PutLong("player_id", playerId);
    o.PutInt("entity_id", entityId);
    o.PutInt("value", value);
    return o;
}

}  // namespace server::socialwire
