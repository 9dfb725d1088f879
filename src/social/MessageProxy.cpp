/*
 * Turns server data into message proxies, from web tables or from socket objects. Both generic
 * readers take the class name out of the data, let Build make the matching empty proxy and then
 * call its virtual reader. An overriding reader also runs MessageProxy's own, for the message,
 * signature, score and team rank, and adds the fields of its kind. Some kinds override just one of
 * the two readers; through the other they get the common fields alone.
 */
#include "social/MessageProxy.h"

#include <stdexcept>

#include "app/util/HashtableExtensions.h"
#include "core/Clock.h"
#include "data/PersistedRead.h"
#include "net/ReplyRead.h"

using platform::SocketObject;

namespace {

// Matches the exact class name and makes an empty proxy of that kind, or null for an unknown name.
// A new kind needs its line here, or the web reader throws on it and the socket reader gives null.
std::shared_ptr<MessageProxy> Build(const std::string& name) {
    if (name == "MessageProxy")
        return std::make_shared<MessageProxy>();
    if (name == "MessageTextProxy")
        return std::make_shared<MessageTextProxy>();
    if (name == "MessageSimpleTextProxy")
        return std::make_shared<MessageSimpleTextProxy>();
    if (name == "MessageTeamInvitationProxy")
        return std::make_shared<MessageTeamInvitationProxy>();
    if (name == "MessageTeamRequestProxy")
        return std::make_shared<MessageTeamRequestProxy>();
    if (name == "MessageTeamChallengeProxy")
        return std::make_shared<MessageTeamChallengeProxy>();
    if (name == "MessageTeamChallengeResultProxy")
        return std::make_shared<MessageTeamChallengeResultProxy>();
    if (name == "MessageRequestEntityProxy")
        return std::make_shared<MessageRequestEntityProxy>();
    if (name == "MessageTeamChallengeFinishedProxy")
        return std::make_shared<MessageTeamChallengeFinishedProxy>();
    return nullptr;
}

// The part of a proxy kind's own fields; socket readers of these kinds do not check it first.
SocketObject OwnPart(const SocketObject& object, const char* name) {
    return object.GetSocketObject(name);
}

}  // namespace

core::TablePtr MessageProxy::Serialize() {
    throw std::logic_error("not implemented");
}

void MessageProxy::Unserialize(const core::TablePtr& table) {
    // The table must not be null here: UnserializeGeneric checks that before its call, and the
    // overrides pass the same table on.
    const core::TablePtr part = reply::TableOrNull(table->Get("MessageProxy"));
    if (!part) {
        return;
    }
    if (const core::TablePtr m = reply::TableOrNull(part->Get("message"))) {
        message = Message::UnserializeGeneric(m);
    }
    if (const core::TablePtr s = reply::TableOrNull(part->Get("signature"))) {
        signature = MessageSignature::UnserializeGeneric(s);
    }
    // An absent score or team_rank leaves the field as it was, so in a fresh proxy 0 and nullopt
    // stand for "not sent".
    if (part->Find("score")) {
        score = reply::Int32(*part, "score");
    }
    if (part->Find("team_rank")) {
        teamRank = reply::Text(*part, "team_rank");
    }
}

void MessageProxy::UnserializeFromSocketObject(const SocketObject& object) {
    if (!persistedread::HasObject(object, "MessageProxy")) {
        return;
    }
    const SocketObject part = object.GetSocketObject("MessageProxy");
    if (persistedread::HasObject(part, "message")) {
        message = Message::UnserializeGenericFromSocketObject(part.GetSocketObject("message"));
    }
    if (persistedread::HasObject(part, "signature")) {
        signature =
            MessageSignature::UnserializeGenericFromSocketObject(part.GetSocketObject("signature"));
    }
    if (part.ContainsKey("score")) {
        score = part.GetInt("score");
    }
    if (part.ContainsKey("team_rank")) {
        teamRank = part.GetUtfString("team_rank");
    }
}

int32_t MessageProxy::SenderPlayerID() const {
    // The cast gives null for a missing signature as well as for one that is not a player's, so
    // both end as 0.
    auto player = std::dynamic_pointer_cast<MessageSignaturePlayer>(signature);
    return player ? player->playerID : 0;
}

std::shared_ptr<MessageProxy> MessageProxy::UnserializeGeneric(const core::TablePtr& table) {
    // Must come before the class name is read, which dereferences the table.
    if (!table) {
        throw std::invalid_argument(persistedread::NotA("MessageProxy"));
    }
    const std::string name = persistedread::ClassName(*table);
    auto proxy = Build(name);
    if (!proxy) {
        throw std::invalid_argument("unknown message proxy class \"" + name + "\"");
    }
    // The call is virtual, so the kind Build chose decides which fields are read beyond the common
    // ones.
    proxy->Unserialize(table);
    return proxy;
}

std::shared_ptr<MessageProxy> MessageProxy::UnserializeGenericFromSocketObject(
    const SocketObject& object) {
    auto proxy = Build(persistedread::ClassName(object));
    // No exception for an unknown kind, so a single such message does not cost the rest of a
    // socket list.
    if (proxy) {
        proxy->UnserializeFromSocketObject(object);
    }
    return proxy;
}

std::optional<std::vector<std::shared_ptr<MessageProxy>>> MessageProxy::UnserializeGenericList(
    const core::Value& list) {
    if (list.IsNull()) {
        return std::nullopt;
    }
    if (!list.IsList()) {
        throw std::invalid_argument("a message list is not a list");
    }
    std::vector<std::shared_ptr<MessageProxy>> proxies;
    for (const core::Value& entry : *list.AsList()) {
        // An entry of an unknown class, or a null table, throws out of the loop, and the proxies
        // read so far are lost with it: the caller gets the whole list or none of it.
        proxies.push_back(UnserializeGeneric(reply::TableOrNull(entry)));
    }
    return proxies;
}

std::vector<std::shared_ptr<MessageProxy>> MessageProxy::UnserilizeGenericListFromSocketObject(
    const platform::SocketArray& array) {
    std::vector<std::shared_ptr<MessageProxy>> proxies;
    proxies.reserve(array.Size());
    for (size_t i = 0; i < array.Size(); ++i) {
        // A null is kept in its place, so proxies[i] belongs to element i and users of the list
        // must test each entry.
        proxies.push_back(UnserializeGenericFromSocketObject(array.GetSocketObject(i)));
    }
    return proxies;
}

// This kind takes its own fields from the socket form alone; a web table would fill just the
// common ones.
void MessageSimpleTextProxy::UnserializeFromSocketObject(const SocketObject& object) {
    MessageProxy::UnserializeFromSocketObject(object);
    const SocketObject part = OwnPart(object, "MessageSimpleTextProxy");
    owner = part.GetUtfString("owner");
    text = part.GetUtfString("text");
    time = part.GetInt("time");
}

void MessageTeamInvitationProxy::Unserialize(const core::TablePtr& table) {
    MessageProxy::Unserialize(table);
    const core::TablePtr part = reply::TableOrNull(table->Get("MessageTeamInvitationProxy"));
    if (!part) {
        return;
    }
    const core::Value* invitation = part->Find("team_invitation");
    // Three cases: without the key the invitation is cleared, a table replaces it with a new one,
    // and a value of another type leaves it as it was.
    if (!invitation) {
        teamInvitation = nullptr;
    } else if (invitation->IsTable()) {
        teamInvitation = std::make_shared<TeamInvitation>();
        teamInvitation->Unserialize(invitation->AsTable());
    }
}

// The web form supplies the common fields only. The result of the lookup for the kind's own part
// is not kept, and teamRequest stays as it was.
void MessageTeamRequestProxy::Unserialize(const core::TablePtr& table) {
    MessageProxy::Unserialize(table);
    reply::Part(*table, "MessageTeamRequestProxy", persistedread::NotA("MessageTeamRequestProxy"));
}

void MessageTeamRequestProxy::UnserializeFromSocketObject(const SocketObject& object) {
    // Cleared first, so a proxy read again without a team_request does not keep the request of the
    // earlier read.
    teamRequest = nullptr;
    // Fetched ahead of the common fields, so if this lookup throws, they are still untouched.
    const SocketObject part = persistedread::Part(object, "MessageTeamRequestProxy",
                                                  persistedread::NotA("MessageTeamRequestProxy"));
    MessageProxy::UnserializeFromSocketObject(object);
    if (persistedread::HasObject(part, "team_request")) {
        teamRequest = std::make_shared<TeamRequest>();
        teamRequest->UnserializeFromSocketObject(part.GetSocketObject("team_request"));
    }
}

void MessageTeamChallengeProxy::UnserializeFromSocketObject(const SocketObject& object) {
    MessageProxy::UnserializeFromSocketObject(object);
    const SocketObject part = OwnPart(object, "MessageTeamChallengeProxy");
    ownerPlayerID = part.GetInt("player_owner_id");
    ownerPlayerName = part.GetUtfString("player_owner_name");
    time = part.GetInt("time");
    text = part.GetUtfString("text");
    // The flag is local state and not part of the message, so each read starts it over as unseen.
    hasBeenSeenByPlayer = false;
}

void MessageTeamChallengeResultProxy::UnserializeFromSocketObject(const SocketObject& object) {
    MessageProxy::UnserializeFromSocketObject(object);
    const SocketObject part = OwnPart(object, "MessageTeamChallengeResultProxy");
    owner = part.GetUtfString("owner");
    opponent = part.GetUtfString("opponent");
    // Scores travel as 64-bit and are kept in 32 bits, as the rows show them.
    scoreOwner = static_cast<int32_t>(part.GetLong("ownerScore"));
    scoreOpponent = static_cast<int32_t>(part.GetLong("opponentScore"));
    ownerWon = part.GetBool("ownerWon");
    // The key may be missing and then counts as false; the left operand keeps GetBool from being
    // asked for it. With ownerWon false and no opponentWon key, isDraw() answers true.
    opponentWon = part.ContainsKey("opponentWon") && part.GetBool("opponentWon");
}

void MessageTeamChallengeFinishedProxy::Unserialize(const core::TablePtr& table) {
    MessageProxy::Unserialize(table);
    const core::Table& t = *table;
    // Starts from an empty record, since pid2 is set only when sent and would otherwise keep the
    // value of an earlier read.
    gameHistory = GameHistory();
    gameHistory.gameID = reply::Int64(t, "id");
    gameHistory.gameType = reply::Text(t, "type");
    gameHistory.pid1 = reply::Int64(t, "pid1");
    gameHistory.nicknamePlayer1 = reply::Text(t, "p1_nickname");
    gameHistory.winPlayer1 = reply::Text(t, "p1_win");
    if (t.Find("pid2")) {
        gameHistory.pid2 = reply::Int64(t, "pid2");
    }
    gameHistory.nicknamePlayer2 = reply::Text(t, "p2_nickname");
    gameHistory.winPlayer2 = reply::Text(t, "p2_win");
    gameHistory.condition = reply::Text(t, "condition");
    // Any positive number allows the replay; 0 and negative numbers do not.
    gameHistory.canReplay = reply::Int32(t, "can_replay") > 0;
    gameplayVersion = reply::Int32(t, "gameplay_version");
}

void MessageTeamChallengeFinishedProxy::UnserializeFromSocketObject(const SocketObject& object) {
    MessageProxy::UnserializeFromSocketObject(object);
    const SocketObject part = OwnPart(object, "MessageTeamChallengeFinishedProxy");
    gameHistory = GameHistory();
    gameHistory.gameID = part.GetLong("id");
    gameHistory.gameType = part.GetUtfString("type");
    gameHistory.pid1 = part.GetLong("pid1");
    gameHistory.nicknamePlayer1 = part.GetUtfString("p1_nickname");
    // The record keeps the outcome as text, which the web form delivers directly; the socket's
    // bool is turned into "1" or "0" to fit the same field.
    gameHistory.winPlayer1 = part.GetBool("p1_win") ? "1" : "0";
    // The second player's id travels beside his nickname when the server sends it.
    if (part.ContainsKey("pid2")) {
        gameHistory.pid2 = part.GetLong("pid2");
    }
    gameHistory.nicknamePlayer2 = part.GetUtfString("p2_nickname");
    gameHistory.winPlayer2 = part.GetBool("p2_win") ? "1" : "0";
    gameHistory.condition = part.GetUtfString("condition");
    const int32_t canReplay = part.GetInt("can_replay");
    gameHistory.canReplay = canReplay > 0;
    // The version is read only for a game that can be replayed and is 0 otherwise, while the web
    // reader reads it in both cases.
    gameplayVersion = canReplay > 0 ? part.GetInt("gameplay_version") : 0;
    const double date = static_cast<double>(part.GetInt("date"));
    const double serverTime = static_cast<double>(part.GetInt("server_time"));
    const double now = core::Clock::Current().Now();
    // Shifts the server's time by the difference between the two clocks, which keeps the message's
    // age right on a device whose clock is off. With date 1000, server_time 1060 and a device
    // clock at 5000, the shift is 3940 and the date becomes 4940: still 60 seconds ago.
    gameHistory.date = core::Date::FromUnixSeconds(date + (now - serverTime));
}

void MessageRequestEntityProxy::Unserialize(const core::TablePtr& table) {
    MessageProxy::Unserialize(table);
    givers.reset();
    const core::Table& part = reply::AsTable(reply::Required(*table, "MessageRequestEntityProxy"),
                                             "MessageRequestEntityProxy");
    requestEntity = RequestEntity::UnserializeFromPHP(
        reply::AsTable(reply::Required(part, "request_entity"), "request_entity"));
    const core::Value* list = part.Find("givers");
    // Without a list, givers stays null; an empty list gives an empty vector instead, so the two
    // can be told apart.
    if (!list || !list->IsList()) {
        return;
    }
    givers.emplace();
    for (const core::Value& entry : *list->AsList()) {
        givers->push_back(RequestEntityGiver::UnserializeFromPHP(reply::AsTable(entry, "giver")));
    }
    // The web form carries each giver's total in his first record.
    for (const auto& giver : *givers) {
        auto [it, fresh] = realGivers.try_emplace(
            giver->playerID,
            RequestEntityGiverUI{giver->playerID, giver->playerNickname, giver->amount});
        if (!fresh) {
            it->second.amount += 1;
        }
    }
}

void MessageRequestEntityProxy::UnserializeFromSocketObject(const SocketObject& object) {
    MessageProxy::UnserializeFromSocketObject(object);
    givers.reset();
    const SocketObject part = OwnPart(object, "MessageRequestEntityProxy");
    requestEntity =
        RequestEntity::UnserializeFromSocketObject(part.GetSocketObject("request_entity"));
    // A missing key leaves givers null, as in the web form.
    if (!part.ContainsKey("givers")) {
        return;
    }
    const platform::SocketArray list = part.GetSocketArray("givers");
    givers.emplace();
    for (size_t i = 0; i < list.Size(); ++i) {
        givers->push_back(RequestEntityGiver::UnserializeFromSocketObject(list.GetSocketObject(i)));
    }
    // The socket form has one record per copy.
    for (const auto& giver : *givers) {
        // try_emplace inserts a player's first record with amount 1 and leaves an existing entry
        // alone, so each later record only adds 1. Three records of one player give one entry with
        // amount 3, under the nickname of the first.
        auto [it, fresh] = realGivers.try_emplace(
            giver->playerID, RequestEntityGiverUI{giver->playerID, giver->playerNickname, 1});
        if (!fresh) {
            it->second.amount += 1;
        }
    }
}

// Adds one gift to a proxy already on show, keeping the list of records and the totals per player
// in step. The gift counts as one copy whatever its own amount says, as in the socket form. The
// giver must not be null, since his id and nickname are read here.
void MessageRequestEntityProxy::AddGiver(const std::shared_ptr<RequestEntityGiver>& newGiver) {
    // The list is null until givers are first read or added, so it has to be created before the
    // push.
    if (!givers) {
        givers.emplace();
    }
    givers->push_back(newGiver);
    auto [it, fresh] = realGivers.try_emplace(
        newGiver->playerID, RequestEntityGiverUI{newGiver->playerID, newGiver->playerNickname, 1});
    if (!fresh) {
        it->second.amount += 1;
    }
}
