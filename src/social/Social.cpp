/*
 * Turns the lobby's social requests into named socket commands with a small parameter object, and
 * passes the server's commands to registered listeners. Incoming commands enter at HandleCmd:
 * SocialKarvRT tries its card commands first and hands the rest to Social, which lets the
 * connection base see them before matching the name itself. Overrides of connection events run the
 * base first, then update the set of room members or notify. Card counts are written to the
 * player's collection before card listeners hear of them.
 */
#include "social/Social.h"

#include <algorithm>
#include <stdexcept>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "ui/popups/PopupAlert.h"

using platform::SocketObject;

namespace {

constexpr const char* kLog = "social";

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Drops the first match only, so a listener added twice needs two removals. One that is not
// registered is ignored.
template <class L>
void Remove(std::vector<L*>& list, L* listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) {
        list.erase(it);
    }
}

// Calls op on every listener of a copy of the list, so that a listener may remove itself.
template <class L, class Op>
void Notify(const std::vector<L*>& list, Op op) {
    // A listener added during the pass first hears the next event. One removed during it is still
    // called if its turn has not come, so it must stay alive until the pass ends.
    const std::vector<L*> copy = list;
    for (L* listener : copy) {
        op(*listener);
    }
}

}  // namespace

Social::Social(std::string hostname, int portTCP, int portWS, std::string token)
    : serverHostname(std::move(hostname)), serverPortTCP(portTCP), serverPortWS(portWS) {
    debugName = "Social";
    // The socket client's own trace only in debug builds: it names the login parameters.
    debugMode = kDebugBuild;
    // The first login goes to this zone; SpecificLoginParams names the second one in
    // "target_zone".
    zoneNameBase = LOBBY_ZONE;
    userToken = std::move(token);
}

void Social::ConnectToSocketServer() {
    Connect(serverHostname, serverPortTCP, serverPortWS);
}

void Social::DisconnectSocketServer() {
    Disconnect();
}

SocketObject Social::SpecificLoginParams(SocketObject loginParams) {
    loginParams = SocketConnectionBase::SpecificLoginParams(std::move(loginParams));
    loginParams.PutUtfString("target_zone", SOCIAL_ZONE);
    // An explicit appVersion wins over the manager's number. With neither at hand, version 0 is
    // sent.
    int32_t version = 0;
    if (appVersion) {
        version = *appVersion;
    } else if (auto manager = GameManager::instance()) {
        version = manager->GetAppVersion();
    }
    loginParams.PutInt("version", version);
    return loginParams;
}

void Social::OnLoginSuccess(const std::string& zone, const platform::SocketEvent& event) {
    // The base runs first, so listeners are told after it has done its own part of the login.
    SocketConnectionBase::OnLoginSuccess(zone, event);
    Notify(listeners, [&](SocialListener& l) { l.OnLoginSuccess(zone, event); });
}

void Social::OnLoginFail(const std::optional<std::string>& zone, const std::string& reason,
                         const platform::SocketEvent& event) {
    SocketConnectionBase::OnLoginFail(zone, reason, event);
    Notify(listeners, [&](SocialListener& l) { l.OnLoginFailed(zone, reason, event); });
}

void Social::OnJoinRoom(const platform::SocketEvent& event) {
    SocketConnectionBase::OnJoinRoom(event);
    // The room starts with the player; the server tells who else is there next.
    roomMembers_.clear();
    if (const platform::SocketClient* client = GetSocketClient()) {
        roomMembers_.insert(client->MySelf().id);
    }
}

void Social::OnUserEnterRoom(const platform::SocketEvent& event) {
    SocketConnectionBase::OnUserEnterRoom(event);
    // An event may name another room; only those of the current one change the set.
    const platform::SocketRoomPtr room = GetCurrentRoom();
    if (room && event.room && event.room->id == room->id) {
        // A set counts a repeated enter event once: after the player's own join (1), entries of
        // users 7, 9 and 9 again give 3.
        roomMembers_.insert(event.user.id);
    }
}

void Social::OnUserExitRoom(const platform::SocketEvent& event) {
    SocketConnectionBase::OnUserExitRoom(event);
    // The room is read after the base has handled the exit. If the base no longer reports one, the
    // set is left alone, and GetTeamMembersCount answers 0 through its own room check.
    const platform::SocketRoomPtr room = GetCurrentRoom();
    if (!room || !event.room || event.room->id != room->id) {
        return;
    }
    const platform::SocketClient* client = GetSocketClient();
    if (client && event.user.id == client->MySelf().id) {
        roomMembers_.clear();  // the player left the room
    } else {
        // Erasing an id that was never added does nothing, so an exit without a matching enter is
        // harmless to the count.
        roomMembers_.erase(event.user.id);
    }
}

void Social::OnConnectionLost(const platform::SocketEvent* event) {
    SocketConnectionBase::OnConnectionLost(event);
    Notify(listeners, [&](SocialListener& l) { l.OnConnectionLost(event); });
}

int32_t Social::GetTeamMembersCount() const {
    // OnConnectionLost does not empty the set, so the room decides: ids left over count for
    // nothing while there is no current room, and the next join clears them.
    return GetCurrentRoom() ? static_cast<int32_t>(roomMembers_.size()) : 0;
}

void Social::AddListener(SocialListener* listener) {
    // The pointer must not be null, since Notify dereferences it. Duplicates are kept, so a
    // listener added twice is called twice per event.
    listeners.push_back(listener);
}

void Social::RemoveListener(SocialListener* listener) {
    Remove(listeners, listener);
}

void Social::ShowAlert(const std::string& titleKey, const std::string& titleDefault,
                       const std::string& messageKey, const std::string& messageDefault) {
    PopupAlert::Show(TextManager::Tr(titleKey, titleDefault),
                     TextManager::Tr(messageKey, messageDefault));
}

void Social::HandleCmd(const std::string& cmd, const SocketObject& params) {
    // The base sees the command first and outside the try below, so an exception it throws goes on
    // to the caller.
    SocketConnectionBase::HandleCmd(cmd, params);
    // A payload that does not read stops its handling; the server's other commands go on.
    try {
        // The result is ignored, so a command with no matching branch is dropped without a log
        // line. Listeners run inside this try too: when one throws, the warning is logged and
        // those after it do not get the command.
        HandleSocialCmd(cmd, params);
    } catch (const std::exception& e) {
        core::Log::Warning(kLog, "social: unreadable \"" + cmd + "\": " + e.what());
    }
}

// Names are compared exactly, case included. A match returns true even when no listener is
// registered.
bool Social::HandleSocialCmd(const std::string& cmd, const SocketObject& params) {
    using L = SocialListener;
    if (cmd == "TEAM_MSGS_RECEIVE") {
        const platform::SocketArray array = params.GetSocketArray("team_messages");
        // Each listener gets its own copy: the chat marks and changes the proxies it keeps.
        for (SocialListener* l : std::vector<SocialListener*>(listeners)) {
            // Parsing sits inside the loop to make those copies; with no listeners the array is
            // not parsed at all.
            l->OnReceiveTeamMessages(MessageProxy::UnserilizeGenericListFromSocketObject(array));
        }
    } else if (cmd == "no-team") {
        // The server refuses a player without a team.
        Disconnect();
        Notify(listeners, [](L& l) { l.OnNoTeam(); });
    } else if (cmd == "CHALLENGE_CREATED") {
        Notify(listeners, [](L& l) { l.OnCreateChallengeSuccess(); });
    } else if (cmd == "CREATE_CHALLENGE_FAILED") {
        // The alert is raised here, once, however many listeners there are. The other failure
        // commands only notify, leaving any message to the listener.
        ShowAlert("_POPUP_JOINING_TEAM_FAILED_TITLE", "Error", "_INVALID_DECK_CLAN",
                  "Your deck is invalid");
        Notify(listeners, [](L& l) { l.OnCreateChallengeFailed(); });
    } else if (cmd == "PREP_CHALENGE") {
        Notify(listeners, [](L& l) { l.OnPrepareChallenge(); });
    } else if (cmd == "CHALLENGE_ALREADY_STARTED") {
        Notify(listeners, [](L& l) { l.OnjoinChallengeFailed(); });
    } else if (cmd == "CHALLENGE_READY") {
        const int32_t id = params.GetInt("challenge_id");
        Notify(listeners, [id](L& l) { l.OnChallengeReady(id); });
    } else if (cmd == "RM_CHALLENGE_MESSAGE") {
        const int32_t owner = params.GetInt("player_owner_id");
        Notify(listeners, [owner](L& l) { l.OnChallengeRemove(owner); });
    } else if (cmd == "CANCEL_CHALLENGE_SUCCESS") {
        Notify(listeners, [](L& l) { l.onCancelChallengeSuccess(); });
    } else if (cmd == "CANCEL_CHALLENGE_FAILED") {
        Notify(listeners, [](L& l) { l.onCancelChallengeFailed(); });
    } else if (cmd == "RP_ACCEPT_TEAM_REQUEST_SUCCESS") {
        Notify(listeners, [](L& l) { l.OnAcceptTeamRequestSuccess(); });
    } else if (cmd == "RP_ACCEPT_TEAM_REQUEST_FAILED") {
        Notify(listeners, [](L& l) { l.OnAcceptTeamRequestFailed(); });
    } else if (cmd == "RP_REJECT_TEAM_REQUEST_SUCCESS") {
        Notify(listeners, [](L& l) { l.OnRejectTeamRequestSuccess(); });
    } else if (cmd == "RP_REJECT_TEAM_REQUEST_FAILED") {
        Notify(listeners, [](L& l) { l.OnRejectTeamRequestFailed(); });
    } else if (cmd == "RM_TEAM_REQUEST_MESSAGE") {
        const int32_t id = params.GetInt("message_team_request_id");
        Notify(listeners, [id](L& l) { l.OnRemoveTeamRequestMessage(id); });
    } else if (cmd == "UP_TEAM_REQUEST_MESSAGE") {
        // The cast gives null when the message parsed is of another kind, and that null is passed
        // on, so OnUpdateTeamRequestMessage must be ready for it. Unlike the team messages above,
        // this one proxy is shared by all listeners, and a change made by one is seen by the next.
        const auto proxy = std::dynamic_pointer_cast<MessageTeamRequestProxy>(
            MessageProxy::UnserializeGenericFromSocketObject(
                params.GetSocketObject("message_team_request")));
        Notify(listeners, [&proxy](L& l) { l.OnUpdateTeamRequestMessage(proxy); });
    } else {
        return false;
    }
    return true;
}

void Social::SendTeamMessage(const std::string& text, bool db) {
    SocketObject params;
    params.PutUtfString("message", text);
    params.PutBool("db", db);
    executeServerCommand(CLI_SEND_MESSAGE, params);
}

void Social::SendCreateChellenge(const std::string& challengeText) {
    SocketObject params;
    params.PutUtfString("text", challengeText);
    executeServerCommand(CREATE_CHALLENGE, params);
}

void Social::SendAcceptChallenge(int32_t challengeOwnerPlayerID) {
    SocketObject params;
    // A challenge is joined by its owner's player id, not by the challenge id that CHALLENGE_READY
    // brings.
    params.PutInt("challenge_owner_id", challengeOwnerPlayerID);
    executeServerCommand(JOIN_CHALLENGE, params);
}

void Social::SendCancelChallenge() {
    // This command has no parameters: unlike the joining call, it names no challenge.
    executeServerCommand(CANCEL_CHALLENGE, std::nullopt);
}

void Social::AcceptTeamRequest(int32_t requestID) {
    SocketObject params;
    params.PutInt("request_id", requestID);
    executeServerCommand(RQ_ACCEPT_TEAM_REQUEST, params);
}

void Social::RejectTeamRequest(int32_t requestID) {
    SocketObject params;
    params.PutInt("request_id", requestID);
    executeServerCommand(RQ_REJECT_TEAM_REQUEST, params);
}

void Social::SendLastMessageIDSeen(int32_t messageID) {
    SocketObject params;
    params.PutInt("message_id", messageID);
    executeServerCommand(RQ_LAST_MSG_SEEN, params);
}

void Social::SendRequestEntityCreate(int32_t entityID) {
    SocketObject params;
    params.PutInt("entity_id", entityID);
    executeServerCommand(RQ_REQUEST_ENTITY_CREATE, params);
}

void Social::SendRequestEntityGive(int64_t requestEntityID) {
    SocketObject params;
    // Card request ids are 64-bit and travel as a long, whereas the team request ids above are
    // sent as an int.
    params.PutLong("request_entity_id", requestEntityID);
    executeServerCommand(RQ_REQUEST_ENTITY_GIVE, params);
}

// --- SocialKarvRT ---

void SocialKarvRT::HandleCmd(const std::string& cmd, const SocketObject& params) {
    // Card commands end here: once handled they do not reach Social::HandleCmd, so neither its
    // branches nor the connection base see them.
    bool handled = false;
    try {
        handled = HandleKarvCmd(cmd, params);
    } catch (const std::exception& e) {
        core::Log::Warning(kLog, "social: unreadable \"" + cmd + "\": " + e.what());
        // A card command that threw counts as handled; otherwise it would go on to Social, which
        // has no branch for it.
        handled = true;
    }
    if (!handled) {
        Social::HandleCmd(cmd, params);
    }
}

void SocialKarvRT::AddSocialKarvRTListener(SocialKarvRTListener* listener) {
    // This list is separate from Social's, so an object that wants both kinds of events must
    // register, and later be removed, in both.
    karvListeners.push_back(listener);
}

void SocialKarvRT::RemoveSocialKarvRTListener(SocialKarvRTListener* listener) {
    Remove(karvListeners, listener);
}

void SocialKarvRT::SendRequestEntity(int32_t entityID) {
    SendRequestEntityCreate(entityID);
}

void SocialKarvRT::GiveItem(int64_t requestEntityID) {
    core::Log::Info(kLog, "Request entity : " + std::to_string(requestEntityID));
    // The card count is not touched at this point. It changes when RP_REQUEST_ENTITY_GIVE_SUCCESS
    // brings the server's number.
    SendRequestEntityGive(requestEntityID);
}

void SocialKarvRT::SetCardCount(int32_t entityID, int32_t value) {
    auto card = EntityCollectionDatas::instance().GetEntityCollection(entityID);
    if (!card) {
        return;
    }
    // The value is the new total, not a difference: a player with 5 copies who gives one gets 4,
    // and 4 is stored. Applying the same command twice therefore leaves the same count.
    card->quantity = value;
    // Broadcast after the write, so a view that reads the collection on this event finds the new
    // quantity.
    Messenger::Broadcast(SOCIAL_KARV_RT_REFRESH_ENTITY_INFO, entityID);
}

void SocialKarvRT::ApplyNewCounter(const SocketObject& params) {
    // Update and remove commands may come without a counter, and the count then stays as it is.
    if (!params.ContainsKey("new_counter")) {
        return;
    }
    const SocketObject counter = params.GetSocketObject("new_counter");
    auto manager = GameManager::instance();
    // The counter can belong to another member: one for player 12 is ignored by player 7's client.
    // Without a manager the local id is unknown, and nothing is applied.
    if (manager && counter.GetLong("player_id") == manager->GetPlayerID()) {
        SetCardCount(counter.GetInt("entity_id"), counter.GetInt("value"));
    }
}

bool SocialKarvRT::HandleKarvCmd(const std::string& cmd, const SocketObject& params) {
    using L = SocialKarvRTListener;
    if (cmd == "RP_REQUEST_ENTITY_CREATE_SUCCESS") {
        Notify(karvListeners, [](L& l) { l.OnRequestEntityCreateSuccess(); });
    } else if (cmd == "RP_REQUEST_ENTITY_CREATE_FAILED") {
        Notify(karvListeners, [](L& l) { l.OnRequestEntityCreateFailed(); });
    } else if (cmd == "RP_REQUEST_ENTITY_GIVE_SUCCESS") {
        const int64_t request = params.GetLong("request_entity_id");
        const int32_t entity = params.GetInt("entity_id");
        // Here "new_counter" is a plain number taken as the local player's, while ApplyNewCounter
        // expects an object under the same key that names its player.
        const int32_t counter = params.GetInt("new_counter");
        // Stored before the listeners run, so they can already read the new count from the
        // collection.
        SetCardCount(entity, counter);
        Notify(karvListeners,
               [&](L& l) { l.OnRequestEntityGiveSuccess(request, entity, counter); });
    } else if (cmd == "RP_REQUEST_ENTITY_GIVE_FAILED") {
        const int64_t request = params.GetInt("message_request_entity_id");
        const int32_t entity = params.GetInt("entity_id");
        const int32_t counter = params.GetInt("new_counter");
        // A refused gift leaves the collection unchanged; the counter is only handed to the
        // listeners.
        Notify(karvListeners, [&](L& l) { l.OnRequestEntityGiveFailed(request, entity, counter); });
    } else if (cmd == "RP_REQUEST_ENTITY_UPDATE") {
        // If the object lacks its "RequestEntity" part, the result is an empty request with ID 0,
        // not null; the giver below follows the same rule.
        const auto request =
            RequestEntity::UnserializeFromSocketObject(params.GetSocketObject("request_entity"));
        const auto giver = RequestEntityGiver::UnserializeFromSocketObject(
            params.GetSocketObject("request_entity_giver"));
        ApplyNewCounter(params);
        Notify(karvListeners, [&](L& l) { l.OnRequestEntityUpdate(request, giver); });
    } else if (cmd == "RP_REQUEST_ENTITY_REMOVE") {
        const int64_t request = params.GetLong("request_entity_id");
        // The removal can still carry a last count, which is applied before listeners drop the
        // request.
        ApplyNewCounter(params);
        Notify(karvListeners, [&](L& l) { l.OnRequestEntityRemove(request); });
    } else {
        // Sends the command on to Social through HandleCmd.
        return false;
    }
    return true;
}
