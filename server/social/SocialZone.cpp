/*
 * Serves a team's chat, its challenges, its join requests and its card gifts over the socket
 * server. A request first passes the wrapper made in Handle, which locks the store, looks up the
 * sender's membership and checks the room; only then does a handler change the store and push the
 * outcome to the player or the team room. Open challenges live only in memory, in challenges_,
 * keyed by their owner. Joining one moves it to ready_, which has its own mutex, and
 * OnChallengeFinished later takes it out and turns the result into a chat line.
 */
#include "server/social/SocialZone.h"

#include <algorithm>

#include "core/Log.h"
#include "server/social/SocialWire.h"
#include "server/storage/ProgressStore.h"

namespace server {

namespace {

constexpr const char* kLog = "social";

// Empty text counts as blank too, because all_of is true for an empty range. Only these four
// characters are skipped, so any other kind of space counts as text.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

platform::SocketArray One(const platform::SocketObject& proxy) {
    platform::SocketArray list;
    list.AddSocketObject(proxy);
    return list;
}

}  // namespace

// A snapshot taken by MemberOf for one request. Changes a handler makes in the store do not show
// in it.
struct SocialZone::Member {
    MemberRecord record;
    int32_t power = 0;
    std::string slug;

    socialwire::Sender Sender() const {
        return {record.playerId, record.nickname, record.playerScore, slug};
    }
};

// social_ is built on the same database as storage_, so one mutex and one transaction cover both.
// The callbacks registered below hold this, so the zone must stay alive and in place for as long
// as the server may call them.
SocialZone::SocialZone(SocketServer& server, Storage& storage, const GameRules& rules,
                       std::function<int32_t()> now)
    : server_(server),
      storage_(storage),
      social_(storage.database()),
      rules_(rules),
      now_(std::move(now)) {
    server_.OnUserLoggedIn([this](const SocketUserInfo& user, const Params&) { OnLogin(user); });
    server_.OnUserRemoved([this](const SocketUserInfo& user) { OnRemoved(user); });
    using std::placeholders::_1, std::placeholders::_2, std::placeholders::_3;
    Handle("CLI_SEND_MESSAGE", std::bind(&SocialZone::SendMessage, this, _1, _2, _3));
    Handle("RQ_LAST_MSG_SEEN", std::bind(&SocialZone::LastMessageSeen, this, _1, _2, _3));
    Handle("CREATE_CHALLENGE", std::bind(&SocialZone::CreateChallenge, this, _1, _2, _3));
    Handle("JOIN_CHALLENGE", std::bind(&SocialZone::JoinChallenge, this, _1, _2, _3));
    Handle("CANCEL_CHALLENGE", std::bind(&SocialZone::CancelChallenge, this, _1, _2, _3));
    // Accepting and rejecting share one method and differ only in the flag passed here.
    Handle("RQ_ACCEPT_TEAM_REQUEST", [this](const Member& m, const Params& p, int32_t room) {
        AnswerTeamRequest(m, p, room, true);
    });
    Handle("RQ_REJECT_TEAM_REQUEST", [this](const Member& m, const Params& p, int32_t room) {
        AnswerTeamRequest(m, p, room, false);
    });
    Handle("RQ_REQUEST_ENTITY_CREATE",
           std::bind(&SocialZone::CreateRequestEntity, this, _1, _2, _3));
    Handle("RQ_REQUEST_ENTITY_GIVE", std::bind(&SocialZone::GiveEntity, this, _1, _2, _3));
}

// The name is the only link between a team and its room: OnLogin creates the room under it, Handle
// checks requests against it, and broadcasts find the room by it. Team 12 has "Team_12".
std::string SocialZone::TeamRoomName(int32_t teamId) {
    return "Team_" + std::to_string(teamId);
}

// Returns a copy made under readyMutex_, so the caller keeps no reference into the map while other
// calls change it. The store's lock is not needed.
std::optional<SocialZone::ReadyChallenge> SocialZone::FindReadyChallenge(
    int32_t challengeId) const {
    std::lock_guard lock(readyMutex_);
    auto it = ready_.find(challengeId);
    if (it == ready_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Takes its two locks one after the other, never together. JoinChallenge takes readyMutex_ while
// the store's lock is already held, so taking the store's lock inside readyMutex_ here could
// deadlock the two.
void SocialZone::OnChallengeFinished(int32_t challengeId, int64_t gameId) {
    ReadyChallenge ready;
    {
        std::lock_guard lock(readyMutex_);
        auto it = ready_.find(challengeId);
        if (it == ready_.end()) {
            core::Log::Warning(
                kLog, "social: the end of an unknown challenge " + std::to_string(challengeId));
            return;
        }
        ready = it->second;
        // Removing the entry under the same lock that found it lets one report through per
        // challenge; a second one for the same id ends in the warning above.
        ready_.erase(it);
    }
    // Filled under the store's lock and sent after it is released. If the team has no room at that
    // moment, the line is still stored and OnLogin delivers it with the recent chat.
    std::optional<platform::SocketObject> proxy;
    int32_t teamId = 0;
    {
        std::lock_guard lock(storage_.database().mutex());
        auto game = storage_.games().Find(gameId);
        // The line goes to the owner's team, or to the opponent's when the owner left it.
        auto sender = MemberOf(ready.ownerId);
        if (!sender) {
            sender = MemberOf(ready.opponentId);
        }
        if (!game || !sender) {
            core::Log::Warning(kLog, "social: challenge " + std::to_string(challengeId) +
                                         " ended without its game or its team");
            return;
        }
        teamId = sender->record.teamId;
        // The game's id is stored as the line's reference, which is how OnLogin finds the game
        // again.
        const int32_t id = social_.AddChat(teamId, sender->record.playerId,
                                           SocialStore::kChatChallengeFinished, "", gameId, now_());
        if (auto line = social_.Chat(id)) {
            proxy = socialwire::ChallengeFinishedProxy(*line, *game, sender->Sender(), now_());
        }
    }
    // Sent with the store's lock let go: the social server's thread takes it in its handlers.
    if (auto room = server_.RoomByName(TeamRoomName(teamId)); room && proxy) {
        MessagesToTeam(room->id, *proxy);
    }
}

// Reads the store, so the caller must already hold its lock. No value means the player is in no
// team. A role id the rules do not know gets the weakest role's power and slug, so a stale id
// cannot grant more rights than a new member has.
std::optional<SocialZone::Member> SocialZone::MemberOf(int32_t playerId) {
    auto record = storage_.teams().MemberOfPlayer(playerId);
    if (!record) {
        return std::nullopt;
    }
    Member m;
    m.record = *record;
    const TeamRole* role = rules_.Role(record->roleId);
    const TeamRole& r = role ? *role : rules_.Weakest();
    m.power = r.power;
    m.slug = r.slug;
    return m;
}

// Every request is taken only from a team member and only in his own team's room: a player who
// left the team meanwhile is told "no-team", a request to another room is dropped.
void SocialZone::Handle(const char* cmd,
                        std::function<void(const Member&, const Params&, int32_t)> handler) {
    // Copied into a string because the lambda keeps it for its log line long after this call has
    // returned.
    const std::string name = cmd;
    server_.RegisterHandler(
        name,
        [this, name, handler](const SocketUserInfo& user, const Params& params,
                              const SocketRoomInfo* room) -> std::optional<Params> {
            // Held for the whole handler, so the membership checked here cannot change in the
            // store before the handler has acted on it. The handlers rely on this and do not lock
            // the store themselves.
            std::lock_guard lock(storage_.database().mutex());
            // Looked up on each request, not remembered from login, so a new role or a lost
            // membership counts from the very next request.
            const auto member = MemberOf(user.id);
            if (!member) {
                Reply(user.id, "no-team", SocketServer::kNoRoom);
                return std::nullopt;
            }
            if (!room || room->name != TeamRoomName(member->record.teamId)) {
                core::Log::Warning(kLog, "social: " + name + " outside the sender's team room");
                return std::nullopt;
            }
            handler(*member, params, room->id);
            // Handlers answer through Reply and ToTeam, so there is no result to hand back here.
            return std::nullopt;
        },
        SocketScope::Room);
}

// A player without a team is told so and enters no room, which also means his later requests
// cannot pass the checks in Handle until he has a team.
void SocialZone::OnLogin(const SocketUserInfo& user) {
    std::lock_guard lock(storage_.database().mutex());
    const auto member = MemberOf(user.id);
    if (!member) {
        Reply(user.id, "no-team", SocketServer::kNoRoom);
        return;
    }
    const int32_t teamId = member->record.teamId;
    const std::string roomName = TeamRoomName(teamId);
    // The first member to log in creates the team's room and later ones find it. The player is
    // placed in it before the history goes out, because that reply names the room.
    auto existing = server_.RoomByName(roomName);
    const int32_t room = existing ? existing->id : server_.CreateRoom({roomName, "teams"});
    server_.PlaceInRoom(user.id, room);

    // The recent chat (one line fewer than the client keeps), then the open challenges.
    platform::SocketArray messages;
    // The lower bound keeps the query at one line or more: a setting of 50 asks for 49 lines, and
    // a setting of 1 would give 0 but is raised to 1.
    const int limit = std::max(1, rules_.social.chatMessages - 1);
    for (const ChatRecord& line : social_.LastChat(teamId, limit)) {
        // A sender who is still in a team is shown with his present name, score and role.
        // Otherwise the name and score stored with the line are used, and the rank is empty.
        auto sender = MemberOf(line.senderId);
        socialwire::Sender s =
            sender ? sender->Sender()
                   : socialwire::Sender{line.senderId, line.senderName, line.senderScore, ""};
        // Lines whose subject is settled or gone are skipped: a request no longer waiting, a card
        // request no longer open, a game not found. They still count towards the limit, so fewer
        // lines may be sent than were read.
        if (line.kind == SocialStore::kChatText) {
            messages.AddSocketObject(socialwire::TextProxy(line, s));
        } else if (line.kind == SocialStore::kChatTeamRequest) {
            if (auto request = social_.TeamRequest(static_cast<int32_t>(line.refId));
                request && request->state == "waiting") {
                messages.AddSocketObject(
                    socialwire::TeamRequestProxy(line, *request, s, std::nullopt));
            }
        } else if (line.kind == SocialStore::kChatChallengeFinished) {
            if (auto game = storage_.games().Find(line.refId)) {
                messages.AddSocketObject(
                    socialwire::ChallengeFinishedProxy(line, *game, s, now_()));
            }
        } else if (line.kind == SocialStore::kChatRequestEntity) {
            if (auto request = social_.Request(static_cast<int32_t>(line.refId));
                request && request->open) {
                messages.AddSocketObject(
                    socialwire::RequestEntityProxy(line, *request, social_.Gifts(request->id), s));
            }
        }
    }
    // Offers are not chat lines, so they come on top of the limit. The map holds the offers of all
    // teams, hence the filter.
    for (const auto& [ownerId, challenge] : challenges_) {
        if (challenge.teamId == teamId) {
            messages.AddSocketObject(socialwire::ChallengeProxy(
                {ownerId, challenge.ownerName, challenge.ownerScore, challenge.ownerRank},
                challenge.time, challenge.text));
        }
    }
    Params params;
    params.PutSocketArray("team_messages", messages);
    Reply(user.id, "TEAM_MSGS_RECEIVE", room, params);
}

// An offer does not outlive its owner's connection. A challenge already joined is in ready_ and is
// not touched.
void SocialZone::OnRemoved(const SocketUserInfo& user) {
    DropChallenge(user.id);
}

// Withdraws a player's open offer and clears it from the team's screens. The result says whether
// there was one, which CancelChallenge turns into its answer. The room comes from the team stored
// in the offer, so the message reaches the place where the offer was shown even if the owner has
// changed teams.
bool SocialZone::DropChallenge(int32_t ownerId) {
    auto it = challenges_.find(ownerId);
    if (it == challenges_.end()) {
        return false;
    }
    // Copied first, because the iterator is no longer valid after the erase.
    const int32_t teamId = it->second.teamId;
    challenges_.erase(it);
    if (auto room = server_.RoomByName(TeamRoomName(teamId))) {
        Params removed;
        removed.PutInt("player_owner_id", ownerId);
        ToTeam(room->id, "RM_CHALLENGE_MESSAGE", removed);
    }
    return true;
}

void SocialZone::Reply(int32_t userId, const std::string& cmd, int32_t room, const Params& params) {
    server_.Send(userId, cmd, params, room);
}

void SocialZone::ToTeam(int32_t room, const std::string& cmd, const Params& params) {
    server_.SendToRoom(room, cmd, params);
}

// Uses the same command and list form as the history sent by OnLogin, with a single entry.
void SocialZone::MessagesToTeam(int32_t room, const platform::SocketObject& proxy) {
    Params params;
    params.PutSocketArray("team_messages", One(proxy));
    ToTeam(room, "TEAM_MSGS_RECEIVE", params);
}

// A player with no record of the card has 0 copies.
int32_t SocialZone::CardCount(int32_t playerId, int32_t entityId) {
    auto card = storage_.collection().Find(playerId, entityId);
    return card ? card->quantity : 0;
}

// Blank text is dropped without an answer. The limit is in bytes, not letters, so an accented
// letter in UTF-8 uses two or more of them.
void SocialZone::SendMessage(const Member& m, const Params& p, int32_t room) {
    const std::string text = p.GetUtfString("message");
    if (Blank(text)) {
        return;
    }
    if (text.size() > kMaxChatBytes) {
        core::Log::Warning(kLog, "social: a chat line longer than the limit was refused");
        return;
    }
    const int32_t id = social_.AddChat(m.record.teamId, m.record.playerId, SocialStore::kChatText,
                                       text, 0, now_());
    // The line is read back so that the message carries its stored id and date.
    if (auto line = social_.Chat(id)) {
        MessagesToTeam(room, socialwire::TextProxy(*line, m.Sender()));
    }
}

// The mark only moves forward: with 40 seen, a report of 35 is ignored, while 45 is stored if that
// line exists and belongs to this team.
void SocialZone::LastMessageSeen(const Member& m, const Params& p, int32_t) {
    const int32_t id = p.GetInt("message_id");
    if (id <= m.record.lastMessageIdSeen) {
        return;
    }
    // Only a line of the member's own team counts.
    auto line = social_.Chat(id);
    if (line && line->teamId == m.record.teamId) {
        social_.SetLastMessageSeen(m.record.playerId, id);
    }
}

// A player can have one open offer at a time. A second offer and a text over the limit get the
// same failure answer, and the first offer stays as it was.
void SocialZone::CreateChallenge(const Member& m, const Params& p, int32_t room) {
    const std::string text = p.GetUtfString("text");
    const int32_t owner = m.record.playerId;
    if (text.size() > kMaxChallengeBytes || challenges_.count(owner) != 0) {
        Reply(owner, "CREATE_CHALLENGE_FAILED", room);
        return;
    }
    // Keeps the owner's name, score and rank as they are now, so members who log in later get the
    // offer as it was made.
    OpenChallenge challenge{m.record.teamId, m.record.nickname, m.record.playerScore, m.slug, text,
                            now_()};
    challenges_[owner] = challenge;
    Reply(owner, "CHALLENGE_CREATED", room);
    MessagesToTeam(room, socialwire::ChallengeProxy(m.Sender(), challenge.time, text));
}

// An offer that is gone, belongs to another team or is the player's own gets the same answer. The
// owner is not looked up again; only the offer is checked.
void SocialZone::JoinChallenge(const Member& m, const Params& p, int32_t room) {
    const int32_t owner = p.GetInt("challenge_owner_id");
    const int32_t opponent = m.record.playerId;
    auto it = challenges_.find(owner);
    if (owner == opponent || it == challenges_.end() || it->second.teamId != m.record.teamId) {
        Reply(opponent, "CHALLENGE_ALREADY_STARTED", room);
        return;
    }
    // One challenge at a time: joining withdraws the opponent's own offer.
    DropChallenge(opponent);
    // Still present at this point, since the check above made sure owner and opponent differ and
    // the call before removed only the opponent's offer. It bypasses DropChallenge, so its removal
    // message is sent at the end of this method.
    challenges_.erase(owner);
    ReadyChallenge ready;
    {
        std::lock_guard lock(readyMutex_);
        // The number is drawn and the entry stored under one lock, and before either player hears
        // the id, so FindReadyChallenge already knows it when the first of them uses it.
        ready = {nextChallengeId_++, owner, opponent};
        ready_[ready.id] = ready;
    }
    Params id;
    id.PutInt("challenge_id", ready.id);
    // Both players get the same two commands in the same order, with the same challenge id.
    for (int32_t player : {owner, opponent}) {
        Reply(player, "PREP_CHALENGE", room);
        Reply(player, "CHALLENGE_READY", room, id);
    }
    Params removed;
    removed.PutInt("player_owner_id", owner);
    ToTeam(room, "RM_CHALLENGE_MESSAGE", removed);
}

// Fails once someone has joined, because the offer has then left challenges_; the ready challenge
// goes on.
void SocialZone::CancelChallenge(const Member& m, const Params&, int32_t room) {
    const bool dropped = DropChallenge(m.record.playerId);
    Reply(m.record.playerId, dropped ? "CANCEL_CHALLENGE_SUCCESS" : "CANCEL_CHALLENGE_FAILED",
          room);
}

// Needs a role that may lead and a request to this same team that is still waiting. Accepting also
// needs a player without a team and a free place: with a maximum of 50, a team of 49 accepts and a
// team of 50 answers FAILED. In that case the request stays waiting and can be answered again
// later.
void SocialZone::AnswerTeamRequest(const Member& m, const Params& p, int32_t room, bool accept) {
    const int32_t requestId = p.GetInt("request_id");
    const std::string answer = accept ? "RP_ACCEPT_TEAM_REQUEST_" : "RP_REJECT_TEAM_REQUEST_";
    auto request = social_.TeamRequest(requestId);
    bool done = false;
    if (request && TeamPowers::MayLead(m.power) && request->teamId == m.record.teamId &&
        request->state == "waiting") {
        // The new membership, the first-team reward and the request's state are committed
        // together, so none of them is stored without the others.
        Transaction tx(storage_.database());
        if (!accept) {
            social_.SetTeamRequestState(requestId, "rejected");
            done = true;
        } else if (!storage_.teams().MemberOfPlayer(request->playerId) &&
                   static_cast<int32_t>(storage_.teams().Members(m.record.teamId).size()) <
                       rules_.teamMaxMembers) {
            storage_.teams().AddMember(m.record.teamId, request->playerId, rules_.Weakest().id,
                                       now_());
            ProgressStore(storage_.database())
                .ObtainFirstTeamReward(storage_.players(), request->playerId, rules_.firstTeamGems,
                                       now_());
            social_.SetTeamRequestState(requestId, "accepted");
            done = true;
        }
        tx.Commit();
    }
    Reply(m.record.playerId, answer + (done ? "SUCCESS" : "FAILED"), room);
    if (!done) {
        return;
    }
    // Read again to send the new state, as the copy above still says "waiting".
    request = social_.TeamRequest(requestId);
    // The team already has this line on screen, so it is updated in place with the name of the
    // member who answered, and no new chat line is written.
    if (auto line = social_.ChatFor(SocialStore::kChatTeamRequest, requestId); line && request) {
        Params update;
        update.PutSocketObject("message_team_request",
                               socialwire::TeamRequestProxy(
                                   *line, *request, {request->playerId, request->playerName, 0, ""},
                                   m.record.nickname));
        ToTeam(room, "UP_TEAM_REQUEST_MESSAGE", update);
    }
}

// Opens a card request if the card's rarity has an amount in the rules, the player already has a
// record of the card, and the waiting time is over. All refusals share one answer.
void SocialZone::CreateRequestEntity(const Member& m, const Params& p, int32_t room) {
    const int32_t entityId = p.GetInt("entity_id");
    const int32_t owner = m.record.playerId;
    const int32_t now = now_();
    const EntityRule* entity = rules_.Entity(entityId);
    // An unknown card and a rarity without an amount both end up as end(), so one test below
    // covers the two.
    auto amount = entity ? rules_.social.amountByRarity.find(entity->rarity)
                         : rules_.social.amountByRarity.end();
    const auto last = social_.LastRequestTime(owner);
    // The minutes are widened to 64 bits before the multiplication so that a large setting cannot
    // overflow. With 240 minutes and a last request at 100000, the next is allowed from 114400. A
    // player who has never asked need not wait.
    const bool waited =
        !last || now - *last >= static_cast<int64_t>(rules_.social.minutesBetweenRequests) * 60;
    if (amount == rules_.social.amountByRarity.end() ||
        !storage_.collection().Find(owner, entityId) || !waited) {
        Reply(owner, "RP_REQUEST_ENTITY_CREATE_FAILED", room);
        return;
    }
    // The request comes first because the chat line refers to its id. The start of the waiting
    // time is in the same transaction, so it is not charged without a request.
    Transaction tx(storage_.database());
    const int32_t requestId =
        social_.CreateRequest(m.record.teamId, owner, entityId, amount->second, now);
    const int32_t lineId = social_.AddChat(m.record.teamId, owner, SocialStore::kChatRequestEntity,
                                           "", requestId, now);
    social_.SetLastRequestTime(owner, now);
    tx.Commit();
    Reply(owner, "RP_REQUEST_ENTITY_CREATE_SUCCESS", room);
    auto line = social_.Chat(lineId);
    auto request = social_.Request(requestId);
    if (line && request) {
        // A new request has no gifts yet, hence the empty list.
        MessagesToTeam(room, socialwire::RequestEntityProxy(*line, *request, {}, m.Sender()));
    }
}

// Moves one copy of a card from the giver to the request's owner, then tells the giver his new
// count and the team the request's new state.
void SocialZone::GiveEntity(const Member& m, const Params& p, int32_t room) {
    const int64_t wireId = p.GetLong("request_entity_id");
    const int32_t giver = m.record.playerId;
    // An id outside the 32-bit range becomes 0 instead of being cut down to some other request's
    // id: 4294967301 would otherwise turn into 5.
    const auto id = wireId > 0 && wireId <= INT32_MAX ? static_cast<int32_t>(wireId) : 0;
    auto request = social_.Request(id);
    bool given = false;
    // The limit is per giver and per request: with 2 allowed, a player's third gift to the same
    // request is refused, while others may still give.
    if (request && request->open && request->teamId == m.record.teamId &&
        request->ownerId != giver &&
        social_.GiftsBy(id, giver) < rules_.social.maxDonationPerRequest) {
        // Taking, granting and recording the copy belong to one transaction, so a card cannot
        // leave one player without reaching the other. If TakeCopy refuses, nothing is granted or
        // recorded.
        Transaction tx(storage_.database());
        if (social_.TakeCopy(giver, request->entityId)) {
            storage_.collection().Grant(request->ownerId, request->entityId, 1);
            social_.AddGift(id, giver, now_());
            given = true;
        }
        tx.Commit();
    }
    const int32_t entityId = request ? request->entityId : 0;
    // Read after the transaction, so it already reflects the copy given. A refusal carries the
    // true count as well, which lets the client correct what it shows.
    const int32_t giverCount = request ? CardCount(giver, entityId) : 0;
    Params answer;
    if (!given) {
        // The refusal names the request under a different key and as a 32-bit number, while
        // success uses "request_entity_id" in 64 bits. The two forms must not be merged.
        answer.PutInt("message_request_entity_id", id);
        answer.PutInt("entity_id", entityId);
        answer.PutInt("new_counter", giverCount);
        Reply(giver, "RP_REQUEST_ENTITY_GIVE_FAILED", room, answer);
        return;
    }
    answer.PutLong("request_entity_id", id);
    answer.PutInt("entity_id", entityId);
    answer.PutInt("new_counter", giverCount);
    Reply(giver, "RP_REQUEST_ENTITY_GIVE_SUCCESS", room, answer);

    // The copy read earlier predates the gift. This one has the new amounts and shows whether the
    // request is still open.
    request = social_.Request(id);
    const auto gifts = social_.Gifts(id);
    // This is the owner's count, since his cards grew; the giver got his own count in the answer
    // above.
    const Params counter =
        socialwire::NewCounter(request->ownerId, entityId, CardCount(request->ownerId, entityId));
    Params update;
    update.PutSocketObject("request_entity", socialwire::RequestEntity(*request));
    // The last entry is taken as the gift just added, so Gifts has to return the newest one last.
    // The list cannot be empty here, because a gift was recorded above.
    update.PutSocketObject("request_entity_giver", socialwire::Giver(gifts.back()));
    update.PutSocketObject("new_counter", counter);
    ToTeam(room, "RP_REQUEST_ENTITY_UPDATE", update);
    // A request closed by this gift is first updated, so the team sees the final gift, and then
    // removed.
    if (!request->open) {
        Params removed;
        removed.PutLong("request_entity_id", id);
        removed.PutSocketObject("new_counter", counter);
        ToTeam(room, "RP_REQUEST_ENTITY_REMOVE", removed);
    }
}

}  // namespace server
